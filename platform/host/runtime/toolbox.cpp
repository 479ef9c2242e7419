/*
 * Keeps the tools in one flat vector in order of creation. Groups and sets exist only as index
 * numbers on each tool, with groupSets_ counting the sets opened in each group. Lookups scan the
 * vector, and groupLayout rebuilds the nesting from the indexes. Removing tools leaves groupSets_
 * alone, so the indexes of the remaining tools stay valid and an emptied set shows up as an empty
 * list. Removing the current tool resets current_ to 0.
 */
#include "platform/host/runtime/toolbox.h"

#include "platform/host/runtime/host.h"

#include <algorithm>

namespace qorhost {

const ToolRecord* Toolbox::add(PluginRecord* owner, const std::string& title, const std::string& internalName,
                               int iconKind, int lightIcon, int darkIcon, int options, std::int32_t groupToolNumber,
                               std::int32_t setToolNumber) {
    if (nextNumber_ > 32767) return nullptr;  // numbers are 16-bit
    ToolRecord t;
    t.handle = newHandle();
    t.number = nextNumber_;
    t.title = title;
    t.internalName = internalName;
    t.iconKind = iconKind, t.lightIcon = lightIcon, t.darkIcon = darkIcon, t.options = options;
    t.owner = owner;
    // With tool 1 in group 0, set 0, a call with group tool 1 and set tool 0 gives set 1 and
    // raises groupSets_[0] to 2; with both numbers 1 the new tool joins set 0.
    const ToolRecord* groupTool = groupToolNumber > 0 ? findByNumber(groupToolNumber) : nullptr;
    if (!groupTool) {
        t.group = groupSets_.size();
        groupSets_.push_back(1);
        t.set = 0;
    } else {
        t.group = groupTool->group;
        const ToolRecord* setTool = setToolNumber > 0 ? findByNumber(setToolNumber) : nullptr;
        // Refused before nextNumber_, groupSets_ or tools_ change, so a failed call uses up no
        // tool number.
        if (setToolNumber > 0 && (!setTool || setTool->group != t.group)) return nullptr;
        if (setTool) {
            t.set = setTool->set;
        } else {
            t.set = groupSets_[t.group]++;
        }
    }
    ++nextNumber_;
    tools_.push_back(t);
    // Points into the vector, so it holds only until the next add or removal.
    return &tools_.back();
}

bool Toolbox::remove(QorHandle tool) {
    auto it = std::find_if(tools_.begin(), tools_.end(), [&](const auto& t) { return t.handle == tool; });
    if (it == tools_.end()) return false;
    if (current_ == tool) current_ = 0;
    tools_.erase(it);
    return true;
}

bool Toolbox::setOptionsDialog(QorHandle tool, QorHandle dialog) {
    for (auto& t : tools_)
        if (t.handle == tool) {
            t.optionsDialog = dialog;
            return true;
        }
    return false;
}

void Toolbox::removeAll(const PluginRecord* owner) {
    for (auto it = tools_.begin(); it != tools_.end();) {
        if (it->owner != owner) {
            ++it;
            continue;
        }
        if (current_ == it->handle) current_ = 0;
        it = tools_.erase(it);
    }
}

const ToolRecord* Toolbox::find(QorHandle tool) const {
    for (const auto& t : tools_)
        if (t.handle == tool) return &t;
    return nullptr;
}

const ToolRecord* Toolbox::findByNumber(std::int32_t number) const {
    for (const auto& t : tools_)
        if (t.number == number) return &t;
    return nullptr;
}

const ToolRecord* Toolbox::findByName(const std::string& name) const {
    // Internal names are searched through first, so they win over an equal title of an earlier
    // tool.
    for (const auto& t : tools_)
        if (t.internalName == name) return &t;
    for (const auto& t : tools_)
        if (t.title == name) return &t;
    return nullptr;
}

std::vector<std::vector<std::int32_t>> Toolbox::groupLayout(std::size_t group) const {
    std::vector<std::vector<std::int32_t>> sets(group < groupSets_.size() ? groupSets_[group] : 0);
    for (const auto& t : tools_)
        if (t.group == group && t.set < sets.size()) sets[t.set].push_back(t.number);
    return sets;
}

}  // namespace qorhost
