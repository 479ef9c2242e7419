/*
 * Moves and turns points given in view coordinates by going through the artboard: a point is
 * converted with the current document's view, changed there and converted back. The segment point
 * functions apply a change to each anchor and both its handles and return a new list. The document
 * is looked up afresh for each conversion, so no state is kept between calls.
 */
#include "engine/view_geometry.h"

#include "platform/framework/annotation.h"
#include "platform/framework/current_document.h"

#include <array>

namespace qor {

using hdi::core::Angle;
using hdi::core::ArtboardPoint;
using hdi::core::Point;
using hdi::core::Rect;
using hdi::core::SegPoint;

namespace {
hdi::core::CurrentDocument* openDocument() {
    return hdi::core::documentCount() > 0 ? hdi::core::currentDocument() : nullptr;
}
}  // namespace

Rect handleRect(Point p, double size) {
    const double h = size / 2;
    return {p.x - h, p.y - h, p.x + h, p.y + h};
}

void drawRectHandles(const Rect& r, hdi::core::Color colour, double size) {
    const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const std::array<Point, 8> at{Point{r.left, r.top},     Point{cx, r.top},         Point{r.right, r.top},
                                  Point{r.right, cy},       Point{r.right, r.bottom}, Point{cx, r.bottom},
                                  Point{r.left, r.bottom},  Point{r.left, cy}};
    namespace an = hdi::core::annotation;
    // Filling all eight squares first keeps a white fill from covering a neighbour's outline when
    // the rectangle is so small that the squares overlap.
    an::setColor(hdi::core::Color::white());
    for (const Point& p : at) {
        const Rect h = handleRect(p, size);
        an::drawRect({h.left, h.top}, {h.right, h.bottom}, true);
    }
    an::setColor(colour);
    an::setLineWidth(2);
    for (const Point& p : at) {
        const Rect h = handleRect(p, size);
        an::drawRect({h.left, h.top}, {h.right, h.bottom}, false);
    }
}

Point artboardToView(ArtboardPoint p) {
    hdi::core::CurrentDocument* doc = openDocument();
    return doc ? doc->currentView().artboardToView(p) : Point();
}

Point offsetViewPoint(Point p, double distance, Angle angle) {
    hdi::core::CurrentDocument* doc = openDocument();
    if (!doc) return p;
    const hdi::core::DocumentView view = doc->currentView();
    // The distance is in view pixels, so dividing by the zoom gives artboard points: 10 pixels at
    // zoom 2 are a move of 5.
    const ArtboardPoint a = view.viewToArtboard(p).moved(distance / view.zoom(), angle);
    return view.artboardToView(a);
}

Point rotateViewPoint(Point p, Angle angle, Point centre) {
    hdi::core::CurrentDocument* doc = openDocument();
    if (!doc) return p;
    const hdi::core::DocumentView view = doc->currentView();
    return view.artboardToView(view.viewToArtboard(p).rotated(angle, view.viewToArtboard(centre)));
}

std::vector<SegPoint> scaleRotateSegPoints(const std::vector<SegPoint>& points, double sx, double sy, Angle angle,
                                           Point centre) {
    // Scaling comes first and is plain view arithmetic: with centre.x 10 and sx 2, x 20 becomes
    // 30. Without an open document the scaling still applies and only the turn drops out.
    auto map = [&](Point q) {
        const Point scaled{centre.x + (q.x - centre.x) * sx, centre.y + (q.y - centre.y) * sy};
        return rotateViewPoint(scaled, angle, Point(0, 0));
    };
    std::vector<SegPoint> out;
    out.reserve(points.size());
    for (const SegPoint& s : points) out.emplace_back(map(s.p), map(s.in), map(s.out), s.corner);
    return out;
}

std::vector<SegPoint> translateSegPoints(const std::vector<SegPoint>& points, Point p, Point q) {
    std::vector<SegPoint> out;
    out.reserve(points.size());
    // The shift leads from q to p: p.x 5 and q.x 2 move x by 3.
    for (const SegPoint& s : points) out.push_back(s.offsetBy(p - q));
    return out;
}

}  // namespace qor
