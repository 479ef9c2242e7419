#include "engine/path_start.h"

#include "engine/path_geometry.h"

namespace qor {

// The tools open a closed path at an anchor exactly as the extrusion does, so both share one routine.
hdi::core::Art rotatePathStart(const hdi::core::Art& art, int n) { return openPathAtSegment(art, n); }

}  // namespace qor
