#pragma once
// The plug-in's resources as the host keeps them: the files its module carries (the pictures, and the text
// "IDTOFILE" that maps every picture id to its file name). The framework hands them over at start-up; the
// host then finds a picture by the id a widget, a tool, a cursor or a drawing call names.

#include "platform/suites/sp_basic.h"

#include <cstdint>

extern "C" {

inline constexpr const char* kQorResourceSuite = "Qor Resource Suite";
inline constexpr int kQorResourceSuiteVersion = 1;

// The name of the text resource that maps ids to file names: one line per id, the id, a blank and the name.
inline constexpr const char* kQorIdToFileResource = "IDTOFILE";

struct QorResourceSuite {
    // One file of the plug-in's resources, by name. The bytes are the module's own: the host reads them where
    // they lie for as long as the plug-in stays loaded. A second file of the same name takes the first one's
    // place.
    QorErr (*addResource)(void* pluginRef, const char* name, const void* data, std::uint64_t size);
};

}  // extern "C"
