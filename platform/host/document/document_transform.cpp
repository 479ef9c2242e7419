// Bounds and transformations of art.

#include "platform/host/document/document.h"

#include <cmath>
#include <vector>

namespace qorhost {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;
using hdi::core::TransformMatrix;

namespace {
// An empty value means that there are no bounds, which is not the same as a zero-sized rectangle,
// so art without bounds leaves the union unchanged. The result is empty only when both inputs are.
std::optional<ArtboardRect> unite(std::optional<ArtboardRect> a, std::optional<ArtboardRect> b) {
    if (!a) return b;
    if (!b) return a;
    return a->united(*b);
}

// Rotation or skew can make any corner the extreme one, so all four are mapped and the upright box
// around them is returned. With a matrix that takes (x, y) to (-y, x), the box 0, 0, 2, 1 becomes
// -1, 0, 0, 2.
ArtboardRect transformedRect(const ArtboardRect& r, const TransformMatrix& m) {
    ArtboardPoint c[4] = {m.apply({r.left, r.top}), m.apply({r.right, r.top}), m.apply({r.right, r.bottom}),
                          m.apply({r.left, r.bottom})};
    // Starting from the first corner rather than from a zero rectangle keeps the artboard origin
    // out of the box.
    ArtboardRect out{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const auto& p : c) out = out.united({p.x, p.y, p.x, p.y});
    return out;
}

bool finiteMatrix(const TransformMatrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}
}  // namespace

// Measures art recursively, as stored when m is null, otherwise as it would be after m. Nothing in
// the document is changed, and art that is missing or has no extent gives an empty result.
std::optional<ArtboardRect> Document::boundsOf(const ArtNode& n, BoundsKind kind, const TransformMatrix* m) const {
    const auto point = [m](ArtboardPoint p) { return m ? m->apply(p) : p; };
    switch (n.kind) {
        case ArtKind::Path: {
            std::optional<ArtboardRect> b;
            if (m) {
                // The points are mapped on a copy and then measured, which gives a tighter box for
                // rotated curves than mapping the finished box would.
                SegmentList moved = n.path.segments;
                moved.mapPoints([m](ArtboardPoint& p) { p = m->apply(p); });
                b = outlineBounds(moved.points(), n.path.closed);
            } else {
                b = outlineBounds(n.path.segments.points(), n.path.closed);
            }
            // The stroke is centred on the outline, so a width of 4 grows the box by 2 on each
            // side. The width is taken as stored and is not scaled by m.
            if (b && kind == BoundsKind::Visible && n.path.style->stroke.on) {
                double h = n.path.style->stroke.width / 2;
                b = b->inset(-h, -h);
            }
            return b;
        }
        case ArtKind::Group:
        case ArtKind::CompoundPath: {
            std::optional<ArtboardRect> out;
            // A clipped group is as large as its masks, measured without their strokes even when
            // visible bounds are asked for. If no mask yields bounds, the union of all the
            // children below is used instead.
            bool clipped = n.kind == ArtKind::Group && n.groupClipped;
            if (clipped) {
                for (ArtId c : n.children) {
                    const ArtNode* cn = find(c);
                    if (cn && cn->has(attr::ClipMask)) out = unite(out, boundsOf(*cn, BoundsKind::Geometric, m));
                }
                if (out) return out;
            }
            for (ArtId c : n.children)
                if (const ArtNode* cn = find(c)) out = unite(out, boundsOf(*cn, kind, m));
            return out;
        }
        case ArtKind::PluginArt: {
            // The result group decides the bounds. The edit group is measured only when the result
            // group is missing or has no bounds of its own.
            if (const ArtNode* r = find(n.plugin->resultGroup))
                if (auto b = boundsOf(*r, kind, m)) return b;
            if (const ArtNode* e = find(n.plugin->editGroup)) return boundsOf(*e, kind, m);
            return std::nullopt;
        }
        case ArtKind::Text: {
            // No fonts here: a box of 0.5 em per character, one em high above the baseline.
            double w = 0.5 * n.text->fontSize * static_cast<double>(n.text->text.size());
            // Only the position goes through m, the box stays upright and keeps its size, because
            // transformNode also moves just the position. A text of size 5 at font size 12 is 0.5
            // * 12 * 5 = 30 wide and 12 high.
            ArtboardPoint p = point(n.text->position);
            return ArtboardRect{p.x, p.y - n.text->fontSize, p.x + w, p.y};
        }
        case ArtKind::Placed:
        case ArtKind::Raster:
            // This is the same product, in the same order, that transformNode stores, so the
            // predicted box agrees with the one measured after the transformation.
            return transformedRect(n.placed->bounds, m ? n.placed->matrix * *m : n.placed->matrix);
        case ArtKind::SymbolInstance: {
            const Symbol* s = symbol(n.instance->symbol);
            const ArtNode* def = s ? find(s->art) : nullptr;
            if (!def) return std::nullopt;
            // The definition is measured in its own coordinates, without m. The instance matrix
            // and then m apply to the finished box, so a visible stroke is scaled along with it.
            auto b = boundsOf(*def, kind);
            if (!b) return std::nullopt;
            return transformedRect(*b, m ? n.instance->matrix * *m : n.instance->matrix);
        }
        default:
            return std::nullopt;
    }
}

std::optional<ArtboardRect> Document::bounds(ArtId id, BoundsKind kind) const {
    const ArtNode* n = find(id);
    return n ? boundsOf(*n, kind) : std::nullopt;
}

// Appends m to the fill matrix of a path if its fill is a gradient or pattern and the options ask
// for that kind. FillOnly with neither kind named stands for both.
void Document::transformFill(ArtNode& n, const TransformMatrix& m, std::uint32_t options) {
    bool grad = (options & xform::FillGradients) != 0;
    bool pat = (options & xform::FillPatterns) != 0;
    if ((options & xform::FillOnly) && !grad && !pat) grad = pat = true;
    // The test reads the shared style, and edit() is called only once it is certain that the fill
    // matrix will be replaced.
    const auto& fill = n.path.style->fill.color;
    if ((fill.isGradient() && grad) || (fill.isPattern() && pat)) {
        auto& color = n.path.style.edit().fill.color;
        color.setFillMatrix(color.fillMatrix() * m);
    }
}

// Applies m to the leaves under n and calls changed for the leaves it handles, not for the groups
// or plugin art that hold them. With geometry false, only path fills can change.
void Document::transformNode(ArtNode& n, const TransformMatrix& m, std::uint32_t options, bool geometry) {
    ArtId id = n.id;
    switch (n.kind) {
        case ArtKind::Path:
            if (geometry) {
                n.path.segments.mapPoints([&m](ArtboardPoint& p) { p = m.apply(p); });
            }
            transformFill(n, m, options);
            changed(id);
            return;
        case ArtKind::Group:
        case ArtKind::CompoundPath: {
            // The loop runs over a copy of the ids and looks each one up again, so it does not
            // depend on the child list staying put while the recursion calls changed.
            std::vector<ArtId> kids = n.children;
            for (ArtId c : kids)
                if (ArtNode* cn = find(c)) transformNode(*cn, m, options, geometry);
            return;
        }
        case ArtKind::PluginArt: {
            // Both ids are read before the first recursion, so n is not needed again after the
            // edit group has been transformed.
            ArtId edit = n.plugin->editGroup, result = n.plugin->resultGroup;
            if (ArtNode* e = find(edit)) transformNode(*e, m, options, geometry);
            if (ArtNode* r = find(result)) transformNode(*r, m, options, geometry);
            return;
        }
        case ArtKind::Text:
            if (geometry) {
                n.text.edit().position = m.apply(n.text->position);
                changed(id);
            }
            return;
        case ArtKind::Placed:
        case ArtKind::Raster:
            if (geometry) {
                n.placed.edit().matrix = n.placed->matrix * m;
                changed(id);
            }
            return;
        case ArtKind::SymbolInstance:
            if (geometry) {
                n.instance.edit().matrix = n.instance->matrix * m;
                changed(id);
            }
            return;
        default:
            return;
    }
}

// Tells where transform would put the art without moving it. Strokes are left out, and an unknown
// id or a matrix with a non-finite entry gives an empty result.
std::optional<ArtboardRect> Document::transformedBounds(ArtId id, const TransformMatrix& m) const {
    const ArtNode* n = find(id);
    if (!n || !finiteMatrix(m)) return std::nullopt;
    return boundsOf(*n, BoundsKind::Geometric, &m);
}

// The matrix is checked before any node is touched, so a refused call leaves no group half
// transformed. True means that the art exists and the matrix was usable, not that something moved:
// text with FillOnly also returns true.
bool Document::transform(ArtId id, const TransformMatrix& m, std::uint32_t options) {
    ArtNode* n = find(id);
    if (!n || !finiteMatrix(m)) return false;
    transformNode(*n, m, options, (options & xform::FillOnly) == 0);
    return true;
}

// Like rotate and scale below, this only builds the matrix and leaves the lookup and the
// finiteness check to transform.
bool Document::translate(ArtId id, double dx, double dy, std::uint32_t options) {
    return transform(id, TransformMatrix::translation(dx, dy), options);
}

bool Document::rotate(ArtId id, hdi::core::Angle a, ArtboardPoint pin, std::uint32_t options) {
    return transform(id, TransformMatrix::rotation(a, pin), options);
}

bool Document::scale(ArtId id, double sx, double sy, ArtboardPoint pin, std::uint32_t options) {
    return transform(id, TransformMatrix::scaling(sx, sy, pin), options);
}

// Moves just the selected part of a path and leaves its fill matrix alone. With nothing selected
// it still returns true, but changed is not called.
bool Document::transformSelectedAnchors(ArtId path, const TransformMatrix& m) {
    ArtNode* n = findKind(path, ArtKind::Path);
    if (!n || !finiteMatrix(m)) return false;
    bool any = false;
    // The selection list may be shorter than the segment list; segments beyond its end count as
    // unselected.
    for (std::size_t i = 0; i < n->path.segments.size() && i < n->path.selection.size(); ++i) {
        if (!(n->path.selection[i] & segsel::Anchor)) continue;
        n->path.segments.mapPoints(i, [&m](ArtboardPoint& p) { p = m.apply(p); });
        any = true;
    }
    if (any) changed(path);
    return true;
}

}  // namespace qorhost
