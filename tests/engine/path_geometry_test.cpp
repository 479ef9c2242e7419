/*
 * Checks the geometry helpers in two ways: value tests feed plain segment points and angles
 * straight to the functions, while fixture tests build art through the host first and read the
 * results back from it. Several checks start from known output values or keep a copy of the input,
 * to prove that a refusal leaves them as they were. Angles grow anticlockwise while y grows down
 * the screen, so a step towards smaller y runs at 90 degrees. Lists of members can hold art that
 * is no path, and it still counts in the expected indices.
 */
#include "engine/path_geometry.h"
#include "engine_host_fixture.h"

#include <cmath>
#include <numbers>

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;

namespace {

// A smooth anchor at the origin whose handles arrive along 0 degrees and leave at `kink` degrees.
ArtboardSegPoint kinked(double kink) {
    const ArtboardPoint p{0, 0};
    // The negative distance puts the arriving handle at (-10, 0), so the path comes in heading
    // right. The lengths differ, 10 and 20, so that swapped or rescaled handles are noticed, and
    // the corner flag starts set so that clearing it shows.
    return {p, p.moved(-10, Angle::degrees(0)), p.moved(20, Angle::degrees(kink)), true};
}

// The tests without a host need a suite name of their own, because GoogleTest does not let TEST
// and TEST_F share one.
class PathGeometry : public enginetest::EngineHostTest {};

}  // namespace

TEST(PathGeometryValues, SmoothJoinAlignsOnlyWhenTheToleranceReachesAQuarterOfTheKink) {
    struct Row { double kink, tol; bool aligned; };
    // A quarter of 140 is 35, which the tolerance just reaches; a quarter of 141 is 35.25, which
    // it does not. The sign of the kink is ignored: -30 gives 7.5, too much for 7 but within 8.
    for (Row r : {Row{140, 35, true}, Row{141, 35, false}, Row{20, 5, true}, Row{-30, 7, false}, Row{-30, 8, true}}) {
        SCOPED_TRACE(r.kink);
        ArtboardSegPoint s = kinked(r.kink);
        const ArtboardSegPoint before = s;
        qor::smoothJoinPoint(s, r.tol);
        if (!r.aligned) {
            EXPECT_EQ(s, before);
            continue;
        }
        EXPECT_FALSE(s.corner);
        EXPECT_EQ(s.p, before.p);
        EXPECT_NEAR(s.in.distanceTo(s.p), 10, 1e-9);
        EXPECT_NEAR(s.out.distanceTo(s.p), 20, 1e-9);
        // Both handles on one line through the anchor, pointing away from each other.
        const ArtboardPoint a = s.in - s.p, b = s.out - s.p;
        // A zero cross product shows that the handles are parallel, which would also hold if both
        // pointed the same way; the negative dot product rules that out.
        EXPECT_NEAR(a.x * b.y - a.y * b.x, 0, 1e-9);
        EXPECT_LT(a.x * b.x + a.y * b.y, 0);
    }
}

TEST(PathGeometryValues, SmoothJoinLeavesARetractedHandleAlone) {
    ArtboardSegPoint s = kinked(90);
    s.in = s.p;
    const ArtboardSegPoint before = s;
    // A tolerance of 180 is ample for a kink of 90 degrees, so what stops the alignment is the
    // handle lying on its anchor, which has no direction.
    qor::smoothJoinPoint(s, 180);
    EXPECT_EQ(s, before);
}

TEST(PathGeometryValues, MergeTakesTheMidpointAndTheOuterHandles) {
    const ArtboardSegPoint a({0, 0}), b({10, 4});
    const ArtboardSegPoint m = qor::mergeSegPoints(a, b);
    // Both inputs have their handles on their anchors. The merged handles must move to the
    // midpoint with the anchor, or a straight join would turn into a curve.
    EXPECT_EQ(m.p, (ArtboardPoint{5, 2}));
    EXPECT_EQ(m.in, m.p);
    EXPECT_EQ(m.out, m.p);
    EXPECT_FALSE(m.corner);

    const ArtboardSegPoint c({0, 0}, {-3, 0}, {3, 1}, true), d({10, 0}, {7, 2}, {13, 0}, true);
    const ArtboardSegPoint n = qor::mergeSegPoints(c, d);
    // The incoming handle comes from the second argument and the outgoing one from the first, so
    // argument order matters. Both keep their positions and do not shift with the new anchor at
    // (5, 0).
    EXPECT_EQ(n.in, (ArtboardPoint{7, 2}));
    EXPECT_EQ(n.out, (ArtboardPoint{3, 1}));
}

TEST(PathGeometryValues, FacingClassOfDirections) {
    struct Row { double deg; int cls; };
    // Directions above the horizontal give -1, those below it 1, and those along it 0, with a
    // margin of about a hundredth of a degree: 179.99 is still 0, 179.98 is not. Angles wrap
    // first, so 400 counts as 40.
    for (Row r : {Row{0.005, 0}, Row{90.005, -1}, Row{45, -1}, Row{225, 1}, Row{0, 0}, Row{180, 0}, Row{359.995, 0},
                  Row{179.99, 0}, Row{179.98, -1}, Row{90, -1}, Row{270, 1}, Row{-90, 1}, Row{135, -1}, Row{315, 1},
                  Row{-45, 1}, Row{400, -1}})
        EXPECT_EQ(qor::classifyAxisDirection(Angle::degrees(r.deg)), r.cls) << r.deg;
}

TEST_F(PathGeometry, EndTangentsOfACurve) {
    // Leaves straight up the screen (90), arrives heading right (0).
    Art a(doc.newPath({ArtboardSegPoint({0, 100}, {0, 100}, {0, 50}), ArtboardSegPoint({100, 0}, {50, 0}, {100, 0})},
                      false, qorhost::PaintOrder::Above, qorhost::kNoArt));
    Angle start = Angle::degrees(-1), end = Angle::degrees(-1);
    qor::pathEndTangents(a, start, end);
    EXPECT_NEAR(start.asDegrees(), 90, 1e-9);
    // Folding into the signed range keeps a result a hair below 360 from failing the comparison
    // with 0.
    EXPECT_NEAR(end.normalizedSigned().asDegrees(), 0, 1e-9);

    Angle untouched = Angle::degrees(7), also = Angle::degrees(8);
    qor::pathEndTangents(Art(), untouched, also);
    EXPECT_EQ(untouched.asDegrees(), 7);
    EXPECT_EQ(also.asDegrees(), 8);
}

TEST_F(PathGeometry, EnclosureJudgedByFirstAnchors) {
    Art far = rect(500, 500, 520, 520, false);
    Art outer = rect(0, 0, 100, 100, false);
    Art hole = rect(40, 40, 60, 60, false);
    Art inHole = rect(45, 45, 50, 50, false);
    Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove, Art());
    const std::vector<Art> members{far, outer, hole, group};

    // The path asked about may be in the list itself and must not be found as its own container.
    EXPECT_EQ(qor::findEnclosingPathIndex(hole, members), 1);
    EXPECT_EQ(qor::findEnclosingPath(hole, members), outer);
    EXPECT_EQ(qor::findEnclosingPathIndex(outer, members), -1);
    EXPECT_TRUE(qor::findEnclosingPath(outer, members).isEmpty());
    EXPECT_EQ(qor::findEnclosingPathIndex(group, members), -1);
    EXPECT_EQ(qor::findEnclosingPathIndex(Art(), members), -1);
    // In list order: the hole lies inside both the outer path and the hole's own container.
    EXPECT_EQ(qor::findEnclosingPathIndex(inHole, {far, hole, outer}), 1);

    // Both levels of nesting are returned, in list order, while the outer path itself and the
    // group are left out.
    EXPECT_EQ(qor::findEnclosedPaths(outer, {far, outer, hole, inHole, group}), (std::vector<Art>{hole, inHole}));
    EXPECT_TRUE(qor::findEnclosedPaths(group, members).empty());
}

TEST_F(PathGeometry, EnclosingMemberOfACompoundPath) {
    Art compound(hdi::core::kCompoundPathArt, hdi::core::kPlaceAbove, Art());
    Art first = rect(0, 0, 50, 50, false);
    Art second = rect(100, 0, 200, 100, false);
    Art hole = rect(130, 30, 170, 70, false);
    // Each move puts its path on top of the earlier ones, so adding them in reverse makes the
    // first square the topmost child, and children are listed from the top.
    for (Art m : {hole, second, first}) m.reorder(hdi::core::kPlaceInsideOnTop, compound);
    const std::vector<Art> members = compound.children();
    ASSERT_EQ(members, (std::vector<Art>{first, second, hole}));
    EXPECT_EQ(qor::findEnclosingPathIndex(hole, members), 1);
}

// Nesting: a member's depth counts the members round it and its parent is the innermost of them, in any
// list order; an odd depth is a hole, an even one an outline (an island standing in a hole). Art other than
// paths takes no part.
TEST_F(PathGeometry, NestingCountsTheMembersRoundEachAndFindsTheInnermost) {
    Art plate = rect(0, 0, 200, 200, false), hole = rect(20, 20, 180, 180, false), island = rect(40, 40, 160, 160, false),
        inIsland = rect(60, 60, 140, 140, false), far = rect(500, 500, 520, 520, false);
    Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove, Art());
    const std::vector<Art> members{inIsland, far, island, group, plate, hole};
    const std::vector<qor::PathNesting> n = qor::findPathNesting(members);
    // The rows follow the order of members. inIsland lies in plate, hole and island, so its depth
    // is 3 and its parent is island at index 2. The group must be neither hole nor outline, even
    // though its depth of -1 is odd.
    struct Want {
        int depth, parent;
        bool hole, outline;
    } want[] = {{3, 2, true, false},  {0, -1, false, true},   {2, 5, false, true},
                {-1, -1, false, false}, {0, -1, false, true}, {1, 4, true, false}};
    ASSERT_EQ(n.size(), members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(n[i].depth, want[i].depth) << i;
        EXPECT_EQ(n[i].parent, want[i].parent) << i;
        EXPECT_EQ(n[i].isHole(), want[i].hole) << i;
        EXPECT_EQ(n[i].isOutline(), want[i].outline) << i;
    }
    // Two squares each holding the other's first anchor are holes of each other: no outline.
    Art a = polygon({{100, 100}, {200, 100}, {200, 200}, {100, 200}}, false);
    Art b = polygon({{150, 150}, {50, 150}, {50, 50}, {150, 50}}, false);
    // The first anchor of a, (100, 100), lies in b's span of 50 to 150, and that of b, (150, 150),
    // lies in a's span of 100 to 200, so each has depth 1.
    for (const qor::PathNesting& m : qor::findPathNesting({a, b})) EXPECT_TRUE(m.isHole());
}

TEST_F(PathGeometry, DominantEdgesOfARectangleAndOfALine) {
    Art r = rect(0, 0, 100, 50, false);
    Angle a, b;
    ASSERT_TRUE(qor::findDominantEdgeAngles(r, a, b, 1));
    EXPECT_NEAR(a.asDegrees(), 0, 1e-9);
    // An edge is a line without a sense of direction, so 90 and -90 are equally right here.
    EXPECT_NEAR(std::fabs(b.asDegrees()), 90, 1e-9);

    // A drawn isometric face: long edges at 30 degrees, short ones at -30.
    const ArtboardPoint o{0, 0};
    const ArtboardPoint p1 = o.moved(100, Angle::degrees(30)), p2 = p1.moved(40, Angle::degrees(-30)),
                        p3 = o.moved(40, Angle::degrees(-30));
    Art face = polygon({o, p1, p2, p3}, false);
    ASSERT_TRUE(qor::findDominantEdgeAngles(face, a, b, 1));
    EXPECT_NEAR(a.asDegrees(), 30, 1e-9);
    EXPECT_NEAR(b.asDegrees(), -30, 1e-9);

    Art l = line({0, 0}, {100, 0}, false);
    Angle x = Angle::degrees(5), y = Angle::degrees(6);
    EXPECT_FALSE(qor::findDominantEdgeAngles(l, x, y, 1));
    EXPECT_EQ(x.asDegrees(), 5);
    EXPECT_EQ(y.asDegrees(), 6);
    // Nearly vertical both ways is one line direction.
    Art steep = polygon({{0, 0}, {0.1, 100}, {0.2, 0}}, false);
    // The long edges run at about 89.94 and -89.94 degrees, which as lines are 0.11 degrees apart.
    // The closing edge is horizontal but just 0.2 long, and it must not pass for a second
    // direction.
    EXPECT_FALSE(qor::findDominantEdgeAngles(steep, x, y, 1));
}

// Evaluate's choice: only straight segments are edges. Every curve still counts by its chord otherwise.
TEST_F(PathGeometry, StraightOnlyEdgesLeaveCurvesOut) {
    using qor::EdgeSegments;
    Angle a, b;
    // An ellipse's four chords run two ways, but none of its segments is straight.
    const Art ellipse = Art::newEllipse(ArtboardPoint{200, 200}, 80, 40);
    EXPECT_TRUE(qor::findDominantEdgeAngles(ellipse, a, b, 10));
    EXPECT_FALSE(qor::findDominantEdgeAngles(ellipse, a, b, 10, EdgeSegments::StraightOnly));

    // A right triangle whose long side bows out: by chords that side is the longest edge; straight only, the
    // two legs are the edges.
    Art bowed = polygon({{0, 0}, {100, 0}, {0, 60}}, false);
    Art::Path path = bowed.path();
    std::vector<ArtboardSegPoint> pts = path.segPoints();
    pts[1].out = {90, 40};
    pts[2].in = {30, 70};
    path.setSegPoints(pts);
    ASSERT_TRUE(qor::findDominantEdgeAngles(bowed, a, b, 10));
    // The chord from (100, 0) to (0, 60) is about 116.6 long, against legs of 100 and 60. It rises
    // to the right on the screen, so its angle is positive, about 30.96 degrees.
    EXPECT_NEAR(a.asDegrees(), std::atan2(60.0, 100.0) * 180 / std::numbers::pi, 1e-9);
    ASSERT_TRUE(qor::findDominantEdgeAngles(bowed, a, b, 10, EdgeSegments::StraightOnly));
    EXPECT_NEAR(a.asDegrees(), 0, 1e-9);
    EXPECT_NEAR(std::fabs(b.asDegrees()), 90, 1e-9);
}

TEST_F(PathGeometry, OpeningAClosedPathAtAnAnchor) {
    const std::vector<ArtboardPoint> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    Art sq = polygon(square, false);
    // Opening a closed path leaves one piece, so there is no second path to return.
    EXPECT_TRUE(qor::openPathAtSegment(sq, 2).isEmpty());
    EXPECT_FALSE(sq.path().isClosed());
    EXPECT_FALSE(sq.isCenterPointVisible());
    // The chosen anchor becomes both ends, which is why four anchors turn into five; without the
    // repeat the edge from (10, 0) to (10, 10) would be lost.
    enginetest::expectPointsNear(anchors(sq), {{10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}}, 0);
}

TEST_F(PathGeometry, SplittingAnOpenPathAtAnAnchor) {
    Art open(doc.newPath({ArtboardSegPoint({0, 0}), ArtboardSegPoint({10, 0}), ArtboardSegPoint({20, 5}),
                          ArtboardSegPoint({30, 0})},
                         false, qorhost::PaintOrder::Above, qorhost::kNoArt));
    const auto before = anchors(open);
    // Cutting at either end (0 or 3) would split nothing off, and 4 and -1 are out of range; all
    // four leave the path alone.
    for (int end : {0, 3, 4, -1}) {
        EXPECT_TRUE(qor::openPathAtSegment(open, end).isEmpty()) << end;
        EXPECT_EQ(anchors(open), before);
    }
    Art tail = qor::openPathAtSegment(open, 2);
    ASSERT_FALSE(tail.isEmpty());
    // The original keeps the part before the cut and the returned art holds the rest. Both own a
    // copy of the anchor (20, 5), so no gap opens between them.
    EXPECT_EQ(anchors(open), (std::vector<ArtboardPoint>{{0, 0}, {10, 0}, {20, 5}}));
    EXPECT_EQ(anchors(tail), (std::vector<ArtboardPoint>{{20, 5}, {30, 0}}));
    EXPECT_EQ(tail.nextSibling(), open);
    EXPECT_TRUE(open.isSelected());
    EXPECT_TRUE(tail.isSelected());
    EXPECT_TRUE(qor::openPathAtSegment(Art(hdi::core::kGroupArt, hdi::core::kPlaceAbove, Art()), 1).isEmpty());
}

TEST_F(PathGeometry, ArtNamesAsTheHostReportsThem) {
    Art a = rect(0, 0, 1, 1, false);
    // An unnamed path reports a placeholder in angle brackets, so a caller cannot take an empty
    // result as the sign of missing name; that is what empty art gives.
    EXPECT_EQ(qor::getArtName(a), "<Path>");
    a.setName("Qor cap");
    EXPECT_EQ(qor::getArtName(a), "Qor cap");
    EXPECT_EQ(qor::getArtName(Art()), "");
}
