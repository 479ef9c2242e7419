#pragma once
// "AI Unicode String Suite": the host's Unicode strings (UTF-16) and UTF-8.

#include "platform/suites/sp_basic.h"

#include <string>

namespace qorsuite::ai {

inline constexpr const char* kUnicodeStringSuiteName = "AI Unicode String Suite";
inline constexpr int kUnicodeStringSuiteVersion = 9;

struct UnicodeStringSuite {
    // Malformed input is refused with kQorBadParameter.
    QorErr (*fromUTF8)(const std::string& utf8, std::u16string* out);
    QorErr (*toUTF8)(const std::u16string& utf16, std::string* out);
};

}  // namespace qorsuite::ai
