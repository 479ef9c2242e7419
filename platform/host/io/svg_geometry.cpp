/*
 * Builds outlines from straight lines and cubic Béziers and measures how far coordinates reach.
 * Arcs, rounded corners and ellipses share handleFactor(), which sets how far the handles stand
 * from their anchors. appendArcAsCubics() extends a path the caller has begun, whereas rectPath()
 * and ellipsePath() return new closed ones. maxAbsCoordinate() works on finished paths through
 * forEachControlPoint().
 */
#include "platform/host/io/svg_geometry.h"

#include <2geom/bezier-curve.h>
#include <2geom/elliptical-arc.h>

#include <algorithm>
#include <cmath>

namespace qorhost::svg {
namespace {

// Handle length of a cubic that follows a circular arc of `sweep` radians on the unit circle.
double handleFactor(double sweep) { return 4.0 / 3.0 * std::tan(sweep / 4.0); }

}  // namespace

// out must already end where the arc starts, because appendNew() begins each curve at the path's
// current final point.
void appendArcAsCubics(Geom::Path& out, const Geom::EllipticalArc& arc) {
    // An arc that degenerates to its chord has no usable ellipse, so a straight line replaces it.
    if (arc.isChord()) {
        out.appendNew<Geom::LineSegment>(arc.finalPoint());
        return;
    }
    const Geom::Point c = arc.center();
    const double rx = arc.ray(Geom::X), ry = arc.ray(Geom::Y);
    const double rot = arc.rotationAngle().radians();
    const double cr = std::cos(rot), sr = std::sin(rot);
    auto at = [&](double t) {
        double x = rx * std::cos(t), y = ry * std::sin(t);
        return c + Geom::Point(x * cr - y * sr, x * sr + y * cr);
    };
    // Derivative by angle, so its direction is the tangent and its length fits the factor k
    // directly.
    auto derivative = [&](double t) {
        double x = -rx * std::sin(t), y = ry * std::cos(t);
        return Geom::Point(x * cr - y * sr, x * sr + y * cr);
    };
    const double start = arc.initialAngle().radians();
    const double sweep = arc.sweepAngle();
    // Pieces span at most a quarter turn, where a cubic follows the arc closely: 200 degrees gives
    // three. The 1e-9 stops rounding from splitting an exact quarter in two.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (M_PI / 2) - 1e-9)));
    const double step = sweep / pieces;
    // A negative sweep makes step and k negative too, which turns the handles to the direction of
    // travel.
    const double k = handleFactor(step);
    for (int i = 0; i < pieces; ++i) {
        double a = start + step * i, b = start + step * (i + 1);
        // The exact end points keep the path joined where the arc meets its neighbours.
        Geom::Point p0 = i == 0 ? arc.initialPoint() : at(a);
        Geom::Point p3 = i == pieces - 1 ? arc.finalPoint() : at(b);
        out.appendNew<Geom::CubicBezier>(p0 + derivative(a) * k, p3 - derivative(b) * k, p3);
    }
}

void closeOutline(Geom::Path& path) {
    // Closing takes a last straight segment back to the start as the closing side; reopening and closing
    // again does so once more.
    path.close(true);
    path.close(false);
    path.close(true);
}

// Either radius at zero or below gives sharp corners. Radii are not limited here: with rx above w
// / 2 the top side would run backwards.
Geom::Path rectPath(double x, double y, double w, double h, double rx, double ry) {
    if (rx <= 0 || ry <= 0) {
        Geom::Path p(Geom::Point(x, y));
        p.appendNew<Geom::LineSegment>(Geom::Point(x + w, y));
        p.appendNew<Geom::LineSegment>(Geom::Point(x + w, y + h));
        p.appendNew<Geom::LineSegment>(Geom::Point(x, y + h));
        p.close(true);
        return p;
    }
    const double kx = rx * handleFactor(M_PI / 2), ky = ry * handleFactor(M_PI / 2);
    const double r = x + w, b = y + h;
    Geom::Path p(Geom::Point(x + rx, y));
    // Sides eaten up by the corners (a slot's round ends) leave no anchors of their own.
    auto line = [&](Geom::Point to) {
        // With tolerance 0 just exactly coincident points are skipped. A 20 by 10 rectangle with
        // radii of 5 loses both vertical sides.
        if (!Geom::are_near(p.finalPoint(), to, 0)) p.appendNew<Geom::LineSegment>(to);
    };
    line(Geom::Point(r - rx, y));
    p.appendNew<Geom::CubicBezier>(Geom::Point(r - rx + kx, y), Geom::Point(r, y + ry - ky), Geom::Point(r, y + ry));
    line(Geom::Point(r, b - ry));
    p.appendNew<Geom::CubicBezier>(Geom::Point(r, b - ry + ky), Geom::Point(r - rx + kx, b), Geom::Point(r - rx, b));
    line(Geom::Point(x + rx, b));
    p.appendNew<Geom::CubicBezier>(Geom::Point(x + rx - kx, b), Geom::Point(x, b - ry + ky), Geom::Point(x, b - ry));
    line(Geom::Point(x, y + ry));
    p.appendNew<Geom::CubicBezier>(Geom::Point(x, y + ry - ky), Geom::Point(x + rx - kx, y), Geom::Point(x + rx, y));
    p.close(true);
    return p;
}

// Four quarter curves from the rightmost point, with anchors at the extremes. The last ends
// exactly at the start, so closing adds no visible side.
Geom::Path ellipsePath(double cx, double cy, double rx, double ry) {
    const double kx = rx * handleFactor(M_PI / 2), ky = ry * handleFactor(M_PI / 2);
    Geom::Path p(Geom::Point(cx + rx, cy));
    p.appendNew<Geom::CubicBezier>(Geom::Point(cx + rx, cy + ky), Geom::Point(cx + kx, cy + ry), Geom::Point(cx, cy + ry));
    p.appendNew<Geom::CubicBezier>(Geom::Point(cx - kx, cy + ry), Geom::Point(cx - rx, cy + ky), Geom::Point(cx - rx, cy));
    p.appendNew<Geom::CubicBezier>(Geom::Point(cx - rx, cy - ky), Geom::Point(cx - kx, cy - ry), Geom::Point(cx, cy - ry));
    p.appendNew<Geom::CubicBezier>(Geom::Point(cx + kx, cy - ry), Geom::Point(cx + rx, cy - ky), Geom::Point(cx + rx, cy));
    p.close(true);
    return p;
}

namespace {
// Visits the start of each path, then control points from index 1, since point 0 of a curve is the
// end of the one before. Curves that are not Béziers contribute their final point.
template <class F>
void forEachControlPoint(const Geom::PathVector& pv, F f) {
    for (const Geom::Path& path : pv) {
        f(path.initialPoint());
        for (const Geom::Curve& curve : path) {
            if (auto* bez = dynamic_cast<const Geom::BezierCurve*>(&curve)) {
                for (unsigned i = 1; i <= bez->order(); ++i) f(bez->controlPoint(i));
            } else {
                f(curve.finalPoint());
            }
        }
    }
}
}  // namespace

double maxAbsCoordinate(const Geom::PathVector& pv) {
    double m = 0.0;
    auto take = [&](double v) {
        const double a = std::abs(v);
        // Written as a negation so that NaN, which fails every comparison, gets in and becomes
        // HUGE_VAL. Once there, the maximum stays infinite; no points at all give 0.
        if (!(a <= m)) m = std::isnan(a) ? HUGE_VAL : a;
    };
    forEachControlPoint(pv, [&](Geom::Point p) {
        take(p.x());
        take(p.y());
    });
    return m;
}

}  // namespace qorhost::svg
