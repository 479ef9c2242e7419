#pragma once
// What the Line, Tangent Line and Arc tools share: where on a path a hit lies and the path's direction there,
// and the stroke-width texts of the Line tool's readouts.

#include "platform/framework/hit_data.h"
#include "platform/values/angle.h"

#include <string>

namespace qor {

// A place on a path: the bezier and the parameter on it.
struct PathPlace {
    int bezier = 0;
    double t = 0;
};

// Where a hit lies on its path; an anchor hit at the end of an open path is the end of its last bezier.
PathPlace placeOfHit(const hdi::core::HitData& hit);
// The path's direction of travel at a place (0 for art that is not a path or has no bezier there).
hdi::core::Angle pathDirectionAt(const hdi::core::Art& path, PathPlace place);
// The direction of the hit path at the hit; 0 when the hit is not on a path.
hdi::core::Angle hitDirection(const hdi::core::HitData& hit);

// What holds a path's style: the compound path it is an outline of (the outermost), else the path itself.
// A compound path is drawn with one style, so a style change of any of its members is the compound's.
hdi::core::Art styleHolder(const hdi::core::Art& path);

// A hit test for art and paths at the snap tolerance.
hdi::core::HitData hitForLines(hdi::core::ArtboardPoint at);

// "mm" while stroke widths are shown metric, else "pt".
std::string strokeUnit();
// A stroke width in that unit, with its suffix.
std::string strokeText(double points);

}  // namespace qor
