#include "engine/arc_construction.h"

#include "core/global_settings.h"
#include "engine/angle_snap.h"
#include "platform/framework/current_document.h"

#include <cmath>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;

namespace {
// The tangent mark is drawn this many view pixels beyond the end point.
constexpr double kTangentMarkPixels = 72;
// Below this the arc's end is its start.
constexpr double kNoSweepDegrees = 1e-9;

bool finite(ArtboardPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Drops an end anchor whose bezier has no length, never leaving fewer than two anchors.
void trimEmptyEnds(Art::Path path) {
    if (path.segmentCount() > 2 && path.bezier(0).length() == 0) {
        path.setStartSegment(1);
        path.setSegmentCount(path.segmentCount() - 1);
    }
    if (path.segmentCount() > 2 && path.bezier(path.bezierCount() - 1).length() == 0)
        path.setSegmentCount(path.segmentCount() - 1);
}
}  // namespace

Art createArcArt(Angle a, ArtboardPoint s, ArtboardPoint target, double k, double r, ArcTurn sense, ArcRefusal* why) {
    const auto refuse = [why](ArcRefusal reason) {
        if (why) *why = reason;
        return Art();
    };
    if (why) *why = ArcRefusal::None;
    if (hdi::core::documentCount() <= 0 || !hdi::core::currentDocument()) return refuse(ArcRefusal::NoDocument);
    if (!finite(s) || !finite(target) || !std::isfinite(a.asDegrees()) || !std::isfinite(k) || !std::isfinite(r))
        return refuse(ArcRefusal::Unreadable);

    const Angle normal = a - Angle::degrees(90);
    const Angle toTarget = s.angleTo(target);
    const double d = s.distanceTo(target);
    const Angle delta = toTarget.smallestDifference(normal);
    if (delta == Angle::degrees(90)) return refuse(ArcRefusal::AlongTangent);

    if (r == 0) {
        const double half = (Angle::degrees(180) - delta * 2).asDegrees() / 2;
        const double sine = Angle::degrees(half).sine();
        // A target all but on the tangent line needs a circle of unbounded size: no arc, as on the line itself.
        if (sine == 0) return refuse(ArcRefusal::Unbounded);
        r = std::fabs((d / 2) / sine);
        if (r == 0 || !std::isfinite(r)) return refuse(ArcRefusal::Unbounded);
    }

    // A target straight along the normal (or a rounding off it) is on the clockwise side, the far end of a
    // clockwise half circle, as one straight against it ends a counter-clockwise one: a mirrored target gives
    // the mirrored arc.
    const Angle turn = (toTarget - a).normalized();
    const bool counterclockwise = turn.isInQuadrant1() || turn.isInQuadrant2() || turn == Angle::degrees(90);
    const bool clockwise = sense == ArcTurn::TowardTarget ? !counterclockwise : sense == ArcTurn::Clockwise;
    const ArtboardPoint centre = s.moved(clockwise ? r : -r, normal);

    double sweep = (centre.angleTo(target) - centre.angleTo(s)).asDegrees();
    if (k != 0) sweep = snapAngleToGrid(sweep, a.asDegrees(), k, k);
    // A sweep snapped to nothing is no arc: the host's arc from a point back to itself is the whole circle.
    if (std::fabs(sweep) < kNoSweepDegrees) return refuse(ArcRefusal::NoSweep);
    const ArtboardPoint end = s.rotated(Angle::degrees(sweep), centre);
    if (!finite(centre) || !finite(end)) return refuse(ArcRefusal::Unreadable);

    Art arc = clockwise ? Art::newArc(centre, end, s) : Art::newArc(centre, s, end);
    if (arc.isEmpty()) return refuse(ArcRefusal::HostRefused);
    if (clockwise) arc.path().reverse();
    trimEmptyEnds(arc.path());

    ArtboardPoint first, last;
    arc.path().endPoints(first, last);
    const Art::Path path = arc.path();
    const Angle endTangent = path.bezier(path.bezierCount() - 1).tangentAt(1);
    gGlobals.arcStartPoint = first;
    gGlobals.arcEndPoint = last;
    gGlobals.arcCenter = centre;
    gGlobals.arcTangentMark = last.moved(fromZoomed(kTangentMarkPixels), endTangent);
    gGlobals.arcSweep = std::fabs(sweep);
    gGlobals.arcRadius = r;
    gGlobals.arcArt = arc;
    arc.setCenterPointVisible(false);
    return arc;
}

}  // namespace qor
