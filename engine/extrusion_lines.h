#pragma once
// Spacing of the parallel lines drawn on the visible side of an extruded solid: layer lines, and thread
// lines when a fastener builder extrudes a threaded shank. More lines than one command may draw
// (kMaxRepeatCount) are spread evenly over the same length.

namespace qor {

struct LineSpacing {
    double spacing = 0.0;  // distance between neighbouring lines along the depth axis, points
    int count = 0;         // how many lines; none are drawn unless it is positive
};

// Thread lines: a pitch (document scale and depth foreshortening applied) never closer than twice the
// stroke width, as many as fit in the thread length.
LineSpacing threadLineSpacing(double strokeWidth, double pitch, double scaleFactor, double zScale,
                              double threadLength);
// Layer lines by divisions: `count` equal parts of the depth (no lines below one part).
LineSpacing layerLinesByDivisions(double count, double depth);
// Layer lines by distance: `distance` times `foreshortening` apart, never closer than `minSpacing`, as
// many as fit strictly inside the depth.
LineSpacing layerLinesByDistance(double distance, double foreshortening, double depth, double minSpacing);

}  // namespace qor
