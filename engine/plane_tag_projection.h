#pragma once
// The projection that art projected or flattened with a plane code is tagged with: the view of the face
// it now lies in, or the front view for the flat drawing of a face.

#include "geometry/projection.h"

namespace qor {

// 2, 3, 4: the front view; 1, 5, 6, 9, 0, -1: the projection unchanged; 7: turned -90 about X;
// 8: -90 about X then +90 about Z; 10: +90 about Y; 11: +90 about X; 12: +90 about X then -90 about Z;
// 13: the auxiliary projection, whatever projection was passed. Other codes keep the projection.
Projection tagProjectionForPlane(const Projection& projection, int code, const Projection& auxiliary);

}  // namespace qor
