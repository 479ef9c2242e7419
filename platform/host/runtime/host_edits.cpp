/*
 * Turns the current selection into a list of target objects and applies one command to them
 * through Document. Commands that work on the selection first ask editableSelection, which calls
 * selectedObjects and yields either targets or a refusal. A command returns an empty string when
 * done, or else the reason it stopped. Loops stop at the first target that fails, with earlier
 * targets already changed, so the caller must restore the document after a refusal;
 * Host::runCommand does that from a snapshot. Nothing is remembered here between calls.
 */
#include "platform/host/runtime/host_edits.h"

#include "platform/values/number_bounds.h"

#include <algorithm>
#include <cmath>

namespace qorhost::edits {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;
using hdi::core::TransformMatrix;

namespace {

// The kinds that stand for their members: selectedObjects takes one whole or passes over it in
// favour of its selected members.
bool isContainer(ArtKind k) { return k == ArtKind::Group || k == ArtKind::CompoundPath || k == ArtKind::PluginArt; }

// Expects an id that came from the selection: a path with nothing selected would also give true.
bool partlySelectedPath(const Document& doc, ArtId id) {
    return doc.kind(id) == ArtKind::Path && !doc.isFullySelected(id);
}

// A missing side means no bounds yet, so a running union can start empty without pulling in the
// origin.
std::optional<ArtboardRect> unite(std::optional<ArtboardRect> a, std::optional<ArtboardRect> b) {
    if (!a) return b;
    if (!b) return a;
    return a->united(*b);
}

// The selected objects, all of them editable; a reason when there are none or some cannot be changed.
std::string editableSelection(const Document& doc, std::vector<ArtId>& out) {
    out = selectedObjects(doc);
    if (out.empty()) return "nothing is selected";
    // One locked or hidden object refuses the whole command, so the editable rest is not changed
    // on its own.
    for (ArtId id : out)
        if (!doc.isEditable(id)) return "the selection holds locked or hidden art";
    return {};
}

// " within 1000000 pt of the origin": the artboard's bound, for the reasons given.
std::string withinBound() {
    // The cast keeps decimals out of the message: to_string of a double would print six of them.
    return " within " + std::to_string(static_cast<long>(hdi::core::kMaxCoordinate)) + " pt of the origin";
}

bool onArtboard(ArtboardPoint p) { return hdi::core::isWithinArtboard(p); }

// Where the selection would end: every corner of its bounds stays within the artboard's bound.
bool staysWithinBounds(const Document& doc, const TransformMatrix& m) {
    const auto b = selectionBounds(doc);
    // Targets without bounds leave nothing to measure, so they pass; transformSelection has
    // refused an empty selection before this.
    if (!b) return true;
    // Translations, rotations and scalings turn the box into a parallelogram, whose extremes are
    // its corners, so four points cover everything between them.
    for (ArtboardPoint c : {ArtboardPoint{b->left, b->top}, ArtboardPoint{b->right, b->top},
                            ArtboardPoint{b->right, b->bottom}, ArtboardPoint{b->left, b->bottom}})
        if (!hdi::core::isWithinArtboard(m.apply(c))) return false;
    return true;
}

std::string transformSelection(Document& doc, const TransformMatrix& m) {
    std::vector<ArtId> targets;
    if (std::string why = editableSelection(doc, targets); !why.empty()) return why;
    if (!staysWithinBounds(doc, m)) return "the art would not stay" + withinBound();
    for (ArtId id : targets) {
        // A partly selected path moves only its selected anchors. Whole objects take their fill
        // gradients along, so the fill keeps its place relative to the shape.
        const bool ok = partlySelectedPath(doc, id) ? doc.transformSelectedAnchors(id, m)
                                                    : doc.transform(id, m, xform::Objects | xform::FillGradients);
        if (!ok) return "the art \"" + doc.name(id) + "\" cannot be transformed";
    }
    return {};
}

// Runs before the selection is checked. With nothing selected the origin goes into the matrix, and
// transformSelection then refuses without using it.
ArtboardPoint pinOr(const Document& doc, std::optional<ArtboardPoint> pin) {
    if (pin) return *pin;
    auto b = selectionBounds(doc);
    return b ? b->center() : ArtboardPoint{0, 0};
}

std::string arrange(Document& doc, bool toFront) {
    std::vector<ArtId> targets;
    if (std::string why = editableSelection(doc, targets); !why.empty()) return why;
    // Bottom-most first to the front, top-most first to the back: the objects keep their order among
    // themselves.
    if (toFront) std::reverse(targets.begin(), targets.end());
    // With A, B, C from top to bottom, going to the front handles C, B, A and ends as A, B, C.
    // Passing the object's own parent keeps the move inside its group or layer.
    for (ArtId id : targets)
        if (!doc.reorder(id, toFront ? PaintOrder::InsideOnTop : PaintOrder::InsideOnBottom, doc.parent(id)))
            return "the art \"" + doc.name(id) + "\" cannot be moved in its group";
    return {};
}

}  // namespace

std::vector<ArtId> selectedObjects(const Document& doc) {
    const ArtId container = doc.isolatedArtParent();
    const ArtId isolated = doc.isolatedArt();
    std::vector<ArtId> out;
    // The walk relies on containers being listed before their contents, because the ancestor test
    // below looks only at objects already taken.
    for (ArtId id : doc.selection()) {
        if (doc.isLayer(id) || id == container) continue;
        const ArtKind k = doc.kind(id);
        // Only an isolated group is left out; a single path that is isolated still counts as an
        // object.
        if (id == isolated && k == ArtKind::Group) continue;
        if (doc.kind(doc.parent(id)) == ArtKind::PluginArt) continue;  // its edit and result groups
        if (isContainer(k) && !doc.isFullySelected(id)) continue;
        // A fully selected group G with paths P and Q gives just G. If only P is selected, G was
        // skipped above and never entered the list, so P is taken.
        const bool inner = std::any_of(out.begin(), out.end(), [&](ArtId t) { return doc.isAncestor(t, id); });
        if (!inner) out.push_back(id);
    }
    return out;
}

std::optional<ArtboardRect> selectionBounds(const Document& doc) {
    std::optional<ArtboardRect> out;
    for (ArtId id : selectedObjects(doc)) {
        if (!partlySelectedPath(doc, id)) {
            out = unite(out, doc.bounds(id));
            continue;
        }
        const auto segs = doc.segments(id);
        const auto sel = doc.segmentSelection(id);
        // Each selected anchor adds a rectangle of zero size: anchors (10, 20) and (30, 5) span 10
        // to 30 in x and 5 to 20 in y. Selected handles add nothing.
        for (std::size_t i = 0; i < segs.size() && i < sel.size(); ++i)
            if (sel[i] & segsel::Anchor) out = unite(out, ArtboardRect{segs[i].p.x, segs[i].p.y, segs[i].p.x, segs[i].p.y});
    }
    return out;
}

std::string move(Document& doc, double dx, double dy) {
    // This limits the distances alone; transformSelection tests the destination. Moving art at x =
    // 500000 by 600000 passes here and is refused there, as 1100000 exceeds the bound.
    if (!hdi::core::isWithinArtboard(dx) || !hdi::core::isWithinArtboard(dy))
        return "the distances must be finite numbers" + withinBound();
    return transformSelection(doc, TransformMatrix::translation(dx, dy));
}

std::string rotate(Document& doc, double degrees, std::optional<ArtboardPoint> pin) {
    if (!std::isfinite(degrees)) return "the angle must be a finite number";
    if (pin && !onArtboard(*pin)) return "the point to turn about must be finite and lie" + withinBound();
    // One pin serves all targets, so the selection turns as a unit and not each object about its
    // own centre.
    return transformSelection(doc, TransformMatrix::rotation(hdi::core::Angle::degrees(degrees), pinOr(doc, pin)));
}

std::string scale(Document& doc, double sx, double sy, std::optional<ArtboardPoint> pin) {
    // A factor of 0 would flatten the art beyond recovery by a further scale, and a negative one
    // would mirror it.
    if (!hdi::core::isUsableRatio(sx) || !hdi::core::isUsableRatio(sy))
        return "the scale factors must be above 0, within " + std::to_string(static_cast<long>(hdi::core::kMaxRatio)) +
               " times either way";
    if (pin && !onArtboard(*pin)) return "the point to scale about must be finite and lie" + withinBound();
    return transformSelection(doc, TransformMatrix::scaling(sx, sy, pinOr(doc, pin)));
}

std::string dragAnchor(Document& doc, ArtId path, std::size_t index, AnchorPart part, ArtboardPoint to) {
    if (doc.kind(path) != ArtKind::Path) return "the art is not a path";
    if (!doc.isEditable(path)) return "the path is locked or hidden";
    const std::size_t count = doc.segmentCount(path);
    if (index >= count) return "the path has " + std::to_string(count) + " anchors: no anchor " + std::to_string(index);
    if (!onArtboard(to)) return "the point must be finite and lie" + withinBound();
    // The index check above ensures that the range holds a segment for front(). The edits below
    // change this copy until setSegments writes it back.
    auto seg = doc.segments(path, index, 1).front();
    switch (part) {
        case AnchorPart::Anchor:
            seg.offset(to - seg.p);
            break;
        case AnchorPart::In:
        case AnchorPart::Out: {
            ArtboardPoint& moved = part == AnchorPart::In ? seg.in : seg.out;
            ArtboardPoint& other = part == AnchorPart::In ? seg.out : seg.in;
            moved = to;
            const ArtboardPoint d = to - seg.p;
            const double reach = std::hypot(d.x, d.y);
            const ArtboardPoint o = other - seg.p;
            // Example: anchor (0, 0), handle dragged to (3, 4), opposite handle 10 long. Reach is
            // 5 and keep is 10, so the opposite handle lands at (-6, -8). A reach of 0 gives no
            // direction and would divide by zero, so the opposite handle then stays put.
            const double keep = std::hypot(o.x, o.y);
            // A smooth point keeps its handles in line; a retracted handle stays retracted.
            if (!seg.corner && reach > 0 && keep > 0) other = {seg.p.x - d.x / reach * keep, seg.p.y - d.y / reach * keep};
            break;
        }
    }
    doc.deselectAll();
    // The anchor is what gets selected, even when a handle was dragged.
    doc.setSegmentSelection(path, index, segsel::Anchor);
    if (!doc.setSegments(path, index, {seg})) return "the anchor cannot be moved";
    return {};
}

std::string remove(Document& doc) {
    std::vector<ArtId> targets;
    if (std::string why = editableSelection(doc, targets); !why.empty()) return why;
    // A target that is already gone counts as deleted.
    for (ArtId id : targets)
        if (doc.exists(id) && !doc.dispose(id)) return "the art \"" + doc.name(id) + "\" cannot be deleted";
    return {};
}

std::string group(Document& doc) {
    std::vector<ArtId> targets;
    if (std::string why = editableSelection(doc, targets); !why.empty()) return why;
    // The group is made while the top-most target still marks the place. Targets from other
    // parents are then drawn into it.
    const ArtId g = doc.newArt(ArtKind::Group, PaintOrder::Above, targets.front());
    if (g == kNoArt) return "no group can be made there";
    for (ArtId id : targets)  // top-most first, each below the last: the order stays
        if (!doc.reorder(id, PaintOrder::InsideOnBottom, g)) return "the art \"" + doc.name(id) + "\" cannot be grouped";
    doc.deselectAll();
    doc.select(g);
    return {};
}

std::string ungroup(Document& doc) {
    std::vector<ArtId> targets;
    if (std::string why = editableSelection(doc, targets); !why.empty()) return why;
    // Other selected objects are passed over without a refusal, as long as there is at least one
    // group.
    std::vector<ArtId> groups;
    for (ArtId id : targets)
        if (doc.kind(id) == ArtKind::Group) groups.push_back(id);
    if (groups.empty()) return "no group is selected";
    for (ArtId g : groups) {
        // Read while the group is still intact, before its members leave and it is deleted.
        const bool clipped = doc.isGroupClipped(g);
        for (ArtId member : doc.children(g)) {
            if (!doc.reorder(member, PaintOrder::Above, g)) return "the group \"" + doc.name(g) + "\" cannot give back its members";
            // Released from the group, a clipping path is a plain path again.
            if (clipped && doc.isClipMask(member)) doc.setAttribute(member, attr::ClipMask, false);
            doc.select(member);
        }
        // Reached only once the listed members have moved out, so deleting the group does not take
        // them with it.
        if (!doc.dispose(g)) return "the group \"" + doc.name(g) + "\" cannot be removed";
    }
    return {};
}

std::string bringToFront(Document& doc) { return arrange(doc, true); }
std::string sendToBack(Document& doc) { return arrange(doc, false); }

std::string isolate(Document& doc, ArtId art) {
    if (doc.isInIsolationMode()) return "the document is in isolation mode already: exit it first";
    // Art that exists outside the layers gets the same answer as an unknown id.
    if (!doc.exists(art) || !doc.isInLayers(art)) return "no such art";
    if (doc.isLayer(art)) return "a layer cannot be isolated";
    if (!doc.isEditable(art)) return "locked or hidden art cannot be isolated";
    if (doc.kind(doc.parent(art)) == ArtKind::PluginArt) return "the groups of plug-in art cannot be isolated";
    if (!doc.enterIsolationMode(art)) return "the art cannot be isolated";
    return {};
}

std::string exitIsolation(Document& doc) {
    if (!doc.isInIsolationMode()) return "the document is not in isolation mode";
    if (!doc.exitIsolationMode()) return "isolation mode cannot be left now";
    return {};
}

std::string newSymbol(Document& doc, const std::string& name, bool replace, std::string* made) {
    if (name.empty()) return "a symbol needs a name";
    if (doc.symbol(name)) return "the document already has a symbol \"" + name + "\"";
    std::vector<ArtId> targets;
    if (std::string why = editableSelection(doc, targets); !why.empty()) return why;
    // The walk climbs through all ancestors because selectedObjects leaves out only direct
    // children of plug-in art; art nested deeper can still arrive here.
    for (ArtId id : targets)
        for (ArtId up = doc.parent(id); up != kNoArt; up = doc.parent(up))
            if (doc.kind(up) == ArtKind::PluginArt) return "art inside plug-in art cannot be made a symbol";
    // The size is measured with the extra group the definition adds, before any symbol is created.
    const DrawnSize drawn = doc.drawnSize(targets);
    if (!isWithinDrawnBounds(inNewGroup(drawn)))
        return "a symbol of the selection " + drawnBoundsText(inNewGroup(drawn));
    const std::string symbol = doc.newSymbolOf(name, targets);
    // Any name other than the requested one counts as failure.
    if (symbol != name) return "a symbol cannot be made of the selection";
    if (made) *made = symbol;
    if (!replace) return {};
    // The definition keeps the art's own coordinates: an untransformed instance stands where it stood.
    const ArtId instance = doc.placeSymbol(symbol, TransformMatrix::identity(), PaintOrder::Above, targets.front());
    if (instance == kNoArt) return "no instance can be placed where the art stands";
    // The objects go only after the instance is placed, since the top-most of them marked its
    // position.
    for (ArtId id : targets)
        if (doc.exists(id) && !doc.dispose(id)) return "the art \"" + doc.name(id) + "\" cannot be replaced";
    doc.deselectAll();
    doc.select(instance);
    return {};
}

std::string placeSymbol(Document& doc, const std::string& name, const Document* library, ArtboardPoint at, ArtId* placed) {
    if (!onArtboard(at)) return "the point must be finite and lie" + withinBound();
    if (library) {
        if (!library->symbol(name)) return "the library \"" + library->title() + "\" has no symbol \"" + name + "\"";
        // The document's own symbol of that name is used when it has one, as the host does.
        if (!doc.symbol(name) && doc.addSymbolFrom(*library, name, library->symbolArt(name)) != name)
            return "the symbol \"" + name + "\" cannot be copied into the document";
    } else if (!doc.symbol(name)) {
        return "the document has no symbol \"" + name + "\"";
    }
    const auto box = doc.bounds(doc.symbolArt(name));
    const ArtboardPoint centre = box ? box->center() : ArtboardPoint{0, 0};
    // Example: a definition centred on (50, 20) placed at (200, 100) is shifted by (150, 80).
    // Without bounds, the definition's origin lands on the point.
    const TransformMatrix m = TransformMatrix::translation(at.x - centre.x, at.y - centre.y);
    // In isolation mode new art goes into the isolated group.
    const ArtId isolated = doc.isolatedArt();
    // Isolated art that is not a group cannot hold the instance, so the ordinary placement
    // applies.
    const bool inside = isolated != kNoArt && doc.kind(isolated) == ArtKind::Group;
    const ArtId instance = doc.placeSymbol(name, m, inside ? PaintOrder::InsideOnTop : PaintOrder::Above,
                                           inside ? isolated : kNoArt);
    // A library symbol may have been copied in by now, so this refusal too relies on the caller's
    // restore.
    if (instance == kNoArt) return "the current layer is locked or hidden";
    doc.deselectAll();
    doc.select(instance);
    if (placed) *placed = instance;
    return {};
}

}  // namespace qorhost::edits
