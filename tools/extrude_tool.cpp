// The Extrude tool: a drag from the art picks an axis of the view (or of the view zone it starts in, or the
// auxiliary depth axis, or with Ctrl or Shift the free drag direction) and a depth; the Extrude panel's fields
// follow the drag; the mouse up extrudes through the one extrusion routine. A click extrudes again with the
// parameters left by the last drag, the panel or a played action.

#include "engine/selection.h"
#include "tools/extrude_tool.h"

#include "core/global_settings.h"
#include "core/plugin.h"
#include "engine/angle_snap.h"
#include "engine/artboard_reach.h"
#include "engine/edge_on.h"
#include "engine/projection_for_view.h"
#include "geometry/plane_type.h"
#include "tools/drawn_axes.h"
#include "tools/tool_events.h"
#include "tools/tool_frame.h"
#include "tools/tool_frame_state.h"

#include "platform/framework/annotation.h"
#include "platform/framework/current_document.h"

#include <cmath>
#include <utility>

namespace qor {

using hdi::core::Angle;
using hdi::core::ArtboardPoint;

namespace {
const Angle kHalf = Angle::degrees(180);

// An axis seen end-on takes no drag: its face's extrusion would have no length on the screen.
bool alongDrawnAxis(Angle a, Angle axis, double scale) { return isDrawnScale(scale) && sameLine(a, axis); }
}  // namespace

int quadrantOf(Angle a) {
    const double d = a.normalized().asDegrees();
    return d < 90 ? 1 : d < 180 ? 2 : d < 270 ? 3 : 4;
}

ExtrudeDragChoice chooseExtrusion(const ExtrudeDragInput& in) {
    const Projection& d = in.base;
    const Angle s = Angle::degrees(in.dragAngle).normalizedSigned();
    ExtrudeDragChoice out;
    out.projection = d;
    out.plane = kKeepPlane;
    double o = in.length;
    const bool below = in.viewTilt < 0;
    // A view from below draws the mirror (top to bottom) of the view from above: a drag is judged as its mirror
    // would be from above, so that where a rule falls on an edge (a drag straight up, or level) the two agree.
    const auto asFromAbove = [below](Angle x) { return below ? -x : x; };

    if (in.byReference && in.view >= 1 && in.view <= 4) {
        // The drag's direction in the flat view names an axonometric axis.
        const int v = static_cast<int>(std::lround(snapAngleToRightAngle(s).normalized().asDegrees())) % 360;
        struct Cell {
            Angle angle;
            double factor;
            std::int32_t plane;
        };
        const Angle X = d.xAxis, Y = d.yAxis, Z = d.zAxis;
        auto cell = [&](int view) -> Cell {
            switch (view) {
                case 1:
                    return v == 0 ? Cell{X, -d.xScale, 10} : v == 90 ? Cell{Z, d.zScale, 9}
                                                            : v == 180 ? Cell{X, d.xScale, 10}
                                                                       : Cell{Z, -d.zScale, 9};
                case 2:
                    return v == 0 ? Cell{Z, d.zScale, 9} : v == 90 ? Cell{X, d.xScale, 10}
                                                          : v == 180 ? Cell{Z, -d.zScale, 9}
                                                                     : Cell{X, -d.xScale, 10};
                case 3:
                    // A drag to the right stores the X axis itself, as every other cell stores an axis (the
                    // snapped drag direction 0 would say nothing about the view).
                    return v == 0 ? Cell{X, -d.xScale, 10} : v == 90 ? Cell{Y + kHalf, -d.yScale, 8}
                                                            : v == 180 ? Cell{X + kHalf, d.xScale, 10}
                                                                       : Cell{Y, d.yScale, 8};
                default:
                    return v == 0 ? Cell{Z, d.zScale, 9} : v == 90 ? Cell{Y + kHalf, -d.yScale, 8}
                                                            : v == 180 ? Cell{Z + kHalf, -d.zScale, 9}
                                                                       : Cell{Y, d.yScale, 8};
            }
        };
        const Cell c = cell(in.view);
        out.angle = c.angle.normalizedSigned();
        out.depth = o * c.factor;
        out.plane = c.plane;
        out.projection = projectionForView(c.plane, Angle());
        return out;
    }

    // The axonometric view, no zone, and the two bottom zones (which name no axis of their own).
    Angle a;
    if (in.auxiliary) {
        a = keepAngleWithin90(s, d.zAxis).normalizedSigned();
    } else if (in.freeForm) {
        a = s;
    } else {
        a = snapAngleToAxis(s, d).normalizedSigned();
        out.constrainedToAxis = true;
    }

    if (in.auxiliary) {
        if (!in.freeForm) {
            out.projection = projectionForView(9, Angle());
            out.plane = out.projectOnto = 9;
            if (!sameDirection(a, d.zAxis)) o = -o;
        }
    } else if (in.freeForm) {
        // Into the upper half-plane from above; from below into the mirror of it, so that the free plane and the
        // art laid on it are the mirror of what the mirrored drag from above makes.
        if (quadrantOf(asFromAbove(a)) >= 3) {
            o = -o;
            a = (a + kHalf).normalizedSigned();
        }
        out.projection = projectionForView(-1, a);
        // The free plane turns about the vertical: its depth axis runs level in the model, and a level view
        // draws every such direction along its level line. A direction off that line it cannot hold; its
        // depth would run elsewhere on the page, or, seen end-on, nowhere.
        if (!isDrawnScale(out.projection.zScale) || !sameLine(out.projection.zAxis, a)) {
            ExtrudeDragInput plain = in;
            plain.freeForm = false;
            return chooseExtrusion(plain);
        }
        if (!sameDirection(out.projection.zAxis, a)) o = -o;
        out.plane = -1;
        out.projectOnto = 9;
        out.freeForm = true;
    } else {
        std::int32_t p;
        if (alongDrawnAxis(a, d.yAxis, d.yScale)) {
            const int qs = quadrantOf(asFromAbove(s));
            p = qs == 1 || qs == 4 ? (below ? 12 : 8) : (below ? 11 : 7);
        } else if (alongDrawnAxis(a, d.xAxis, d.xScale)) {
            p = 10;
        } else {
            p = 9;
        }
        out.plane = out.projectOnto = p;
        out.projection = projectionForView(p, Angle());
        // A positive depth runs along the face's own Z axis on the screen; the depth is negated when the drag
        // went the other way along the axis. Read from the face rather than from the drag's quadrant, this
        // holds where an axis lies level or upright on the screen and from below as from above.
        if (out.projection.zAxis.smallestDifference(a).asDegrees() > 90) o = -o;
    }
    out.angle = a;
    out.depth = o;
    return out;
}

namespace {

std::string fillAndWeightLines() {
    std::string t;
    switch (gGlobals.extrudeFillMode) {
        case 1: t += "\nFilled with white"; break;
        case 2: t += "\nFilled with color"; break;
        case 3: t += "\nFilled with shaded color"; break;
        default: break;
    }
    if (gGlobals.extrudeApplyWt) t += "\nWith multiple line weights";
    return t;
}

const char* viewLine(std::int32_t view) {
    switch (view) {
        case 1: return "Top-Left view\n";
        case 2: return "Top-Right view\n";
        case 3: return "Left view\n";
        case 4: return "Right view\n";
        case 5: return "Bottom-Left view\n";
        case 6: return "Bottom-Right view\n";
        default: return "Qor view\n";
    }
}

// The press: on art, else on a common reference point within snapDist pixels, else the pointer.
ArtboardPoint pressPoint(const Plugin& p) {
    const ArtboardPoint at = toolPointer(p);
    const hdi::core::HitData hit = hitAt(at, snapTolerance(), 9);
    if (!hit.isEmpty()) return hit.point();
    const double tol = snapTolerance();
    for (ArtboardPoint c : {gGlobals.commonLeftPt, gGlobals.commonRightPt, gGlobals.commonTopLeftPt,
                            gGlobals.commonTopRightPt, gGlobals.commonQorPt})
        if (!hdi::core::isUnset(c) && std::hypot(c.x - at.x, c.y - at.y) <= tol) return c;
    return at;
}

}  // namespace

void Plugin::onExtrudeToolTrackCursor() {
    readModifiers();
    const ArtboardPoint at = toolPointer(*this);
    cursors[hitAt(at, snapTolerance(), 9).isEmpty() ? kCursIso : kCursIsoHit].makeCurrent();
    toolFrame.hintText.clear();
    if (gGlobals.useRefPts) {
        findViewAtPoint(at);
        toolFrame.hintText = viewLine(viewAtPoint);
    }
    if (documentHasSelection())
        toolFrame.hintText +=
            "Drag to extrude artwork along an axis\nAlt drag to project art before extruding" + fillAndWeightLines();
    else
        toolFrame.hintText += "Select art to extrude";
}

void Plugin::onExtrudeToolMouseDown() {
    holdRefusals(*this);
    readModifiers();
    gGlobals.clearInteractionFlags();
    readModifiers();
    gGlobals.hitPoint = gGlobals.downPoint = gGlobals.currentPoint = pressPoint(*this);
    gGlobals.mouseDown = true;
    gGlobals.savedLeftPt = gGlobals.commonLeftPt;
    gGlobals.savedRightPt = gGlobals.commonRightPt;
    gGlobals.savedTopLeftPt = gGlobals.commonTopLeftPt;
    gGlobals.savedTopRightPt = gGlobals.commonTopRightPt;
    gGlobals.savedQorPt = gGlobals.commonQorPt;
    findViewAtPoint(toolPointer(*this));
    registerDragKeys();
}

void Plugin::onExtrudeToolDrag() {
    // The host sends no drag event until the pointer has left the press by 2 pixels, so a quick flick may bring
    // only one, at the far end: it is already the drag. Until an event lies past the click distance, though,
    // the events are a hand that moved while it clicked, and the release extrudes again as a click does.
    if (!gGlobals.dragged && releaseIsClick(gGlobals.downPoint, toolPointer(*this), ClickTest::EachAxis)) return;
    gGlobals.dragged = true;
    gGlobals.mouseDown = false;
    if (!documentHasSelection()) return;
    cursors[kHollowArrowCursor].makeCurrent();
    readModifiers();
    const std::int32_t view = viewAtPoint;
    ExtrudeDragInput in;
    in.view = view;
    in.byReference = gGlobals.useRefPts;
    // Ctrl or Shift extrude freely for this drag only; the user's reference-point setting is left alone.
    in.freeForm = gGlobals.ctrlKey || gGlobals.shiftKey;
    if (in.freeForm) in.byReference = false;
    in.auxiliary = gGlobals.useAuxProjectionForTools;
    in.base = in.auxiliary ? gGlobals.auxProjection : gGlobals.currentProjection;
    in.viewTilt = gGlobals.currentProjection.viewTilt;
    bool alt = gGlobals.altKey;
    if (in.byReference && view >= 1 && view <= 6) alt = false;

    ArtboardPoint q = snappedPoint(toolPointer(*this), snapTolerance(), -1);
    gGlobals.currentPoint = q;
    const ArtboardPoint down = gGlobals.downPoint;
    const double o = std::hypot(q.x - down.x, q.y - down.y);
    Angle a = Angle::radians(std::atan2(-(q.y - down.y), q.x - down.x));
    if (gGlobals.shiftKey) a = snapAngleToRightAngle(a);
    in.dragAngle = a.asDegrees();
    in.length = o;
    const ExtrudeDragChoice c = chooseExtrusion(in);

    std::string hint = gGlobals.useRefPts && view >= 1 && view <= 6
                           ? std::string(viewLine(view)).substr(0, std::string(viewLine(view)).size() - 1) +
                                 ", extruding by reference"
                           : gGlobals.useRefPts && view == 7 ? "Qor view" : "";
    if (in.byReference && view >= 1 && view <= 2)
        hint += "\nDrag in this top view to extrude artwork \nalong an axonometric axis";
    else if (in.byReference && view == 3)
        hint += "\nDrag in this left view to extrude artwork \nalong an axonometric axis";
    else if (in.byReference && view == 4)
        hint += "\nDrag in this right view to extrude artwork \nalong an axonometric axis";
    else if (in.auxiliary)
        hint += "\nDrag to extrude artwork constrained along the\nauxiliary projection depth axis.\nAlt drag to project "
                "artwork before extruding";
    else
        hint += "\nDrag to extrude artwork constrained along an axis.\nPress Ctrl while dragging for free-form "
                "angle.\nAlt drag to project artwork before extruding";
    toolFrame.hintText = hint + fillAndWeightLines();

    // The preview changes the document; the host takes every change back before the next drag event and
    // before the mouse up, so each event starts again from the art as it was at mouse down.
    bool refused = false;
    if (c.projectOnto && (c.freeForm || alt)) {
        const bool useRefPts = gGlobals.useRefPts;
        gGlobals.useRefPts = false;
        // A face of the view is projected onto in the view itself; the auxiliary depth axis and a free
        // direction lay the art on the left face of their own turned projection.
        const Projection onto = c.freeForm || in.auxiliary ? c.projection : gGlobals.currentProjection;
        refused = !projectSelection(c.projectOnto, false, down, onto);
        gGlobals.useRefPts = useRefPts;
    }
    OperationParams& op = operationParams;
    gGlobals.workingProjection = c.projection;
    const double z = c.projection.zScale == 0 ? 1e-4 : c.projection.zScale;
    op.foreshorten = true;
    op.extrudeDistance = c.depth / z;
    op.directionAngle = c.angle;
    if (c.plane != kKeepPlane) op.planeType = c.plane;
    op.projectFirst = c.freeForm || alt;

    showExtrudeToolDrag(c.depth, z, c.freeForm ? in.dragAngle : c.angle.asDegrees());
    // Along a direction in the art's own face the mouse up refuses, and says why: the readout says it now.
    const bool facePlane = op.planeType >= TopLeft && op.planeType <= BottomRight;
    if (!refused && !op.projectFirst && extrusionLiesInSelectedFace(c.projection, !facePlane)) {
        toolFrame.hintText += std::string("\n") + kExtrudeInOwnFace;
        refused = true;
    }
    // A refused projection extrudes nothing at the mouse up either: no preview of a solid that will not be made.
    // A preview beyond the bound is taken back at once and told (once a gesture): the mouse up refuses it too.
    if (!refused)
        keepMadeArtOnArtboard(extrudeSelection(c.depth, false, false), "Extruding",
                              [this](const std::string& text) { tellRefusal(text); });
    hdi::core::annotation::invalidateAll();
}

void Plugin::onExtrudeToolMouseUp() {
    unregisterDragKeys();
    const bool alt = tools[kExtrudeTool].optionKeyDown();
    gGlobals.clearInteractionFlags();
    gGlobals.currentPoint = toolPointer(*this);
    cursors[kCursIso].makeCurrent();
    const bool copyArt = gGlobals.copyArt, useRefPts = gGlobals.useRefPts;
    if (alt) gGlobals.useRefPts = false;
    gGlobals.copyArt = false;
    performExtrude(gGlobals.downPoint);
    gGlobals.copyArt = copyArt;
    gGlobals.useRefPts = useRefPts;
    releaseRefusals(*this);
    hdi::core::annotation::invalidateAll();
}

}  // namespace qor
