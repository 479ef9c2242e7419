#pragma once
// Flat drawing on a face of the view, for the Rectangle, Ellipse and Arc tools and the Create Arc dialog:
// points flattened onto the face's flat drawing about a pin, and flat art laid back onto the face. The
// projecting plane of a face code is geometry/plane_type.h's faceProjectPlane.

#include "geometry/projection.h"
#include "platform/framework/art.h"
#include "platform/values/point.h"

namespace qor {

// The point flattened about pin onto the flat drawing of the face the projecting plane lays art on: the
// exact inverse of that plane's map, so that flat art projected back passes through the flattened points
// (the bottom faces' own flattening codes turn the drawing as well, so a projected corner would miss the
// cursor).
hdi::core::ArtboardPoint flattenOntoFace(hdi::core::ArtboardPoint point, hdi::core::ArtboardPoint pin,
                                         int projectingPlane, const Projection& projection);
// Flat art laid onto the face about pin, tagged like other projected art; reference points are not used.
void projectOntoFace(const hdi::core::Art& art, int projectingPlane, const Projection& projection,
                     hdi::core::ArtboardPoint pin);

}  // namespace qor
