#pragma once
// Outlines as the document keeps them: straight segments and cubic Béziers only. The shapes of SVG's
// basic elements, drawn the way SVG defines them (start point and direction).

#include <2geom/elliptical-arc.h>
#include <2geom/pathvector.h>

namespace qorhost::svg {

// An elliptical arc as cubics of at most a quarter turn each, appended to `out` (which ends at the arc's
// start); a degenerate arc (a radius of 0) as a straight segment.
void appendArcAsCubics(Geom::Path& out, const Geom::EllipticalArc& arc);

// Closes an outline as files have always been read: a last straight segment that ends at the start becomes
// the closing side, and so does one more such segment before it (outlines were closed twice on reading).
void closeOutline(Geom::Path& path);

// A rectangle with corner radii (already clamped by the caller to half the sides); starts at the
// top edge after the top-left corner and runs clockwise on the screen.
Geom::Path rectPath(double x, double y, double w, double h, double rx, double ry);
// An ellipse of four quarter arcs starting at (cx + rx, cy), clockwise on the screen.
Geom::Path ellipsePath(double cx, double cy, double rx, double ry);

// Largest |coordinate| of any control point: 0 for an empty path, infinite when any is not a number.
double maxAbsCoordinate(const Geom::PathVector& pv);

}  // namespace qorhost::svg
