/*
 * Builds axonometric view records from a tilt and turn, from two drawn axis angles or as a fixed
 * front view, and rotates existing ones. A rotation finds the axis tilts first, then the turns,
 * screen angles, spin and scales; a step moved ahead of its inputs would read old values. Screen
 * angles are kept free of spin, which is added only when the final axis directions are stored.
 */
#include "geometry/projection.h"

#include "geometry/projection_trig.h"

#include <cmath>

namespace qor {

using hdi::core::Angle;
using hdi::core::ArtboardPoint;

namespace {

// A product with a zero factor is zero even when the other factor is infinite (tan 90): a view
// whose axis lies on a screen axis must not turn into NaN.
double productOrZero(double a, double b) { return (a == 0.0 || b == 0.0) ? 0.0 : a * b; }

// Shared rule of computeZTurn and computeYTurn: a is the sine-side tilt, b the cosecant side.
double turnFromTilts(double a, double b) {
    if (a == 0.0) return (b == 0.0 || (b > 0.0 && b <= 90.0)) ? 0.0 : 180.0;
    // A zero b needs its own case: cscDegrees(0) is 0, so the quotient below would lose the
    // quarter turn that a = 30, b = 0 stands for.
    if (b == 0.0) return (a > 0.0 && a <= 90.0) ? 90.0 : -90.0;
    // The arc tangent covers half a circle and a negative b adds the other half: a = 30, b = -30
    // gives -45, then 135. Results run from -90 to below 270, unfolded.
    const double base = atanDegrees(sinDegrees(a) * cscDegrees(b));
    return (b > 0.0 && b < 90.0) ? base : base + 180.0;
}

// Call this once tilt, turn and spin are final, since later changes do not reach the copies.
void keepCopiesAndViewValues(Projection& p) {
    p.viewTilt = p.tilt;
    p.viewTurn = p.turn;
    p.viewSpin = p.spin;
    p.zTiltCopy = p.zTilt;
    p.xTiltCopy = p.xTilt;
    p.tiltCopy = p.tilt;
}

// A rotation calls this before changing anything, because its new turn and its spin correction
// both start from these values.
void keepPreviousValues(Projection& p) {
    p.zAngle0 = p.zAngle;
    p.xAngle0 = p.xAngle;
    p.zTurn0 = p.zTurn;
    p.xTurn0 = p.xTurn;
    p.turn0 = p.turn;
}

void recomputeTurns(Projection& p) {
    p.zTurn = computeZTurn(p.xTilt, p.tilt);
    p.xTurn = computeXTurn(p.zTilt, p.xTilt, p.tilt);
    p.turn = computeYTurn(p.zTilt, p.xTilt);
}

// Scales of a freshly built view; T is the stored turn, t the tilt.
void setBuiltScales(Projection& p) {
    // For tilt 30 and turn 45 the product is 0.612, the arc sine 37.8 degrees and the X scale
    // 0.79.
    p.xScale = cosDegrees(asinDegrees(cosDegrees(p.turn) * cosDegrees(p.tilt)));
    p.yScale = cosDegrees(p.tilt);
    p.zScale = cosDegrees(asinDegrees(sinDegrees(p.turn) * cosDegrees(p.tilt)));
}

// Exactly 360 or -360 stays here, while foldInclusive turns it into 0. Both fold once, so 800
// would become 440.
double foldTurn(double v) {
    if (v < -360.0) return v + 360.0;
    if (v > 360.0) return v - 360.0;
    return v;
}

double foldInclusive(double v) {
    if (v >= 360.0) return v - 360.0;
    if (v <= -360.0) return v + 360.0;
    return v;
}

// Spin change that keeps the rotation axis where it was drawn: an axis pointing straight out of
// the screen turns the whole picture instead.
double spinCorrection(double axisTilt, double angle, double drawnBefore, double drawnAfter) {
    if (axisTilt == 90.0) return angle;
    if (axisTilt == -90.0) return -angle;
    // If the axis was drawn at -30 and now falls at -40, the spin gains 10 and the sum of angle
    // and spin is unchanged.
    return drawnBefore - drawnAfter;
}

}  // namespace

double shownAngle(double degrees) {
    // Shown angles have 5 decimals and snap to whole degrees within this.
    constexpr double kShownTolerance = 1e-4;
    double a = std::remainder(degrees, 360.0);
    // The remainder of 540 is -180, which this lifts to 180.
    if (a <= -180.0 + kShownTolerance) a += 360.0;
    return a + 0.0;  // never -0
}

double computeZTurn(double xTilt, double tilt) { return turnFromTilts(xTilt, tilt); }

double computeYTurn(double zTilt, double xTilt) { return turnFromTilts(zTilt, xTilt); }

// Differs from turnFromTilts in its quadrant limits, and uses xTilt only to choose a turn when
// both other tilts are 0.
double computeXTurn(double zTilt, double xTilt, double tilt) {
    const double a = zTilt, b = xTilt, c = tilt;
    if (c == 0.0 && a == 0.0) return (b > 0.0 && b <= 90.0) ? -90.0 : 0.0;
    if (c == 0.0) return (a > 0.0 && a <= 90.0) ? 0.0 : 180.0;
    if (a == 0.0) return (c > 0.0 && c <= 90.0) ? 90.0 : -90.0;
    const double base = atanDegrees(sinDegrees(c) * cscDegrees(a));
    return (a > 0.0 && a <= 90.0) ? base : base + 180.0;
}

// With tilt 35.26 and turn 45, both arc tangents give 30, so Z is drawn at 30 and X at -30. The
// signs of the axis tilts choose the half circle that the arc tangent cannot tell.
AxisAngles computeAxisAngles(double zTilt, double xTilt, double tilt, double turn) {
    AxisAngles r;
    // Here the turn is a quarter turn with an infinite tangent, so Z is set upright directly.
    if (zTilt != 0.0 && xTilt == 0.0) {
        const bool up = (zTilt > 0.0 && tilt >= 0.0) || (zTilt < 0.0 && tilt < 0.0);
        r.zAngle = up ? 90.0 : -90.0;
    } else {
        r.zAngle = atanDegrees(productOrZero(tanDegrees(turn), sinDegrees(tilt)));
        if (xTilt < 0.0) r.zAngle += 180.0;
    }

    const double lean = atanDegrees(cotDegrees(turn) * sinDegrees(tilt));
    if (zTilt > 0.0) {
        r.xAngle = xTilt == 0.0 ? 0.0 : -lean;
    } else if (zTilt < 0.0) {
        r.xAngle = xTilt == 0.0 ? 180.0 : 180.0 - lean;
    } else if (xTilt >= 0.0) {
        r.xAngle = tilt <= 0.0 ? 90.0 : -90.0;
    } else {
        r.xAngle = tilt == 0.0 ? 0.0 : (tilt > 0.0 ? 90.0 : -90.0);
    }
    return r;
}

Projection makeProjection(double tilt, double turn, double spin) {
    // Looking straight along Y, turn and spin are one freedom and the record keeps no turn: the
    // given turn goes into the spin, or X and Z would be drawn at the wrong angle to each other.
    if (cosDegrees(tilt) == 0.0 && turn != 0.0) {
        // Tilt 90, turn 30 and spin 10 become turn 0 and spin 40; at tilt -90 the spin would be
        // -20.
        spin += sinDegrees(tilt) > 0.0 ? turn : -turn;
        turn = 0.0;
    }
    Projection p;
    p.zTilt = asinDegrees(sinDegrees(turn) * cosDegrees(tilt));
    p.xTilt = asinDegrees(cosDegrees(turn) * cosDegrees(tilt));
    p.tilt = tilt;

    const AxisAngles angles = computeAxisAngles(p.zTilt, p.xTilt, tilt, turn);
    p.zAngle = angles.zAngle;
    p.xAngle = angles.xAngle;
    // This replaces the given turn by its equivalent from the tilts, so 300 is stored as -60. The
    // scales below read the stored one.
    recomputeTurns(p);

    keepPreviousValues(p);
    p.rotation = 0.0;
    p.spin = spin;
    keepCopiesAndViewValues(p);

    p.xAxis = Angle::degrees(p.xAngle + spin);
    p.zAxis = Angle::degrees(p.zAngle + spin);
    p.yAxis = Angle::degrees(spin - 90.0);
    setBuiltScales(p);
    p.origin = ArtboardPoint{0.0, 0.0};
    return p;
}

// Inverts the drawing rule: the product of the two tangents is the squared sine of the tilt, and
// their quotient the squared tangent of the turn. Axes at -30 and 30 give tilt 35.26 and turn 45.
// A product above 1 is clamped to tilt 90.
Projection makeProjectionFromAxes(double a, double b) {
    const double x = -std::fabs(a);
    const double z = b;
    Projection p;
    p.tilt = asinDegrees(std::sqrt(std::fabs(productOrZero(tanDegrees(x), tanDegrees(z)))));
    p.turn = atanDegrees(std::sqrt(std::fabs(productOrZero(cotDegrees(x), tanDegrees(z)))));
    p.zTilt = asinDegrees(sinDegrees(p.turn) * cosDegrees(p.tilt));
    p.xTilt = asinDegrees(cosDegrees(p.turn) * cosDegrees(p.tilt));
    p.zTurn = atanDegrees(sinDegrees(p.xTilt) * cscDegrees(p.tilt));
    p.xTurn = atanDegrees(sinDegrees(p.tilt) * cscDegrees(p.zTilt));

    p.zAngle = z;
    p.xAngle = x;
    keepPreviousValues(p);
    p.rotation = 0.0;
    p.spin = 0.0;
    keepCopiesAndViewValues(p);

    p.xAxis = Angle::degrees(x);
    p.zAxis = Angle::degrees(z);
    p.yAxis = Angle::degrees(-90.0);
    setBuiltScales(p);
    p.origin = ArtboardPoint{0.0, 0.0};
    return p;
}

// The tilts and turns equal those of makeProjection(0, 90, 0), but the origin is left unset.
Projection makeFrontProjection() {
    Projection p;
    p.zTilt = 90.0;
    p.xTilt = 0.0;
    p.tilt = 0.0;
    p.zAngle = 90.0;
    p.xAngle = 0.0;
    p.zTurn = 0.0;
    p.xTurn = 0.0;
    p.turn = 90.0;
    keepPreviousValues(p);
    p.rotation = 0.0;
    p.spin = 0.0;
    p.xScale = 1.0;
    p.yScale = 1.0;
    p.zScale = 0.0;
    p.xAxis = Angle::degrees(0.0);
    p.yAxis = Angle::degrees(-90.0);
    p.zAxis = Angle::degrees(0.0);
    keepCopiesAndViewValues(p);
    p.origin = hdi::core::kUnsetPoint;
    return p;
}

// Works on its own copy of the record; the pin is only stored and moves no axis here.
Projection rotateProjection(Projection r, int axis, double angle, ArtboardPoint pin) {
    r.origin = pin;
    keepPreviousValues(r);
    const double a = foldInclusive(angle);
    r.rotation = a;

    // The rotation axis keeps its tilt while the other two are found from the new turn. Turning
    // tilt 30, turn 45 by 30 about Y gives turn 75, zTilt 56.8 and xTilt 12.9.
    switch (axis) {
    case kAxisX:
        r.xTurn = foldTurn(r.xTurn0 + a);
        r.zTilt = asinDegrees(cosDegrees(r.xTurn) * cosDegrees(r.xTilt));
        r.tilt = asinDegrees(sinDegrees(r.xTurn) * cosDegrees(r.xTilt));
        break;
    case kAxisY:
        r.turn = foldTurn(r.turn0 + a);
        r.zTilt = asinDegrees(sinDegrees(r.turn) * cosDegrees(r.tilt));
        r.xTilt = asinDegrees(cosDegrees(r.turn) * cosDegrees(r.tilt));
        break;
    case kAxisZ:
        r.zTurn = foldTurn(r.zTurn0 + a);
        r.xTilt = asinDegrees(sinDegrees(r.zTurn) * cosDegrees(r.zTilt));
        r.tilt = asinDegrees(cosDegrees(r.zTurn) * cosDegrees(r.zTilt));
        break;
    default:
        break;
    }
    // All three turns must agree with the new tilts before the screen angles are computed from
    // r.turn.
    if (axis >= kAxisX && axis <= kAxisZ) recomputeTurns(r);

    const AxisAngles angles = computeAxisAngles(r.zTilt, r.xTilt, r.tilt, r.turn);
    r.zAngle = angles.zAngle;
    r.xAngle = angles.xAngle;

    switch (axis) {
    case kAxisX:
        r.spin += spinCorrection(r.xTilt, a, r.xAngle0, r.xAngle);
        break;
    case kAxisY:
        // Y is drawn at spin - 90 whatever the turn, so it needs a correction only when it points
        // straight out of or into the screen.
        if (r.tilt == 90.0) r.spin += a;
        else if (r.tilt == -90.0) r.spin -= a;
        break;
    case kAxisZ:
        r.spin += spinCorrection(r.zTilt, a, r.zAngle0, r.zAngle);
        break;
    default:
        break;
    }
    r.spin = foldInclusive(r.spin);

    keepCopiesAndViewValues(r);
    r.xScale = cosDegrees(r.xTilt);
    r.yScale = cosDegrees(r.tilt);
    r.zScale = cosDegrees(r.zTilt);

    r.yAxis = Angle::degrees(r.spin - 90.0).normalizedSigned();
    r.xAxis = Angle::degrees(r.xAngle + r.spin);
    r.zAxis = Angle::degrees(r.zAngle + r.spin);
    return r;
}

}  // namespace qor
