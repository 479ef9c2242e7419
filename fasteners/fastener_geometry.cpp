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
    b.p1 = b.p1 + (a - b.p0);
    b.p2 = b.p2 + (z - b.p3);
    b.p0 = a;
    b.p3 = z;
    return b;
}

SegList chainBeziers(const std::vector<Bezier>& pieces, bool closed) {
    SegList s;
    for (const Bezier& b : pieces) {
        if (s.empty()) s.push_back(ArtboardSegPoint(b.p0, b.p0, b.p1, false));
        else s.back().out = b.p1;
        s.push_back(ArtboardSegPoint(b.p3, b.p2, b.p3, false));
    }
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
    s[i].out = l.p1;
    s[j].in = r.p2;
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(i + 1), ArtboardSegPoint(l.p3, l.p2, r.p1, false));
}

hdi::core::Art makePathArt(const SegList& s, bool closed, const hdi::core::PathStyle& style,
                           hdi::core::PaintOrder order, const hdi::core::Art& relative) {
    hdi::core::Art a(hdi::core::kPathArt, order, relative);
    if (a.isEmpty()) return a;
    a.path().setSegPoints(s);
    a.path().setSegmentCount(static_cast<int>(s.size()));
    a.path().setClosed(closed);
    a.path().setStyle(style);
    return a;
}

}  // namespace qor
