/*
 * Builds and reshapes paths held as lists of segment points, where curve n runs from anchor n to
 * the next and a closed path's last curve returns to anchor 0. The list itself does not record
 * whether it is closed, so callers pass that along. Outlines can be assembled from beziers, split,
 * cut by a test for inside points such as the one OutlineArea offers, and turned into path art.
 */
#include "fasteners/fastener_geometry.h"

namespace qor {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using hdi::core::Bezier;

SegList ellipseSegs(ArtboardPoint c, double width, double height) {
    const double a = width / 2, b = height / 2, ka = a * kCircleHandle, kb = b * kCircleHandle;
    return {
        ArtboardSegPoint({c.x + a, c.y}, {c.x + a, c.y - kb}, {c.x + a, c.y + kb}, false),
        ArtboardSegPoint({c.x, c.y + b}, {c.x + ka, c.y + b}, {c.x - ka, c.y + b}, false),
        ArtboardSegPoint({c.x - a, c.y}, {c.x - a, c.y + kb}, {c.x - a, c.y - kb}, false),
        ArtboardSegPoint({c.x, c.y - b}, {c.x - ka, c.y - b}, {c.x + ka, c.y - b}, false),
    };
}

Bezier segBezier(const SegList& s, int n) {
    const std::size_t i = static_cast<std::size_t>(n) % s.size(), j = (i + 1) % s.size();
    return Bezier::fromSegPoints(s[i], s[j]);
}

Bezier reversedBezier(const Bezier& b) { return {b.p3, b.p2, b.p1, b.p0}; }

Bezier withEnds(Bezier b, ArtboardPoint a, ArtboardPoint z) {
    // The handles are shifted before the ends are replaced, because each shift is measured from
    // the old end.
    b.p1 = b.p1 + (a - b.p0);
    b.p2 = b.p2 + (z - b.p3);
    b.p0 = a;
    b.p3 = z;
    return b;
}

SegList chainBeziers(const std::vector<Bezier>& pieces, bool closed) {
    SegList s;
    for (const Bezier& b : pieces) {
        // Only the first piece's p0 becomes an anchor; a later piece is taken to start where the
        // one before it ended.
        if (s.empty()) s.push_back(ArtboardSegPoint(b.p0, b.p0, b.p1, false));
        else s.back().out = b.p1;
        s.push_back(ArtboardSegPoint(b.p3, b.p2, b.p3, false));
    }
    // On a closed chain the last anchor repeats the first, so its incoming handle is handed over
    // and it is dropped: three pieces give four anchors, then three.
    if (closed && s.size() > 1) {
        s.front().in = s.back().in;
        s.pop_back();
    }
    for (ArtboardSegPoint& p : s) p.corner = true;
    return s;
}

SegList mapSegs(SegList s, const std::function<ArtboardPoint(ArtboardPoint)>& f) {
    for (ArtboardSegPoint& p : s) {
        p.p = f(p.p);
        p.in = f(p.in);
        p.out = f(p.out);
    }
    return s;
}

void splitSegs(SegList& s, bool closed, int n, double t) {
    const std::size_t i = static_cast<std::size_t>(n);
    if (i >= s.size() || (!closed && i + 1 >= s.size())) return;
    const std::size_t j = (i + 1) % s.size();
    const auto [l, r] = Bezier::fromSegPoints(s[i], s[j]).split(t);
    // Both neighbours' handles are set before the insertion, which shifts the indices. On a closed
    // path of 4 anchors with n 3, j is 0 and the new anchor goes in at the end, index 4.
    s[i].out = l.p1;
    s[j].in = r.p2;
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(i + 1), ArtboardSegPoint(l.p3, l.p2, r.p1, false));
}

OutlineArea::OutlineArea(const SegList& closedOutline) {
    for (std::size_t i = 0; i < closedOutline.size(); ++i) {
        const Bezier b = segBezier(closedOutline, static_cast<int>(i));
        for (int k = 0; k < 64; ++k) polygon_.push_back(b.pointAt(k / 64.0));
    }
}

bool OutlineArea::contains(ArtboardPoint p) const {
    int winding = 0;
    for (std::size_t i = 0; i < polygon_.size(); ++i) {
        const ArtboardPoint a = polygon_[i], b = polygon_[(i + 1) % polygon_.size()];
        const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        // Edges are half open in y, so a vertex level with p is not counted twice. Only edges on
        // the greater-x side of p count: from (2, 0) to (2, 4) with p (0, 1), side is 8 and
        // winding goes up.
        if (a.y <= p.y) {
            if (b.y > p.y && side > 0) ++winding;
        } else if (b.y <= p.y && side < 0) {
            --winding;
        }
    }
    return winding != 0;
}

std::vector<SegList> clipInside(const SegList& s, bool closed, const std::function<bool(ArtboardPoint)>& inside,
                                bool& whole) {
    whole = false;
    const std::size_t curves = s.size() < 2 ? 0 : closed ? s.size() : s.size() - 1;
    if (curves == 0) return {};
    constexpr int kSamples = 64;
    // Every curve's stretches inside, as parameter intervals, in order.
    struct Piece {
        std::size_t curve;
        double t0, t1;
    };
    std::vector<Piece> pieces;
    bool crossed = false;
    for (std::size_t i = 0; i < curves; ++i) {
        const Bezier b = segBezier(s, static_cast<int>(i));
        bool in = inside(b.pointAt(0));
        double start = 0;
        for (int k = 1; k <= kSamples; ++k) {
            const double t = static_cast<double>(k) / kSamples;
            if (inside(b.pointAt(t)) == in) continue;
            double lo = t - 1.0 / kSamples, hi = t;
            // Bisection keeps lo in the state before the crossing and hi in the other; 48 halvings
            // shrink the 1/64 interval to 2^-54.
            for (int n = 0; n < 48; ++n) {
                const double mid = (lo + hi) / 2;
                (inside(b.pointAt(mid)) == in ? lo : hi) = mid;
            }
            const double cut = (lo + hi) / 2;
            crossed = true;
            if (in) pieces.push_back({i, start, cut});
            start = cut;
            in = !in;
        }
        if (in) pieces.push_back({i, start, 1});
    }
    // Without a crossing the path is wholly in or wholly out. When in, it is returned untouched,
    // and `whole` tells the caller that a closed path is still closed.
    if (!crossed) {
        if (pieces.empty()) return {};
        whole = true;
        return {s};
    }
    // Pieces that meet at an anchor make one run; a closed path's last run goes on into its first.
    std::vector<std::vector<Piece>> runs;
    for (const Piece& p : pieces) {
        const bool continues = !runs.empty() && runs.back().back().t1 == 1 && p.t0 == 0 &&
                               runs.back().back().curve + 1 == p.curve;
        if (continues) runs.back().push_back(p);
        else runs.push_back({p});
    }
    // Take a closed path of 4 curves that is outside only from 0.25 to 0.75 of curve 1. Its two
    // runs meet at anchor 0, so the first is appended to the last, giving one open piece from 0.75
    // of curve 1 round to 0.25 of it.
    if (closed && runs.size() > 1 && runs.back().back().curve == curves - 1 && runs.back().back().t1 == 1 &&
        runs.front().front().curve == 0 && runs.front().front().t0 == 0) {
        runs.back().insert(runs.back().end(), runs.front().begin(), runs.front().end());
        runs.erase(runs.begin());
    }
    std::vector<SegList> out;
    for (const std::vector<Piece>& run : runs) {
        SegList r;
        for (const Piece& p : run) {
            const Bezier b = segBezier(s, static_cast<int>(p.curve)).portion(p.t0, p.t1);
            const ArtboardSegPoint& from = s[p.curve];
            const ArtboardSegPoint& to = s[(p.curve + 1) % s.size()];
            // An end made by a cut becomes a corner; an end on an original anchor keeps that
            // anchor's flag.
            if (r.empty()) r.push_back(ArtboardSegPoint(b.p0, b.p0, b.p1, p.t0 == 0 ? from.corner : true));
            else r.back().out = b.p1;
            r.push_back(ArtboardSegPoint(b.p3, b.p2, b.p3, p.t1 == 1 ? to.corner : true));
        }
        out.push_back(r);
    }
    return out;
}

hdi::core::Art makePathArt(const SegList& s, bool closed, const hdi::core::PathStyle& style,
                           hdi::core::PaintOrder order, const hdi::core::Art& relative) {
    hdi::core::Art a(hdi::core::kPathArt, order, relative);
    // Creation can yield empty art, which is handed back before its path is touched.
    if (a.isEmpty()) return a;
    a.path().setSegPoints(s);
    a.path().setSegmentCount(static_cast<int>(s.size()));
    a.path().setClosed(closed);
    a.path().setStyle(style);
    return a;
}

}  // namespace qor
