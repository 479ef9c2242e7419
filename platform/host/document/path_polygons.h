#pragma once
// Outlines as polygons, for the host's stroke outlining and boolean operations: beziers flattened to
// polylines within a tolerance, and the integer form the polygon clipper works on.

#include "platform/values/bezier.h"
#include "platform/host/document/path_geometry.h"

#include <polyclipping/clipper.hpp>

#include <vector>

namespace qorhost::polygons {

// Largest distance between a curve and the polyline that stands for it, in points.
inline constexpr double kFlattenTolerance = 0.0025;
// Clipper works on integers: coordinates are kept to 1e-4 pt.
inline constexpr double kClipperScale = 1e4;

using Point = hdi::core::ArtboardPoint;

// A flattened outline. corner[i] says whether the stroke turns at point i by a real corner (an anchor
// where the tangents differ) rather than along a smooth curve; start and end of open runs are corners.
struct Polyline {
    std::vector<Point> points;
    std::vector<bool> corner;
    bool closed = false;
};

// The outline as a polyline without repeated points (a closed one does not repeat its first point).
Polyline flatten(const Outline& o, double tol = kFlattenTolerance);

// Throws std::range_error for a coordinate that is not finite or too large for the clipper.
ClipperLib::IntPoint toClipper(Point p);
Point fromClipper(const ClipperLib::IntPoint& p);
ClipperLib::Path toClipper(const std::vector<Point>& pts);
// Outlines taken as closed, flattened.
ClipperLib::Paths toClipper(const std::vector<Outline>& outlines, double tol = kFlattenTolerance);
// Closed outlines of straight corner segments; outer boundaries run counter-clockwise on the screen
// (positive signed area), holes clockwise.
std::vector<Outline> fromClipper(const ClipperLib::Paths& paths);
// The area the polygons enclose by the non-zero rule, in square points.
double area(const ClipperLib::Paths& paths);
// Polygons made to enclose the same area by the non-zero rule with outer boundaries and holes running
// opposite ways and nothing overlapping.
ClipperLib::Paths normalized(const ClipperLib::Paths& paths, ClipperLib::PolyFillType rule);

}  // namespace qorhost::polygons
