#include "engine/projection_for_view.h"

#include "core/global_settings.h"
#include "geometry/plane_transform.h"
#include "geometry/plane_type.h"

namespace qor {

namespace {

struct Turn {
    int axis = 0;  // 0: none
    double degrees = 0;
};

}  // namespace

Projection projectionForView(std::int32_t view, hdi::core::Angle angle) {
    Projection r = gGlobals.useAuxProjectionForTools ? gGlobals.auxProjection : gGlobals.currentProjection;
    Projection light = gGlobals.lightProjection;

    Turn turns[2];
    switch (view) {
        case TopLeft: turns[0] = {kAxisX, -90}; break;
        case TopRight: turns[0] = {kAxisX, -90}; turns[1] = {kAxisZ, 90}; break;
        case Left: break;
        case Right: turns[0] = {kAxisY, 90}; break;
        case BottomLeft: turns[0] = {kAxisX, 90}; break;
        case BottomRight: turns[0] = {kAxisX, 90}; turns[1] = {kAxisZ, -90}; break;
        default: {
            // The direction is read in the current view even while the tools use the auxiliary one.
            const hdi::core::ArtboardPoint origin{0, 0};
            const hdi::core::ArtboardPoint flat =
                projectPoint(origin.moved(100, angle), origin, OrthoTopRight, gGlobals.currentProjection);
            turns[0] = {kAxisY, origin.angleTo(flat).asDegrees()};
            break;
        }
    }
    for (const Turn& t : turns) {
        if (t.axis == 0) continue;
        r = rotateProjection(r, t.axis, t.degrees, hdi::core::kUnsetPoint);
        light = rotateProjection(light, t.axis, t.degrees, hdi::core::kUnsetPoint);
    }
    gGlobals.shadeProjection = light;
    return r;
}

}  // namespace qor
