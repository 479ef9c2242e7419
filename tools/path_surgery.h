#pragma once
// How the Line, Arc and Tangent Line tools join what they draw to the paths it meets: the one rule a join keeps
// (the paths keep their paint, no filled area appears that nobody drew, the line drawn still shows), cutting a
// path where a line meets it (on a segment, at an inner anchor, at an end anchor), and the anchor-level edits of
// a weld: splitting a bezier, retracting a handle, merging two paths end to end.

#include "tools/line_tools.h"

#include "platform/framework/art.h"
#include "platform/values/path_style.h"

namespace qor {

// The paint a path is drawn with: the outermost compound path's when it is an outline of one.
hdi::core::PathStyle drawnPaint(const hdi::core::Art& path);

// Whether two paints draw alike: the same fill where either fills, the same stroke where either strokes (the
// colour of a fill or stroke that is off shows nowhere).
bool paintsDrawAlike(const hdi::core::PathStyle& a, const hdi::core::PathStyle& b);

// Whether one path drawn with `paint`, made by a join, shows what the user drew: it strokes, so that the line or
// arc joined into it still shows, and, filled, it has no free end (the far end of an open piece it took in),
// across which its fill would close over area nobody drew.
bool joinShowsWhatWasDrawn(const hdi::core::PathStyle& paint, bool freeEnd);

// Which way a drawn line meets a path: it leaves the path there (its start), or arrives at it (its end).
enum class LineMeets { Leaving, Arriving };

// A path cut where a line meets it: the piece the line continues, and the rest (none when nothing was cut off).
struct PathCut {
    hdi::core::Art piece;
    hdi::core::Art rest;
    bool reversed = false;  // the piece runs against the path's own direction
};

// Cuts `path` at `place` for a line running along `along` there. The piece a line leaving the path continues
// ends at the place, arriving along the line; the piece a line arriving at it continues starts there, leaving
// along the line.
// - A closed path is opened at the place (at the anchor there, or at one inserted) and turned to run along the
//   line; the whole of it is the piece.
// - An open path is cut at an inner anchor or at a place inside a curved bezier (an anchor inserted there): of
//   the part before the place and the part after it, the piece is the one that meets the line within
//   `turnLimit` degrees; it takes the path's place, and the rest lies just above it, in the same group. At an end
//   anchor nothing is cut: the whole path is the piece, when it meets the line within the limit.
// Nothing changes and no piece is given for a place off the path or inside a straight bezier, a closed path or a
// place inside an open one where `cutInside` is false, and where no part meets the line within the limit (the
// joint would turn back on the path).
PathCut cutPathAt(const hdi::core::Art& path, PathPlace place, hdi::core::Angle along, LineMeets meets,
                  double turnLimit, bool cutInside);

// The end merge: `second`, which starts where `first` ends, is added to `first`, one anchor where they meet that
// arrives as `first` arrives and leaves as `second` leaves. The anchors are written into `first`, or into
// `second` when `intoSecond` (which keeps its paint and its place); the other path is disposed of, with a
// group it leaves empty. The joined path.
hdi::core::Art mergePathEnds(const hdi::core::Art& first, const hdi::core::Art& second, bool intoSecond);

// The anchor at a place, inserting one (a split of that bezier) unless the place is within 1e-4 of an
// existing anchor. The index of that anchor; -1 for art that is not a path or a place off the path.
int anchorAtPlace(const hdi::core::Art& path, PathPlace place);
// Retracts the handle that arrives at (in) or leaves (out) an anchor.
void retractInHandle(const hdi::core::Art& path, int anchor);
void retractOutHandle(const hdi::core::Art& path, int anchor);
// A position (bezier index + parameter) as a place: a parameter within 1e-4 of 0 or 1 is read as that
// anchor, given as the start of the next bezier except at the end of the path, which is the end of the last.
PathPlace snappedPlace(double position, int bezierCount);

}  // namespace qor
