/*
 * Keeps the registered action events, and owns the value blocks and parameter types given out as
 * raw pointers. Each of these sits in a map under its own address, so a pointer can be checked
 * without being read, and disposing of an unknown one just returns false.
 */
#include "platform/host/runtime/action_manager.h"

#include <algorithm>

namespace qorhost {

std::string fourCCText(std::uint32_t key) {
    std::string s(4, ' ');
    for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((key >> (24 - 8 * i)) & 0xFF);
    return s;
}

// Text shorter than four characters is padded with spaces and longer text is cut: "ab" gives
// 0x61622020. The cast to an unsigned byte stops a negative char from spilling into the higher
// bytes.
std::uint32_t fourCC(const std::string& text) {
    std::uint32_t k = 0;
    for (std::size_t i = 0; i < 4; ++i) k = k << 8 | (i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0x20u);
    return k;
}

bool ActionManager::registerEvent(ActionEvent e) {
    if (e.id.empty() || event(e.id)) return false;
    events_.push_back(std::move(e));
    return true;
}

// The result points into the vector, so registering or removing events may invalidate it.
const ActionEvent* ActionManager::event(const std::string& id) const {
    for (const auto& e : events_)
        if (e.id == id) return &e;
    return nullptr;
}

const ActionManager::HostAction* ActionManager::hostAction(const std::string& id) const {
    auto it = hostActions_.find(id);
    return it == hostActions_.end() ? nullptr : &it->second;
}

void ActionManager::removeEvents(const PluginRecord* owner) {
    events_.erase(std::remove_if(events_.begin(), events_.end(), [&](const auto& e) { return e.owner == owner; }),
                  events_.end());
}

AIActionValueBlock* ActionManager::newBlock() {
    auto b = std::make_unique<AIActionValueBlock>();
    AIActionValueBlock* p = b.get();
    blocks_[p] = std::move(b);
    return p;
}

bool ActionManager::disposeBlock(AIActionValueBlock* b) { return blocks_.erase(b) != 0; }
bool ActionManager::isBlock(const AIActionValueBlock* b) const { return b && blocks_.count(b) != 0; }

AIActionParamType* ActionManager::newType() {
    auto t = std::make_unique<AIActionParamType>();
    AIActionParamType* p = t.get();
    types_[p] = std::move(t);
    return p;
}

bool ActionManager::disposeType(AIActionParamType* t) { return types_.erase(t) != 0; }
bool ActionManager::isType(const AIActionParamType* t) const { return t && types_.count(t) != 0; }

}  // namespace qorhost
