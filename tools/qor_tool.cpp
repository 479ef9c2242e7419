// The Qor tool: moves the selection along the axes of the axonometric view, or by reference from an
// orthographic view into the axonometric view; with Ctrl it drags the common reference markers; an Alt
// click opens "Axonometric Move".

#include "engine/selection.h"
#include "tools/qor_tool.h"

#include "core/host_actions.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "engine/angle_snap.h"
#include "engine/view_zones.h"
#include "objects/objects_state.h"
#include "tools/tool_events.h"
#include "tools/tool_frame.h"
#include "tools/tool_frame_state.h"

#include "platform/framework/annotation.h"
#include "platform/framework/art.h"
#include "platform/framework/current_document.h"
#include "platform/values/path_style.h"

#include <cmath>

namespace qor {

using hdi::core::Angle;
using hdi::core::ArtboardPoint;

namespace {
// A guide line reaches this far (points) each way through the press.
constexpr double kGuideReach = 7200;

// The guide is thin and clear of the art's own colours, so it reads as a guide while the drag lasts.
hdi::core::PathStyle guideStyle() {
    hdi::core::PathStyle style;
    style.fill.on = false;
    style.stroke.on = true;
    style.stroke.color = hdi::core::ArtColor::fromRGB(0, 0.6, 1);
    style.stroke.width = 0.5;
    return style;
}

ArtboardPoint along(double distance, Angle a) { return {distance * a.cosine(), -distance * a.sine()}; }

ArtboardPoint moved(ArtboardPoint p, ArtboardPoint by) {
    if (hdi::core::isUnset(p)) return p;
    return {p.x + by.x, p.y + by.y};
}

// The common reference point of a view code (1..6 orthographic, 7 axonometric).
ArtboardPoint commonPointOfView(int view) {
    switch (view) {
    case kOrthoTopLeftView: return gGlobals.commonTopLeftPt;
    case kOrthoTopRightView: return gGlobals.commonTopRightPt;
    case kOrthoLeftView: return gGlobals.commonLeftPt;
    case kOrthoRightView: return gGlobals.commonRightPt;
    case kOrthoBottomLeftView: return gGlobals.commonBottomLeftPt;
    case kOrthoBottomRightView: return gGlobals.commonBottomRightPt;
    case kAxonometricView: return gGlobals.commonQorPt;
    default: return hdi::core::kUnsetPoint;
    }
}

const Projection& toolProjection() {
    return gGlobals.useAuxProjectionForTools ? gGlobals.auxProjection : gGlobals.currentProjection;
}

// Views 1..4 move by reference; with reference points off a zone under the pointer is no reference.
bool movesByReference(int view) { return gGlobals.useRefPts && view >= kOrthoTopLeftView && view <= kOrthoRightView; }

// The transformation object loaded into the Transformations panel, when it is still plug-in art and its
// source is in it (its anchor is placed relative to the source).
hdi::core::Art currentObject(const Plugin& p) {
    const hdi::core::Art object = p.objects.currentRecord.art;
    if (!hdi::core::currentDocument() || object.isEmpty() || !object.isPluginArt() || p.isBeingEdited(object))
        return {};
    return object;
}
}  // namespace

ArtboardPoint referenceMove(int view, double dx, double dy, const Projection& v) {
    const auto sum = [](ArtboardPoint a, ArtboardPoint b) { return ArtboardPoint{a.x + b.x, a.y + b.y}; };
    switch (view) {
    case kOrthoTopLeftView: return sum(along(v.xScale * dx, v.xAxis), along(v.zScale * -dy, v.zAxis));
    case kOrthoTopRightView: return sum(along(v.xScale * dy, v.xAxis), along(v.zScale * dx, v.zAxis));
    case kOrthoLeftView: return sum(along(v.xScale * dx, v.xAxis), along(v.yScale * dy, v.yAxis));
    case kOrthoRightView: return sum(along(v.zScale * dx, v.zAxis), along(v.yScale * dy, v.yAxis));
    default: return {0, 0};
    }
}

void moveReferenceMarkers(mvGlobals& g, int view, double dx, double dy, const Projection& projection) {
    ArtboardPoint topLeft, topRight, left, right;
    switch (view) {
    case kOrthoTopLeftView: topLeft = {dx, dy}, topRight = {-dy, dx}, left = {dx, 0}, right = {-dy, 0}; break;
    case kOrthoTopRightView: topLeft = {dy, -dx}, topRight = {dx, dy}, left = {dy, 0}, right = {dx, 0}; break;
    case kOrthoLeftView: topLeft = {dx, 0}, topRight = {0, dx}, left = {dx, dy}, right = {0, dy}; break;
    case kOrthoRightView: topLeft = {0, -dx}, topRight = {dx, 0}, left = {0, dy}, right = {dx, dy}; break;
    default: return;
    }
    g.commonTopLeftPt = moved(g.savedTopLeftPt, topLeft);
    g.commonTopRightPt = moved(g.savedTopRightPt, topRight);
    g.commonLeftPt = moved(g.savedLeftPt, left);
    g.commonRightPt = moved(g.savedRightPt, right);
    g.commonQorPt = moved(g.savedQorPt, referenceMove(view, dx, dy, projection));
}

void Plugin::onQorToolTrackCursor() {
    const ArtboardPoint pointer = toolPointer(*this);
    const hdi::core::HitData hit = hitAt(pointer, snapTolerance(), 9);
    cursors[hit.isEmpty() ? kCursIso : kCursIsoHit2].makeCurrent();
    if (const hdi::core::Art object = currentObject(*this)) {
        toolFrame.hintText =
            "Click somewhere within the selection bounds to\nplace the transformation object's anchor point";
        cursors[object.bounds().contains(pointer) ? kCursIsoHit2 : kCursIso].makeCurrent();
        return;
    }
    toolFrame.hintText = "Click to define a view marker\nDrag to move a marker\nDrag to move artwork in qor view\n"
                         "Drag in ortho view to move by reference in qor view";
    if (!gGlobals.copyArt) toolFrame.hintText += "\nAlt drag to copy artwork";
    findViewAtPoint(hdi::core::kUnsetPoint);
}

void Plugin::onQorToolMouseDown() {
    holdRefusals(*this);
    const ArtboardPoint at = snappedPoint(toolPointer(*this), snapTolerance(), -1);
    gGlobals.hitPoint = gGlobals.downPoint = gGlobals.currentPoint = at;
    gGlobals.dragged = false;
    gGlobals.mouseDown = true;
    cursors[kCursIso].makeCurrent();
    registerDragKeys();
    findViewAtPoint(hdi::core::kUnsetPoint);
    // A view whose marker is not placed keeps the press as the start.
    const ArtboardPoint common = commonPointOfView(viewAtPoint);
    if (viewAtPoint != kNoView && !hdi::core::isUnset(common)) gGlobals.downPoint = common;
    gGlobals.savedQorPt = gGlobals.commonQorPt;
    gGlobals.savedLeftPt = gGlobals.commonLeftPt;
    gGlobals.savedRightPt = gGlobals.commonRightPt;
    gGlobals.savedTopLeftPt = gGlobals.commonTopLeftPt;
    gGlobals.savedTopRightPt = gGlobals.commonTopRightPt;
}

void Plugin::onQorToolDrag() {
    const hdi::core::Tool& ev = tools[kQorTool];
    readModifiers();
    const bool ctrl = ev.commandKeyDown();
    const ArtboardPoint from = ctrl ? gGlobals.downPoint : gGlobals.hitPoint;
    const ArtboardPoint pointer = toolPointer(*this);
    gGlobals.currentPoint = pointer;
    const ArtboardPoint to = snappedPoint(pointer, snapTolerance(), -1);
    const Projection& projection = toolProjection();

    const double dx = to.x - from.x, dy = to.y - from.y;
    const double dist = std::hypot(dx, dy);
    const Angle a = Angle::radians(std::atan2(-dy, dx));
    const Angle theta = gGlobals.shiftKey ? Angle::degrees(45 * std::round(a.asDegrees() / 45))
                                          : snapAngleToAxis(a, projection);
    const ArtboardPoint start = gGlobals.downPoint;
    gGlobals.dragPoint = moved(start, along(dist, theta));

    const int view = viewAtPoint;
    const bool byReference = movesByReference(view);
    std::string& hint = toolFrame.hintText;
    if (byReference) {
        hint = "Press Ctrl to move a reference marker\nDrag to move artwork by reference in qor view";
        if (!gGlobals.copyArt) hint += "\nAlt drag to copy artwork by reference";
    } else {
        hint = "Drag to move artwork along axis";
        if (!gGlobals.copyArt) hint += "\nAlt drag to copy artwork along axis";
    }

    const bool selection = documentHasSelection();
    if (gGlobals.ctrlKey) {
        cursors[kArrowCursor].makeCurrent();
        hint = gGlobals.useRefPts ? "" : "You must enable reference points in order to move them\n";
    } else if (selection) {
        cursors[gGlobals.altKey ? kHollowArrowsCursor : kHollowArrowCursor].makeCurrent();
    } else {
        cursors[kCursIso].makeCurrent();
    }

    const bool copy = gGlobals.altKey;
    if (byReference) {
        gGlobals.dragPoint = moved(start, referenceMove(view, dx, dy, projection));
        if (ctrl)
            moveReferenceMarkers(gGlobals, view, dx, dy, projection);
        else
            toolFrame.dragApplied = moveSelection(copy);
    } else if (!(gGlobals.useRefPts && (view == kOrthoBottomLeftView || view == kOrthoBottomRightView))) {
        if (ctrl) {
            if (gGlobals.useRefPts) hint = "Cannot move reference points unless they are enabled";
        } else if (selection) {
            toolFrame.dragApplied = moveSelection(copy);
            if (gGlobals.dragged) {
                const ArtboardPoint reach = along(kGuideReach, theta);
                hdi::core::Art::newStyledLine({gGlobals.hitPoint.x - reach.x, gGlobals.hitPoint.y - reach.y},
                                              {gGlobals.hitPoint.x + reach.x, gGlobals.hitPoint.y + reach.y},
                                              guideStyle());
            }
        }
    }
    gGlobals.dragged = true;
    hdi::core::annotation::invalidateAll();
}

void Plugin::onQorToolMouseUp() {
    const hdi::core::Tool& ev = tools[kQorTool];
    unregisterDragKeys();
    cursors[kCursIso].makeCurrent();
    const bool ctrl = ev.commandKeyDown();
    const ArtboardPoint pointer = toolPointer(*this);
    // The snap distance is in screen pixels, as at the press and during the drag.
    gGlobals.upPoint = snappedPoint(pointer, snapTolerance(ctrl ? 2 : 1), -1);
    const bool click = !gGlobals.dragged || releaseIsClick(gGlobals.hitPoint, pointer, ClickTest::Distance);
    if (!click) {
        readModifiers();
        gGlobals.clearInteractionFlags();
        toolFrame.dragApplied = false;
        onQorToolDrag();
        gGlobals.clearInteractionFlags();
        // Moved markers belong to the document: keep them with it at once.
        if (ctrl)
            toolFrame.gestureChangedSettings = true;
        else if (toolFrame.dragApplied)
            recordAction(kMoveAction);
    } else {
        gGlobals.clearInteractionFlags();
        if (const hdi::core::Art object = currentObject(*this)) {
            // The anchor is drawn (and turned about) at the source's centre plus the anchor offset plus the
            // moves, so the offset that puts it under the click leaves the moves out.
            const ArtboardPoint centre = object.pluginGroup().editArt().bounds().center();
            gGlobals.anchorPoint = gGlobals.upPoint;
            setObjectAnchorOffset(gGlobals.upPoint - centre - objects.currentRecord.moveOffset);
        } else if (ev.optionKeyDown())
            openMoveDialog();
        else if (!ctrl)
            showCommonPointDialog();
    }
    keepSettingsChangedByKeys(*this);
    releaseRefusals(*this);
    // The final move showed the drag's cursor; the tool comes to rest.
    cursors[kCursIso].makeCurrent();
}

}  // namespace qor
