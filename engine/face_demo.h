#pragma once
// A visible check of projecting: one flat drawing (a framed square with a circle and an "F" that shows
// which way is up) drawn six times in the current document and projected onto the top-left, top-right,
// left, right, bottom-left and bottom-right faces of a view.

#include "geometry/projection.h"
#include "platform/framework/art.h"

#include <vector>

namespace qor {

// Draws the six groups in a 3 x 2 grid of cells of the given size around centre, each projected about the
// middle of its cell and tagged, named "Qor Face Top Left", "Qor Face Top Right", "Qor Face Left",
// "Qor Face Right", "Qor Face Bottom Left", "Qor Face Bottom Right". Returns them in that order; empty
// without a document.
std::vector<hdi::core::Art> projectDrawingOntoFaces(const Projection& projection, hdi::core::ArtboardPoint centre,
                                                    double cellSize = 200.0);

}  // namespace qor
