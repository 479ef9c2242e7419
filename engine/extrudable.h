#pragma once
// Which paths the extrusion can make a solid of: a path of a single point, or of points all in one place,
// has no outline to extrude, and is left as it is rather than turned into a half-built solid.

#include "platform/framework/art.h"

namespace qor {

inline bool hasExtrudableOutline(const hdi::core::Art& path) {
    return path.isPath() && path.path().segmentCount() >= 2 && path.path().length() > 0;
}

}  // namespace qor
