#pragma once
// What an Extrude tool drag decides, apart from the plug-in: the axis, the signed depth on screen, the plane
// and the projection the extrusion runs in, from the view the drag started in and the drag itself.

#include "geometry/projection.h"
#include "platform/values/angle.h"

#include <cstdint>

namespace qor {

struct ExtrudeDragInput {
    std::int32_t view = 0;     // 0 none, 1..6 orthographic zones, 7 axonometric
    bool byReference = false;  // reference points in use
    bool freeForm = false;     // Ctrl or Shift
    bool auxiliary = false;    // the tools use the auxiliary projection
    double dragAngle = 0;      // screen direction of the drag, degrees
    double length = 0;         // on screen
    Projection base;           // the tools' projection
    double viewTilt = 0;       // of the current projection
};

struct ExtrudeDragChoice {
    hdi::core::Angle angle;      // the extrusion's direction on screen
    double depth = 0;            // signed, on screen
    std::int32_t plane = 0;      // the operation plane; kKeepPlane keeps the last one
    std::int32_t projectOnto = 0;  // the plane to project onto first (Alt, or always when free); 0 none
    Projection projection;       // the working projection of the extrusion
    bool constrainedToAxis = false;
    // Extruded along the free drag direction: the free plane holds it. A free drag it cannot hold (a level view
    // sees that plane edge-on) is chosen as the plain drag.
    bool freeForm = false;
};

inline constexpr std::int32_t kKeepPlane = -100;

ExtrudeDragChoice chooseExtrusion(const ExtrudeDragInput& in);

// Quadrant 1..4 of an angle brought into 0..360 (1: 0 up to 90, ...).
int quadrantOf(hdi::core::Angle a);

}  // namespace qor
