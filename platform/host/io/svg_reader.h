#pragma once
// Reads SVG into a Scene. Paths (every command, arcs included), rect (with rx/ry), circle, ellipse,
// line, polyline, polygon, groups, clip paths, linear and radial gradients, every transform form,
// fill and stroke from presentation attributes and style attributes with inheritance. Elements and
// properties it does not draw (text, images, patterns, filters, ...) are skipped with a warning.
// Malformed input is refused with an IoError that names the file, the line and what is wrong.

#include "platform/host/io/svg_scene.h"
#include "platform/values/number_bounds.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace qorhost::svg {

// Coordinates beyond the artboard's bound are refused as absurd.
using hdi::core::kMaxCoordinate;

Scene readScene(std::string_view text, const std::string& fileName);
Scene readSceneFile(const std::filesystem::path& path);
// The same, handing each shape (not those of clip paths) to `shapeRead` once it is read; it may move the
// shape's geometry from `path` into `outlines`.
Scene readSceneFile(const std::filesystem::path& path, const std::function<void(Node&)>& shapeRead);

}  // namespace qorhost::svg
