// The host's folders as the framework asks for them.

#include "platform/host/suites/runtime_suites_internal.h"
#include "platform/suites/runtime/folders_suite.h"

namespace qorhost::suites {

namespace {

// Backs the pointer that folderPath gives out, since the path there is a local that ends with the
// call. One string serves all folder kinds, so copy a path before asking for another.
std::string gFolderText;

QorErr folderPath(std::int32_t kind, const char** path) {
    if (!path) return kQorBadParameter;
    *path = "";
    Host* h = host();
    if (!h) return kQorBadParameter;
    Host::Folder which;
    switch (kind) {
        case kQorSymbolsPresetsFolder: which = Host::Folder::SymbolsPresets; break;
        case kQorDesktopFolder: which = Host::Folder::Desktop; break;
        case kQorWorkingFolder: which = Host::Folder::Working; break;
        default: return kQorBadParameter;
    }
    const std::string p = h->folder(which);
    // An empty path is reported as an error, so success means there is text to use.
    if (p.empty()) return kQorBadParameter;
    *path = keep(gFolderText, p);
    return kQorNoErr;
}

const QorFoldersSuite kFoldersSuite{&folderPath};

}  // namespace

void publishFolderSuite(SuiteRegistry& r) { r.add(kQorFoldersSuite, kQorFoldersSuiteVersion, &kFoldersSuite); }

}  // namespace qorhost::suites
