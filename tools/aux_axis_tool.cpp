// The Auxiliary Axis tool: pressed on art projected with the auxiliary projection and dragged along the
// direction in which the art's depth runs, it turns a working copy of the auxiliary projection so that its
// Z axis follows the drag, shows it on a projected circle and square, and makes it the auxiliary projection
// at mouse up. X and Y keep their lines and the view is seen from the same side, so art projected onto any
// face reads the same way round as before; a drag along Z changes nothing. A gesture that did not start on
// art changes nothing.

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

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;

namespace {

constexpr int kHitRequest = 9;
constexpr double kMinDragPixels = 10;

// A difference of two lines, folded into 0 <= v < 180: it depends on the lines, not on how their angles are
// stored (a Z axis at 210 degrees is the line at 30, or at -150).
double lineDifference(double v) {
    v = std::fmod(v, 180.0);
    return v < 0 ? v + 180 : v;
}

double complementOf(double degrees) {
    return Angle::arcTangent(cotDegrees(degrees), 1e-10).asDegrees();
}

// A drag this close to the Z axis line keeps the view as it is: the hint shows such a turn as 0, unsigned.
constexpr double kSameLineDegrees = 1e-4;
// Two screen directions closer than this (as lines) are one line.
constexpr double kOnLineDegrees = 1e-6;

double lineOffset(Angle a, Angle b) {
    const double d = a.smallestDifference(b).asDegrees();
    return std::min(d, 180 - d);
}

double signOf(double v) { return v < 0 ? -1 : 1; }

// The turn of the view whose Z and X axes lean out of the screen by these tilts.
double turnOf(double zTilt, double xTilt) {
    return std::atan2(sinDegrees(zTilt), sinDegrees(xTilt)) * 180 / std::numbers::pi;
}

// The view whose Z axis is drawn along the drag line m and whose X and Y axes keep the lines of the old view's
// X and Y: `drawn` is a view with its three axes on those lines in some order, which fixes how far each axis
// leans out of the screen. Of the views with these lines, the one taken is seen from the same side as the old
// view, so that no face is mirrored (each tilt keeps its sign), with Z on the side of the drag line nearer the
// old Z; X then keeps the old X's side. None when the lines do not make a view.
std::optional<Projection> depthAlongDrag(const Projection& drawn, const Projection& old, Angle m) {
    const Angle lines[3] = {m, old.xAxis, old.yAxis};  // the new Z, X and Y
    double lean[3] = {-1, -1, -1};
    for (const auto& [axis, tilt] : {std::pair{drawn.xAxis, drawn.xTilt}, {drawn.yAxis, drawn.tilt},
                                     {drawn.zAxis, drawn.zTilt}})
        for (int i = 0; i < 3; ++i)
            if (lean[i] < 0 && lineOffset(axis, lines[i]) < kOnLineDegrees) {
                lean[i] = std::fabs(tilt);
                break;
            }
    if (lean[0] < 0 || lean[1] < 0 || lean[2] < 0) return std::nullopt;

    // A tilt of 0 (a face seen edge-on) has no side to keep: both are tried.
    const auto sides = [](double tilt) {
        return tilt == 0 ? std::vector<double>{1, -1} : std::vector<double>{signOf(tilt)};
    };
    std::optional<Projection> best;
    double bestX = 0;
    for (double y : sides(old.tilt))
        for (double z : sides(old.zTilt))
            for (double x : sides(old.xTilt))
                for (double half : {0.0, 180.0}) {
                    const double zTilt = z * lean[0], xTilt = x * lean[1], tilt = y * lean[2];
                    Projection p = makeProjection(tilt, turnOf(zTilt, xTilt), shownAngle(old.spin + half));
                    if (lineOffset(p.zAxis, m) > kOnLineDegrees || lineOffset(p.xAxis, old.xAxis) > kOnLineDegrees ||
                        lineOffset(p.yAxis, old.yAxis) > kOnLineDegrees)
                        continue;
                    if (p.zAxis.smallestDifference(old.zAxis).asDegrees() > 90) continue;
                    const double offX = p.xAxis.smallestDifference(old.xAxis).asDegrees();
                    if (best && offX >= bestX) continue;
                    p.origin = hdi::core::kUnsetPoint;
                    best = p;
                    bestX = offX;
                }
    return best;
}

}  // namespace

void Plugin::onAuxAxisToolTrackCursor() {
    readModifiers();
    toolFrame.hintText = "Click in projected auxiliary art\nand drag to establish its depth axis";
    const bool onArt = !hitAt(toolPointer(*this), snapTolerance(), kHitRequest).isEmpty();
    cursors[onArt ? kCursIso : kCrossCursor].makeCurrent();
}

void Plugin::onAuxAxisToolMouseDown() {
    toolFrame.hintText.clear();
    cursors[kCursIso].makeCurrent();
    gGlobals.clearInteractionFlags();
    const hdi::core::HitData hit = hitAt(toolPointer(*this), snapTolerance(), kHitRequest);
    auxAxisGestureOnArt = !hit.isEmpty();
    if (!auxAxisGestureOnArt) return;
    gGlobals.downPoint = gGlobals.hitPoint = hit.point();
    auxAxisProjection = gGlobals.auxProjection;
}

void Plugin::onAuxAxisToolDrag() {
    if (!auxAxisGestureOnArt) return;
    const ArtboardPoint pointer = toolPointer(*this);
    const hdi::core::HitData hit = hitAt(pointer, snapTolerance(), kHitRequest);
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
    const double h = lineDifference(r.wrappedToHalfTurn().asDegrees() - spin);
    const double k = lineDifference(s.wrappedToHalfTurn().asDegrees() - spin);
    const double xAngle = h > k ? 180 - h : 180 - k;
    const double zAngle = h > k ? k : h;

    Art::newLine(opp, current);
    Art::newLine(nZ, pZ);

    const double cd = complementOf(zAngle), ce = complementOf(xAngle);
    const bool withinLimits = !(xAngle > 89.5 || zAngle > 89.5 || xAngle < 2 || xAngle > cd || zAngle < 2 ||
                                zAngle > ce || std::fabs(h - k) < 92);
    std::optional<Projection> turned;
    const bool sameLine = std::fabs(turn) <= kSameLineDegrees;
    if (withinLimits && sameLine) {
        turned = aux;
    } else if (withinLimits) {
        // The view of the axis angles e and d, spun by D, draws its axes on the drag line and the old X and Y
        // lines, though not in that order nor always seen from the old side.
        const Projection fromAxes = makeProjectionFromAxes(xAngle, zAngle);
        turned = depthAlongDrag(makeProjection(fromAxes.viewTilt, fromAxes.viewTurn, spin), aux, m);
    }
    if (!turned) {
        auxAxisProjection = aux;
        toolFrame.hintText = "Drag near the Z axis angle to adjust it";
        return;
    }
    const Projection p = *turned;
    auxAxisProjection = p;

    // The preview lives until the host takes the drag's changes back before the next event.
    const PlaneSettings settings = planeSettingsFromGlobals();
    const Art circle = Art::newEllipse(start, o / 2, o / 2);
    const Art square = Art::newRect(hdi::core::ArtboardRect(start.x - o / 4, start.y - o / 4, start.x + o / 4,
                                                            start.y + o / 4));
    for (const Art& art : {circle, square}) projectArt(art, Left, p, start, true, settings);

    toolFrame.hintText = (turn > 0 && !sameLine ? "+" : "") + formatNumber(sameLine ? 0.0 : turn, 5, 1e-4) + " (" +
                         formatNumber(shownAngle(p.zAxis.asDegrees()), 5, 1e-4) + ")";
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
