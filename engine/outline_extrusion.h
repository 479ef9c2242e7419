#pragma once
// The light variant of extrusion drawn when only outlines are wanted: each path, its copy moved by the
// depth and one connecting line per anchor, all with the detail stroke, in a new group.

#include "geometry/projection.h"
#include "platform/framework/art.h"
#include "platform/values/path_style.h"

namespace qor {

struct OutlineExtrusionSettings {
    Projection working;        // its Z axis is the depth direction; a negative Z tilt turns it round
    double stepDist = 0.1;     // the clean-up's threshold
    double detailWidth = 0.25; // "extrudeDetailWt"
};

// Extrudes a path, or each path of a compound path, as outlines |depth| deep along the working
// projection's Z axis (the other side for a negative depth). The paths move into a new group just below
// the art, which is returned; nothing in it is named. Art of any other kind is returned unchanged.
hdi::core::Art extrudePathOutline(hdi::core::Art art, double depth, const OutlineExtrusionSettings& settings);

}  // namespace qor
