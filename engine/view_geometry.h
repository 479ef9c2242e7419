#pragma once
// Points and segment points in view (screen) coordinates, moved and turned through the current document
// view, and the handle squares drawn around a rectangle on the annotation layer. Without an open document the
// view functions return their input (the conversion gives (0, 0)).

#include "platform/values/angle.h"
#include "platform/values/color.h"
#include "platform/values/point.h"
#include "platform/values/rect.h"
#include "platform/values/segpoint.h"

#include <vector>

namespace qor {

// The square of side `size` centred on p.
hdi::core::Rect handleRect(hdi::core::Point p, double size);

// Eight handle squares at the corners and edge middles of r (top-left, top-centre, top-right, mid-right,
// bottom-right, bottom-centre, bottom-left, mid-left): all eight filled in white, then all eight outlined in
// the colour with line width 2. Draws only inside an annotator's draw callback.
void drawRectHandles(const hdi::core::Rect& r, hdi::core::Color colour, double size);

hdi::core::Point artboardToView(hdi::core::ArtboardPoint p);

// p moved `distance` view pixels along the screen direction.
hdi::core::Point offsetViewPoint(hdi::core::Point p, double distance, hdi::core::Angle angle);
// p turned about centre by the angle, counter-clockwise on the screen.
hdi::core::Point rotateViewPoint(hdi::core::Point p, hdi::core::Angle angle, hdi::core::Point centre);

// Every anchor and handle scaled about centre (x by sx, y by sy) and then turned by the angle about the view
// origin (0, 0).
std::vector<hdi::core::SegPoint> scaleRotateSegPoints(const std::vector<hdi::core::SegPoint>& points, double sx,
                                                      double sy, hdi::core::Angle angle, hdi::core::Point centre);
// Every anchor and handle moved by p - q.
std::vector<hdi::core::SegPoint> translateSegPoints(const std::vector<hdi::core::SegPoint>& points,
                                                    hdi::core::Point p, hdi::core::Point q);

}  // namespace qor
