// The Arc tool: a circular arc on one face of the view, leaving its start point along the tangent of the path
// pressed on (or along an axis on empty canvas) and bending toward the cursor; Ctrl re-aims the start
// direction, Alt fixes the radius, Shift steps the sweep by 45 degrees. A click opens "Create Arc". The arc
// continues the path it starts on and, with auto-concatenate, is joined to it.

#include "core/document_units.h"
#include "core/drawing_scale.h"
#include "core/global_settings.h"
#include "core/measurement_format.h"
#include "core/plugin.h"
#include "engine/angle_snap.h"
#include "engine/arc_construction.h"
#include "engine/artboard_reach.h"
#include "engine/edge_on.h"
#include "engine/host_calls.h"
#include "engine/path_join.h"
#include "engine/view_geometry.h"
#include "geometry/plane_transform.h"
#include "geometry/plane_type.h"
#include "tools/face_code.h"
#include "tools/face_drawing.h"
#include "tools/line_tools.h"
#include "tools/line_tools_state.h"
#include "tools/path_surgery.h"
#include "tools/tool_events.h"
#include "tools/tool_frame.h"
#include "tools/tool_frame_state.h"

#include "platform/framework/annotation.h"
#include "platform/framework/current_document.h"
#include "platform/framework/illustrator.h"

#include <cmath>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::HitData;

namespace {

// The first seven drag events are ignored, so that a small movement still counts as a click.
constexpr double kFirstActiveDrag = 8;
constexpr int kArcBuilt = 3, kFinalPass = 2;
constexpr double kJoinTurnLimit = 155;  // degrees

Projection toolProjection() {
    return gGlobals.useAuxProjectionForTools ? gGlobals.auxProjection : gGlobals.currentProjection;
}

bool validFace(std::int32_t face) { return face == 1 || face == 4 || face == 7; }

// The direction an arc starts in on empty canvas: the Z axis on the right and top faces, else the X axis.
Angle emptyCanvasDirection(std::int32_t face, const Projection& v) { return face == 1 || face == 7 ? v.zAxis : v.xAxis; }

}  // namespace

void Plugin::onArcToolTrackCursor() {
    trackFace(*this, kArcTool);
    const Projection v = toolProjection();
    ToolFrameState& t = toolFrame;
    if (!gGlobals.useAuxProjectionForTools) lines.hoverTangentAngle = faceCode >= 4 && faceCode <= 6 ? v.xAxis : v.zAxis;
    t.hintText = "Drag to draw an arc on the indicated plane";
    cursors[kCursIso].makeCurrent();
    // The hover tells a hit where the press takes one.
    const HitData hit = hitForLines(toolPointer(*this));
    if (hit.isEmpty()) return;
    cursors[kCursIsoHit].makeCurrent();
    gGlobals.tangentAngle = lines.hoverTangentAngle = Angle::radians(0);
    if (!hit.art().isPath()) {
        t.hitArt = Art();
        return;
    }
    cursors[kCursIsoHit2].makeCurrent();
    t.hitArt = hit.art();
    gGlobals.tangentAngle = lines.hoverTangentAngle = hitDirection(hit);
    const hdi::core::Point at = artboardToView(hit.point());
    const double w = hdi::core::Illustrator::screenSize().width;
    const double a = gGlobals.tangentAngle.asDegrees();
    t.previewPoints = {offsetPointPolar(at, w, a), offsetPointPolar(at, w, a + 180)};
}

void Plugin::onArcToolMouseDown() {
    readModifiers();
    cursors[kArrowCursor].makeCurrent();
    holdRefusals(*this);
    gGlobals.arcDragCount = 0;
    toolFrame.hitArt = Art();
    lines.arcMade = false;
    gGlobals.arcArt = Art();
    holdRefPtsOff(*this);
    const HitData hit = hitForLines(toolPointer(*this));
    if (!hit.isEmpty() && hit.art().isPath()) {
        gGlobals.downHit = hit;
        gGlobals.currentPoint = gGlobals.downPoint = gGlobals.hitPoint = lines.endPoint = hit.point();
        toolFrame.hitArt = hit.art();
        gGlobals.tangentAngle = lines.hoverTangentAngle = hitDirection(hit);
    } else {
        // Art that is not a path gives no direction to follow: as on empty canvas.
        gGlobals.currentPoint = gGlobals.downPoint = gGlobals.hitPoint = lines.endPoint = toolPointer(*this);
        gGlobals.downHit = HitData();
        gGlobals.tangentAngle = emptyCanvasDirection(faceCode, toolProjection());
    }
    gGlobals.dragged = false;
    gGlobals.mouseDown = true;
    gGlobals.toolState = 0;
    registerDragKeys();
    toolFrame.hintText = "Drag to draw an arc";
}

void Plugin::onArcToolDrag() {
    gGlobals.arcDragCount += 1;
    // A few small events are a hand that moved while it clicked; a pointer already past the click distance is
    // a drag however few events brought it there (a quick flick may bring one).
    if (gGlobals.arcDragCount < kFirstActiveDrag) {
        if (releaseIsClick(gGlobals.downPoint, toolPointer(*this), ClickTest::EachAxis)) return;
        gGlobals.arcDragCount = kFirstActiveDrag;
    }
    gGlobals.dragged = true;
    gGlobals.mouseDown = false;
    readModifiers();
    const Projection v = toolProjection();
    gGlobals.currentPoint = toolPointer(*this);
    const ArtboardPoint start = gGlobals.hitPoint;
    const bool onFace = validFace(faceCode);
    const int plane = faceProjectPlane(faceCode, viewFromBelow());
    ArtboardPoint flatCursor = gGlobals.currentPoint;
    ArtboardPoint flatTangent = start.moved(100, gGlobals.tangentAngle);
    if (onFace) {
        flatCursor = flattenOntoFace(flatCursor, start, plane, v);
        flatTangent = flattenOntoFace(flatTangent, start, plane, v);
        showFaceCube(*this);
    } else {
        toolFrame.faceIconId = 0;
        toolFrame.hintText = "Error 5167!";
    }
    // A face seen edge-on would show the arc as a line: none is drawn, the readout says why and the release's
    // final pass tells it.
    if (onFace && seesFaceEdgeOn(plane, v)) {
        toolFrame.hintText = edgeOnRefusal("create");
        toolFrame.previewPoints.clear();
        gGlobals.arcArt = Art();
        if (gGlobals.toolState == kFinalPass) tellRefusal(edgeOnRefusal("create"));
        gGlobals.toolState = kArcBuilt;
        hdi::core::annotation::invalidateAll();
        return;
    }
    auto layOnFace = [&](const Art& art) {
        if (onFace && !art.isEmpty()) projectOntoFace(art, plane, v, start);
    };
    const bool finalPass = gGlobals.toolState == kFinalPass;

    Angle direction = start.angleTo(flatTangent);
    if (gGlobals.arcDragCount == kFirstActiveDrag) {
        direction = keepAngleWithin90(start.angleTo(flatCursor), direction);
        operationParams.arcStartAngle = direction.asDegrees();
    }
    const double w = start.distanceTo(flatCursor);
    if (gGlobals.ctrlKey) {
        direction = start.angleTo(flatCursor);
        if (gGlobals.shiftKey) direction = Angle::degrees(snapAngleToGrid(direction.asDegrees(), 0, 45, 45));
        if (!finalPass) layOnFace(Art::newLine(start, start.moved(w, direction)));
        operationParams.arcStartAngle = direction.asDegrees();
    } else {
        direction = Angle::degrees(operationParams.arcStartAngle);
    }
    if (gGlobals.altKey && !finalPass) {
        for (double side : {90.0, -90.0})
            layOnFace(Art::newEllipse(start.moved(w, direction + Angle::degrees(side)), 2 * w, 2 * w));
        layOnFace(Art::newLine(start, start.moved(w, direction)));
        operationParams.arcRadius = w;
    }
    if (gGlobals.altKey || gGlobals.ctrlKey) {
        gGlobals.toolState = 0;
        return;
    }
    Art arc = createArcArt(direction, start, flatCursor, gGlobals.shiftKey ? 45 : 0, operationParams.arcRadius);
    layOnFace(arc);
    // An arc beyond the bound is taken back, the drag's preview as the release's (told once a gesture).
    if (!arc.isEmpty() && !keepMadeArtOnArtboard({arc}, "Creating the arc",
                                                 [this](const std::string& text) { tellRefusal(text); })) {
        arc = Art();
        gGlobals.arcArt = Art();
        toolFrame.previewPoints.clear();
    }
    if (!arc.isEmpty()) {
        gGlobals.arcArt = arc;
        if (onFace) {
            gGlobals.arcEndPoint = projectPoint(gGlobals.arcEndPoint, start, plane, v);
            gGlobals.arcCenter = projectPoint(gGlobals.arcCenter, start, plane, v);
            gGlobals.arcTangentMark = projectPoint(gGlobals.arcTangentMark, start, plane, v);
        }
        toolFrame.hintText = "Extent: " + formatNumber(gGlobals.arcSweep, 5, 1e-4) + "\nRadius: " +
                             scaledLengthText(gGlobals.arcRadius) +
                             "\nPress Alt to adjust radius\nCtrl to adjust angle\nShift to constrain to 45\xC2\xB0 "
                             "increments";
        toolFrame.previewPoints = {artboardToView(start),
                                   artboardToView(gGlobals.arcCenter),
                                   artboardToView(gGlobals.arcCenter),
                                   artboardToView(gGlobals.arcEndPoint),
                                   artboardToView(gGlobals.arcEndPoint),
                                   artboardToView(gGlobals.arcTangentMark)};
        if (finalPass) lines.arcMade = true;
    } else if (onFace) {
        // No arc here (a sweep snapped to 0, or a cursor straight along the start direction): say what to do.
        toolFrame.hintText = "Drag to draw an arc";
    }
    gGlobals.toolState = kArcBuilt;
    hdi::core::annotation::invalidateAll();
}

void Plugin::onArcToolMouseUp() {
    unregisterDragKeys();
    keepSettingsChangedByKeys(*this);
    hdi::core::Tool& ev = tools[kArcTool];
    gGlobals.upPoint = snappedPoint(toolPointer(*this), snapTolerance(), -1);
    toolFrame.altLatch = true;
    // The drag's guide lines, face cube and readout end with it, whether or not it makes an arc.
    toolFrame.previewPoints.clear();
    toolFrame.faceIconId = 0;
    toolFrame.hintText.clear();
    if (releaseIsClick(gGlobals.downPoint, gGlobals.currentPoint, ClickTest::EachAxis)) {
        gGlobals.clearInteractionFlags();
        updateArcDialog(false);
        showArcDialog();
    } else if (gGlobals.dragged) {
        gGlobals.dragged = gGlobals.mouseDown = false;
        if (gGlobals.toolState == kArcBuilt) {
            gGlobals.toolState = kFinalPass;
            onArcToolDrag();
            gGlobals.dragged = false;
            if (lines.arcMade) setUndoRedoTexts("Qor Arc");
            // The gesture is over: the final pass leaves no guide lines or face cube behind for the next tool.
            toolFrame.previewPoints.clear();
            toolFrame.faceIconId = 0;
        }
        if (ev.optionKeyDown()) keepFaceAfterAltDrag(*this);
    }
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    Art arc = gGlobals.arcArt;
    if (lines.arcMade && arc.isPath()) {
        if (doc) doc->deselectAll();
        arc.select();
        arc.setName("Qor Arc");
        lines.lastLineArt = arc;
        if (gGlobals.extrudeApplyWt) {
            hdi::core::PathStyle s = arc.path().style();
            s.fill.on = false;
            s.stroke.on = true;
            s.stroke.width = lineStrokeWeight;
            arc.path().setStyle(s);
        }
        // Joined only at the end anchor pressed, the path turned to end there, and only where the path then
        // shows what was drawn; the join judges the turn.
        Art path = toolFrame.hitArt;
        if (gGlobals.autoConcatLines && path.isPath() && path != arc && arc.path().bezierCount() > 0 &&
            joinShowsWhatWasDrawn(drawnPaint(path), true)) {
            const PathCut cut = cutPathAt(path, placeOfHit(gGlobals.downHit), arc.path().bezier(0).tangentAt(0),
                                          LineMeets::Leaving, 180, false);
            if (!cut.piece.isEmpty() && joinPathsAtEnds(path, arc, 0.5, kJoinTurnLimit, 35, 0)) {
                if (doc) doc->deselectAll();
                path.select();
                path.setName("Qor Path");
                lines.lastLineArt = path;
                gGlobals.arcArt = path;
            } else if (cut.reversed) {
                path.path().reverse();
            }
        }
    }
    if (doc) doc->refresh();
    giveRefPtsBack(*this);
    ev.resetMouseState();
    gGlobals.clearInteractionFlags();
    lines.arcMade = false;
    releaseRefusals(*this);
    hdi::core::annotation::invalidateAll();
    cursors[kArrowCursor].makeCurrent();
    gGlobals.toolState = 0;
}

}  // namespace qor
