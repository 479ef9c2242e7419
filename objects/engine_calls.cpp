#include "objects/engine_calls.h"

#include "core/plugin.h"

namespace qor {

// The extrusion driver is not part of this build yet: flat art keeps its look and nothing is extruded.
hdi::core::Art drawFlatObjectArt(Plugin&, hdi::core::Art art, hdi::core::Angle, const Projection&) { return art; }

hdi::core::Art extrudeObjectArt(Plugin&, hdi::core::Art, double, bool) { return hdi::core::Art(); }

}  // namespace qor
