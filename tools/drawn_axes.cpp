/*
 * Compares screen angles by their wrapped difference, within 1e-9 degrees.
 */
#include "tools/drawn_axes.h"

#include <cmath>

namespace qor {

using hdi::core::Angle;

bool sameDirection(Angle a, Angle b) { return std::fabs((a - b).normalizedSigned().asDegrees()) < 1e-9; }
// The half turn matches opposite directions, such as 30 and 210.
bool sameLine(Angle a, Angle b) { return sameDirection(a, b) || sameDirection(a + Angle::pi, b); }

}  // namespace qor
