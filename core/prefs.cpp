#include "core/prefs.h"

namespace mv {

mvPrefs* gPrefs = nullptr;

mvBasePrefs::mvBasePrefs() = default;
mvBasePrefs::~mvBasePrefs() = default;

mvPrefs::mvPrefs() = default;
mvPrefs::~mvPrefs() = default;

void mvPrefs::startup() {}
void mvPrefs::postStartup() {}
void mvPrefs::preShutdown() {}
void mvPrefs::shutdown() {}
void mvPrefs::loadPrefs() {}
void mvPrefs::savePrefs() { writeDocumentData(); }
void mvPrefs::readDocumentData() {}
void mvPrefs::writeDocumentData() {}

}  // namespace mv
