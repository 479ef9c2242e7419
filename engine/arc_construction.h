#pragma once
// A circular arc that leaves a start point along a tangent and ends on the ray from its centre towards a
// target: the Arc tool builds one on every drag step and the Create Arc dialog once.

#include "platform/framework/art.h"
#include "platform/values/angle.h"
#include "platform/values/point.h"

namespace qor {

// Makes the open path of the arc on top of the current layer, running from `start` along `tangent`, and
// leaves its start, end, centre, tangent mark, sweep, radius and art in the global settings for the Arc tool.
// snapStep (degrees, 0 for none) snaps the sweep to a grid based on the tangent; radius 0 takes the radius
// that reaches the target. None, with nothing changed, without an open document, or when no such arc exists
// (the target straight ahead, straight along the normal, on the start point, so near the tangent line that
// the radius would be unbounded, or a sweep that snaps to 0).
hdi::core::Art createArcArt(hdi::core::Angle tangent, hdi::core::ArtboardPoint start, hdi::core::ArtboardPoint target,
                            double snapStep, double radius);

}  // namespace qor
