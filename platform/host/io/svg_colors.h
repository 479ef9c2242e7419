#pragma once
// Colour texts of SVG and CSS: the named colours, #rgb, #rrggbb and rgb() with numbers or percentages.

#include "platform/host/io/svg_scene.h"

#include <optional>
#include <string_view>

namespace qorhost::svg {

// The colour a text names, or nothing when the text is not a colour (none, url(), ... are not colours).
std::optional<Rgb> parseColor(std::string_view text);

}  // namespace qorhost::svg
