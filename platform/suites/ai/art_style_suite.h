#pragma once
// "AI Art Style Suite". The plug-in acquires it but draws with plain path styles only.

#include "platform/suites/document_values.h"
#include "platform/suites/sp_basic.h"

namespace qorsuite::ai {

inline constexpr const char* kArtStyleSuiteName = "AI Art Style Suite";
inline constexpr int kArtStyleSuiteVersion = 8;

struct ArtStyleSuite {
    // Whether the art's appearance is more than one fill and one stroke (never, in this host).
    QorErr (*hasComplexAppearance)(ArtID art, bool* complex);
};

}  // namespace qorsuite::ai
