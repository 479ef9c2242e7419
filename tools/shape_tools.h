#pragma once
// The Rectangle and Ellipse tools: a rectangle or ellipse drawn flat on the right, left or top face (the
// bottom face while the view looks from below) from one corner to the other, or from its centre with Alt,
// and projected onto the face. A click opens the tool's create dialog at the click point.

#include "core/plugin.h"
#include "geometry/projection.h"
#include "platform/values/point.h"
#include "platform/values/rect.h"

#include <cstdint>

namespace qor {

// The planes a face code draws with: the end point is flattened onto the face's flat plane and the shape is
// projected back with the projecting plane (7..12). The top codes stand for the bottom face from below.
int shapeFlattenPlane(std::int32_t faceCode, bool fromBelow);
int shapeProjectPlane(std::int32_t faceCode, bool fromBelow);

// The end point under the cursor flattened about the start onto the plane that projecting with `projectPlane`
// maps back onto the face, so that the projected corner lands under the cursor again.
hdi::core::ArtboardPoint flattenForShape(hdi::core::ArtboardPoint cursor, hdi::core::ArtboardPoint start,
                                         int projectPlane, const Projection& projection);

// The flat rectangle dragged from `start` to the flat end point, with its signed width and height: Shift
// makes it a square (its side the larger distance, kept in the quadrant of the drag), Alt centres it on
// `start`. left/top is the start corner, right/bottom the end corner.
hdi::core::ArtboardRect flatShapeRect(hdi::core::ArtboardPoint start, hdi::core::ArtboardPoint flatEnd, bool shift,
                                      bool alt);

// The hover part of the two tools beyond the frame's face cycle: the cursor and the hint.
void trackShapeTool(Plugin& plugin, Plugin::ToolIndex tool);

}  // namespace qor
