#pragma once
// "AI Dictionary Suite". The plug-in works with dictionaries through the framework; this gives the basic
// reads directly.

#include "platform/suites/document_values.h"
#include "platform/suites/sp_basic.h"

#include <string>

namespace qorsuite::ai {

inline constexpr const char* kDictionarySuiteName = "AI Dictionary Suite";
inline constexpr int kDictionarySuiteVersion = 10;

struct DictionarySuite {
    QorErr (*countArtEntries)(ArtID art, int* count);
    QorErr (*artHasKey)(ArtID art, const std::string& key, bool* has);
};

}  // namespace qorsuite::ai
