#pragma once
// A menu item with one callback, in a host menu group (by framework code) or in a plug-in's group. An empty
// text makes a separator. destroy() removes it from the host; copies share one item; an empty item does
// nothing.

#include "platform/framework/callback.h"
#include "platform/framework/menu_group.h"

#include <memory>
#include <string>

namespace hdi::core {

class MenuItem {
public:
    MenuItem() = default;
    MenuItem(int hostGroupCode, const std::string& text, const Callback& callback);
    MenuItem(const MenuGroup& group, const std::string& text, const Callback& callback);

    bool isEmpty() const;
    void destroy();

    std::string text() const;
    void setText(const std::string& text);
    bool enabled() const;
    void setEnabled(bool enabled);
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    bool checked() const;
    void setChecked(bool checked);
    void setCallback(const Callback& callback);

    QorHandle handle() const;
    bool operator==(const MenuItem& o) const { return handle() == o.handle(); }

    // Used by the entry point: runs the callback of the item with this host handle.
    static bool dispatch(QorHandle item);
    // Removes from the host every item the plug-in left behind (the framework's clean-up at shut-down).
    static void forgetAll();

public:
    struct State;

private:
    std::shared_ptr<State> s_;
};

}  // namespace hdi::core
