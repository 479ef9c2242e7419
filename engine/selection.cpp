#include "engine/selection.h"

#include "engine/art_tree.h"
#include "platform/framework/current_document.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;
using hdi::core::TransformMatrix;

namespace {

double area(const ArtboardRect& r) { return std::fabs(r.width() * r.height()); }

std::vector<Art> selectedOf(hdi::core::CurrentDocument* doc) {
    return doc && doc->hasSelection() ? doc->selectedArt() : std::vector<Art>();
}

bool isContainer(const Art& a) { return a.isGroup() || a.isCompoundPath(); }
bool leftAsItIs(const Art& a) { return a.isLocked() || a.isHidden(); }

bool isInside(const Art& art, const Art& container) {
    for (Art p = art.parent();; p = p.parent()) {
        if (p == container) return true;
        if (p.isEmpty() || p.isLayerGroup()) return false;
    }
}

// Every unlocked, visible member of the container selected, each in full. The host's own state says so at
// once when nothing inside is locked or hidden.
bool selectedWhole(const Art& container) {
    if (container.isFullySelected()) return true;
    if (!container.isSelected()) return false;
    bool any = false;
    for (const Art& m : container.children()) {
        if (leftAsItIs(m)) continue;
        if (!(isContainer(m) ? selectedWhole(m) : m.isFullySelected())) return false;
        any = true;
    }
    return any;
}

// Whether the container holds, at any depth of groups and compound paths, art that a change must leave as it
// is (locked or hidden) or hand over (a transformation object).
bool holdsArtToLeave(const Art& container) {
    // Asked of every member of a selected group more than once a command: one question of each kind a member.
    for (const Art& m : container.children()) {
        if ((m.attributes() & (hdi::core::kArtLockedAttr | hdi::core::kArtHiddenAttr)) != 0) return true;
        const hdi::core::ArtType type = m.artType();
        if (type == hdi::core::kPluginArt && isObjectRecordArt(m)) return true;
        if ((type == hdi::core::kGroupArt || type == hdi::core::kCompoundPathArt) && holdsArtToLeave(m)) return true;
    }
    return false;
}

void appendParts(const Art& art, std::vector<Art>& out) {
    if (!isContainer(art) || !holdsArtToLeave(art)) {
        out.push_back(art);
        return;
    }
    for (const Art& m : art.children())
        if (!leftAsItIs(m)) appendParts(m, out);
}

void removeLockedAndHidden(const Art& container) {
    for (Art m : container.children()) {
        if (leftAsItIs(m)) m.dispose();
        else if (isContainer(m)) removeLockedAndHidden(m);
    }
}

std::optional<ArtboardRect> unite(std::optional<ArtboardRect> a, std::optional<ArtboardRect> b) {
    if (!a) return b;
    if (!b) return a;
    return a->united(*b);
}

}  // namespace

bool documentHasSelection() {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    return doc && doc->hasSelection();
}

std::vector<SelectedPiece> selectedPieces() {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    const std::vector<Art> selected = selectedOf(doc);
    std::vector<SelectedPiece> out;
    if (selected.empty()) return out;
    // The group isolation mode puts round the isolated art stands for the layer the user works in.
    Art isolation;
    if (doc->isInIsolationMode())
        for (const Art& a : selected)
            if (!a.isLayerGroup()) {
                if (isContainer(a)) isolation = a;
                break;
            }
    // The host lists art top-down, each container directly followed by its members: what follows a piece and
    // lies in it goes with it.
    Art last;
    bool haveLast = false;
    for (const Art& a : selected) {
        // Members of a piece are most of a large selection: they are passed over first.
        if (haveLast && isInside(a, last)) continue;
        if (a.isLayerGroup() || a == isolation || !a.isSelected()) continue;
        if (!a.isEditable() || hasAncestorOfType(a, hdi::core::kPluginArt)) continue;
        bool whole = true;
        if (a.isGroup()) {
            if (!selectedWhole(a)) continue;  // its selected members are pieces of their own
        } else if (a.isCompoundPath()) {
            whole = selectedWhole(a);
        } else if (a.isPath()) {
            whole = a.isFullySelected();
        }
        out.push_back({a, whole});
        last = a;
        haveLast = true;
    }
    return out;
}

std::vector<Art> partsToChange(const Art& piece) {
    std::vector<Art> out;
    if (!piece.isEmpty()) appendParts(piece, out);
    return out;
}

bool holdsLockedOrHidden(const Art& art) {
    for (const Art& m : art.children())
        if (leftAsItIs(m) || holdsLockedOrHidden(m)) return true;
    return false;
}

Art duplicatePiece(const Art& piece, hdi::core::PaintOrder order, const Art& relative) {
    Art copy = piece.duplicate(order, relative);
    if (isContainer(copy)) removeLockedAndHidden(copy);
    return copy;
}

std::vector<Art> selectedPathHandles(bool withParents) {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc) return {};
    std::vector<Art> paths;
    std::vector<Art> parents;
    for (const Art& a : doc->matchingArt({hdi::core::MatchArtSpec(qorsuite::kMatchPath, hdi::core::kArtSelectedAttr)})) {
        if (!a.isPath()) continue;
        paths.push_back(a);
        if (withParents) {
            const Art p = a.parent();
            if (p.isCompoundPath()) parents.push_back(p);
        }
    }
    std::sort(parents.begin(), parents.end(), [](const Art& l, const Art& r) { return l.id() < r.id(); });
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    paths.insert(paths.end(), parents.begin(), parents.end());
    return paths;
}

Art firstSelectedPath() {
    const std::vector<Art> all = selectedPathHandles(true);
    return all.empty() ? Art() : all.front();
}

std::vector<Art> expandedSelection() {
    std::vector<Art> out;
    for (const SelectedPiece& p : selectedPieces()) out.push_back(p.art);
    return out;
}

namespace {

// Whether the art has a place: an empty group or compound path, a path without anchors, has none (the host
// gives it a box at the origin).
bool holdsGeometry(const Art& art) {
    if (art.isPath()) return art.path().segmentCount() > 0;
    if (isContainer(art)) {
        for (const Art& c : art.children())
            if (holdsGeometry(c)) return true;
        return false;
    }
    if (art.isPluginArt()) return holdsGeometry(art.pluginGroup().resultArt()) || holdsGeometry(art.pluginGroup().editArt());
    return true;
}

std::optional<ArtboardRect> placedBounds(const Art& a) { return holdsGeometry(a) ? std::optional(a.bounds()) : std::nullopt; }

}  // namespace

std::optional<ArtboardRect> partBox(const Art& part, const std::function<std::optional<ArtboardRect>(const Art&)>& boundsOf) {
    std::optional<ArtboardRect> box = boundsOf(part);
    // A live object counts with its source, which the host lists as selected with it.
    if (part.isPluginArt() && part.pluginGroup().editArt().childCount() > 0)
        box = unite(box, boundsOf(part.pluginGroup().editArt()));
    return box;
}

std::optional<ArtboardPoint> selectionCentreBy(const std::function<std::optional<ArtboardRect>(const Art&)>& boxOf) {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc || !doc->hasSelection()) return std::nullopt;
    std::optional<ArtboardRect> box;
    for (const SelectedPiece& piece : selectedPieces())
        for (const Art& a : partsToChange(piece.art)) box = unite(box, boxOf(a));
    if (!box) return std::nullopt;
    return box->center();
}

ArtboardPoint selectionReferencePoint() {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc) return {0, 0};
    if (!doc->hasSelection()) return doc->currentView().center();
    return selectionCentreBy([](const Art& a) { return partBox(a, placedBounds); }).value_or(ArtboardPoint{0, 0});
}

ArtboardPoint selectionCentreAlong(Angle frame) {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc) return {0, 0};
    if (!doc->hasSelection()) return doc->currentView().center();
    const TransformMatrix across = TransformMatrix::rotation(-frame, {0, 0});
    std::optional<ArtboardRect> box;
    for (const SelectedPiece& piece : selectedPieces())
        for (const Art& a : partsToChange(piece.art)) box = unite(box, a.transformedBounds(across));
    if (!box) return {0, 0};
    return TransformMatrix::rotation(frame, {0, 0}).apply(box->center());
}

ArtboardRect selectionBounds() {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    ArtboardRect u;
    for (const Art& a : selectedOf(doc)) {
        if (a.isLayerGroup() || a.isGroup()) continue;
        const ArtboardRect b = a.bounds();
        if (area(u) == 0 && u.center() == ArtboardPoint{0, 0})
            u = b;
        else
            u = u.united(b);
    }
    return area(u) > 0 ? u : ArtboardRect();
}

bool hasGradientOrPatternFill(const Art& art) {
    if (!art.isPath()) return false;
    const hdi::core::PathStyle s = art.path().style();
    if (!s.fill.on) return false;
    const auto t = s.fill.color.type();
    return t == hdi::core::ArtColor::Type::Gradient || t == hdi::core::ArtColor::Type::Pattern;
}

void rotateSelectedArt(Angle angle, ArtboardPoint pin) {
    constexpr int kWithFills = hdi::core::kTransformObjects | hdi::core::kTransformFillGradients |
                               hdi::core::kTransformFillPatterns | hdi::core::kTransformChildren;
    for (const SelectedPiece& piece : selectedPieces())
        for (Art a : partsToChange(piece.art)) a.rotate(angle, pin, kWithFills);
}

}  // namespace qor
