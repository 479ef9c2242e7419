/*
 * Checks how two open paths become one: which ends meet, how far apart they may lie, how sharply
 * the line may turn there, and what happens to the anchors and handles at the meeting point.
 * joinPathsAtEnds chooses the ends and applies the distance and turn limits, whereas joinPaths
 * joins the end of the first path to the start of the second as they stand. After a join the first
 * path holds the result and the second is gone. A refusal must leave both paths as they were.
 */
#include "engine/path_join.h"

#include "engine_host_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;

namespace {

constexpr double kRad = std::numbers::pi / 180;
// The tools' tolerances: 0.5 points apart, turns up to 155 degrees (Line and Arc tools), handles aligned
// within 35 degrees, straight segments merged only exactly in line.
constexpr double kDist = 0.5, kLineTurn = 155, kTangentTurn = 5, kSmooth = 35, kCollinear = 0;

class PathJoin : public enginetest::EngineHostTest {
protected:
    // Starts from a two-point line because that is a ready-made open path, then grows it and
    // overwrites its segments. The first two points are read unconditionally, so at least two are
    // needed. The count is set before the points so that there is room for them.
    Art open(const std::vector<ArtboardSegPoint>& pts) {
        Art a = Art::newLine(pts[0].p, pts[1].p);
        a.path().setSegmentCount(static_cast<int>(pts.size()));
        a.path().setSegPoints(pts);
        return a;
    }
    // Gives each anchor handles that lie on it, which makes all the segments straight.
    Art open(const std::vector<ArtboardPoint>& pts) {
        std::vector<ArtboardSegPoint> segs;
        for (ArtboardPoint p : pts) segs.emplace_back(p);
        return open(segs);
    }
    // A zigzag of n corner anchors from `from`, dx apart across and dy up and down, none in line with the next.
    Art zigzag(ArtboardPoint from, int n, double dx, double dy = 1) {
        std::vector<ArtboardPoint> pts;
        for (int i = 0; i < n; ++i) pts.push_back({from.x + i * dx, from.y + (i % 2) * dy});
        return open(pts);
    }
};

}  // namespace

TEST_F(PathJoin, WhichEndsMeetDecidesTheReversals) {
    struct Row {
        const char* what;
        std::vector<ArtboardPoint> second;
        // 1 is start to start, 2 the first path's end to the second's start, 3 the first's start
        // to the second's end, and 4 end to end. The first path is turned round for 1 and 3, the
        // second for 3 and 4, so the result always runs from the first path into the second.
        int joinCase;
        std::vector<ArtboardPoint> joined;
    };
    const Row rows[] = {
        {"a line from the end continues it", {{100.5, 0}, {100.5, 100}}, 2, {{0, 0}, {100.25, 0}, {100.5, 100}}},
        {"a line from the start turns the path round", {{0, 0}, {0, 100}}, 1, {{100, 0}, {0, 0}, {0, 100}}},
        {"a line ending at the start", {{0, 100}, {0, 0}}, 3, {{100, 0}, {0, 0}, {0, 100}}},
        {"a line ending at the end", {{100, 100}, {100, 0}}, 4, {{0, 0}, {100, 0}, {100, 100}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Art first = open(std::vector<ArtboardPoint>{{0, 0}, {100, 0}});
        Art second = open(r.second);
        EXPECT_EQ(qor::findJoinableEnds(first, second, kDist, kLineTurn), r.joinCase);
        // The right angle is the same in all four rows, so the measurement must allow for the
        // direction in which each path will be travelled after the reversals.
        EXPECT_EQ(qor::measureJoinAngle(first, second, r.joinCase), 90);
        // A second handle to the same art shows that the art itself is disposed of, and not merely
        // that the caller's variable is cleared.
        Art consumed = second;
        ASSERT_TRUE(qor::joinPathsAtEnds(first, second, kDist, kLineTurn, kSmooth, kCollinear));
        EXPECT_TRUE(second.isEmpty());
        EXPECT_TRUE(consumed.isEmpty()) << "the second path is disposed of";
        enginetest::expectPointsNear(anchors(first), r.joined, 1e-12);
        first.dispose();
    }
}

TEST_F(PathJoin, EndsMeetWithinHalfAPoint) {
    // The limit is inclusive: a gap of exactly 0.5 joins, and 0.51 does not.
    for (const auto& [gap, joins] : {std::pair{0.5, true}, {0.51, false}}) {
        Art first = open(std::vector<ArtboardPoint>{{0, 0}, {100, 0}});
        Art second = open(std::vector<ArtboardPoint>{{100 + gap, 0}, {100 + gap, 100}});
        const auto before = second.path().segPoints();
        EXPECT_EQ(qor::joinPathsAtEnds(first, second, kDist, kLineTurn, kSmooth, kCollinear), joins) << gap;
        if (!joins) {
            EXPECT_EQ(first.path().segmentCount(), 2);
            EXPECT_EQ(second.path().segPoints(), before);
        }
    }
}

TEST_F(PathJoin, TheTurnAtTheMeetingPointIsLimitedPerTool) {
    const auto along = [](double degrees) { return ArtboardPoint(100, 0).moved(100, Angle::degrees(degrees)); };
    struct Row {
        double direction;  // of the new line, from the meeting point
        // The fraction is dropped and so is the sign, and the limit is compared with this whole
        // number. That is why a turn of 6.5 degrees passes a limit of 6.
        int turn;          // whole degrees
        double limit;
        bool joins;
    };
    const Row rows[] = {
        {-6.5, 6, kTangentTurn, false}, {6.5, 6, kTangentTurn, false}, {-4.9, 4, kTangentTurn, true},
        {-6.5, 6, 6, true},             {-6.5, 6, kLineTurn, true},    {150, 150, kLineTurn, true},
        {170, 170, kLineTurn, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.direction);
        Art first = open(std::vector<ArtboardPoint>{{0, 0}, {100, 0}});
        Art second = open(std::vector<ArtboardPoint>{{100, 0}, along(r.direction)});
        EXPECT_EQ(qor::measureJoinAngle(first, second, qor::kEndToStart), r.turn);
        EXPECT_EQ(qor::joinPathsAtEnds(first, second, kDist, r.limit, kSmooth, kCollinear), r.joins);
        // Two anchors and two anchors make three, since the pair that meets becomes one.
        EXPECT_EQ(first.path().segmentCount(), r.joins ? 3 : 2);
        first.dispose();
        second.dispose();
    }
}

TEST_F(PathJoin, StraightSegmentsExactlyInLineBecomeOne) {
    Art first = open(std::vector<ArtboardPoint>{{0, 0}, {100, 0}});
    Art second = open(std::vector<ArtboardPoint>{{100, 0}, {200, 0}});
    ASSERT_TRUE(qor::joinPathsAtEnds(first, second, kDist, kLineTurn, kSmooth, kCollinear));
    // The shared anchor at (100, 0) adds nothing to a straight line and is removed, leaving a
    // single segment.
    enginetest::expectPointsNear(anchors(first), {{0, 0}, {200, 0}}, 0);

    // This line turns by about 0.006 degrees. With a collinear tolerance of 0 even that keeps the
    // anchor at (200, 0).
    Art bent = open(std::vector<ArtboardPoint>{{200, 0}, {300, 0.01}});
    ASSERT_TRUE(qor::joinPathsAtEnds(first, bent, kDist, kLineTurn, kSmooth, kCollinear));
    enginetest::expectPointsNear(anchors(first), {{0, 0}, {200, 0}, {300, 0.01}}, 0);
}

TEST_F(PathJoin, MeetingAnchorsMergeAndTheirHandlesAlignWithinTheLimit) {
    for (double kink : {140.0, 141.0}) {
        SCOPED_TRACE(kink);
        // The first path arrives heading right; the second leaves 0.4 points on, turned by the kink.
        const ArtboardPoint out = ArtboardPoint(100.4, 0).moved(10, Angle::degrees(kink));
        Art first = open({ArtboardSegPoint({0, 0}), ArtboardSegPoint({100, 0}, {90, 0}, {100, 0}, true)});
        Art second = open({ArtboardSegPoint({100.4, 0}, {100.4, 0}, out, true), ArtboardSegPoint({100.4, 50})});
        ASSERT_TRUE(qor::joinPaths(first, second, kSmooth, kDist, kCollinear));
        const auto segs = first.path().segPoints();
        ASSERT_EQ(segs.size(), 3u);
        const ArtboardSegPoint& m = segs[1];
        // The anchors are 0.4 apart, within the 0.5 limit, so they merge halfway between 100 and
        // 100.4.
        EXPECT_EQ(m.p, ArtboardPoint(100.2, 0));
        EXPECT_FALSE(m.corner);
        // The handles keep their positions while the anchor moves, so the bend seen from (100.2,
        // 0) is a little under the kink: about 139.25 and 140.27 degrees. Their quarters, 34.8 and
        // 35.07, fall on either side of the limit of 35.
        const double bend = m.in.angleTo(m.p).smallestDifference(m.p.angleTo(m.out)).asDegrees();
        if (kink == 140.0) {
            EXPECT_NEAR(bend, 0, 1e-9) << "aligned: a quarter of the kink is within 35";
            EXPECT_NEAR(m.p.distanceTo(m.in), 10.2, 1e-9);  // lengths kept
            EXPECT_NEAR(m.p.distanceTo(m.out), m.p.distanceTo(out), 1e-9);
        } else {
            // Beyond the limit both handles stay exactly where they were, although the anchors
            // have still been merged and the corner flag cleared.
            EXPECT_EQ(m.in, ArtboardPoint(90, 0));
            EXPECT_EQ(m.out, out);
        }
        first.dispose();
    }
}

TEST_F(PathJoin, DistantEndsAreJoinedByANewSegmentWhenAskedDirectly) {
    Art first = open({ArtboardSegPoint({0, 0}), ArtboardSegPoint({100, 0}, {90, 0}, {110, 0}, false)});
    Art second = open({ArtboardSegPoint({120, 20}, {120, 10}, {120, 30}, false), ArtboardSegPoint({120, 50})});
    ASSERT_TRUE(qor::joinPaths(first, second, kSmooth, kDist, kCollinear));
    const auto segs = first.path().segPoints();
    // The ends lie about 28 points apart, far beyond kDist, which here decides between merging and
    // bridging and does not refuse the join. All four anchors stay, and the facing handles shape
    // the new segment.
    ASSERT_EQ(segs.size(), 4u);
    EXPECT_EQ(segs[1].out, ArtboardPoint(110, 0));
    EXPECT_EQ(segs[2].in, ArtboardPoint(120, 10));

    Art closed = rect(0, 0, 10, 10, false);
    // A path cannot be joined to itself, even through another handle to the same art, and a closed
    // path has no ends to offer.
    Art self = first;
    EXPECT_FALSE(qor::joinPaths(first, self, kSmooth, kDist, kCollinear));
    EXPECT_FALSE(qor::joinPaths(first, closed, kSmooth, kDist, kCollinear));
    EXPECT_FALSE(closed.isEmpty());
}

TEST_F(PathJoin, At32000AnchorsAJoinIsRefusedAndNothingChanges) {
    Art first = zigzag({0, 0}, 16000, 1);
    Art second = zigzag({15999, 1}, 16001, 1, -1);  // starts where the first ends, turning a right angle
    const std::size_t alerts = host().alerts().log().size();
    // 16000 and 16001 anchors less the merged one make exactly 32000, which is still allowed and
    // raises no alert.
    ASSERT_TRUE(qor::joinPathsAtEnds(first, second, kDist, kLineTurn, kSmooth, kCollinear));
    EXPECT_EQ(first.path().segmentCount(), 32000);
    EXPECT_EQ(host().alerts().log().size(), alerts);

    // Start to start: the first path would be turned round, and one anchor more is too many.
    Art a = zigzag({0, 100}, 16001, -1);
    Art b = zigzag({0, 100}, 16001, 1);
    const auto aBefore = a.path().segPoints(), bBefore = b.path().segPoints();
    // Both paths start at (0, 100) and run in opposite directions, so the ends do qualify and the
    // refusal can come from the count alone: 16001 twice, less one, is 32001.
    ASSERT_EQ(qor::findJoinableEnds(a, b, kDist, kLineTurn), qor::kStartToStart);
    EXPECT_FALSE(qor::joinPathsAtEnds(a, b, kDist, kLineTurn, kSmooth, kCollinear));
    ASSERT_EQ(host().alerts().log().size(), alerts + 1);
    EXPECT_EQ(host().alerts().texts().back(), "Joining paths would create too many points for one path object.");
    EXPECT_FALSE(b.isEmpty());
    // The order of the points matters here: a path left reversed by the refused join would have
    // the same anchors but fail this comparison.
    EXPECT_EQ(a.path().segPoints(), aBefore);
    EXPECT_EQ(b.path().segPoints(), bBefore);
}
