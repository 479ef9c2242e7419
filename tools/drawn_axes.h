#pragma once
// The axes of a view as the page draws them: an axis seen end-on is drawn as a point, and its screen
// direction is then only a convention, so a drag neither snaps to it (snapAngleToAxis) nor is read along it.

#include "engine/angle_snap.h"
#include "platform/values/angle.h"

namespace qor {

// Whether two screen directions are the same (exactly, across the 0/360 wrap), or lie on one line.
bool sameDirection(hdi::core::Angle a, hdi::core::Angle b);
bool sameLine(hdi::core::Angle a, hdi::core::Angle b);

}  // namespace qor
