#pragma once
// Points in artboard coordinates (points, y grows downward) and in view coordinates (pixels).
// A direction of angle a points from (x, y) toward (x + cos a, y - sin a): positive angles turn
// counter-clockwise on the screen.

#include "platform/values/angle.h"

namespace hdi::core {

template <class Tag>
struct BasicPoint {
    double x = 0.0;
    double y = 0.0;

    constexpr BasicPoint() = default;
    constexpr BasicPoint(double x_, double y_) : x(x_), y(y_) {}

    BasicPoint operator+(BasicPoint o) const { return {x + o.x, y + o.y}; }
    BasicPoint operator-(BasicPoint o) const { return {x - o.x, y - o.y}; }
    BasicPoint operator*(double k) const { return {x * k, y * k}; }
    BasicPoint operator/(double k) const { return {x / k, y / k}; }
    BasicPoint& operator+=(BasicPoint o) { x += o.x; y += o.y; return *this; }
    BasicPoint& operator-=(BasicPoint o) { x -= o.x; y -= o.y; return *this; }
    bool operator==(const BasicPoint&) const = default;

    double distanceTo(BasicPoint o) const;
    // Screen angle of the direction from this point to o.
    Angle angleTo(BasicPoint o) const;
    // Moved by d along the screen direction a.
    BasicPoint moved(double d, Angle a) const;
    void move(double d, Angle a) { *this = moved(d, a); }
    // Turned counter-clockwise on the screen by a about pin.
    BasicPoint rotated(Angle a, BasicPoint pin) const;
    void rotate(Angle a, BasicPoint pin) { *this = rotated(a, pin); }
    bool equalsWithin(BasicPoint o, double tol) const;
};

struct ArtboardTag {};
struct ViewTag {};
using ArtboardPoint = BasicPoint<ArtboardTag>;
using Point = BasicPoint<ViewTag>;

// The marker of a reference or anchor point that has not been set.
inline constexpr ArtboardPoint kUnsetPoint{2048.0, 2048.0};
inline bool isUnset(ArtboardPoint p) { return p == kUnsetPoint; }

struct Size {
    double width = 0.0;
    double height = 0.0;
    bool operator==(const Size&) const = default;
};

extern template struct BasicPoint<ArtboardTag>;
extern template struct BasicPoint<ViewTag>;

}  // namespace hdi::core
