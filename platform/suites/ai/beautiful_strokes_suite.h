#pragma once
// "AI Beautiful Strokes Suite": variable width profiles of stroked paths. Widths are full widths
// centred on the path; positions are fractions (0..1) of the path's length.

#include "platform/suites/ai/array_suite.h"
#include "platform/suites/document_values.h"
#include "platform/suites/sp_basic.h"

namespace qorsuite::ai {

inline constexpr const char* kBeautifulStrokesSuiteName = "AI Beautiful Strokes Suite";
inline constexpr int kBeautifulStrokesSuiteVersion = 3;

struct BeautifulStrokesSuite {
    // Adds (or replaces, at the same fraction) a width point. A path without a profile starts from its
    // stroke width at both ends.
    QorErr (*setCenteredWidthAtFraction)(ArtID path, double fraction, double width, int options);
    // The profile as two real arrays (fractions and widths), made with the array suite.
    QorErr (*getWidthProfile)(ArtID path, ArrayHandle fractions, ArrayHandle widths);
    // Replaces the profile; the arrays must have the same length. Empty arrays remove the profile.
    QorErr (*setWidthProfile)(ArtID path, ArrayHandle fractions, ArrayHandle widths);
};

}  // namespace qorsuite::ai
