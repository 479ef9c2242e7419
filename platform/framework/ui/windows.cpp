// Windows: panels, the control bar, modal and floating dialogs.

#include "platform/framework/ui/control_bar.h"
#include "platform/framework/ui/floating_dialog.h"
#include "platform/framework/ui/modal_dialog.h"
#include "platform/framework/ui/panel.h"
#include "platform/framework/ui/ui_internal.h"

namespace hdi::core {

using internal::liveSuite;

bool Window::addWidget(const Widget& widget) {
    const auto* ws = liveSuite(s_);
    const auto& w = internal::WidgetAccess::state(widget);
    // The holder is recorded only after the host has accepted the widget, so a refused call leaves
    // the widget's state as it was.
    if (!ws || !w || !w->handle || ws->addToWindow(s_->handle, w->handle) != kQorNoErr) return false;
    w->holder = s_->handle;
    return true;
}

void Window::setTabOrder(const std::vector<Widget>& widgets) {
    const auto* ws = liveSuite(s_);
    if (!ws) return;
    // Empty widgets are left out and the order closes up: {a, empty, b} reaches the host as two
    // handles, a then b.
    std::vector<QorHandle> handles;
    for (const Widget& w : widgets)
        if (!w.isEmpty()) handles.push_back(w.handle());
    ws->setTabOrder(s_->handle, handles.data(), static_cast<std::int32_t>(handles.size()));
}

void Window::setMinimumSize(const Size& size) {
    const auto* ws = liveSuite(s_);
    if (!ws) return;
    // The host takes both limits in one call, so each setter stores its own and sends the other
    // from the state. A minimum of 200 x 100 followed by a maximum of 800 x 600 makes the second
    // call send 200, 100, 800, 600; without the stored pair it would drop the minimum.
    s_->minSize = size;
    ws->setSizeLimits(s_->handle, size.width, size.height, s_->maxSize.width, s_->maxSize.height);
}

void Window::setMaximumSize(const Size& size) {
    const auto* ws = liveSuite(s_);
    if (!ws) return;
    s_->maxSize = size;
    ws->setSizeLimits(s_->handle, s_->minSize.width, s_->minSize.height, size.width, size.height);
}

double Window::displayScale() const {
    const auto* ws = liveSuite(s_);
    // Without a live suite the scale is 1.0, so callers can still multiply or divide by it.
    return ws ? ws->displayScale(s_->handle) : 1.0;
}

bool Window::isDarkInterface() {
    // No window is involved here, so the suite is asked for directly instead of through a window's
    // state; without one the answer is false.
    const auto* ws = internal::widgetSuite();
    return ws && ws->isDarkInterface();
}

// ---- panels -------------------------------------------------------------------------------------------

Panel::Panel(const std::string& title, const Size& size, bool option1, bool option2, const ImageIDs& icon)
    : Window(kQorPanelWindow, Rect::fromOriginSize({0, 0}, size), title) {
    // The two options share one style value: option1 is bit 1, option2 is bit 2, and both together
    // give 3. The getters below test the same bits, so the two places must change together.
    setStyle(kQorPanelOptions, (option1 ? 1 : 0) | (option2 ? 2 : 0));
    if (const auto* ws = liveSuite(s_)) {
        const std::vector<int> ids = icon.list();
        ws->setImages(s_->handle, ids.data(), static_cast<std::int32_t>(ids.size()), nullptr, 0);
    }
}

bool Panel::option1() const { return (style(kQorPanelOptions) & 1) != 0; }
bool Panel::option2() const { return (style(kQorPanelOptions) & 2) != 0; }

ImageIDs Panel::icon() const {
    const auto* ws = liveSuite(s_);
    if (!ws) return {};
    std::vector<int> ids(10);
    const int n = ws->images(s_->handle, false, ids.data(), 10);
    // The list is cut to what was filled in: a count of 3 leaves three ids, and a count above 10
    // keeps only the ten there was room for.
    ids.resize(static_cast<std::size_t>(std::min(n, 10)));
    return ImageIDs::fromList(ids);
}

void Panel::setFlyout(const Flyout& flyout) {
    const auto* ws = liveSuite(s_);
    const auto& f = internal::WidgetAccess::state(flyout);
    if (!ws || !f || !f->handle || ws->setFlyout(s_->handle, f->handle) != kQorNoErr) return;
    f->holder = s_->handle;
}

Flyout Panel::flyout() const {
    const auto* ws = liveSuite(s_);
    if (!ws) return {};
    return internal::WidgetAccess::wrap<Flyout>(internal::widgetState(ws->flyoutOf(s_->handle)));
}

void Panel::setShownCallback(const Callback& callback) { setCallback(kQorShownEvent, callback); }
void Panel::setResizeCallback(const Callback& callback) { setCallback(kQorResizedEvent, callback); }

// ---- the control bar ------------------------------------------------------------------------------------

ControlBar::ControlBar(const Rect& frame, double minWidth, double maxWidth)
    : Window(kQorControlBarWindow, frame, "") {
    if (const auto* ws = liveSuite(s_)) {
        // Both limits carry the frame's height, so only the width can vary: a frame 30 high with
        // widths 100 to 400 is limited to 100 x 30 up to 400 x 30. They are stored as well because
        // the size setters of Window send the stored pair along.
        s_->minSize = {minWidth, frame.height()};
        s_->maxSize = {maxWidth, frame.height()};
        ws->setSizeLimits(s_->handle, minWidth, frame.height(), maxWidth, frame.height());
    }
}

void ControlBar::setShownCallback(const Callback& callback) { setCallback(kQorShownEvent, callback); }
void ControlBar::setResizeCallback(const Callback& callback) { setCallback(kQorResizedEvent, callback); }

// ---- dialogs ----------------------------------------------------------------------------------------------

FloatingDialog::FloatingDialog(const std::string& title, const Size& size)
    : Window(kQorFloatingDialogWindow, Rect::fromOriginSize({0, 0}, size), title) {}

ModalDialog::ModalDialog(const std::string& title, const Size& size, const ButtonOptions& defaultButton,
                         const ButtonOptions& cancelButton)
    : Window(kQorModalDialogWindow, Rect::fromOriginSize({0, 0}, size), title) {
    if (!liveSuite(s_)) return;
    const auto make = [&](const ButtonOptions& o, int type, const char* fallback, double x, int result) -> QorHandle {
        // A button that is not wanted is remembered as handle 0.
        if (!o.add) return 0;
        Button b({x, size.height - 34}, o.title.empty() ? fallback : o.title, 80, type);
        // The button's callback holds the dialog's state weakly, so the callback alone does not
        // keep that state alive.
        const std::weak_ptr<internal::WidgetState> dialog = s_;
        const CallbackHolder handler = o.handler;
        const bool dismisses = o.dismisses;
        b.setClickCallback(makeCallback([dialog, handler, dismisses, result] {
            // The handler runs before the dialog is dismissed. Since it may itself end the dialog,
            // the state is locked and the modal run checked only afterwards, and endModal is not
            // called for a run that is already over.
            handler();
            if (!dismisses) return;
            const auto d = dialog.lock();
            if (const auto* ws = liveSuite(d); ws && ws->isRunningModal(d->handle)) ws->endModal(d->handle, result);
        }));
        addWidget(b);
        return b.handle();
    };
    // Positions are counted from the right and bottom edges: in a 400 x 300 dialog the default
    // button goes to (310, 266) and the cancel button to (220, 266).
    s_->defaultButton = make(defaultButton, Button::kDefaultButton, "OK", size.width - 90, kDefaultButton);
    s_->cancelButton = make(cancelButton, Button::kCancelButton, "Cancel", size.width - 180, kCancelButton);
}

int ModalDialog::show() {
    const auto* ws = liveSuite(s_);
    // kEnded is also the answer when the dialog could not be run, so a caller cannot tell that
    // case from a run that ended with kEnded.
    std::int32_t result = kEnded;
    if (!ws || ws->runModal(s_->handle, &result) != kQorNoErr) return kEnded;
    return result;
}

void ModalDialog::endModal(int result) {
    if (const auto* ws = liveSuite(s_)) ws->endModal(s_->handle, result);
}

bool ModalDialog::isRunning() const {
    const auto* ws = liveSuite(s_);
    return ws && ws->isRunningModal(s_->handle);
}

Button ModalDialog::defaultButton() const {
    // The handle lives in the dialog's state, so a dialog without state has to be caught before
    // reading it; it yields an empty Button.
    return s_ ? internal::WidgetAccess::wrap<Button>(internal::widgetState(s_->defaultButton)) : Button{};
}

Button ModalDialog::cancelButton() const {
    return s_ ? internal::WidgetAccess::wrap<Button>(internal::widgetState(s_->cancelButton)) : Button{};
}

}  // namespace hdi::core
