/*
 * Maps each pair of suite name and version to a function table and a count of acquisitions not yet
 * released. Plug-in calls arrive through the table from basic(), whose two thunks forward to the
 * registry in gActive. basic() sets that pointer and the destructor clears it, after which the
 * thunks answer kQorSuiteNotFound. Versions must match exactly: asking for 2 when 3 is published
 * fails.
 */
#include "platform/host/suite_registry.h"

namespace qorhost {

namespace {
// The plain C entry functions carry no context; they reach the registry whose table was handed out last.
// The stand-in runs one host at a time on one thread.
SuiteRegistry* gActive = nullptr;

QorErr acquireThunk(const char* name, std::int32_t version, const void** suite) {
    if (suite) *suite = nullptr;
    return gActive ? gActive->acquire(name, version, suite) : kQorSuiteNotFound;
}
QorErr releaseThunk(const char* name, std::int32_t version) {
    return gActive ? gActive->release(name, version) : kQorSuiteNotFound;
}
}  // namespace

SuiteRegistry::SuiteRegistry() {
    basic_.acquireSuite = &acquireThunk;
    basic_.releaseSuite = &releaseThunk;
}

SuiteRegistry::~SuiteRegistry() {
    if (gActive == this) gActive = nullptr;
}

void SuiteRegistry::add(const std::string& name, int version, const void* table) {
    // Adding a pair again replaces its table and sets its count back to 0.
    entries_[{name, version}] = Entry{table, 0};
}

void SuiteRegistry::remove(const std::string& name, int version) { entries_.erase({name, version}); }

bool SuiteRegistry::has(const std::string& name, int version) const { return entries_.count({name, version}) != 0; }

QorErr SuiteRegistry::acquire(const char* name, int version, const void** table) {
    // Cleared before any check, so a caller never keeps an old table pointer after a failure.
    if (table) *table = nullptr;
    if (!name || !table) return kQorBadParameter;
    auto it = entries_.find({name, version});
    if (it == entries_.end() || !it->second.table) return kQorSuiteNotFound;
    ++it->second.acquired;
    *table = it->second.table;
    return kQorNoErr;
}

QorErr SuiteRegistry::release(const char* name, int version) {
    if (!name) return kQorBadParameter;
    auto it = entries_.find({name, version});
    // The count cannot drop below 0: a release without a matching acquire is an error.
    if (it == entries_.end() || it->second.acquired == 0) return kQorSuiteNotFound;
    --it->second.acquired;
    return kQorNoErr;
}

int SuiteRegistry::outstanding(const std::string& name, int version) const {
    auto it = entries_.find({name, version});
    return it == entries_.end() ? 0 : it->second.acquired;
}

int SuiteRegistry::outstandingTotal() const {
    int n = 0;
    for (const auto& [key, e] : entries_) n += e.acquired;
    return n;
}

SPBasicSuite* SuiteRegistry::basic() {
    gActive = this;
    return &basic_;
}

}  // namespace qorhost
