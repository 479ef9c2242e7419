/*
 * Edits the anchors of live paths so that a drawn line can be cut into them and joined on. A
 * numeric position becomes a bezier and parameter in snappedPlace; cutPathAt tests that place and
 * the turn there, has anchorAtPlace supply an anchor, and splits or turns the path about it. The
 * piece it returns already runs the way the line does, which mergePathEnds relies on, since it
 * joins the end of one path to the start of the other without checking that they touch. Refusals
 * come back as an empty result or -1.
 */
#include "tools/path_surgery.h"

#include "engine/path_join.h"
#include "engine/path_start.h"

#include "platform/framework/alerts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardSegPoint;
using hdi::core::Bezier;

namespace {
constexpr double kEndTolerance = 1e-4;

void writeAll(Art::Path p, const std::vector<ArtboardSegPoint>& segs) {
    if (static_cast<int>(segs.size()) < p.segmentCount()) p.setSegmentCount(static_cast<int>(segs.size()));
    p.setSegPoints(segs);
}
}  // namespace

PathPlace snappedPlace(double position, int bezierCount) {
    PathPlace at{static_cast<int>(std::floor(position)), position - std::floor(position)};
    if (at.t > 1 - kEndTolerance) at = {at.bezier + 1, 0.0};
    if (at.t < kEndTolerance) at.t = 0;
    if (at.bezier >= bezierCount && bezierCount > 0) at = {bezierCount - 1, 1.0};
    if (at.bezier < 0) at = {0, 0.0};
    return at;
}

int anchorAtPlace(const Art& path, PathPlace place) {
    if (!path.isPath()) return -1;
    Art::Path p = path.path();
    const int beziers = p.bezierCount(), anchors = p.segmentCount();
    if (place.bezier < 0 || place.bezier >= beziers) return -1;
    if (place.t <= kEndTolerance) return place.bezier;
    // The wrap serves closed paths: with 4 anchors, the end of bezier 3 is anchor 0.
    if (place.t >= 1 - kEndTolerance) return (place.bezier + 1) % anchors;
    std::vector<ArtboardSegPoint> segs = p.segPoints();
    const int i = place.bezier, j = (i + 1) % anchors;
    const auto [first, second] = Bezier::fromSegPoints(segs[i], segs[j]).split(place.t);
    // The split shortens the two outer handles as well, so the curve keeps its shape. The
    // neighbours must be changed before the insertion, which moves up the index of every anchor
    // after i.
    segs[i].out = first.p1;
    segs[j].in = second.p2;
    ArtboardSegPoint mid(first.p3, first.p2, second.p1, false);
    segs.insert(segs.begin() + i + 1, mid);
    writeAll(p, segs);
    return i + 1;
}

void retractInHandle(const Art& path, int anchor) {
    if (!path.isPath()) return;
    std::vector<ArtboardSegPoint> segs = path.path().segPoints();
    if (anchor < 0 || anchor >= static_cast<int>(segs.size())) return;
    // An index out of range, such as the -1 of anchorAtPlace, has already returned with nothing
    // changed.
    segs[anchor].in = segs[anchor].p;
    segs[anchor].corner = true;
    path.path().setSegPoints(segs);
}

void retractOutHandle(const Art& path, int anchor) {
    if (!path.isPath()) return;
    std::vector<ArtboardSegPoint> segs = path.path().segPoints();
    if (anchor < 0 || anchor >= static_cast<int>(segs.size())) return;
    segs[anchor].out = segs[anchor].p;
    segs[anchor].corner = true;
    path.path().setSegPoints(segs);
}

hdi::core::PathStyle drawnPaint(const Art& path) { return styleHolder(path).path().style(); }

bool paintsDrawAlike(const hdi::core::PathStyle& a, const hdi::core::PathStyle& b) {
    return a.fill.on == b.fill.on && (!a.fill.on || a.fill == b.fill) && a.stroke.on == b.stroke.on &&
           (!a.stroke.on || a.stroke == b.stroke);
}

bool joinShowsWhatWasDrawn(const hdi::core::PathStyle& paint, bool freeEnd) {
    return paint.stroke.on && !(paint.fill.on && freeEnd);
}

PathCut cutPathAt(const Art& path, PathPlace place, Angle along, LineMeets meets, double turnLimit, bool cutInside) {
    if (!path.isPath()) return {};
    Art::Path p = path.path();
    const int anchors = p.segmentCount(), beziers = p.bezierCount();
    // Written as a negated range so that a parameter that is not a number is refused too.
    if (place.bezier < 0 || place.bezier >= beziers || !(place.t >= 0 && place.t <= 1)) return {};
    const Angle half = Angle::degrees(180);
    if (p.isClosed()) {
        if (!cutInside) return {};
        const int anchor = anchorAtPlace(path, place);
        if (anchor < 0) return {};
        rotatePathStart(path, anchor);
        // Neither the side the line meets nor the turn limit counts here: a closed path begins and
        // ends at this anchor, so only its sense of travel is chosen.
        const bool reverse = p.bezier(0).tangentAt(0).smallestDifference(along).asDegrees() > 90;
        if (reverse) p.reverse();
        return {path, Art(), reverse};
    }
    // The anchor at the place, when it is on one.
    int at = -1;
    if (place.t <= kEndTolerance) at = place.bezier;
    // No wrap here, as the path is open: with 4 anchors, the end of bezier 2 is anchor 3, which
    // has no part after it.
    if (place.t >= 1 - kEndTolerance) at = place.bezier + 1;
    const Bezier hit = p.bezier(place.bezier);
    if (at < 0 && hit.isStraight()) return {};
    const bool hasBefore = at != 0, hasAfter = at != anchors - 1;
    // The path's own direction arriving at the place and leaving it (the two differ at a corner).
    const Angle in = at < 0 ? hit.tangentAt(place.t) : hasBefore ? p.bezier(at - 1).tangentAt(1) : Angle();
    const Angle out = at < 0 ? hit.tangentAt(place.t) : hasAfter ? p.bezier(at).tangentAt(0) : Angle();
    // The turn at the joint with each part. A leaving line continues the part before the place as it arrives,
    // or the part after it run backwards; an arriving line goes on into the part after it, or into the part
    // before it run backwards.
    const bool leaving = meets == LineMeets::Leaving;
    // A missing part turns infinitely far, so it loses to the other part and fails any finite
    // limit.
    constexpr double kNone = std::numeric_limits<double>::infinity();
    // For a line leaving at 30° from a smooth place where the path runs at 10°, the part before
    // turns 20° and the part after, run backwards, 160°; the part before is taken.
    const double beforeTurn = hasBefore ? (leaving ? in : in + half).smallestDifference(along).asDegrees() : kNone;
    const double afterTurn = hasAfter ? (leaving ? out + half : out).smallestDifference(along).asDegrees() : kNone;
    const bool takeBefore = beforeTurn <= afterTurn;
    if (!(std::min(beforeTurn, afterTurn) <= turnLimit)) return {};
    const bool whole = takeBefore ? !hasAfter : !hasBefore;
    if (!whole && !cutInside) return {};
    // The part before ends at the place and the part after starts there. A leaving line needs a
    // piece that ends there, an arriving line one that starts there, so the other two pairings are
    // turned round.
    const bool reverse = takeBefore != leaving;
    if (whole) {
        if (reverse) p.reverse();
        return {path, Art(), reverse};
    }
    // The anchor is inserted only now, once the turn and cutInside have passed, so those refusals
    // leave the path as it was.
    const Art after = rotatePathStart(path, at >= 0 ? at : anchorAtPlace(path, place));
    if (after.isEmpty()) return {};
    Art piece = takeBefore ? path : after;
    const Art rest = takeBefore ? after : path;
    // The part after is the new art, so when it is the piece it has to be moved beneath the
    // original, which is now the rest.
    if (!takeBefore) piece.reorder(hdi::core::kPlaceBelow, path);
    if (reverse) piece.path().reverse();
    return {piece, rest, reverse};
}

Art mergePathEnds(const Art& first, const Art& second, bool intoSecond) {
    if (!first.isPath() || !second.isPath() || first == second) return Art();
    std::vector<ArtboardSegPoint> joined = first.path().segPoints();
    const std::vector<ArtboardSegPoint> rest = second.path().segPoints();
    if (joined.empty() || rest.empty()) return Art();
    // The shared anchor counts once: 3 and 4 anchors make 6. The test precedes any write, so both
    // paths survive a refusal.
    if (joined.size() + rest.size() - 1 > static_cast<std::size_t>(kMaxJoinedAnchors)) {
        hdi::core::showAlert(kTooManyPointsAlert);
        return Art();
    }
    joined.back() = ArtboardSegPoint(rest.front().p, joined.back().in, rest.front().out, true);
    joined.insert(joined.end(), rest.begin() + 1, rest.end());
    Art kept = intoSecond ? second : first, gone = intoSecond ? first : second;
    Art::Path k = kept.path();
    // The kept path may have had fewer or more anchors than the joined list, so its count is set
    // either way.
    k.setSegmentCount(static_cast<int>(joined.size()));
    k.setSegPoints(joined);
    // A group the merged path was the last of goes with it: nothing is left that shows nothing.
    const Art container = gone.parent();
    gone.dispose();
    if (container.isGroup() && !container.isLayerGroup() && container.childCount() == 0) Art(container).dispose();
    return kept;
}

}  // namespace qor
