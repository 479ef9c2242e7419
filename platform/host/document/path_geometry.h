#pragma once
// Measures of path outlines, from segment points. A closed outline includes the bezier from its last
// anchor back to the first. Signed areas are positive for an outline that runs counter-clockwise on the
// screen (the sense of positive angles) and negative for a clockwise one.

#include "platform/host/document/segment_list.h"
#include "platform/values/bezier.h"
#include "platform/values/rect.h"
#include "platform/values/segpoint.h"

#include <optional>
#include <vector>

namespace qorhost {

struct Outline {
    std::vector<hdi::core::ArtboardSegPoint> segments;
    bool closed = false;
};

enum class FillRule { NonZero, EvenOdd };

// Beziers of an outline: n - 1 for an open outline of n anchors, n for a closed one (none for n < 2,
// except a closed outline of one anchor, which has its single closing bezier).
std::size_t bezierCount(const Outline& o);
std::optional<hdi::core::Bezier> bezierOf(const Outline& o, std::size_t i);

double outlineLength(const Outline& o);
// Signed area of the outline taken as closed.
double signedArea(const Outline& o);
// Signed area of several outlines together (a compound path): the sum.
double signedArea(const std::vector<Outline>& outlines);
// Whether p is inside the outlines taken as closed, by the fill rule. Points on the edge count as inside.
bool containsPoint(const std::vector<Outline>& outlines, hdi::core::ArtboardPoint p, FillRule rule);
// Exact bounds of the curves; nothing for an outline without anchors.
std::optional<hdi::core::ArtboardRect> outlineBounds(const std::vector<hdi::core::ArtboardSegPoint>& segments, bool closed);
std::optional<hdi::core::ArtboardRect> outlineBounds(std::span<const AnchorPoints> anchors, bool closed);
inline std::optional<hdi::core::ArtboardRect> outlineBounds(const Outline& o) { return outlineBounds(o.segments, o.closed); }
// Whether the outline is an ellipse as the host draws one: closed, four smooth anchors at the ends of two
// conjugate diameters with handles of the standard circle-arc length (any rotation or skew of a circle).
bool isEllipse(const Outline& o);

// Outlines the host makes. A rectangle runs from (left, top) to (right, top), (right, bottom) and
// (left, bottom), whatever the signs of its width and height. An ellipse inscribed in a rectangle has its
// anchors at the right, bottom (largest y), left and top.
std::vector<hdi::core::ArtboardSegPoint> rectangleSegments(const hdi::core::ArtboardRect& r);
std::vector<hdi::core::ArtboardSegPoint> ellipseSegments(const hdi::core::ArtboardRect& r);
// The handle length of a quarter circle of radius 1 drawn with one cubic bezier.
inline constexpr double kCircleKappa = 0.5522847498307936;

}  // namespace qorhost
