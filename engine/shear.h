#pragma once
// A shear within the flat drawing: every point moves parallel to the axis direction b by tan a times its
// distance from the line through the pin in that direction; positive a moves the points on the
// counter-clockwise side of the line towards b. Art is sheared through five rotations and scalings so that
// the host treats strokes and fills as it does for its own rotate and scale.

#include "platform/values/point.h"
#include "platform/values/transform_matrix.h"

#include <array>

namespace qor {

// The amounts a shear accepts: strictly between -90 and 90 degrees, and not 0.
bool isShearAmountAccepted(double amountDegrees);

struct ArtTransformStep {
    enum class Kind { Rotate, Scale };
    Kind kind = Kind::Rotate;
    double angle = 0.0;  // degrees, for Rotate
    double sx = 1.0;     // for Scale
    double sy = 1.0;

    hdi::core::TransformMatrix matrix(hdi::core::ArtboardPoint pin) const;
};

// The five steps of a shear by amount a along the axis angle b (both degrees), about a pin.
std::array<ArtTransformStep, 5> shearSteps(double amountDegrees, double axisAngleDegrees);

// The same shear as one matrix, built directly from its definition.
hdi::core::TransformMatrix shearMatrix(double amountDegrees, double axisAngleDegrees, hdi::core::ArtboardPoint pin);

}  // namespace qor
