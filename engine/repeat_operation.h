#pragma once
// The host's Transform Again: the last move, rotation, shear or scale done again on the selection, with
// the parameters the plug-in kept of it.

#include "engine/plane_settings.h"
#include "geometry/projection.h"
#include "platform/values/angle.h"
#include "platform/values/point.h"

namespace qor {

struct RepeatableOperation {
    enum class Kind { None, Move, Rotate, Shear, Scale };
    Kind kind = Kind::None;
    int plane = 0;
    bool copy = false;
    double moveDistance = 0.0;
    hdi::core::Angle direction;  // screen direction of the move
    double angle = 0.0;          // rotation
    double shearAmount = 0.0;
    double shearAxisAngle = 0.0;
    double scaleHorizontal = 1.0;
    double scaleVertical = 1.0;
};

// Does the operation again on the current selection; false when there is nothing to do.
bool repeatOperation(const RepeatableOperation& op, const Projection& projection, const PlaneSettings& settings,
                     hdi::core::ArtboardPoint anchorPoint);

}  // namespace qor
