#pragma once
// "AI File Path Suite": host file paths made from and turned into UTF-8 text.

#include "platform/suites/sp_basic.h"

#include <string>

namespace qorsuite::ai {

inline constexpr const char* kFilePathSuiteName = "AI File Path Suite";
inline constexpr int kFilePathSuiteVersion = 8;

struct FilePath {
    std::string native;   // an absolute path in the platform's own form, or empty
};

struct FilePathSuite {
    // The text made absolute and normalised ("." and ".." resolved).
    QorErr (*fromText)(const std::string& text, FilePath* out);
    QorErr (*toText)(const FilePath& path, std::string* text);
    QorErr (*exists)(const FilePath& path, bool* exists, bool* isFolder);
    QorErr (*fileName)(const FilePath& path, std::string* name);
    QorErr (*parent)(const FilePath& path, FilePath* out);
    // A child of a folder; names that are absolute or climb out of the folder are refused.
    QorErr (*append)(const FilePath& folder, const std::string& name, FilePath* out);
};

}  // namespace qorsuite::ai
