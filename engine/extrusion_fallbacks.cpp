/*
 * Prepares outlines for an extrusion whose depth axis is x: it rewrites path anchors in place,
 * builds a new closed band beside an open path, and sorts directions into classes. The functions
 * share no state and work only on the art or angle passed in; art that is not a path is left
 * alone. Clean-up has to come before opening, because only a closed path is restarted at its
 * lowest anchor and opening fixes where the run begins. The band is built only for an open path,
 * so a closed one must be opened first.
 */
#include "engine/extrusion_fallbacks.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qor::fallback {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using hdi::core::Bezier;

namespace {

// The index stays put after a merge, so the merged anchor is measured against its new neighbour:
// with step 1, anchors on a line at x 0, 0.8, 1.2 and 5 become 0.4, 1.2, 5 and then 0.8, 5.
// Merging stops at two anchors.
void mergeShort(std::vector<ArtboardSegPoint>& s, bool closed, double step) {
    for (std::size_t i = 0; s.size() > 2 && i + 1 < s.size();) {
        const Bezier b = Bezier::fromSegPoints(s[i], s[i + 1]);
        if (b.length() <= step) {
            ArtboardSegPoint m = s[i];
            const ArtboardPoint mid{(s[i].p.x + s[i + 1].p.x) / 2, (s[i].p.y + s[i + 1].p.y) / 2};
            m.p = mid;
            m.in = s[i].hasInHandle() ? s[i].in : mid;
            m.out = s[i + 1].hasOutHandle() ? s[i + 1].out : mid;
            s[i] = m;
            s.erase(s.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        } else {
            ++i;
        }
    }
    // The closing pair is judged by the distance between its anchors, not by curve length, and is
    // merged at most once.
    if (closed && s.size() > 2 && s.front().p.distanceTo(s.back().p) <= step) {
        ArtboardSegPoint m = s.front();
        m.p = {(s.front().p.x + s.back().p.x) / 2, (s.front().p.y + s.back().p.y) / 2};
        m.in = s.back().in;
        s.front() = m;
        s.pop_back();
    }
}

// Parameters in (0, 1) where the bezier's y derivative vanishes.
std::vector<double> horizontalTangents(const Bezier& b) {
    // A third of the y derivative is a*t^2 + c2*t + c1.
    const double a = -b.p0.y + 3 * b.p1.y - 3 * b.p2.y + b.p3.y;
    const double c2 = 2 * (b.p0.y - 2 * b.p1.y + b.p2.y);
    const double c1 = b.p1.y - b.p0.y;
    std::vector<double> ts;
    const double eps = 1e-6;
    // With no square term the quadratic formula would divide by zero: y values 0, 1, 1, 0 give a =
    // 0, c2 = -2, c1 = 1 and the single root 0.5.
    if (std::fabs(a) < 1e-12) {
        if (std::fabs(c2) > 1e-12) ts.push_back(-c1 / c2);
    } else {
        const double disc = c2 * c2 - 4 * a * c1;
        if (disc >= 0) {
            const double r = std::sqrt(disc);
            ts.push_back((-c2 - r) / (2 * a));
            ts.push_back((-c2 + r) / (2 * a));
        }
    }
    std::vector<double> out;
    // A root at either end would only split off an empty piece.
    for (double t : ts)
        if (t > eps && t < 1 - eps) out.push_back(t);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

void cleanUpForExtrusion(const Art& art, double stepDist) {
    if (!art.isPath()) return;
    auto path = art.path();
    const bool closed = path.isClosed();
    const double step = std::clamp(stepDist, 0.001, 1.0);
    std::vector<ArtboardSegPoint> s = path.segPoints();
    if (s.size() < 2) return;
    mergeShort(s, closed, step);

    std::vector<ArtboardSegPoint> out;
    const std::size_t n = s.size();
    const std::size_t beziers = closed ? n : n - 1;
    out.push_back(s[0]);
    for (std::size_t i = 0; i < beziers; ++i) {
        const ArtboardSegPoint& next = s[(i + 1) % n];
        Bezier b = Bezier::fromSegPoints(out.back(), next);
        ArtboardSegPoint end = next;
        if (!b.isStraight()) {
            double done = 0.0;
            for (double t : horizontalTangents(b)) {
                // After a split, b is only the remainder, so t is rescaled to it: tangents at 0.25
                // and 0.75 split at 0.25 and then at 0.5 / 0.75 = 0.667.
                const double local = (t - done) / (1.0 - done);
                const auto [first, rest] = b.split(local);
                out.back().out = first.p1;
                // Both handles take the anchor's y, which makes the tangent exactly horizontal
                // despite rounding.
                ArtboardSegPoint mid(first.p3, ArtboardPoint{first.p2.x, first.p3.y},
                                     ArtboardPoint{rest.p1.x, first.p3.y}, false);
                out.push_back(mid);
                b = rest;
                done = t;
            }
            // Splitting shortens the handles, so the remainder's replace the original ones at both
            // ends.
            out.back().out = b.p1;
            end.in = b.p2;
        }
        // Only the closing bezier of a closed path fails this test; its end is the first anchor,
        // already in the list.
        if (i + 1 < n) out.push_back(end);
        else out.front().in = end.in;
    }
    // Splits can leave new short pieces, and a double root an empty one.
    mergeShort(out, closed, step);
    if (closed) {
        std::size_t lowest = 0;
        for (std::size_t i = 1; i < out.size(); ++i)
            if (out[i].p.y > out[lowest].p.y) lowest = i;
        std::rotate(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(lowest), out.end());
    }
    path.setSegmentCount(static_cast<int>(out.size()));
    path.setSegPoints(out);
}

Art sideBand(const Art& art, double depth) {
    if (!art.isPath() || art.path().isClosed()) return Art();
    const std::vector<ArtboardSegPoint> given = art.path().segPoints();
    if (given.size() < 2) return Art();
    Art band = art.duplicate(hdi::core::kPlaceBelow, art);
    const std::size_t n = given.size();
    std::vector<ArtboardSegPoint> pts;
    pts.reserve(2 * n);
    // The moved copy runs backwards, so each anchor's handles trade places.
    for (std::size_t i = n; i-- > 0;) {
        ArtboardSegPoint s = given[i].offsetBy({-depth, 0});
        std::swap(s.in, s.out);
        pts.push_back(s);
    }
    pts.insert(pts.end(), given.begin(), given.end());
    // Retracted handles make the two joining edges straight: with n = 3 these are 2 to 3 and 5 to
    // 0.
    for (std::size_t i : {std::size_t{0}, n}) {
        pts[i].in = pts[i].p;
        pts[i].corner = true;
    }
    for (std::size_t i : {n - 1, 2 * n - 1}) {
        pts[i].out = pts[i].p;
        pts[i].corner = true;
    }
    band.path().setSegmentCount(static_cast<int>(pts.size()));
    band.path().setSegPoints(pts);
    band.path().setClosed(true);
    return band;
}

void openClosedPath(const Art& art) {
    if (!art.isPath() || !art.path().isClosed()) return;
    std::vector<ArtboardSegPoint> s = art.path().segPoints();
    if (s.empty()) return;
    // The repeated anchor brings the incoming handle that shapes the former closing segment.
    s.push_back(s.front());
    art.path().setClosed(false);
    art.path().setSegmentCount(static_cast<int>(s.size()));
    art.path().setSegPoints(s);
}

int classifyDirection(Angle a) {
    const Angle d = Angle::degrees(0.01);
    // The axes are tested before the quadrants, as an exact axis direction lies in none; 45
    // degrees gives -1 and 300 gives 1.
    if (a.smallestDifference(Angle::degrees(0)) < d || a.smallestDifference(Angle::degrees(180)) < d) return 0;
    if (a.smallestDifference(Angle::degrees(90)) < d) return -1;
    if (a.smallestDifference(Angle::degrees(270)) < d) return 1;
    const int q = a.quadrant();
    if (q == 1 || q == 2) return -1;
    if (q == 3 || q == 4) return 1;
    return 2;
}

}  // namespace qor::fallback
