#pragma once
// Compares two SVG pictures by what is drawn: the visible shapes in painting order with their ids, fill
// and stroke (colours, gradients, widths, caps, joins, dashes, opacity), clipping and outlines. Outlines
// match when every point of one lies within the tolerance of the other, so a rectangle written as <rect>
// and as <path> compare equal.

#include "platform/host/io/svg_scene.h"

#include <string>
#include <vector>

namespace qorhost::svg {

// What differs, one line each; empty when the pictures match.
std::vector<std::string> compareScenes(const Scene& expected, const Scene& actual, double tolerance = 0.01);

}  // namespace qorhost::svg
