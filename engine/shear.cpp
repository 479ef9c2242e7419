/*
 * Gives one shear in two forms: five rotations and scalings to be applied in array order about the
 * same pin, and a single matrix.
 */
#include "engine/shear.h"

#include "geometry/projection_trig.h"

#include <cmath>

namespace qor {

using hdi::core::Angle;
using hdi::core::ArtboardPoint;
using hdi::core::TransformMatrix;

bool isShearAmountAccepted(double a) { return std::isfinite(a) && a > -90.0 && a < 90.0 && a != 0.0; }

TransformMatrix ArtTransformStep::matrix(ArtboardPoint pin) const {
    return kind == Kind::Rotate ? TransformMatrix::rotation(Angle::degrees(angle), pin)
                                : TransformMatrix::scaling(sx, sy, pin);
}

std::array<ArtTransformStep, 5> shearSteps(double a, double b) {
    using K = ArtTransformStep::Kind;
    const double d = std::fabs(a) / 2.0;
    // The scale factors multiply to 1, since k squared times tan(45 - d) is cos a, so area is
    // kept. For a = 60 they are about 2.732, 1.366 and 0.268.
    const double k = cosDegrees(d) + sinDegrees(d);
    const bool positive = a > 0.0;
    return {{
        {K::Rotate, positive ? -90.0 - b : 90.0 - b, 1, 1},
        {K::Scale, 0, k / cosDegrees(std::fabs(a)), k},
        {K::Rotate, positive ? 45.0 : -45.0, 1, 1},
        {K::Scale, 0, 1, tanDegrees(45.0 - d)},
        {K::Rotate, positive ? 45.0 - d + b : d - 45.0 + b, 1, 1},
    }};
}

TransformMatrix shearMatrix(double a, double b, ArtboardPoint pin) {
    // Axis direction u and the normal n on its counter-clockwise side, in artboard coordinates (y down).
    const double ux = cosDegrees(b), uy = -sinDegrees(b);
    const double nx = -sinDegrees(b), ny = -cosDegrees(b);
    // With a = 45 and b = 0, t is 1 and n points up, so a point 10 above the pin moves 10 to the
    // right.
    const double t = tanDegrees(a);
    // p' = p + t (n . (p - pin)) u
    const TransformMatrix linear{1 + t * ux * nx, t * uy * nx, t * ux * ny, 1 + t * uy * ny, 0, 0};
    // The pin is moved to the origin first and back last, which keeps it fixed.
    return TransformMatrix::translation(-pin.x, -pin.y) * linear * TransformMatrix::translation(pin.x, pin.y);
}

}  // namespace qor
