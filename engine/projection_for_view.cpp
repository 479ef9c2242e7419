#include "engine/projection_for_view.h"

#include "core/global_settings.h"
#include "engine/angle_snap.h"
#include "geometry/plane_transform.h"
#include "geometry/plane_type.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace qor {

namespace {

struct Turn {
    int axis = 0;  // 0: none
    double degrees = 0;
};

bool drawnAlong(const Projection& p, hdi::core::Angle angle) {
    const double d = std::fabs(p.zAxis.smallestDifference(angle).asDegrees());
    return isDrawnScale(p.zScale) && std::min(d, 180 - d) < 1e-9;
}

Projection turned(Projection p, const Turn (&turns)[3]) {
    for (const Turn& t : turns)
        if (t.axis != 0) p = rotateProjection(p, t.axis, t.degrees, hdi::core::kUnsetPoint);
    return p;
}

// A level view sees the level plane edge-on and draws every direction in it along its level line, so the free
// direction, level elsewhere, could not run off that line. There it leans instead: drawn at the angle asked, it
// points into the page at 45 degrees to the line of sight, as a level direction drawn upward points away in a
// view from above, and the plane square to it (the one art is projected onto first) keeps its Y axis upright on
// the page, as the free plane does elsewhere. From the depth axis turned level and square to the sight, a turn
// about it leans Y, then a turn about Y swings the depth axis into the page. With k = cos 45 and b the angle
// asked from the level line: the swing s has cos s = k cos b, the lean l has sin l = k sin b / sin s.
bool levelTurns(const Projection& base, hdi::core::Angle angle, Turn (&turns)[3]) {
    const Projection square = rotateProjection(base, kAxisY, -base.turn, hdi::core::kUnsetPoint);
    const double k = std::sqrt(0.5);
    const double b = (angle - square.zAxis).normalizedSigned().asRadians();
    const double swing = std::acos(k * std::cos(b));
    const double lean = std::asin(std::clamp(k * std::sin(b) / std::sin(swing), -1.0, 1.0));
    constexpr double kDegrees = 180 / 3.14159265358979323846;
    // The turns' senses follow the record's own conventions: the one that leans into the page with Y upright.
    for (const double leanSign : {-1.0, 1.0})
        for (const double swingSign : {1.0, -1.0}) {
            const Turn t[3] = {{kAxisY, -base.turn}, {kAxisZ, leanSign * lean * kDegrees},
                               {kAxisY, swingSign * swing * kDegrees}};
            const Projection p = turned(base, t);
            if (std::fabs(p.zAxis.smallestDifference(angle).asDegrees()) < 1e-9 && p.zTilt > 0 &&
                std::fabs(p.yAxis.smallestDifference(hdi::core::Angle::degrees(-90)).asDegrees()) < 1e-9) {
                std::copy(std::begin(t), std::end(t), std::begin(turns));
                return true;
            }
        }
    return false;
}

}  // namespace

Projection projectionForView(std::int32_t view, hdi::core::Angle angle) {
    Projection r = gGlobals.useAuxProjectionForTools ? gGlobals.auxProjection : gGlobals.currentProjection;
    Projection light = gGlobals.lightProjection;

    Turn turns[3];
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
            if (!drawnAlong(rotateProjection(r, kAxisY, turns[0].degrees, hdi::core::kUnsetPoint), angle)) {
                Turn level[3];
                if (levelTurns(r, angle, level)) std::copy(std::begin(level), std::end(level), std::begin(turns));
            }
            break;
        }
    }
    gGlobals.shadeProjection = turned(light, turns);
    return turned(r, turns);
}

}  // namespace qor
