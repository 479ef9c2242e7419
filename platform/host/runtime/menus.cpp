/*
 * Keeps the menu tree as two flat lists, groups and items, linked by handles. The constructor
 * enters the host's groups first; plug-ins then add groups and items beneath them, and removing a
 * group takes its contents along. Lookups scan the lists and return pointers into them, so such a
 * pointer should not be kept across an add or a removal, while a handle can be.
 */
#include "platform/host/runtime/menus.h"

#include "platform/host/runtime/host.h"

#include <algorithm>

namespace qorhost {

namespace {
struct HostGroup {
    int code;
    const char* name;
};
// addGroup and addItem accept a host code only if it is listed here: 420 finds a group, 421 gives
// handle 0.
constexpr HostGroup kHostGroups[] = {
    {10, "About"},           {110, "Document Utilities"}, {270, "Preferences"},      {310, "Arrange Transform"},
    {370, "View"},           {420, "Object Utilities"},   {710, "Help Menu"},        {790, "Tool Palettes"},
};
}  // namespace

MenuRegistry::MenuRegistry() {
    for (const auto& g : kHostGroups) groups_.push_back(MenuGroupRecord{newHandle(), g.name, g.code, 0, 0, nullptr});
}

QorHandle MenuRegistry::hostGroup(int code) const {
    // Plug-in groups carry the code of the host group above them, so the code alone would not tell
    // them apart.
    for (const auto& g : groups_)
        if (!g.owner && g.hostCode == code && g.parent == 0) return g.handle;
    return 0;
}

QorHandle MenuRegistry::addGroup(PluginRecord* owner, int hostCode, QorHandle parent, const std::string& name,
                                 int options) {
    int code = hostCode;
    if (parent != 0) {
        const MenuGroupRecord* p = group(parent);
        if (!p) return 0;
        // Under a parent, the hostCode argument is ignored and the parent's code is inherited, at
        // any depth.
        code = p->hostCode;
    } else if (hostGroup(hostCode) == 0) {
        return 0;  // no such host menu
    }
    groups_.push_back(MenuGroupRecord{newHandle(), name, code, parent, options, owner});
    return groups_.back().handle;
}

bool MenuRegistry::removeGroup(QorHandle h) {
    auto it = std::find_if(groups_.begin(), groups_.end(), [&](const auto& g) { return g.handle == h; });
    if (it == groups_.end() || !it->owner) return false;  // the host's own groups stay
    // Whatever is still inside goes with it.
    std::vector<QorHandle> inner;
    // Handles are gathered first because each nested removal erases from groups_, which would
    // upset a loop over it.
    for (const auto& g : groups_)
        if (g.parent == h) inner.push_back(g.handle);
    // Items go whoever owns them, including those other plug-ins put in this group.
    items_.erase(std::remove_if(items_.begin(), items_.end(), [&](const auto& i) { return i.group == h; }), items_.end());
    groups_.erase(std::find_if(groups_.begin(), groups_.end(), [&](const auto& g) { return g.handle == h; }));
    for (QorHandle g : inner) removeGroup(g);
    return true;
}

QorHandle MenuRegistry::addItem(PluginRecord* owner, int hostCode, QorHandle group, const std::string& text) {
    QorHandle g = group;
    // A nonzero group wins over hostCode. A handle that no longer names a group adds nothing and
    // returns 0.
    if (g == 0) g = hostGroup(hostCode);
    if (g == 0 || !this->group(g)) return 0;
    items_.push_back(MenuItemRecord{newHandle(), g, text, true, false, owner});
    return items_.back().handle;
}

bool MenuRegistry::removeItem(QorHandle h) {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& i) { return i.handle == h; });
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
}

void MenuRegistry::removeAll(const PluginRecord* owner) {
    // This also takes the plug-in's items out of groups that stay, such as the host's.
    items_.erase(std::remove_if(items_.begin(), items_.end(), [&](const auto& i) { return i.owner == owner; }),
                 items_.end());
    std::vector<QorHandle> mine;
    for (const auto& g : groups_)
        if (g.owner == owner) mine.push_back(g.handle);
    // A nested group may already have gone with its parent; removeGroup then finds nothing and
    // returns false.
    for (QorHandle g : mine) removeGroup(g);
}

MenuGroupRecord* MenuRegistry::group(QorHandle h) {
    for (auto& g : groups_)
        if (g.handle == h) return &g;
    return nullptr;
}

MenuItemRecord* MenuRegistry::item(QorHandle h) {
    for (auto& i : items_)
        if (i.handle == h) return &i;
    return nullptr;
}

QorHandle MenuRegistry::findGroup(const std::string& name) const {
    // The first match wins, and the host's groups come first in the list.
    for (const auto& g : groups_)
        if (g.name == name) return g.handle;
    return 0;
}

MenuItemRecord* MenuRegistry::findItem(const std::string& text, const std::string& groupName) {
    for (auto& i : items_) {
        // Separators are skipped, so an empty text finds no item.
        if (i.text != text || i.isSeparator()) continue;
        if (!groupName.empty()) {
            const MenuGroupRecord* g = group(i.group);
            if (!g || g->name != groupName) continue;
        }
        return &i;
    }
    return nullptr;
}

std::vector<const MenuItemRecord*> MenuRegistry::itemsOf(QorHandle g) const {
    std::vector<const MenuItemRecord*> out;
    // The order is that in which the items were added.
    for (const auto& i : items_)
        if (i.group == g) out.push_back(&i);
    return out;
}

}  // namespace qorhost
