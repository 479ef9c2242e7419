/*
 * Keeps a table of widget records for plug-in interfaces and plays the user's part on them. The
 * plug-in's side creates, arranges and destroys records; the user's side checks that a widget can
 * be reached, changes its record and then calls the plug-in's event procedure through send.
 * Handlers run inside that call and may destroy, hide or refocus widgets, so code that goes on
 * after an event looks the handle up again. A refused action returns false and leaves its reason
 * in refusal_. Modal dialogs run a script in place of the user, and an open one blocks input to
 * widgets outside it.
 */
#include "platform/host/ui/interface.h"

#include "platform/host/ui/utf8_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace qorhost {

namespace {

// Works as the top of a stack: a new instance saves this pointer in previous_ and takes its place,
// and its destructor puts the saved one back.
Interface* gActive = nullptr;

// The keys the user holds during one action; what was held before comes back afterwards.
class HeldKeys {
public:
    // saved_ is read in the initialiser list, before the body overwrites modifierKeys. Nested
    // guards therefore unwind to the outer action's keys.
    HeldKeys(Host& h, std::uint32_t keys) : h_(h), saved_(h.modifierKeys) { h.modifierKeys = keys; }
    ~HeldKeys() { h_.modifierKeys = saved_; }
    // A copy would restore the keys a second time, at the end of its own lifetime.
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    Host& h_;
    std::uint32_t saved_;
};

// Sets the kind alone. Callers add text, index or coordinates, and send fills in the widget.
QorWidgetEvent event(int kind) {
    QorWidgetEvent e;
    e.kind = kind;
    return e;
}

// The kinds that take the keyboard focus when clicked, the same three that setText, type and
// commit accept.
bool isTextKind(int kind) {
    return kind == kQorTextFieldWidget || kind == kQorTextViewWidget || kind == kQorComboBoxWidget;
}

}  // namespace

Interface::Interface(Host& host) : host_(host), previous_(gActive) {
    gActive = this;
    publishUiSuites(host_.suites());
}

// With A and then B created on one host, destroying B makes A active again and keeps the suites
// published; destroying A then leaves no active interface, and the suites are withdrawn.
Interface::~Interface() {
    if (gActive == this) gActive = previous_;
    if (!gActive) withdrawUiSuites(host_.suites());
}

Interface* Interface::active() { return gActive; }

// Null for an unknown handle. The pointer does not outlive the widget's entry, so do not hold it
// across anything that can run a handler.
WidgetRecord* Interface::record(QorHandle w) {
    auto it = widgets_.find(w);
    return it == widgets_.end() ? nullptr : &it->second;
}

const WidgetRecord* Interface::widget(QorHandle w) const {
    auto it = widgets_.find(w);
    return it == widgets_.end() ? nullptr : &it->second;
}

// An unknown handle is of no kind, so false covers both a missing widget and a wrong one.
bool Interface::isKind(QorHandle w, std::initializer_list<int> kinds) const {
    const WidgetRecord* r = widget(w);
    return r && std::find(kinds.begin(), kinds.end(), r->kind) != kinds.end();
}

// ---- the plug-in's side ---------------------------------------------------------------------------------

QorHandle Interface::create(void* pluginRef, int kind, QorFrame frame, const std::string& text) {
    WidgetRecord r;
    r.id = newHandle();
    r.kind = kind;
    r.pluginRef = pluginRef;
    r.frame = frame;
    r.text = text;
    // A window starts hidden, except a panel whose title is listed in restored_, which comes up
    // shown without a shown event.
    if (r.isWindow())
        r.visible = kind == kQorPanelWindow &&
                    std::find(restored_.begin(), restored_.end(), text) != restored_.end();
    // The caret starts behind the existing text as an empty selection, so the first typed key
    // appends. Positions are in the units of utf8::length, not bytes.
    if (kind == kQorTextFieldWidget || kind == kQorTextViewWidget || kind == kQorComboBoxWidget)
        r.selStart = r.selEnd = utf8::length(text);
    // The id is copied first because the next line moves the record away.
    const QorHandle id = r.id;
    widgets_.emplace(id, std::move(r));
    // Creation order decides which widget the searches by title, text or tooltip return when
    // several match.
    order_.push_back(id);
    return id;
}

// Removes the record together with the links to it: parent lists, flyout pairing, focus, pointer
// and modal stack. A window takes its children with it. Returns false for an unknown handle.
bool Interface::destroy(QorHandle w) {
    WidgetRecord* r = record(w);
    if (!r) return false;
    if (r->isWindow()) {
        // Iterates over a copy, since each child erases itself from the window's own list as it
        // goes.
        const std::vector<QorHandle> children = r->children;
        for (QorHandle c : children) destroy(c);
        r = record(w);
        // The children went first and took the focus with them, so endModal finds no focused field
        // here and sends no event.
        if (r->modalRunning) endModal(w, 0);
        r = record(w);
        // A flyout survives its panel; just the link back is cleared.
        if (r->flyout)
            if (WidgetRecord* f = record(r->flyout)) f->flyoutPanel = 0;
    }
    if (r->window)
        if (WidgetRecord* win = record(r->window)) {
            std::erase(win->children, w);
            std::erase(win->tabOrder, w);
        }
    if (r->flyoutPanel)
        if (WidgetRecord* p = record(r->flyoutPanel)) p->flyout = 0;
    // The focus is dropped directly instead of through moveFocus, so the dying widget gets no
    // focus event.
    if (focused_ == w) focused_ = 0;
    if (pointerOver_ == w) pointerOver_ = 0;
    std::erase(modal_, w);
    widgets_.erase(w);
    std::erase(order_, w);
    return true;
}

// Places a widget in a window, taking it out of its former one. Windows and flyout menus are
// refused as children. The widget leaves the old tab order but is not entered in the new one.
bool Interface::addToWindow(QorHandle window, QorHandle w) {
    WidgetRecord* win = record(window);
    WidgetRecord* r = record(w);
    if (!win || !r || !win->isWindow() || r->isWindow() || r->kind == kQorFlyoutMenu) return false;
    // Adding a widget to the window it is already in succeeds and keeps its place among the
    // children, so it is never listed twice.
    if (r->window == window) return true;
    if (r->window)
        if (WidgetRecord* old = record(r->window)) {
            std::erase(old->children, w);
            std::erase(old->tabOrder, w);
        }
    // The end of the list is the top of the stack for findAt.
    win->children.push_back(w);
    r->window = window;
    return true;
}

bool Interface::setVisible(QorHandle w, bool visible) {
    WidgetRecord* r = record(w);
    if (!r) return false;
    const bool was = r->visible;
    r->visible = visible;
    const bool shows = r->kind == kQorPanelWindow || r->kind == kQorControlBarWindow ||
                       r->kind == kQorFloatingDialogWindow;
    // Hiding the focused widget, or the window around it, takes the focus away, and that runs the
    // plug-in's handler. The record pointer is not used after this point, as the handler may have
    // destroyed the widget.
    if (!visible && focused_) {
        const WidgetRecord* f = record(focused_);
        if (focused_ == w || (f && f->window == w)) moveFocus(0);
    }
    // Sent on the change from hidden to shown only: showing a visible panel again stays silent,
    // and so does a kind outside the three above.
    if (shows && visible && !was) send(w, event(kQorShownEvent));
    return true;
}

void Interface::checkRadio(QorHandle w) {
    WidgetRecord* r = record(w);
    if (!r || r->kind != kQorRadioButtonWidget) return;
    // Group 0 means ungrouped, so such a button clears no other. A nonzero group reaches across
    // windows. With A set and B unset in group 3, checking B puts A to 0 and B to 1; A gets no
    // event about it.
    if (r->radioGroup != 0)
        for (auto& [id, other] : widgets_)
            if (id != w && other.kind == kQorRadioButtonWidget && other.radioGroup == r->radioGroup) other.value = 0;
    r->value = 1;
}

// Changes the owner before telling either side, so both handlers see the new state. Handle 0
// clears the focus. Example: the focus goes from 5 to 7, and the handler of 5 calls setFocus(9); 9
// gets its event inside that call, and back here focused_ is 9, so 7 is told nothing.
void Interface::moveFocus(QorHandle to) {
    const QorHandle from = focused_;
    if (from == to) return;
    focused_ = to;
    if (from) send(from, event(kQorFocusChangedEvent));
    // The first one's handler may have moved the focus on already.
    if (to && focused_ == to) send(to, event(kQorFocusChangedEvent));
}

// An unknown handle is ignored and leaves the present focus alone.
void Interface::setFocus(QorHandle w) {
    if (record(w)) moveFocus(w);
}

// Acts only for the widget that holds the focus, so a late call cannot take it from another.
void Interface::giveUpFocus(QorHandle w) {
    if (focused_ == w) moveFocus(0);
}

void Interface::focusDocumentWindow() {
    // Both counters go up even if no widget had the focus; they count requests, not changes.
    ++focusReturns_;
    ++host_.documentFocusRequests;
    moveFocus(0);
}

// Runs the dialog to its end before returning. Returns true once it has run, even if it had no
// script or was left open; those cases go to failures_. False means it never started: wrong kind,
// unknown handle or already running.
bool Interface::runModal(QorHandle dialog, int* result) {
    WidgetRecord* r = record(dialog);
    if (!r || r->kind != kQorModalDialogWindow || r->modalRunning) return false;
    r->modalRunning = true;
    // Clears what an earlier run of the same dialog left behind.
    r->modalEnded = false;
    r->modalResult = 0;
    r->visible = true;
    // The last entry is the dialog that takes input, so a dialog started from another's handler
    // blocks the outer one until it ends.
    modal_.push_back(dialog);
    // A copy, because the script may destroy the dialog while the messages below still need its
    // title.
    const std::string title = r->text;
    dialogsRun_.push_back(title);

    DialogScript script;
    if (auto it = scripts_.find(title); it != scripts_.end() && !it->second.empty()) {
        // The script is copied out before the queue is popped, since popping destroys the stored
        // one. The copy also lets a running script register new scripts under the same title.
        script = it->second.front().run;
        if (it->second.front().once) it->second.pop_front();
    }
    if (!script && fallbackScript) script = fallbackScript;
    if (script)
        script(*this, dialog);
    else
        failures_.push_back("modal dialog \"" + title + "\" ran with no script");

    // The script may have destroyed the dialog. Then there is nothing left to end, and the result
    // is 0.
    r = record(dialog);
    if (r && r->modalRunning) {
        if (script) failures_.push_back("modal dialog \"" + title + "\" was left open by its script");
        endModal(dialog, 0);
    }
    if (result) *result = r ? r->modalResult : 0;
    return true;
}

// Refuses a dialog that is not running, so a second call cannot overwrite the result of the first.
bool Interface::endModal(QorHandle dialog, int result) {
    WidgetRecord* r = record(dialog);
    if (!r || !r->modalRunning) return false;
    r->modalRunning = false;
    r->modalEnded = true;
    r->modalResult = result;
    r->visible = false;
    // Erased by value and not popped, because the dialog need not be the topmost one.
    std::erase(modal_, dialog);
    // Comes last: losing the focus runs a handler, which should find the dialog already closed and
    // its result set.
    if (focused_ && widget(focused_) && widget(focused_)->window == dialog) moveFocus(0);
    return true;
}

// An entry is made by render just before the draw event and erased right after it, so an id the
// plug-in keeps for later finds nothing.
Interface::DrawContext* Interface::drawContext(QorHandle context) {
    auto it = drawContexts_.find(context);
    return it == drawContexts_.end() ? nullptr : &it->second;
}

void Interface::forgetPlugin(void* pluginRef) {
    // The handles are gathered first because destroy edits order_.
    std::vector<QorHandle> mine;
    for (QorHandle w : order_)
        if (widgets_.at(w).pluginRef == pluginRef) mine.push_back(w);
    for (QorHandle w : mine) {
        // The plug-in is going: nothing of it may run, so its dialogs end without their handlers.
        if (WidgetRecord* r = record(w)) r->pluginRef = nullptr;
    }
    for (QorHandle w : mine)
        if (record(w)) destroy(w);
    procs_.erase(pluginRef);
}

void Interface::setEventProc(void* pluginRef, QorWidgetEventProc proc) {
    const PluginRecord* p = host_.record(pluginRef);
    // The plug-in's main is kept beside the procedure, so send can tell when the same reference
    // has come to stand for something else. An unknown reference registers nothing.
    if (p) procs_[pluginRef] = Proc{proc, p->main};
}

void Interface::send(QorHandle w, QorWidgetEvent e) {
    // While a custom widget is pressed, its events join the gesture's undo span; otherwise an
    // event is an undo step of its own.
    send(w, e, pressed_ ? Host::UndoSpan::Continue : Host::UndoSpan::Step);
}

// The one place that calls the plug-in. The event is dropped without a word if the widget is gone,
// has no plug-in, has no procedure registered, or if the plug-in's main no longer matches the one
// registered.
void Interface::send(QorHandle w, QorWidgetEvent e, Host::UndoSpan span) {
    WidgetRecord* r = record(w);
    if (!r || !r->pluginRef) return;
    void* ref = r->pluginRef;
    auto it = procs_.find(ref);
    const PluginRecord* p = host_.record(ref);
    if (it == procs_.end() || !p || p->main != it->second.main) return;
    // Copied out of the map, so a handler that replaces its own registration does not disturb the
    // call in progress.
    const QorWidgetEventProc proc = it->second.proc;
    e.widget = w;
    host_.runEvent([&] { proc(&e); }, span);
}

// ---- finding ----------------------------------------------------------------------------------------------

QorHandle Interface::window(const std::string& title) const {
    // Hidden windows are found too; among equal titles the one created first wins.
    for (QorHandle w : order_) {
        const WidgetRecord& r = widgets_.at(w);
        if (r.isWindow() && r.text == title) return w;
    }
    return 0;
}

std::vector<QorHandle> Interface::windows(int kind) const {
    std::vector<QorHandle> out;
    for (QorHandle w : order_) {
        const WidgetRecord& r = widgets_.at(w);
        // Kind 0 matches every window.
        if (r.isWindow() && (kind == 0 || r.kind == kind)) out.push_back(w);
    }
    return out;
}

QorHandle Interface::find(QorHandle window, const std::string& text, int kind) const {
    for (QorHandle w : order_) {
        const WidgetRecord& r = widgets_.at(w);
        // Window 0 searches everywhere, including widgets not yet placed in a window.
        if (r.isWindow() || (window && r.window != window)) continue;
        if (r.text == text && (kind == 0 || r.kind == kind)) return w;
    }
    return 0;
}

QorHandle Interface::findByTooltip(QorHandle window, const std::string& tooltip) const {
    for (QorHandle w : order_) {
        const WidgetRecord& r = widgets_.at(w);
        if (r.isWindow() || (window && r.window != window)) continue;
        if (r.tooltip == tooltip) return w;
    }
    return 0;
}

QorHandle Interface::findAt(QorHandle window, double x, double y) const {
    const WidgetRecord* win = widget(window);
    if (!win || !win->isWindow()) return 0;
    // Goes from the last child to the first, so the one added later wins where two overlap. Frames
    // are half open: x 10 with width 20 covers 10 up to but not including 30, so two touching
    // frames never share a point.
    for (auto it = win->children.rbegin(); it != win->children.rend(); ++it) {
        const WidgetRecord& r = widgets_.at(*it);
        const QorFrame& f = r.frame;
        if (r.visible && x >= f.x && x < f.x + f.width && y >= f.y && y < f.y + f.height) return *it;
    }
    return 0;
}

QorHandle Interface::flyoutOf(QorHandle panel) const {
    const WidgetRecord* r = widget(panel);
    return r ? r->flyout : 0;
}

// ---- the user's side ----------------------------------------------------------------------------------------

bool Interface::refuse(const std::string& why) {
    // Returns false so that callers can refuse and return in one statement. The reason stays until
    // the next refusal replaces it.
    refusal_ = why;
    return false;
}

// The gate for most user actions; the first failing check gives the reason. Callers repeat it
// after an event, because a handler may have closed, hidden or disabled the widget.
bool Interface::reachable(QorHandle w, bool needEnabled) {
    const WidgetRecord* r = record(w);
    if (!r) return refuse("no such widget");
    if (r->kind == kQorFlyoutMenu) return refuse("a flyout is reached through its panel");
    // A window counts as its own window, so the same checks serve windows and the widgets in them.
    const WidgetRecord* win = r->isWindow() ? r : record(r->window);
    const std::string name = "\"" + r->text + "\"";
    if (!win) return refuse(name + " is in no window");
    if (!win->visible) return refuse(name + ": its window \"" + win->text + "\" is not shown");
    // A drag on the canvas holds the pointer: no window takes input until the button is up, bar a dialog
    // the tool itself runs. (The button down on a custom widget of ours is that widget's gesture.)
    if (modal_.empty() && host_.mouseButtons != 0 && !pressed_)
        return refuse(name + ": the mouse button is down on the canvas");
    // Only the innermost dialog takes input: with A open and B opened over it, widgets of A are
    // refused until B ends.
    if (!modal_.empty() && win->id != modal_.back())
        return refuse(name + " is outside the modal dialog \"" + record(modal_.back())->text + "\"");
    if (!r->visible) return refuse(name + " is hidden");
    // Hovering, closing, resizing, following links and opening flyouts pass false here, so they
    // work on disabled widgets.
    if (needEnabled && !r->enabled) return refuse(name + " is disabled");
    return true;
}

// Commits a pending field if need be, updates the widget's own state, moves the focus and then
// sends the click. True means the click took place, even if a handler closed the dialog on the
// way.
bool Interface::click(QorHandle w, std::uint32_t modifiers) {
    if (!reachable(w)) return false;
    if (const WidgetRecord* b = record(w); b->kind == kQorButtonWidget && b->style(kQorButtonType) != 20) {
        // A dialog's button takes the focus from the field that had it, which commits what was typed into it
        // before the button's own handler runs (OK reads the field then), as a real dialog does when a field
        // loses the focus. Its cancel button, as Escape, leaves the field as it was.
        const WidgetRecord* win = record(b->window);
        const WidgetRecord* f = record(focused_);
        if (win && win->kind == kQorModalDialogWindow && f && f->dirty && f->window == b->window) {
            if (!commit(focused_)) return false;
            if (!reachable(w)) return true;  // the commit closed or disabled the dialog
        }
    }
    // Looked up afresh, since the commit above may have run a handler.
    WidgetRecord& r = *record(w);
    if (r.isWindow()) return refuse("a window is not clicked");
    // Anything but 1 becomes 1, and 1 becomes 0. The value changes before the event, so the
    // handler reads the new state.
    if (r.kind == kQorCheckboxWidget) r.value = r.value == 1 ? 0 : 1;
    if (r.kind == kQorRadioButtonWidget) checkRadio(w);
    // Copied now because the click's handler may destroy the label.
    const QorHandle linked = r.kind == kQorLabelWidget ? r.linkedField : 0;
    if (isTextKind(r.kind)) {
        moveFocus(w);
        if (!reachable(w)) return true;  // the focus change closed or hid it
    }
    // Set after the commit and focus change, so their handlers do not see this click's modifiers;
    // the click's own handler does.
    HeldKeys keys(host_, modifiers);
    QorWidgetEvent e = event(kQorClickEvent);
    e.modifiers = modifiers;
    send(w, e);
    // A caption linked to a field hands the focus on to it, as a click on a field's name does.
    if (linked && reachable(linked)) moveFocus(linked);
    return true;
}

bool Interface::doubleClick(QorHandle w, std::uint32_t modifiers) {
    // The first click runs in full, so a checkbox toggles once and its handler gets the click
    // before the double click.
    if (!click(w, modifiers)) return false;
    if (!reachable(w)) return true;  // the first click closed or disabled it
    HeldKeys keys(host_, modifiers);
    QorWidgetEvent e = event(kQorDoubleClickEvent);
    e.modifiers = modifiers;
    send(w, e);
    return true;
}

void Interface::changeText(WidgetRecord& r, const std::string& change, bool replaceAll) {
    if (replaceAll) {
        r.text = change;
        r.selStart = r.selEnd = utf8::length(r.text);
    } else {
        // The selection may run backwards, so its ends are sorted first. Example: "hello" with the
        // selection from 4 to 1 and the change "u" gives a 1 and b 4, the text "huo" and the caret
        // at 2.
        const int a = std::min(r.selStart, r.selEnd), b = std::max(r.selStart, r.selEnd);
        r.text = utf8::replace(r.text, a, b, change);
        r.selStart = r.selEnd = a + utf8::length(change);
    }
    // Holds just the piece put in, not the whole text. dirty stays set until a commit.
    r.lastChange = change;
    r.dirty = true;
}

bool Interface::setText(QorHandle w, const std::string& text) {
    if (!reachable(w)) return false;
    if (!isKind(w, {kQorTextFieldWidget, kQorTextViewWidget, kQorComboBoxWidget}))
        return refuse("only text fields, text views and combo boxes take text");
    // The focus moves before the text changes, and its handlers may close the field, hence the
    // second check.
    moveFocus(w);
    if (!reachable(w)) return false;
    changeText(*record(w), text, true);
    QorWidgetEvent e = event(kQorValueChangingEvent);
    // The pointer goes into the caller's string and is good for the duration of the event.
    e.text = text.c_str();
    send(w, e);
    return true;
}

// Sends one changing event per key, as from a keyboard. Example: "12" followed by Return in a text
// field sends three changing events and then one changed event. If a handler closes the field
// midway it returns false, and the keys typed so far remain.
bool Interface::type(QorHandle w, const std::string& keys) {
    if (!reachable(w)) return false;
    if (!isKind(w, {kQorTextFieldWidget, kQorTextViewWidget, kQorComboBoxWidget}))
        return refuse("only text fields, text views and combo boxes take keys");
    moveFocus(w);
    for (const std::string& key : utf8::split(keys)) {
        // Fetched anew for each key, as the handler of the key before may have destroyed the
        // widget.
        WidgetRecord* r = record(w);
        if (!r || !reachable(w)) return false;
        const bool enter = key == "\r" || key == "\n";
        // In a text view Return is text; in a field or combo box it leaves the text alone and
        // commits it below.
        if (enter && r->kind == kQorTextViewWidget) {
            changeText(*r, "\n", false);
        } else if (key == "\x7f") {
            int a = std::min(r->selStart, r->selEnd), b = std::max(r->selStart, r->selEnd);
            // With no selection the range grows to take in the character before the caret. "abc"
            // with the caret at 3 gives a 2 and b 3, leaving "ab" and the caret at 2. At position
            // 0 nothing is removed, yet the event is still sent.
            if (a == b && a > 0) --a;
            r->text = utf8::replace(r->text, a, b, "");
            r->selStart = r->selEnd = a;
            r->lastChange = key;
            r->dirty = true;
        } else if (enter) {
            r->lastChange = key;
        } else {
            changeText(*r, key, false);
        }
        QorWidgetEvent e = event(kQorValueChangingEvent);
        e.text = key.c_str();
        send(w, e);
        // Checked again because the changing handler may have closed or disabled the field, and
        // then the commit is skipped.
        if (enter && isKind(w, {kQorTextFieldWidget, kQorComboBoxWidget}) && reachable(w)) {
            record(w)->dirty = false;
            send(w, event(kQorValueChangedEvent));
        }
    }
    return true;
}

bool Interface::commit(QorHandle w) {
    if (!reachable(w)) return false;
    if (!isKind(w, {kQorTextFieldWidget, kQorTextViewWidget, kQorComboBoxWidget}))
        return refuse("only text fields, text views and combo boxes commit");
    // Cleared before the event, so a click or Tab made from the handler does not commit the same
    // text again. The event is sent even if nothing was typed.
    record(w)->dirty = false;
    send(w, event(kQorValueChangedEvent));
    return true;
}

bool Interface::pressTab() {
    const QorHandle from = focused_;
    const WidgetRecord* r = record(from);
    if (!r) return refuse("no widget has the keyboard focus");
    // Kept as a handle, since the commit's handler may destroy the field.
    const QorHandle window = r->window;
    if (r->dirty && !commit(from)) return false;
    const WidgetRecord* win = record(window);
    if (!win || win->tabOrder.empty()) return refuse("the window has no tab order");
    const auto& order = win->tabOrder;
    auto at = std::find(order.begin(), order.end(), from);
    // A widget outside the tab order starts from the last place, so the first step lands on index
    // 0. In an order of three, 2 + 1 modulo 3 is 0, the same wrap that follows the last field.
    const std::size_t start = at == order.end() ? order.size() - 1 : static_cast<std::size_t>(at - order.begin());
    // The count runs up to the full size, so the last candidate is the starting field itself; a
    // lone field keeps the focus and has its text selected.
    for (std::size_t step = 1; step <= order.size(); ++step) {
        const QorHandle next = order[(start + step) % order.size()];
        const WidgetRecord* n = record(next);
        if (n && n->enabled && n->visible) {
            WidgetRecord& m = *record(next);
            // Selects the whole text, so the next typed key replaces it.
            m.selStart = 0;
            m.selEnd = utf8::length(m.text);
            moveFocus(next);
            return true;
        }
    }
    return refuse("no field in the tab order takes the focus");
}

bool Interface::choose(QorHandle w, int index) {
    if (!reachable(w)) return false;
    WidgetRecord& r = *record(w);
    const int n = static_cast<int>(r.entries.size());
    switch (r.kind) {
    case kQorPopupMenuWidget:
        // -1 stands for the popup's blank entry and is valid only while the popup shows one.
        if (index == -1) {
            if (!r.blankEntry) return refuse("the popup shows no blank entry");
        } else if (index < 0 || index >= n || !r.entries[index].enabled || r.entries[index].separator) {
            return refuse("no such entry, or it is disabled");
        }
        break;
    case kQorComboBoxWidget:
        if (index < 0 || index >= n || !r.entries[index].enabled) return refuse("no such entry, or it is disabled");
        r.text = r.entries[index].title;
        r.lastChange = r.text;
        break;
    case kQorListViewWidget:
    case kQorTreeViewWidget:
        // -1 clears the choice in a list or tree.
        if (index < -1 || index >= n) return refuse("no such row");
        break;
    default:
        return refuse("only popups, combo boxes, lists and trees are chosen from");
    }
    r.chosen = index;
    QorWidgetEvent e = event(kQorValueChangedEvent);
    e.index = index;
    send(w, e);
    return true;
}

bool Interface::choose(QorHandle w, const std::string& title) {
    const WidgetRecord* r = record(w);
    if (!r) return refuse("no such widget");
    // Titles are searched through the whole list before ids: if entry 0 has the id "b" and entry 3
    // the title "b", entry 3 is chosen. The first match is final, so a disabled one is refused
    // without trying a later duplicate.
    for (std::size_t i = 0; i < r->entries.size(); ++i)
        if (r->entries[i].title == title) return choose(w, static_cast<int>(i));
    for (std::size_t i = 0; i < r->entries.size(); ++i)
        if (r->entries[i].id == title) return choose(w, static_cast<int>(i));
    return refuse("no entry \"" + title + "\"");
}

// The tree is a flat list in which an entry's descendants follow it with a greater depth. Each
// path step narrows begin and end to the descendants of the entry found. With depths 0, 1, 1, 0,
// 1, finding entry 0 on level 0 leaves entries 1 and 2 to search for level 1.
bool Interface::selectTreePath(QorHandle tree, const std::vector<std::string>& ids) {
    if (!reachable(tree)) return false;
    WidgetRecord& r = *record(tree);
    if (r.kind != kQorTreeViewWidget) return refuse("not a tree");
    // An empty path clears the selection.
    if (ids.empty()) return choose(tree, -1);
    std::size_t begin = 0, end = r.entries.size();
    int found = -1;
    for (std::size_t level = 0; level < ids.size(); ++level) {
        // An entry is named by its id, or by the title it shows.
        const auto atLevel = [&](std::size_t i) { return r.entries[i].depth == static_cast<int>(level); };
        found = -1;
        // Ids are tried over the whole range before titles, the reverse of choose by title.
        for (std::size_t i = begin; i < end && found < 0; ++i)
            if (atLevel(i) && r.entries[i].id == ids[level]) found = static_cast<int>(i);
        for (std::size_t i = begin; i < end && found < 0; ++i)
            if (atLevel(i) && r.entries[i].title == ids[level]) found = static_cast<int>(i);
        if (found < 0) {
            std::string there;
            for (std::size_t i = begin; i < end; ++i) {
                if (!atLevel(i)) continue;
                const UiEntry& e = r.entries[i];
                there += (there.empty() ? "\"" : ", \"") + e.id + "\"" + (e.title == e.id ? "" : " (\"" + e.title + "\")");
            }
            return refuse("no entry \"" + ids[level] + "\" at level " + std::to_string(level) +
                          (there.empty() ? std::string(": the level is empty") : " (entries there: " + there + ")"));
        }
        begin = static_cast<std::size_t>(found) + 1;
        end = begin;
        while (end < r.entries.size() && r.entries[end].depth > static_cast<int>(level)) ++end;
        // Opens the parents but not the final entry. No event is sent for it, and parents opened
        // before a later level fails stay open.
        if (level + 1 < ids.size()) r.entries[static_cast<std::size_t>(found)].expanded = true;
    }
    return choose(tree, found);
}

bool Interface::setSlider(QorHandle w, double value) {
    if (!reachable(w)) return false;
    WidgetRecord& r = *record(w);
    if (r.kind != kQorSliderWidget) return refuse("not a slider");
    // NaN would pass through the clamp unchanged, as its comparisons are all false.
    if (!std::isfinite(value)) return refuse("a slider takes a finite value");
    // The limits are sorted because std::clamp needs the lower one first. A slider from 10 down to
    // 0 given 12 ends at 10.
    r.value = std::clamp(value, std::min(r.minimum, r.maximum), std::max(r.minimum, r.maximum));
    send(w, event(kQorValueChangedEvent));
    return true;
}

bool Interface::pickColor(QorHandle w, QorUiColor color) {
    if (!reachable(w)) return false;
    WidgetRecord& r = *record(w);
    if (r.kind != kQorColorWellWidget) return refuse("not a colour well");
    // Components out of range are refused, not clamped, and the old colour stays.
    for (double c : {color.r, color.g, color.b, color.opacity})
        if (!std::isfinite(c) || c < 0 || c > 1) return refuse("colour components lie within 0..1");
    r.color = color;
    send(w, event(kQorValueChangedEvent));
    return true;
}

bool Interface::mouseDown(QorHandle w, double x, double y, std::uint32_t modifiers) {
    if (!reachable(w)) return false;
    if (!isKind(w, {kQorCustomWidget})) return refuse("not a custom widget");
    WidgetRecord& r = *record(w);
    // Remembered so that later drag and up events can report where the gesture began.
    r.downX = x, r.downY = y;
    // Stays set after the call, unlike the modifier keys, because mouseDrag requires it; mouseUp
    // clears it.
    host_.mouseButtons = kQorLeftButton;
    HeldKeys keys(host_, modifiers);
    QorWidgetEvent e = event(kQorMouseDownEvent);
    e.x = e.downX = x;
    e.y = e.downY = y;
    e.modifiers = modifiers;
    // A press while another is held (its release never came) goes on with that gesture.
    const Host::UndoSpan span = pressed_ ? Host::UndoSpan::Continue : Host::UndoSpan::Begin;
    // Set before the event, so anything the handler triggers joins the gesture's undo span and is
    // not turned away as a drag on the canvas.
    pressed_ = true;
    send(w, e, span);
    return true;
}

bool Interface::mouseDrag(QorHandle w, double x, double y, std::uint32_t modifiers) {
    if (!reachable(w)) return false;
    if (!isKind(w, {kQorCustomWidget})) return refuse("not a custom widget");
    // A drag needs a press before it, and the undo span opened there goes on through send.
    if (!host_.mouseButtons) return refuse("no mouse button is down");
    const WidgetRecord& r = *record(w);
    HeldKeys keys(host_, modifiers);
    QorWidgetEvent e = event(kQorMouseDragEvent);
    e.x = x, e.y = y, e.downX = r.downX, e.downY = r.downY;
    e.modifiers = modifiers;
    send(w, e);
    return true;
}

// Does not ask whether the widget is reachable: a release has to go through even if the widget was
// hidden or disabled during the drag.
bool Interface::mouseUp(QorHandle w, double x, double y, std::uint32_t modifiers) {
    // The button comes up even over a widget that went away meanwhile, and the gesture's step ends.
    const Host::UndoSpan span = pressed_ ? Host::UndoSpan::End : Host::UndoSpan::Step;
    pressed_ = false;
    const WidgetRecord* r = record(w);
    if (!r || !isKind(w, {kQorCustomWidget})) {
        host_.mouseButtons = 0;
        // With no widget left to receive the release, an empty event closes the undo span that
        // mouseDown began.
        if (span == Host::UndoSpan::End) host_.runEvent([] {}, span);
        return refuse("not a custom widget");
    }
    QorWidgetEvent e = event(kQorMouseUpEvent);
    e.x = x, e.y = y, e.downX = r->downX, e.downY = r->downY;
    e.modifiers = modifiers;
    // Cleared before the event, so the handler already finds the button up.
    host_.mouseButtons = 0;
    HeldKeys keys(host_, modifiers);
    send(w, e, span);
    return true;
}

bool Interface::mouseEnter(QorHandle w) {
    if (!reachable(w, false)) return false;
    pointerOver_ = w;
    send(w, event(kQorMouseEnterEvent));
    return true;
}

bool Interface::mouseLeave(QorHandle w) {
    // Asks only that the widget exists, because it may have been hidden while the pointer was over
    // it.
    if (!record(w)) return refuse("no such widget");
    if (pointerOver_ == w) pointerOver_ = 0;
    send(w, event(kQorMouseLeaveEvent));
    return true;
}

// Asks the plug-in to draw and returns what it recorded. The result is empty for other kinds and
// when no procedure answers.
std::vector<WidgetDrawOp> Interface::render(QorHandle w) {
    if (!isKind(w, {kQorCustomWidget})) return {};
    // A new handle for each call keeps nested renders apart.
    const QorHandle context = newHandle();
    drawContexts_[context] = DrawContext{};
    drawContexts_[context].owner = record(w)->pluginRef;
    QorWidgetEvent e = event(kQorDrawEvent);
    e.drawContext = context;
    send(w, e);
    // Moved out before the context is erased with its contents.
    std::vector<WidgetDrawOp> ops = std::move(drawContexts_[context].ops);
    drawContexts_.erase(context);
    return ops;
}

bool Interface::showWindow(QorHandle window) {
    const WidgetRecord* r = record(window);
    if (!r || !r->isWindow()) return refuse("no such window");
    if (r->kind == kQorModalDialogWindow) return refuse("a modal dialog is shown by the plug-in");
    // Checked here because reachable would refuse a window that is still hidden.
    if (!modal_.empty()) return refuse("a modal dialog is open");
    return setVisible(window, true);
}

bool Interface::isWebAddress(const std::string& url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    // Schemes compare without regard to case. The cast matters: std::tolower is undefined for
    // negative char values.
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return false;
    if (url.compare(colon + 1, 2, "//") != 0 || url.size() <= colon + 3) return false;
    const char host = url[colon + 3];
    return host != '/' && host != '?' && host != '#' && host != '@';
}

bool Interface::loadWebPage(QorHandle webView, const std::string& url) {
    WidgetRecord* r = record(webView);
    if (!r || r->kind != kQorWebViewWidget || !isWebAddress(url)) return false;
    // Loading a new page drops the pages ahead of the current one. With four entries and index 1
    // the list shrinks to two, the new page becomes the third and the index 2. An index of -1
    // empties the list.
    r->history.resize(static_cast<std::size_t>(r->historyIndex + 1));
    r->history.push_back(url);
    r->historyIndex = static_cast<int>(r->history.size()) - 1;
    recordWebLoad(url);
    return true;
}

bool Interface::followLink(QorHandle webView, const std::string& url) {
    if (!reachable(webView, false)) return false;
    if (record(webView)->kind != kQorWebViewWidget) return refuse("not a web view");
    // The kind was checked just above, so a failure here comes from the address.
    if (!loadWebPage(webView, url)) return refuse("a web view opens only http and https pages");
    return true;
}

bool Interface::closeWindow(QorHandle window) {
    if (!reachable(window, false)) return false;
    if (record(window)->kind == kQorModalDialogWindow) return refuse("a modal dialog closes through its buttons");
    // Closing hides the window; its record and children stay, and showWindow can bring it back.
    return setVisible(window, false);
}

bool Interface::resizeWindow(QorHandle window, double width, double height) {
    if (!reachable(window, false)) return false;
    WidgetRecord& r = *record(window);
    if (!std::isfinite(width) || !std::isfinite(height)) return refuse("a size is finite");
    // A limit of 0 means none. The result is stored before the event, so the handler reads the
    // size after limiting: a width of 40 with a minimum of 100 arrives as 100.
    if (r.minWidth > 0) width = std::max(width, r.minWidth);
    if (r.minHeight > 0) height = std::max(height, r.minHeight);
    if (r.maxWidth > 0) width = std::min(width, r.maxWidth);
    if (r.maxHeight > 0) height = std::min(height, r.maxHeight);
    r.frame.width = width;
    r.frame.height = height;
    send(window, event(kQorResizedEvent));
    return true;
}

std::vector<UiEntry> Interface::openFlyout(QorHandle panel) {
    if (!reachable(panel, false)) return {};
    const QorHandle flyout = record(panel)->flyout;
    if (!flyout) {
        refuse("the panel has no flyout");
        return {};
    }
    // Lets the plug-in bring the entries up to date before they are read. Its handler may also
    // destroy the flyout, hence the lookup after it.
    send(flyout, event(kQorFlyoutUpdateEvent));
    const WidgetRecord* f = record(flyout);
    return f ? f->entries : std::vector<UiEntry>{};
}

bool Interface::chooseFlyout(QorHandle panel, const std::string& title) {
    const std::vector<UiEntry> entries = openFlyout(panel);
    // Read after the update event, whose handler may have removed or replaced the flyout.
    const QorHandle flyout = flyoutOf(panel);
    if (!flyout) return false;
    int index = -1;
    // Separators are passed over, and a title match anywhere comes before an id match.
    for (std::size_t i = 0; i < entries.size() && index < 0; ++i)
        if (!entries[i].separator && entries[i].title == title) index = static_cast<int>(i);
    for (std::size_t i = 0; i < entries.size() && index < 0; ++i)
        if (!entries[i].separator && entries[i].id == title) index = static_cast<int>(i);
    if (index < 0) return refuse("no flyout entry \"" + title + "\"");
    if (!entries[static_cast<std::size_t>(index)].enabled) return refuse("the flyout entry \"" + title + "\" is disabled");
    // Stored before the event, so the handler can read the choice from the record as well as from
    // the index.
    record(flyout)->chosen = index;
    QorWidgetEvent e = event(kQorFlyoutChosenEvent);
    e.index = index;
    send(flyout, e);
    return true;
}

// Queues a script for dialogs with this title; runModal takes the front one. Once-only scripts
// keep their order ahead of the single lasting one: once A, lasting L, then once B gives A, B, L.
void Interface::onDialog(const std::string& title, DialogScript script, bool once) {
    auto& queue = scripts_[title];
    if (once) {
        // Once-only scripts go before the lasting one.
        auto lasting = std::find_if(queue.begin(), queue.end(), [](const Script& s) { return !s.once; });
        queue.insert(lasting, Script{std::move(script), true});
    } else {
        // A new lasting script replaces the earlier one and leaves the once-only scripts waiting.
        std::erase_if(queue, [](const Script& s) { return !s.once; });
        queue.push_back(Script{std::move(script), false});
    }
}

void Interface::clearDialogScripts() { scripts_.clear(); }

// A title appears once for each script still waiting, so it may repeat.
std::vector<std::string> Interface::unusedOnceScripts() const {
    std::vector<std::string> out;
    for (const auto& [title, queue] : scripts_)
        for (const Script& s : queue)
            if (s.once) out.push_back(title);
    return out;
}

// Clicks the first child button of type 10, the default one. The loop returns with the click, so
// handlers that change the children do not disturb it. A disabled button is refused by click.
bool Interface::pressOK(QorHandle dialog) {
    const WidgetRecord* d = record(dialog);
    if (!d) return refuse("no such dialog");
    for (QorHandle c : d->children)
        if (const WidgetRecord* b = record(c); b && b->kind == kQorButtonWidget && b->style(kQorButtonType) == 10)
            return click(c);
    return refuse("the dialog \"" + d->text + "\" has no default button");
}

// Type 20 marks the cancel button, which click lets through without committing the field being
// edited.
bool Interface::pressCancel(QorHandle dialog) {
    const WidgetRecord* d = record(dialog);
    if (!d) return refuse("no such dialog");
    for (QorHandle c : d->children)
        if (const WidgetRecord* b = record(c); b && b->kind == kQorButtonWidget && b->style(kQorButtonType) == 20)
            return click(c);
    return refuse("the dialog \"" + d->text + "\" has no cancel button");
}

bool Interface::pressButton(QorHandle dialog, const std::string& title) {
    // Limited to the given dialog; among buttons with the same title the one created first is
    // pressed.
    const QorHandle b = find(dialog, title, kQorButtonWidget);
    if (!b) return refuse("no button \"" + title + "\"");
    return click(b);
}

}  // namespace qorhost
