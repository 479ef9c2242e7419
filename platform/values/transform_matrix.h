#pragma once
// A two-dimensional affine transformation in artboard coordinates (y grows downward).
//
//   x' = a x + c y + tx
//   y' = b x + d y + ty
//
// Composition reads left to right: (m1 * m2) applies m1 first, then m2, so
// translation(-pin) * rotation(angle) * translation(pin) turns about pin.
// Rotations follow the screen convention: a positive angle turns counter-clockwise on the screen,
// the same sense as ArtboardPoint::rotated.

#include "platform/values/angle.h"
#include "platform/values/point.h"
#include "platform/values/segpoint.h"

#include <optional>

namespace hdi::core {

struct TransformMatrix {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    constexpr TransformMatrix() = default;
    constexpr TransformMatrix(double a_, double b_, double c_, double d_, double tx_, double ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

    static constexpr TransformMatrix identity() { return {}; }
    static constexpr TransformMatrix translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    static TransformMatrix rotation(Angle angle);
    static TransformMatrix rotation(Angle angle, ArtboardPoint pin);
    static constexpr TransformMatrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static TransformMatrix scaling(double sx, double sy, ArtboardPoint pin);
    // Shear along x by the angle: a point at height h (measured upward on the screen) moves right by
    // h * tan(angle), i.e. x' = x - y tan(angle).
    static TransformMatrix shearing(Angle angle);
    // General shear: x' = x + shx y, y' = y + shy x.
    static constexpr TransformMatrix shearing(double shx, double shy) { return {1, shy, shx, 1, 0, 0}; }

    // This transformation followed by o.
    TransformMatrix operator*(const TransformMatrix& o) const;
    TransformMatrix& operator*=(const TransformMatrix& o) { return *this = *this * o; }
    // Appending and prepending in the host's wording: concat(o) == *this * o, preConcat(o) == o * *this.
    TransformMatrix concat(const TransformMatrix& o) const { return *this * o; }
    TransformMatrix preConcat(const TransformMatrix& o) const { return o * *this; }

    TransformMatrix translated(double dx, double dy) const { return *this * translation(dx, dy); }
    TransformMatrix rotated(Angle angle) const { return *this * rotation(angle); }
    TransformMatrix scaled(double sx, double sy) const { return *this * scaling(sx, sy); }

    double determinant() const { return a * d - b * c; }
    // A matrix that collapses the plane (|det| below 1e-12) or holds a NaN has no inverse.
    bool isSingular() const;
    std::optional<TransformMatrix> inverse() const;
    bool isIdentity(double tol = 1e-10) const { return equalsWithin(identity(), tol); }

    ArtboardPoint apply(ArtboardPoint p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The linear part only: for directions and handle offsets.
    ArtboardPoint applyToVector(ArtboardPoint v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    ArtboardSegPoint apply(const ArtboardSegPoint& s) const { return {apply(s.p), apply(s.in), apply(s.out), s.corner}; }

    bool operator==(const TransformMatrix&) const = default;
    bool equalsWithin(const TransformMatrix& o, double tol) const;
};

}  // namespace hdi::core
