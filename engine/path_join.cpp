#include "engine/path_join.h"

#include "platform/framework/alerts.h"

#include <cmath>
#include <vector>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;

namespace {

bool isOpenPath(const Art& a) { return a.isPath() && !a.path().isClosed() && a.path().segmentCount() >= 2; }

// The directions in which a path leaves its first anchor and reaches its last.
struct EndTangents {
    Angle start, end;
};
EndTangents endTangentsOf(const Art& a) {
    const Art::Path p = a.path();
    return {p.bezier(0).tangentAt(0), p.bezier(p.bezierCount() - 1).tangentAt(1)};
}

ArtboardPoint midpoint(ArtboardPoint a, ArtboardPoint b) { return (a + b) / 2; }

// One anchor in place of the two meeting ones: at their midpoint, arriving as the first path arrived and
// leaving as the second leaves; a retracted handle stays retracted.
ArtboardSegPoint mergeMeetingAnchors(const ArtboardSegPoint& end, const ArtboardSegPoint& start) {
    const ArtboardPoint m = midpoint(end.p, start.p);
    return ArtboardSegPoint(m, end.hasInHandle() ? end.in : m, start.hasOutHandle() ? start.out : m, false);
}

// Puts both handles on one line through the anchor, keeping their lengths, when the kink between them is
// within four times the limit.
void alignHandles(ArtboardSegPoint& s, double limit) {
    if (!s.hasInHandle() || !s.hasOutHandle()) return;
    const double kink = s.in.angleTo(s.p).smallestDifference(s.p.angleTo(s.out)).asDegrees();
    if (limit < kink / 4) return;
    const Angle through = s.in.angleTo(s.out);
    const double inLength = s.p.distanceTo(s.in), outLength = s.p.distanceTo(s.out);
    s.in = s.p.moved(-inLength, through);
    s.out = s.p.moved(outLength, through);
    s.corner = false;
}

}  // namespace

int measureJoinAngle(const Art& first, const Art& second, int joinCase) {
    if (!first.isPath() || !second.isPath() || first.path().bezierCount() < 1 || second.path().bezierCount() < 1)
        return 180;
    const EndTangents a = endTangentsOf(first), b = endTangentsOf(second);
    const Angle half = Angle::degrees(180);
    Angle turn;
    switch (joinCase) {
    case kStartToStart: turn = (b.start + half) - a.start; break;
    case kEndToStart: turn = b.start - a.end; break;
    case kStartToEnd: turn = b.end - a.start; break;
    case kEndToEnd: turn = (b.end + half) - a.end; break;
    default: return 180;
    }
    return static_cast<int>(std::fabs(std::trunc(turn.normalizedSigned().asDegrees())));
}

int findJoinableEnds(const Art& first, const Art& second, double distanceTolerance, double angleLimit) {
    ArtboardPoint s1, e1, s2, e2;
    if (!first.path().endPoints(s1, e1) || !second.path().endPoints(s2, e2)) return kNoJoin;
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
        joined.pop_back();
        if (!collinear) {
            ArtboardSegPoint merged = mergeMeetingAnchors(end, start);
            alignHandles(merged, smoothingLimit);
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
    if (first == second || !isOpenPath(first) || !isOpenPath(second)) return false;
    const int joinCase = findJoinableEnds(first, second, distanceTolerance, angleLimit);
    if (joinCase == kNoJoin) return false;
    const bool reverseFirst = joinCase == kStartToStart || joinCase == kStartToEnd;
    const bool reverseSecond = joinCase == kStartToEnd || joinCase == kEndToEnd;
    if (reverseFirst) first.path().reverse();
    if (reverseSecond) second.path().reverse();
    if (joinPaths(first, second, smoothingLimit, distanceTolerance, collinearLimit)) return true;
    if (reverseFirst) first.path().reverse();
    if (reverseSecond) second.path().reverse();
    return false;
}

}  // namespace qor
