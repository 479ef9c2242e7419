#include "core/host_suites.h"

#include "platform/framework/suite_access.h"

namespace qor {

const std::array<HostSuiteName, kHostSuiteCount> kHostSuiteNames{{
    {"AI Transform Again Suite", 4},
    {"AI Undo Suite", 12},
    {"AI User Suite", 21},
    {"AI Unicode String Suite", 9},
    {"AI Gradient Suite", 9},
    {"AI Swatch List Suite", 7},
    {"AI Swatch Group Suite", 4},
    {"AI Color Suite", 1},
    {"AI Path Style Suite", 14},
    {"AI Art Style Suite", 8},
    {"AI Art Style Parser Suite", 9},
    {"AI Action Manager Suite", 5},
    {"AI Beautiful Strokes Suite", 3},
    {"AI Art Suite", 21},
    {"AI Plugin Group Suite", 6},
    {"AI Preference Suite", 7},
    {"AI Tag Suite", 4},
    {"AI Mask Suite", 5},
    {"AI Symbol Suite", 8},
    {"AI File Path Suite", 8},
    {"AI Array Suite", 6},
    {"AI Dictionary Suite", 10},
}};

namespace {
struct Held {
    const void* table = nullptr;
    bool acquired = false;  // still owed a release
};
std::array<Held, kHostSuiteCount> gHeld{};
}  // namespace

void acquireHostSuites() {
    SPBasicSuite* basic = hdi::core::internal::basicSuite();
    if (!basic || !basic->acquireSuite) return;
    for (std::size_t i = 0; i < kHostSuiteCount; ++i) {
        Held& h = gHeld[i];
        if (h.acquired) continue;
        const void* table = nullptr;
        if (basic->acquireSuite(kHostSuiteNames[i].name, kHostSuiteNames[i].version, &table) == kQorNoErr && table) {
            h.table = table;
            h.acquired = true;
        } else {
            h.table = nullptr;
        }
    }
}

void releaseHostSuites() {
    SPBasicSuite* basic = hdi::core::internal::basicSuite();
    for (std::size_t i = 0; i < kHostSuiteCount; ++i) {
        Held& h = gHeld[i];
        if (!h.acquired) continue;
        if (basic && basic->releaseSuite) basic->releaseSuite(kHostSuiteNames[i].name, kHostSuiteNames[i].version);
        h.acquired = false;
        // A released table must not be called: a later call finds null, not a dangling pointer.
        h.table = nullptr;
    }
}

const void* hostSuite(HostSuite which) {
    const auto i = static_cast<std::size_t>(which);
    return i < kHostSuiteCount ? gHeld[i].table : nullptr;
}

}  // namespace qor
