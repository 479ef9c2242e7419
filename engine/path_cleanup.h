#pragma once
// Preparing a path for extrusion in the extrusion's working frame, where the depth axis is the x axis:
// short segments merged, curves split where their tangent turns across the depth axis (the silhouette of
// the side surface), a closed path restarted at its lowest anchor. And the side band: the closed panel
// between an open path and its copy moved back by the depth.

#include "platform/framework/art.h"

namespace qor {

// The step and length threshold actually used: the setting brought into 0.001..1 (a value that is not a
// positive number gives the default 0.1).
double usableStepDist(double stepDist);

// Cleans the path in place: gives it a non-negative signed area, merges every segment no longer than
// stepDist (never below two anchors), splits each curved segment at the parameters where its tangent
// crosses the x axis (the new anchors get horizontal handles), merges the closing pair of a closed path
// when they lie within stepDist and restarts a closed path at the anchor with the largest y.
// The silhouette parameters are solved for, not sampled, so the work per segment does not grow as the
// step shrinks. True; false for art that is not a path.
bool cleanUpPathSegments(hdi::core::Art::Path path, double stepDist);

// The closed band, just below the path, that runs back along the path's copy moved by (-depth, 0) and
// forward along the path, with straight ends: 2n anchors for a path of n. Empty for no art, art that is
// not a path, a closed path or a path of fewer than two anchors.
hdi::core::Art buildSideBand(const hdi::core::Art& art, double depth);

}  // namespace qor
