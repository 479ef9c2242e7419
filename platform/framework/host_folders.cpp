/*
 * Looks up three host folders through one helper, which turns a missing suite, an error or a null
 * path into an empty string.
 */
#include "platform/framework/host_folders.h"

#include "platform/framework/suite_access.h"
#include "platform/suites/runtime/folders_suite.h"

namespace hdi::core {

namespace {

std::string folderOfKind(std::int32_t kind) {
    const auto* s = internal::suite<QorFoldersSuite>(kQorFoldersSuite, kQorFoldersSuiteVersion);
    const char* path = nullptr;
    // The null test comes last because a std::string must not be built from a null pointer.
    if (!s || s->folderPath(kind, &path) != kQorNoErr || !path) return {};
    return path;
}

}  // namespace

std::string symbolsPresetsFolder() { return folderOfKind(kQorSymbolsPresetsFolder); }
std::string desktopFolder() { return folderOfKind(kQorDesktopFolder); }
std::string workingFolder() { return folderOfKind(kQorWorkingFolder); }

}  // namespace hdi::core
