/*
 * Turns one JSON action from a script into a checked WidgetAction and later carries it out on a
 * live window. Parsing settles how the widget is named and which action is meant, and refuses
 * wrong shapes before the interface is touched. Performing looks the widget up in the window as it
 * is at that moment, calls the matching Interface method and turns a refusal into a StepError. The
 * table of action names drives both the parsing and the lists of allowed keys, so the two stay in
 * step. Ids are worked out from a window's children whenever they are asked for, not stored.
 */
#include "apps/qorhost/widget_action.h"

#include "apps/qorhost/input_names.h"
#include "apps/qorhost/step_table.h"
#include "platform/host/ui/interface.h"

#include <cmath>

namespace qorhost::app {
namespace {

using json = nlohmann::json;
using Op = WidgetAction::Op;
using Find = WidgetAction::Find;

struct KindName {
    const char* name;
    int kind;
};
// Read in both directions, by kindName and kindOf. These are the words a script's "kind" takes,
// and some differ from those widgetKindWord puts into ids: "text field" here is "field" there, and
// "radio button" is "radio".
constexpr KindName kKinds[] = {
    {"panel", kQorPanelWindow},       {"control bar", kQorControlBarWindow}, {"dialog", kQorModalDialogWindow},
    {"floating dialog", kQorFloatingDialogWindow}, {"button", kQorButtonWidget}, {"label", kQorLabelWidget},
    {"text field", kQorTextFieldWidget}, {"text view", kQorTextViewWidget}, {"checkbox", kQorCheckboxWidget},
    {"radio button", kQorRadioButtonWidget}, {"popup", kQorPopupMenuWidget}, {"combo box", kQorComboBoxWidget},
    {"box", kQorBoxWidget},           {"slider", kQorSliderWidget},        {"color well", kQorColorWellWidget},
    {"list", kQorListViewWidget},     {"tree", kQorTreeViewWidget},        {"custom", kQorCustomWidget},
    {"divider", kQorDividerWidget},   {"web view", kQorWebViewWidget},
};

std::string kindName(int kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return k.name;
    // A kind without a row still gets a word, so building an error message cannot itself fail.
    return "widget";
}

// The match is exact, capitals included. 0 is not in the table's role here: it means "any kind" to
// findWidget, so an unknown name has to throw rather than return it.
int kindOf(const std::string& name) {
    for (const auto& k : kKinds)
        if (name == k.name) return k.kind;
    std::string all;
    for (const auto& k : kKinds) all += std::string(all.empty() ? "" : ", ") + k.name;
    throw StepError("unknown widget kind \"" + name + "\" (kinds: " + all + ")");
}

struct OpName {
    const char* name;
    Op op;
    bool dialogOnly;
};
// A new action needs a row here, a case in parse and a case in perform; the rows also feed the key
// lists of steps and dialogs. When a script gives two actions, the order of the rows decides which
// one the message names first.
constexpr OpName kOps[] = {
    {"click", Op::Click, false},   {"set", Op::Set, false},       {"type", Op::Type, false},
    {"commit", Op::Commit, false}, {"enter", Op::Enter, false},   {"choose", Op::Choose, false},
    {"tree", Op::Tree, false},     {"slider", Op::Slider, false}, {"color", Op::Color, false},
    {"drag", Op::Drag, false},     {"hover", Op::Hover, false},   {"flyout", Op::Flyout, false},
    {"show", Op::Show, false},
    {"close", Op::Close, false},   {"resize", Op::Resize, false}, {"tab", Op::Tab, false},
    {"expect", Op::Expect, false}, {"ok", Op::Ok, true},          {"cancel", Op::Cancel, true},
    {"button", Op::Button, true},
};

// Every key an action may have: how the widget is found (the first six), and a click's options; the actions
// are kOps.
constexpr const char* kActionKeys[] = {"text", "tooltip", "label", "at", "id", "kind", "modifiers", "double"};
// expectStepKeys copies this many keys from the front of kActionKeys, so a new way to find a
// widget goes before "modifiers" and this count rises with it.
constexpr std::size_t kFindKeys = 6;

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// An empty text passes. The second argument is the key as the script wrote it, so it serves for
// "label" or "kind" as well as for an action.
std::string textOf(const json& v, const std::string& op) {
    if (!v.is_string()) throw StepError(inQuotes(op) + " takes a text");
    return v.get<std::string>();
}

// For actions that have nothing to say beyond their name. false is refused instead of being read
// as "do not do it", so {"click": false} is an error and not a silent no-op.
void requireTrue(const json& v, const std::string& op) {
    if (!v.is_boolean() || !v.get<bool>()) throw StepError(inQuotes(op) + " takes true");
}

double numberOf(const json& v, const std::string& what) {
    if (!v.is_number()) throw StepError(what + " must be a number");
    return v.get<double>();
}

// How a widget is named in messages: its text, else its tooltip, else its id.
std::string describe(const Interface& ui, QorHandle w) {
    const WidgetRecord* r = ui.widget(w);
    if (!r) return "the widget";
    // A field's text is what the user typed: its tooltip names it better.
    const bool field = r->kind == kQorTextFieldWidget || r->kind == kQorTextViewWidget || r->kind == kQorComboBoxWidget;
    // A button with text "OK" gives "OK" in quotes. A text field that holds "12" and has the
    // tooltip "Width" skips this line and is named by the tooltip; without a tooltip it is named
    // by the "12" after all.
    if (!r->text.empty() && !(field && !r->tooltip.empty())) return inQuotes(r->text);
    if (!r->tooltip.empty()) return "the " + kindName(r->kind) + " with tooltip " + inQuotes(r->tooltip);
    const std::string id = widgetId(ui, w);
    return "the " + kindName(r->kind) + (id.empty() ? std::string() : " with id " + inQuotes(id));
}

// Returns the first match in the order of the window's children, or throws. A script that means a
// later widget with the same text has to narrow the search by kind or use the id.
QorHandle findWidget(const Interface& ui, QorHandle window, const WidgetAction& a) {
    const WidgetRecord* win = ui.widget(window);
    const std::string where = " in " + inQuotes(win ? win->text : std::string("?"));
    // The leading space belongs to the word, so that it can follow "no" directly: "no button", or
    // "no widget" when any kind will do.
    const std::string ofKind = a.kind ? " " + kindName(a.kind) : " widget";
    auto matches = [&](QorHandle w) {
        const WidgetRecord* r = ui.widget(w);
        return r && (a.kind == 0 || r->kind == a.kind);
    };
    if (a.find == Find::Id) {
        // A window without a record is searched as if it had no children, so the search ends in
        // the ordinary "unknown widget" message.
        for (QorHandle w : win ? win->children : std::vector<QorHandle>{})
            if (widgetId(ui, w) == a.name) {
                // An id that exists but has the wrong kind stops the search with a message of its
                // own, so the script's author sees that the id was right and the kind was not.
                if (!matches(w)) throw StepError("the widget " + inQuotes(a.name) + where + " is no" + ofKind);
                return w;
            }
        throw StepError("unknown widget: no widget with id " + inQuotes(a.name) + where +
                        " (a snapshot's JSON shows each widget's id)");
    }
    if (a.find == Find::At) {
        // The kind does not steer this search: it is compared with the one widget found at the
        // point, and a mismatch is an error even if a widget of the wanted kind lies elsewhere in
        // the window.
        const QorHandle w = ui.findAt(window, a.at.x, a.at.y);
        if (!w || !matches(w))
            throw StepError("unknown widget: no" + ofKind + " at " + json::array({a.at.x, a.at.y}).dump() + where);
        return w;
    }
    for (QorHandle w : win ? win->children : std::vector<QorHandle>{}) {
        const WidgetRecord* r = ui.widget(w);
        if (!r) continue;
        // A caption names the field linked to it: the kind is the field's.
        if (a.find == Find::Label && r->kind == kQorLabelWidget && r->text == a.name) {
            // The first label with this caption decides. If it has no linked field, or one of
            // another kind, the search fails here and later labels with the same caption are not
            // tried.
            if (!r->linkedField) throw StepError("the label " + inQuotes(a.name) + where + " names no field");
            if (!matches(r->linkedField)) throw StepError("the label " + inQuotes(a.name) + where + " names no" + ofKind);
            return r->linkedField;
        }
        // Filtering by kind comes before comparing texts: with kind "button" and text "Box", a
        // label "Box" that was added earlier is passed over.
        if (!matches(w)) continue;
        if (a.find == Find::Text && r->text == a.name) return w;
        if (a.find == Find::Tooltip && r->tooltip == a.name) return w;
    }
    if (a.find == Find::Label)
        throw StepError("unknown widget: no label " + inQuotes(a.name) + where);
    const char* how = a.find == Find::Text ? " with text " : " with tooltip ";
    throw StepError("unknown widget: no" + ofKind + how + inQuotes(a.name) + where);
}

// Does not return. It reads the interface's last refusal, so it has to be called straight after
// the call that failed, before another call can put a different reason there.
void refused(const Interface& ui, const std::string& what) {
    const std::string why = ui.lastRefusal();
    throw StepError(what + " was refused" + (why.empty() ? std::string() : ": " + why));
}

// Mismatches are collected and reported together, so one run shows every state that is off, as in:
// "Box" is not enabled, value is 2, not 3. A malformed expectation throws at once instead, even
// when mismatches were already found.
void checkExpectations(const Interface& ui, QorHandle w, const json& expect) {
    const WidgetRecord* r = ui.widget(w);
    if (!r) throw StepError("the widget is gone");
    const std::string name = describe(ui, w);
    std::vector<std::string> wrong;
    auto boolean = [&](const char* key, const json& v, bool actual) {
        if (!v.is_boolean()) throw StepError(std::string("expect: \"") + key + "\" must be true or false");
        // The message states what the widget is, not what was wanted: expecting "enabled": false
        // of an enabled widget gives "is enabled".
        if (v.get<bool>() != actual)
            wrong.push_back(std::string(actual ? "is " : "is not ") + key);
    };
    for (auto it = expect.begin(); it != expect.end(); ++it) {
        const std::string& key = it.key();
        const json& v = it.value();
        if (key == "text") {
            if (!v.is_string()) throw StepError("expect: \"text\" must be a text");
            if (r->text != v.get<std::string>()) wrong.push_back("text is " + inQuotes(r->text) + ", not " + v.dump());
        } else if (key == "tooltip") {
            if (!v.is_string()) throw StepError("expect: \"tooltip\" must be a text");
            if (r->tooltip != v.get<std::string>()) wrong.push_back("tooltip is " + inQuotes(r->tooltip) + ", not " + v.dump());
        } else if (key == "value") {
            const double want = numberOf(v, "expect: \"value\"");
            // The tolerance absorbs floating-point rounding: 0.1 + 0.2 differs from 0.3 by about
            // 6e-17 and passes, while 0.301 against 0.3 fails.
            if (std::abs(r->value - want) > 1e-9)
                wrong.push_back("value is " + nlohmann::json(r->value).dump() + ", not " + v.dump());
        } else if (key == "enabled") {
            boolean("enabled", v, r->enabled);
        } else if (key == "visible") {
            boolean("visible", v, r->visible);
        } else if (key == "checked") {
            // Exactly 1 counts as checked; a widget with any other value counts as unchecked.
            boolean("checked", v, r->value == 1);
        } else if (key == "focused") {
            boolean("focused", v, ui.focused() == w);
        } else if (key == "chosen") {
            // The index is tested before it is used on the entries, since it may be negative or
            // past the end. An expected number is compared with the raw index, so it can match an
            // index that has no entry; an expected title cannot.
            const bool in = r->chosen >= 0 && r->chosen < static_cast<int>(r->entries.size());
            const std::string title = in ? r->entries[static_cast<std::size_t>(r->chosen)].title : std::string();
            if (v.is_number_integer()) {
                if (r->chosen != v.get<int>())
                    wrong.push_back("chosen entry is " + std::to_string(r->chosen) + ", not " + v.dump());
            } else if (v.is_string()) {
                if (!in || title != v.get<std::string>())
                    wrong.push_back("chosen entry is " + (in ? inQuotes(title) : std::string("none")) + ", not " + v.dump());
            } else {
                throw StepError("expect: \"chosen\" must be an index or an entry's title");
            }
        } else {
            // parse keeps the "expect" object without looking at its keys, so a misspelt state
            // comes to light here, when the action is performed.
            throw StepError("expect: unknown state \"" + key +
                            "\" (text, tooltip, value, enabled, visible, checked, focused, chosen)");
        }
    }
    if (!wrong.empty()) {
        std::string text;
        for (const auto& s : wrong) text += (text.empty() ? "" : ", ") + s;
        throw StepError(name + " " + text);
    }
}

}  // namespace

// Works in a fixed order: the bare dialog word, the dialog's keys, the way the widget is named,
// the one action, that action's value, and last whether action and target fit together. Each stage
// throws at its first error, and the result leaves only when complete.
WidgetAction WidgetAction::parse(const json& j, bool inDialog) {
    WidgetAction a;
    if (inDialog && j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "ok") a.op = Op::Ok;
        else if (s == "cancel") a.op = Op::Cancel;
        else throw StepError("a dialog action " + inQuotes(s) + ": only \"ok\" and \"cancel\" stand alone");
        a.opName = s;
        // Returning early is enough: the target keeps its default, the window itself, which is
        // what these two actions need.
        return a;
    }
    if (!j.is_object()) throw StepError("an action is an object such as {\"tooltip\": \"Name\", \"enter\": \"Box\"}");
    if (inDialog) {
        std::vector<std::string> keys(std::begin(kActionKeys), std::end(kActionKeys));
        for (const auto& o : kOps) keys.push_back(o.name);
        checkKeys(j, keys, "a dialog action");
    }

    // Counts the naming keys present. Each one overwrites the target, but with more than one the
    // count throws below, so the result does not depend on the order of this list.
    int ways = 0;
    for (const auto& [key, find] : {std::pair{"text", Find::Text}, std::pair{"tooltip", Find::Tooltip},
                                    std::pair{"label", Find::Label}, std::pair{"at", Find::At}, std::pair{"id", Find::Id}}) {
        if (!j.contains(key)) continue;
        ++ways;
        a.find = find;
        if (find == Find::At) {
            const auto p = pointOf(j[key], "\"at\"");
            a.at = {p.x, p.y};
        } else {
            a.name = textOf(j[key], key);
        }
    }
    if (ways > 1) throw StepError("name the widget one way: by text, tooltip, label, at or id");
    // A kind narrows a search but does not name a widget: {"kind": "button", "click": true} leaves
    // the target at the window and is refused at the end of parse.
    if (j.contains("kind")) a.kind = kindOf(textOf(j["kind"], "kind"));

    const OpName* found = nullptr;
    for (const auto& o : kOps) {
        if (!j.contains(o.name)) continue;
        // Tested before the check for a second action, so a step that uses "ok" is told where "ok"
        // belongs, whatever else it holds.
        if (o.dialogOnly && !inDialog) throw StepError(inQuotes(o.name) + " is an action inside a dialog step");
        if (found) throw StepError(std::string("one action at a time: found \"") + found->name + "\" and \"" + o.name + "\"");
        found = &o;
    }
    if (!found)
        throw StepError("no action: give one of click, set, type, commit, enter, choose, tree, slider, color, drag, "
                        "hover, flyout, show, close, resize, tab, expect" +
                        std::string(inDialog ? ", ok, cancel, button" : ""));
    a.op = found->op;
    a.opName = found->name;
    // The object is const, where looking up a key that is absent is undefined in this JSON
    // library; the loop above has made sure the key is there.
    const json& v = j[found->name];
    // Read for every action, though perform hands them on for click and drag alone.
    a.modifiers = modifiersOf(j);
    switch (a.op) {
    case Op::Click:
        requireTrue(v, a.opName);
        if (j.contains("double")) {
            if (!j["double"].is_boolean()) throw StepError("\"double\" must be true or false");
            a.twice = j["double"].get<bool>();
        }
        break;
    case Op::Set:
    case Op::Type:
    case Op::Enter:
    case Op::Flyout:
    case Op::Button:
        a.text = textOf(v, a.opName);
        break;
    case Op::Commit:
    case Op::Show:
    case Op::Close:
    case Op::Tab:
    case Op::Ok:
    case Op::Cancel:
        requireTrue(v, a.opName);
        break;
    case Op::Choose:
        // The JSON type decides: 2 is an index and "2" is a title. 2.0 is stored as a
        // floating-point number, so it is neither and is refused.
        if (v.is_number_integer()) {
            a.byIndex = true;
            a.index = v.get<int>();
        } else if (v.is_string()) {
            a.text = v.get<std::string>();
        } else {
            throw StepError("\"choose\" takes an entry's index or title");
        }
        break;
    case Op::Tree:
        if (!v.is_array()) throw StepError("\"tree\" takes a list of entry ids, from the top level down");
        for (const auto& id : v) a.path.push_back(textOf(id, "tree"));
        break;
    case Op::Slider:
        a.value = numberOf(v, "\"slider\"");
        break;
    case Op::Hover:
        if (!v.is_boolean()) throw StepError("\"hover\" takes true (the pointer comes over the widget) or false (it leaves)");
        a.over = v.get<bool>();
        break;
    case Op::Color: {
        if (!v.is_array() || v.size() < 3 || v.size() > 4)
            throw StepError("\"color\" takes [red, green, blue] or [red, green, blue, opacity], each 0 to 1");
        // Opacity starts at 1, so [1, 0, 0] becomes {1, 0, 0, 1}, and a fourth number replaces it.
        // The size check above keeps the loop inside the array.
        double c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < v.size(); ++i) c[i] = numberOf(v[i], "a colour component");
        a.color = {c[0], c[1], c[2], c[3]};
        break;
    }
    case Op::Drag:
        // Two points are the least a drag can have, one to press at and one to move to; perform
        // relies on this when it takes the first and last.
        if (!v.is_array() || v.size() < 2) throw StepError("\"drag\" takes a list of two or more points [x, y]");
        for (std::size_t i = 0; i < v.size(); ++i) {
            const auto p = pointOf(v[i], "drag point " + std::to_string(i + 1));
            a.points.push_back({p.x, p.y});
        }
        break;
    case Op::Resize: {
        const auto p = pointOf(v, "\"resize\" (a size [width, height])");
        a.width = p.x;
        a.height = p.y;
        break;
    }
    case Op::Expect:
        // An empty object would check nothing and pass, so it is refused.
        if (!v.is_object() || v.empty())
            throw StepError("\"expect\" takes the states to check, such as {\"text\": \"Box\", \"enabled\": true}");
        a.expect = v;
        break;
    }
    const bool onWindow = a.op == Op::Show || a.op == Op::Close || a.op == Op::Resize || a.op == Op::Flyout ||
                          a.op == Op::Ok || a.op == Op::Cancel || a.op == Op::Button;
    // {"close": true, "text": "Box"} stops here: the text would otherwise look as if it chose
    // something, while closing concerns the whole window.
    if (onWindow && a.find != Find::Window)
        throw StepError(inQuotes(a.opName) + " acts on the window itself: name no widget");
    // These two work either way: "expect" can check the window's own state, and "tab" without a
    // widget presses Tab wherever the focus is.
    const bool either = a.op == Op::Expect || a.op == Op::Tab;
    if (!onWindow && !either && a.find == Find::Window)
        throw StepError(inQuotes(a.opName) + " needs a widget: give its text, tooltip, label, at or id");
    return a;
}

std::vector<std::string> WidgetAction::stepKeys() {
    std::vector<std::string> keys{"window"};
    keys.insert(keys.end(), std::begin(kActionKeys), std::end(kActionKeys));
    // The dialog's own actions too, so that parse says where they belong.
    for (const auto& o : kOps) keys.push_back(o.name);
    return keys;
}

std::vector<std::string> WidgetAction::expectStepKeys() {
    std::vector<std::string> keys{"window"};
    keys.insert(keys.end(), std::begin(kActionKeys), std::begin(kActionKeys) + kFindKeys);
    keys.push_back("expect");
    return keys;
}

// These words become part of every id, so changing one breaks the scripts that find widgets by it.
// Kinds without a case share the word "widget", while widgetId still counts each kind separately.
const char* widgetKindWord(int kind) {
    switch (kind) {
        case kQorButtonWidget: return "button";
        case kQorLabelWidget: return "label";
        case kQorTextFieldWidget: return "field";
        case kQorTextViewWidget: return "text view";
        case kQorCheckboxWidget: return "checkbox";
        case kQorRadioButtonWidget: return "radio";
        case kQorPopupMenuWidget: return "popup";
        case kQorComboBoxWidget: return "combo box";
        case kQorBoxWidget: return "box";
        case kQorSliderWidget: return "slider";
        case kQorColorWellWidget: return "colour well";
        case kQorListViewWidget: return "list";
        case kQorTreeViewWidget: return "tree";
        case kQorCustomWidget: return "custom";
        case kQorDividerWidget: return "divider";
        case kQorWebViewWidget: return "web view";
        default: return "widget";
    }
}

// With the children label, field, label, field, the last one is "field 2": labels do not count
// towards a field's place. Adding a field ahead of it makes it "field 3". The result is empty when
// the widget or its window has no record, or when the window does not list the widget among its
// children.
std::string widgetId(const Interface& ui, QorHandle w) {
    const WidgetRecord* r = ui.widget(w);
    const WidgetRecord* win = r ? ui.widget(r->window) : nullptr;
    if (!win) return {};
    int place = 0;
    for (QorHandle c : win->children) {
        const WidgetRecord* cr = ui.widget(c);
        // Counting comes before the comparison with the widget itself, so it counts too and places
        // start at 1.
        if (cr && cr->kind == r->kind) ++place;
        if (c == w) return std::string(widgetKindWord(r->kind)) + " " + std::to_string(place);
    }
    return {};
}

QorHandle windowNamed(const Interface& ui, const std::string& title) {
    // A window really titled "control bar" wins over the fallback below. When there are several
    // control bars, the fallback takes the first.
    if (const QorHandle w = ui.window(title)) return w;
    // The control bar has no title of its own.
    if (title == "control bar")
        if (const auto bars = ui.windows(kQorControlBarWindow); !bars.empty()) return bars.front();
    std::string all;
    for (QorHandle w : ui.windows())
        if (const WidgetRecord* r = ui.widget(w))
            all += (all.empty() ? "" : ", ") +
                   (r->kind == kQorControlBarWindow && r->text.empty() ? std::string("control bar") : inQuotes(r->text));
    throw StepError("unknown window " + inQuotes(title) + (all.empty() ? " (there are no windows)" : " (windows: " + all + ")"));
}

// Expects an action that came through parse, which has already matched the target and the value to
// the action. It throws when something fails and returns nothing otherwise.
void perform(Interface& ui, QorHandle window, const WidgetAction& a) {
    const QorHandle w = a.find == Find::Window ? window : findWidget(ui, window, a);
    // The name is taken before the action runs, because the action may change the widget's text or
    // remove it, and the message should name the widget the script meant.
    const std::string name = describe(ui, w);
    const std::string what = "\"" + a.opName + "\" on " + name;
    auto check = [&](bool ok) {
        if (!ok) refused(ui, what);
    };
    switch (a.op) {
    case Op::Click:
        check(a.twice ? ui.doubleClick(w, a.modifiers) : ui.click(w, a.modifiers));
        break;
    case Op::Set: check(ui.setText(w, a.text)); break;
    case Op::Type: check(ui.type(w, a.text)); break;
    case Op::Commit: check(ui.commit(w)); break;
    case Op::Enter: check(ui.enterText(w, a.text)); break;
    case Op::Choose: check(a.byIndex ? ui.choose(w, a.index) : ui.choose(w, a.text)); break;
    case Op::Tree: check(ui.selectTreePath(w, a.path)); break;
    case Op::Slider: check(ui.setSlider(w, a.value)); break;
    case Op::Color: check(ui.pickColor(w, a.color)); break;
    case Op::Drag: {
        // Presses at the first point, drags through the rest and releases at the last. For points
        // A, B, C the calls are down at A, drag to B, drag to C, up at C. The modifiers are held
        // throughout.
        check(ui.mouseDown(w, a.points.front().x, a.points.front().y, a.modifiers));
        for (std::size_t i = 1; i < a.points.size(); ++i) {
            if (ui.mouseDrag(w, a.points[i].x, a.points[i].y, a.modifiers)) continue;
            // The reason is read before the button is released, so that the message carries the
            // drag's refusal and not one left by the release.
            const std::string why = ui.lastRefusal();
            ui.mouseUp(w, a.points[i].x, a.points[i].y, a.modifiers);  // the button comes up all the same
            throw StepError(what + ": drag point " + std::to_string(i + 1) + " was refused: " + why);
        }
        check(ui.mouseUp(w, a.points.back().x, a.points.back().y, a.modifiers));
        break;
    }
    case Op::Hover: check(a.over ? ui.mouseEnter(w) : ui.mouseLeave(w)); break;
    case Op::Flyout: check(ui.chooseFlyout(w, a.text)); break;
    case Op::Show: check(ui.showWindow(w)); break;
    case Op::Close: check(ui.closeWindow(w)); break;
    case Op::Resize: check(ui.resizeWindow(w, a.width, a.height)); break;
    case Op::Tab:
        // Naming a widget here is a condition, not a target: Tab goes to whatever has the focus,
        // so a script that names the widget learns when the focus is elsewhere instead of tabbing
        // from the wrong place.
        if (a.find != Find::Window && ui.focused() != w) throw StepError(name + " does not have the keyboard focus");
        check(ui.pressTab());
        break;
    // Does not go through check: nothing is asked of the interface that it could refuse, and a
    // mismatch throws its own message.
    case Op::Expect: checkExpectations(ui, w, a.expect); break;
    case Op::Ok: check(ui.pressOK(w)); break;
    case Op::Cancel: check(ui.pressCancel(w)); break;
    case Op::Button: check(ui.pressButton(w, a.text)); break;
    }
}

}  // namespace qorhost::app
