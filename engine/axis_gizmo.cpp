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

std::array<SegPoint, 5> gizmoUnitCircle() {
    constexpr double k = kGizmoKappa;
    const SegPoint top({0, 1}, {-k, 1}, {k, 1});
    return {top, SegPoint({1, 0}, {1, k}, {1, -k}), SegPoint({0, -1}, {k, -1}, {-k, -1}),
            SegPoint({-1, 0}, {-1, -k}, {-1, k}), top};
}

hdi::core::Color gizmoAxisColor(int axis) {
    switch (axis) {
    case 1: return hdi::core::Color::blue();
    case 2: return {0, 0.75, 0.25};
    default: return hdi::core::Color::red();
    }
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
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return p.xScale != 0 || p.yScale != 0 || p.zScale != 0;
}

// A cubic from a to b through the handles, sampled evenly in t (end excluded).
void sampleCubic(const SegPoint& a, const SegPoint& b, int steps, std::vector<Point>& out) {
    for (int i = 0; i < steps; ++i) {
        const double t = static_cast<double>(i) / steps, u = 1 - t;
        const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
        out.push_back({b0 * a.p.x + b1 * a.out.x + b2 * b.in.x + b3 * b.p.x,
                       b0 * a.p.y + b1 * a.out.y + b2 * b.in.y + b3 * b.p.y});
    }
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
        if (v.tilt > kGizmoRingMinTilt || v.tilt < -kGizmoRingMinTilt) {
            const std::vector<SegPoint> unit(circle.begin(), circle.end());
            ring = translateSegPoints(
                scaleRotateSegPoints(unit, w * Angle::degrees(v.tilt).sine(), w, v.ring, Point(0, 0)), m,
                Point(0, 0));
        }
        const Point tip = offsetViewPoint(m, w * v.scale, v.tip);
        const Point tail = rotateViewPoint(tip, Angle::degrees(180), m);
        arrow = {tail, m, tip};
    }
    annotator.activate();
}

void Plugin::drawAxisGizmo() const {
    namespace an = hdi::core::annotation;
    const std::vector<Point>* arrows[] = {&gizmoArrowX, &gizmoArrowY, &gizmoArrowZ};
    const std::vector<SegPoint>* rings[] = {&gizmoRingX, &gizmoRingY, &gizmoRingZ};
    for (int i = 0; i < 3; ++i) {
        const std::vector<Point>& arrow = *arrows[i];
        if (arrow.size() != 3) continue;
        an::setColor(gizmoAxisColor(i + 1));
        an::drawLine(arrow[0], arrow[2]);
        const std::vector<SegPoint>& ring = *rings[i];
        if (ring.size() < 2) continue;
        // The annotation layer draws no curves: each arc becomes a fine polygon.
        constexpr int kStepsPerArc = 16;
        std::vector<Point> outline;
        for (std::size_t k = 0; k + 1 < ring.size(); ++k) sampleCubic(ring[k], ring[k + 1], kStepsPerArc, outline);
        an::drawPolygon(outline, true, false);
    }
}

}  // namespace qor
