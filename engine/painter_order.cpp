#include "engine/painter_order.h"

#include "engine/art_tree.h"

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;

std::vector<Art> restackAlong(const std::vector<Art>& list, Angle direction, int sortCode, bool reverse) {
    const hdi::core::ArtboardPoint origin{0, 0};
    for (Art a : list) a.rotate(Angle::degrees(0) - direction, origin, kTransformEverything);
    std::vector<Art> sorted = sortArtByPosition(list, sortCode, reverse, true);
    for (Art a : list) a.rotate(direction, origin, kTransformEverything);
    return sorted;
}

}  // namespace qor
