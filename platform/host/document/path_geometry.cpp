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

namespace {

// The extent along one axis of the cubic with coordinates p0..p3 (its handles p1 or p2 beyond [lo, hi]),
// added to [lo, hi]: the curve's turning points are where the derivative, the quadratic
// 3 (A t^2 + B t + C), vanishes inside (0, 1).
void widenByCubic(double p0, double p1, double p2, double p3, double& lo, double& hi) {
    const double a = p1 - p0, b = p2 - p1, c = p3 - p2;
    const double A = a - 2 * b + c, B = 2 * (b - a), C = a;
    double roots[2];
    int n = 0;
    if (A == 0) {
        if (B != 0) roots[n++] = -C / B;
    } else {
        const double disc = B * B - 4 * A * C;
        if (disc >= 0) {
            // The root of larger magnitude first, the other from the product of the roots: no cancellation.
            const double q = -0.5 * (B + std::copysign(std::sqrt(disc), B));
            roots[n++] = q / A;
            if (q != 0) roots[n++] = C / q;
        }
    }
    // Rounding may not take a value outside the hull the true curve keeps to.
    const double hullLo = std::min({p0, p1, p2, p3}), hullHi = std::max({p0, p1, p2, p3});
    for (int i = 0; i < n; ++i) {
        const double t = roots[i];
        if (!(t > 0 && t < 1)) continue;
        const double u = 1 - t;
        const double v = std::clamp(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3, hullLo, hullHi);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
}

}  // namespace

namespace {
template <class Anchors>
std::optional<ArtboardRect> boundsOfAnchors(const Anchors& s, bool closed) {
    if (s.empty()) return std::nullopt;
    // The anchors first: every curve passes through its ends, and their box decides most curves alone.
    double left = s.front().p.x, right = left, top = s.front().p.y, bottom = top;
    for (const auto& sp : s) {
        left = std::min(left, sp.p.x);
        right = std::max(right, sp.p.x);
        top = std::min(top, sp.p.y);
        bottom = std::max(bottom, sp.p.y);
    }
    const std::size_t curves = closed ? s.size() : s.size() - 1;
    for (std::size_t i = 0; i < curves; ++i) {
        const auto& a = s[i];
        const auto& b = s[i + 1 == s.size() ? 0 : i + 1];
        // A curve lies within the hull of its points: with its handles inside what is known (which holds
        // its ends already), it adds nothing and nothing is solved.
        if (a.out.x < left || a.out.x > right || b.in.x < left || b.in.x > right)
            widenByCubic(a.p.x, a.out.x, b.in.x, b.p.x, left, right);
        if (a.out.y < top || a.out.y > bottom || b.in.y < top || b.in.y > bottom)
            widenByCubic(a.p.y, a.out.y, b.in.y, b.p.y, top, bottom);
    }
    return ArtboardRect{left, top, right, bottom};
}
}  // namespace

std::optional<ArtboardRect> outlineBounds(const std::vector<ArtboardSegPoint>& s, bool closed) { return boundsOfAnchors(s, closed); }
std::optional<ArtboardRect> outlineBounds(std::span<const AnchorPoints> s, bool closed) { return boundsOfAnchors(s, closed); }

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
