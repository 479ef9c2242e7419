// The Line tool: straight lines along the view's axes (Shift 45 degree steps, Alt free), joined to the open
// path they start from when wanted, in the tool's own style and width; a click toggles the width between
// the detail and outline widths, an Alt-click picks up a stroked path's style.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "engine/angle_snap.h"
#include "engine/path_join.h"
#include "tools/line_tools.h"
#include "tools/line_tools_state.h"
#include "tools/path_surgery.h"
#include "tools/tool_events.h"
#include "tools/tool_frame_state.h"

#include "platform/framework/annotation.h"
#include "platform/framework/current_document.h"
#include "platform/values/number_bounds.h"

#include <algorithm>
#include <cmath>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::HitData;

namespace {

constexpr double kShortestLine = 2;        // points; shorter drags leave no line
constexpr double kJoinDistance = 0.5;      // points
constexpr double kJoinTurnLimit = 155;     // degrees
constexpr double kJoinSmoothing = 35;      // degrees
constexpr double kCollinearDegrees = 0.001;

// The style the art is drawn with: a compound path's member shows the compound path's.
hdi::core::PathStyle drawnStyle(const Art& art) { return styleHolder(art).path().style(); }
bool hasStroke(const Art& art) { return art.isPath() && drawnStyle(art).stroke.on; }

// The canvas ends at the artboard's bound: a line drawn along an axis towards it stops there. The start
// lies on the canvas, as every point the host reports does.
ArtboardPoint endOnCanvas(ArtboardPoint start, ArtboardPoint end) {
    if (hdi::core::isWithinArtboard(end)) return end;
    const ArtboardPoint v = end - start;
    double t = 1;
    if (std::fabs(end.x) > hdi::core::kMaxCoordinate)
        t = std::min(t, ((v.x > 0 ? 1 : -1) * hdi::core::kMaxCoordinate - start.x) / v.x);
    if (std::fabs(end.y) > hdi::core::kMaxCoordinate)
        t = std::min(t, ((v.y > 0 ? 1 : -1) * hdi::core::kMaxCoordinate - start.y) / v.y);
    // Rounding must not carry the end a hair past the edge.
    const double m = hdi::core::kMaxCoordinate;
    t = std::max(t, 0.0);
    return {std::clamp(start.x + v.x * t, -m, m), std::clamp(start.y + v.y * t, -m, m)};
}

// The tool's style, with the current width when widths are applied.
hdi::core::PathStyle newLineStyle(const Plugin& p) {
    hdi::core::PathStyle s = p.lineStyle;
    if (s.stroke.on && gGlobals.extrudeApplyWt) s.stroke.width = p.lineStrokeWeight;
    return s;
}

// Drops the anchor where a line joined a straight end segment in exactly its direction.
void dropStraightJunction(const Art& path, int junction) {
    Art::Path p = path.path();
    if (junction < 1 || junction + 1 >= p.segmentCount() || p.bezierCount() < 2) return;
    const hdi::core::Bezier before = p.bezier(junction - 1);
    if (!before.isStraight()) return;
    std::vector<hdi::core::ArtboardSegPoint> segs = p.segPoints();
    const Angle in = segs[junction - 1].p.angleTo(segs[junction].p);
    const Angle out = segs[junction].p.angleTo(segs[junction + 1].p);
    if (in.smallestDifference(out).asDegrees() > kCollinearDegrees) return;
    segs.erase(segs.begin() + junction);
    p.setSegmentCount(static_cast<int>(segs.size()));
    p.setSegPoints(segs);
}

void resetLineGesture(Plugin& p) {
    gGlobals.clearInteractionFlags();
    gGlobals.hitPoint = hdi::core::kUnsetPoint;
    p.lines.endPoint = hdi::core::kUnsetPoint;
    p.lines.pressedFirstAnchor = false;
}

}  // namespace

void Plugin::onLineToolTrackCursor() {
    readModifiers();
    const ArtboardPoint at = toolPointer(*this);
    findViewAtPoint(at);
    ToolFrameState& t = toolFrame;
    if (gGlobals.altKey) {
        cursors[kEyedropperCursor].makeCurrent();
        const HitData hit = hitForLines(at);
        if (!hit.isEmpty()) {
            cursors[kEyedropperFilledCursor].makeCurrent();
            if (hasStroke(hit.art())) t.hintReadout = "Stroke wt. " + strokeText(drawnStyle(hit.art()).stroke.width);
        } else {
            t.hintText = "Find a stroked path to pick up its style";
        }
        return;
    }
    cursors[kCursIso].makeCurrent();
    t.hintReadout = gGlobals.extrudeApplyWt ? "Stroke wt. " + strokeText(lineStrokeWeight) + "\nClick to toggle width"
                                            : "Stroke wt. " + strokeText(lineStyle.stroke.width) + "\n";
    t.hintText = "Drag to draw axonometric constrained line\nAlt-click on path to pick up path style";
}

void Plugin::onLineToolMouseDown() {
    readModifiers();
    cursors[kCursIso].makeCurrent();
    const HitData hit = hitForLines(toolPointer(*this));
    const ArtboardPoint at = hit.isEmpty() ? toolPointer(*this) : hit.point();
    gGlobals.hitPoint = gGlobals.downPoint = gGlobals.currentPoint = at;
    gGlobals.lineContinuesPath = false;
    lines.pressedFirstAnchor = false;
    toolFrame.hitArt = hit.isEmpty() ? Art() : hit.art();
    if (!hit.isEmpty() && hit.kind() == HitData::Anchor && hit.art().isPath() && !hit.art().path().isClosed()) {
        const int last = hit.art().path().segmentCount() - 1;
        if (hit.segmentIndex() == last && last > 0) gGlobals.lineContinuesPath = true;
        // The path is turned round only when the line really joins it (at the mouse up).
        if (hit.segmentIndex() == 0 && last > 0) gGlobals.lineContinuesPath = lines.pressedFirstAnchor = true;
    }
    gGlobals.dragged = false;
    gGlobals.mouseDown = true;
    registerDragKeys();
}

void Plugin::onLineToolDrag() {
    const Projection v = gGlobals.useAuxProjectionForTools ? gGlobals.auxProjection : gGlobals.currentProjection;
    readModifiers();
    const HitData hit = hitForLines(toolPointer(*this));
    const ArtboardPoint target = hit.isEmpty() ? toolPointer(*this) : hit.point();
    gGlobals.currentPoint = target;
    const ArtboardPoint start = gGlobals.hitPoint;
    const Angle raw = start.angleTo(target);
    Angle direction = raw;
    if (gGlobals.shiftKey)
        direction = Angle::degrees(snapAngleToGrid(raw.asDegrees(), 0, 45, 45));
    else if (!gGlobals.altKey)
        direction = snapAngleToAxis(raw, v);
    lines.endPoint = endOnCanvas(start, start.moved(start.distanceTo(target), direction));
    // Live art: the host takes it back before the next event.
    Art::newStyledLine(start, lines.endPoint, newLineStyle(*this));
    gGlobals.dragged = true;
    gGlobals.mouseDown = false;

    std::string hint;
    if (gGlobals.extrudeApplyWt) hint = "Stroke wt. " + strokeText(lineStrokeWeight) + "\n";
    hint += "Drag to draw axonometric constrained line\nShift drag to constrain to 45\xC2\xB0\nAlt-drag to draw "
            "unconstrained lines";
    if (gGlobals.autoConcatLines) hint += "\nAuto-concatenate enabled";
    toolFrame.hintText = hint;
    hdi::core::annotation::invalidateAll();
}

void Plugin::onLineToolMouseUp() {
    unregisterDragKeys();
    keepSettingsChangedByKeys(*this);
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    hdi::core::Tool& ev = tools[kLineTool];
    if (gGlobals.dragged && !isUnset(lines.endPoint)) {
        if (doc) doc->deselectAll();
        Art line = Art::newLine(gGlobals.hitPoint, lines.endPoint);
        const bool joinWanted = gGlobals.autoConcatLines != gGlobals.ctrlKey;
        Art path = toolFrame.hitArt;
        bool joined = false;
        // A line shorter than the shortest is not made, joined or not.
        if (joinWanted && gGlobals.lineContinuesPath && path.isPath() && !line.isEmpty() &&
            line.path().length() >= kShortestLine && joinShowsWhatWasDrawn(drawnPaint(path), true)) {
            // The path turned, where needed, to end at the anchor pressed; the join judges the turn there.
            const int beziers = path.path().bezierCount();
            const PathPlace pressed = lines.pressedFirstAnchor ? PathPlace{0, 0} : PathPlace{beziers - 1, 1};
            const Angle along = gGlobals.hitPoint.angleTo(lines.endPoint);
            const PathCut cut = cutPathAt(path, pressed, along, LineMeets::Leaving, 180, false);
            const int junction = path.path().segmentCount() - 1;
            joined = !cut.piece.isEmpty() &&
                     joinPathsAtEnds(path, line, kJoinDistance, kJoinTurnLimit, kJoinSmoothing, 0);
            if (joined) {
                if (path.path().segmentCount() == junction + 2) dropStraightJunction(path, junction);
                path.select();
                path.setName("Qor Path");
                lines.lastLineArt = path;
            } else if (cut.reversed) {
                path.path().reverse();
            }
        }
        // A line that is not joined, whether joining was not wanted or failed, is a line like any other.
        if (!joined && !line.isEmpty()) {
            line.path().setStyle(newLineStyle(*this));
            line.select();
            if (line.path().length() < kShortestLine) {
                line.dispose();
                toolFrame.hitArt = Art();
                lines.lastLineArt = Art();
            } else {
                toolFrame.hitArt = line;
                line.setName("Qor Line");
                lines.lastLineArt = line;
            }
        }
        hdi::core::annotation::invalidateAll();
        ev.resetMouseState();
        resetLineGesture(*this);
        return;
    }

    const HitData hit = hitForLines(toolPointer(*this));
    if (ev.optionKeyDown()) {
        if (!hit.isEmpty() && hasStroke(hit.art())) {
            lineStyle = drawnStyle(hit.art());
            lineStyle.fill.on = false;
            if (lines.lastLineArt.isPath() && lines.lastLineArt.isSelected())
                styleHolder(lines.lastLineArt).path().setStyle(newLineStyle(*this));
        }
    } else {
        lineStrokeWeight =
            lineStrokeWeight != gGlobals.extrudeDetailWt ? gGlobals.extrudeDetailWt : gGlobals.extrudeOutlineWt;
        if (!hit.isEmpty() && hit.art().isPath()) {
            Art art = hit.art();
            // A member of a compound path is picked and restyled with the whole compound path.
            Art holder = styleHolder(art);
            if (art.isSelected()) {
                if (hasStroke(art)) {
                    hdi::core::PathStyle s = drawnStyle(art);
                    s.stroke.width = lineStrokeWeight;
                    holder.path().setStyle(s);
                }
            } else {
                if (doc) doc->deselectAll();
                holder.select();
                lines.lastLineArt = art;
            }
        }
        toolFrame.hintReadout = "Stroke wt. " + strokeText(lineStrokeWeight);
    }
    ev.resetMouseState();
    cursors[kCursIso].makeCurrent();
    resetLineGesture(*this);
}

}  // namespace qor
