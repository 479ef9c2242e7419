#pragma once
// The host's table of suites: function tables published under a name and version, acquired and released
// by plug-ins through the SP-Basic-style entry (sp_basic.h). Unknown names or versions fail; nothing crashes.

#include "platform/suites/sp_basic.h"

#include <map>
#include <string>
#include <utility>

namespace qorhost {

class SuiteRegistry {
public:
    SuiteRegistry();
    ~SuiteRegistry();
    SuiteRegistry(const SuiteRegistry&) = delete;
    SuiteRegistry& operator=(const SuiteRegistry&) = delete;

    void add(const std::string& name, int version, const void* table);
    void remove(const std::string& name, int version);
    bool has(const std::string& name, int version) const;

    QorErr acquire(const char* name, int version, const void** table);
    QorErr release(const char* name, int version);
    // Acquisitions not yet released.
    int outstanding(const std::string& name, int version) const;
    int outstandingTotal() const;

    // The entry table handed to plug-ins; its calls reach this registry.
    SPBasicSuite* basic();

private:
    struct Entry {
        const void* table = nullptr;
        int acquired = 0;
    };
    std::map<std::pair<std::string, int>, Entry> entries_;
    SPBasicSuite basic_{};
};

}  // namespace qorhost
