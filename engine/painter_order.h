#pragma once
// Painter's order along a direction: art reaching further along the direction paints on top. The art is
// turned so that the direction points along +x, sorted by a bounds edge and restacked, then turned back.

#include "platform/framework/art.h"
#include "platform/values/angle.h"

#include <vector>

namespace qor {

// Every transform option the extrusion uses: geometry, children, gradient and pattern fills together.
inline constexpr int kTransformEverything = hdi::core::kTransformObjects | hdi::core::kTransformFillGradients |
                                            hdi::core::kTransformFillPatterns | hdi::core::kTransformChildren;

// Turns every entry about (0, 0) by minus the direction, sorts and restacks the entries of each container by
// the bounds edge of `sortCode` (ascending, or descending with reverse), and turns them back. Returns the
// sorted entries, container by container.
std::vector<hdi::core::Art> restackAlong(const std::vector<hdi::core::Art>& list, hdi::core::Angle direction,
                                         int sortCode = 2, bool reverse = false);

}  // namespace qor
