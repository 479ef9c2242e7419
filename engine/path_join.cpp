/*
 * Joins two open paths by building one anchor list. joinPathsAtEnds picks the nearest pair of
 * ends, reverses paths so that the first one's end faces the second one's start, then calls
 * joinPaths, which writes the joined list into the first path and disposes of the second.
 * joinPaths does no search of its own and takes both paths in their present direction.
 */
#include "engine/path_join.h"

#include "engine/path_geometry.h"

#include "platform/framework/alerts.h"

#include <cmath>
#include <vector>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;

namespace {

// Two anchors guarantee at least one bezier, which joinPaths reads at the joint without a further
// check.
bool isOpenPath(const Art& a) { return a.isPath() && !a.path().isClosed() && a.path().segmentCount() >= 2; }

ArtboardPoint midpoint(ArtboardPoint a, ArtboardPoint b) { return (a + b) / 2; }

// One anchor in place of the two meeting ones: at their midpoint, arriving as the first path arrived and
// leaving as the second leaves; a retracted handle stays retracted.
ArtboardSegPoint mergeMeetingAnchors(const ArtboardSegPoint& end, const ArtboardSegPoint& start) {
    const ArtboardPoint m = midpoint(end.p, start.p);
    // A retracted handle goes onto m itself; kept at the old anchor it would stick out from the
    // moved one.
    return ArtboardSegPoint(m, end.hasInHandle() ? end.in : m, start.hasOutHandle() ? start.out : m, false);
}

}  // namespace

int measureJoinAngle(const Art& first, const Art& second, int joinCase) {
    // With no tangent to measure, 180 lets a join pass only when the angle limit is 180 or more.
    if (!first.isPath() || !second.isPath() || first.path().bezierCount() < 1 || second.path().bezierCount() < 1)
        return 180;
    Angle aStart, aEnd, bStart, bEnd;
    pathEndTangents(first, aStart, aEnd);
    pathEndTangents(second, bStart, bEnd);
    const Angle half = Angle::degrees(180);
    Angle turn;
    switch (joinCase) {
    // A path that will be reversed has its tangent turned by 180 degrees; when both are, the half
    // turns cancel. For start to start, aStart 0 and bStart 180 give 360, which normalizes to 0: a
    // straight run through the joint.
    case kStartToStart: turn = (bStart + half) - aStart; break;
    case kEndToStart: turn = bStart - aEnd; break;
    case kStartToEnd: turn = bEnd - aStart; break;
    case kEndToEnd: turn = (bEnd + half) - aEnd; break;
    default: return 180;
    }
    return static_cast<int>(std::fabs(std::trunc(turn.normalizedSigned().asDegrees())));
}

int findJoinableEnds(const Art& first, const Art& second, double distanceTolerance, double angleLimit) {
    ArtboardPoint s1, e1, s2, e2;
    if (!first.path().endPoints(s1, e1) || !second.path().endPoints(s2, e2)) return kNoJoin;
    // Listed in JoinCase order, so index plus one is the case: s1 to e2 at index 2 gives
    // kStartToEnd, 3.
    const double distances[] = {s1.distanceTo(s2), e1.distanceTo(s2), s1.distanceTo(e2), e1.distanceTo(e2)};
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (distances[i] < distances[best]) best = i;
    if (!(distances[best] <= distanceTolerance)) return kNoJoin;
    const int joinCase = best + 1;
    return angleLimit >= measureJoinAngle(first, second, joinCase) ? joinCase : kNoJoin;
}

bool joinPaths(const Art& first, Art& second, double smoothingLimit, double distanceTolerance, double collinearLimit) {
    if (first == second || !isOpenPath(first) || !isOpenPath(second)) return false;
    Art::Path a = first.path();
    const Art::Path b = second.path();
    std::vector<ArtboardSegPoint> joined = a.segPoints();
    const std::vector<ArtboardSegPoint> rest = b.segPoints();
    const ArtboardSegPoint end = joined.back(), start = rest.front();

    const bool touching = end.p.distanceTo(start.p) <= distanceTolerance;
    std::size_t from = 0;
    if (touching) {
        const hdi::core::Bezier last = a.bezier(a.bezierCount() - 1), next = b.bezier(0);
        // A limit of 0 must accept segments exactly in line, so the comparison includes the limit.
        const bool collinear = last.isStraight() && next.isStraight() &&
                               last.p0.angleTo(last.p3).smallestDifference(next.p0.angleTo(next.p3)).asDegrees() <=
                                   collinearLimit;
        // The first path's end anchor goes here, and from = 1 skips the second's start. Touching
        // paths of 3 and 4 anchors thus give 6 with the merged anchor, or 5 when the segments are
        // in line; apart they give 7.
        joined.pop_back();
        if (!collinear) {
            ArtboardSegPoint merged = mergeMeetingAnchors(end, start);
            smoothJoinPoint(merged, smoothingLimit);
            joined.push_back(merged);
        }
        from = 1;
    }
    if (joined.size() + (rest.size() - from) > static_cast<std::size_t>(kMaxJoinedAnchors)) {
        hdi::core::showAlert(kTooManyPointsAlert);
        return false;
    }
    joined.insert(joined.end(), rest.begin() + static_cast<std::ptrdiff_t>(from), rest.end());
    if (!a.setSegmentCount(static_cast<int>(joined.size())) || !a.setSegPoints(joined)) return false;
    second.dispose();
    second = Art();
    return true;
}

bool joinPathsAtEnds(const Art& first, Art& second, double distanceTolerance, double angleLimit,
                     double smoothingLimit, double collinearLimit) {
    // Tested before findJoinableEnds, which calls path() without checking the kind of art.
    if (first == second || !isOpenPath(first) || !isOpenPath(second)) return false;
    const int joinCase = findJoinableEnds(first, second, distanceTolerance, angleLimit);
    if (joinCase == kNoJoin) return false;
    const bool reverseFirst = joinCase == kStartToStart || joinCase == kStartToEnd;
    const bool reverseSecond = joinCase == kStartToEnd || joinCase == kEndToEnd;
    if (reverseFirst) first.path().reverse();
    if (reverseSecond) second.path().reverse();
    if (joinPaths(first, second, smoothingLimit, distanceTolerance, collinearLimit)) return true;
    // Reversal undoes itself, so repeating it restores the direction the path had.
    if (reverseFirst) first.path().reverse();
    if (reverseSecond) second.path().reverse();
    return false;
}

}  // namespace qor
