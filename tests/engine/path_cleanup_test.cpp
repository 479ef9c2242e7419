/*
 * Checks the path clean-up, the side band and the outline extrusion against geometry worked out by
 * hand or by dense sampling rather than by the code under test. The clean-up tests snapshot a
 * path's beziers, run the clean-up in place, then compare anchors, handles and orientation with
 * the snapshot or with known coordinates. Snapshots have to be taken before the call, because the
 * path itself is rewritten. The band and outline tests look at the new art instead: where it lands
 * among its siblings, the order and position of its anchors, and its style. Screen coordinates
 * apply throughout, so y grows downward and the lowest anchor has the largest y.
 */
#include "engine/outline_extrusion.h"
#include "engine/path_cleanup.h"
#include "engine_host_fixture.h"

#include <cmath>
#include <numbers>

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using hdi::core::Bezier;

namespace {

class PathCleanUp : public enginetest::EngineHostTest {
protected:
    std::vector<Bezier> beziers(const Art& a) {
        std::vector<Bezier> out;
        for (int i = 0; i < a.path().bezierCount(); ++i) out.push_back(a.path().bezier(i));
        return out;
    }

    // Independent of the solver: sampling dy/dt densely inside each bezier finds no change of sign (the
    // tangent never turns across the depth axis between anchors), and every anchor where the outline
    // does turn has level handles.
    void expectSplitAtSilhouettes(const Art& a) {
        // Straight beziers are skipped because their direction cannot change along their length.
        for (const Bezier& b : beziers(a)) {
            if (b.isStraight()) continue;
            int sign = 0;
            // Runs from 1 to 1999 of 2000, so both ends are left out: a level tangent is allowed
            // at an anchor, just not between two.
            for (int k = 1; k < 2000; ++k) {
                const double dy = b.derivativeAt(k / 2000.0).y;
                // Slopes this close to level carry no reliable sign. They leave the remembered
                // sign alone, so rounding beside a level handle is not taken for a turn.
                if (std::fabs(dy) < 1e-9) continue;
                const int s = dy > 0 ? 1 : -1;
                EXPECT_TRUE(sign == 0 || s == sign) << "turns inside the bezier from " << b.p0.x << "," << b.p0.y;
                sign = s;
            }
        }
    }

    // Every point of the original outline lies on the cleaned one.
    void expectSameOutline(const std::vector<Bezier>& before, const Art& after, double tol) {
        const std::vector<Bezier> now = beziers(after);
        // Takes 21 points on each old bezier and measures each to its nearest point on the new
        // outline. The check runs one way: extra outline in the new path that strays from the old
        // one would not be noticed here.
        for (const Bezier& b : before)
            for (int k = 0; k <= 20; ++k) {
                const ArtboardPoint p = b.pointAt(k / 20.0);
                double best = 1e9;
                for (const Bezier& c : now) best = std::min(best, c.pointAt(c.nearestParameter(p)).distanceTo(p));
                EXPECT_LT(best, tol);
            }
    }

    Art rotatedCircle(ArtboardPoint c, double r, double degrees) {
        Art e = Art::newEllipse(c, 2 * r, 2 * r);
        e.rotate(Angle::degrees(degrees), c);
        return e;
    }

    Art roundedRect(double l, double t, double w, double h, double r) {
        // The usual handle length for a quarter circle drawn as one cubic, as a fraction of the
        // radius.
        const double k = r * 0.5522847498;
        const double R = l + w, B = t + h;
        // Each straight side has both its handles retracted onto the anchors, so only the four
        // corners are curves. Anchors run clockwise on the screen from the left end of the top
        // side, two to a corner.
        return Art(doc.newPath(
            {
                ArtboardSegPoint({l + r, t}, {l + r - k, t}, {l + r, t}),
                ArtboardSegPoint({R - r, t}, {R - r, t}, {R - r + k, t}),
                ArtboardSegPoint({R, t + r}, {R, t + r - k}, {R, t + r}),
                ArtboardSegPoint({R, B - r}, {R, B - r}, {R, B - r + k}),
                ArtboardSegPoint({R - r, B}, {R - r + k, B}, {R - r, B}),
                ArtboardSegPoint({l + r, B}, {l + r, B}, {l + r - k, B}),
                ArtboardSegPoint({l, B - r}, {l, B - r + k}, {l, B - r}),
                ArtboardSegPoint({l, t + r}, {l, t + r}, {l, t + r - k}),
            },
            true, qorhost::PaintOrder::Above, qorhost::kNoArt));
    }
};

}  // namespace

TEST_F(PathCleanUp, CurvesGainAnchorsOnTheirSilhouette) {
    struct Row { const char* what; double step; };
    for (Row row : {Row{"default step", 0.1}, Row{"smallest step", 0.001}, Row{"largest step", 1}}) {
        SCOPED_TRACE(row.what);
        // Anchors at 45 degrees off the axes: none lies where the tangent is level.
        Art circle = rotatedCircle({200, 200}, 100, 45);
        const auto before = beziers(circle);
        ASSERT_TRUE(qor::cleanUpPathSegments(circle.path(), row.step));
        const auto segs = circle.path().segPoints();
        // The circle's four anchors plus one at the top and one at the bottom. The step size does
        // not change this, as every piece is far longer than even the largest step of 1.
        ASSERT_EQ(segs.size(), 6u);
        EXPECT_TRUE(circle.path().isClosed());
        // Restarted at the lowest anchor: the bottom of the circle, where the tangent is level.
        EXPECT_NEAR(segs[0].p.x, 200, 1e-6);
        // Looser than the check on x, since cubic arcs only approximate a circle of radius 100.
        EXPECT_NEAR(segs[0].p.y, 300, 0.05);
        int level = 0;
        for (const auto& s : segs) {
            // Picks out the top and bottom anchors. The four original ones sit at 45 degrees,
            // about 70.7 above or below the centre, and so are passed over.
            if (std::fabs(s.p.y - 200) < 99) continue;
            ++level;
            // An anchor starts one bezier and ends another, so the tangent is checked on both
            // sides. Testing the sine accepts a level tangent pointing left or right.
            for (const Bezier& b : beziers(circle)) {
                if (b.p0 == s.p) { EXPECT_NEAR(std::sin(b.tangentAt(0).asRadians()), 0, 1e-6); }
                if (b.p3 == s.p) { EXPECT_NEAR(std::sin(b.tangentAt(1).asRadians()), 0, 1e-6); }
            }
            EXPECT_EQ(s.in.y, s.p.y);
            EXPECT_EQ(s.out.y, s.p.y);
        }
        EXPECT_EQ(level, 2);
        expectSplitAtSilhouettes(circle);
        expectSameOutline(before, circle, 1e-6);
        EXPECT_GE(circle.path().area(), 0);
        // Each row adds its own circle, so this one is removed before the next step size is tried.
        circle.dispose();
    }
}

TEST_F(PathCleanUp, RoundedRectangleTurnedOffTheAxis) {
    Art rr = roundedRect(50, 50, 200, 100, 20);
    // Turned about its own centre, (50 + 200 / 2, 50 + 100 / 2), so the sides slope and the
    // tangent becomes level inside two of the rounded corners.
    rr.rotate(Angle::degrees(30), {150, 100});
    const auto before = beziers(rr);
    ASSERT_TRUE(qor::cleanUpPathSegments(rr.path(), 0.1));
    // One silhouette anchor in each of two opposite corners.
    EXPECT_EQ(rr.path().segmentCount(), 10);
    expectSplitAtSilhouettes(rr);
    expectSameOutline(before, rr, 1e-6);
    const auto segs = rr.path().segPoints();
    // The path must start at its lowest anchor, so no other anchor may have a larger y.
    for (const auto& s : segs) EXPECT_LE(s.p.y, segs[0].p.y);
}

TEST_F(PathCleanUp, ShortSegmentsMergeDownToTwoAnchors) {
    std::vector<ArtboardSegPoint> pts;
    // Six anchors 0.05 apart, all gaps below the step of 0.1. Merging has to stop at two anchors
    // so that a path is still left.
    for (int i = 0; i < 6; ++i) pts.emplace_back(ArtboardPoint{i * 0.05, 0});
    Art tiny(doc.newPath(pts, false, qorhost::PaintOrder::Above, qorhost::kNoArt));
    ASSERT_TRUE(qor::cleanUpPathSegments(tiny.path(), 0.1));
    EXPECT_TRUE(tiny.isPath());
    EXPECT_EQ(tiny.path().segmentCount(), 2);

    // A short segment among long ones merges into its midpoint; the long ones stay.
    Art mixed(doc.newPath({ArtboardSegPoint({0, 0}), ArtboardSegPoint({50, 0}), ArtboardSegPoint({50.05, 0}),
                           ArtboardSegPoint({100, 0})},
                          false, qorhost::PaintOrder::Above, qorhost::kNoArt));
    ASSERT_TRUE(qor::cleanUpPathSegments(mixed.path(), 0.1));
    // The gap from 50 to 50.05 is under the step, and its two anchors become one at (50 + 50.05) /
    // 2 = 50.025.
    enginetest::expectPointsNear(anchors(mixed), {{0, 0}, {50.025, 0}, {100, 0}}, 1e-9);
}

TEST_F(PathCleanUp, StraightOutlinesAreOnlyRestarted) {
    // A zigzag whose edges cross the depth axis direction at every corner: straight, so never split.
    Art zig = polygon({{0, 0}, {20, 30}, {40, 0}, {60, 30}, {80, -10}}, false);
    ASSERT_TRUE(qor::cleanUpPathSegments(zig.path(), 0.001));
    EXPECT_EQ(zig.path().segmentCount(), 5);
    EXPECT_GE(zig.path().area(), 0);
    // Two corners share the lowest height of 30; only the height is checked, so either may come
    // first.
    EXPECT_EQ(zig.path().segPoints()[0].p.y, 30);

    // Clockwise on the screen: turned round, then started at the first of the lowest anchors.
    Art sq = rect(0, 0, 10, 10, false);
    ASSERT_LT(sq.path().area(), 0);
    ASSERT_TRUE(qor::cleanUpPathSegments(sq.path(), 0.1));
    EXPECT_GT(sq.path().area(), 0);
    EXPECT_EQ(sq.path().segPoints()[0].p.y, 10);
    // A group has no outline to clean, which the function reports by returning false.
    EXPECT_FALSE(qor::cleanUpPathSegments(Art(hdi::core::kGroupArt, hdi::core::kPlaceAbove, Art()).path(), 0.1));
}

TEST_F(PathCleanUp, ClosingPairWithinTheStepMerges) {
    // The last anchor lies about 0.054 from the first, within the step of 0.1, so the pair that
    // meets across the closing edge merges too.
    Art p = polygon({{0, 0}, {100, 0}, {100, 100}, {0.05, 0.02}}, false);
    ASSERT_TRUE(qor::cleanUpPathSegments(p.path(), 0.1));
    EXPECT_EQ(p.path().segmentCount(), 3);
    const auto a = anchors(p);
    // Searched for rather than read at a fixed index, because the clean-up also chooses a new
    // starting anchor.
    EXPECT_TRUE(std::any_of(a.begin(), a.end(), [](ArtboardPoint q) { return q.equalsWithin({0.025, 0.01}, 1e-9); }));
}

TEST_F(PathCleanUp, StepSettingOutsideItsRangeIsClamped) {
    struct Row { double in, used; };
    // Zero, negative and NaN settings fall back to the default 0.1, while positive ones are held
    // between 0.001 and 1: 1e-9 becomes 0.001, 5 becomes 1, and 0.25 passes unchanged.
    for (Row r : {Row{0, 0.1}, Row{-1, 0.1}, Row{NAN, 0.1}, Row{1e-9, 0.001}, Row{5, 1}, Row{0.25, 0.25}})
        EXPECT_EQ(qor::usableStepDist(r.in), r.used) << r.in;
}

TEST_F(PathCleanUp, SideBandOfAnOpenPath) {
    Art arc(doc.newPath({ArtboardSegPoint({0, 0}, {0, 0}, {10, -10}), ArtboardSegPoint({30, -10}, {20, -10}, {40, -10}),
                         ArtboardSegPoint({50, 0}, {50, -5}, {50, 0})},
                        false, qorhost::PaintOrder::Above, qorhost::kNoArt));
    Art band = qor::buildSideBand(arc, 40);
    ASSERT_FALSE(band.isEmpty());
    EXPECT_EQ(band.nextSibling(), Art());  // just below the path, which is the only other art
    EXPECT_EQ(arc.nextSibling(), band);
    EXPECT_TRUE(band.path().isClosed());
    const auto s = band.path().segPoints();
    ASSERT_EQ(s.size(), 6u);
    // The back run comes first, from the path's end to its start and 40 to the left: 50 becomes
    // 10, 30 becomes -10, 0 becomes -40. The path's own anchors follow in their original order,
    // which closes the band without crossing itself.
    enginetest::expectPointsNear(anchors(band), {{10, 0}, {-10, -10}, {-40, 0}, {0, 0}, {30, -10}, {50, 0}}, 1e-9);
    // Anchors 0 and 3 begin the two runs and 2 and 5 end them. Their handles on the joining side
    // are retracted, so the two edges that link the runs are straight.
    for (std::size_t k : {0u, 3u}) EXPECT_EQ(s[k].in, s[k].p) << k;
    for (std::size_t k : {2u, 5u}) EXPECT_EQ(s[k].out, s[k].p) << k;
    for (std::size_t k : {0u, 2u, 3u, 5u}) EXPECT_TRUE(s[k].corner) << k;
    // The back run keeps the curve's shape, reversed and moved back by the depth.
    EXPECT_TRUE(band.path().bezier(0).equalsWithin(arc.path().bezier(1).reversed().transformed(
                                                       hdi::core::TransformMatrix::translation(-40, 0)),
                                                   1e-9));

    EXPECT_TRUE(qor::buildSideBand(rect(0, 0, 5, 5, false), 10).isEmpty());
    EXPECT_TRUE(qor::buildSideBand(Art(), 10).isEmpty());
}

namespace {

// One sign combination and where it should leave the path and its copy. With depth -20 and no
// flip, pathAt -1 and copyAt 0 mean the path moves back by 20 and the copy stands where the path
// was.
struct OutlineCase {
    double depth;
    bool flip;
    double pathAt, copyAt;  // multiples of |depth| along the Z axis direction
};

}  // namespace

TEST_F(PathCleanUp, OutlineExtrusionOfACompoundPath) {
    const double zAxis = 30;
    const ArtboardPoint dir = ArtboardPoint{0, 0}.moved(1, Angle::degrees(zAxis));
    for (OutlineCase c : {OutlineCase{20, false, 0, 1}, OutlineCase{-20, false, -1, 0}, OutlineCase{20, true, 1, 0},
                          OutlineCase{-20, true, 0, -1}}) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " flip " << c.flip);
        Art compound(hdi::core::kCompoundPathArt, hdi::core::kPlaceAbove, Art());
        Art outer = rect(100, 100, 200, 160, false);
        Art hole = polygon({{130, 120}, {170, 120}, {150, 140}}, false);
        hole.reorder(hdi::core::kPlaceInsideOnTop, compound);
        outer.reorder(hdi::core::kPlaceInsideOnTop, compound);
        // Recorded before the extrusion, which moves the path itself in two of the four cases.
        const auto outerAt = anchors(outer), holeAt = anchors(hole);

        qor::OutlineExtrusionSettings s;
        s.working.zAxis = Angle::degrees(zAxis);
        // The flip is driven by the sign of the Z tilt alone; the axis angle stays at 30 degrees.
        s.working.zTilt = c.flip ? -20 : 20;
        s.detailWidth = 0.3;
        Art group = qor::extrudePathOutline(compound, c.depth, s);
        ASSERT_TRUE(group.isGroup());
        EXPECT_EQ(compound.nextSibling(), group);
        EXPECT_FALSE(group.hasName());

        const double d = std::fabs(c.depth);
        auto moved = [&](const std::vector<ArtboardPoint>& pts, double k) {
            std::vector<ArtboardPoint> out;
            for (auto p : pts) out.push_back(p + dir * (k * d));
            return out;
        };
        // Each member, its copy and one connector per anchor: 2 + 2 + 4 + 3.
        const auto kids = group.children();
        ASSERT_EQ(kids.size(), 11u);
        // Compares points regardless of order. The sort treats x values within 1e-6 as equal, so
        // rounding cannot put matching points in different places.
        auto sameSet = [](std::vector<ArtboardPoint> got, std::vector<ArtboardPoint> want) {
            auto less = [](ArtboardPoint a, ArtboardPoint b) { return a.x < b.x - 1e-6 || (std::fabs(a.x - b.x) <= 1e-6 && a.y < b.y); };
            std::sort(got.begin(), got.end(), less);
            std::sort(want.begin(), want.end(), less);
            enginetest::expectPointsNear(got, want, 1e-6);
        };
        // The detail style: no fill, a black stroke of the detail width with round caps and joins.
        const hdi::core::PathStyle detail = hdi::core::PathStyle::strokeOnly(
            hdi::core::ArtColor::black(), 0.3, hdi::core::StrokeCap::Round, hdi::core::StrokeJoin::Round);
        std::vector<std::vector<ArtboardPoint>> closed, lines;
        for (const Art& k : kids) {
            EXPECT_EQ(k.path().style(), detail);
            (k.path().isClosed() ? closed : lines).push_back(anchors(k));
        }
        // Closed paths are the two members and their two copies; the open ones are connectors,
        // four from the rectangle's corners and three from the triangle's.
        ASSERT_EQ(closed.size(), 4u);
        ASSERT_EQ(lines.size(), 7u);
        std::vector<ArtboardPoint> allClosed, want;
        for (auto& v : closed) allClosed.insert(allClosed.end(), v.begin(), v.end());
        for (auto& v : {moved(outerAt, c.pathAt), moved(holeAt, c.pathAt), moved(outerAt, c.copyAt), moved(holeAt, c.copyAt)})
            want.insert(want.end(), v.begin(), v.end());
        sameSet(allClosed, want);
        for (auto& l : lines) {
            ASSERT_EQ(l.size(), 2u);
            const ArtboardPoint along = l[1] - l[0];
            // Connectors run from the copy to the path. For depth 20 without flip, copyAt - pathAt
            // is 1, so each is 20 long against the axis direction. This also tells path from copy,
            // which the pooled point comparison above cannot.
            EXPECT_NEAR(along.x, -dir.x * d * (c.copyAt - c.pathAt), 1e-6);
            EXPECT_NEAR(along.y, -dir.y * d * (c.copyAt - c.pathAt), 1e-6);
        }
        group.dispose();
        compound.dispose();
    }
}

TEST_F(PathCleanUp, OutlineExtrusionOfOtherArtMakesNothing) {
    Art g(hdi::core::kGroupArt, hdi::core::kPlaceAbove, Art());
    // Getting the same group back, with the layer still holding one child, shows that nothing was
    // added.
    EXPECT_EQ(qor::extrudePathOutline(g, 10, {}), g);
    EXPECT_EQ(current().currentLayer().childCount(), 1);
}
