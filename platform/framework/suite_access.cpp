#include "platform/framework/suite_access.h"

#include <map>
#include <string>
#include <utility>

namespace hdi::core::internal {

namespace {
struct State {
    SPBasicSuite* basic = nullptr;
    std::map<std::pair<std::string, int>, const void*> cache;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void setBasicSuite(SPBasicSuite* basic) {
    State& s = state();
    if (s.basic != basic) s.cache.clear();  // a different host: its tables are not ours to reuse
    s.basic = basic;
}

SPBasicSuite* basicSuite() { return state().basic; }

const void* acquireSuiteCached(const char* name, int version) {
    State& s = state();
    if (!s.basic || !name) return nullptr;
    const auto key = std::make_pair(std::string(name), version);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    const void* table = nullptr;
    if (s.basic->acquireSuite(name, version, &table) != kQorNoErr || !table) return nullptr;
    s.cache.emplace(key, table);
    return table;
}

void releaseCachedSuites() {
    State& s = state();
    if (s.basic)
        for (const auto& [key, table] : s.cache) s.basic->releaseSuite(key.first.c_str(), key.second);
    s.cache.clear();
}

}  // namespace hdi::core::internal
