#pragma once
// "AI Color Suite": comparing and converting host colour records.

#include "platform/suites/ai/host_color.h"
#include "platform/suites/sp_basic.h"

namespace qorsuite::ai {

inline constexpr const char* kColorSuiteName = "AI Color Suite";
inline constexpr int kColorSuiteVersion = 1;

struct ColorSuite {
    // Same kind and components (within 1e-6), or the same gradient and placement, or the same pattern.
    QorErr (*isEqual)(const HostColor& a, const HostColor& b, bool* equal);
    // kind Gray, RGB or CMYK; gradients and patterns convert as white.
    QorErr (*convert)(const HostColor& in, HostColorKind kind, HostColor* out);
};

}  // namespace qorsuite::ai
