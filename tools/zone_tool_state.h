#pragma once
// What the Zone tool keeps between its events beyond the zone and handle under the cursor (in the
// interaction state) and the rectangle it last chose (Plugin::zoneRect). Held by value in qor::Plugin.

#include <cstdint>

namespace qor {

struct ZoneToolState {
    // The gesture: 0 idle, 2 defining a new zone, 3 moving or resizing a zone.
    std::int32_t state = 0;
};

}  // namespace qor
