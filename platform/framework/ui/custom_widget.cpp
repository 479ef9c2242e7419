// Custom widgets and the drawer their draw callback uses.

#include "platform/framework/ui/custom_widget.h"
#include "platform/framework/ui/drawer.h"
#include "platform/framework/ui/ui_internal.h"

namespace hdi::core {

CustomWidget::CustomWidget(const Rect& frame) : Widget(kQorCustomWidget, frame, "") {}

// The pointer data comes from the widget's shared state rather than from a call to the host. A
// widget without state gives a default point, and 0 for the modifiers.
Point CustomWidget::mousePoint() const { return s_ ? s_->mouse : Point{}; }
Point CustomWidget::mouseDownPoint() const { return s_ ? s_->mouseDown : Point{}; }
std::uint32_t CustomWidget::mouseModifiers() const { return s_ ? s_->modifiers : 0; }

void CustomWidget::setDrawCallback(const Callback& callback) { setCallback(kQorDrawEvent, callback); }
void CustomWidget::setMouseDownCallback(const Callback& callback) { setCallback(kQorMouseDownEvent, callback); }
void CustomWidget::setDragCallback(const Callback& callback) { setCallback(kQorMouseDragEvent, callback); }
void CustomWidget::setMouseUpCallback(const Callback& callback) { setCallback(kQorMouseUpEvent, callback); }
void CustomWidget::setMouseEnterCallback(const Callback& callback) { setCallback(kQorMouseEnterEvent, callback); }
void CustomWidget::setMouseLeaveCallback(const Callback& callback) { setCallback(kQorMouseLeaveEvent, callback); }

}  // namespace hdi::core

namespace hdi::pui {

namespace {
// The suite and context while a draw callback runs; nothing otherwise.
const QorWidgetDrawingSuite* drawing(QorHandle& context) {
    // The context is written to the caller's variable even when the result is null, so callers
    // must test the returned suite before using it. A context of 0 means no draw callback is
    // running, and the suite itself may also be absent.
    context = core::internal::widgetDrawContext();
    return context ? core::internal::widgetDrawingSuite() : nullptr;
}
// Normalizing first lets callers pass a rectangle spanned in either direction, as when dragging up
// and to the left. Edges of 30 on the left and 10 on the right become left 10 and width 20.
QorFrame frameOf(const core::Rect& r) {
    const core::Rect n = r.normalized();
    return QorFrame{n.left, n.top, n.width(), n.height()};
}
}  // namespace

bool Drawer::isDrawing() {
    QorHandle c = 0;
    return drawing(c) != nullptr;
}

void Drawer::setColor(const core::Color& color) {
    QorHandle c = 0;
    // Drawer keeps no color of its own: the value goes straight to the current context, which is
    // looked up anew in each call.
    if (const auto* d = drawing(c)) d->setColor(c, QorUiColor{color.r, color.g, color.b, color.opacity});
}

void Drawer::setLineWidth(double width) {
    QorHandle c = 0;
    if (const auto* d = drawing(c)) d->setLineWidth(c, width);
}

void Drawer::line(const core::Point& from, const core::Point& to) {
    QorHandle c = 0;
    if (const auto* d = drawing(c)) d->line(c, from.x, from.y, to.x, to.y);
}

void Drawer::rect(const core::Rect& r, bool filled) {
    QorHandle c = 0;
    if (const auto* d = drawing(c)) d->rect(c, frameOf(r), filled);
}

void Drawer::ellipse(const core::Rect& r, bool filled) {
    QorHandle c = 0;
    if (const auto* d = drawing(c)) d->ellipse(c, frameOf(r), filled);
}

void Drawer::polygon(const std::vector<core::Point>& points, bool closed, bool filled) {
    QorHandle c = 0;
    const auto* d = drawing(c);
    // An empty list stops here, so the host is never handed an empty coordinate array.
    if (!d || points.empty()) return;
    std::vector<double> xy;
    // Coordinates are laid out as x, y pairs, but the count passed below is in points, not
    // numbers: (0,0), (10,0), (10,5) makes six doubles and a count of 3.
    for (const core::Point& p : points) xy.insert(xy.end(), {p.x, p.y});
    d->polygon(c, xy.data(), static_cast<std::int32_t>(points.size()), closed, filled);
}

void Drawer::text(const std::string& text, const core::Point& topLeft) {
    QorHandle c = 0;
    if (const auto* d = drawing(c)) d->text(c, text.c_str(), topLeft.x, topLeft.y);
}

bool Drawer::image(int id, const core::Point& topLeft, double scale) {
    QorHandle c = 0;
    const auto* d = drawing(c);
    // False covers three cases: no draw callback is running, the suite is absent, or the host
    // reported an error for the picture.
    return d && d->image(c, id, topLeft.x, topLeft.y, scale) == kQorNoErr;
}

}  // namespace hdi::pui
