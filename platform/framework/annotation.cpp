/*
 * Forwards drawing calls to the host's drawing suite. The drawing functions obtain the suite and
 * the current draw context together from drawing() at the time of the call, and do nothing or
 * return a default when either is missing. invalidateAll() goes to the annotator suite instead and
 * needs no context.
 */
#include "platform/framework/annotation.h"

#include "platform/framework/runtime_internal.h"

namespace hdi::core::annotation {

namespace {
// Returns null when there is no context, even if the suite exists, so callers need one test only.
// ctx is set as a side effect and is meaningful when the result is not null.
const QorDrawingSuite* drawing(QorHandle& ctx) {
    ctx = internal::currentDrawContext();
    return ctx ? internal::drawingSuite() : nullptr;
}
QorDrawPoint dp(const Point& p) { return {p.x, p.y}; }
}  // namespace

void invalidateAll() {
    if (const auto* as = internal::annotatorSuite()) as->invalidateAll();
}

bool isDrawing() {
    QorHandle ctx = 0;
    return drawing(ctx) != nullptr;
}

void setColor(const Color& c) {
    QorHandle ctx = 0;
    if (const auto* d = drawing(ctx)) d->setColor(ctx, c.r, c.g, c.b, c.opacity);
}

// Outside a draw callback the caller gets a default-constructed Color, not the last colour set.
Color getColor() {
    QorHandle ctx = 0;
    Color c;
    if (const auto* d = drawing(ctx)) d->getColor(ctx, &c.r, &c.g, &c.b, &c.opacity);
    return c;
}

void setLineWidth(double width) {
    QorHandle ctx = 0;
    if (const auto* d = drawing(ctx)) d->setLineWidth(ctx, width);
}

void setFont(int kind, double size) {
    QorHandle ctx = 0;
    if (const auto* d = drawing(ctx)) d->setFont(ctx, kind, size);
}

void drawLine(const Point& from, const Point& to) {
    QorHandle ctx = 0;
    if (const auto* d = drawing(ctx)) d->line(ctx, dp(from), dp(to));
}

void drawRect(const Point& topLeft, const Point& bottomRight, bool filled) {
    QorHandle ctx = 0;
    if (const auto* d = drawing(ctx)) d->rect(ctx, dp(topLeft), dp(bottomRight), filled);
}

void drawEllipse(const Point& topLeft, const Point& bottomRight, bool filled) {
    QorHandle ctx = 0;
    if (const auto* d = drawing(ctx)) d->ellipse(ctx, dp(topLeft), dp(bottomRight), filled);
}

// The points are copied into one contiguous array of the host's point type, which lives until the
// call returns. An empty list returns early, before the host is given a count of 0.
void drawPolygon(const std::vector<Point>& points, bool closed, bool filled) {
    QorHandle ctx = 0;
    const auto* d = drawing(ctx);
    if (!d || points.empty()) return;
    std::vector<QorDrawPoint> pts;
    pts.reserve(points.size());
    for (const auto& p : points) pts.push_back(dp(p));
    d->polygon(ctx, pts.data(), static_cast<std::int32_t>(pts.size()), closed, filled);
}

void drawText(const std::string& text, const Point& topLeft) {
    QorHandle ctx = 0;
    if (const auto* d = drawing(ctx)) d->text(ctx, text.c_str(), dp(topLeft));
}

// Gives 0.0 without a draw context, so text has to be measured while drawing.
double measureText(const std::string& text) {
    QorHandle ctx = 0;
    const auto* d = drawing(ctx);
    return d ? d->measureText(ctx, text.c_str()) : 0.0;
}

bool drawImage(int pngId, const Point& topLeft) {
    QorHandle ctx = 0;
    const auto* d = drawing(ctx);
    return d && d->image(ctx, pngId, dp(topLeft)) == kQorNoErr;
}

}  // namespace hdi::core::annotation
