#include "platform/host/document/path_polygons.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qorhost::polygons {

using hdi::core::Bezier;

namespace {

double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
double norm(Point a) { return std::hypot(a.x, a.y); }

// Distance of p from the segment a-b.
double distanceToSegment(Point p, Point a, Point b) {
    const Point d = b - a;
    const double len2 = dot(d, d);
    if (len2 == 0.0) return norm(p - a);
    const double t = std::clamp(dot(p - a, d) / len2, 0.0, 1.0);
    return norm(p - (a + d * t));
}

void subdivide(const Bezier& b, double tol, int depth, std::vector<Point>& out) {
    const bool flat = distanceToSegment(b.p1, b.p0, b.p3) <= tol && distanceToSegment(b.p2, b.p0, b.p3) <= tol;
    if (flat || depth >= 18) {
        out.push_back(b.p3);
        return;
    }
    const auto [first, second] = b.split(0.5);
    subdivide(first, tol, depth + 1, out);
    subdivide(second, tol, depth + 1, out);
}

// The tangents of two beziers meeting at an anchor agree (within about 0.05 degrees).
bool smoothJoint(const Bezier& in, const Bezier& out) {
    const Point a = in.tangentVectorAt(1.0), b = out.tangentVectorAt(0.0);
    const double na = norm(a), nb = norm(b);
    if (na == 0.0 || nb == 0.0) return false;
    return dot(a, b) > 0.0 && std::abs(cross(a, b)) / (na * nb) < 1e-3;
}

// Appends the points of the bezier after its start point. Straight beziers give their end point only.
void flattenBezier(const Bezier& b, double tol, std::vector<Point>& out) {
    // The bound on the control points' distance from the chord bounds the curve's distance from it; a
    // quarter of it bounds the distance between the curve and the polyline of a flat enough piece.
    subdivide(b, std::max(tol, 1e-6) * 4.0 / 3.0, 0, out);
}

}  // namespace

Polyline flatten(const Outline& o, double tol) {
    Polyline pl;
    pl.closed = o.closed;
    const std::size_t n = bezierCount(o);
    if (o.segments.empty()) return pl;
    const auto push = [&](Point p, bool corner) {
        if (!pl.points.empty() && norm(p - pl.points.back()) <= 1e-9) {
            pl.corner.back() = pl.corner.back() || corner;
            return;
        }
        pl.points.push_back(p);
        pl.corner.push_back(corner);
    };
    push(o.segments.front().p, true);
    for (std::size_t i = 0; i < n; ++i) {
        const Bezier b = *bezierOf(o, i);
        std::vector<Point> pts;
        flattenBezier(b, tol, pts);
        for (std::size_t k = 0; k + 1 < pts.size(); ++k) push(pts[k], false);
        // The anchor at the end of this bezier: a corner unless the next bezier leaves along the same tangent.
        bool corner = true;
        if (i + 1 < n) corner = !smoothJoint(b, *bezierOf(o, i + 1));
        else if (o.closed && n > 0) corner = !smoothJoint(b, *bezierOf(o, 0));
        push(pts.back(), corner);
    }
    if (pl.closed && pl.points.size() > 1 && norm(pl.points.back() - pl.points.front()) <= 1e-9) {
        pl.corner.front() = pl.corner.back();
        pl.points.pop_back();
        pl.corner.pop_back();
    } else if (pl.closed && !pl.corner.empty() && n > 0) {
        pl.corner.front() = !smoothJoint(*bezierOf(o, n - 1), *bezierOf(o, 0));
    }
    if (!pl.closed && !pl.corner.empty()) pl.corner.front() = pl.corner.back() = true;
    return pl;
}

ClipperLib::IntPoint toClipper(Point p) {
    // Clipper's own limit is about 4.6e18 grid steps; refuse what it cannot hold before rounding.
    constexpr double kLimit = 1e18;
    const double x = p.x * kClipperScale, y = p.y * kClipperScale;
    if (!(std::abs(x) < kLimit && std::abs(y) < kLimit)) throw std::range_error("coordinate out of range");
    return {static_cast<ClipperLib::cInt>(std::llround(p.x * kClipperScale)),
            static_cast<ClipperLib::cInt>(std::llround(p.y * kClipperScale))};
}

Point fromClipper(const ClipperLib::IntPoint& p) {
    return {static_cast<double>(p.X) / kClipperScale, static_cast<double>(p.Y) / kClipperScale};
}

ClipperLib::Path toClipper(const std::vector<Point>& pts) {
    ClipperLib::Path path;
    path.reserve(pts.size());
    for (Point p : pts) {
        const ClipperLib::IntPoint q = toClipper(p);
        if (path.empty() || !(path.back() == q)) path.push_back(q);
    }
    return path;
}

ClipperLib::Paths toClipper(const std::vector<Outline>& outlines, double tol) {
    ClipperLib::Paths out;
    for (const auto& o : outlines) {
        Outline closed = o;
        closed.closed = true;
        ClipperLib::Path p = toClipper(flatten(closed, tol).points);
        if (p.size() >= 3) out.push_back(std::move(p));
    }
    return out;
}

std::vector<Outline> fromClipper(const ClipperLib::Paths& paths) {
    std::vector<Outline> out;
    for (const auto& path : paths) {
        if (path.size() < 3) continue;
        // Clipper's outer boundaries run counter-clockwise in its y-up view of the numbers, which is
        // clockwise on the screen; outlines have them counter-clockwise on the screen.
        Outline o;
        o.closed = true;
        for (auto it = path.rbegin(); it != path.rend(); ++it) o.segments.emplace_back(fromClipper(*it), true);
        out.push_back(std::move(o));
    }
    return out;
}

double area(const ClipperLib::Paths& paths) {
    const ClipperLib::Paths n = normalized(paths, ClipperLib::pftNonZero);
    double a = 0.0;
    for (const auto& p : n) a += ClipperLib::Area(p);
    return std::abs(a) / (kClipperScale * kClipperScale);
}

ClipperLib::Paths normalized(const ClipperLib::Paths& paths, ClipperLib::PolyFillType rule) {
    ClipperLib::Paths out;
    ClipperLib::Clipper c;
    c.AddPaths(paths, ClipperLib::ptSubject, true);
    c.Execute(ClipperLib::ctUnion, out, rule, rule);
    return out;
}

}  // namespace qorhost::polygons
