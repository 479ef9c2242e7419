/*
 * Pins down the behaviour of an angle value type: trigonometry that is exact at quarter turns,
 * inverse functions that accept out-of-range input, several foldings into one turn, and two kinds
 * of equality. The table-driven tests feed degree inputs through the methods and compare the
 * results with expected columns. Exact comparisons mark results that must be snapped to a value,
 * while near comparisons allow ordinary rounding. The tests share no mutable state, so their order
 * doesn't matter.
 */
#include "platform/values/angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using hdi::core::Angle;

namespace {
Angle deg(double d) { return Angle::degrees(d); }
}  // namespace

TEST(Angle, QuarterTurnsAreExactAndTinyResultsVanish) {
    // The standard cosine of the double nearest π/2 is about 6e-17, so exact equality holds only
    // if tiny results are snapped to zero.
    EXPECT_EQ(deg(90).cosine(), 0.0);
    EXPECT_EQ(deg(180).sine(), 0.0);
    EXPECT_EQ(deg(-90).sine(), -1.0);
    EXPECT_EQ(deg(270).cosine(), 0.0);
    EXPECT_EQ(deg(-180).cosine(), -1.0);
    EXPECT_EQ(Angle::radians(std::numbers::pi / 2).cosine(), 0.0);
    EXPECT_EQ(Angle::radians(std::numbers::pi).sine(), 0.0);
    EXPECT_EQ(deg(1e-12).sine(), 0.0);
    EXPECT_EQ(deg(180).tangent(), 0.0);
    // The sign matters as well as the size: +90 has to give positive infinity, and -90 a negative
    // result.
    EXPECT_TRUE(std::isinf(deg(90).tangent()));
    EXPECT_GT(deg(90).tangent(), 0.0);
    EXPECT_LT(deg(-90).tangent(), 0.0);
    // Just above the tolerance survives.
    EXPECT_NE(Angle::radians(2e-10).sine(), 0.0);
}

TEST(Angle, InverseTrigonometryClampsAndSnaps) {
    // std::asin returns NaN outside -1..1, so the input must be clamped first: 1.5 becomes 1,
    // giving 90 degrees.
    EXPECT_EQ(Angle::arcSine(1.5).asDegrees(), 90.0);
    EXPECT_EQ(Angle::arcSine(-7).asDegrees(), -90.0);
    EXPECT_EQ(Angle::arcCosine(2).asDegrees(), 0.0);
    EXPECT_NEAR(Angle::arcCosine(-1.0000001).asDegrees(), 180.0, 1e-12);
    EXPECT_EQ(Angle::arcSine(1e-11).asRadians(), 0.0);
    EXPECT_EQ(Angle::arcTangent(5e-11).asRadians(), 0.0);
    EXPECT_NEAR(Angle::arcTangent(1).asDegrees(), 45.0, 1e-12);
    // Another tolerance.
    EXPECT_EQ(Angle::arcTangent(1e-5, 1e-4).asRadians(), 0.0);
    // With the tolerance at 1e-4, 1e-5 snaps to zero but 1e-3 is kept.
    EXPECT_NE(Angle::arcTangent(1e-3, 1e-4).asRadians(), 0.0);
    EXPECT_NEAR(Angle::arcTangent(1.0 / std::tan(30 * std::numbers::pi / 180), 1e-10).asDegrees(), 60.0, 1e-9);
}

TEST(Angle, ArcTangent2FollowsTheScreenSense) {
    struct Case { double y, x, degrees; };
    // y here is "up on the screen": callers pass (y0 - y1) for artboard points.
    const Case cases[] = {{0, 1, 0}, {1, 0, 90}, {0, -1, 180}, {-1, 0, -90}, {1, 1, 45}, {-1, -1, -135},
                          {1e-12, -1, 180}, {-1e-12, -1, 180}};
    // The last two rows straddle the negative x axis. A plain atan2 would give nearly -180 for y =
    // -1e-12, so noise in y must not flip the sign.
    for (const Case& c : cases)
        EXPECT_NEAR(Angle::arcTangent2(c.y, c.x).asDegrees(), c.degrees, 1e-12) << c.y << "," << c.x;
}

TEST(Angle, Normalisation) {
    struct Case { double in, unsignedDeg, signedDeg, quarter, half; };
    // Unsigned results lie in [0, 360) and signed ones in (-180, 180]. The last two columns repeat
    // every half turn: 135 becomes -45 in the quarter column, within (-90, 90], but stays 135 in
    // the half column, within [0, 180).
    const Case cases[] = {
        {0, 0, 0, 0, 0},          {360, 0, 0, 0, 0},        {-360, 0, 0, 0, 0},     {720.5, 0.5, 0.5, 0.5, 0.5},
        {180, 180, 180, 0, 0},    {-180, 180, 180, 0, 0},   {190, 190, -170, 10, 10}, {-10, 350, -10, -10, 170},
        {90, 90, 90, 90, 90},     {-90, 270, -90, 90, 90},  {270, 270, -90, 90, 90}, {135, 135, 135, -45, 135},
        {-1e-20, 0, 0, 0, 0},
    };
    // The -1e-20 row guards the open upper end: adding 360 to it rounds to exactly 360, which must
    // still come out as 0.
    for (const Case& c : cases) {
        EXPECT_NEAR(deg(c.in).normalized().asDegrees(), c.unsignedDeg, 1e-9) << c.in;
        EXPECT_NEAR(deg(c.in).normalizedSigned().asDegrees(), c.signedDeg, 1e-9) << c.in;
        EXPECT_NEAR(deg(c.in).wrappedToQuarterTurns().asDegrees(), c.quarter, 1e-9) << c.in;
        EXPECT_NEAR(deg(c.in).wrappedToHalfTurn().asDegrees(), c.half, 1e-9) << c.in;
    }
    // The unit is kept.
    const Angle r = Angle::radians(-std::numbers::pi / 2).normalized();
    EXPECT_EQ(r.unit(), Angle::Unit::Radians);
    EXPECT_NEAR(r.value(), 1.5 * std::numbers::pi, 1e-12);
}

TEST(Angle, QuadrantsLeaveTheAxesOut) {
    struct Case { double d; int q; };
    // Zero stands for an angle on an axis. Negative angles fold first, so -225 counts as 135 and
    // lands in quadrant 2.
    const Case cases[] = {{0, 0},   {45, 1},   {90, 0},   {90.000001, 2}, {179.9, 2}, {180, 0}, {200, 3},
                          {270, 0}, {271, 4},  {359.9, 4}, {360, 0},      {-45, 4},   {-135, 3}, {-225, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(deg(c.d).quadrant(), c.q) << c.d;
        EXPECT_EQ(deg(c.d).isInQuadrant1(), c.q == 1) << c.d;
        EXPECT_EQ(deg(c.d).isInQuadrant2(), c.q == 2) << c.d;
        EXPECT_EQ(deg(c.d).isInQuadrant3(), c.q == 3) << c.d;
        EXPECT_EQ(deg(c.d).isInQuadrant4(), c.q == 4) << c.d;
    }
}

TEST(Angle, SmallestDifferenceAcrossTheWrap) {
    struct Case { double a, b, diff; };
    // The result is unsigned and at most 180: 10 and 350 are 340 apart directly, but 360 - 340 =
    // 20 across the wrap.
    const Case cases[] = {{10, 350, 20}, {350, 10, 20}, {0, 180, 180}, {-90, 90, 180}, {45, 45, 0},
                          {720, 1, 1},   {30, 200, 170}, {30, 220, 170}};
    for (const Case& c : cases) EXPECT_NEAR(deg(c.a).smallestDifference(deg(c.b)).asDegrees(), c.diff, 1e-9);
}

TEST(Angle, EqualityIsRelativeAndWraps) {
    const double eps = std::numeric_limits<double>::epsilon();
    EXPECT_EQ(deg(0), deg(360));
    EXPECT_EQ(deg(-90), deg(270));
    // These two checks bracket the relative tolerance between 5 and 20 epsilons without fixing its
    // exact value.
    EXPECT_EQ(deg(90), deg(90 * (1 + 5 * eps)));
    EXPECT_NE(deg(90), deg(90 * (1 + 20 * eps)));
    EXPECT_EQ(deg(359.99999999999994), deg(0));  // one ulp below a full turn
    EXPECT_EQ(Angle::radians(std::numbers::pi), deg(180));
    // Relative to the larger value: zero equals only zero.
    EXPECT_NE(deg(0), deg(1e-13));
    EXPECT_NE(deg(1), deg(1 + 1e-12));
}

TEST(Angle, EqualsWithinIsStrictAndWraps) {
    struct Case { double a, b, tol; bool eq; };
    // A difference equal to the tolerance fails, so a zero tolerance rejects even identical
    // angles. 359 and 1 are 2 apart, which passes at 3 but not at 2.
    const Case cases[] = {{10, 15, 5, false},  {10, 14.9, 5, true}, {359, 1, 3, true}, {359, 1, 2, false},
                          {0, 180, 180, false}, {5, -5, 10.5, true}, {90, 90, 0, false}, {90, 90, 1e-9, true}};
    for (const Case& c : cases) EXPECT_EQ(deg(c.a).equalsWithin(deg(c.b), deg(c.tol)), c.eq) << c.a << " " << c.b;
}

TEST(Angle, ArithmeticKeepsTheLeftUnitAndPiIsAHalfTurn) {
    const Angle sum = Angle::radians(std::numbers::pi / 2) + deg(90);
    EXPECT_EQ(sum.unit(), Angle::Unit::Radians);
    EXPECT_NEAR(sum.asDegrees(), 180, 1e-12);
    EXPECT_NEAR((deg(10) - deg(30)).asDegrees(), -20, 1e-12);  // plain difference, no folding
    // Subtraction gives 340 here, where smallestDifference would give 20.
    EXPECT_NEAR((deg(350) - deg(10)).asDegrees(), 340, 1e-12);
    EXPECT_EQ(Angle::pi.asDegrees(), 180.0);
    EXPECT_EQ(deg(30) + Angle::pi, deg(210));
    EXPECT_NEAR((deg(30) * 3).asDegrees(), 90, 1e-12);
    EXPECT_NEAR((-deg(30)).asDegrees(), -30, 1e-12);
}
