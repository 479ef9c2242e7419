#pragma once
// The host's menus: its own groups (by framework code) and the groups and items plug-ins add.

#include "platform/host/runtime/plugin_record.h"
#include "platform/suites/runtime/handles.h"

#include <string>
#include <vector>

namespace qorhost {

struct MenuGroupRecord {
    QorHandle handle = 0;
    std::string name;
    int hostCode = 0;          // the host group it lives under (its own code for the host's groups)
    QorHandle parent = 0;      // a plug-in group it lives in
    int options = 0;
    PluginRecord* owner = nullptr;  // nullptr for the host's own groups
};

struct MenuItemRecord {
    QorHandle handle = 0;
    QorHandle group = 0;       // the group it is in (a host group's handle for host codes)
    std::string text;          // empty: a separator
    bool enabled = true;
    bool checked = false;
    PluginRecord* owner = nullptr;
    bool isSeparator() const { return text.empty(); }
};

class MenuRegistry {
public:
    MenuRegistry();

    QorHandle addGroup(PluginRecord* owner, int hostCode, QorHandle parent, const std::string& name, int options);
    bool removeGroup(QorHandle group);
    QorHandle addItem(PluginRecord* owner, int hostCode, QorHandle group, const std::string& text);
    bool removeItem(QorHandle item);
    void removeAll(const PluginRecord* owner);

    const std::vector<MenuGroupRecord>& groups() const { return groups_; }
    const std::vector<MenuItemRecord>& items() const { return items_; }
    MenuGroupRecord* group(QorHandle h);
    MenuItemRecord* item(QorHandle h);
    QorHandle hostGroup(int code) const;
    QorHandle findGroup(const std::string& name) const;
    // The first item with this text, within the named group when one is given.
    MenuItemRecord* findItem(const std::string& text, const std::string& groupName = {});
    // Items of a group, in order.
    std::vector<const MenuItemRecord*> itemsOf(QorHandle group) const;

private:
    std::vector<MenuGroupRecord> groups_;
    std::vector<MenuItemRecord> items_;
};

}  // namespace qorhost
