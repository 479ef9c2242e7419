// The Auxiliary Axis tool: pressed on art projected with the auxiliary projection and dragged along the
// direction in which the art's depth runs, it turns a working copy of the auxiliary projection so that its
// Z axis follows the drag, shows it on a projected circle and square, and makes it the auxiliary projection
// at mouse up. A gesture that did not start on art changes nothing.

#include "core/global_settings.h"
#include "core/measurement_format.h"
#include "core/plugin.h"
#include "engine/plane_settings.h"
#include "engine/project_art.h"
#include "geometry/plane_type.h"
#include "geometry/projection_trig.h"
#include "tools/tool_events.h"
#include "tools/tool_frame_state.h"

#include "platform/framework/annotation.h"

#include <cmath>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;

namespace {

constexpr int kHitRequest = 9;
constexpr double kMinDragPixels = 10;

// Folded once into 0..180.
double foldOnce(double v) {
    if (v < 0) v += 180;
    if (v > 180) v -= 180;
    return v;
}

double complementOf(double degrees) {
    return Angle::arcTangent(cotDegrees(degrees), 1e-10).asDegrees();
}

}  // namespace

void Plugin::onAuxAxisToolTrackCursor() {
    readModifiers();
    toolFrame.hintText = "Click in projected auxiliary art\nand drag to establish its depth axis";
    const bool onArt = !hitAt(toolPointer(*this), gGlobals.snapDist, kHitRequest).isEmpty();
    cursors[onArt ? kCursIso : kCrossCursor].makeCurrent();
}

void Plugin::onAuxAxisToolMouseDown() {
    toolFrame.hintText.clear();
    cursors[kCursIso].makeCurrent();
    gGlobals.clearInteractionFlags();
    const hdi::core::HitData hit = hitAt(toolPointer(*this), gGlobals.snapDist, kHitRequest);
    auxAxisGestureOnArt = !hit.isEmpty();
    if (!auxAxisGestureOnArt) return;
    gGlobals.downPoint = gGlobals.hitPoint = hit.point();
    auxAxisProjection = gGlobals.auxProjection;
}

void Plugin::onAuxAxisToolDrag() {
    if (!auxAxisGestureOnArt) return;
    const ArtboardPoint pointer = toolPointer(*this);
    const hdi::core::HitData hit = hitAt(pointer, gGlobals.snapDist, kHitRequest);
    const ArtboardPoint start = gGlobals.downPoint;
    ArtboardPoint current = hit.isEmpty() ? pointer : hit.point();
    gGlobals.currentPoint = current;
    const double o = start.distanceTo(current);
    if (toZoomed(o) < kMinDragPixels) return;
    // Up and down the same line give the same axis.
    if (current.y > start.y) current = current.rotated(Angle::pi, start);
    gGlobals.currentPoint = current;

    const Projection& aux = gGlobals.auxProjection;
    const Angle X = aux.xAxis, Y = aux.yAxis, Z = aux.zAxis;
    const ArtboardPoint pX = start.moved(0.3 * o, X), pY = start.moved(0.3 * o, Y);
    const ArtboardPoint pZ = start.moved(0.4 * o, Z), nZ = start.moved(-0.4 * o, Z);
    const Angle r = start.angleTo(pX), s = start.angleTo(pY), z = start.angleTo(pZ);
    const Angle m = start.angleTo(current);
    const ArtboardPoint opp = start.moved(-o, m);

    // The turn of the drag line from the Z axis line, and the spin that lays Z along the drag.
    double e = (m - z.wrappedToHalfTurn()).asDegrees();
    if (e > 90) e -= 180;
    if (e < -90) e += 180;
    const double turn = e;
    const double spin = Z.asDegrees() + 90 + turn;
    const double h = foldOnce(r.wrappedToHalfTurn().asDegrees() - spin);
    const double k = foldOnce(s.wrappedToHalfTurn().asDegrees() - spin);
    const double xAngle = h > k ? 180 - h : 180 - k;
    const double zAngle = h > k ? k : h;

    Art::newLine(opp, current);
    Art::newLine(nZ, pZ);

    const double cd = complementOf(zAngle), ce = complementOf(xAngle);
    if (xAngle > 89.5 || zAngle > 89.5 || xAngle < 2 || xAngle > cd || zAngle < 2 || zAngle > ce ||
        std::fabs(h - k) < 92) {
        auxAxisProjection = aux;
        toolFrame.hintText = "Drag near the Z axis angle to adjust it";
        return;
    }
    const Projection fromAxes = makeProjectionFromAxes(xAngle, zAngle);
    Projection p = makeProjection(fromAxes.viewTilt, fromAxes.viewTurn, spin);
    p = rotateProjection(p, kAxisX, h > k ? -90 : 90, hdi::core::kUnsetPoint);
    if (p.zAxis.smallestDifference(Z).asDegrees() > 90) p = rotateProjection(p, kAxisX, 180, hdi::core::kUnsetPoint);
    if (p.xAxis.smallestDifference(X).asDegrees() > 90) p = rotateProjection(p, kAxisY, 180, hdi::core::kUnsetPoint);
    auxAxisProjection = p;

    // The preview lives until the host takes the drag's changes back before the next event.
    const PlaneSettings settings = planeSettingsFromGlobals();
    const Art circle = Art::newEllipse(start, o / 2, o / 2);
    const Art square = Art::newRect(hdi::core::ArtboardRect(start.x - o / 4, start.y - o / 4, start.x + o / 4,
                                                            start.y + o / 4));
    for (const Art& art : {circle, square}) projectArt(art, Left, p, start, true, settings);

    toolFrame.hintText = (turn > 0 ? "+" : "") + formatNumber(turn, 5, 1e-4) + " (" +
                         formatNumber(p.zAxis.asDegrees(), 5, 1e-4) + ")";
}

void Plugin::onAuxAxisToolMouseUp() {
    cursors[kCrossCursor].makeCurrent();
    hdi::core::annotation::invalidateAll();
    tools[kAuxAxisTool].resetMouseState();
    gGlobals.resetInteractionState();
    if (!auxAxisGestureOnArt) return;
    auxAxisGestureOnArt = false;
    gGlobals.auxProjection = auxAxisProjection;
    updateAuxProjectionInfo();
}

}  // namespace qor
