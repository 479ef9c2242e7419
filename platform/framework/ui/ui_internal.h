#pragma once
// Framework internals of the widgets: the host's interface suites, and the state every handle to one widget
// shares (the host's handle, the window holding it, the callbacks by event, the last pointer event).

#include "platform/framework/callback.h"
#include "platform/framework/suite_access.h"
#include "platform/framework/ui/widget.h"
#include "platform/values/point.h"
#include "platform/values/rect.h"
#include "platform/suites/ui_suites.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace hdi::core::internal {

inline const QorWidgetSuite* widgetSuite() { return suite<QorWidgetSuite>(kQorWidgetSuite, kQorWidgetSuiteVersion); }
inline const QorWidgetDrawingSuite* widgetDrawingSuite() {
    return suite<QorWidgetDrawingSuite>(kQorWidgetDrawingSuite, kQorWidgetDrawingSuiteVersion);
}
inline const QorClipboardSuite* clipboardSuite() {
    return suite<QorClipboardSuite>(kQorClipboardSuite, kQorClipboardSuiteVersion);
}

struct WidgetState {
    QorHandle handle = 0;
    int kind = kQorNoWidget;
    // The window (or, for a flyout, the panel) that holds the widget; a held widget outlives its handles.
    QorHandle holder = 0;
    std::array<CallbackHolder, 17> callbacks;  // by QorWidgetEventKind
    Point mouse, mouseDown;
    std::uint32_t modifiers = 0;
    Size minSize, maxSize;  // windows
    // Modal dialogs: the buttons made from the button options.
    QorHandle defaultButton = 0, cancelButton = 0;
};

// Handles of a given class to an existing widget.
struct WidgetAccess {
    template <class W>
    static W wrap(std::shared_ptr<WidgetState> state) {
        W w;
        static_cast<Widget&>(w).s_ = std::move(state);
        return w;
    }
    static const std::shared_ptr<WidgetState>& state(const Widget& w) { return w.s_; }
};

// Makes the widget on the host; nullptr without a host (the handle then stays empty).
std::shared_ptr<WidgetState> makeWidget(int kind, const Rect& frame, const std::string& text);
// The shared state of a live widget, by the host's handle (nullptr when unknown).
std::shared_ptr<WidgetState> widgetState(QorHandle handle);
// Forgets the widget (and, for a window, what it holds) after the host destroyed it.
void forgetWidget(QorHandle handle);
// Gives a handle's last reference back: an unheld widget or a window is destroyed with it.
void releaseWidget(std::shared_ptr<WidgetState>& state);

QorFrame toFrame(const Rect& r);
Rect toRect(const QorFrame& f);

// The draw context of the custom widget being drawn (0 outside a draw event).
QorHandle widgetDrawContext();

// The suite when the state names a widget the host still has; nullptr otherwise.
const QorWidgetSuite* liveSuite(const std::shared_ptr<WidgetState>& state);

// Entries of popups, combo boxes, flyouts, lists and trees, with their texts owned.
struct EntryData {
    std::string id, title;
    std::uint64_t userData = 0;
    bool enabled = true, checked = false, separator = false;
    int depth = 0;
    bool expanded = false;
};
std::vector<EntryData> readEntries(const std::shared_ptr<WidgetState>& state);
bool insertEntry(const std::shared_ptr<WidgetState>& state, int index, const EntryData& entry);
bool replaceEntry(const std::shared_ptr<WidgetState>& state, int index, const EntryData& entry);

}  // namespace hdi::core::internal
