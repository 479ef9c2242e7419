// Hit testing: what lies under a point, top-most first.

#include "platform/host/document/document.h"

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
}  // namespace

HitResult Document::hitTest(ArtboardPoint p, double tolerance) const {
    HitResult none;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(tolerance)) return none;
    tolerance = std::max(tolerance, 0.0);
    for (ArtId id : allArt()) {
        const ArtNode* n = find(id);
        if (n->kind == ArtKind::Group || n->kind == ArtKind::CompoundPath || n->kind == ArtKind::PluginArt) continue;
        if (!drawn(*this, id)) continue;
        HitResult r;
        r.art = visibleOwner(*this, id);
        if (n->kind == ArtKind::Path) {
            r.path = id;
            const auto& segs = n->path.segments;
            for (std::size_t i = 0; i < segs.size(); ++i) {
                if (segs[i].p.distanceTo(p) <= tolerance) {
                    r.kind = HitResult::Kind::Anchor;
                    r.segment = i;
                    r.t = 0;
                    r.point = segs[i].p;
                    return r;
                }
            }
            Outline o{segs, n->path.closed};
            double best = tolerance;
            for (std::size_t i = 0; i < qorhost::bezierCount(o); ++i) {
                auto b = *bezierOf(o, i);
                double t = b.nearestParameter(p);
                ArtboardPoint q = b.pointAt(t);
                double dist = q.distanceTo(p);
                if (dist <= best) {
                    best = dist;
                    r.kind = HitResult::Kind::Segment;
                    r.segment = i;
                    r.t = t;
                    r.point = q;
                }
            }
            if (r.hit()) return r;
            // The inside counts for filled paths; a compound path's members share its fill.
            if (n->path.style.fill.on) {
                ArtId shape = kind(n->parent) == ArtKind::CompoundPath ? n->parent : id;
                if (containsPoint(shape, p)) {
                    r.kind = HitResult::Kind::Fill;
                    r.point = p;
                    if (shape != id && r.art == id) r.art = shape;
                    return r;
                }
            }
            continue;
        }
        if (auto b = boundsOf(*n, BoundsKind::Geometric)) {
            if (b->inset(-tolerance, -tolerance).contains(p)) {
                r.kind = HitResult::Kind::Bounds;
                r.point = p;
                return r;
            }
        }
    }
    return none;
}

}  // namespace qorhost
