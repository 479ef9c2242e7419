#pragma once
// Boolean operations on filled areas, for the host's pathfinder action. Results keep the curves of the
// operands where lib2geom's boolean operations succeed; where they fail (touching or overlapping edges,
// self-intersections, fill rules they do not follow) the areas are combined as polygons within
// polygons::kFlattenTolerance instead. Every curve result is checked against the polygon result.

#include "platform/host/document/path_geometry.h"

#include <vector>

namespace qorhost {

// The area of a path or compound path taken as closed, by its fill rule.
struct Region {
    std::vector<Outline> outlines;
    FillRule rule = FillRule::NonZero;
};

// The outlines of the result: outer boundaries counter-clockwise on the screen and holes clockwise,
// nothing overlapping, so either fill rule paints it the same. Empty when nothing is left. Both throw
// std::range_error for coordinates too large to work on (beyond about 1e14 pt).
std::vector<Outline> uniteRegions(const std::vector<Region>& regions);
// What is left of `back` after removing every region of `front`.
std::vector<Outline> subtractRegions(const Region& back, const std::vector<Region>& front);
// What lies in both.
std::vector<Outline> intersectRegions(const Region& region, const Region& within);

}  // namespace qorhost
