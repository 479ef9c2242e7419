#pragma once
// The host's user interface, headless: the windows and widgets the plug-in builds, kept with everything they
// show, and the user's side of them. The session finds a window by title and a widget by its text, tooltip
// or position, then acts on it as a user would: click (with modifiers), type, commit, choose, drag in a
// custom widget, open a flyout, resize or close a panel, press OK or Cancel. Each action is one top-level
// host event. Actions on a widget the user could not reach (disabled, hidden, or outside the modal dialog
// on top) are refused and say why in lastRefusal().
//
// Modal dialogs run the script the session registered for their title; the run returns when the dialog is
// ended (by OK, Cancel or a handler). A dialog without a script, or one its script leaves open, is closed
// by the host and recorded as a failure; tests check failures() is empty.

#include "platform/host/runtime/host.h"
#include "platform/host/ui/widget_record.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qorhost {

class Interface {
public:
    // Publishes the interface suites into the host's registry; the newest interface is the active one.
    explicit Interface(Host& host);
    ~Interface();
    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;

    static Interface* active();
    Host& host() { return host_; }

    // ---- finding ---------------------------------------------------------------------------------------
    // The first window with this title (0 when none); windows of one kind (0: all), in order of creation.
    QorHandle window(const std::string& title) const;
    std::vector<QorHandle> windows(int kind = 0) const;
    // Inside a window (0: any window): by text or title, by tooltip, by position (the last added on top).
    QorHandle find(QorHandle window, const std::string& text, int kind = 0) const;
    QorHandle findByTooltip(QorHandle window, const std::string& tooltip) const;
    QorHandle findAt(QorHandle window, double x, double y) const;
    // A panel's flyout (0 when none).
    QorHandle flyoutOf(QorHandle panel) const;
    const WidgetRecord* widget(QorHandle w) const;
    std::size_t widgetCount() const { return widgets_.size(); }

    // ---- acting ----------------------------------------------------------------------------------------
    // A checkbox toggles (mixed becomes on) and a radio button is set, before the click reaches the plug-in.
    bool click(QorHandle w, std::uint32_t modifiers = 0);
    // Two clicks, the second reported as a double click.
    bool doubleClick(QorHandle w, std::uint32_t modifiers = 0);
    // Replaces the whole text as one change (a paste); no commit.
    bool setText(QorHandle w, const std::string& text);
    // Types key by key into the selection: each key is one change; "\r" or "\n" is Enter, which commits a
    // single-line field; "\x7f" deletes the selection or the character before the caret.
    bool type(QorHandle w, const std::string& keys);
    bool commit(QorHandle w);
    bool enterText(QorHandle w, const std::string& text) { return setText(w, text) && commit(w); }
    // Tab: commits the focused field when typed into, and moves the focus along its window's tab order.
    bool pressTab();
    // Popups, combo boxes and lists: by index (-1: a popup's blank entry, a list's "no row") or by title.
    bool choose(QorHandle w, int index);
    bool choose(QorHandle w, const std::string& title);
    // Trees: the entry at the end of the id path (ancestors are expanded).
    bool selectTreePath(QorHandle tree, const std::vector<std::string>& ids);
    bool setSlider(QorHandle w, double value);
    bool pickColor(QorHandle w, QorUiColor color);

    // Custom widgets, in widget coordinates. A press, its drags and its release are one gesture and so one
    // undo step, as a tool's drag is: every event while the button is down, on any widget, belongs to it.
    bool mouseDown(QorHandle w, double x, double y, std::uint32_t modifiers = 0);
    bool mouseDrag(QorHandle w, double x, double y, std::uint32_t modifiers = 0);
    bool mouseUp(QorHandle w, double x, double y, std::uint32_t modifiers = 0);
    // The pointer comes over a widget (it shows its rollover pictures) and leaves it again.
    bool mouseEnter(QorHandle w);
    bool mouseLeave(QorHandle w);
    // The widget the pointer is over; 0 when none.
    QorHandle pointerOver() const { return pointerOver_; }
    // Whether a custom widget's button is down (its gesture is going on).
    bool widgetPressed() const { return pressed_; }
    // Runs the draw event and returns what was drawn.
    std::vector<WidgetDrawOp> render(QorHandle w);

    // Windows, as the user handles them (the Window menu, the close box, the resize grip).
    bool showWindow(QorHandle window);
    bool closeWindow(QorHandle window);
    bool resizeWindow(QorHandle window, double width, double height);
    // A link the user follows inside a web view. A web view shows only http and https pages: any other
    // address is refused, by this and by a load the plug-in asks for.
    bool followLink(QorHandle webView, const std::string& url);
    static bool isWebAddress(const std::string& url);
    // Panels the host restores as shown at start: visible as soon as they are made.
    void restorePanelAsShown(const std::string& title) { restored_.push_back(title); }

    // Flyouts: opening runs the updater and gives the entries as they then stand; choosing opens first and
    // refuses a disabled entry or a separator.
    std::vector<UiEntry> openFlyout(QorHandle panel);
    bool chooseFlyout(QorHandle panel, const std::string& title);

    // ---- modal dialogs -----------------------------------------------------------------------------------
    using DialogScript = std::function<void(Interface&, QorHandle dialog)>;
    // The script for every run of dialogs with this title; `once` scripts are used up first, in order.
    void onDialog(const std::string& title, DialogScript script, bool once = false);
    void clearDialogScripts();
    // The titles of the `once` scripts no dialog has used yet, in order of title.
    std::vector<std::string> unusedOnceScripts() const;
    // Runs a dialog no script was registered for, instead of failing (a demo run may press Cancel, say).
    DialogScript fallbackScript;
    // The dialog's default (Enter) and cancel (Escape) buttons, or a button by its title. A button other than the
    // cancel one takes the focus as it is clicked: a field left with text set in it is committed first.
    bool pressOK(QorHandle dialog);
    bool pressCancel(QorHandle dialog);
    bool pressButton(QorHandle dialog, const std::string& title);
    QorHandle topModal() const { return modal_.empty() ? 0 : modal_.back(); }
    // Titles of the modal dialogs run, in order.
    const std::vector<std::string>& dialogsRun() const { return dialogsRun_; }

    // ---- state -------------------------------------------------------------------------------------------
    QorHandle focused() const { return focused_; }
    // Times the keyboard focus was given back to the document window by a widget.
    int focusReturns() const { return focusReturns_; }
    const std::string& clipboard() const { return clipboard_; }
    void setClipboard(const std::string& text) { clipboard_ = text; }
    // Every address a web view loaded, with "reload" for reloads, in order.
    const std::vector<std::string>& webLoads() const { return webLoads_; }
    bool darkInterface = false;
    double displayScale = 1.0;

    const std::vector<std::string>& failures() const { return failures_; }
    void clearFailures() { failures_.clear(); }
    const std::string& lastRefusal() const { return refusal_; }

    // Forgets a plug-in's windows and widgets (it is being unloaded).
    void forgetPlugin(void* pluginRef);

    // ---- used by the suites ------------------------------------------------------------------------------
    WidgetRecord* record(QorHandle w);
    void setEventProc(void* pluginRef, QorWidgetEventProc proc);
    QorHandle create(void* pluginRef, int kind, QorFrame frame, const std::string& text);
    bool destroy(QorHandle w);
    bool addToWindow(QorHandle window, QorHandle w);
    bool setVisible(QorHandle w, bool visible);
    // Turns a radio button on and the rest of its group off.
    void checkRadio(QorHandle w);
    // The focus moves through moveFocus: the widget that loses it and the one that gains it are told.
    void setFocus(QorHandle w);
    void giveUpFocus(QorHandle w);
    void focusDocumentWindow();
    bool runModal(QorHandle dialog, int* result);
    bool endModal(QorHandle dialog, int result);
    struct DrawContext {
        std::vector<WidgetDrawOp> ops;
        QorUiColor color;
        double lineWidth = 1;
        void* owner = nullptr;  // the plug-in reference of the widget being drawn
    };
    DrawContext* drawContext(QorHandle context);
    void recordWebLoad(const std::string& what) { webLoads_.push_back(what); }
    // A page the web view goes to: it drops the pages ahead of the current one. False for no web view or an
    // address that is not a web page.
    bool loadWebPage(QorHandle webView, const std::string& url);

private:
    bool reachable(QorHandle w, bool needEnabled = true);
    bool refuse(const std::string& why);
    // Sends one event to the widget's owner as a host event: an undo step of its own, or, while a custom
    // widget's button is down, part of that gesture's step.
    void send(QorHandle w, QorWidgetEvent e);
    void send(QorHandle w, QorWidgetEvent e, Host::UndoSpan span);
    bool isKind(QorHandle w, std::initializer_list<int> kinds) const;
    void changeText(WidgetRecord& r, const std::string& change, bool replaceAll);
    void moveFocus(QorHandle to);

    Host& host_;
    Interface* previous_ = nullptr;
    std::map<QorHandle, WidgetRecord> widgets_;
    std::vector<QorHandle> order_;
    // The event procedure of each plug-in, with the entry point it was registered under: a record reused
    // for another module must not reach the old module's code.
    struct Proc {
        QorWidgetEventProc proc = nullptr;
        PluginMainFn main = nullptr;
    };
    std::map<void*, Proc> procs_;
    std::vector<std::string> restored_;
    std::vector<QorHandle> modal_;
    struct Script {
        DialogScript run;
        bool once;
    };
    std::map<std::string, std::deque<Script>> scripts_;
    std::vector<std::string> dialogsRun_;
    std::map<QorHandle, DrawContext> drawContexts_;
    QorHandle focused_ = 0;
    QorHandle pointerOver_ = 0;
    bool pressed_ = false;
    int focusReturns_ = 0;
    std::string clipboard_;
    std::vector<std::string> webLoads_;
    std::vector<std::string> failures_;
    std::string refusal_;
};

// Registers the interface suites (widgets, widget drawing, clipboard); they act on Interface::active().
void publishUiSuites(SuiteRegistry& registry);
void withdrawUiSuites(SuiteRegistry& registry);

}  // namespace qorhost
