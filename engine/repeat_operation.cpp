/*
 * Replays a recorded operation on the selection by passing its stored values to the matching call,
 * whose result is returned.
 */
#include "engine/repeat_operation.h"

#include "engine/in_plane.h"

namespace qor {

bool repeatOperation(const RepeatableOperation& op, const Projection& projection, const PlaneSettings& settings,
                     hdi::core::ArtboardPoint anchorPoint) {
    using K = RepeatableOperation::Kind;
    switch (op.kind) {
        // Distance and direction become an end point measured from 0,0; the plane, projection and
        // anchorPoint play no part in a move.
        case K::Move: {
            const hdi::core::ArtboardPoint start{0, 0};
            return moveSelection(op.copy, start, start.moved(op.moveDistance, op.direction));
        }
        case K::Rotate: return rotateSelectionInPlane(op.plane, op.angle, op.copy, projection, settings, anchorPoint);
        case K::Shear:
            return shearSelectionInPlane(op.plane, op.shearAmount, op.shearAxisAngle, op.copy, settings, anchorPoint);
        case K::Scale:
            return scaleSelectionInPlane(op.plane, op.scaleHorizontal, op.scaleVertical, op.copy, projection, settings,
                                         anchorPoint);
        // With nothing recorded, the selection stays untouched and the result is false.
        case K::None: break;
    }
    return false;
}

}  // namespace qor
