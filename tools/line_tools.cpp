/*
 * Reads a path's direction at a hit and finds the art that owns its style. A hit goes through
 * placeOfHit, which settles the bezier and parameter, and pathDirectionAt then takes the tangent
 * there.
 */
#include "tools/line_tools.h"

#include "core/global_settings.h"
#include "core/measurement_format.h"
#include "tools/tool_events.h"

#include "platform/framework/current_document.h"

#include <algorithm>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;

PathPlace placeOfHit(const hdi::core::HitData& hit) {
    if (hit.isEmpty() || !hit.art().isPath()) return {};
    const int beziers = hit.art().path().bezierCount();
    PathPlace at{hit.bezierIndex(), hit.t()};
    // With 3 beziers, a hit on the last anchor of an open path can carry index 3, which becomes
    // the end of bezier 2.
    if (beziers > 0 && at.bezier >= beziers) at = {beziers - 1, 1.0};
    at.bezier = std::max(at.bezier, 0);
    return at;
}

Angle pathDirectionAt(const Art& path, PathPlace place) {
    if (path.isEmpty() || !path.isPath()) return Angle::radians(0);
    const Art::Path p = path.path();
    // A path without beziers stops here, since placeOfHit still returns bezier 0 or higher for it.
    if (place.bezier < 0 || place.bezier >= p.bezierCount()) return Angle::radians(0);
    return p.bezier(place.bezier).tangentAt(std::clamp(place.t, 0.0, 1.0));
}

Angle hitDirection(const hdi::core::HitData& hit) {
    if (hit.isEmpty() || !hit.art().isPath()) return Angle::radians(0);
    return pathDirectionAt(hit.art(), placeOfHit(hit));
}

Art styleHolder(const Art& path) {
    Art holder = path;
    // The walk goes on after a compound path is found, so the outermost one wins; a layer group
    // ends it.
    for (Art a = path.parent(); !a.isEmpty() && !a.isLayerGroup(); a = a.parent())
        if (a.isCompoundPath()) holder = a;
    return holder;
}

hdi::core::HitData hitForLines(hdi::core::ArtboardPoint at) { return hitAt(at, snapTolerance(), 9); }

std::string strokeUnit() { return gGlobals.useMetricStrokes ? "mm" : "pt"; }

std::string strokeText(double points) { return formatWithUnit(points, strokeUnit(), RulerUnits::Points); }

}  // namespace qor
