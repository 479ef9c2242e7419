#include "geometry/projection_trig.h"

#include "platform/values/angle.h"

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
    return t == 0.0 ? 0.0 : 1.0 / t;
}

double cscDegrees(double a) {
    if (a == 0.0) return 0.0;
    const double s = sinDegrees(a);
    return s == 0.0 ? 0.0 : 1.0 / s;
}

}  // namespace qor
