/*
 * Computes each boolean operation twice, as flattened polygons through Clipper and as curves
 * through lib2geom, and uses the first to judge the second. combine makes the polygon reference,
 * then tries curveResult; checkedCurves lets the curves through only if each path converts back to
 * an outline and the two results cover nearly the same area. Otherwise the polygons are returned.
 * The public functions just line up the operands and pick the Op, and no state is kept between
 * calls.
 */
#include "platform/host/document/path_booleans.h"

#include "platform/host/document/path_polygons.h"

#include <2geom/bezier-curve.h>
#include <2geom/exception.h>
#include <2geom/intersection-graph.h>
#include <2geom/path.h>
#include <2geom/pathvector.h>

#include <cmath>
#include <optional>

namespace qorhost {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;

namespace {

enum class Op { Unite, Subtract, Intersect };

ClipperLib::PolyFillType clipperRule(FillRule r) {
    return r == FillRule::EvenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero;
}

// Each region is resolved by its own fill rule here, since Execute later applies a single NonZero
// rule to all of them together.
ClipperLib::Paths polygonsOf(const Region& r) {
    return polygons::normalized(polygons::toClipper(r.outlines), clipperRule(r.rule));
}

// The reference result, from polygons: regions[0] is the back region for Subtract and the region Intersect
// cuts.
ClipperLib::Paths polygonResult(const std::vector<Region>& regions, Op op) {
    ClipperLib::Clipper c;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        // Clipper treats the clip paths as one merged area. That suits Subtract with many front
        // regions, but Intersect relies on getting two regions: a third would widen the cut, not
        // narrow it.
        const bool subject = op == Op::Unite || i == 0;
        c.AddPaths(polygonsOf(regions[i]), subject ? ClipperLib::ptSubject : ClipperLib::ptClip, true);
    }
    ClipperLib::Paths out;
    const ClipperLib::ClipType type = op == Op::Unite      ? ClipperLib::ctUnion
                                      : op == Op::Subtract ? ClipperLib::ctDifference
                                                           : ClipperLib::ctIntersection;
    c.Execute(type, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

Geom::Point gp(ArtboardPoint p) { return {p.x, p.y}; }

Geom::PathVector toGeom(const Region& r) {
    Geom::PathVector pv;
    for (const auto& o : r.outlines) {
        Outline closed = o;
        closed.closed = true;
        if (closed.segments.size() < 2) continue;
        Geom::Path path(gp(closed.segments.front().p));
        for (std::size_t i = 0; i < bezierCount(closed); ++i) {
            const hdi::core::Bezier b = *bezierOf(closed, i);
            // Handles lying exactly on their own anchors, as in (0,0) (0,0) (10,0) (10,0), mark a
            // straight side.
            const bool line = b.p1 == b.p0 && b.p2 == b.p3;
            if (line && b.p0 == b.p3) continue;
            if (line) path.appendNew<Geom::LineSegment>(gp(b.p3));
            else path.appendNew<Geom::CubicBezier>(gp(b.p1), gp(b.p2), gp(b.p3));
        }
        path.close(true);
        if (!path.empty()) pv.push_back(path);
    }
    return pv;
}

// Folds the regions from left to right, so Subtract computes (back - f1) - f2 and so on. Fill
// rules are not passed on; nullopt sends combine to the polygons.
std::optional<Geom::PathVector> curveResult(const std::vector<Region>& regions, Op op) {
    try {
        Geom::PathVector acc = toGeom(regions.front());
        for (std::size_t i = 1; i < regions.size(); ++i) {
            const Geom::PathVector next = toGeom(regions[i]);
            if (next.empty()) continue;
            Geom::PathIntersectionGraph graph(acc, next);
            if (!graph.valid()) return std::nullopt;
            acc = op == Op::Unite ? graph.getUnion() : op == Op::Subtract ? graph.getAminusB() : graph.getIntersection();
        }
        return acc;
    } catch (const Geom::Exception&) {
        return std::nullopt;
    }
}

ArtboardPoint ap(Geom::Point p) { return {p.x(), p.y()}; }

std::optional<Outline> fromGeom(const Geom::Path& path) {
    std::vector<ArtboardSegPoint> segs;
    std::vector<ArtboardPoint> ins;  // in-handle of the anchor after each curve
    for (std::size_t i = 0; i < path.size_closed(); ++i) {
        const Geom::Curve& c = path[i];
        // A closing line without length would otherwise put a second anchor on the starting point.
        if (c.isDegenerate()) continue;
        ArtboardSegPoint s(ap(c.initialPoint()), true);
        if (const auto* cb = dynamic_cast<const Geom::CubicBezier*>(&c)) {
            s.out = ap((*cb)[1]);
            ins.push_back(ap((*cb)[2]));
        } else if (dynamic_cast<const Geom::LineSegment*>(&c)) {
            ins.push_back(ap(c.finalPoint()));
        } else {
            return std::nullopt;
        }
        segs.push_back(s);
    }
    if (segs.size() < 2) return std::nullopt;
    // ins[i] belongs to the anchor after curve i, wrapping round: with three curves, ins[2] goes
    // to anchor 0.
    for (std::size_t i = 0; i < segs.size(); ++i) segs[(i + 1) % segs.size()].in = ins[i];
    for (auto& s : segs) {
        // Smooth where both handles are out and in line through the anchor.
        const ArtboardPoint a = s.in - s.p, b = s.out - s.p;
        const double na = std::hypot(a.x, a.y), nb = std::hypot(b.x, b.y);
        // The cross product is na * nb * sin(angle), so the limit is about 1e-6 radian whatever
        // the handle lengths. Offsets (-3,0) and (5,0) give cross 0 and dot -15, so smooth; (-3,0)
        // and (5,0.001) give 0.003 against 1.5e-5, so a corner.
        s.corner = !(na > 1e-9 && nb > 1e-9 && std::abs(a.x * b.y - a.y * b.x) <= 1e-6 * na * nb &&
                     a.x * b.x + a.y * b.y < 0.0);
    }
    return Outline{std::move(segs), true};
}

Outline reversed(const Outline& o) {
    Outline r;
    r.closed = o.closed;
    for (auto it = o.segments.rbegin(); it != o.segments.rend(); ++it) {
        ArtboardSegPoint s = *it;
        // Walking the outline backwards turns each arriving handle into a leaving one; without the
        // swap the curves would change shape.
        std::swap(s.in, s.out);
        r.segments.push_back(s);
    }
    return r;
}

double perimeter(const ClipperLib::Paths& paths) {
    double total = 0.0;
    for (const auto& p : paths)
        for (std::size_t i = 0; i < p.size(); ++i) {
            const ArtboardPoint a = polygons::fromClipper(p[i]), b = polygons::fromClipper(p[(i + 1) % p.size()]);
            total += std::hypot(b.x - a.x, b.y - a.y);
        }
    return total;
}

// The curve result as outlines when it paints what the polygon result paints, within the flattening.
std::optional<std::vector<Outline>> checkedCurves(const Geom::PathVector& pv, const ClipperLib::Paths& reference) {
    std::vector<Outline> outs;
    for (const auto& path : pv) {
        auto o = fromGeom(path);
        if (!o) return std::nullopt;
        outs.push_back(std::move(*o));
    }
    ClipperLib::Clipper c;
    c.AddPaths(polygons::toClipper(outs), ClipperLib::ptSubject, true);
    c.AddPaths(reference, ClipperLib::ptClip, true);
    ClipperLib::Paths diff;
    // EvenOdd for the curves, because their directions are not settled until the loop below. What
    // remains is the area that only one of the two results paints.
    c.Execute(ClipperLib::ctXor, diff, ClipperLib::pftEvenOdd, ClipperLib::pftNonZero);
    // Flattening shifts edges slightly, so the allowed area grows with their length: a perimeter
    // of 100 allows 400 * kFlattenTolerance, plus 1e-6.
    const double allowed = perimeter(reference) * 4.0 * polygons::kFlattenTolerance + 1e-6;
    if (polygons::area(diff) > allowed) return std::nullopt;
    // Outer boundaries counter-clockwise, holes clockwise: by how many other outlines hold each one.
    for (std::size_t i = 0; i < outs.size(); ++i) {
        // pv[i] and outs[i] correspond, as each path has given one outline by now. One point on
        // the boundary stands for the whole outline, which holds as long as outlines do not cross.
        const Geom::Point probe = pv[i][0].pointAt(0.5);
        int depth = 0;
        for (std::size_t k = 0; k < pv.size(); ++k)
            if (k != i && pv[k].winding(probe) != 0) ++depth;
        const bool hole = depth % 2 == 1;
        // The inner edge of a ring has depth 1 and must have negative area, so +12 gets reversed;
        // an island inside that hole has depth 2 and must be positive.
        if ((signedArea(outs[i]) < 0.0) != hole) outs[i] = reversed(outs[i]);
    }
    return outs;
}

std::vector<Outline> combine(const std::vector<Region>& regions, Op op) {
    // curveResult reads regions.front(), so an empty list has to stop here.
    if (regions.empty()) return {};
    const ClipperLib::Paths reference = polygonResult(regions, op);
    if (reference.empty()) return {};
    if (const auto pv = curveResult(regions, op))
        if (auto outs = checkedCurves(*pv, reference)) return *outs;
    return polygons::fromClipper(reference);
}

}  // namespace

std::vector<Outline> uniteRegions(const std::vector<Region>& regions) { return combine(regions, Op::Unite); }

std::vector<Outline> subtractRegions(const Region& back, const std::vector<Region>& front) {
    // back goes first: index 0 is the only subject in polygonResult and the starting value in
    // curveResult.
    std::vector<Region> all{back};
    all.insert(all.end(), front.begin(), front.end());
    return combine(all, Op::Subtract);
}

std::vector<Outline> intersectRegions(const Region& region, const Region& within) {
    return combine({region, within}, Op::Intersect);
}

}  // namespace qorhost
