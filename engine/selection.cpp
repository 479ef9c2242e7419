#include "engine/selection.h"

#include "platform/framework/current_document.h"
#include "platform/values/bezier.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qor {

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;

namespace {

double area(const ArtboardRect& r) { return std::fabs(r.width() * r.height()); }

std::vector<Art> selectedOf(hdi::core::CurrentDocument* doc) {
    return doc && doc->hasSelection() ? doc->selectedArt() : std::vector<Art>();
}

}  // namespace

bool documentHasSelection() {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    return doc && doc->hasSelection();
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
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    std::vector<Art> selected = selectedOf(doc);
    if (selected.empty()) return {};
    if (doc->isInIsolationMode() && selected.size() > 1) {
        if (selected.front().isLayerGroup()) selected.erase(selected.begin());
        if (!selected.empty() && (selected.front().isGroup() || selected.front().isCompoundPath()))
            selected.erase(selected.begin());
        return selected;
    }
    std::vector<Art> out;
    for (const Art& a : selected) {
        if (a.isLayerGroup()) continue;
        const Art parent = a.parent();
        if (parent.isGroup() && !parent.isLayerGroup() && parent.isFullySelected()) continue;
        if (parent.isPluginArt()) continue;
        bool pass = false;
        switch (a.artType()) {
            case hdi::core::kGroupArt: pass = a.isFullySelected() && !(parent.isCompoundPath() && parent.isFullySelected()); break;
            case hdi::core::kPathArt: pass = !parent.isCompoundPath(); break;
            case hdi::core::kCompoundPathArt:
            case hdi::core::kRasterArt: pass = true; break;
            case hdi::core::kPluginArt: pass = a.isFullySelected() && !a.isGroupClipped(); break;
            default: pass = true; break;
        }
        if (pass && (out.empty() || out.back() != a)) out.push_back(a);
    }
    return out;
}

namespace {

// The middle of the selected art's boxes as boundsOf gives them; none without a selected art.
template <class BoundsOf>
std::optional<ArtboardPoint> selectionBoxCentre(const std::vector<Art>& selected, BoundsOf boundsOf) {
    ArtboardRect u;
    ArtboardRect all;  // every art's bounds, for a selection whose bounds have no area
    bool any = false;
    for (const Art& a : selected) {
        // A group counts only when all of it is selected: the host lists a group as selected as soon as one
        // member is, and that member is to turn about its own middle, not the group's.
        if (a.isLayerGroup() || (a.isGroup() && !a.isFullySelected())) continue;
        const ArtboardRect b = boundsOf(a);
        u = area(u) > 0 ? u.united(b) : b;
        all = any ? all.united(b) : b;
        any = true;
    }
    if (area(u) > 0) return u.center();
    // Straight horizontal or vertical lines have bounds without area; they still have a middle.
    if (any) return all.center();
    return std::nullopt;
}

ArtboardRect pointRect(ArtboardPoint p) { return {p.x, p.y, p.x, p.y}; }

std::optional<ArtboardRect> unite(std::optional<ArtboardRect> a, std::optional<ArtboardRect> b) {
    if (!a) return b;
    if (!b) return a;
    return a->united(*b);
}

// The exact box of the art once m maps it (the curves' own extremes, not their handles), counted the way the
// host counts an art's bounds; none for art without geometry.
std::optional<ArtboardRect> mappedBounds(const Art& a, const hdi::core::TransformMatrix& m) {
    if (a.isEmpty()) return std::nullopt;
    if (a.isPath()) {
        const std::vector<hdi::core::ArtboardSegPoint> s = a.path().segPoints();
        if (s.empty()) return std::nullopt;
        std::optional<ArtboardRect> out = pointRect(m.apply(s.front().p));
        const std::size_t n = a.path().isClosed() ? s.size() : s.size() - 1;
        for (std::size_t i = 0; i < n; ++i)
            out = unite(out, hdi::core::Bezier::fromSegPoints(m.apply(s[i]), m.apply(s[(i + 1) % s.size()])).bounds());
        return out;
    }
    if (a.isGroup() || a.isCompoundPath()) {
        std::optional<ArtboardRect> out;
        if (a.isGroupClipped()) {
            for (const Art& c : a.children())
                if (c.hasAttribute(hdi::core::kArtClipMaskAttr)) out = unite(out, mappedBounds(c, m));
            if (out) return out;
        }
        for (const Art& c : a.children()) out = unite(out, mappedBounds(c, m));
        return out;
    }
    if (a.isPluginArt()) {
        if (std::optional<ArtboardRect> r = mappedBounds(a.pluginGroup().resultArt(), m)) return r;
        return mappedBounds(a.pluginGroup().editArt(), m);
    }
    // Text, placed and raster art and symbol instances: their boxes map with them.
    const ArtboardRect b = a.bounds();
    return pointRect(m.apply({b.left, b.top}))
        .united(pointRect(m.apply({b.right, b.top})))
        .united(pointRect(m.apply({b.right, b.bottom})))
        .united(pointRect(m.apply({b.left, b.bottom})));
}

}  // namespace

ArtboardPoint selectionReferencePoint() {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc) return {0, 0};
    const std::vector<Art> selected = selectedOf(doc);
    if (selected.empty()) return doc->currentView().center();
    return selectionBoxCentre(selected, [](const Art& a) { return a.bounds(); }).value_or(ArtboardPoint{0, 0});
}

std::optional<ArtboardPoint> mappedSelectionCentre(const hdi::core::TransformMatrix& m) {
    const std::vector<Art> selected = selectedOf(hdi::core::currentDocument());
    if (selected.empty()) return std::nullopt;
    return selectionBoxCentre(selected, [&](const Art& a) { return mappedBounds(a, m).value_or(ArtboardRect()); });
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

void rotateSelectedArt(hdi::core::Angle angle, ArtboardPoint pin) {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    for (Art a : selectedOf(doc)) {
        if (!a.isSelected() || a.isLayerGroup() || a.isGroup()) continue;
        a.rotate(angle, pin, 0);
        if (hasGradientOrPatternFill(a))
            a.transform(hdi::core::TransformMatrix::rotation(angle, pin),
                        hdi::core::kTransformFillGradients | hdi::core::kTransformFillPatterns);
    }
}

}  // namespace qor
