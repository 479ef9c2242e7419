#pragma once
// The path extruder with the face its path lies in given by the caller: a member of a compound path is
// extruded from a copy outside the compound, whose face (kept on the compound) the copy cannot find itself.

#include "core/plugin.h"
#include "engine/extrusion_outline.h"
#include "platform/framework/art.h"

namespace qor {

// Plugin::extrudePath, with `toFace` the map of screen directions onto the path's face (screenToFace).
hdi::core::Art extrudePathOnFace(Plugin& plugin, hdi::core::Art art, double depth, bool invert, bool compoundPart,
                                 bool seated, const FaceMap& toFace);

}  // namespace qor
