#pragma once
// Free functions on single paths and segment points that the extrusion, the draw settings, the path joining
// and the tools share. They keep no state; missing or unsuitable art gives an empty result.

#include "platform/framework/art.h"
#include "platform/values/angle.h"
#include "platform/values/segpoint.h"

#include <string>
#include <vector>

namespace qor {

// Puts both handles on one line through the anchor (lengths kept, corner flag cleared) when the tolerance
// is at least a quarter of the kink between them. Nothing when either handle is retracted.
void smoothJoinPoint(hdi::core::ArtboardSegPoint& seg, double toleranceDegrees);

// One anchor in place of two: at their midpoint, the second's in-handle and the first's out-handle (a
// handle retracted on both becomes the midpoint); never a corner.
hdi::core::ArtboardSegPoint mergeSegPoints(const hdi::core::ArtboardSegPoint& first,
                                           const hdi::core::ArtboardSegPoint& second);

// The directions in which the path leaves its first anchor and reaches its last. Nothing is written for
// art that is not a path or has no bezier.
void pathEndTangents(const hdi::core::Art& path, hdi::core::Angle& start, hdi::core::Angle& end);

// Which way a direction faces the x axis: 0 along it (within 0.01 degrees), -1 pointing up the screen
// (quadrants 1 and 2, and 90), 1 pointing down (quadrants 3 and 4, and 270), 2 for nothing else.
int classifyAxisDirection(hdi::core::Angle angle);

// Enclosure among paths, judged by each path's first anchor only. Art other than paths in the list, and the
// given path itself, take no part.
hdi::core::Art findEnclosingPath(const hdi::core::Art& path, const std::vector<hdi::core::Art>& list);
int findEnclosingPathIndex(const hdi::core::Art& path, const std::vector<hdi::core::Art>& list);
std::vector<hdi::core::Art> findEnclosedPaths(const hdi::core::Art& path, const std::vector<hdi::core::Art>& list);

// How the paths of a list (the members of a compound path) nest, each judged by its first anchor: `depth`
// counts the other paths enclosing it, and `parent` is the index of the innermost of them (the encloser that
// is itself enclosed by the most; -1 when none). A path enclosed by an odd number is a hole of its parent; one
// enclosed by an even number (none included) is an outline, a solid part of its own, such as a disc standing
// in a hole. A path without area (seen edge-on) encloses nothing. Art other than paths has depth and parent -1.
struct PathNesting {
    int depth = -1;
    int parent = -1;
    bool isHole() const { return depth % 2 == 1; }
    bool isOutline() const { return depth >= 0 && depth % 2 == 0; }
};
std::vector<PathNesting> findPathNesting(const std::vector<hdi::core::Art>& list);

// Which segments findDominantEdgeAngles takes as edges: every one by its chord, or only the straight ones
// (both handles on the chord), so that curved art such as an ellipse has no edges at all.
enum class EdgeSegments { AllByChord, StraightOnly };

// The directions (as lines, -90..90) of the longest chord between consecutive anchors and of the longest
// chord not parallel to it within the tolerance. Chords of 1/60 of the path's length or less do not count;
// a closed path's closing chord counts when both its anchors are corners. False, with nothing written,
// when there are not two such directions.
bool findDominantEdgeAngles(const hdi::core::Art& path, hdi::core::Angle& first, hdi::core::Angle& second,
                            double toleranceDegrees, EdgeSegments segments = EdgeSegments::AllByChord);

// A closed path is opened at anchor `index` (it then runs from that anchor round to it again; none is
// returned). An open path is split there: it keeps anchors 0..index, and the returned duplicate, just
// above it, keeps index..end; both are selected. None and no change for the end anchors of an open path,
// an index out of range, or art that is not a path.
hdi::core::Art openPathAtSegment(const hdi::core::Art& path, int index);

// The art's name as the host reports it (its kind's description when it has no name of its own).
std::string getArtName(const hdi::core::Art& art);

}  // namespace qor
