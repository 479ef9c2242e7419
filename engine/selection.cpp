#include "engine/selection.h"

#include "platform/framework/current_document.h"

#include <algorithm>
#include <cmath>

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

ArtboardPoint selectionReferencePoint() {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc) return {0, 0};
    const std::vector<Art> selected = selectedOf(doc);
    if (selected.empty()) return doc->currentView().center();
    ArtboardRect u;
    ArtboardRect all;  // every art's bounds, for a selection whose bounds have no area
    bool any = false;
    for (const Art& a : selected) {
        // A group counts only when all of it is selected: the host lists a group as selected as soon as one
        // member is, and that member is to turn about its own middle, not the group's.
        if (a.isLayerGroup() || (a.isGroup() && !a.isFullySelected())) continue;
        const ArtboardRect b = a.bounds();
        u = area(u) > 0 ? u.united(b) : b;
        all = any ? all.united(b) : b;
        any = true;
    }
    if (area(u) > 0) return u.center();
    // Straight horizontal or vertical lines have bounds without area; they still have a middle.
    return any ? all.center() : ArtboardPoint{0, 0};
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
