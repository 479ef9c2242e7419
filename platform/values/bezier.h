#pragma once
// One cubic bezier segment in artboard coordinates: p0 (start anchor), p1 (its out-handle), p2 (the end
// anchor's in-handle), p3 (end anchor). Directions are screen angles (counter-clockwise, y down).

#include "platform/values/angle.h"
#include "platform/values/point.h"
#include "platform/values/rect.h"
#include "platform/values/segpoint.h"
#include "platform/values/transform_matrix.h"

#include <utility>

namespace hdi::core {

struct Bezier {
    ArtboardPoint p0, p1, p2, p3;

    static constexpr double defaultStraightTolerance = 0.01;

    constexpr Bezier() = default;
    constexpr Bezier(ArtboardPoint a, ArtboardPoint b, ArtboardPoint c, ArtboardPoint d) : p0(a), p1(b), p2(c), p3(d) {}
    // The bezier from one anchor to the next: first.p, first.out, second.in, second.p.
    static constexpr Bezier fromSegPoints(const ArtboardSegPoint& first, const ArtboardSegPoint& second) {
        return {first.p, first.out, second.in, second.p};
    }
    static constexpr Bezier line(ArtboardPoint a, ArtboardPoint b) { return {a, a, b, b}; }

    ArtboardPoint pointAt(double t) const;
    // First derivative dB/dt (may be the zero vector where a handle is retracted).
    ArtboardPoint derivativeAt(double t) const;
    // A non-zero vector along the direction of travel at t. Where the derivative vanishes (a retracted
    // handle at an end) the direction is taken from the next distinct control point, the way the curve
    // actually leaves or reaches the anchor. The zero vector only for a bezier that is a single point.
    ArtboardPoint tangentVectorAt(double t) const;
    // Screen angle of tangentVectorAt(t); 0 for a bezier that is a single point.
    Angle tangentAt(double t) const;

    // Arc length, to within about 1e-9 of the true length (relative for long curves).
    double length() const;
    // Length of the part from 0 to t.
    double lengthTo(double t) const;
    // The parameter at which the length from the start reaches the given length (clamped to 0..1).
    double parameterAtLength(double len) const;
    // The parameter of the point of the curve closest to p.
    double nearestParameter(ArtboardPoint p) const;

    // The two halves at t (de Casteljau): first runs 0..t, second t..1, sharing the point at t.
    std::pair<Bezier, Bezier> split(double t) const;
    // The part from t0 to t1 (t0 > t1 gives the reversed part).
    Bezier portion(double t0, double t1) const;
    Bezier reversed() const { return {p3, p2, p1, p0}; }
    // Affine maps take a bezier's control points to those of its image.
    Bezier transformed(const TransformMatrix& m) const { return {m.apply(p0), m.apply(p1), m.apply(p2), m.apply(p3)}; }

    // All four control points lie within tol (points) of one line: the line through the two control
    // points farthest apart. A bezier whose control points all lie within tol of each other is straight.
    bool isStraight(double tol = defaultStraightTolerance) const;
    // Exact bounds of the curve (not of its control polygon).
    ArtboardRect bounds() const;

    bool operator==(const Bezier&) const = default;
    bool equalsWithin(const Bezier& o, double tol) const {
        return p0.equalsWithin(o.p0, tol) && p1.equalsWithin(o.p1, tol) && p2.equalsWithin(o.p2, tol) && p3.equalsWithin(o.p3, tol);
    }
};

}  // namespace hdi::core
