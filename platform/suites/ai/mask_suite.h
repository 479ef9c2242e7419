#pragma once
// "AI Mask Suite". Acquired by the plug-in, which handles clipping groups through the framework.

#include "platform/suites/document_values.h"
#include "platform/suites/sp_basic.h"

namespace qorsuite::ai {

inline constexpr const char* kMaskSuiteName = "AI Mask Suite";
inline constexpr int kMaskSuiteVersion = 5;

struct MaskSuite {
    // The clip path of a clipping group (its child with the clip-mask attribute), 0 when none.
    QorErr (*getClipPath)(ArtID group, ArtID* clip);
};

}  // namespace qorsuite::ai
