#pragma once
// The bounds every reader of numbers applies, whoever wrote the number: a user's field, a preferences file,
// a document's record, a played-back action, a peer plug-in, or the host's own edits and file readers. They
// live here, below both the plug-in and the host, so that the two always agree.

#include "platform/values/point.h"

#include <cmath>

namespace hdi::core {

// Lengths, distances and coordinates on the artboard, in points, once the drawing scale is applied: about
// 350 m, far beyond any drawing, and still resolved to a sixteenth of a point by a single-precision record.
inline constexpr double kMaxCoordinate = 1e6;

// Ratios and factors (a drawing scale 1 : N, a factor art is scaled by): positive, at most this and at
// least its inverse, so that a length within the bound stays a length once the factor is applied.
inline constexpr double kMaxRatio = 1e6;

// Angles in degrees: ten turns either way, room for every direction and rotation and for the half turns
// that flipping a direction adds, while the number stays one a field can show and a turn can be taken from
// exactly.
inline constexpr double kMaxAngle = 3600;

// How many of one thing a single command draws one by one (the layers of an extrusion, the thread lines
// of a shank): enough for any picture, and far from stalling the host.
inline constexpr int kMaxRepeatCount = 1000;

inline bool isWithinArtboard(double v) { return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate; }
inline bool isWithinArtboard(ArtboardPoint p) { return isWithinArtboard(p.x) && isWithinArtboard(p.y); }
inline bool isUsableRatio(double r) { return std::isfinite(r) && r >= 1 / kMaxRatio && r <= kMaxRatio; }
inline bool isUsableAngle(double degrees) { return std::isfinite(degrees) && std::fabs(degrees) <= kMaxAngle; }
inline bool isUsableCount(double n) { return std::isfinite(n) && n >= 0 && n <= kMaxRepeatCount; }

}  // namespace hdi::core
