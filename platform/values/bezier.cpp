#include "platform/values/bezier.h"

#include <2geom/bezier-curve.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace hdi::core {

namespace {

using P = ArtboardPoint;

double norm(P v) { return std::hypot(v.x, v.y); }
P lerp(P a, P b, double t) { return a + (b - a) * t; }

// Gauss-Legendre nodes and weights on [-1, 1], seven points.
constexpr std::array<double, 7> kNodes{0.0, 0.4058451513773972, -0.4058451513773972, 0.7415311855993945,
                                       -0.7415311855993945, 0.9491079123427585, -0.9491079123427585};
constexpr std::array<double, 7> kWeights{0.4179591836734694, 0.3818300505051189, 0.3818300505051189,
                                         0.2797053914892766, 0.2797053914892766, 0.1294849661688697,
                                         0.1294849661688697};

double gauss(const Bezier& bz, double t0, double t1) {
    const double half = (t1 - t0) / 2, mid = (t0 + t1) / 2;
    double s = 0.0;
    for (std::size_t i = 0; i < kNodes.size(); ++i) s += kWeights[i] * norm(bz.derivativeAt(mid + half * kNodes[i]));
    return s * half;
}

// Adaptive: a cusp makes the speed non-smooth, so halves are refined until they agree with the whole.
// The tolerance halves with each level but never drops below rounding noise (floor), so refinement
// stays local and bounded; a NaN difference ends it at once.
double adaptiveLength(const Bezier& bz, double t0, double t1, double whole, double tol, double floor, int depth) {
    const double mid = (t0 + t1) / 2;
    const double left = gauss(bz, t0, mid), right = gauss(bz, mid, t1);
    if (depth <= 0 || !(std::fabs(left + right - whole) > std::max(tol, floor))) return left + right;
    return adaptiveLength(bz, t0, mid, left, tol / 2, floor, depth - 1) +
           adaptiveLength(bz, mid, t1, right, tol / 2, floor, depth - 1);
}

double polygonSize(const Bezier& b) { return norm(b.p1 - b.p0) + norm(b.p2 - b.p1) + norm(b.p3 - b.p2); }

// Real roots in (0, 1) of a t^2 + b t + c.
void quadraticRoots(double a, double b, double c, std::array<double, 2>& out, int& n) {
    n = 0;
    auto keep = [&](double t) { if (t > 0.0 && t < 1.0) out[static_cast<std::size_t>(n++)] = t; };
    const double scale = std::max({std::fabs(a), std::fabs(b), std::fabs(c)});
    if (scale == 0.0) return;
    if (std::fabs(a) <= 1e-12 * scale) {
        if (std::fabs(b) > 1e-12 * scale) keep(-c / b);
        return;
    }
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return;
    const double sq = std::sqrt(disc);
    // Numerically stable pair.
    const double q = -0.5 * (b + std::copysign(sq, b));
    keep(q / a);
    if (q != 0.0) keep(c / q);
}

}  // namespace

ArtboardPoint Bezier::pointAt(double t) const {
    const double u = 1.0 - t;
    const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    return {b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y};
}

ArtboardPoint Bezier::derivativeAt(double t) const {
    const double u = 1.0 - t;
    return (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
}

ArtboardPoint Bezier::tangentVectorAt(double t) const {
    const double size = polygonSize(*this);
    if (size == 0.0) return {};
    const double eps = 1e-12 * size;
    const P d = derivativeAt(t);
    if (norm(d) > eps) return d;
    // The derivative vanishes where handles are retracted: the curve leaves an anchor toward the first
    // control point distinct from it and reaches an anchor from the last one.
    if (t <= 0.5) {
        const std::array<P, 3> next{p1, p2, p3};
        const P from = t <= 0.0 ? p0 : pointAt(t);
        for (const P& q : next)
            if (norm(q - from) > eps) return q - from;
    } else {
        const std::array<P, 3> prev{p2, p1, p0};
        const P to = t >= 1.0 ? p3 : pointAt(t);
        for (const P& q : prev)
            if (norm(to - q) > eps) return to - q;
    }
    return p3 - p0;
}

Angle Bezier::tangentAt(double t) const {
    const P v = tangentVectorAt(t);
    if (v.x == 0.0 && v.y == 0.0) return Angle::degrees(0);
    return Angle::degrees(Angle::arcTangent2(-v.y, v.x).asDegrees());
}

double Bezier::lengthTo(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    const double size = polygonSize(*this);
    if (t == 0.0 || size == 0.0) return 0.0;
    // A bezier with handles on the chord's ends is a straight line; no need to integrate.
    if (p1 == p0 && p2 == p3) return norm(pointAt(t) - p0);
    return adaptiveLength(*this, 0.0, t, gauss(*this, 0.0, t), std::max(1e-12, 1e-12 * size), 1e-15 * size, 30);
}

double Bezier::length() const { return lengthTo(1.0); }

double Bezier::parameterAtLength(double len) const {
    const double total = length();
    if (len <= 0.0 || total == 0.0 || !std::isfinite(total)) return 0.0;
    if (len >= total) return 1.0;
    double lo = 0.0, hi = 1.0;
    for (int i = 0; i < 60 && hi - lo > 1e-12; ++i) {
        const double mid = (lo + hi) / 2;
        (lengthTo(mid) < len ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

double Bezier::nearestParameter(ArtboardPoint p) const {
    const Geom::CubicBezier c(Geom::Point(p0.x, p0.y), Geom::Point(p1.x, p1.y), Geom::Point(p2.x, p2.y),
                              Geom::Point(p3.x, p3.y));
    return std::clamp(c.nearestTime(Geom::Point(p.x, p.y)), 0.0, 1.0);
}

std::pair<Bezier, Bezier> Bezier::split(double t) const {
    const P a = lerp(p0, p1, t), b = lerp(p1, p2, t), c = lerp(p2, p3, t);
    const P ab = lerp(a, b, t), bc = lerp(b, c, t);
    const P m = lerp(ab, bc, t);
    return {Bezier{p0, a, ab, m}, Bezier{m, bc, c, p3}};
}

Bezier Bezier::portion(double t0, double t1) const {
    if (t0 > t1) return portion(t1, t0).reversed();
    if (t1 <= 0.0) return {p0, p0, p0, p0};
    const Bezier head = t1 >= 1.0 ? *this : split(t1).first;
    const double u = t0 / t1;
    return u <= 0.0 ? head : head.split(u).second;
}

bool Bezier::isStraight(double tol) const {
    const std::array<P, 4> pts{p0, p1, p2, p3};
    std::size_t ia = 0, ib = 0;
    double far = -1.0;
    for (std::size_t i = 0; i < pts.size(); ++i)
        for (std::size_t j = i + 1; j < pts.size(); ++j)
            if (const double d = norm(pts[j] - pts[i]); d > far) { far = d; ia = i; ib = j; }
    if (far <= tol) return true;
    const P dir = (pts[ib] - pts[ia]) / far;
    for (const P& q : pts) {
        const P v = q - pts[ia];
        if (std::fabs(v.x * dir.y - v.y * dir.x) > tol) return false;
    }
    return true;
}

ArtboardRect Bezier::bounds() const {
    double l = std::min(p0.x, p3.x), r = std::max(p0.x, p3.x);
    double t = std::min(p0.y, p3.y), b = std::max(p0.y, p3.y);
    // Extremes inside the curve are where a coordinate's derivative (a quadratic) vanishes.
    auto extremes = [&](double a0, double a1, double a2, double a3, double& lo, double& hi) {
        const double qa = 3 * (-a0 + 3 * a1 - 3 * a2 + a3), qb = 6 * (a0 - 2 * a1 + a2), qc = 3 * (a1 - a0);
        std::array<double, 2> roots{};
        int n = 0;
        quadraticRoots(qa, qb, qc, roots, n);
        for (int i = 0; i < n; ++i) {
            const double s = roots[static_cast<std::size_t>(i)], u = 1 - s;
            const double v = u * u * u * a0 + 3 * u * u * s * a1 + 3 * u * s * s * a2 + s * s * s * a3;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    };
    extremes(p0.x, p1.x, p2.x, p3.x, l, r);
    extremes(p0.y, p1.y, p2.y, p3.y, t, b);
    return {l, t, r, b};
}

}  // namespace hdi::core
