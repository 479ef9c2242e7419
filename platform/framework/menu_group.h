#pragma once
// A menu group of the host's menus. The plug-in's groups are made under a host group (by framework code) or
// inside another group; groups made by others can be found by name. destroy() removes a group this plug-in
// made; copies share one group; an empty group does nothing.

#include "platform/suites/runtime/handles.h"

#include <memory>
#include <string>
#include <vector>

namespace hdi::core {

// Framework codes of the host's own menu groups.
enum HostMenuGroupCode : int {
    kAboutMenuGroup = 10,
    kDocumentUtilitiesMenuGroup = 110,
    kPreferencesMenuGroup = 270,
    kArrangeTransformMenuGroup = 310,
    kViewMenuGroup = 370,
    kObjectUtilitiesMenuGroup = 420,
    kHelpMenuGroup = 710,
    kToolPalettesMenuGroup = 790,
};

class MenuGroup {
public:
    MenuGroup() = default;
    MenuGroup(int hostGroupCode, const std::string& name, int options = 0);
    MenuGroup(const MenuGroup& parent, const std::string& name, int options = 0);

    // Every group in the host's menus, in order (the host's own and every plug-in's); they are not owned.
    static std::vector<MenuGroup> hostGroups();

    bool isEmpty() const;
    std::string name() const;
    int hostGroupCode() const;
    QorHandle handle() const;
    void destroy();

    bool operator==(const MenuGroup& o) const { return handle() == o.handle(); }

public:
    struct State;

private:
    std::shared_ptr<State> s_;
};

}  // namespace hdi::core
