#include "engine/painter_order.h"

#include "engine/art_tree.h"

#include <algorithm>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;

std::vector<Art> restackAlong(const std::vector<Art>& list, Angle direction, int sortCode, bool reverse) {
    const hdi::core::ArtboardPoint origin{0, 0};
    for (Art a : list) a.rotate(Angle::degrees(0) - direction, origin, kTransformEverything);
    // Art is restacked only among art of the same container: painter's order never moves art out of the
    // user's groups or layers.
    std::vector<Art> sorted;
    std::vector<Art> parents;
    for (const Art& a : list)
        if (!a.isEmpty() && std::find(parents.begin(), parents.end(), a.parent()) == parents.end())
            parents.push_back(a.parent());
    for (const Art& parent : parents) {
        std::vector<Art> siblings;
        for (const Art& a : list)
            if (!a.isEmpty() && a.parent() == parent) siblings.push_back(a);
        for (const Art& a : sortArtByPosition(siblings, sortCode, reverse, true)) sorted.push_back(a);
    }
    for (Art a : list) a.rotate(direction, origin, kTransformEverything);
    return sorted;
}

}  // namespace qor
