#pragma once
// Where a transformation object's source is seen from: the object's projection Z (its base orientation
// turned by the record's rotations), the light W that turns with it, the anchor H and the displacement G
// the record's moves make. Shared by the rebuild, the expansion and the tests.

#include "geometry/projection.h"
#include "objects/transformation_record.h"
#include "platform/values/point.h"

#include <vector>

namespace qor {

struct ObjectFrame {
    Projection z;
    Projection w;
    hdi::core::ArtboardPoint h;
    hdi::core::ArtboardPoint g;
    // H, then H + G after each move.
    std::vector<hdi::core::ArtboardPoint> movePath;
};

// Z and W of the base orientation (an unknown code acts as the front view).
void baseOrientation(std::int64_t orientation, const Projection& current, const Projection& aux,
                     const Projection& light, Projection& z, Projection& w);

// The frame of a record whose edit group's bounds are centred at editCentre.
ObjectFrame computeObjectFrame(const TransformationRecord& record, hdi::core::ArtboardPoint editCentre,
                               const Projection& current, const Projection& aux, const Projection& light);

}  // namespace qor
