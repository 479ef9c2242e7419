/*
 * Turns an object's projection into the view-space line and ring of one model axis. Each build
 * empties the six shared lists, settles the anchor and stores it in the global settings, then
 * fills at most one arrow and one ring for the axis chosen there. The annotator is activated last,
 * once the lists are complete.
 */
#include "engine/axis_gizmo.h"

#include "core/global_settings.h"
#include "core/plugin.h"
#include "engine/view_geometry.h"
#include "platform/framework/annotation.h"
#include "platform/framework/illustrator.h"

#include <cmath>
#include <initializer_list>

namespace qor {

using hdi::core::Angle;
using hdi::core::ArtboardPoint;
using hdi::core::Point;
using hdi::core::SegPoint;

// Handles of length k keep each quarter on the circle at its middle: from (0, 1) to (1, 0) both
// coordinates there are (4 + 3k) / 8, about 0.7071.
std::array<SegPoint, 5> gizmoUnitCircle() {
    constexpr double k = kGizmoKappa;
    const SegPoint top({0, 1}, {-k, 1}, {k, 1});
    return {top, SegPoint({1, 0}, {1, k}, {1, -k}), SegPoint({0, -1}, {k, -1}, {-k, -1}),
            SegPoint({-1, 0}, {-1, -k}, {-1, k}), top};
}

namespace {

struct AxisView {
    double tilt;  // out of the screen plane
    Angle ring;   // direction of the ring's foreshortened axis
    double scale; // foreshortening of the axis line
    Angle tip;    // direction of the line's tip
};

bool axisView(const Projection& p, int axis, AxisView& out) {
    switch (axis) {
    case 1: out = {p.xTilt, p.xAxis, p.xScale, p.xAxis}; return true;
    // The line's tip points against yAxis, while the ring can use yAxis itself, since a half turn
    // leaves an ellipse unchanged.
    case 2: out = {p.tilt, p.yAxis, p.yScale, p.yAxis + Angle::degrees(180)}; return true;
    case 3: out = {p.zTilt, p.zAxis, p.zScale, p.zAxis}; return true;
    default: return false;
    }
}

// A record no builder has filled (an object not rebuilt yet) foreshortens every axis to nothing, which no
// view does: the squares of the three scales of a view always add up to 2.
bool isDrawableProjection(const Projection& p) {
    const double values[] = {p.xTilt, p.tilt, p.zTilt, p.xScale, p.yScale, p.zScale,
                             p.xAxis.asDegrees(), p.yAxis.asDegrees(), p.zAxis.asDegrees()};
    // This has to come before the test for zero: a NaN scale compares unequal to 0 and would pass
    // it.
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return p.xScale != 0 || p.yScale != 0 || p.zScale != 0;
}

}  // namespace

void Plugin::buildAxisGizmo(Projection projection, ArtboardPoint pin, const GizmoObject* object) {
    for (auto* list : {&gizmoArrowX, &gizmoArrowY, &gizmoArrowZ}) list->clear();
    for (auto* list : {&gizmoRingX, &gizmoRingY, &gizmoRingZ}) list->clear();
    if (!object) {
        hdi::core::annotation::invalidateAll();
        return;
    }
    if (object->art.isEmpty() || !object->art.isPluginArt()) return;

    const std::array<SegPoint, 5> circle = gizmoUnitCircle();
    // A given pin is used as it is. Otherwise a source centre of (100, 50) with offsets (10, 0)
    // and (0, 5) puts it at (110, 55).
    if (hdi::core::isUnset(pin))
        pin = object->art.pluginGroup().editArt().bounds().center() + object->anchorOffset + object->moveOffset;
    gGlobals.anchorPoint = pin;

    const Point m = artboardToView(pin);
    const double w = kGizmoSizePerScreenHeight * hdi::core::Illustrator::screenSize().height;
    const int axis = gGlobals.xformAxis;
    AxisView v{};
    if (isDrawableProjection(projection) && axisView(projection, axis, v)) {
        std::vector<Point>& arrow = axis == 1 ? gizmoArrowX : axis == 2 ? gizmoArrowY : gizmoArrowZ;
        std::vector<SegPoint>& ring = axis == 1 ? gizmoRingX : axis == 2 ? gizmoRingY : gizmoRingZ;
        // The ring's half-width is w times the sine of the tilt. With w = 108, from a screen 1080
        // high, a tilt of 30 degrees gives 54, but 2 degrees gives under 4, almost a line. A
        // negative tilt only mirrors the ring.
        if (v.tilt > kGizmoRingMinTilt || v.tilt < -kGizmoRingMinTilt) {
            const std::vector<SegPoint> unit(circle.begin(), circle.end());
            ring = translateSegPoints(
                scaleRotateSegPoints(unit, w * Angle::degrees(v.tilt).sine(), w, v.ring, Point(0, 0)), m,
                Point(0, 0));
        }
        const Point tip = offsetViewPoint(m, w * v.scale, v.tip);
        // Turning the tip half round the anchor keeps the anchor in the middle of the line,
        // however short the axis is drawn.
        const Point tail = rotateViewPoint(tip, Angle::degrees(180), m);
        arrow = {tail, m, tip};
    }
    annotator.activate();
}

}  // namespace qor
