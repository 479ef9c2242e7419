#pragma once
// Trigonometry in degrees shared by the projection mathematics. Everything goes through
// hdi::core::Angle, so a result below 1e-10 in magnitude is exactly 0 and arc sine clamps.

namespace qor {

double sinDegrees(double a);
double cosDegrees(double a);
// Infinite at odd multiples of 90 degrees; callers that divide use cotDegrees instead.
double tanDegrees(double a);
double asinDegrees(double x);
double atanDegrees(double x);

// 0 where the tangent or sine is 0 (so never infinite), else the reciprocal.
double cotDegrees(double a);
double cscDegrees(double a);

// A rotation folded into (-180, 180]: a turn of -340 degrees is shown and kept as +20.
double foldedRotation(double degrees);

}  // namespace qor
