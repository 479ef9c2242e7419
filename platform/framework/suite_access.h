#pragma once
// How the framework reaches host suites: the entry point stores the host's SP-Basic table, and suites are
// acquired by name and version on first use and kept until released at shut-down.
// A missing suite yields nullptr; callers must treat that as "do nothing".

#include "platform/suites/sp_basic.h"

namespace hdi::core::internal {

void setBasicSuite(SPBasicSuite* basic);
SPBasicSuite* basicSuite();

// nullptr when the host has no such suite (or no host is attached).
const void* acquireSuiteCached(const char* name, int version);
// Gives every cached suite back to the host (shut-down).
void releaseCachedSuites();

template <class Suite>
const Suite* suite(const char* name, int version) {
    return static_cast<const Suite*>(acquireSuiteCached(name, version));
}

}  // namespace hdi::core::internal
