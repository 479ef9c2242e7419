#include "platform/host/runtime/path_actions.h"

#include "platform/host/document/path_booleans.h"
#include "platform/host/document/path_outline.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace qorhost {

using hdi::core::ArtboardSegPoint;
using hdi::core::PathStyle;

namespace {

// A shape as the user sees it: a path or compound path, cut by the clipping paths of the clipping groups it
// lies in.
struct Shape {
    ArtId art = kNoArt;
    std::vector<ArtId> clips;
};

// One selected object the actions work on: a path or compound path, or plug-in art, which the user sees as
// its result and which goes whole when it is used up. Its shapes are listed top-most first.
struct Piece {
    ArtId art = kNoArt;
    std::vector<Shape> shapes;
};

bool isShape(ArtKind k) { return k == ArtKind::Path || k == ArtKind::CompoundPath; }

// Whether art lies inside plug-in art: what the plug-in keeps there is the plug-in's, not the user's.
bool insidePluginArt(const Document& doc, ArtId id) {
    for (ArtId up = doc.parent(id); up != kNoArt; up = doc.parent(up))
        if (doc.kind(up) == ArtKind::PluginArt) return true;
    return false;
}

void addClipsOf(const Document& doc, ArtId group, std::vector<ArtId>& clips) {
    if (doc.kind(group) != ArtKind::Group || !doc.isGroupClipped(group)) return;
    for (ArtId c : doc.children(group))
        if (doc.isClipMask(c) && isShape(doc.kind(c))) clips.push_back(c);
}

// The clipping paths that cut what is seen of art, from the groups it lies in.
std::vector<ArtId> clipsAbove(const Document& doc, ArtId id) {
    std::vector<ArtId> clips;
    for (ArtId up = doc.parent(id); up != kNoArt && !doc.isLayer(up); up = doc.parent(up)) addClipsOf(doc, up, clips);
    return clips;
}

// The shapes drawn by art, top-most first: hidden art and clipping paths draw nothing.
void collectDrawn(const Document& doc, ArtId id, const std::vector<ArtId>& clips, std::vector<Shape>& out) {
    if (doc.isHidden(id) || doc.isClipMask(id)) return;
    switch (doc.kind(id)) {
        case ArtKind::Path:
        case ArtKind::CompoundPath:
            out.push_back(Shape{id, clips});
            break;
        case ArtKind::Group: {
            std::vector<ArtId> inner = clips;
            addClipsOf(doc, id, inner);
            for (ArtId c : doc.children(id)) collectDrawn(doc, c, inner, out);
            break;
        }
        case ArtKind::PluginArt:
            collectDrawn(doc, doc.resultGroup(id), clips, out);
            break;
        default:
            break;
    }
}

// The selected objects the actions work on, top-most first: every selected path and compound path that
// is not locked or hidden (members of a compound path count as the compound path), and plug-in art as its
// result. A clipping path is left out: it paints nothing, and what it clips is what the user sees. Art the
// plug-in keeps inside its plug-in art is never taken on its own.
std::vector<Piece> selectedPieces(const Document& doc) {
    std::vector<Piece> out;
    for (ArtId id : doc.selection()) {
        const ArtKind k = doc.kind(id);
        if (k != ArtKind::PluginArt && !isShape(k)) continue;
        if (k == ArtKind::Path && doc.kind(doc.parent(id)) == ArtKind::CompoundPath) continue;
        if (!doc.isEditable(id) || doc.isClipMask(id) || insidePluginArt(doc, id)) continue;
        Piece piece{id, {}};
        collectDrawn(doc, id, clipsAbove(doc, id), piece.shapes);
        if (!piece.shapes.empty()) out.push_back(std::move(piece));
    }
    return out;
}

std::vector<Outline> outlinesOf(const Document& doc, ArtId id) {
    if (doc.kind(id) == ArtKind::Path) return {doc.outline(id)};
    std::vector<Outline> out;
    for (ArtId c : doc.children(id))
        if (doc.kind(c) == ArtKind::Path) out.push_back(doc.outline(c));
    return out;
}

Region regionOf(const Document& doc, ArtId id) {
    const auto style = doc.style(id);
    return Region{outlinesOf(doc, id), style && style->fill.evenOdd ? FillRule::EvenOdd : FillRule::NonZero};
}

// A closed path for one outline, a compound path for several, at the paint order; kNoArt for none.
ArtId newShape(Document& doc, const std::vector<Outline>& outlines, const PathStyle& style, PaintOrder order,
               ArtId relative) {
    if (outlines.empty()) return kNoArt;
    ArtId shape = kNoArt;
    if (outlines.size() == 1) {
        shape = doc.newPath(outlines.front().segments, true, order, relative);
    } else {
        shape = doc.newArt(ArtKind::CompoundPath, order, relative);
        if (shape == kNoArt) return kNoArt;
        for (const auto& o : outlines) doc.newPath(o.segments, true, PaintOrder::InsideOnBottom, shape);
    }
    if (shape != kNoArt) doc.setStyle(shape, style);
    return shape;
}

bool stroked(const PathStyle& s) { return s.stroke.on && std::isfinite(s.stroke.width) && s.stroke.width > 0.0; }

// Whether a group holds nothing it draws: no members, or only the clipping paths of a clipping group.
bool drawsNothing(const Document& doc, ArtId group) {
    const std::vector<ArtId> members = doc.children(group);
    return std::all_of(members.begin(), members.end(), [&](ArtId m) { return doc.isClipMask(m); }) &&
           (members.empty() || doc.isGroupClipped(group));
}

// Removes the groups that removing art left empty, from `parent` upwards (a clipping group left with
// nothing to clip is empty too); layers, the groups of plug-in art and isolation containers stay.
void removeEmptyGroups(Document& doc, ArtId parent) {
    while (parent != kNoArt && doc.kind(parent) == ArtKind::Group && !doc.isLayer(parent) && drawsNothing(doc, parent)) {
        const ArtNode* n = doc.node(parent);
        if (!n || n->isolationContainer) return;
        const ArtId up = doc.parent(parent);
        if (!doc.dispose(parent)) return;
        parent = up;
    }
}

// Where a union goes: just above the top-most piece, but outside every clipping group that holds only some
// of the pieces, whose clip would cut the others' area away.
ArtId unionPlace(const Document& doc, const std::vector<Piece>& pieces) {
    ArtId place = pieces.front().art;
    for (ArtId up = doc.parent(place); up != kNoArt && !doc.isLayer(up); up = doc.parent(up)) {
        if (doc.kind(up) != ArtKind::Group || !doc.isGroupClipped(up)) continue;
        if (!std::all_of(pieces.begin(), pieces.end(), [&](const Piece& p) { return doc.isAncestor(up, p.art); }))
            place = up;
    }
    return place;
}

// A group whose every member was an operand was, to the user, one selected object: the result takes the
// group's place instead of sitting alone inside it (plain groups only; layers, clipping groups and
// isolation containers keep what they hold).
void liftOutOfConsumedGroups(Document& doc, ArtId made) {
    for (ArtId group = doc.parent(made); group != kNoArt && doc.kind(group) == ArtKind::Group && !doc.isLayer(group) &&
                                         !doc.isGroupClipped(group) && doc.childCount(group) == 1;
         group = doc.parent(made)) {
        const ArtNode* n = doc.node(group);
        if (!n || n->isolationContainer) return;
        if (!doc.reorder(made, PaintOrder::Above, group) || !doc.dispose(group)) return;
    }
}

// Replaces a stroked path or compound path by the filled outline of its stroke (a fill it had stays under
// the outline, the two grouped where the art was); unstroked art stays as it is.
void outlineStroke(Document& doc, ArtId art) {
    const auto style = doc.style(art);
    if (!style || !stroked(*style)) return;
    std::vector<Outline> outline;
    try {
        outline = strokeOutline(outlinesOf(doc, art), style->stroke);
    } catch (const std::exception&) {
        return;  // coordinates beyond what the polygon clipper can hold: the art stays as it is
    }
    if (outline.empty()) return;  // the stroke paints nothing
    PathStyle paint;
    paint.fill.on = true;
    paint.fill.color = style->stroke.color;
    paint.fill.overprint = style->stroke.overprint;
    paint.stroke.on = false;
    if (style->fill.on) {
        const ArtId group = doc.newArt(ArtKind::Group, PaintOrder::Above, art);
        if (group == kNoArt) return;
        const ArtId shape = newShape(doc, outline, paint, PaintOrder::InsideOnTop, group);
        PathStyle fillOnly = *style;
        fillOnly.stroke.on = false;
        if (shape == kNoArt || !doc.reorder(art, PaintOrder::InsideOnBottom, group)) {
            if (shape != kNoArt) doc.dispose(shape);
            doc.dispose(group);
            return;
        }
        doc.setStyle(art, fillOnly);
        doc.select(group);
    } else {
        const ArtId shape = newShape(doc, outline, paint, PaintOrder::Above, art);
        if (shape == kNoArt) return;
        const std::string name = doc.name(art);
        doc.dispose(art);
        if (!name.empty()) doc.setName(shape, name);
        doc.select(shape);
    }
}

// The area of a shape the user sees: its own, within every clipping path that cuts it.
Region seenRegion(const Document& doc, const Shape& s) {
    Region r = regionOf(doc, s.art);
    for (ArtId clip : s.clips) r = Region{intersectRegions(r, regionOf(doc, clip)), FillRule::NonZero};
    return r;
}

// The area of a whole piece: that of its one shape, or the union of its shapes'.
Region pieceRegion(const Document& doc, const Piece& p) {
    if (p.shapes.size() == 1) return seenRegion(doc, p.shapes.front());
    std::vector<Region> regions;
    for (const Shape& s : p.shapes) regions.push_back(seenRegion(doc, s));
    return Region{uniteRegions(regions), FillRule::NonZero};
}

std::string stringValue(const AIActionValueBlock& values, const char* key) {
    auto it = values.values.find(fourCC(key));
    if (it == values.values.end()) return {};
    const std::string* s = std::get_if<std::string>(&it->second);
    return s ? *s : std::string{};
}

}  // namespace

QorErr outlineSelectedStrokes(Document& doc) {
    for (const Piece& piece : selectedPieces(doc)) {
        if (doc.kind(piece.art) != ArtKind::PluginArt) {
            outlineStroke(doc, piece.art);
            continue;
        }
        const bool anyStroked = std::any_of(piece.shapes.begin(), piece.shapes.end(), [&](const Shape& s) {
            const auto style = doc.style(s.art);
            return style && stroked(*style);
        });
        if (!anyStroked) continue;
        // What the user sees takes the plug-in art's place, then its strokes are outlined there.
        const ArtId drawn = doc.expand(piece.art);
        if (drawn == kNoArt) continue;
        for (const Shape& s : piece.shapes) outlineStroke(doc, s.art);
        doc.select(drawn);
    }
    return kQorNoErr;
}

QorErr applyPathfinder(Document& doc, PathfinderOp op) {
    const std::vector<Piece> pieces = selectedPieces(doc);
    if (pieces.empty()) return kQorNoErr;
    std::vector<Outline> result;
    const Piece& place = op == PathfinderOp::Unite ? pieces.front() : pieces.back();
    try {
        if (op == PathfinderOp::Unite) {
            std::vector<Region> regions;
            for (const Piece& p : pieces)
                for (const Shape& s : p.shapes) regions.push_back(seenRegion(doc, s));
            result = uniteRegions(regions);
        } else {
            std::vector<Region> front;
            for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
                for (const Shape& s : pieces[i].shapes) front.push_back(seenRegion(doc, s));
            result = subtractRegions(pieceRegion(doc, place), front);
        }
    } catch (const std::exception&) {
        return kQorBadParameter;  // coordinates beyond what the polygon clipper can hold: nothing changes
    }
    const PathStyle style = doc.style(place.shapes.front().art).value_or(doc.currentStyle());
    const ArtId above = op == PathfinderOp::Unite ? unionPlace(doc, pieces) : place.art;
    const ArtId made = newShape(doc, result, style, PaintOrder::Above, above);
    if (!result.empty() && made == kNoArt) return kQorBadParameter;  // nowhere to put it: leave all as it was
    std::vector<ArtId> parents;
    for (const Piece& p : pieces) {
        parents.push_back(doc.parent(p.art));
        doc.dispose(p.art);
    }
    for (ArtId p : parents) removeEmptyGroups(doc, p);
    if (made != kNoArt) {
        liftOutOfConsumedGroups(doc, made);
        doc.select(made);
    }
    return kQorNoErr;
}

void registerPathActions(ActionManager& actions, std::function<Document*()> currentDocument,
                         std::function<void(const std::string&)> done) {
    const auto named = [done](QorErr err, const char* name) {
        if (err == kQorNoErr && done) done(name);
        return err;
    };
    actions.registerHostAction(kOutlineStrokeAction, [currentDocument, named](const AIActionValueBlock&, int) {
        Document* doc = currentDocument();
        return doc ? named(outlineSelectedStrokes(*doc), "Outline Stroke") : kQorBadParameter;
    });
    actions.registerHostAction(kPathfinderAction, [currentDocument, named](const AIActionValueBlock& values, int) {
        Document* doc = currentDocument();
        if (!doc) return kQorBadParameter;
        const std::string name = stringValue(values, "name");
        if (name == kPathfinderUnite) return named(applyPathfinder(*doc, PathfinderOp::Unite), "Unite");
        if (name == kPathfinderMinusFront) return named(applyPathfinder(*doc, PathfinderOp::MinusFront), "Minus Front");
        return kQorBadParameter;  // an operation the host does not have: nothing is changed
    });
}

}  // namespace qorhost
