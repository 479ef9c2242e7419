// The widget drawing suite (custom widgets draw into a recording context) and the clipboard suite.

#include "platform/host/suites/ui_suites_internal.h"

#include <array>
#include <cmath>

namespace qorhost::uisuites {

namespace {

// Looks the context up again on each call. A non-null result also means an interface is active,
// which image relies on when it uses ui() unchecked.
Interface::DrawContext* ctx(QorHandle c) { return ui() ? ui()->drawContext(c) : nullptr; }

// The shape functions all record through here. The context's current color and line width are
// stamped into the operation, so a later setColor or setLineWidth affects only what is drawn after
// it. One non-finite coordinate refuses the whole operation.
QorErr add(QorHandle c, WidgetDrawOp op) {
    Interface::DrawContext* d = ctx(c);
    if (!d) return kQorBadParameter;
    for (const auto& [x, y] : op.points)
        if (!std::isfinite(x) || !std::isfinite(y)) return kQorBadParameter;
    op.color = d->color;
    op.lineWidth = d->lineWidth;
    d->ops.push_back(std::move(op));
    return kQorNoErr;
}

// Fills in kind and points only; the callers set the fields their shape needs, and the rest keep
// their defaults.
WidgetDrawOp op(WidgetDrawOp::Kind kind, std::vector<std::pair<double, double>> points) {
    WidgetDrawOp o;
    o.kind = kind;
    o.points = std::move(points);
    return o;
}

// All four components are checked before the color is stored, so a refused call keeps the previous
// one.
QorErr setColor(QorHandle c, QorUiColor color) {
    Interface::DrawContext* d = ctx(c);
    if (!d) return kQorBadParameter;
    for (double v : {color.r, color.g, color.b, color.opacity})
        if (!std::isfinite(v)) return kQorBadParameter;
    d->color = color;
    return kQorNoErr;
}
// Zero is an accepted width; negative and non-finite ones are not.
QorErr setLineWidth(QorHandle c, double w) {
    Interface::DrawContext* d = ctx(c);
    if (!d || !std::isfinite(w) || w < 0) return kQorBadParameter;
    d->lineWidth = w;
    return kQorNoErr;
}
QorErr line(QorHandle c, double x1, double y1, double x2, double y2) {
    return add(c, op(WidgetDrawOp::Line, {{x1, y1}, {x2, y2}}));
}
// Stored as two opposite corners, not as origin and size: x 10, y 20, width 30, height 5 becomes
// (10, 20) and (40, 25). A sum that overflows to infinity is caught in add.
QorErr rect(QorHandle c, QorFrame f, bool filled) {
    WidgetDrawOp o = op(WidgetDrawOp::Rect, {{f.x, f.y}, {f.x + f.width, f.y + f.height}});
    o.filled = filled;
    return add(c, std::move(o));
}
// The points are the corners of the bounding box, worked out as in rect.
QorErr ellipse(QorHandle c, QorFrame f, bool filled) {
    WidgetDrawOp o = op(WidgetDrawOp::Ellipse, {{f.x, f.y}, {f.x + f.width, f.y + f.height}});
    o.filled = filled;
    return add(c, std::move(o));
}
// xy holds x and y in turn, so it must have 2 * n numbers: n = 3 reads xy[0] to xy[5].
QorErr polygon(QorHandle c, const double* xy, std::int32_t n, bool closed, bool filled) {
    if (!xy || n <= 0) return kQorBadParameter;
    WidgetDrawOp o = op(WidgetDrawOp::Polygon, {});
    for (std::int32_t i = 0; i < n; ++i) o.points.emplace_back(xy[2 * i], xy[2 * i + 1]);
    o.closed = closed;
    o.filled = filled;
    return add(c, std::move(o));
}
QorErr text(QorHandle c, const char* t, double x, double y) {
    if (!t) return kQorBadParameter;
    WidgetDrawOp o = op(WidgetDrawOp::Text, {{x, y}});
    o.text = t;
    return add(c, std::move(o));
}
QorErr image(QorHandle c, std::int32_t id, double x, double y, double scale) {
    if (!std::isfinite(scale) || scale <= 0) return kQorBadParameter;
    Interface::DrawContext* d = ctx(c);
    if (!d) return kQorBadParameter;
    // notePictures is given ten ids, so the single picture fills every slot.
    std::array<int, 10> ids;
    ids.fill(id);
    // If the host refuses the picture, the call fails before anything is recorded.
    if (!ui()->host().notePictures(ui()->host().record(d->owner), ids, "custom widget drawing", Host::PictureNeed::Drawn)) return kQorBadParameter;
    WidgetDrawOp o = op(WidgetDrawOp::Image, {{x, y}});
    o.imageId = id;
    o.scale = scale;
    return add(c, std::move(o));
}

const QorWidgetDrawingSuite kDrawingSuite{&setColor, &setLineWidth, &line, &rect, &ellipse, &polygon, &text, &image};

std::string gClip;
QorErr setClipboardText(const char* t) {
    if (!ui() || !t) return kQorBadParameter;
    ui()->setClipboard(t);
    return kQorNoErr;
}
// Without an interface this hands back an empty text, never null.
const char* clipboardText() { return keep(gClip, ui() ? ui()->clipboard() : std::string()); }

const QorClipboardSuite kClipboardSuite{&setClipboardText, &clipboardText};

}  // namespace

void publishDrawingAndClipboardSuites(SuiteRegistry& r) {
    r.add(kQorWidgetDrawingSuite, kQorWidgetDrawingSuiteVersion, &kDrawingSuite);
    r.add(kQorClipboardSuite, kQorClipboardSuiteVersion, &kClipboardSuite);
}

// Name and version must be the same pairs that were published.
void withdrawDrawingAndClipboardSuites(SuiteRegistry& r) {
    r.remove(kQorWidgetDrawingSuite, kQorWidgetDrawingSuiteVersion);
    r.remove(kQorClipboardSuite, kQorClipboardSuiteVersion);
}

}  // namespace qorhost::uisuites

namespace qorhost {

void publishUiSuites(SuiteRegistry& registry) {
    uisuites::publishWidgetSuite(registry);
    uisuites::publishDrawingAndClipboardSuites(registry);
}

// Mirrors publishUiSuites: a suite group added there needs its withdrawal here.
void withdrawUiSuites(SuiteRegistry& registry) {
    uisuites::withdrawWidgetSuite(registry);
    uisuites::withdrawDrawingAndClipboardSuites(registry);
}

}  // namespace qorhost
