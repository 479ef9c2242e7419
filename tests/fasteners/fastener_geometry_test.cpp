// Outlines the part builders draw from, checked point by point.

#include "core/global_settings.h"
#include "fasteners/fastener_geometry.h"
#include "fasteners/fastener_parts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using hdi::core::ArtboardPoint;

void expectPoint(ArtboardPoint got, ArtboardPoint want) {
    EXPECT_NEAR(got.x, want.x, 1e-12);
    EXPECT_NEAR(got.y, want.y, 1e-12);
}

// The tilt that turns each part's axis projection, by the plane the stack faces, in a view whose tilts are
// all negative (Z -30, X -40, tilt -50; the auxiliary Z -20). The nut's bore turns by -|90 - Z tilt| facing
// the left plane, so its tilt keeps the sign there, and by the shank's tilts elsewhere.
TEST(FastenerGeometry, EachPartTakesItsOwnTiltsForItsAxis) {
    const qor::Projection savedCurrent = gGlobals.currentProjection, savedAux = gGlobals.auxProjection;
    gGlobals.currentProjection.zTilt = -30;
    gGlobals.currentProjection.xTilt = -40;
    gGlobals.currentProjection.tilt = -50;
    gGlobals.auxProjection.zTilt = -20;
    using Row = qor::FastenerAxisRow;
    const struct {
        Row row;
        double left, right, aux, top;
    } rows[] = {{Row::Shank, 30, 40, 20, 50},
                {Row::Washer, -30, -40, 20, 50},
                {Row::Hole, -30, -40, -20, 50},
                {Row::Nut, -30, 40, 20, 50}};
    for (const auto& r : rows) {
        const int row = static_cast<int>(r.row);
        EXPECT_DOUBLE_EQ(qor::axisTilt(r.row, qor::kFastenerPlaneLeft), r.left) << row;
        EXPECT_DOUBLE_EQ(qor::axisTilt(r.row, qor::kFastenerPlaneRight), r.right) << row;
        EXPECT_DOUBLE_EQ(qor::axisTilt(r.row, qor::kFastenerPlaneAux), r.aux) << row;
        EXPECT_DOUBLE_EQ(qor::axisTilt(r.row, qor::kFastenerPlaneTop), r.top) << row;
    }
    gGlobals.currentProjection = savedCurrent;
    gGlobals.auxProjection = savedAux;
}

TEST(FastenerGeometry, TheLockWasherIsSplitAtItsFrontByItsThickness) {
    // 1/4": narrow OD 33.75, ID 20.232, ratio 0.5, w = 0.4 x m x thickness = 0.4 x 1 x 4.68.
    const double od = 33.75, id = 20.232, g = 0.5, w = 0.4 * 4.68;
    const qor::SegList s = qor::lockWasherSegs(od, id, g, w);
    ASSERT_EQ(s.size(), 10u);
    const ArtboardPoint outerFront{0, od * g / 2}, innerFront{0, id * g / 2};
    const double k = 0.5522847498307935;
    // Outer start and end, inner start and end: moved apart along the split, handles as given, corners.
    expectPoint(s[0].p, outerFront + ArtboardPoint{-w / 2, w});
    expectPoint(s[0].out, outerFront + ArtboardPoint{-od / 2 * k, 0} + ArtboardPoint{-w / 4, w / 2});
    expectPoint(s[0].in, s[0].p);
    expectPoint(s[4].p, outerFront + ArtboardPoint{w / 2, -w});
    expectPoint(s[4].in, outerFront + ArtboardPoint{od / 2 * k, 0} + ArtboardPoint{w / 4, -w / 2});
    expectPoint(s[4].out, s[4].p);
    expectPoint(s[5].p, innerFront + ArtboardPoint{w / 2, -w});
    expectPoint(s[5].out, innerFront + ArtboardPoint{id / 2 * k, 0} + ArtboardPoint{w / 4, -w});
    expectPoint(s[9].p, innerFront + ArtboardPoint{-w / 2, w});
    expectPoint(s[9].in, innerFront + ArtboardPoint{-id / 2 * k, 0} + ArtboardPoint{-w / 4, w});
    for (std::size_t i : {0u, 4u, 5u, 9u}) EXPECT_TRUE(s[i].corner) << i;
    // The outer ring runs front, left, back, right: round the screen one way, the inner the other.
    expectPoint(s[1].p, {-od / 2, 0});
    expectPoint(s[6].p, {id / 2, 0});
}

TEST(FastenerGeometry, SplittingAndChainingKeepTheCurves) {
    qor::SegList c = qor::ellipseSegs({10, 20}, 40, 20);
    // Right, front (largest y), left, back.
    expectPoint(c[0].p, {30, 20});
    expectPoint(c[1].p, {10, 30});
    expectPoint(c[2].p, {-10, 20});
    expectPoint(c[3].p, {10, 10});
    const hdi::core::Bezier q0 = qor::segBezier(c, 0);
    qor::splitSegs(c, true, 0, 0.25);
    ASSERT_EQ(c.size(), 5u);
    expectPoint(c[1].p, q0.pointAt(0.25));
    expectPoint(qor::segBezier(c, 1).pointAt(0.5), q0.pointAt(0.625));
    // A closed chain ends where it began, each anchor joining two curves.
    const qor::SegList chained = qor::chainBeziers({qor::segBezier(c, 0), qor::segBezier(c, 1), qor::segBezier(c, 2),
                                                    qor::segBezier(c, 3), qor::segBezier(c, 4)},
                                                   true);
    ASSERT_EQ(chained.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        expectPoint(chained[i].p, c[i].p);
        expectPoint(chained[i].in, c[i].in);
        expectPoint(chained[i].out, c[i].out);
    }
}

TEST(FastenerGeometry, ClippingKeepsTheRunsInsideWithTheirCurves) {
    // A circle of radius 10 starting at its right anchor, and the region x > -5: one run that goes round
    // through the start and ends where the circle leaves the region, still on the circle.
    const qor::SegList circle = qor::ellipseSegs({0, 0}, 20, 20);
    bool whole = true;
    std::vector<qor::SegList> runs = qor::clipInside(circle, true, [](ArtboardPoint p) { return p.x > -5; }, whole);
    EXPECT_FALSE(whole);
    ASSERT_EQ(runs.size(), 1u);
    const qor::SegList& r = runs.front();
    EXPECT_NEAR(r.front().p.x, -5, 1e-9);
    EXPECT_NEAR(r.back().p.x, -5, 1e-9);
    EXPECT_LT(r.front().p.y, 0);  // from the back, round the right, to the front
    EXPECT_GT(r.back().p.y, 0);
    for (std::size_t i = 0; i + 1 < r.size(); ++i)
        for (int k = 0; k <= 8; ++k) {
            const ArtboardPoint p = hdi::core::Bezier::fromSegPoints(r[i], r[i + 1]).pointAt(k / 8.0);
            EXPECT_NEAR(std::hypot(p.x, p.y), 10, 0.01);
            EXPECT_GE(p.x, -5 - 1e-9);
        }
    // Wholly inside: the path itself, still closed; wholly outside: nothing.
    runs = qor::clipInside(circle, true, [](ArtboardPoint) { return true; }, whole);
    EXPECT_TRUE(whole);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs.front().size(), circle.size());
    EXPECT_TRUE(qor::clipInside(circle, true, [](ArtboardPoint) { return false; }, whole).empty());
    // An open line in and out of a band twice gives two runs.
    const qor::SegList line{hdi::core::ArtboardSegPoint({0, 0}), hdi::core::ArtboardSegPoint({10, 0})};
    runs = qor::clipInside(line, false, [](ArtboardPoint p) { return (p.x > 1 && p.x < 3) || p.x > 6; }, whole);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR(runs[0].front().p.x, 1, 1e-9);
    EXPECT_NEAR(runs[0].back().p.x, 3, 1e-9);
    EXPECT_NEAR(runs[1].front().p.x, 6, 1e-9);
    EXPECT_EQ(runs[1].back().p.x, 10);
    // The outline test behind the clipping: inside the circle, not outside it, whichever way it runs.
    const qor::OutlineArea area(circle);
    EXPECT_TRUE(area.contains({9.9, 0}));
    EXPECT_FALSE(area.contains({10.1, 0}));
    EXPECT_FALSE(area.contains({7.2, 7.2}));
    EXPECT_TRUE(qor::OutlineArea(qor::SegList(circle.rbegin(), circle.rend())).contains({0, -9.9}));
}

}  // namespace
