#pragma once
// An independent model of what a transformation object shows: the source's points as points of the
// model's XY plane (x to the right, y down the artboard, about the anchor), turned as a rigid body by the
// record's rotations about its own axes, then seen orthographically in a base view whose model axes are
// drawn at known screen angles and foreshortenings.

#include "geometry/projection.h"
#include "platform/values/point.h"

#include <array>
#include <cmath>

namespace objectstest {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;  // rows

inline Mat3 identity3() { return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }

inline Mat3 multiply(const Mat3& a, const Mat3& b) {
    Mat3 m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) m[i][j] += a[i][k] * b[k][j];
    return m;
}

inline Vec3 times(const Mat3& m, const Vec3& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// A turn about model axis 1 (X), 2 (Y) or 3 (Z) by degrees, in the sense the objects turn.
inline Mat3 turn(int axis, double degrees, double sense) {
    const double a = sense * degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
    switch (axis) {
        case 1: return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
        case 2: return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
        default: return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
    }
}

// Where a model vector lands on the artboard in a view, from the view's axis angles and scales.
inline hdi::core::ArtboardPoint seen(const qor::Projection& view, const Vec3& v) {
    const auto u = [](hdi::core::Angle a) {
        const double r = a.asRadians();
        return hdi::core::ArtboardPoint{std::cos(r), -std::sin(r)};
    };
    return u(view.xAxis) * (v[0] * view.xScale) + u(view.yAxis) * (v[1] * view.yScale) +
           u(view.zAxis) * (v[2] * view.zScale);
}

}  // namespace objectstest
