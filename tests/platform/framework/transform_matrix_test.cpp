/*
 * Checks affine matrices by sending points through them and comparing the results with values
 * worked out by hand or reached by another route. The y axis runs down the screen, which decides
 * the signs: a positive angle turns counterclockwise to the eye, and a positive shear angle pushes
 * points with negative y to the right. Products read from left to right, the left factor being
 * applied first. A matrix that cannot be inverted answers with an empty optional, so callers must
 * test the result of inverse before using it.
 */
#include "platform/values/transform_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using hdi::core::Angle;
using hdi::core::ArtboardPoint;
using hdi::core::TransformMatrix;

namespace {
// Compares each coordinate separately. The default tolerance absorbs rounding, while a tolerance
// of 0 demands exact equality, as for the quarter turn below: its cosine has to be 0 and not the
// 6e-17 that floating point gives for half of pi.
void expectNear(ArtboardPoint a, ArtboardPoint b, double tol = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}
}  // namespace

TEST(TransformMatrix, RotationAgreesWithPointRotation) {
    const ArtboardPoint pin{40, -7};
    for (double d : {0.0, 30.0, 90.0, 180.0, -45.0, 270.0, 123.4}) {
        const TransformMatrix m = TransformMatrix::rotation(Angle::degrees(d), pin);
        for (const ArtboardPoint p : {ArtboardPoint{0, 0}, ArtboardPoint{100, 3}, ArtboardPoint{-5, 60}})
            expectNear(m.apply(p), p.rotated(Angle::degrees(d), pin));
    }
    // A quarter turn takes the x axis up the screen.
    expectNear(TransformMatrix::rotation(Angle::degrees(90)).apply({1, 0}), {0, -1}, 0);
}

TEST(TransformMatrix, CompositionAppliesLeftFirst) {
    const TransformMatrix t = TransformMatrix::translation(10, 0);
    const TransformMatrix s = TransformMatrix::scaling(2, 3);
    // Here (1, 1) goes to (11, 1) and then to (22, 3); in the other order it goes to (2, 3) and
    // then to (12, 3).
    expectNear((t * s).apply({1, 1}), {22, 3});  // translate, then scale
    expectNear((s * t).apply({1, 1}), {12, 3});  // scale, then translate
    // concat puts its argument after the matrix, preConcat before it.
    expectNear(t.concat(s).apply({1, 1}), (t * s).apply({1, 1}));
    expectNear(t.preConcat(s).apply({1, 1}), (s * t).apply({1, 1}));
    // The pinned forms keep the pin fixed.
    const ArtboardPoint pin{5, 6};
    expectNear(TransformMatrix::scaling(-1, 2, pin).apply(pin), pin);
    // The point lies 2 right of the pin and 1 below it; mirrored and doubled, that is 2 left and 2
    // below, hence (3, 8).
    expectNear(TransformMatrix::scaling(-1, 2, pin).apply({7, 7}), {3, 8});
    // translate(-pin) . rotate . translate(pin) is the rotation about the pin.
    const TransformMatrix r = TransformMatrix::translation(-pin.x, -pin.y) * TransformMatrix::rotation(Angle::degrees(60)) *
                              TransformMatrix::translation(pin.x, pin.y);
    EXPECT_TRUE(r.equalsWithin(TransformMatrix::rotation(Angle::degrees(60), pin), 1e-12));
    EXPECT_TRUE(TransformMatrix::identity().rotated(Angle::degrees(90)).equalsWithin(TransformMatrix::rotation(Angle::degrees(90)), 0));
}

TEST(TransformMatrix, SegPointsMoveWithTheirHandles) {
    const hdi::core::ArtboardSegPoint s{{10, 0}, {10, 5}, {10, -5}, true};
    const auto r = TransformMatrix::rotation(Angle::degrees(90), {0, 0}).apply(s);
    // The quarter turn takes (x, y) to (y, -x). Handles are positions and not offsets from the
    // anchor, so the same rule gives (5, -10) from (10, 5).
    expectNear(r.p, {0, -10});
    expectNear(r.in, {5, -10});
    expectNear(r.out, {-5, -10});
    EXPECT_TRUE(r.corner);
}

TEST(TransformMatrix, ShearMovesRaisedPointsRight) {
    const TransformMatrix sh = TransformMatrix::shearing(Angle::degrees(45));
    expectNear(sh.apply({0, -10}), {10, -10});  // 10 up the screen moves 10 right
    expectNear(sh.apply({3, 0}), {3, 0});
    // The form with two numbers takes plain factors without the angle form's change of sign: x
    // becomes 0 + 0.5 * 2 = 1.
    expectNear(TransformMatrix::shearing(0.5, 0).apply({0, 2}), {1, 2});
    expectNear(sh.applyToVector({0, 1}), {-1, 1});
}

TEST(TransformMatrix, InverseRoundTripsAndReportsSingular) {
    const TransformMatrix cases[] = {
        TransformMatrix::rotation(Angle::degrees(17), {3, 4}) * TransformMatrix::scaling(2, -0.5) *
            TransformMatrix::translation(-30, 12),
        TransformMatrix::shearing(Angle::degrees(-30)) * TransformMatrix::translation(1e4, -1e4),
        TransformMatrix{0.001, 0, 0, 1000, 5, 5},
    };
    for (const TransformMatrix& m : cases) {
        const auto inv = m.inverse();
        ASSERT_TRUE(inv.has_value());
        EXPECT_TRUE((m * *inv).isIdentity(1e-9));
        EXPECT_TRUE((*inv * m).isIdentity(1e-9));
        const ArtboardPoint p{12.5, -3};
        // The tolerance is wider because an inverse can magnify rounding: the last case multiplies
        // x by 1000 on the way back.
        expectNear(inv->apply(m.apply(p)), p, 1e-7);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first two have a determinant of 0, the second by 1 * 4 - 2 * 2. The last has a sound
    // linear part and a NaN only in its translation, which a test of the determinant alone would
    // let through.
    const TransformMatrix singular[] = {TransformMatrix::scaling(0, 1), TransformMatrix{1, 2, 2, 4, 0, 0},
                                        TransformMatrix{nan, 0, 0, 1, 0, 0}, TransformMatrix{1, 0, 0, 1, nan, 0}};
    for (const TransformMatrix& m : singular) {
        EXPECT_TRUE(m.isSingular());
        EXPECT_FALSE(m.inverse().has_value());
    }
}
