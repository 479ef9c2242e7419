// Hit testing: what lies under a point, top-most first.

#include "platform/host/document/document.h"
#include "platform/host/document/path_geometry.h"

#include <algorithm>
#include <cmath>

namespace qorhost {

using hdi::core::ArtboardPoint;

namespace {
// Art hidden itself or in a hidden container is not hit; nor is the hidden source of plug-in art.
bool drawn(const Document& d, ArtId id) {
    for (ArtId x = id; x != kNoArt; x = d.parent(x)) {
        if (d.isHidden(x)) return false;
        ArtId p = d.parent(x);
        if (d.kind(p) == ArtKind::PluginArt && d.editGroup(p) == x) return false;
    }
    return true;
}

// The outermost plug-in art whose result draws the art, else the art itself.
ArtId visibleOwner(const Document& d, ArtId id) {
    ArtId owner = id;
    for (ArtId x = id; x != kNoArt; x = d.parent(x)) {
        ArtId p = d.parent(x);
        if (d.kind(p) == ArtKind::PluginArt && d.resultGroup(p) == x) owner = p;
    }
    return owner;
}

bool insideCompound(const Document& d, ArtId id) {
    for (ArtId x = d.parent(id); x != kNoArt; x = d.parent(x))
        if (d.kind(x) == ArtKind::CompoundPath) return true;
    return false;
}

void gatherMembers(const Document& d, ArtId id, std::vector<ArtId>& out) {
    if (d.kind(id) == ArtKind::Path) out.push_back(id);
    for (ArtId c : d.children(id)) gatherMembers(d, c, out);
}

// A path, or a compound path through its member paths: the nearest anchor within the tolerance, else the
// nearest point of an outline, else the inside where the shape's fill rule fills. A point in a hole is
// thus not the compound's, and a hole's rim is the hole's outline, not the fill of the outline round it.
// `paths` are the members that may be hit; the fill is that of the members drawn, in the style of the
// first of them, as the shape is drawn.
HitResult hitShape(const Document& d, const std::vector<ArtId>& drawnPaths, const std::vector<ArtId>& paths,
                   ArtboardPoint p, double tolerance) {
    HitResult r;
    std::vector<Outline> outlines;
    outlines.reserve(paths.size());
    for (ArtId id : paths) outlines.push_back(d.outline(id));
    // Distances within a rounding of each other are alike: a point the tolerance away is hit, and of anchors
    // or outlines as near the last in the paths' order is, however the nearest point's rounding fell (so
    // that art turned over on the page is hit at the turned-over point).
    const double slack = 1e-9 * std::max({1.0, std::fabs(p.x), std::fabs(p.y), tolerance});
    double best = tolerance;
    const auto nearer = [&](double dist) {
        if (dist > best + slack) return false;
        best = std::min(best, dist);
        return true;
    };
    for (std::size_t m = 0; m < paths.size(); ++m) {
        const auto& segs = outlines[m].segments;
        for (std::size_t i = 0; i < segs.size(); ++i) {
            const double dist = segs[i].p.distanceTo(p);
            if (nearer(dist)) {
                r.kind = HitResult::Kind::Anchor;
                r.path = paths[m];
                r.segment = i;
                r.t = 0;
                r.point = segs[i].p;
            }
        }
    }
    if (r.hit()) return r;
    for (std::size_t m = 0; m < paths.size(); ++m) {
        const Outline& o = outlines[m];
        for (std::size_t i = 0; i < bezierCount(o); ++i) {
            const auto b = *bezierOf(o, i);
            const double t = b.nearestParameter(p);
            const ArtboardPoint q = b.pointAt(t);
            const double dist = q.distanceTo(p);
            if (nearer(dist)) {
                r.kind = HitResult::Kind::Segment;
                r.path = paths[m];
                r.segment = i;
                r.t = t;
                r.point = q;
            }
        }
    }
    if (r.hit() || paths.empty()) return r;
    const auto style = d.style(drawnPaths.front());
    if (!style || !style->fill.on) return r;
    std::vector<Outline> filled;
    for (ArtId id : drawnPaths) filled.push_back(d.outline(id));
    if (!containsPoint(filled, p, style->fill.evenOdd ? FillRule::EvenOdd : FillRule::NonZero)) return r;
    // The member said to be hit is the innermost outline round the point: the one that bounds the filled
    // region there.
    double smallest = INFINITY;
    for (std::size_t m = 0; m < paths.size(); ++m) {
        const double area = std::fabs(signedArea(outlines[m]));
        if (area < smallest && containsPoint({outlines[m]}, p, FillRule::NonZero)) {
            smallest = area;
            r.path = paths[m];
        }
    }
    if (r.path == kNoArt) r.path = paths.front();
    r.kind = HitResult::Kind::Fill;
    r.point = p;
    return r;
}
}  // namespace

HitResult Document::hitTest(ArtboardPoint p, double tolerance, HitFilter filter) const {
    HitResult none;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(tolerance)) return none;
    tolerance = std::max(tolerance, 0.0);
    const auto usable = [&](ArtId id) { return drawn(*this, id) && (!filter.editableOnly || isEditable(id)); };
    for (ArtId id : allArt()) {
        const ArtNode* n = find(id);
        if (n->kind == ArtKind::Group || n->kind == ArtKind::PluginArt) continue;
        if (n->kind == ArtKind::CompoundPath || n->kind == ArtKind::Path) {
            // A member is tried with its compound path, the outermost one.
            if (insideCompound(*this, id)) continue;
            std::vector<ArtId> shown;
            gatherMembers(*this, id, shown);
            std::erase_if(shown, [&](ArtId m) { return !drawn(*this, m); });
            std::vector<ArtId> paths = shown;
            if (filter.editableOnly) std::erase_if(paths, [&](ArtId m) { return !isEditable(m); });
            if (paths.empty()) continue;
            HitResult r = hitShape(*this, shown, paths, p, tolerance);
            if (!r.hit()) continue;
            r.art = visibleOwner(*this, r.kind == HitResult::Kind::Fill ? id : r.path);
            return r;
        }
        if (filter.pathsOnly || !usable(id)) continue;
        if (auto b = boundsOf(*n, BoundsKind::Geometric)) {
            if (b->inset(-tolerance, -tolerance).contains(p)) {
                HitResult r;
                r.art = visibleOwner(*this, id);
                r.kind = HitResult::Kind::Bounds;
                r.point = p;
                return r;
            }
        }
    }
    return none;
}

}  // namespace qorhost
