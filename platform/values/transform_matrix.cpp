/*
 * Builds, composes and inverts affine matrices that act on row vectors. The pinned turns and
 * scalings are products of simpler matrices, so they rely on the left-to-right order of the
 * product, and the inverse first asks whether the matrix is singular.
 */
#include "platform/values/transform_matrix.h"

#include <cmath>

namespace hdi::core {

TransformMatrix TransformMatrix::rotation(Angle angle) {
    // y points down, so a counter-clockwise screen turn maps (1, 0) to (cos, -sin).
    const double co = angle.cosine(), si = angle.sine();
    return {co, -si, si, co, 0, 0};
}

// Moves the pin to the origin, turns, and moves it back, which leaves the pin itself in place.
TransformMatrix TransformMatrix::rotation(Angle angle, ArtboardPoint pin) {
    return translation(-pin.x, -pin.y) * rotation(angle) * translation(pin.x, pin.y);
}

TransformMatrix TransformMatrix::scaling(double sx, double sy, ArtboardPoint pin) {
    return translation(-pin.x, -pin.y) * scaling(sx, sy) * translation(pin.x, pin.y);
}

TransformMatrix TransformMatrix::shearing(Angle angle) {
    // Height on the screen is -y, so "up moves right" means x' = x - y tan.
    return shearing(-angle.tangent(), 0.0);
}

TransformMatrix TransformMatrix::operator*(const TransformMatrix& o) const {
    return {a * o.a + b * o.c,        a * o.b + b * o.d,
            c * o.a + d * o.c,        c * o.b + d * o.d,
            tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

bool TransformMatrix::isSingular() const {
    const double det = determinant();
    // Scaling by 1e-7 both ways gives a determinant of 1e-14 and already counts as singular.
    return !std::isfinite(det) || !std::isfinite(tx) || !std::isfinite(ty) || std::fabs(det) < 1e-12;
}

std::optional<TransformMatrix> TransformMatrix::inverse() const {
    if (isSingular()) return std::nullopt;
    const double det = determinant();
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The old offset goes through the inverted linear part and is negated: x' = 2x + 10 inverts to
    // x = 0.5x' - 5.
    return TransformMatrix{ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
}

bool TransformMatrix::equalsWithin(const TransformMatrix& o, double tol) const {
    // A NaN in either matrix makes a comparison false, so the matrices count as different.
    return std::fabs(a - o.a) <= tol && std::fabs(b - o.b) <= tol && std::fabs(c - o.c) <= tol &&
           std::fabs(d - o.d) <= tol && std::fabs(tx - o.tx) <= tol && std::fabs(ty - o.ty) <= tol;
}

}  // namespace hdi::core
