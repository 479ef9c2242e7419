#pragma once
// "AI Art Style Parser Suite". Acquired by the plug-in; appearances here are plain path styles.

#include "platform/suites/document_values.h"
#include "platform/suites/sp_basic.h"

namespace qorsuite::ai {

inline constexpr const char* kArtStyleParserSuiteName = "AI Art Style Parser Suite";
inline constexpr int kArtStyleParserSuiteVersion = 9;

struct ArtStyleParserSuite {
    // Counts the paint fields of an art's appearance: one fill and one stroke at most.
    QorErr (*countPaintFields)(ArtID art, int* fills, int* strokes);
};

}  // namespace qorsuite::ai
