#include "platform/values/bezier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using hdi::core::Angle;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using hdi::core::Bezier;

namespace {
void expectNear(ArtboardPoint a, ArtboardPoint b, double tol = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}
constexpr double kCircle = 0.5522847498307935;
// The quarter circle of radius r about the origin from (r, 0) up the screen to (0, -r).
Bezier quarter(double r) { return {{r, 0}, {r, -r * kCircle}, {r * kCircle, -r}, {0, -r}}; }
}  // namespace

TEST(Bezier, PointsAndTheSegPointForm) {
    const Bezier b{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    expectNear(b.pointAt(0), {0, 0}, 0);
    expectNear(b.pointAt(1), {10, 0}, 0);
    expectNear(b.pointAt(0.5), {5, 7.5});
    const ArtboardSegPoint first{{0, 0}, {-1, -1}, {0, 10}};
    const ArtboardSegPoint second{{10, 0}, {10, 10}, {11, -1}};
    EXPECT_EQ(Bezier::fromSegPoints(first, second), b);
}

TEST(Bezier, TangentDirectionsFollowTheScreenSense) {
    struct Case { Bezier b; double t; double degrees; };
    const Case cases[] = {
        {quarter(10), 0, 90},                        // leaving (10, 0) straight up the screen
        {quarter(10), 1, 180},                       // arriving at (0, -10) heading left
        {quarter(10), 0.5, 135},
        {Bezier::line({0, 0}, {10, 10}), 0, -45},    // down-right on the screen
        {Bezier::line({0, 0}, {10, 10}), 1, -45},    // retracted handles: direction from the other end
        {Bezier::line({0, 0}, {10, 10}), 0.5, -45},
        {Bezier{{0, 0}, {0, 0}, {0, -10}, {10, -10}}, 0, 90},    // first handle retracted: toward the second
        {Bezier{{0, 0}, {10, 0}, {10, -10}, {10, -10}}, 1, 90},  // last handle retracted: from the first
        {Bezier{{0, 0}, {0, 0}, {0, 0}, {-5, 0}}, 0, 180},        // both retracted onto the start
    };
    for (const Case& c : cases) EXPECT_NEAR(c.b.tangentAt(c.t).asDegrees(), c.degrees, 1e-9) << c.t;
    // A point has no direction but never fails.
    EXPECT_EQ(Bezier({1, 1}, {1, 1}, {1, 1}, {1, 1}).tangentAt(0.3).asDegrees(), 0.0);
    // The tangent vector is the derivative where that is non-zero.
    expectNear(quarter(10).tangentVectorAt(0), {0, -30 * kCircle});
}

TEST(Bezier, LengthsOfKnownCurves) {
    // The circle constant makes a quarter circle to within 2.7e-4 of the radius.
    EXPECT_NEAR(quarter(100).length(), 50 * std::numbers::pi, 0.03);
    EXPECT_NEAR(Bezier::line({0, 0}, {3, 4}).length(), 5, 1e-12);
    EXPECT_NEAR(Bezier({0, 0}, {1, 0}, {2, 0}, {3, 0}).length(), 3, 1e-12);
    EXPECT_NEAR(Bezier::line({0, 0}, {3, 4}).lengthTo(0.5), 2.5, 1e-12);
    EXPECT_EQ(Bezier({7, 7}, {7, 7}, {7, 7}, {7, 7}).length(), 0);
    // A cusp: the curve runs out to x = 0.75 and back, length 1.5 exactly.
    EXPECT_NEAR(Bezier({0, 0}, {1, 0}, {1, 0}, {0, 0}).length(), 1.5, 1e-9);
    // A parabola y = x^2 on 0..1 as a cubic; its arc length has a closed form.
    const Bezier parabola{{0, 0}, {1.0 / 3, 0}, {2.0 / 3, 1.0 / 3}, {1, 1}};
    const double exact = std::sqrt(5.0) / 2 + std::asinh(2.0) / 4;
    EXPECT_NEAR(parabola.length(), exact, 1e-10);
    // Halves add up, and the parameter at a length inverts lengthTo.
    const auto [a, b] = parabola.split(0.3);
    EXPECT_NEAR(a.length() + b.length(), exact, 1e-10);
    EXPECT_NEAR(parabola.lengthTo(parabola.parameterAtLength(0.7)), 0.7, 1e-9);
    EXPECT_EQ(parabola.parameterAtLength(-1), 0);
    EXPECT_EQ(parabola.parameterAtLength(99), 1);
    // Large and tiny curves keep their relative accuracy.
    for (double scale : {1e-6, 1e6}) {
        const Bezier s{parabola.p0 * scale, parabola.p1 * scale, parabola.p2 * scale, parabola.p3 * scale};
        EXPECT_NEAR(s.length() / scale, exact, 1e-9) << scale;
    }
}

TEST(Bezier, LengthAgreesWithAFinePolyline) {
    const Bezier curves[] = {
        {{0, 0}, {100, 200}, {-100, 200}, {0, 0}},     // a loop back to the start
        {{0, 0}, {300, -10}, {-200, -10}, {100, 0}},   // a self-intersecting loop
        {{0, 0}, {50, 50}, {50.001, 50}, {100, 0}},    // nearly a cusp
        {{10, 10}, {10, 10}, {90, -40}, {200, 5}},     // retracted first handle
    };
    for (const Bezier& b : curves) {
        constexpr int n = 200000;
        double poly = 0;
        ArtboardPoint prev = b.p0;
        for (int i = 1; i <= n; ++i) {
            const ArtboardPoint q = b.pointAt(static_cast<double>(i) / n);
            poly += prev.distanceTo(q);
            prev = q;
        }
        EXPECT_NEAR(b.length(), poly, 1e-6 * poly) << b.p1.x;
    }
}

TEST(Bezier, DamagedCoordinatesGiveNaNNotAHang) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Bezier b{{0, 0}, {nan, 0}, {1, 1}, {2, 0}};
    EXPECT_TRUE(std::isnan(b.length()));
    const Bezier inf{{0, 0}, {std::numeric_limits<double>::infinity(), 0}, {1, 1}, {2, 0}};
    EXPECT_FALSE(std::isfinite(inf.length()));
    // Bisection on a NaN length ends too.
    EXPECT_EQ(b.parameterAtLength(1), 0);
}

TEST(Bezier, SplitIsContinuousAndExact) {
    const Bezier b{{0, 0}, {30, -40}, {80, 50}, {100, 0}};
    for (double t : {0.0, 0.37, 0.5, 0.999, 1.0}) {
        const auto [first, second] = b.split(t);
        EXPECT_EQ(first.p0, b.p0);
        EXPECT_EQ(second.p3, b.p3);
        EXPECT_EQ(first.p3, second.p0);
        expectNear(first.p3, b.pointAt(t));
        // Each half traces its part of the original.
        for (double u : {0.25, 0.5, 0.75}) {
            expectNear(first.pointAt(u), b.pointAt(u * t), 1e-9);
            expectNear(second.pointAt(u), b.pointAt(t + u * (1 - t)), 1e-9);
        }
        // The direction at the joint is kept.
        if (t > 0 && t < 1) {
            EXPECT_NEAR(first.tangentAt(1).asDegrees(), b.tangentAt(t).asDegrees(), 1e-9);
            EXPECT_NEAR(second.tangentAt(0).asDegrees(), b.tangentAt(t).asDegrees(), 1e-9);
        }
    }
    // Transforming the control points transforms the curve.
    const auto m = hdi::core::TransformMatrix::rotation(Angle::degrees(30), {5, 5}) * hdi::core::TransformMatrix::scaling(2, -1);
    expectNear(b.transformed(m).pointAt(0.3), m.apply(b.pointAt(0.3)));
    const Bezier part = b.portion(0.2, 0.6);
    expectNear(part.p0, b.pointAt(0.2));
    expectNear(part.p3, b.pointAt(0.6));
    expectNear(part.pointAt(0.5), b.pointAt(0.4));
    EXPECT_TRUE(b.portion(0.6, 0.2).equalsWithin(part.reversed(), 1e-12));
}

TEST(Bezier, StraightTest) {
    struct Case { Bezier b; bool straight; };
    const Case cases[] = {
        {Bezier::line({0, 0}, {100, 50}), true},
        {Bezier{{0, 0}, {30, 0.009}, {60, -0.009}, {100, 0}}, true},
        {Bezier{{0, 0}, {30, 0.011}, {60, 0}, {100, 0}}, false},
        {Bezier{{0, 0}, {-20, 0}, {120, 0}, {100, 0}}, true},   // handles beyond the ends, still one line
        {Bezier{{0, 0}, {0, 0.005}, {0.005, 0}, {0, 0}}, true}, // everything within the tolerance
        {Bezier{{0, 0}, {5, 5}, {5, 5}, {0, 0}}, true},         // out and back along one line
        {quarter(10), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.b.isStraight(), c.straight) << c.b.p1.x << "," << c.b.p1.y;
    EXPECT_TRUE((Bezier{{0, 0}, {30, 0.5}, {60, 0}, {100, 0}}).isStraight(1.0));
}

TEST(Bezier, BoundsAreOfTheCurve) {
    const Bezier arch{{0, 0}, {0, -40}, {100, -40}, {100, 0}};
    const auto r = arch.bounds();
    EXPECT_NEAR(r.left, 0, 1e-12);
    EXPECT_NEAR(r.right, 100, 1e-12);
    EXPECT_NEAR(r.top, -30, 1e-12);  // the curve reaches 3/4 of the handles' height
    EXPECT_NEAR(r.bottom, 0, 1e-12);
    const auto q = quarter(10).bounds();
    EXPECT_NEAR(q.left, 0, 1e-12);
    EXPECT_NEAR(q.top, -10, 1e-12);
    EXPECT_NEAR(q.right, 10, 1e-12);
    EXPECT_NEAR(q.bottom, 0, 1e-12);
}

TEST(Bezier, NearestParameter) {
    const Bezier line = Bezier({0, 0}, {10, 0}, {20, 0}, {30, 0});
    EXPECT_NEAR(line.nearestParameter({15, 7}), 0.5, 1e-9);
    EXPECT_NEAR(line.nearestParameter({-5, 1}), 0, 1e-12);
    const Bezier q = quarter(10);
    const double t = q.nearestParameter(ArtboardPoint{20, 0}.rotated(Angle::degrees(45), {0, 0}));
    EXPECT_NEAR(q.tangentAt(t).asDegrees(), 135, 0.05);
}
