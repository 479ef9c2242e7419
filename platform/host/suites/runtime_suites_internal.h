#pragma once
// Shared by the host's suite tables: the running host and the plug-in a reference names.

#include "platform/host/runtime/host.h"

namespace qorhost::suites {

inline Host* host() { return Host::active(); }
inline PluginRecord* plugin(void* ref) {
    Host* h = host();
    return h ? h->record(ref) : nullptr;
}

// Texts handed back stay valid until the next call into the same suite.
inline const char* keep(std::string& slot, const std::string& value) {
    slot = value;
    return slot.c_str();
}

void publishFrameworkSuites(SuiteRegistry& r);
void publishUndoSuite(SuiteRegistry& r);
void publishUserSuite(SuiteRegistry& r);
void publishTransformAgainSuite(SuiteRegistry& r);
void publishActionManagerSuite(SuiteRegistry& r);
void publishPreferenceSuite(SuiteRegistry& r);
void publishFolderSuite(SuiteRegistry& r);
void publishPeerSuite(SuiteRegistry& r);

}  // namespace qorhost::suites
