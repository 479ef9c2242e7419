/*
 * Measures and edits single paths through their anchors and handles: joins, end tangents, nesting,
 * main edge directions, and opening or splitting. The containment queries share one test, in which
 * the first anchor of one path is looked up inside another, so paths that cross are judged by that
 * single point. Path art is changed only by openPathAtSegment, which also selects the two halves
 * after a split; smoothJoinPoint edits just the segment point it is handed.
 */
#include "engine/path_geometry.h"

#include "core/host_suites.h"

#include <cmath>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;

void smoothJoinPoint(ArtboardSegPoint& seg, double toleranceDegrees) {
    if (!seg.hasInHandle() || !seg.hasOutHandle()) return;
    const Angle arriving = seg.in.angleTo(seg.p).normalized();
    const Angle leaving = seg.p.angleTo(seg.out).normalized();
    // The kink is the turn at the anchor, 0 when the handles already line up. A tolerance of 5
    // therefore accepts kinks of up to 20 degrees.
    const double kink = arriving.smallestDifference(leaving).asDegrees();
    // A hair of slack so that a kink of exactly four times the tolerance, measured from rounded points,
    // still counts as within it.
    if (toleranceDegrees < kink / 4.0 - 1e-9) return;
    // The common direction runs from handle to handle. It and both lengths must be taken before
    // either handle is overwritten, since all three depend on the old positions.
    const Angle through = seg.in.angleTo(seg.out);
    const double inLength = seg.in.distanceTo(seg.p);
    const double outLength = seg.p.distanceTo(seg.out);
    // The negative distance puts the in-handle behind the anchor, opposite the out-handle.
    seg.in = seg.p.moved(-inLength, through);
    seg.out = seg.p.moved(outLength, through);
    seg.corner = false;
}

ArtboardSegPoint mergeSegPoints(const ArtboardSegPoint& first, const ArtboardSegPoint& second) {
    const ArtboardPoint mid{(first.p.x + second.p.x) / 2.0, (first.p.y + second.p.y) / 2.0};
    ArtboardSegPoint out;
    out.p = mid;
    // Handles are absolute positions and are not shifted with the anchor, so their length and
    // direction as seen from the midpoint differ from before.
    out.in = (!first.hasInHandle() && !second.hasInHandle()) ? mid : second.in;
    out.out = (!first.hasOutHandle() && !second.hasOutHandle()) ? mid : first.out;
    out.corner = false;
    return out;
}

// There is no failure result: a caller that must notice an unsuitable path has to preset both
// angles.
void pathEndTangents(const Art& path, Angle& start, Angle& end) {
    if (!path.isPath()) return;
    const Art::Path p = path.path();
    const int n = p.bezierCount();
    if (n < 1) return;
    start = p.bezier(0).tangentAt(0.0);
    end = p.bezier(n - 1).tangentAt(1.0);
}

int classifyAxisDirection(Angle angle) {
    constexpr double kWithin = 0.01;
    auto near = [&](double deg) { return angle.smallestDifference(Angle::degrees(deg)).asDegrees() < kWithin; };
    // The axis test has to come before the quadrants: 0.005 degrees would otherwise count as
    // pointing up instead of along the axis.
    if (near(0.0) || near(180.0)) return 0;
    if (near(90.0)) return -1;
    if (near(270.0)) return 1;
    switch (angle.normalized().quadrant()) {
        case 1:
        case 2: return -1;
        case 3:
        case 4: return 1;
        default: return 2;
    }
}

namespace {

bool firstAnchor(const Art& path, ArtboardPoint& at) {
    ArtboardPoint end;
    return path.path().endPoints(at, end);
}

}  // namespace

int findEnclosingPathIndex(const Art& path, const std::vector<Art>& list) {
    if (!path.isPath()) return -1;
    ArtboardPoint ref;
    if (!firstAnchor(path, ref)) return -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Art& other = list[i];
        if (other == path || !other.isPath()) continue;
        // The first match in list order wins, which need not be the innermost; findPathNesting is
        // the one that ranks enclosers.
        if (other.path().containsPoint(ref)) return static_cast<int>(i);
    }
    return -1;
}

Art findEnclosingPath(const Art& path, const std::vector<Art>& list) {
    const int i = findEnclosingPathIndex(path, list);
    return i < 0 ? Art() : list[static_cast<std::size_t>(i)];
}

// Paths at every level of nesting inside the container are returned, in list order, not just its
// direct children.
std::vector<Art> findEnclosedPaths(const Art& path, const std::vector<Art>& list) {
    std::vector<Art> out;
    if (!path.isPath()) return out;
    const Art::Path container = path.path();
    for (const Art& other : list) {
        if (other == path || !other.isPath()) continue;
        ArtboardPoint ref;
        if (firstAnchor(other, ref) && container.containsPoint(ref)) out.push_back(other);
    }
    return out;
}

std::vector<PathNesting> findPathNesting(const std::vector<Art>& list) {
    const std::size_t n = list.size();
    std::vector<PathNesting> out(n);
    std::vector<std::vector<std::size_t>> enclosers(n);
    // A path without area (on a face seen edge-on every member is a line, each lying on the others) has no
    // inside: it encloses nothing, so that such members are outlines, as a plain path there is.
    std::vector<bool> flat(n, true);
    for (std::size_t j = 0; j < n; ++j) {
        if (!list[j].isPath()) continue;
        const double length = list[j].path().length();
        // The limit scales with the squared length, so the size of the art does not matter: a
        // square of side 10 has area 100 against a limit of 1.6e-6. The negated comparison also
        // makes a path of zero length flat.
        flat[j] = !(std::fabs(list[j].path().area()) > 1e-9 * length * length);
    }
    for (std::size_t i = 0; i < n; ++i) {
        ArtboardPoint ref;
        if (!list[i].isPath() || !firstAnchor(list[i], ref)) continue;
        for (std::size_t j = 0; j < n; ++j)
            if (j != i && list[j].isPath() && !flat[j] && list[j].path().containsPoint(ref)) enclosers[i].push_back(j);
        out[i].depth = static_cast<int>(enclosers[i].size());
    }
    // Parents need a second pass because they compare finished depths. For a square 0, a hole 1 in
    // it and a disc 2 in the hole, the depths are 0, 1 and 2; the disc first takes 0 as parent,
    // then 1, which is deeper. On equal depths the earlier index stays.
    for (std::size_t i = 0; i < n; ++i)
        for (const std::size_t j : enclosers[i])
            if (out[i].parent < 0 || out[j].depth > out[static_cast<std::size_t>(out[i].parent)].depth)
                out[i].parent = static_cast<int>(j);
    return out;
}

namespace {

struct Chord {
    double length;
    Angle direction;  // as a line, -90..90
};

// A handle on the line through the chord from a to b (of the given length): the segment stays straight.
bool onChord(ArtboardPoint h, ArtboardPoint a, ArtboardPoint b, double length) {
    // The cross product over the chord length is the handle's distance from the line. A retracted
    // handle lies on its anchor and passes. The length must not be zero, which the caller's
    // minimum chord check ensures.
    return std::fabs((h.x - a.x) * (b.y - a.y) - (h.y - a.y) * (b.x - a.x)) / length < 1e-6;
}

// Two line directions compared as lines: 89.9 and -89.9 are 0.2 apart.
bool sameLineWithin(Angle a, Angle b, double tol) {
    double d = std::fmod(std::fabs(a.asDegrees() - b.asDegrees()), 180.0);
    return std::min(d, 180.0 - d) < tol;
}

}  // namespace

bool findDominantEdgeAngles(const Art& path, Angle& first, Angle& second, double toleranceDegrees,
                            EdgeSegments segments) {
    if (!path.isPath()) return false;
    const Art::Path p = path.path();
    const double minChord = p.length() / 60.0;
    const std::vector<ArtboardSegPoint> pts = p.bezierSegPoints(0, 32000);
    std::vector<Chord> chords;
    auto consider = [&](const ArtboardSegPoint& a, const ArtboardSegPoint& b) {
        const double len = a.p.distanceTo(b.p);
        if (len <= minChord) return;
        if (segments == EdgeSegments::StraightOnly && !(onChord(a.out, a.p, b.p, len) && onChord(b.in, a.p, b.p, len)))
            return;
        // Wrapping makes opposite sides agree: edges at 0 and 180 degrees both count as 0.
        chords.push_back({len, a.p.angleTo(b.p).wrappedToQuarterTurns()});
    };
    for (std::size_t i = 1; i < pts.size(); ++i) consider(pts[i - 1], pts[i]);
    // An open path has no edge from its last anchor back to its first.
    if (p.isClosed() && pts.size() > 2 && pts.back().corner && pts.front().corner) consider(pts.back(), pts.front());
    if (chords.size() < 2) return false;

    // The pointers into the list stay valid because no chord is added from here on. A 100 by 40
    // rectangle gives 0 as first and 90 as second.
    const Chord* longest = &chords[0];
    for (const Chord& c : chords)
        if (c.length > longest->length) longest = &c;
    const Chord* other = nullptr;
    for (const Chord& c : chords) {
        if (sameLineWithin(c.direction, longest->direction, toleranceDegrees)) continue;
        if (!other || c.length > other->length) other = &c;
    }
    if (!other) return false;
    first = longest->direction;
    second = other->direction;
    return true;
}

Art openPathAtSegment(const Art& path, int index) {
    if (!path.isPath()) return Art();
    Art::Path p = path.path();
    std::vector<ArtboardSegPoint> pts = p.segPoints();
    const int n = static_cast<int>(pts.size());
    if (index < 0 || index >= n) return Art();
    if (p.isClosed()) {
        std::vector<ArtboardSegPoint> turned;
        turned.reserve(pts.size() + 1);
        // With four anchors and index 2 the order becomes 2, 3, 0, 1, and the anchor added after
        // the loop closes the round with 2 again, hence n + 1 segments.
        for (int k = 0; k < n; ++k) turned.push_back(pts[static_cast<std::size_t>((index + k) % n)]);
        turned.push_back(pts[static_cast<std::size_t>(index)]);
        p.setClosed(false);
        p.setSegmentCount(n + 1);
        p.setSegPoints(turned);
        Art(path).setCenterPointVisible(false);
        return Art();
    }
    if (index == 0 || index == n - 1) return Art();
    // Duplicating before the original is shortened means a failed copy leaves the path whole. Both
    // halves keep the split anchor: five anchors split at 2 give 0..2 and 2..4.
    Art copy = path.duplicate(hdi::core::kPlaceAbove, path);
    if (copy.isEmpty()) return Art();
    p.setSegmentCount(index + 1);
    Art::Path tail = copy.path();
    std::vector<ArtboardSegPoint> rest(pts.begin() + index, pts.end());
    tail.setSegmentCount(static_cast<int>(rest.size()));
    tail.setSegPoints(rest);
    Art(path).select();
    copy.select();
    return copy;
}

std::string getArtName(const Art& art) {
    if (art.isEmpty()) return {};
    if (const auto* suite = artSuite()) {
        std::string name;
        bool isDefault = false;
        // The default flag is not consulted, so a default name is returned like a given one; the
        // framework's name serves when the suite is absent or reports an error.
        if (suite->getArtName(art.id(), &name, &isDefault) == kQorNoErr) return name;
    }
    return art.name();
}

}  // namespace qor
