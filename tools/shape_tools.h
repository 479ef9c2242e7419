#pragma once
// The Rectangle and Ellipse tools: a rectangle or ellipse drawn flat on the right, left or top face (the
// bottom face while the view looks from below) from one corner to the other, or from its centre with Alt,
// and projected onto the face. A click opens the tool's create dialog at the click point.

#include "core/plugin.h"
#include "platform/values/point.h"
#include "platform/values/rect.h"

#include <cstdint>

namespace qor {

// The flat rectangle dragged from `start` to the flat end point, with its signed width and height: Shift
// makes it a square (its side the larger distance, kept in the quadrant of the drag), Alt centres it on
// `start`. left/top is the start corner, right/bottom the end corner.
hdi::core::ArtboardRect flatShapeRect(hdi::core::ArtboardPoint start, hdi::core::ArtboardPoint flatEnd, bool shift,
                                      bool alt);

// The hover part of the two tools beyond the frame's face cycle: the cursor and the hint.
void trackShapeTool(Plugin& plugin, Plugin::ToolIndex tool);

}  // namespace qor
