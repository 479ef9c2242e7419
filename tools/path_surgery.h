#pragma once
// Anchor-level edits the Tangent Line tool makes when it merges its line into the paths it touches:
// splitting a bezier at a parameter, retracting a handle, dropping the last anchor and appending the anchors
// of one path to another.

#include "tools/line_tools.h"

#include "platform/framework/art.h"

namespace qor {

// The anchor at a place, inserting one (a split of that bezier) unless the place is within 1e-4 of an
// existing anchor. The index of that anchor; -1 for art that is not a path or a place off the path.
int anchorAtPlace(const hdi::core::Art& path, PathPlace place);
// Retracts the handle that arrives at (in) or leaves (out) an anchor.
void retractInHandle(const hdi::core::Art& path, int anchor);
void retractOutHandle(const hdi::core::Art& path, int anchor);
// Drops the last anchor (never below one).
void dropLastAnchor(const hdi::core::Art& path);
// Appends every anchor of `source` to `target`.
void appendAnchors(const hdi::core::Art& target, const hdi::core::Art& source);
// A position (bezier index + parameter) as a place: a parameter within 1e-4 of 0 or 1 is read as that
// anchor, given as the start of the next bezier except at the end of the path, which is the end of the last.
PathPlace snappedPlace(double position, int bezierCount);

}  // namespace qor
