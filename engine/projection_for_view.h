#pragma once
// A projection turned so that its left face is the face of a view, so that work written for the left
// face (projecting with plane 9, extruding along Z) lands on any face or along any flat direction.

#include "geometry/projection.h"
#include "platform/values/angle.h"

#include <cstdint>

namespace qor {

// view: a projecting plane code 7..12; any other value asks for the free direction `angle` (a screen
// angle, flattened through the top-right face of the current projection to find the turn about Y).
// The base is the auxiliary projection while the tools use it, else the current one. The light
// projection is turned alike and becomes the shade projection, so that shading follows the face.
Projection projectionForView(std::int32_t view, hdi::core::Angle angle);

}  // namespace qor
