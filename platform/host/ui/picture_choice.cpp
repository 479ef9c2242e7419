/*
 * Searches the wanted theme's half of the list first, and the other half only when that one names
 * no picture.
 */
#include "platform/host/ui/picture_choice.h"

#include <algorithm>
#include <iterator>

namespace qorhost {

int chooseImage(const std::vector<int>& ids, bool dark, double scale) {
    constexpr std::size_t kCount = std::size(kPictureScales);
    const auto id = [&](std::size_t i) { return i < ids.size() ? ids[i] : 0; };
    // A scale between two of the set's takes the next larger one.
    const std::size_t wanted = static_cast<std::size_t>(
        std::lower_bound(std::begin(kPictureScales), std::end(kPictureScales), scale) - std::begin(kPictureScales));
    const auto inTheme = [&](std::size_t first) {
        for (std::size_t i = wanted; i < kCount; ++i)
            if (id(first + i)) return id(first + i);
        // Walks down from just below the wanted scale. At scale 5, `wanted` is 5, so the loop
        // above is skipped and this one starts at the 4x place.
        for (std::size_t i = std::min(wanted, kCount); i-- > 0;)
            if (id(first + i)) return id(first + i);
        return 0;
    };
    if (const int found = inTheme(dark ? kCount : 0)) return found;
    return inTheme(dark ? 0 : kCount);
}

}  // namespace qorhost
