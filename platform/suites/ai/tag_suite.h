#pragma once
// "AI Tag Suite": named text tags the host keeps on art (for instance "BBAccumRotation").

#include "platform/suites/document_values.h"
#include "platform/suites/sp_basic.h"

#include <string>

namespace qorsuite::ai {

inline constexpr const char* kTagSuiteName = "AI Tag Suite";
inline constexpr int kTagSuiteVersion = 4;

struct TagSuite {
    QorErr (*setTag)(ArtID art, const std::string& name, const std::string& value);
    QorErr (*getTag)(ArtID art, const std::string& name, std::string* value);   // kQorBadParameter when absent
    QorErr (*hasTag)(ArtID art, const std::string& name, bool* has);
    // Removing an absent tag is no error.
    QorErr (*removeTag)(ArtID art, const std::string& name);
    QorErr (*countTags)(ArtID art, int* count);
};

}  // namespace qorsuite::ai
