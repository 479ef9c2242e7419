/*
 * Picks the view that projectArt and projectPiece write into the art's tag, turning the given
 * projection by quarter turns to face the plane.
 */
#include "engine/plane_tag_projection.h"

#include "geometry/plane_type.h"

namespace qor {

Projection tagProjectionForPlane(const Projection& projection, int code, const Projection& auxiliary) {
    const hdi::core::ArtboardPoint pin = hdi::core::kUnsetPoint;
    switch (code) {
        case OrthoTopRight:
        case OrthoLeft:
        case OrthoRight: return makeFrontProjection();
        case TopLeft: return rotateProjection(projection, kAxisX, -90, pin);
        // The inner turn about X comes first; turns about different axes do not commute, so
        // swapping them would give another view.
        case TopRight: return rotateProjection(rotateProjection(projection, kAxisX, -90, pin), kAxisZ, 90, pin);
        case Right: return rotateProjection(projection, kAxisY, 90, pin);
        case BottomLeft: return rotateProjection(projection, kAxisX, 90, pin);
        case BottomRight: return rotateProjection(rotateProjection(projection, kAxisX, 90, pin), kAxisZ, -90, pin);
        case Auxiliary: return auxiliary;
        default: return projection;
    }
}

}  // namespace qor
