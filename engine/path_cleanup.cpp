#include "engine/path_cleanup.h"

#include "core/global_settings.h"
#include "core/plugin.h"
#include "platform/values/bezier.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qor {

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using hdi::core::Bezier;

double usableStepDist(double stepDist) {
    if (!(stepDist > 0.0) || !std::isfinite(stepDist)) return 0.1;
    return std::clamp(stepDist, 0.001, 1.0);
}

namespace {

constexpr int kMaxSegments = 32000;

// One anchor in place of a and the anchor b after it: at their midpoint, with a's in-handle and b's
// out-handle, each carried along with its anchor so handle directions (a silhouette anchor's horizontal
// handles among them) survive the merge.
ArtboardSegPoint merged(const ArtboardSegPoint& a, const ArtboardSegPoint& b) {
    const ArtboardPoint mid = (a.p + b.p) / 2.0;
    ArtboardSegPoint m = a;
    m.p = mid;
    m.in = a.in + (mid - a.p);
    m.out = b.out + (mid - b.p);
    return m;
}

// Merges every segment no longer than step whose start is not the last anchor into one anchor, looking
// again at the merged anchor's segment, down to two anchors. The anchors are written out as they are
// settled, so each merge costs the same however long the path.
std::vector<ArtboardSegPoint> mergeShortSegments(const std::vector<ArtboardSegPoint>& pts, double step) {
    if (pts.size() < 2) return pts;
    std::vector<ArtboardSegPoint> out;
    out.reserve(pts.size());
    ArtboardSegPoint current = pts[0];
    for (std::size_t next = 1; next < pts.size(); ++next) {
        const std::size_t left = out.size() + 1 + (pts.size() - next);
        if (left > 2 && Bezier::fromSegPoints(current, pts[next]).length() <= step) {
            current = merged(current, pts[next]);
        } else {
            out.push_back(current);
            current = pts[next];
        }
    }
    out.push_back(current);
    return out;
}

// The parameters inside (0, 1) where dy/dt changes sign: the tangent turns from pointing up the screen to
// pointing down or back. dy/dt is a quadratic in t, solved directly; each root is polished by Newton steps.
std::vector<double> silhouetteParameters(const Bezier& b) {
    const double a = b.p1.y - b.p0.y, m = b.p2.y - b.p1.y, c = b.p3.y - b.p2.y;
    const double A = a - 2.0 * m + c, B = 2.0 * (m - a), C = a;
    const double scale = std::max({std::fabs(a), std::fabs(m), std::fabs(c)});
    std::vector<double> roots;
    if (scale == 0.0) return roots;
    if (std::fabs(A) <= 1e-12 * scale) {
        if (std::fabs(B) > 1e-12 * scale) roots.push_back(-C / B);
    } else {
        const double disc = B * B - 4.0 * A * C;
        // A double root touches the axis without crossing it.
        if (disc <= 1e-18 * scale * scale) return roots;
        const double q = -0.5 * (B + std::copysign(std::sqrt(disc), B));
        roots.push_back(q / A);
        if (q != 0.0) roots.push_back(C / q);
    }
    const double eps = 1e-9;
    std::vector<double> inside;
    for (double t : roots) {
        for (int k = 0; k < 3; ++k) {
            const double f = (A * t + B) * t + C;
            const double df = 2.0 * A * t + B;
            if (df == 0.0) break;
            t -= f / df;
        }
        if (t > eps && t < 1.0 - eps) inside.push_back(t);
    }
    std::sort(inside.begin(), inside.end());
    inside.erase(std::unique(inside.begin(), inside.end(), [](double x, double y) { return y - x < 1e-9; }), inside.end());
    return inside;
}

// Splits the segment from a to b at the given ascending parameters: sets a's out-handle and b's in-handle
// and returns the anchors that go between them.
std::vector<ArtboardSegPoint> splitAt(ArtboardSegPoint& a, ArtboardSegPoint& b, const std::vector<double>& ts) {
    std::vector<Bezier> pieces;
    Bezier rest = Bezier::fromSegPoints(a, b);
    double done = 0.0;
    for (double t : ts) {
        auto [head, tail] = rest.split((t - done) / (1.0 - done));
        pieces.push_back(head);
        rest = tail;
        done = t;
    }
    pieces.push_back(rest);
    std::vector<ArtboardSegPoint> added;
    for (std::size_t k = 0; k + 1 < pieces.size(); ++k) {
        const ArtboardPoint at = pieces[k].p3;
        // The tangent is level here: both handles take the anchor's height exactly.
        added.emplace_back(at, ArtboardPoint{pieces[k].p2.x, at.y}, ArtboardPoint{pieces[k + 1].p1.x, at.y}, false);
    }
    a.out = pieces.front().p1;
    b.in = pieces.back().p2;
    return added;
}

}  // namespace

bool cleanUpPathSegments(Art::Path path, double stepDist) {
    if (!path.art().isPath()) return false;
    const double step = usableStepDist(stepDist);
    const bool closed = path.isClosed();
    if (path.area() < 0.0) path.reverse();
    std::vector<ArtboardSegPoint> pts = path.segPoints();
    if (pts.size() < 2) return true;

    // First pass: merge short segments, split curves at their silhouette points. Settled anchors are
    // written out in order and the rest read from the input, so neither a merge nor a split moves the
    // anchors after it. The anchor being looked at is `current`, the next one the input's `next` (the
    // first anchor written out, for the closing segment of a closed path).
    std::vector<ArtboardSegPoint> out;
    out.reserve(pts.size());
    ArtboardSegPoint current = pts[0];
    std::size_t next = 1;
    auto count = [&] { return out.size() + 1 + (pts.size() - next); };
    bool settled = false;
    while (!settled) {
        const bool last = next == pts.size();
        if ((last && !closed) || out.size() > static_cast<std::size_t>(kMaxSegments)) break;
        ArtboardSegPoint& following = last ? out.front() : pts[next];
        const Bezier b = Bezier::fromSegPoints(current, following);
        if (!last && count() > 2 && b.length() <= step) {
            current = merged(current, following);
            ++next;
            continue;
        }
        std::vector<ArtboardSegPoint> added;
        if (!b.isStraight()) {
            const std::vector<double> ts = silhouetteParameters(b);
            if (!ts.empty() && count() + ts.size() <= static_cast<std::size_t>(kMaxSegments))
                added = splitAt(current, following, ts);
        }
        out.push_back(current);
        out.insert(out.end(), added.begin(), added.end());
        if (last) settled = true;
        else current = pts[next++];
    }
    if (!settled) {
        // Stopped before the end (an open path's last anchor, or the segment limit): the rest stays.
        out.push_back(current);
        out.insert(out.end(), pts.begin() + static_cast<std::ptrdiff_t>(next), pts.end());
    }
    pts = mergeShortSegments(out, step);

    if (closed && pts.size() > 2 && pts.front().p.distanceTo(pts.back().p) <= step) {
        const ArtboardSegPoint& first = pts.front();
        const ArtboardSegPoint& last = pts.back();
        const ArtboardPoint mid = (first.p + last.p) / 2.0;
        ArtboardSegPoint m(mid, last.in + (mid - last.p), first.out + (mid - first.p), false);
        pts.front() = m;
        pts.pop_back();
    }

    if (closed) {
        std::size_t lowest = 0;
        for (std::size_t k = 1; k < pts.size(); ++k)
            if (pts[k].p.y > pts[lowest].p.y) lowest = k;
        std::rotate(pts.begin(), pts.begin() + static_cast<std::ptrdiff_t>(lowest), pts.end());
    }

    path.setSegmentCount(static_cast<int>(pts.size()));
    path.setSegPoints(pts);
    return true;
}

Art buildSideBand(const Art& art, double depth) {
    if (!art.isPath() || art.path().isClosed()) return Art();
    const std::vector<ArtboardSegPoint> given = art.path().segPoints();
    const std::size_t n = given.size();
    if (n < 2) return Art();
    Art band = art.duplicate(hdi::core::kPlaceBelow, art);
    if (band.isEmpty()) return Art();
    band.translate(-depth, 0.0);
    Art::Path p = band.path();
    p.reverse();
    std::vector<ArtboardSegPoint> pts = p.segPoints();
    pts.insert(pts.end(), given.begin(), given.end());
    for (std::size_t k : {std::size_t{0}, n - 1, n, 2 * n - 1}) pts[k].corner = true;
    pts[0].in = pts[0].p;
    pts[n].in = pts[n].p;
    pts[n - 1].out = pts[n - 1].p;
    pts[2 * n - 1].out = pts[2 * n - 1].p;
    p.setSegmentCount(static_cast<int>(pts.size()));
    p.setSegPoints(pts);
    p.setClosed(true);
    return band;
}

// Callers always ask for the fine clean-up, the only one there is.
bool Plugin::cleanUpPathSegments(Art::Path path, bool /*fine*/) { return qor::cleanUpPathSegments(path, gGlobals.stepDist); }

}  // namespace qor
