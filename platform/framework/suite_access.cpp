#include "platform/framework/suite_access.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace hdi::core::internal {

namespace {
// The framework asks for a few suites many times in every event, each time by the suite's name constant: a
// small table by the name's address finds those without building a key. A hit still compares the text, so a
// name passed from a buffer that was reused for another name is looked up afresh.
struct Recent {
    const char* name = nullptr;
    int version = 0;
    const std::string* text = nullptr;  // the cache's own key
    const void* table = nullptr;
};
struct State {
    SPBasicSuite* basic = nullptr;
    std::map<std::pair<std::string, int>, const void*> cache;
    std::array<Recent, 16> recent{};
    void clear() {
        cache.clear();
        recent.fill({});
    }
};
Recent& recentSlot(State& s, const char* name) {
    return s.recent[(reinterpret_cast<std::uintptr_t>(name) >> 3) % s.recent.size()];
}
State& state() {
    static State s;
    return s;
}
}  // namespace

void setBasicSuite(SPBasicSuite* basic) {
    State& s = state();
    if (s.basic != basic) s.clear();  // a different host: its tables are not ours to reuse
    s.basic = basic;
}

SPBasicSuite* basicSuite() { return state().basic; }

const void* acquireSuiteCached(const char* name, int version) {
    State& s = state();
    if (!s.basic || !name) return nullptr;
    Recent& recent = recentSlot(s, name);
    if (recent.name == name && recent.version == version && std::strcmp(recent.text->c_str(), name) == 0) return recent.table;
    const auto key = std::make_pair(std::string(name), version);
    auto it = s.cache.find(key);
    if (it == s.cache.end()) {
        const void* table = nullptr;
        if (s.basic->acquireSuite(name, version, &table) != kQorNoErr || !table) return nullptr;
        it = s.cache.emplace(key, table).first;
    }
    recent = {name, version, &it->first.first, it->second};
    return it->second;
}

void releaseCachedSuites() {
    State& s = state();
    if (s.basic)
        for (const auto& [key, table] : s.cache) s.basic->releaseSuite(key.first.c_str(), key.second);
    s.clear();
}

}  // namespace hdi::core::internal
