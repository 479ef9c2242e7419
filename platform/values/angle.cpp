/*
 * Wraps, compares and does trigonometry on angles that may be held in degrees or radians.
 * Wrapping, comparing and adding are done in degrees, and inUnit() then hands the result back in
 * the unit of the left operand. Most methods first pass through wrap360(), so the quarter turns
 * can be tested as exact numbers. Inverse functions return radians.
 */
#include "platform/values/angle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace hdi::core {

namespace {
constexpr double kPi = std::numbers::pi;
double wrap360(double d) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270. A
    // tiny negative such as -1e-20 rounds to 360 itself when the turn is added; the second test
    // brings that back to 0.
    double r = std::fmod(d, 360.0);
    if (r < 0) r += 360.0;
    if (r >= 360.0) r -= 360.0;
    return r;
}
bool nearlyEqual(double a, double b) {
    const double eps = 10.0 * std::numeric_limits<double>::epsilon();
    return std::fabs(a - b) <= eps * std::max(std::fabs(a), std::fabs(b));
}
Angle inUnit(double degrees, Angle::Unit u) {
    return u == Angle::Unit::Degrees ? Angle::degrees(degrees) : Angle::radians(degrees * kPi / 180.0);
}
}  // namespace

double snapTiny(double x) { return std::fabs(x) < Angle::tolerance ? 0.0 : x; }

double Angle::asDegrees() const { return unit_ == Unit::Degrees ? value_ : value_ * 180.0 / kPi; }
double Angle::asRadians() const { return unit_ == Unit::Radians ? value_ : value_ * kPi / 180.0; }

// Whole quarter turns are evaluated exactly so that cos 90 is 0, not 6e-17.
double Angle::sine() const {
    const double d = wrap360(asDegrees());
    if (d == 0.0 || d == 180.0) return 0.0;
    if (d == 90.0) return 1.0;
    if (d == 270.0) return -1.0;
    return snapTiny(std::sin(asRadians()));
}
double Angle::cosine() const {
    const double d = wrap360(asDegrees());
    if (d == 90.0 || d == 270.0) return 0.0;
    if (d == 0.0) return 1.0;
    if (d == 180.0) return -1.0;
    return snapTiny(std::cos(asRadians()));
}
double Angle::tangent() const {
    // Both values are exactly 0 on their axes, so the tests below are reliable: 180 gives 0, 90
    // gives +infinity and 270 -infinity.
    const double s = sine(), c = cosine();
    if (s == 0.0) return 0.0;
    if (c == 0.0) return s > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    return snapTiny(std::tan(asRadians()));
}
Angle Angle::arcSine(double x) { return radians(snapTiny(std::asin(std::clamp(x, -1.0, 1.0)))); }
Angle Angle::arcCosine(double x) { return radians(snapTiny(std::acos(std::clamp(x, -1.0, 1.0)))); }
Angle Angle::arcTangent(double x) { return radians(snapTiny(std::atan(snapTiny(x)))); }
Angle Angle::arcTangent(double x, double tol) {
    const double r = std::atan(x);
    return radians(std::fabs(r) < tol ? 0.0 : r);
}
// Snapping the inputs also removes a negligible sign: y = -1e-17 with x = -1 gives +pi, where
// atan2 alone would give -pi.
Angle Angle::arcTangent2(double y, double x) { return radians(snapTiny(std::atan2(snapTiny(y), snapTiny(x)))); }

Angle Angle::normalized() const { return inUnit(wrap360(asDegrees()), unit_); }
Angle Angle::normalizedSigned() const {
    double d = wrap360(asDegrees());
    if (d > 180.0) d -= 360.0;
    return inUnit(d, unit_);
}
Angle Angle::wrappedToQuarterTurns() const {
    double d = normalizedSigned().asDegrees();
    // A line has no sense of direction, so half a turn may be added or taken: 135 becomes -45, and
    // -90 becomes 90.
    if (d > 90.0) d -= 180.0;
    else if (d <= -90.0) d += 180.0;
    return inUnit(d, unit_);
}
Angle Angle::wrappedToHalfTurn() const {
    double d = wrap360(asDegrees());
    if (d >= 180.0) d -= 180.0;
    return inUnit(d, unit_);
}
Angle Angle::smallestDifference(Angle other) const {
    // For 350 and 10 the plain difference is 340; going the other way round gives 20.
    double d = std::fabs(wrap360(asDegrees()) - wrap360(other.asDegrees()));
    if (d > 180.0) d = 360.0 - d;
    return inUnit(d, unit_);
}
int Angle::quadrant() const {
    const double d = wrap360(asDegrees());
    if (d == 0.0 || d == 90.0 || d == 180.0 || d == 270.0) return 0;
    return d < 90.0 ? 1 : d < 180.0 ? 2 : d < 270.0 ? 3 : 4;
}
bool Angle::operator==(Angle other) const {
    const double a = wrap360(asDegrees()), b = wrap360(other.asDegrees());
    // The second test catches neighbours on either side of the wrap, such as 0 and a value just
    // below 360.
    return nearlyEqual(a, b) || nearlyEqual(std::fabs(a - b), 360.0);
}
bool Angle::equalsWithin(Angle other, Angle tol) const {
    return smallestDifference(other).asDegrees() < std::fabs(tol.asDegrees());
}
// Sums are not wrapped: 350 + 20 stays 370 until normalized() is called.
Angle Angle::operator+(Angle o) const { return inUnit(asDegrees() + o.asDegrees(), unit_); }
Angle Angle::operator-(Angle o) const { return inUnit(asDegrees() - o.asDegrees(), unit_); }

}  // namespace hdi::core
