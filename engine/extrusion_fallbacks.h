#pragma once
// Stop-gap versions of the path clean-up, the side band and the path opening that the path extrusion
// stands on, kept apart so that the shared versions replace them one for one.

#include "platform/framework/art.h"

namespace qor::fallback {

// Short segments merged, curves split where their tangent is parallel to the x axis (the depth axis of
// the extrusion frame), a closed path restarted at its lowest anchor (largest y).
void cleanUpForExtrusion(const hdi::core::Art& path, double stepDist);
// The closed band between an open path and its copy moved by (-depth, 0), just below the path; none for
// a closed path or art that is not a path.
hdi::core::Art sideBand(const hdi::core::Art& art, double depth);
// A closed path opened at anchor 0 into an open path that runs once round and ends where it starts.
void openClosedPath(const hdi::core::Art& path);
// -1, 0, 1 or 2: the facing class of a direction (0 along the x axis within 0.01 degree).
int classifyDirection(hdi::core::Angle a);

}  // namespace qor::fallback
