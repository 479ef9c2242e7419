#pragma once
// The filled area a stroke paints: the outline the host's "outline stroke" action turns a stroked path
// into. Curves are followed within polygons::kFlattenTolerance; straight-edged paths give exact corners.

#include "platform/values/path_style.h"
#include "platform/host/document/path_geometry.h"

#include <vector>

namespace qorhost {

// The outline of the stroke of the outlines (the members of a compound path, or a single path) with the
// stroke's width, caps, joins, miter limit and dashes: closed polygons, outer boundaries counter-clockwise on
// the screen and holes clockwise, nothing overlapping. Empty when the stroke paints nothing (a width that is not a
// positive number, or a butt-capped path without length).
// Throws std::range_error for coordinates too large to work on (beyond about 1e14 pt).
std::vector<Outline> strokeOutline(const std::vector<Outline>& outlines, const hdi::core::StrokeStyle& stroke);

}  // namespace qorhost
