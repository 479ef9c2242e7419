/*
 * Wraps Angle in plain degree functions, and gives cotangent and cosecant a value of 0 where their
 * divisor is 0.
 */
#include "geometry/projection_trig.h"

#include "platform/values/angle.h"

#include <cmath>

namespace qor {

using hdi::core::Angle;

double sinDegrees(double a) { return Angle::degrees(a).sine(); }
double cosDegrees(double a) { return Angle::degrees(a).cosine(); }
double tanDegrees(double a) { return Angle::degrees(a).tangent(); }
double asinDegrees(double x) { return Angle::arcSine(x).asDegrees(); }
double atanDegrees(double x) { return Angle::arcTangent(x).asDegrees(); }

double cotDegrees(double a) {
    if (a == 0.0) return 0.0;
    const double t = tanDegrees(a);
    // An infinite tangent also ends as 0, the true cotangent of 90.
    return t == 0.0 ? 0.0 : 1.0 / t;
}

double cscDegrees(double a) {
    if (a == 0.0) return 0.0;
    const double s = sinDegrees(a);
    return s == 0.0 ? 0.0 : 1.0 / s;
}

// After fmod the value lies within one turn, so a single correction suffices: 540 becomes 180, and
// -180 becomes 180.
double foldedRotation(double degrees) {
    double a = std::fmod(degrees, 360.0);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a == 0 ? 0 : a;  // never "-0"
}

}  // namespace qor
