/*
 * Overwrites a caller's operation record with start-up values by plain assignment, so whatever
 * earlier operations left in these fields is lost.
 */
#include "core/operation_params.h"

namespace qor {

void applyStartValues(OperationParams& p, hdi::core::Angle zAxisDirection) {
    // A page length in points: 18 / 72 is a quarter inch.
    p.moveDistance = 18;
    p.scaleHorizontal = 1;
    p.scaleVertical = 1;
    p.rotationAngle = 0;
    p.shearAngle = 0;
    p.shearAxisAngle = 0;
    p.extrudeDistance = 18;
    p.directionAngle = zAxisDirection;
    p.moveFace = 0;
    p.duplicate = false;
    p.projectFirst = false;
    // Empty braces take the member defaults, so pin and landing both become unset, not the origin.
    p.projectPlacement = {};
    p.drawSettingsApplied = false;
    p.transformAnchor = hdi::core::kUnsetPoint;
    p.shapeDragged = false;
    p.shapeReversed = 0;
    p.foreshorten = false;
    p.boxWidth = 100;
    p.boxHeight = 100;
    p.boxDepth = 0;
    // With depth 0 below, this starts as a flat 100 by 100 ellipse.
    p.cylinderWidth = 100;
    p.cylinderHeight = 100;
    p.cylinderDepth = 0;
    p.planeType = 9;  // project onto the left plane
    p.primitiveKind = 0;
    p.primitiveSize = 72;
    p.arcRadius = 0;
    p.arcExtent = 90;
    p.arcStartAngle = 0;
}

}  // namespace qor
