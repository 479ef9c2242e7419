#pragma once
// SVG of what a person sees in a document: visible layers as groups, only the result group of plug-in
// art, symbol instances drawn out, clipping groups as clip paths, gradient fills as SVG gradients, strokes
// with width, caps, joins, miter limit and dashes, even-odd fills where set. Art names become ids (made
// valid and unique; the name itself is kept in data-name when it had to change). Hidden art is not
// written. The same document always gives the same text.

#include "platform/host/document/document.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qorhost {

// Throw IoError when the drawing, its symbol instances drawn out, would exceed the host's bounds. What the
// export had to leave out (a placed image's link that leads out of the document's folder) is told in
// `warnings`.
std::string writeSvg(const Document& doc, std::vector<std::string>* warnings = nullptr);
std::vector<std::string> exportSvg(const Document& doc, const std::filesystem::path& path);

// The link an exported image gets for the file name a placed or raster art holds: a name inside the
// document's folder, escaped for a link; nothing for an absolute name, one with a scheme or a drive, or one
// that leads out of the folder ("..": `why` says which), nor for an empty name (`why` empty).
std::optional<std::string> imageLink(const std::string& file, std::string* why = nullptr);

// A valid XML id made from a name: characters an id cannot hold become '_', and a name that cannot
// start an id gets a leading '_'.
std::string svgIdFromName(const std::string& name);

}  // namespace qorhost
