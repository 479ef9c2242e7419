#pragma once
// The Qor tool's geometry, apart from the plug-in: where a drag in one view moves the selection and the
// common reference markers.

#include "core/global_settings.h"
#include "geometry/projection.h"
#include "platform/values/point.h"

namespace qor {

// The move in the axonometric view that a drag of (dx, dy) in orthographic view 1..4 stands for: its
// components along the projection's axes, each foreshortened by the axis' scale. (0, 0) for other views.
hdi::core::ArtboardPoint referenceMove(int view, double dx, double dy, const Projection& projection);

// The common markers moved by a Ctrl drag of (dx, dy) in orthographic view 1..4, from their copies taken at
// mouse down; unset markers stay unset. Nothing changes for other views.
void moveReferenceMarkers(mvGlobals& g, int view, double dx, double dy, const Projection& projection);

}  // namespace qor
