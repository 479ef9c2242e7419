#pragma once
// The engine's drawing steps a transformation object's result goes through: the draw settings on flat
// projected art, and the extrusion of an art tree. Both run in the working projection and with the active
// draw settings, which the caller has set.

#include "geometry/projection.h"
#include "platform/framework/art.h"

namespace qor {

class Plugin;

// The draw settings on flat art seen along direction; the art that stands in its place.
hdi::core::Art drawFlatObjectArt(Plugin& plugin, hdi::core::Art art, hdi::core::Angle direction,
                                 const Projection& projection);
// The art extruded by depth; the extrusion made (empty when nothing was extruded).
hdi::core::Art extrudeObjectArt(Plugin& plugin, hdi::core::Art art, double depth, bool seated);

}  // namespace qor
