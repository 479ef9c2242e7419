#pragma once
// What the path extrusion, the outline extrusion and the draw settings on flat art share when they draw an
// outline: the detail and outline stroke styles, the facing of a piece of outline, the walk that cuts the
// back outline into pieces, and the width points of a detail piece that meets the silhouette on a curve.
// All work in the frame in which the depth axis (or the direction the art is seen along) is +x.

#include "geometry/projection.h"
#include "platform/framework/art.h"
#include "platform/values/angle.h"
#include "platform/values/path_style.h"
#include "platform/values/segpoint.h"
#include "platform/values/transform_matrix.h"

#include <optional>
#include <vector>

namespace qor {

// No fill; a black stroke of the given width with round caps and joins.
hdi::core::PathStyle roundStrokeStyle(double width);

// Upper pieces point up the screen; in the extrusion they are the hidden side of the solid.
enum class Facing { Upper, Lower };

// The facing of a direction met on the walk: upper in quadrants 1 and 2 and straight up the screen, lower
// otherwise (straight down and both directions along the depth axis included).
Facing facingOf(hdi::core::Angle tangent);
// The facing of an outline's first segment, by its direction at 0.05: also upper when that runs along the
// depth axis. Lower for fewer than two anchors.
Facing firstFacing(const std::vector<hdi::core::ArtboardSegPoint>& segs);

// One cut of the back outline: the piece ending at `anchor` faces `before`, the rest `after`.
struct OutlineCut {
    int anchor = 0;          // an anchor index of the whole outline
    bool last = false;       // the outline's last anchor: the final piece, nothing after it
    Facing before = Facing::Lower;
    Facing after = Facing::Lower;  // equal to `before` at the last anchor
    bool touchedTop = false;       // an anchor met up to here lies within 0.01 of `topEdge`
};

// Where a bend is judged: the art as drawn on its face, before the view foreshortened it, so that a solid has
// the same walls in every view. The map takes directions on the screen back onto the face the art lies in: the
// face of the first projection tag met on the art and its containers (up to a transformation object), else
// the left face (X and Y) of `fallback`, the view the art is extruded or drawn in. None for a face seen
// edge-on, whose bends no direction on the screen tells.
using FaceMap = std::optional<hdi::core::TransformMatrix>;
FaceMap screenToFace(const hdi::core::Art& art, const Projection& fallback);
// The same map for directions in a frame turned by `into` from the screen (art turned by `into` about (0, 0)).
FaceMap frameToFace(const FaceMap& screenToFace, hdi::core::Angle into);

// The cuts of an open outline, in order, ending with its last anchor. The run goes on smoothly through an
// anchor while the outline has at least 3 anchors from the last cut on, the directions on both sides of it
// differ by less than 5 degrees on the face (`toFace` takes them there: two straight segments in line run on,
// a straight side meeting a curve at 45 degrees is cut however the view squeezes it; with no face, the anchor
// must also be no corner: straight segments meeting, or a curve with its handle there retracted), neither runs
// along the depth axis, and the facing stays; `everySegment` cuts at every anchor. Beziers shorter than 0.05 points are
// passed over: the next one is compared with the one before them. A straight bezier that starts along the
// depth axis is upper. None for fewer than two anchors.
std::vector<OutlineCut> backOutlineCuts(const std::vector<hdi::core::ArtboardSegPoint>& segs, bool everySegment,
                                        double topEdge, const FaceMap& toFace = hdi::core::TransformMatrix{});

// The varied widths of a detail piece: at each end whose direction lies within 5 degrees of the depth axis
// (either way) and whose end bezier is curved, the stroke tapers from the outline width at the end to the
// detail width, through the points of the host's width function (the `invert` column for a hole). Nothing
// when the host offers no width function.
void applyVariedWidths(const hdi::core::Art& piece, bool invert, double outlineWidth, double detailWidth);
// Trims a varied width back to its two end points (a rim seen at the front of a recess).
void trimVariedWidths(const hdi::core::Art& line);

}  // namespace qor
