#pragma once
// A circular arc that leaves a start point along a tangent and ends on the ray from its centre towards a
// target: the Arc tool builds one on every drag step and the Create Arc dialog once.

#include "platform/framework/art.h"
#include "platform/values/angle.h"
#include "platform/values/point.h"

namespace qor {

// Why no arc was made.
enum class ArcRefusal {
    None,
    NoDocument,
    Unreadable,    // a value that is not a number
    AlongTangent,  // the target straight ahead of or behind the start, or on it
    Unbounded,     // the target so near the tangent line that the radius has no bound
    NoSweep,       // the arc's end is its start (a sweep of nothing, or snapped to nothing)
    HostRefused,   // the host made no path (a locked or hidden layer)
};

// Which way the arc turns: towards the target's side of the tangent, or the way the caller says.
enum class ArcTurn { TowardTarget, Clockwise, Counterclockwise };

// Makes the open path of the arc on top of the current layer, running from `start` along `tangent`, and
// leaves its start, end, centre, tangent mark, sweep, radius and art in the global settings for the Arc tool.
// snapStep (degrees, 0 for none) snaps the sweep to a grid based on the tangent; radius 0 takes the radius
// that reaches the target. None, with nothing changed, without an open document, or when no such arc exists
// (the target straight ahead, on the start point, so near the tangent line that the radius would be
// unbounded, or a sweep that snaps to 0). A target straight along the normal, on either side, is the far end
// of a half circle turning towards it. `why`, when given, receives the reason of a refusal (None for an arc).
hdi::core::Art createArcArt(hdi::core::Angle tangent, hdi::core::ArtboardPoint start, hdi::core::ArtboardPoint target,
                            double snapStep, double radius, ArcTurn turn = ArcTurn::TowardTarget,
                            ArcRefusal* why = nullptr);

}  // namespace qor
