#pragma once
// "AI Path Style Suite": the fill and stroke of paths and compound paths, and the document's current style.

#include "platform/suites/ai/host_color.h"
#include "platform/suites/document_values.h"
#include "platform/suites/sp_basic.h"

namespace qorsuite::ai {

inline constexpr const char* kPathStyleSuiteName = "AI Path Style Suite";
inline constexpr int kPathStyleSuiteVersion = 14;

struct PathStyleSuite {
    QorErr (*getPathStyle)(ArtID art, HostPathStyle* style);
    QorErr (*setPathStyle)(ArtID art, const HostPathStyle& style);
    QorErr (*getCurrentPathStyle)(HostPathStyle* style);
    QorErr (*setCurrentPathStyle)(const HostPathStyle& style);
};

}  // namespace qorsuite::ai
