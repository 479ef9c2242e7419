/*
 * Reads, flattens, clips and restacks the host's art tree through its parent, child and sibling
 * links, keeping no state between calls. Downward searches go through children, while upward ones
 * follow parents until a layer's group or the end of the chain. The rest change the document in
 * place, where a group's first child is its topmost, so the order of the moves decides the final
 * stacking.
 */
#include "engine/art_tree.h"

#include "platform/framework/ai_dictionary.h"

#include <algorithm>

namespace qor {

using hdi::core::Art;

Art firstPathInGroup(const Art& art) {
    if (!art.isGroup() && !art.isCompoundPath()) return Art();
    for (Art c = art.firstChild(); !c.isEmpty(); c = c.nextSibling())
        if (c.isPath()) return c;
    return Art();
}

void collectArtTree(const Art& art, std::vector<Art>& list) {
    if (art.isEmpty()) return;
    list.push_back(art);
    for (Art c = art.firstChild(); !c.isEmpty(); c = c.nextSibling()) collectArtTree(c, list);
}

int countArtDepth(const Art& art) {
    if (art.isEmpty() || art.isLayerGroup()) return 0;
    int depth = 0;
    for (Art p = art.parent(); !p.isEmpty(); p = p.parent()) {
        // The cap is tested before the layer and bounds the walk. A path in a group in a layer
        // counts the group as 1 and the layer's group as 2, and gives 2.
        if (++depth >= 1000) return 0;
        if (p.isLayerGroup()) return depth;
    }
    return 0;
}

Art findTopLevelArt(const Art& art) {
    if (art.isEmpty() || art.isLayerGroup()) return Art();
    Art top = art;
    // `top` trails one step behind `p`, so it still holds the child when `p` reaches the layer's
    // group.
    for (Art p = art.parent(); !p.isEmpty() && !p.isLayerGroup(); p = p.parent()) top = p;
    return top;
}

bool hasAncestorOfType(const Art& art, int artType) {
    if (art.isEmpty() || art.isLayerGroup()) return false;
    for (Art p = art.parent(); !p.isEmpty(); p = p.parent()) {
        if (p.artType() == artType) return true;
        if (p.isLayerGroup()) break;
    }
    return false;
}

bool isObjectRecordArt(const Art& art) {
    if (!art.isPluginArt()) return false;
    hdi::core::ai::Dictionary record;
    return art.dictionary().getDictionary(kObjectDictKey, record);
}

bool containsObjectDictionary(const Art& art) {
    if (!art.isGroup() || art.childCount() == 0) return false;
    for (Art c = art.firstChild(); !c.isEmpty(); c = c.nextSibling()) {
        // A child that is not a group fails the check above at once, so the members of a compound
        // path are not searched.
        if (c.childCount() > 0 && containsObjectDictionary(c)) return true;
        if (isObjectRecordArt(c)) return true;
    }
    return false;
}

void ungroupNestedGroups(const Art& art) {
    if (art.isEmpty()) return;
    Art c = art.firstChild();
    while (!c.isEmpty()) {
        if (!c.isGroup()) {
            c = c.nextSibling();
            continue;
        }
        // Each current first child goes just above the group, so the members keep their stacking order.
        for (Art m = c.firstChild(); !m.isEmpty(); m = c.firstChild())
            if (!m.reorder(hdi::core::kPlaceAbove, c)) return;  // the host refuses: leave the rest alone
        Art emptied = c;
        emptied.dispose();
        // Start over, since the freed members are now children here and may be groups themselves:
        // a, G(b, H(c)) becomes a, b, H(c), then a, b, c.
        c = art.firstChild();
    }
}

void clearClipMarks(Art art, int levels) {
    art.setAttribute(hdi::core::kArtClipMaskAttr, false);
    if (levels <= 0) return;
    for (Art c : art.children()) clearClipMarks(c, levels - 1);
}

void clipGroupBy(Art group, Art mask, int levels) {
    // As the first child, the mask has the other members after it, so the sibling loop below
    // reaches them all.
    mask.reorder(hdi::core::kPlaceInsideOnTop, group);
    group.setGroupClipped(true);
    mask.setAttribute(hdi::core::kArtClipMaskAttr, true);
    for (Art c = mask.nextSibling(); !c.isEmpty(); c = c.nextSibling()) clearClipMarks(c, levels);
}

namespace {

double sortKey(const Art& art, int code) {
    const hdi::core::ArtboardRect b = art.bounds();
    switch (code) {
        case 1: return b.top;
        case 2: return b.left;
        case 3: return b.bottom;
        case 4: return b.right;
        case 6: return b.center().y;
        default: return b.center().x;
    }
}

}  // namespace

std::vector<Art> sortArtByPosition(std::vector<Art> list, int sortCode, bool reverse, bool restack) {
    if (list.size() < 2) return list;
    std::erase_if(list, [](const Art& a) { return a.isEmpty() || (a.isGroup() && a.childCount() == 0); });
    if (list.size() < 2) return list;
    // Keys are read once: bounds cost a walk over the art's geometry.
    std::vector<std::pair<double, Art>> keyed;
    keyed.reserve(list.size());
    for (const Art& a : list) keyed.emplace_back(sortKey(a, sortCode), a);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) list[i] = keyed[i].second;
    // Reversing after the stable sort also flips ties: keys 3, 1a, 1b sort to 1a, 1b, 3 and come
    // out as 3, 1b, 1a.
    if (reverse) std::reverse(list.begin(), list.end());
    if (restack)
        for (std::size_t k = 1; k < list.size(); ++k) list[k].reorder(hdi::core::kPlaceAbove, list[k - 1]);
    return list;
}

}  // namespace qor
