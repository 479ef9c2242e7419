#pragma once
// The face an arc lies on: the plane codes that flatten a point onto its flat drawing and project flat art
// back onto it, for the Arc tool and the Create Arc dialog.

#include "geometry/projection.h"
#include "platform/framework/art.h"
#include "platform/values/point.h"

#include <cstdint>

namespace qor {

// Right (1..3) 10, left (4..6) 9, otherwise top 8, or bottom 12 while the projection's tilt is negative.
int arcProjectingPlane(std::int32_t faceCode, const Projection& projection);
// The point flattened about pin onto the flat drawing of the face the projecting plane lays art on: the
// exact inverse of that plane's map, so that flat art projected back passes through the flattened points.
hdi::core::ArtboardPoint flattenOntoFace(hdi::core::ArtboardPoint point, hdi::core::ArtboardPoint pin,
                                         int projectingPlane, const Projection& projection);
// Flat art laid onto the face about pin, tagged like other projected art; reference points are not used.
void projectOntoFace(const hdi::core::Art& art, int projectingPlane, const Projection& projection,
                     hdi::core::ArtboardPoint pin);

}  // namespace qor
