// The Measure tool: a drag measures the page distance and, at once, the true distances it stands for on the
// left, right and top (or bottom) faces and along the auxiliary depth axis; a click sets an arc centre about
// which the next drag measures the angle between two directions. Values go to the Information panel, the
// chosen one beside the cursor, and every finished drag to the front of the history.

#include "core/document_units.h"
#include "core/drawing_scale.h"
#include "core/global_settings.h"
#include "core/measurement_format.h"
#include "core/plugin.h"
#include "engine/angle_snap.h"
#include "engine/edge_on.h"
#include "geometry/plane_transform.h"
#include "tools/drawn_axes.h"
#include "tools/face_code.h"
#include "tools/measure_state.h"
#include "tools/tool_events.h"
#include "tools/tool_frame.h"
#include "tools/tool_frame_state.h"

#include "platform/framework/annotation.h"
#include "platform/framework/art.h"
#include "platform/framework/current_document.h"

#include <cmath>
#include <optional>

namespace qor {

using hdi::core::Angle;
using hdi::core::ArtboardPoint;

namespace {

// anchorState values of the Measure tool (gGlobals.toolState).
enum : int { kNothingPending = 0, kCentreSet = 1, kMeasuringAngle = 2, kMeasuringDistance = 3 };

// The flattening planes of the faces. A distance on the top face is read on plane 1, an angle on plane 2;
// seen from below both are read on the bottom face's plane 5.
constexpr int kTopPlane = 1, kTopAnglePlane = 2, kLeftPlane = 3, kRightPlane = 4, kBottomPlane = 5;

// A level view is seen from above, as every tool and panel sees it: its level face is the top one.
int topPlane() { return viewFromBelow() ? kBottomPlane : kTopPlane; }
int topAnglePlane() { return viewFromBelow() ? kBottomPlane : kTopAnglePlane; }

constexpr const char* kCannotMeasure = "cannot be measured in this view";

// One scale rule for every distance: page and face lengths alike are shown at the drawing scale in force.
std::string distanceText(double points) {
    std::string text = scaledLengthText(points);
    for (std::size_t at = text.find("' "); at != std::string::npos; at = text.find("' ", at)) text.erase(at + 1, 1);
    return text;
}
// Every angle is shown in one range, -180 excluded to 180, whichever way it was found (an axis snapped to, a
// direction on the page or on a face).
std::string angleText(double degrees) { return formatNumber(shownAngle(degrees), 5, 0.0001); }

double directionOf(ArtboardPoint from, ArtboardPoint to) {
    return std::atan2(-(to.y - from.y), to.x - from.x) * 180 / M_PI;
}
double lengthOf(ArtboardPoint from, ArtboardPoint to) { return std::hypot(to.x - from.x, to.y - from.y); }
// The smaller angle between two directions, 0..180.
double angleBetween(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360);
    return d > 180 ? 360 - d : d;
}
ArtboardPoint along(ArtboardPoint from, double d, double degrees) {
    const double r = degrees * M_PI / 180;
    return {from.x + d * std::cos(r), from.y - d * std::sin(r)};
}

// The measure axis of the face an Alt drag along this screen line is read on: one that holds the axis the line
// draws and is not seen edge-on, so that it gives the axis's true length. X lies on the left and top faces, Z on
// the right and top, Y on the left and right; each is read on the first of these that is seen open. Where two
// axes share the line, the upright Y axis is read (a drag up the page measures a height), and of X and Z, which
// share the level line of a level view, X. The page value when no drawn axis lies on the line.
std::int32_t faceReadingAxisLine(Angle line, const Projection& v) {
    enum Axis { X, Y, Z };
    struct Drawn {
        Angle direction;
        double scale;
    };
    const Drawn axes[] = {{v.xAxis, v.xScale}, {v.yAxis, v.yScale}, {v.zAxis, v.zScale}};
    struct Choice {
        Axis axis;
        std::int32_t measureAxis[2];  // the faces that hold it, in order of preference
    };
    static constexpr std::int32_t kLeft = 1, kTop = 2, kRight = 3;
    const auto open = [&v](std::int32_t measureAxis) {
        const int plane = measureAxis == kLeft ? kLeftPlane : measureAxis == kRight ? kRightPlane : topPlane();
        return !seesFaceEdgeOn(plane, v);
    };
    const Choice choices[] = {{Y, {kLeft, kRight}}, {X, {kLeft, kTop}}, {Z, {kRight, kTop}}};
    for (const Choice& c : choices) {
        const Drawn& axis = axes[c.axis];
        if (!isDrawnScale(axis.scale) || !sameLine(axis.direction, line)) continue;
        for (int k = 0; k < 2; ++k)
            if (open(c.measureAxis[k])) return c.measureAxis[k];
    }
    return 0;
}

ArtboardPoint measuredPoint(const Plugin& p) {
    return snappedPoint(toolPointer(p), snapTolerance(), -1);
}

void measureDistance(Plugin& p) {
    MeasureState& m = p.measure;
    ToolFrameState& t = p.toolFrame;
    const ArtboardPoint start = gGlobals.downPoint;
    ArtboardPoint& current = gGlobals.currentPoint;
    const double d = lengthOf(start, current);
    double a = directionOf(start, current);
    if (gGlobals.shiftKey) {
        a = std::round(a / 45) * 45;
        current = along(start, d, a);
        t.hintText = "Drag to measure a distance constrained to 45°\nPress Alt to constrain to qor axis.";
        t.measureAxis = 0;
    } else if (gGlobals.altKey) {
        a = snapAngleToAxis(Angle::degrees(a), gGlobals.currentProjection).asDegrees();
        current = along(start, d, a);
        t.measureAxis = faceReadingAxisLine(Angle::degrees(a), gGlobals.currentProjection);
        t.hintText = "Drag to measure a distance along an axis.\nPress Shift to constrain to 45°.";
    } else if (gGlobals.useAuxProjectionForTools) {
        a = keepAngleWithin90(Angle::degrees(a), gGlobals.auxProjection.zAxis).asDegrees();
        current = along(start, d, a);
        t.measureAxis = 4;
        t.hintText = "Drag to measure a distance along the auxiliary depth axis.\nPress Shift to constrain to "
                     "45°.\nPress Alt to constrain to qor settings.";
    } else {
        t.hintText = "Drag to measure a distance.\nPress Shift to constrain to 45°.\nPress Alt to constrain to qor axis.";
    }
    auto setLength = [&m](std::size_t column, double points) {
        m.lengths[column] = points;
        m.distances[column] = distanceText(points);
    };
    setLength(kOrthoValue, d);
    m.angles[kOrthoValue] = angleText(a);
    m.edgeOn.fill(false);
    // The faces, and the auxiliary depth: along the auxiliary Z axis, which lies in the auxiliary right face.
    const struct {
        std::size_t column;
        int plane;
        const Projection* projection;
    } faces[] = {{kTopValue, topPlane(), &gGlobals.currentProjection},
                 {kRightValue, kRightPlane, &gGlobals.currentProjection},
                 {kLeftValue, kLeftPlane, &gGlobals.currentProjection},
                 {kAuxValue, kRightPlane, &gGlobals.auxProjection}};
    for (const auto& f : faces) {
        m.angles[f.column].clear();
        if (seesFaceEdgeOn(f.plane, *f.projection)) {
            m.edgeOn[f.column] = true;
            m.lengths[f.column] = std::nullopt;
            m.distances[f.column].clear();
            continue;
        }
        const ArtboardPoint onFace = projectPoint(current, start, f.plane, *f.projection);
        setLength(f.column, lengthOf(start, onFace));
        if (f.column != kAuxValue) m.angles[f.column] = angleText(directionOf(start, onFace));
    }
    if (gGlobals.mouseDown) hdi::core::Art::newLine(gGlobals.downPoint, current);
}

// The angle mode flattens about the centre onto each face. The auxiliary angle is read on the auxiliary
// left face, square to its depth axis, where the tools draw while they work in the auxiliary projection.
void measureAngle(Plugin& p) {
    MeasureState& m = p.measure;
    const ArtboardPoint centre = gGlobals.anchorPoint, start = gGlobals.downPoint, current = gGlobals.currentPoint;
    m.distances.fill("");
    m.lengths.fill(std::nullopt);
    m.angles[kOrthoValue] = angleText(angleBetween(directionOf(centre, start), directionOf(centre, current)));
    p.toolFrame.hintText = "Drag to find the difference between two angles.\nAnnotation shows left or right "
                           "face\nShift drag to annotate ortho value.";
    const struct {
        std::size_t column;
        int plane;
        const Projection* projection;
    } faces[] = {{kTopValue, topAnglePlane(), &gGlobals.currentProjection},
                 {kRightValue, kRightPlane, &gGlobals.currentProjection},
                 {kLeftValue, kLeftPlane, &gGlobals.currentProjection},
                 {kAuxValue, kLeftPlane, &gGlobals.auxProjection}};
    m.edgeOn.fill(false);
    for (const auto& f : faces) {
        if (seesFaceEdgeOn(f.plane, *f.projection)) {
            m.edgeOn[f.column] = true;
            m.angles[f.column].clear();
            continue;
        }
        const ArtboardPoint a = projectPoint(start, centre, f.plane, *f.projection);
        const ArtboardPoint b = projectPoint(current, centre, f.plane, *f.projection);
        m.angles[f.column] = angleText(angleBetween(directionOf(centre, a), directionOf(centre, b)));
    }
    if (gGlobals.mouseDown) {
        const double r = lengthOf(centre, start);
        const ArtboardPoint end = along(centre, r, directionOf(centre, current));
        hdi::core::Art::newLine(centre, start);
        hdi::core::Art::newLine(centre, end);
        // Counter-clockwise from the first to the second point: start with whichever makes the smaller turn.
        const double turn = Angle::degrees(directionOf(centre, end) - directionOf(centre, start)).normalized().asDegrees();
        if (turn <= 180)
            hdi::core::Art::newArc(centre, start, end);
        else
            hdi::core::Art::newArc(centre, end, start);
    }
    p.toolFrame.measureAxis = gGlobals.shiftKey ? 0 : (start.x > centre.x ? 3 : 1);
}

// The column of a measure axis (0 Ortho, 1 Left, 2 Top, 3 Right, 4 Aux); none for any other value.
std::optional<std::size_t> columnOfAxis(std::int32_t axis) {
    static constexpr std::size_t kColumns[] = {kOrthoValue, kLeftValue, kTopValue, kRightValue, kAuxValue};
    if (axis < 0 || axis > 4) return std::nullopt;
    return kColumns[axis];
}

// How the readout names a value.
const char* valueName(std::size_t column) {
    switch (column) {
    case kOrthoValue: return "Ortho face";
    case kLeftValue: return "Left face";
    case kTopValue: return viewFromBelow() ? "Bottom face" : "Top face";
    case kRightValue: return "Right face";
    default: return "Auxiliary depth";
    }
}

}  // namespace

void rewriteMeasuredDistances(MeasureState& m) {
    for (std::size_t k = 0; k < kValueCount; ++k)
        if (m.lengths[k]) m.distances[k] = distanceText(*m.lengths[k]);
    m.lastMeasuredDistance = m.lastMeasuredLength ? distanceText(*m.lastMeasuredLength) : "0";
}

std::string measureSentence(const MeasureState& m, std::int32_t axis) {
    const std::optional<std::size_t> column = columnOfAxis(axis);
    if (!column) return "";
    const std::size_t c = *column;
    if (m.edgeOn[c]) return std::string(valueName(c)) + " " + kCannotMeasure;
    if (c == kAuxValue) return std::string(valueName(c)) + " " + m.distances[c];
    std::string s;
    if (!m.angles[c].empty()) s += std::string(valueName(c)) + ", ";
    if (!m.distances[c].empty()) s += m.distances[c] + " at ";
    return s + m.angles[c];
}

std::optional<ArtboardPoint> Plugin::measureCentre() const {
    if (toolIndexOf(currentToolNumber) != kMeasureTool || gGlobals.toolState != kCentreSet) return std::nullopt;
    return gGlobals.anchorPoint;
}

void Plugin::setMeasureCentre(std::optional<ArtboardPoint> centre) {
    if (toolIndexOf(currentToolNumber) != kMeasureTool) return;
    gGlobals.toolState = centre ? kCentreSet : kNothingPending;
    gGlobals.anchorPoint = centre.value_or(hdi::core::kUnsetPoint);
    hdi::core::annotation::invalidateAll();
}

std::string shownDistance(const MeasureState& m, std::size_t column) {
    return column < kValueCount && m.edgeOn[column] ? "edge-on" : m.distances.at(column);
}

void Plugin::onMeasureToolTrackCursor() {
    if (!annotator.isActive()) annotator.activate();
    cursors[kCrossCursor].makeCurrent();
    if (gGlobals.toolState == kCentreSet)
        toolFrame.hintText = "Click and drag to draw an arc to measure\n     the difference between two angles.\n"
                             "Shift drag to constrain to nearest 45°.\nAlt drag to constrain to qor angles.";
    else
        toolFrame.hintText = "Click and drag to measure a distance.\nShift drag to constrain to nearest 45°.\n"
                             "Alt drag to constrain to qor angles.\nClick to define an arc center, then click and "
                             "drag\nto measure the difference between two angles.";
}

void Plugin::onMeasureToolMouseDown() {
    pressTool(*this, kMeasureTool);
    gGlobals.toolState = gGlobals.toolState == kCentreSet ? kMeasuringAngle : kMeasuringDistance;
}

void Plugin::onMeasureToolDrag() {
    readModifiers();
    gGlobals.currentPoint = measuredPoint(*this);
    findViewAtPoint(gGlobals.currentPoint);
    if (gGlobals.toolState == kMeasuringAngle)
        measureAngle(*this);
    else
        measureDistance(*this);
    updateMeasureInfo(false);
    const std::int32_t axis = toolFrame.measureAxis;
    toolFrame.hintReadout = measureSentence(measure, axis);
    measure.lastMeasuredLength = std::nullopt;
    if (const std::optional<std::size_t> c = columnOfAxis(axis)) measure.lastMeasuredLength = measure.lengths[*c];
    measure.lastMeasuredDistance = measure.lastMeasuredLength ? distanceText(*measure.lastMeasuredLength) : "0";
    hdi::core::annotation::invalidateAll();
}

void Plugin::onMeasureToolMouseUp() {
    unregisterDragKeys();
    releaseRefusals(*this);
    gGlobals.upPoint = measuredPoint(*this);
    const bool click = releaseIsClick(gGlobals.downPoint, gGlobals.upPoint, ClickTest::Distance);
    // Nothing of the gesture stays set: a flag left over would keep actions from being recorded.
    gGlobals.clearInteractionFlags();
    gGlobals.mouseDown = false;
    gGlobals.dragged = false;
    if (click) {
        gGlobals.anchorPoint = gGlobals.upPoint;
        gGlobals.toolState = kCentreSet;
        return;
    }
    const MeasureState& m = measure;
    const auto row = [&m](std::size_t c) {
        if (m.edgeOn[c]) return std::string(kCannotMeasure);
        return c == kAuxValue ? m.distances[c] : m.distances[c] + " @ " + m.angles[c];
    };
    const std::string entry = "Ortho  " + m.distances[kOrthoValue] + " @ " + m.angles[kOrthoValue] + "\n" +
                              "Left   " + row(kLeftValue) + "\n" + "Right  " + row(kRightValue) + "\n" +
                              (viewFromBelow() ? "Bottom " : "Top    ") + row(kTopValue) + "\n" + "Auxiliary " +
                              row(kAuxValue) + "\n\n";
    measure.measurementHistory = entry + measure.measurementHistory;
    // The Information panel offers the history now that there is one (its readout stays as measured).
    updateMeasureInfo(false);
    gGlobals.anchorPoint = hdi::core::kUnsetPoint;
    gGlobals.toolState = kNothingPending;
    cursors[kCrossCursor].makeCurrent();
    toolFrame.hintReadout.clear();
    toolFrame.measureAxis = 0;
    hdi::core::annotation::invalidateAll();
    if (!annotator.isActive()) annotator.activate();
}

}  // namespace qor
