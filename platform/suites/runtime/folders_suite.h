#pragma once
// The host's folders: its Symbols presets folder, the user's desktop and a working folder the plug-in may
// write into.

#include "platform/suites/sp_basic.h"

#include <cstdint>

extern "C" {

inline constexpr const char* kQorFoldersSuite = "Qor Folders Suite";
inline constexpr int kQorFoldersSuiteVersion = 1;

enum QorFolderKind : std::int32_t {
    kQorSymbolsPresetsFolder = 1,
    kQorDesktopFolder = 2,
    kQorWorkingFolder = 3,
};

struct QorFoldersSuite {
    // The folder's path (no trailing separator), valid until the next call; the host creates its folders
    // when they are missing. kQorBadParameter for an unknown kind or when the host knows no such folder.
    QorErr (*folderPath)(std::int32_t kind, const char** path);
};

}  // extern "C"
