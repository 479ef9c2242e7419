#pragma once
// Which paths the extrusion can make a solid of: a path of a single point, or of points all in one place,
// has no outline to extrude, and is left as it is rather than turned into a half-built solid. Likewise a
// depth of 0 builds nothing, and what the driver returns says how many arts it made something of.

#include "core/global_settings.h"
#include "platform/framework/art.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qor {

inline bool hasExtrudableOutline(const hdi::core::Art& path) {
    return path.isPath() && path.path().segmentCount() >= 2 && path.path().length() > 0;
}

// A solid of no depth would be panels of no area; a cut-out of no depth is still a hole in its surface.
// `full`: the extrusion itself rather than the drag's outline preview.
inline bool extrudesAtDepth(double depth, bool full) {
    return depth != 0 || (full && gGlobals.extrudeInverted && gGlobals.extrudeInvertedCutout);
}

// The driver's result list holds an entry for each art an extruder took, referring to no art when that
// extruder made nothing: the arts extruded are the entries that refer to art.
inline std::size_t extrudedCount(const std::vector<hdi::core::Art>& results) {
    return static_cast<std::size_t>(
        std::count_if(results.begin(), results.end(), [](const hdi::core::Art& a) { return !a.isEmpty(); }));
}

}  // namespace qor
