#pragma once
// What the Line, Tangent Line and Arc tools keep between their events beyond the shared interaction state:
// the line last drawn or picked, the end of the line being drawn, whether the press was on a path's first
// anchor, the start direction the Arc tool last offered while hovering and whether this gesture made an arc.
// Held by value in qor::Plugin.

#include "platform/framework/art.h"
#include "platform/values/angle.h"
#include "platform/values/point.h"

namespace qor {

struct LineToolsState {
    // The line last drawn by any of the three tools, or the path last picked by a Line tool click.
    hdi::core::Art lastLineArt;
    // The end of the line being drawn; unset between gestures.
    hdi::core::ArtboardPoint endPoint = hdi::core::kUnsetPoint;
    // The Line tool's press was on the first anchor of an open path: a join reverses that path first.
    bool pressedFirstAnchor = false;
    // The start direction the Arc tool's hover offered; the Create Arc dialog starts from it.
    hdi::core::Angle hoverTangentAngle = hdi::core::Angle::radians(0);
    // The arc of this gesture (by a final drag pass or the dialog's OK), so that one left from an earlier
    // gesture is never named, styled or joined again.
    bool arcMade = false;
};

}  // namespace qor
