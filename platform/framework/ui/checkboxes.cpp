// Checkboxes, radio buttons and radio groups.

#include "platform/framework/ui/checkbox.h"
#include "platform/framework/ui/radio_button_group.h"
#include "platform/framework/ui/ui_internal.h"

namespace hdi::core {

using internal::liveSuite;

Checkbox::Checkbox(const Point& location, const std::string& title, double width, int state)
    : Checkbox(kQorCheckboxWidget, location, title, width, state) {}

// Shared by checkboxes and radio buttons: kind selects the host widget, and the rest is the same.
// The state is set in the body because setState needs the handle of a widget that already exists.
Checkbox::Checkbox(int kind, const Point& location, const std::string& title, double width, int state)
    : Widget(kind, Rect::fromOriginSize(location, {width, kDefaultHeight}), title) {
    setState(state);
}

// Asks the host each time, so a user's click shows up at once. Without a live suite the answer is
// 0, the same as off.
int Checkbox::state() const {
    const auto* ws = liveSuite(s_);
    return ws ? static_cast<int>(ws->value(s_->handle)) : 0;
}

void Checkbox::setState(int state) {
    if (const auto* ws = liveSuite(s_)) ws->setValue(s_->handle, state);
}

void Checkbox::setClickCallback(const Callback& callback) { setCallback(kQorClickEvent, callback); }

RadioButton::RadioButton(const Point& location, const std::string& title, double width, int state)
    : Checkbox(kQorRadioButtonWidget, location, title, width, state) {}

namespace {
// One counter serves all groups. It is raised before it is returned, so the first id is 1 and 0 is
// never handed out.
std::uint64_t nextGroupId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

RadioButtonGroup::RadioButtonGroup() : id_(nextGroupId()) {}

void RadioButtonGroup::add(const RadioButton& radio) {
    const auto* ws = internal::widgetSuite();
    if (radio.isEmpty() || !ws) return;
    // The button joins the group before its value is written again below, so that write happens to
    // a member of the group.
    ws->setRadioGroup(radio.handle(), id_);
    radios_.push_back(radio);
    // A group has one button on at most: a newcomer that is on wins.
    if (radio.state() == 1) ws->setValue(radio.handle(), 1);
}

// Gives the position in order of adding. Buttons that are off or undecided are both passed over,
// so a group in state -1 throughout also yields -1.
int RadioButtonGroup::chosen() const {
    for (std::size_t i = 0; i < radios_.size(); ++i)
        if (radios_[i].state() == 1) return static_cast<int>(i);
    return -1;
}

bool RadioButtonGroup::setChosen(int index) {
    if (index < 0 || index >= static_cast<int>(radios_.size())) return false;
    RadioButton r = radios_[static_cast<std::size_t>(index)];
    if (r.isEmpty()) return false;
    r.setState(1);
    return true;
}

// Turns the button into its position and leaves the rest to the overload above; a button that was
// not added gives false.
bool RadioButtonGroup::setChosen(const RadioButton& radio) {
    for (std::size_t i = 0; i < radios_.size(); ++i)
        if (radios_[i] == radio) return setChosen(static_cast<int>(i));
    return false;
}

void RadioButtonGroup::setAll(int state) {
    // A group can't have every button on, so 1 is turned into 0 and clears the group. Other states
    // pass through: -1 makes every button undecided.
    for (RadioButton r : radios_) r.setState(state == 1 ? 0 : state);
}

void RadioButtonGroup::setEnabled(bool enabled) {
    for (RadioButton r : radios_) r.setEnabled(enabled);
}

}  // namespace hdi::core
