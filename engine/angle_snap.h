#pragma once
// Snapping a drag direction: to the axes of a projection, to right angles, to a grid of angles, and keeping a
// direction on the side of a reference. Directions are screen angles (counter-clockwise, y down).

#include "geometry/projection.h"
#include "platform/values/angle.h"

namespace qor {

// The angle itself when it lies within (strictly) 90 degrees of the reference, else the opposite direction.
hdi::core::Angle keepAngleWithin90(hdi::core::Angle reference, hdi::core::Angle angle);

// The grid line base + m * step nearest to the angle, when the angle lies within tolerance / 2 of it (bounds
// included), brought into -180..180 with -180 given as 180; the angle unchanged when none is that close or
// the step or tolerance is 0. All in degrees. A negative step or tolerance means the same grid as its size.
double snapAngleToGrid(double angle, double base, double step, double tolerance);

// Whether an axis of this scale is drawn with a length. An axis seen end-on is drawn as a point, and its screen
// direction is then only a convention; views worked out through trigonometry leave it a scale of rounding size.
bool isDrawnScale(double scale);

// The direction of the projection's drawn axis line (X, Y or Z) nearest to the angle, in the sense closer to it.
// Of axes equally near, X wins over Z and Z over Y. An axis seen end-on is never snapped to: nothing along it
// can be drawn in its nominal direction.
hdi::core::Angle snapAngleToAxis(hdi::core::Angle angle, const Projection& projection);

// The first of 0, 90, 180 and 270 the angle lies within 45 of (strictly); 0 when it lies halfway.
hdi::core::Angle snapAngleToRightAngle(hdi::core::Angle angle);

}  // namespace qor
