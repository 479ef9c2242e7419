// The Scale, Rotate and Shear tools: each works within one face of the view about an anchor point. A click
// sets the anchor, a double click (or an Alt click) opens the tool's numeric dialog, a drag transforms the
// selection in the face's flat space. Drags are provisional: the host takes back each drag event's change
// before the next, so every event applies the whole transformation from the state at mouse down, and the
// mouse up applies the final one once more.

#include "tools/transform_tools.h"

#include "core/global_settings.h"
#include "core/host_actions.h"
#include "core/measurement_format.h"
#include "core/plugin.h"
#include "engine/angle_snap.h"
#include "engine/edge_on.h"
#include "engine/selection.h"
#include "engine/view_geometry.h"
#include "geometry/plane_transform.h"
#include "geometry/plane_type.h"
#include "geometry/projection_trig.h"
#include "tools/face_code.h"
#include "tools/tool_events.h"
#include "tools/tool_frame.h"
#include "tools/tool_frame_state.h"

#include "platform/framework/annotation.h"
#include "platform/framework/current_document.h"
#include "platform/framework/illustrator.h"

#include <cmath>
#include <numbers>

namespace qor {

using hdi::core::Angle;
using hdi::core::ArtboardPoint;

double directionDegrees(ArtboardPoint a, ArtboardPoint b) {
    const double d = std::atan2(-(b.y - a.y), b.x - a.x) * 180 / std::numbers::pi;
    return d <= -180 ? d + 360 : d;
}

double roundAwayFromZero(double value, double step) {
    const double k = std::floor(std::fabs(value) / step + 0.5);
    return std::copysign(k * step, value) + 0.0;
}

ScaleFactors scaleFactorsFor(ArtboardPoint a, ArtboardPoint s, ArtboardPoint c) {
    auto ratio = [](double num, double den) { return num == 0 || den == 0 ? 1.0 : num / den; };
    return {ratio(std::fabs(a.x - c.x), std::fabs(a.x - s.x)), ratio(std::fabs(a.y - c.y), std::fabs(a.y - s.y))};
}

std::int32_t constrainedScaleFace(std::int32_t code, ArtboardPoint anchor, ArtboardPoint start, ArtboardPoint current,
                                  bool shift) {
    const std::int32_t base = code <= 3 ? 1 : code <= 6 ? 4 : 7;
    // Right and left: a horizontal drag scales horizontally only; the top face the other way round.
    const std::int32_t horizontal = base == 7 ? 9 : base + 1, vertical = base == 7 ? 8 : base + 2;
    if (shift) {
        const double d = snapAngleToGrid(directionDegrees(start, current), 0, 90, 90);
        return d == 0 || d == 180 ? horizontal : vertical;
    }
    double d = directionDegrees(anchor, start);
    if (base == 1) d = snapAngleToGrid(d, 0, 90, 5);
    constexpr double kExact = 1e-9;
    if (std::fabs(d) < kExact || std::fabs(std::fabs(d) - 180) < kExact) return horizontal;
    if (std::fabs(std::fabs(d) - 90) < kExact) return vertical;
    return code;
}

ShearDrag shearFor(ArtboardPoint a, ArtboardPoint s, ArtboardPoint p, bool vertical) {
    ShearDrag out;
    out.axis = vertical ? 270 : 0;
    const ArtboardPoint q = vertical ? ArtboardPoint(a.x, s.y) : ArtboardPoint(s.x, a.y);
    if (q.equalsWithin(s, 1e-12) || q.equalsWithin(p, 1e-12)) return out;
    double amount = std::fmod(directionDegrees(q, s) - directionDegrees(q, p), 180.0);
    if (amount > 90) amount -= 180;
    if (amount <= -90) amount += 180;
    out.amount = amount + 0.0;
    return out;
}

namespace {

using Tool = Plugin::ToolIndex;

const Projection& workingProjection() {
    return gGlobals.useAuxProjectionForTools ? gGlobals.auxProjection : gGlobals.currentProjection;
}

// The planes of a face code; the top codes stand for the bottom face from below.
int flattenPlane(std::int32_t code) { return faceFlattenPlane(code, viewFromBelow()); }
int projectPlane(std::int32_t code) { return faceProjectPlane(code, viewFromBelow()); }

ArtboardPoint flatten(ArtboardPoint p, std::int32_t code) {
    return projectPoint(p, gGlobals.anchorPoint, flattenPlane(code), workingProjection());
}

// The hover's cursor and face cycle; whether the face changed.
bool hoverFace(Plugin& p, Tool tool) {
    p.cursors[kCursIso].makeCurrent();
    return trackFace(p, tool);
}

void redrawIf(bool changed) {
    if (changed) hdi::core::annotation::invalidateAll();
}

void anchorOnSelection() {
    if (hdi::core::isUnset(gGlobals.anchorPoint)) gGlobals.anchorPoint = selectionReferencePoint();
}

double previewLength() { return fromZoomed(hdi::core::Illustrator::screenSize().width / 4); }

// Four arms from the anchor, lying in the face.
void previewCross(Plugin& p, int plane) {
    std::vector<hdi::core::Point>& pts = p.toolFrame.previewPoints;
    pts.clear();
    const ArtboardPoint a = gGlobals.anchorPoint;
    const double l = previewLength();
    for (double deg : {0.0, 90.0, 180.0, 270.0})
        pts.push_back(artboardToView(projectPoint(a.moved(l, Angle::degrees(deg)), a, plane, workingProjection())));
}

ArtboardPoint pointerSnapped(const Plugin& p) { return snappedPoint(toolPointer(p), snapTolerance(), -1); }

// The press is where every drag of the gesture starts from.
void mouseDown(Plugin& p, Tool tool, bool anchorFromSelection) {
    if (!documentHasSelection()) return;
    pressTool(p, tool);
    if (anchorFromSelection && gGlobals.toolState != 1) anchorOnSelection();
}

// A click or double click at mouse up; false for the end of a drag.
enum class Release { Drag, Click, DoubleClick };
Release release(Plugin& p, Tool tool) {
    if (!releaseIsClick(gGlobals.downPoint, gGlobals.currentPoint, ClickTest::Distance)) return Release::Drag;
    const bool alt = p.tools[tool].optionKeyDown();
    const bool twice = p.isDoubleClick();
    return twice || alt ? Release::DoubleClick : Release::Click;
}

void openDialog(Plugin& p, Plugin::NumericDialog which) {
    switch (which) {
        case Plugin::NumericDialog::Scale: p.updateScaleDialog(false); break;
        case Plugin::NumericDialog::Rotate: p.updateRotateDialog(false); break;
        default: p.updateShearDialog(false); break;
    }
    p.runNumericDialog(which);
}

// On a face seen edge-on a drag transforms nothing: the readout says why in place of its numbers, and the
// release's final pass tells it.
bool refusedOnEdgeOnFace(Plugin& p, int plane, const char* verb) {
    if (!seesFaceEdgeOn(plane, workingProjection())) return false;
    const std::string why = edgeOnRefusal(verb);
    std::string& hint = p.toolFrame.hintText;
    hint = hint.empty() ? why : hint + "\n" + why;
    p.toolFrame.dragApplied = false;
    if (!gGlobals.dragged && !gGlobals.mouseDown) p.tellRefusal(why);
    gGlobals.dragged = true;
    gGlobals.mouseDown = false;
    hdi::core::annotation::invalidateAll();
    return true;
}

std::string percent(double factor) { return numberToText(factor * 100, -1) + "%"; }

std::string degrees(double a) { return formatNumber(a, 5, 1e-4); }

}  // namespace

// ---- Scale -------------------------------------------------------------------------------------------

void Plugin::onScaleToolTrackCursor() {
    const bool changed = hoverFace(*this, kScaleTool);
    if (!documentHasSelection()) {
        toolFrame.hintText = "Select art to scale\nAlt to toggle axonometric planes";
        redrawIf(changed);
        return;
    }
    toolFrame.hintText =
        "Drag to scale art on the indicated plane\nAlt to toggle axonometric planes\nShift drag to constrain "
        "scaling\nClick to set anchor point\nDouble-click to scale numerically";
    faceCode = faceOf(faceCode);
    anchorOnSelection();
    previewCross(*this, projectPlane(faceCode));
    redrawIf(changed);
}

void Plugin::onScaleToolMouseDown() { mouseDown(*this, kScaleTool, false); }

void Plugin::onScaleToolDrag() {
    if (!documentHasSelection()) return;
    cursors[kArrowCursor].makeCurrent();
    gGlobals.currentPoint = pointerSnapped(*this);
    readModifiers();
    // A face code outside the nine faces scales nothing; no alert can be raised inside a drag.
    if (faceCode < 1 || faceCode > 9) {
        toolFrame.faceIconId = 0;
        return;
    }
    anchorOnSelection();
    const ArtboardPoint a = gGlobals.anchorPoint;
    const ArtboardPoint s = flatten(gGlobals.downPoint, faceCode), c = flatten(gGlobals.currentPoint, faceCode);
    showFaceCube(*this);
    toolFrame.hintText = faceCode <= 3     ? "Scaling right face"
                         : faceCode <= 6   ? "Scaling left face"
                         : viewFromBelow() ? "Scaling bottom face"
                                           : "Scaling top face";
    if (refusedOnEdgeOnFace(*this, projectPlane(faceCode), "scale")) return;
    faceCode = constrainedScaleFace(faceCode, a, s, c, gGlobals.shiftKey);
    const ScaleFactors f = scaleFactorsFor(a, s, c);
    // Within each face: the first code scales both ways, the second horizontally only, the third vertically
    // only; the top face calls them X and Z.
    const int within = (faceCode - 1) % 3;
    const bool top = faceCode >= 7;
    const char* hName = top ? "\nScale X: " : "\nScale H: ";
    const char* vName = top ? "\nScale Z: " : "\nScale V: ";
    const bool onlyH = within == 1, onlyV = within == 2;
    double h = f.h, v = f.v;
    if (onlyH) v = 1;
    if (onlyV) h = 1;
    if (!onlyV) toolFrame.hintText += hName + percent(h);
    if (!onlyH) toolFrame.hintText += vName + percent(v);
    toolFrame.dragApplied = scaleSelectionInPlane(projectPlane(faceCode), h, v, gGlobals.altKey, workingProjection());
    gGlobals.dragged = true;
    gGlobals.mouseDown = false;
    hdi::core::annotation::invalidateAll();
}

void Plugin::onScaleToolMouseUp() {
    if (!documentHasSelection()) {
        endGesture(*this, kScaleTool);
        return;
    }
    unregisterDragKeys();
    gGlobals.currentPoint = pointerSnapped(*this);
    switch (release(*this, kScaleTool)) {
        case Release::DoubleClick:
            gGlobals.anchorPoint = gGlobals.downPoint;
            gGlobals.toolState = 0;
            faceCode = faceCodeOnSelect(kScaleTool, faceCode);
            endGesture(*this, kScaleTool);
            openDialog(*this, NumericDialog::Scale);
            return;
        case Release::Click:
            gGlobals.toolState = 1;
            gGlobals.anchorPoint = gGlobals.downPoint;
            hdi::core::annotation::invalidateAll();
            onScaleToolTrackCursor();
            endGesture(*this, kScaleTool);
            cursors[kArrowCursor].makeCurrent();
            return;
        case Release::Drag: break;
    }
    gGlobals.toolState = 0;
    gGlobals.upPoint = gGlobals.currentPoint;
    if (gGlobals.dragged) {
        gGlobals.dragged = false;
        gGlobals.mouseDown = false;
        // The final transformation once more (the host took back the last drag event's), then the record of
        // what it did, the gesture over.
        toolFrame.dragApplied = false;
        onScaleToolDrag();
        gGlobals.dragged = false;
        if (toolFrame.dragApplied) recordAction(kScaleAction);
    }
    // The constraint lasts for the drag only: the dialog, opened by the next Alt click or by a played-back
    // action, offers the face the tool worked on.
    faceCode = faceCodeOnSelect(kScaleTool, faceCode);
    endGesture(*this, kScaleTool);
}

// ---- Rotate ------------------------------------------------------------------------------------------

void Plugin::onRotateToolTrackCursor() {
    bool changed = hoverFace(*this, kRotateTool);
    if (!documentHasSelection()) {
        toolFrame.hintText = "Select art to rotate\nAlt to toggle axonometric planes";
        redrawIf(changed);
        return;
    }
    toolFrame.hintText =
        "Drag to rotate art on a plane\nPress Alt to toggle axonometric planes\nShift drag to constrain rotation by "
        "15\xC2\xB0\nClick to set anchor point\nDouble-click to rotate numerically";
    anchorOnSelection();
    if (faceCode != 1 && faceCode != 4) {
        changed = changed || faceCode != 7;
        faceCode = 7;
    }
    // The dial: 24 spokes, long at the right angles, half at the diagonals, a quarter elsewhere, each traced
    // out from the anchor and back.
    std::vector<hdi::core::Point>& pts = toolFrame.previewPoints;
    pts.clear();
    const ArtboardPoint a = gGlobals.anchorPoint;
    const double l = previewLength();
    const ArtboardPoint centre = a;
    for (int k = 0; k < 24; ++k) {
        const int deg = 15 * k;
        const double len = deg % 90 == 0 ? l : deg % 45 == 0 ? l / 2 : l / 4;
        pts.push_back(artboardToView(
            projectPoint(a.moved(len, Angle::degrees(deg)), a, projectPlane(faceCode), workingProjection())));
        pts.push_back(artboardToView(centre));
    }
    redrawIf(changed);
}

void Plugin::onRotateToolMouseDown() { mouseDown(*this, kRotateTool, true); }

void Plugin::onRotateToolDrag() {
    if (!documentHasSelection()) return;
    cursors[kArrowCursor].makeCurrent();
    gGlobals.currentPoint = pointerSnapped(*this);
    if (faceCode != 1 && faceCode != 4 && faceCode != 7) return;
    toolFrame.hintText.clear();
    if (refusedOnEdgeOnFace(*this, projectPlane(faceCode), "rotate")) return;
    anchorOnSelection();
    const ArtboardPoint a = gGlobals.anchorPoint;
    const ArtboardPoint s = flatten(gGlobals.downPoint, faceCode), c = flatten(gGlobals.currentPoint, faceCode);
    // The readout and the recorded angle are the same turn folded into (-180, 180]: +20, never -340.
    double theta = foldedRotation(directionDegrees(a, c) - directionDegrees(a, s));
    readModifiers();
    if (gGlobals.shiftKey) theta = foldedRotation(roundAwayFromZero(theta, 15));
    toolFrame.hintText = "Rotating " + degrees(theta);
    toolFrame.dragApplied = rotateSelectionInPlane(projectPlane(faceCode), theta, gGlobals.altKey, workingProjection());
    gGlobals.dragged = true;
    gGlobals.mouseDown = false;
    hdi::core::annotation::invalidateAll();
}

void Plugin::onRotateToolMouseUp() {
    if (!documentHasSelection()) {
        endGesture(*this, kRotateTool);
        return;
    }
    unregisterDragKeys();
    gGlobals.currentPoint = toolPointer(*this);
    switch (release(*this, kRotateTool)) {
        case Release::DoubleClick:
            gGlobals.anchorPoint = gGlobals.downPoint;
            gGlobals.toolState = 0;
            endGesture(*this, kRotateTool);
            openDialog(*this, NumericDialog::Rotate);
            return;
        case Release::Click:
            gGlobals.toolState = 1;
            gGlobals.anchorPoint = gGlobals.downPoint;
            hdi::core::annotation::invalidateAll();
            onRotateToolTrackCursor();
            endGesture(*this, kRotateTool);
            return;
        case Release::Drag: break;
    }
    gGlobals.toolState = 0;
    gGlobals.upPoint = pointerSnapped(*this);
    if (gGlobals.dragged) {
        gGlobals.dragged = false;
        // The final transformation once more (the host took back the last drag event's), then the record of
        // what it did, the gesture over.
        toolFrame.dragApplied = false;
        onRotateToolDrag();
        gGlobals.dragged = false;
        if (toolFrame.dragApplied) recordAction(kRotateAction);
    }
    endGesture(*this, kRotateTool);
}

// ---- Shear -------------------------------------------------------------------------------------------

void Plugin::onShearToolTrackCursor() {
    const bool changed = hoverFace(*this, kShearTool);
    if (!gGlobals.useAuxProjectionForTools) {
        if (faceCode < 1 || faceCode > 9) {
            faceCode = 7;
            return;
        }
        showFaceCube(*this);
    }
    if (!documentHasSelection()) {
        toolFrame.hintText = "Select art to shear\nAlt to toggle axonometric planes";
        redrawIf(changed);
        return;
    }
    toolFrame.hintText = "Drag to shear art on a plane\nPress Alt to toggle axonometric planes\nClick to set anchor "
                         "point\nDouble-click to shear numerically";
    anchorOnSelection();
    previewCross(*this, projectPlane(faceCode));
    redrawIf(changed);
}

void Plugin::onShearToolMouseDown() { mouseDown(*this, kShearTool, true); }

void Plugin::onShearToolDrag() {
    if (!documentHasSelection()) return;
    cursors[kArrowCursor].makeCurrent();
    const Projection& proj = workingProjection();
    gGlobals.currentPoint = pointerSnapped(*this);
    const ArtboardPoint down = gGlobals.downPoint, cur = gGlobals.currentPoint;
    const ArtboardPoint pAxis =
        down.moved(std::hypot(cur.x - down.x, cur.y - down.y),
                   snapAngleToAxis(Angle::degrees(directionDegrees(down, cur)), proj));
    if (gGlobals.useAuxProjectionForTools) faceCode = 4;
    if (faceCode < 1 || faceCode > 9) return;
    faceCode = faceOf(faceCode);
    toolFrame.hintText.clear();
    if (refusedOnEdgeOnFace(*this, projectPlane(faceCode), "shear")) return;
    anchorOnSelection();
    const ArtboardPoint s = flatten(gGlobals.downPoint, faceCode);
    ArtboardPoint p = flatten(pAxis, faceCode);
    const Angle sDir = snapAngleToRightAngle(Angle::degrees(directionDegrees(s, p)));
    p = s.moved(std::hypot(p.x - s.x, p.y - s.y), sDir);
    const double sd = sDir.normalizedSigned().asDegrees();
    const bool vertical = std::fabs(std::fabs(sd) - 90) < 1e-9;
    ShearDrag shear = shearFor(gGlobals.anchorPoint, s, p, vertical);
    readModifiers();
    if (gGlobals.shiftKey) shear.amount = roundAwayFromZero(shear.amount, 15);
    toolFrame.hintText = "Shearing " + degrees(shear.amount);
    toolFrame.dragApplied = shearSelectionInPlane(projectPlane(faceCode), shear.amount, shear.axis, gGlobals.altKey);
    // A guide from the press to the pointer, taken back with the shear before the next drag event.
    if (gGlobals.dragged) hdi::core::Art::newLine(down, cur);
    gGlobals.dragged = true;
    gGlobals.mouseDown = false;
    hdi::core::annotation::invalidateAll();
}

void Plugin::onShearToolMouseUp() {
    if (!documentHasSelection()) {
        endGesture(*this, kShearTool);
        return;
    }
    gGlobals.currentPoint = toolPointer(*this);
    const Release r = release(*this, kShearTool);
    if (r != Release::Drag) {
        toolFrame.altLatch = true;
        gGlobals.anchorPoint = gGlobals.downPoint;
        if (r == Release::DoubleClick) {
            endGesture(*this, kShearTool);
            openDialog(*this, NumericDialog::Shear);
            return;
        }
        hdi::core::annotation::invalidateAll();
        onShearToolTrackCursor();
    } else {
        gGlobals.upPoint = pointerSnapped(*this);
        if (gGlobals.dragged) {
            gGlobals.dragged = false;
            // The final transformation once more (the host took back the last drag event's), then the record of
            // what it did, the gesture over.
            toolFrame.dragApplied = false;
            onShearToolDrag();
            gGlobals.dragged = false;
            if (toolFrame.dragApplied) recordAction(kShearAction);
        }
    }
    endGesture(*this, kShearTool);
}

}  // namespace qor
