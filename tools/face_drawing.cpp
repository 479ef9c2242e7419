/*
 * Converts between a face of the view and its flat drawing. Both directions need the same pin,
 * projecting plane and projection, or the art laid back misses the points it was drawn through.
 */
#include "tools/face_drawing.h"

#include "engine/plane_settings.h"
#include "engine/project_art.h"
#include "geometry/plane_transform.h"

namespace qor {

hdi::core::ArtboardPoint flattenOntoFace(hdi::core::ArtboardPoint point, hdi::core::ArtboardPoint pin,
                                         int projectingPlane, const Projection& projection) {
    // The transform is empty when the plane's map has no inverse to apply.
    if (const std::optional<PlaneTransform> back = exactFlattenTransform(projection, projectingPlane))
        return applyPlaneTransform(point, pin, *back);
    // A face seen edge-on has no flat drawing to speak of: its own flattening code.
    return projectPoint(point, pin, projectingPlane - 6, projection);
}

void projectOntoFace(const hdi::core::Art& art, int projectingPlane, const Projection& projection,
                     hdi::core::ArtboardPoint pin) {
    // The switches are changed in this local copy.
    PlaneSettings settings = planeSettingsFromGlobals();
    settings.useRefPts = false;
    settings.rotateEllipses = false;
    projectArt(art, projectingPlane, projection, pin, true, settings);
}

}  // namespace qor
