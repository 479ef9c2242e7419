#include "engine/tangent_point.h"

#include "core/global_settings.h"
#include "engine_host_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::HitData;

namespace {

constexpr double kRad = std::numbers::pi / 180;

HitData hitOn(const Art& path, int bezier, double t) {
    qorsuite::HitResult r;
    r.kind = qorsuite::kHitSegment;
    r.art = path.id();
    r.segment = bezier;
    r.t = t;
    r.bezier = path.path().bezier(bezier);
    r.point = r.bezier.pointAt(t);
    return HitData(r);
}

ArtboardPoint onCircle(double r, double degrees) { return ArtboardPoint(0, 0).moved(r, Angle::degrees(degrees)); }

class TangentPoint : public enginetest::EngineHostTest {
protected:
    TangentPoint() {
        gGlobals.stepDist = 0.1;
        gGlobals.snapDist = 3;
        circle = Art::newEllipse(ArtboardPoint(0, 0), 100, 100);  // anchors right, bottom, left, top
    }

    // Checked apart from the search: the point is the path's point at the position, and there the line to the
    // outside point runs along the curve (unit tangent and unit direction to it parallel within 1e-6).
    void expectTouches(const Art& path, ArtboardPoint outside, double position, ArtboardPoint point) {
        const int i = std::min(static_cast<int>(std::floor(position)), path.path().bezierCount() - 1);
        const double t = position - i;
        const hdi::core::Bezier bz = path.path().bezier(i);
        EXPECT_NEAR(bz.pointAt(t).distanceTo(point), 0, 1e-9);
        const ArtboardPoint d = bz.tangentVectorAt(t), e = outside - point;
        const double cross = (d.x * e.y - d.y * e.x) / (std::hypot(d.x, d.y) * std::hypot(e.x, e.y));
        EXPECT_NEAR(cross, 0, 1e-6);
    }

    Art circle;
};

}  // namespace

TEST_F(TangentPoint, FoundOnCurvesFromEitherSideAndAcrossTheClosingAnchor) {
    struct Row {
        const char* what;
        ArtboardPoint outside;
        int bezier;
        double t;
        double wantBezierFrom, wantBezierTo;  // the bezier the point must lie on
    };
    const Row rows[] = {
        {"past the touching point", {150, 0}, 3, 0.1, 3, 4},
        {"short of it", {150, 0}, 3, 0.45, 3, 4},
        {"the lower one", {150, 0}, 0, 0.4, 0, 1},
        {"forward from the last bezier to the first", {30, 150}, 3, 0.92, 0, 1},
        {"backward from the first bezier to the last", {30, -150}, 0, 0.08, 3, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const HitData hit = hitOn(circle, r.bezier, r.t);
        double position = -1;
        ArtboardPoint point;
        ASSERT_TRUE(qor::findPathTangentPoint(r.outside, hit, position, point));
        EXPECT_GE(position, r.wantBezierFrom);
        EXPECT_LT(position, r.wantBezierTo);
        expectTouches(circle, r.outside, position, point);
        // Near a true circle's touching point on the side of the hit.
        const double d = std::hypot(r.outside.x, r.outside.y);
        const double toward = ArtboardPoint(0, 0).angleTo(r.outside).asDegrees(), half = std::acos(50 / d) / kRad;
        const double nearest = std::min(point.distanceTo(onCircle(50, toward + half)),
                                        point.distanceTo(onCircle(50, toward - half)));
        EXPECT_LT(nearest, 0.1);
        EXPECT_LT(point.distanceTo(hit.point()), 50);
    }
}

TEST_F(TangentPoint, TheCurveTangentPrecisionIsKeptInRange) {
    for (const auto& [set, used] : {std::pair{5.0, 1.0}, {0.0001, 0.001}, {0.0, 0.001}, {0.5, 0.5}}) {
        gGlobals.stepDist = set;
        double position = 0;
        ArtboardPoint point;
        // A few points from the touching place: the finest step reaches it within its 10000 samples.
        ASSERT_TRUE(qor::findPathTangentPoint({150, 0}, hitOn(circle, 3, 0.25), position, point)) << set;
        EXPECT_EQ(gGlobals.stepDist, used) << set;
        expectTouches(circle, {150, 0}, position, point);
    }
}

// A walk that starts on the touching place, or within a step of it on either side, finds it: its first step
// may well move away from it or step over it.
TEST_F(TangentPoint, AHitOnOrBesideTheTouchingPlaceFindsIt) {
    const ArtboardPoint outside{150, 0};
    const double touching = std::acos(50.0 / 150) / kRad;  // 70.5 degrees, on the last bezier (top to right)
    const hdi::core::Bezier bz = circle.path().bezier(3);
    // The parameter of the bezier at a direction from the centre (it runs from 90 down to 0 degrees).
    const auto tAt = [&](double degrees) {
        double lo = 0, hi = 1;
        for (int i = 0; i < 100; ++i) {
            const double mid = (lo + hi) / 2;
            (ArtboardPoint(0, 0).angleTo(bz.pointAt(mid)).asDegrees() > degrees ? lo : hi) = mid;
        }
        return (lo + hi) / 2;
    };
    // Offsets along the curve in points; the step is 0.1.
    for (double offset : {-0.07, -0.03, 0.0, 0.03, 0.07, 0.13}) {
        SCOPED_TRACE(offset);
        const HitData hit = hitOn(circle, 3, tAt(touching - offset / 50 / kRad));
        double position = -1;
        ArtboardPoint point;
        ASSERT_TRUE(qor::findPathTangentPoint(outside, hit, position, point));
        EXPECT_GE(position, 3);
        expectTouches(circle, outside, position, point);
        EXPECT_LT(point.distanceTo(hit.point()), 0.2);
    }
}

TEST_F(TangentPoint, NoPlaceTouchesFromInsideOrBeyondAnOpenPathsEnd) {
    Art arc = Art::newArc({0, 0}, {50, 0}, onCircle(50, 60));  // counter-clockwise from 0 to 60 degrees
    ASSERT_EQ(arc.path().bezierCount(), 1);
    struct Row {
        const char* what;
        Art path;
        int bezier;
        double t;
        ArtboardPoint outside;
    };
    const Row rows[] = {
        // The difference has a smallest value on the way, far from 0: no tangent reaches a point inside.
        {"inside the circle", circle, 3, 0.3, {10, 5}},
        {"inside, the other way round", circle, 1, 0.6, {-20, 10}},
        // The line from (150, 0) would touch at 70.5 degrees, beyond the arc's end: its end is no answer.
        {"beyond the end of an open arc", arc, 0, 0.5, {150, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const HitData hit = hitOn(r.path, r.bezier, r.t);
        double position = -1;
        ArtboardPoint point;
        EXPECT_FALSE(qor::findPathTangentPoint(r.outside, hit, position, point));
        EXPECT_EQ(position, r.bezier + r.t);
        EXPECT_EQ(point, hit.point());
    }
    // Touching right at the end is found there.
    const ArtboardPoint end = onCircle(50, 60);
    const ArtboardPoint along = end.moved(100, arc.path().bezier(0).tangentAt(1));
    double position = 0;
    ArtboardPoint point;
    ASSERT_TRUE(qor::findPathTangentPoint(along, hitOn(arc, 0, 0.5), position, point));
    EXPECT_NEAR(position, 1, 1e-6);
    EXPECT_NEAR(point.distanceTo(end), 0, 1e-6);
}

TEST_F(TangentPoint, NoHitTooCloseStraightOrAlreadyTouching) {
    double position = 7;
    ArtboardPoint point{1, 1};
    EXPECT_FALSE(qor::findPathTangentPoint({150, 0}, HitData(), position, point));
    EXPECT_EQ(position, 0);

    const HitData hit = hitOn(circle, 3, 0.3);
    const ArtboardPoint h = hit.point();
    EXPECT_FALSE(qor::findPathTangentPoint(h + ArtboardPoint(2, 2), hit, position, point));  // 2.8 < 3 points
    EXPECT_EQ(position, 3.3);
    EXPECT_EQ(point, h);

    // Already pointing at the outside point (either sense of the curve): true at the hit itself.
    const ArtboardPoint along = hit.bezier().tangentVectorAt(0.3);
    for (double sense : {1.0, -1.0}) {
        const ArtboardPoint outside = h + along * (sense * 200 / std::hypot(along.x, along.y));
        position = 0;
        EXPECT_TRUE(qor::findPathTangentPoint(outside, hit, position, point));
        EXPECT_NEAR(position, 3.3, 1e-9);
        EXPECT_NEAR(point.distanceTo(h), 0, 1e-9);
    }

    Art line = Art::newLine({0, 0}, {100, 0});
    EXPECT_FALSE(qor::findPathTangentPoint({50, 50}, hitOn(line, 0, 0.5), position, point));
    EXPECT_EQ(point, ArtboardPoint(50, 0));
}

TEST_F(TangentPoint, GoingBackOverABezierShorterThanTheStep) {
    // A circular arc of radius 5 counter-clockwise from 0 to 140 degrees in three pieces, the middle one
    // (72 to 82 degrees) 0.87 points long but curved; the walk back from 110 degrees crosses it at a step of 1.
    constexpr double r = 5;
    const auto piece = [](double from, double to) {
        const double k = 4.0 / 3 * std::tan((to - from) * kRad / 4) * r;
        const ArtboardPoint a = onCircle(r, from), b = onCircle(r, to);
        return std::pair{a + ArtboardPoint(-std::sin(from * kRad), -std::cos(from * kRad)) * k,
                         b - ArtboardPoint(-std::sin(to * kRad), -std::cos(to * kRad)) * k};
    };
    const auto [a0, a1] = piece(0, 72);
    const auto [b0, b1] = piece(72, 82);
    const auto [c0, c1] = piece(82, 140);
    Art arc = Art::newLine({r, 0}, {0, 0});
    arc.path().setSegmentCount(4);
    arc.path().setSegPoints({hdi::core::ArtboardSegPoint(onCircle(r, 0), onCircle(r, 0), a0),
                             hdi::core::ArtboardSegPoint(onCircle(r, 72), a1, b0),
                             hdi::core::ArtboardSegPoint(onCircle(r, 82), b1, c0),
                             hdi::core::ArtboardSegPoint(onCircle(r, 140), c1, onCircle(r, 140))});
    ASSERT_LT(arc.path().bezier(1).length(), 1);
    ASSERT_FALSE(arc.path().bezier(1).isStraight());

    gGlobals.stepDist = 1;
    double position = 0;
    ArtboardPoint point;
    ASSERT_TRUE(qor::findPathTangentPoint({3 * r, 0}, hitOn(arc, 2, 0.5), position, point));
    EXPECT_LT(position, 1);  // on the first piece, at about 70.5 degrees
    EXPECT_LT(point.distanceTo(onCircle(r, std::acos(1.0 / 3) / kRad)), 0.01);
    expectTouches(arc, {3 * r, 0}, position, point);
}
