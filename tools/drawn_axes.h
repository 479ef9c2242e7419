#pragma once
// The axes of a view as the page draws them: an axis seen end-on is drawn as a point, and its screen
// direction is then only a convention, so a drag neither snaps to it nor is read along it.

#include "geometry/projection.h"
#include "platform/values/angle.h"

namespace qor {

// Whether an axis of this scale is drawn with a length.
bool isDrawnScale(double scale);

// Whether two screen directions are the same (exactly, across the 0/360 wrap), or lie on one line.
bool sameDirection(hdi::core::Angle a, hdi::core::Angle b);
bool sameLine(hdi::core::Angle a, hdi::core::Angle b);

// The drawn axis direction (or its reverse) nearest to s; ties go to X, then Z, then Y.
hdi::core::Angle nearestDrawnAxis(hdi::core::Angle s, const Projection& p);

}  // namespace qor
