#pragma once
// The arithmetic of the Scale, Rotate and Shear tools, apart from the plug-in: the factors, angles and
// amounts a drag in a face's flat space stands for.

#include "platform/values/point.h"

#include <cstdint>

namespace qor {

// The screen direction from a to b, degrees in (-180, 180] (counter-clockwise, y down).
double directionDegrees(hdi::core::ArtboardPoint a, hdi::core::ArtboardPoint b);

// The nearest multiple of `step`; a value halfway between two goes to the one farther from zero.
double roundAwayFromZero(double value, double step);

// Scale factors about the anchor a for a drag from s to c (flat points): |a - c| / |a - s| per axis, 1 where
// either is 0. Never negative: crossing the anchor does not mirror.
struct ScaleFactors {
    double h = 1, v = 1;
};
ScaleFactors scaleFactorsFor(hdi::core::ArtboardPoint anchor, hdi::core::ArtboardPoint start,
                             hdi::core::ArtboardPoint current);

// The Scale tool's constraint within the face of `faceCode` (1..9) for a drag from the anchor's direction
// to `start` (flat), or with Shift from start to current: the face's code for both ways, horizontal only or
// vertical only (the top face's horizontal is "Scale Z", its vertical "Scale X"). Unchanged when no
// constraint applies.
std::int32_t constrainedScaleFace(std::int32_t faceCode, hdi::core::ArtboardPoint anchor,
                                  hdi::core::ArtboardPoint start, hdi::core::ArtboardPoint current, bool shift);

// The shear of a flat drag from s towards p (already kept to a right angle from s) about the anchor a:
// axis 270 for an up or down drag, 0 for a sideways one, and the amount in (-90, 90].
struct ShearDrag {
    double amount = 0;
    double axis = 0;
};
ShearDrag shearFor(hdi::core::ArtboardPoint anchor, hdi::core::ArtboardPoint start, hdi::core::ArtboardPoint p,
                   bool vertical);

}  // namespace qor
