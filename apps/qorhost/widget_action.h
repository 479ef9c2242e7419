#pragma once
// One thing a script does to a window or a widget in it, as a user would: which widget (by its text, its
// tooltip, the caption that names it, or a point in the window; optionally of one kind) and the action
// (click, set, type, commit, enter, choose, tree, slider, color, drag, hover, flyout, show, close, resize, tab,
// expect; inside a dialog also ok, cancel and button). Parsed once, so a dialog's actions are checked
// when its script is registered, and performed later against the window.

#include "platform/values/point.h"
#include "platform/suites/ui_suites.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace qorhost {
class Interface;
}

namespace qorhost::app {

struct WidgetAction {
    enum class Find { Window, Text, Tooltip, Label, At, Id };
    Find find = Find::Window;
    std::string name;          // text, tooltip, caption or id
    hdi::core::Point at;       // window coordinates
    int kind = 0;              // 0: any kind

    enum class Op { Click, Set, Type, Commit, Enter, Choose, Tree, Slider, Color, Drag, Hover, Flyout, Show, Close,
                    Resize, Tab, Expect, Ok, Cancel, Button };
    Op op = Op::Click;
    std::string opName;
    std::uint32_t modifiers = 0;
    bool twice = false;                         // a double click
    bool over = false;                          // hover: the pointer comes over the widget (false: leaves it)
    std::string text;                           // set, type, enter, choose by title, flyout, button
    int index = 0;                              // choose by index
    bool byIndex = false;
    std::vector<std::string> path;              // tree
    double value = 0;                           // slider
    QorUiColor color;
    std::vector<hdi::core::Point> points;       // drag, in the widget's coordinates
    double width = 0, height = 0;               // resize
    nlohmann::json expect;                      // expect: the states to check

    // `inDialog` allows ok, cancel and button (and a plain "ok" or "cancel" text in place of an object).
    // Inside a dialog a key the action does not take is refused; a step's keys are checked by the runner
    // against stepKeys().
    static WidgetAction parse(const nlohmann::json& j, bool inDialog);
    // The keys of a widget step: the window and every key of an action.
    static std::vector<std::string> stepKeys();
    // The keys of a step that only checks: the window, how the widget is found, and "expect".
    static std::vector<std::string> expectStepKeys();
};

// The word the snapshot JSON gives a widget's kind ("button", "field", "popup", ...).
const char* widgetKindWord(int kind);
// A name for a widget whatever it shows: its kind's word and its place among the widgets of that kind in its
// window, from 1 in the order they were added ("field 2"). The snapshot JSON shows it; a step finds the
// widget by it.
std::string widgetId(const Interface& ui, QorHandle w);

// Performs the action on the window (a panel, control bar or dialog); a StepError says plainly what went
// wrong: an unknown widget, a refused action with the interface's reason, an expectation not met.
void perform(Interface& ui, QorHandle window, const WidgetAction& action);

// The window with this title ("control bar" for the untitled control bar), or a StepError listing the
// windows there are.
QorHandle windowNamed(const Interface& ui, const std::string& title);

}  // namespace qorhost::app
