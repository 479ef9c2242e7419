#pragma once
// A view as a document keeps it. The record stores the tilt, turn and axis angles in single precision; a view
// read back is built again the way it was set, from its tilt and turn or from its two axis angles, whichever
// gives the record with the shorter numbers, so that a view typed either way comes back bit for bit.

#include "geometry/projection.h"

namespace mv {

// How to build a view again: from the axes (first = X, second = Z, as setProjectionFromAxes takes them) or
// from a tilt and turn (first, second).
struct StoredViewSetting {
    bool byAxes = false;
    double first = 0, second = 0;
    // Building the view again this way gives the record the view is stored as (a view read from a record
    // that no setting builds, such as the default isometric view's rounded scales, would be nudged instead).
    bool keepsRecord = true;
};

// The setting the document's record of `p` stands for.
StoredViewSetting storedViewSetting(const qor::Projection& p);

}  // namespace mv
