#pragma once
// The point of a path at which a line from an outside point touches it: the Tangent Line tool finds both
// ends of its line this way, walking along the path from where the user clicked it.

#include "platform/framework/hit_data.h"
#include "platform/values/point.h"

namespace qor {

// Walks along the hit path, forward and then backward from the hit, to where the path's tangent points at
// `outside`. True when found: the tangent at `point` points at the outside point within the angle tolerance
// (the place where the tangent line runs through it, when the walk stepped over that place or starts on it);
// `position` is the bezier index + curve parameter there (a hit on an open path's last anchor is the end of its
// last bezier). False when there is no hit (position 0), when the hit lies closer to the outside point than the
// snap distance, when the hit bezier is straight, or when no place of the path touches within the tolerance
// before the walk gives up (the difference growing beyond that at the hit, a smallest difference that stays short
// of touching, a straight bezier, a corner, an open path's ends); position and point are then the hit's.
// The step along the path is the `stepDist` setting, kept within 0.001..1 points (the setting takes the kept
// value); the angle tolerance is 0.1 x `stepDist` degrees.
bool findPathTangentPoint(hdi::core::ArtboardPoint outside, const hdi::core::HitData& hit, double& position,
                          hdi::core::ArtboardPoint& point);

}  // namespace qor
