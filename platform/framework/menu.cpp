/*
 * Creates menu groups and items at the host and routes chosen items back to their callbacks.
 * Copies of a group or item share one state, so destroying through one copy empties the others.
 * Items are also entered in a registry keyed by host handle, which dispatch() searches and
 * forgetAll() empties at shutdown. A constructor that fails leaves the object without a state,
 * which reads as empty.
 */
#include "platform/framework/menu_group.h"
#include "platform/framework/menu_item.h"
#include "platform/framework/runtime_internal.h"

#include <map>

namespace hdi::core {

struct MenuGroup::State {
    QorHandle handle = 0;
    int hostCode = 0;
    // Set only for groups made here; destroy() leaves the host's own groups alone.
    bool owned = false;
};

struct MenuItem::State {
    QorHandle handle = 0;
    CallbackHolder callback;
};

namespace {
// The registry shares ownership of the state, so an item keeps working after the MenuItem object
// that created it has gone.
std::map<QorHandle, std::shared_ptr<MenuItem::State>>& items() {
    static std::map<QorHandle, std::shared_ptr<MenuItem::State>> m;
    return m;
}
}  // namespace

MenuGroup::MenuGroup(int hostGroupCode, const std::string& name, int options) {
    const auto* ms = internal::menuSuite();
    QorHandle h = 0;
    if (!ms || ms->addGroup(internal::pluginRef(), hostGroupCode, 0, name.c_str(), options, &h) != kQorNoErr || !h) return;
    s_ = std::make_shared<State>(State{h, hostGroupCode, true});
}

MenuGroup::MenuGroup(const MenuGroup& parent, const std::string& name, int options) {
    const auto* ms = internal::menuSuite();
    if (!ms || parent.isEmpty()) return;
    QorHandle h = 0;
    // The host gets either a group code or a parent handle, with 0 for the other; here it is the
    // parent.
    if (ms->addGroup(internal::pluginRef(), 0, parent.handle(), name.c_str(), options, &h) != kQorNoErr || !h) return;
    // The parent's code is inherited for later queries: under a parent made with code 5,
    // hostGroupCode() gives 5 although 0 was passed to the host.
    s_ = std::make_shared<State>(State{h, parent.hostGroupCode(), true});
}

std::vector<MenuGroup> MenuGroup::hostGroups() {
    std::vector<MenuGroup> out;
    const auto* ms = internal::menuSuite();
    if (!ms) return out;
    const int n = ms->groupCount();
    for (int i = 0; i < n; ++i) {
        MenuGroup g;
        // Host groups are listed with code 0, so hostGroupCode() tells nothing about them.
        g.s_ = std::make_shared<State>(State{ms->groupAt(i), 0, false});
        out.push_back(g);
    }
    return out;
}

bool MenuGroup::isEmpty() const {
    if (!s_ || !s_->handle) return true;
    const auto* ms = internal::menuSuite();
    // The host is asked for the name as a test of life: a group it gives no name for counts as
    // empty even while the handle is nonzero.
    return !ms || ms->groupName(s_->handle) == nullptr;
}

std::string MenuGroup::name() const {
    const auto* ms = internal::menuSuite();
    if (!ms || !s_ || !s_->handle) return {};
    const char* n = ms->groupName(s_->handle);
    return n ? n : "";
}

int MenuGroup::hostGroupCode() const { return s_ ? s_->hostCode : 0; }
QorHandle MenuGroup::handle() const { return s_ ? s_->handle : 0; }

void MenuGroup::destroy() {
    if (!s_ || !s_->handle || !s_->owned) return;
    if (const auto* ms = internal::menuSuite()) ms->removeGroup(s_->handle);
    // The shared handle is zeroed so that a second destroy(), from this object or a copy, does
    // nothing.
    s_->handle = 0;
}

MenuItem::MenuItem(int hostGroupCode, const std::string& text, const Callback& callback) {
    const auto* ms = internal::menuSuite();
    QorHandle h = 0;
    if (!ms || ms->addItem(internal::pluginRef(), hostGroupCode, 0, text.c_str(), &h) != kQorNoErr || !h) return;
    s_ = std::make_shared<State>(State{h, callback});
    // Registered only after the host has accepted the item, so the registry holds no entry for a
    // failed one.
    items()[h] = s_;
}

MenuItem::MenuItem(const MenuGroup& group, const std::string& text, const Callback& callback) {
    const auto* ms = internal::menuSuite();
    if (!ms || group.isEmpty()) return;
    QorHandle h = 0;
    if (ms->addItem(internal::pluginRef(), 0, group.handle(), text.c_str(), &h) != kQorNoErr || !h) return;
    s_ = std::make_shared<State>(State{h, callback});
    items()[h] = s_;
}

bool MenuItem::isEmpty() const { return !s_ || !s_->handle; }

void MenuItem::destroy() {
    if (isEmpty()) return;
    if (const auto* ms = internal::menuSuite()) ms->removeItem(s_->handle);
    // The entry must go before the handle is zeroed, because the handle is its key. The state
    // itself survives through s_.
    items().erase(s_->handle);
    s_->handle = 0;
    s_->callback.reset();
}

std::string MenuItem::text() const {
    const auto* ms = internal::menuSuite();
    if (!ms || isEmpty()) return {};
    const char* t = ms->itemText(s_->handle);
    return t ? t : "";
}

void MenuItem::setText(const std::string& text) {
    if (const auto* ms = internal::menuSuite(); ms && !isEmpty()) ms->setItemText(s_->handle, text.c_str());
}

bool MenuItem::enabled() const {
    const auto* ms = internal::menuSuite();
    return ms && !isEmpty() && ms->isItemEnabled(s_->handle);
}

void MenuItem::setEnabled(bool enabled) {
    if (const auto* ms = internal::menuSuite(); ms && !isEmpty()) ms->setItemEnabled(s_->handle, enabled);
}

bool MenuItem::checked() const {
    const auto* ms = internal::menuSuite();
    return ms && !isEmpty() && ms->isItemChecked(s_->handle);
}

void MenuItem::setChecked(bool checked) {
    if (const auto* ms = internal::menuSuite(); ms && !isEmpty()) ms->setItemChecked(s_->handle, checked);
}

void MenuItem::setCallback(const Callback& callback) {
    // dispatch() reads the same shared state, so the new callback applies from the next choice of
    // the item.
    if (!isEmpty()) s_->callback = callback;
}

QorHandle MenuItem::handle() const { return s_ ? s_->handle : 0; }

bool MenuItem::dispatch(QorHandle item) {
    auto it = items().find(item);
    // A handle that was never registered, or whose item was destroyed, is reported as not handled.
    if (it == items().end()) return false;
    CallbackHolder cb = it->second->callback;  // the callback may destroy its own item
    cb();
    return true;
}

void MenuItem::forgetAll() {
    const auto* ms = internal::menuSuite();
    for (auto& [h, st] : items()) {
        if (ms && st->handle) ms->removeItem(st->handle);  // items the plug-in left behind
        // Done even without a menu suite, so MenuItem objects the plug-in still holds become empty
        // and their later calls do nothing.
        st->handle = 0;
        st->callback.reset();
    }
    items().clear();
}

}  // namespace hdi::core
