/*
 * Passes both drawing steps on to the Plugin methods that do them.
 */
#include "objects/engine_calls.h"

#include "core/plugin.h"

namespace qor {

hdi::core::Art drawFlatObjectArt(Plugin& plugin, hdi::core::Art art, hdi::core::Angle direction,
                                 const Projection& projection) {
    const hdi::core::Art drawn = plugin.applyDrawSettingsToArt(art, direction, projection);
    // An empty result falls back to the art passed in; extrudeObjectArt instead hands an empty one
    // on.
    return drawn.isEmpty() ? art : drawn;
}

hdi::core::Art extrudeObjectArt(Plugin& plugin, hdi::core::Art art, double depth, bool seated) {
    return plugin.extrudeArtTree(art, depth, seated);
}

}  // namespace qor
