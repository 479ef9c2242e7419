// The view-zone services the tools give the plug-in: the zone under the cursor of the current tool event, the
// view under a point (the cursor when none is given), and defining a zone, after which the Zone tool is the
// host's current tool. The zone records and the view search themselves are the engine's (view_zones.h).

#include "core/global_settings.h"
#include "core/plugin.h"
#include "engine/selection.h"
#include "engine/view_geometry.h"
#include "engine/view_zones.h"
#include "tools/tool_events.h"

#include "platform/framework/current_document.h"

#include <algorithm>

namespace qor {

using hdi::core::ArtboardPoint;

namespace {
// A zone is hit a little outside its frame.
constexpr double kZoneHitMargin = 5;
// Points this close to a common reference point (view pixels) belong to its view.
constexpr double kReferencePointPixels = 5;
constexpr double kFindViewHandleSize = 4;
}  // namespace

void Plugin::defineViewZone(int index, bool fromSelection) {
    if (index < 0 || index >= kZoneCount) return;
    if (fromSelection) zoneRect = selectionBounds().grown(kZoneSelectionMargin);
    if (hdi::core::documentCount() <= 0) return;
    defineViewZoneInDocument(gGlobals, index, zoneRect);
    tools[kZoneTool].select();
}

void Plugin::findViewAtPoint(ArtboardPoint p) {
    viewAtPoint = kNoView;
    int zone = -1, handle = 0;
    if (hitTestZones(kFindViewHandleSize, zone, handle)) {
        viewAtPoint = viewCodeOfZone(zone);
        return;
    }
    if (hdi::core::isUnset(p)) p = toolPointer(*this);
    viewAtPoint = qor::findViewAtPoint(gGlobals, p, -1, fromZoomed(kReferencePointPixels));
}

bool Plugin::hitTestZones(double handleSize, int& zoneOut, int& handleOut) const {
    if (hdi::core::documentCount() <= 0) return false;
    const hdi::core::Point cursor = artboardToView(toolPointer(*this));
    const std::size_t count = std::min<std::size_t>(gGlobals.viewZones.size(), kZoneCount);
    for (std::size_t i = 0; i < count; ++i) {
        const ViewZone& z = gGlobals.viewZones[i];
        if (z.isEmpty) continue;
        const hdi::core::Point a = artboardToView({z.bounds.left, z.bounds.top});
        const hdi::core::Point b = artboardToView({z.bounds.right, z.bounds.bottom});
        const hdi::core::Rect v = hdi::core::Rect(a.x, a.y, b.x, b.y).normalized();
        if (!v.grown(kZoneHitMargin).contains(cursor)) continue;
        zoneOut = static_cast<int>(i);
        handleOut = zoneHandleAt(v, cursor, handleSize);
        return true;
    }
    return false;
}

}  // namespace qor
