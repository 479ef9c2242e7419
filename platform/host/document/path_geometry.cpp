#include "platform/host/document/path_geometry.h"

#include <2geom/bezier-curve.h>
#include <2geom/path.h>
#include <2geom/pathvector.h>
#include <2geom/sbasis-geometric.h>

#include <algorithm>
#include <cmath>

namespace qorhost {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;
using hdi::core::ArtboardSegPoint;
using hdi::core::Bezier;

namespace {

Geom::Point gp(ArtboardPoint p) { return {p.x, p.y}; }

// The outline as a lib2geom path, closed when asked (the closing bezier is a real cubic, so the closing
// line lib2geom adds has no length).
Geom::Path toGeom(const Outline& o, bool asClosed) {
    const auto& s = o.segments;
    Geom::Path path(gp(s.front().p));
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        path.appendNew<Geom::CubicBezier>(gp(s[i].out), gp(s[i + 1].in), gp(s[i + 1].p));
    if (o.closed && !s.empty()) {
        path.appendNew<Geom::CubicBezier>(gp(s.back().out), gp(s.front().in), gp(s.front().p));
    }
    path.close(asClosed || o.closed);
    return path;
}

bool near(ArtboardPoint a, ArtboardPoint b, double tol) { return std::hypot(a.x - b.x, a.y - b.y) <= tol; }

}  // namespace

std::size_t bezierCount(const Outline& o) {
    std::size_t n = o.segments.size();
    if (n == 0) return 0;
    if (o.closed) return n;
    return n - 1;
}

std::optional<Bezier> bezierOf(const Outline& o, std::size_t i) {
    if (i >= bezierCount(o)) return std::nullopt;
    const auto& s = o.segments;
    return Bezier::fromSegPoints(s[i], s[(i + 1) % s.size()]);
}

double outlineLength(const Outline& o) {
    double total = 0.0;
    for (std::size_t i = 0; i < bezierCount(o); ++i) total += bezierOf(o, i)->length();
    return total;
}

double signedArea(const Outline& o) {
    if (o.segments.size() < 2) return 0.0;
    Geom::Path path = toGeom(o, true);
    Geom::Point c;
    double area = 0.0;
    Geom::centroid(path.toPwSb(), c, area);
    // lib2geom's sign is the opposite of the shoelace sum in these coordinates, which is positive for a
    // clockwise run on the screen (y down): so its area is already positive counter-clockwise on screen.
    return area;
}

double signedArea(const std::vector<Outline>& outlines) {
    double total = 0.0;
    for (const auto& o : outlines) total += signedArea(o);
    return total;
}

bool containsPoint(const std::vector<Outline>& outlines, ArtboardPoint p, FillRule rule) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    Geom::PathVector pv;
    for (const auto& o : outlines)
        if (!o.segments.empty()) pv.push_back(toGeom(o, true));
    if (pv.empty()) return false;
    int w = pv.winding(gp(p));
    bool inside = rule == FillRule::EvenOdd ? (w % 2 != 0) : (w != 0);
    if (inside) return true;
    if (auto t = pv.nearestTime(gp(p))) {
        Geom::Point q = pv.pointAt(*t);
        if (Geom::distance(q, gp(p)) <= 1e-9) return true;
    }
    return false;
}

std::optional<ArtboardRect> outlineBounds(const Outline& o) {
    if (o.segments.empty()) return std::nullopt;
    if (o.segments.size() == 1 && !o.closed) {
        ArtboardPoint p = o.segments.front().p;
        return ArtboardRect{p.x, p.y, p.x, p.y};
    }
    Geom::OptRect r = toGeom(o, false).boundsExact();
    if (!r) return std::nullopt;
    return ArtboardRect{r->left(), r->top(), r->right(), r->bottom()};
}

bool isEllipse(const Outline& o) {
    const auto& s = o.segments;
    if (!o.closed || s.size() != 4) return false;
    ArtboardPoint c = (s[0].p + s[2].p) / 2.0;
    ArtboardPoint c2 = (s[1].p + s[3].p) / 2.0;
    double size = std::max(s[0].p.distanceTo(s[2].p), s[1].p.distanceTo(s[3].p));
    if (!(size > 0) || !std::isfinite(size)) return false;
    double tol = 1e-3 * size;
    if (!near(c, c2, tol)) return false;
    // Handles of a circle arc of a quarter turn, carried through any affine map: out = p_i + k (p_{i+1} - c),
    // in = p_i + k (p_{i-1} - c). Standard kappas of drawing programs differ in the third decimal.
    for (double k : {kCircleKappa, 0.552, 0.5523, 0.55}) {
        bool all = true;
        for (std::size_t i = 0; i < 4 && all; ++i) {
            ArtboardPoint next = s[(i + 1) % 4].p - c;
            ArtboardPoint prev = s[(i + 3) % 4].p - c;
            all = near(s[i].out, s[i].p + next * k, tol * 2) && near(s[i].in, s[i].p + prev * k, tol * 2);
        }
        if (all) return true;
    }
    return false;
}

std::vector<ArtboardSegPoint> rectangleSegments(const ArtboardRect& r) {
    return {ArtboardSegPoint({r.left, r.top}), ArtboardSegPoint({r.right, r.top}),
            ArtboardSegPoint({r.right, r.bottom}), ArtboardSegPoint({r.left, r.bottom})};
}

std::vector<ArtboardSegPoint> ellipseSegments(const ArtboardRect& r) {
    ArtboardPoint c = r.center();
    ArtboardPoint anchors[4] = {{r.right, c.y}, {c.x, std::max(r.top, r.bottom)}, {r.left, c.y},
                                {c.x, std::min(r.top, r.bottom)}};
    std::vector<ArtboardSegPoint> out;
    for (int i = 0; i < 4; ++i) {
        ArtboardPoint p = anchors[i];
        ArtboardPoint next = anchors[(i + 1) % 4] - c;
        ArtboardPoint prev = anchors[(i + 3) % 4] - c;
        out.emplace_back(p, p + prev * kCircleKappa, p + next * kCircleKappa, false);
    }
    return out;
}

}  // namespace qorhost
