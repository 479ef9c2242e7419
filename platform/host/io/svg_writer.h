#pragma once
// SVG of what a person sees in a document: visible layers as groups, only the result group of plug-in
// art, symbol instances drawn out, clipping groups as clip paths, gradient fills as SVG gradients, strokes
// with width, caps, joins, miter limit and dashes, even-odd fills where set. Art names become ids (made
// valid and unique; the name itself is kept in data-name when it had to change). Hidden art is not
// written. The same document always gives the same text.

#include "platform/host/document/document.h"

#include <filesystem>
#include <string>

namespace qorhost {

// Throw IoError when the drawing, its symbol instances drawn out, would exceed the host's bounds.
std::string writeSvg(const Document& doc);
void exportSvg(const Document& doc, const std::filesystem::path& path);  // throws IoError

// A valid XML id made from a name: characters an id cannot hold become '_', and a name that cannot
// start an id gets a leading '_'.
std::string svgIdFromName(const std::string& name);

}  // namespace qorhost
