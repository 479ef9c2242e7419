// Outlines the part builders draw from, checked point by point.

#include "fasteners/fastener_geometry.h"

#include <gtest/gtest.h>

namespace {

using hdi::core::ArtboardPoint;

void expectPoint(ArtboardPoint got, ArtboardPoint want) {
    EXPECT_NEAR(got.x, want.x, 1e-12);
    EXPECT_NEAR(got.y, want.y, 1e-12);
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

}  // namespace
