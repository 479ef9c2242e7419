#include "engine/arc_construction.h"

#include "core/global_settings.h"
#include "engine_host_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;

namespace {

constexpr double kRad = std::numbers::pi / 180;

// 100 points from the origin along a screen direction.
ArtboardPoint at(double degrees, double d = 100) { return ArtboardPoint(0, 0).moved(d, Angle::degrees(degrees)); }

class ArcConstruction : public enginetest::EngineHostTest {
protected:
    int artCount() { return current().currentLayer().childCount(); }

    // The arc is a circle's arc: every anchor and the middle of every bezier lie at the radius from the centre,
    // it leaves the start along the tangent, and it turns the way the sweep says.
    void expectCircularArc(const Art& arc, ArtboardPoint centre, double r, Angle tangent, double tol) {
        const Art::Path p = arc.path();
        ASSERT_GE(p.bezierCount(), 1);
        for (int i = 0; i < p.bezierCount(); ++i)
            for (double t : {0.0, 0.5, 1.0}) EXPECT_NEAR(p.bezier(i).pointAt(t).distanceTo(centre), r, tol) << i << " " << t;
        EXPECT_NEAR(p.bezier(0).tangentAt(0).smallestDifference(tangent).asDegrees(), 0, 1e-6);
    }
};

}  // namespace

TEST_F(ArcConstruction, NoArcStraightAheadOnTheStartOrOfNoSweep) {
    gGlobals.arcRadius = 123;
    const int before = artCount();
    for (ArtboardPoint target : {at(0), at(180), ArtboardPoint(0, 0)})
        EXPECT_TRUE(qor::createArcArt(Angle::degrees(0), {0, 0}, target, 0, 0).isEmpty()) << target.x << ", " << target.y;
    // So close to the tangent line that the circle would be unbounded: refused like the line itself.
    EXPECT_TRUE(qor::createArcArt(Angle::degrees(0), {0, 0}, at(1e-12), 0, 0).isEmpty());
    EXPECT_TRUE(qor::createArcArt(Angle::degrees(0), {0, 0}, at(-1e-12), 0, 0).isEmpty());
    // A sweep of 20 degrees snapped by 45 to nothing: no arc, not the whole circle.
    EXPECT_TRUE(qor::createArcArt(Angle::degrees(0), {0, 0}, at(-10), 45, 0).isEmpty());
    EXPECT_EQ(artCount(), before);
    EXPECT_EQ(gGlobals.arcRadius, 123);

    ASSERT_TRUE(session.closeDocument());
    EXPECT_TRUE(qor::createArcArt(Angle::degrees(0), {0, 0}, at(-45), 0, 0).isEmpty());
}

// A target straight along the normal is the far end of a half circle, made the way the caller says the arc
// turns. Each refusal says why.
TEST_F(ArcConstruction, AGivenTurnMakesTheHalfCircleAndRefusalsNameTheirReason) {
    using qor::ArcRefusal;
    using qor::ArcTurn;
    qor::ArcRefusal why = ArcRefusal::None;
    for (ArcTurn turn : {ArcTurn::Clockwise, ArcTurn::Counterclockwise}) {
        const double side = turn == ArcTurn::Clockwise ? 1 : -1;  // the centre below the start, or above
        const Art arc = qor::createArcArt(Angle::degrees(0), {0, 0}, {0, 100 * side}, 0, 50, turn, &why);
        ASSERT_FALSE(arc.isEmpty());
        EXPECT_EQ(why, ArcRefusal::None);
        ArtboardPoint first, last;
        ASSERT_TRUE(arc.path().endPoints(first, last));
        EXPECT_NEAR(last.distanceTo({0, 100 * side}), 0, 1e-9);
        EXPECT_NEAR(gGlobals.arcSweep, 180, 1e-9);
        expectCircularArc(arc, {0, 50 * side}, 50, Angle::degrees(0), 0.03);
        // It runs ahead of the start (x > 0), never behind it.
        EXPECT_NEAR(arc.path().bezier(0).pointAt(1).x, 50, 1e-9);
    }
    const int before = artCount();
    struct Refused {
        ArtboardPoint target;
        double snap, radius;
        ArcTurn turn;
        ArcRefusal why;
    };
    for (const Refused& r : {Refused{at(0), 0, 50, ArcTurn::Clockwise, ArcRefusal::AlongTangent},
                             Refused{at(180), 0, 0, ArcTurn::TowardTarget, ArcRefusal::AlongTangent},
                             Refused{at(1e-12), 0, 0, ArcTurn::TowardTarget, ArcRefusal::AlongTangent},
                             Refused{at(-10), 45, 0, ArcTurn::TowardTarget, ArcRefusal::NoSweep},
                             Refused{{0, 0}, 0, 50, ArcTurn::Counterclockwise, ArcRefusal::AlongTangent},
                             Refused{{std::nan(""), 0}, 0, 0, ArcTurn::TowardTarget, ArcRefusal::Unreadable}}) {
        EXPECT_TRUE(qor::createArcArt(Angle::degrees(0), {0, 0}, r.target, r.snap, r.radius, r.turn, &why).isEmpty());
        EXPECT_EQ(why, r.why) << r.target.x << ", " << r.target.y;
    }
    EXPECT_EQ(artCount(), before);
    ASSERT_TRUE(doc.setLocked(doc.currentLayer(), true));
    EXPECT_TRUE(qor::createArcArt(Angle::degrees(0), {0, 0}, at(-45), 0, 0, ArcTurn::TowardTarget, &why).isEmpty());
    EXPECT_EQ(why, ArcRefusal::HostRefused);
    ASSERT_TRUE(doc.setLocked(doc.currentLayer(), false));
    ASSERT_TRUE(session.closeDocument());
    EXPECT_TRUE(qor::createArcArt(Angle::degrees(0), {0, 0}, at(-45), 0, 0, ArcTurn::TowardTarget, &why).isEmpty());
    EXPECT_EQ(why, ArcRefusal::NoDocument);
}

// The page turned over top to bottom turns the arc over with it: a mirrored tangent and target give the mirrored
// arc, a target square to the tangent on either side, snapped or not, with the radius found or given.
TEST_F(ArcConstruction, AMirroredTangentAndTargetGiveTheMirroredArc) {
    const auto mirrored = [](ArtboardPoint p) { return ArtboardPoint{p.x, -p.y}; };
    for (const double tangent : {0.0, 30.0, 180.0, 250.0})
        for (const double toward : {-90.0, 90.0, -45.0, 135.0, 10.0})
            for (const double snap : {0.0, 45.0})
                for (const double radius : {0.0, 40.0}) {
                    SCOPED_TRACE(std::to_string(tangent) + " " + std::to_string(toward) + " " + std::to_string(snap) +
                                 " " + std::to_string(radius));
                    const Angle a = Angle::degrees(tangent);
                    const ArtboardPoint target = at(tangent + toward);
                    const Art above = qor::createArcArt(a, {0, 0}, target, snap, radius);
                    const Art below = qor::createArcArt(-a, {0, 0}, mirrored(target), snap, radius);
                    ASSERT_EQ(above.isEmpty(), below.isEmpty());
                    if (above.isEmpty()) continue;
                    const auto up = above.path().segPoints(), down = below.path().segPoints();
                    ASSERT_EQ(up.size(), down.size());
                    for (std::size_t i = 0; i < up.size(); ++i) {
                        EXPECT_TRUE(down[i].p.equalsWithin(mirrored(up[i].p), 1e-9)) << i;
                        EXPECT_TRUE(down[i].in.equalsWithin(mirrored(up[i].in), 1e-9)) << i;
                        EXPECT_TRUE(down[i].out.equalsWithin(mirrored(up[i].out), 1e-9)) << i;
                    }
                }
}

TEST_F(ArcConstruction, ArcsReachTheTargetOrStopAtTheSnappedSweep) {
    struct Row {
        const char* what;
        double tangent, toward, snap, radius;
        double wantRadius, wantSweep;
        ArtboardPoint wantCentre, wantEnd;
    };
    const double r50 = 100 / (2 * std::sin(50 * kRad));
    const Row rows[] = {
        {"clockwise quarter", 0, -45, 0, 0, 70.710678, 90, {0, 70.710678}, at(-45)},
        {"snapped short of the target", 0, -50, 45, 0, r50, 90, {0, r50}, {r50, r50}},
        {"counter-clockwise", 0, 45, 0, 0, 70.710678, 90, {0, -70.710678}, at(45)},
        {"counter-clockwise snapped", 0, 50, 45, 0, r50, 90, {0, -r50}, {r50, -r50}},
        {"given radius: ends on the ray towards the target", 0, -45, 0, 40, 40, 90 + std::atan((70.710678 - 40) / 70.710678) / kRad,
         {0, 40}, ArtboardPoint(0, 40).moved(40, ArtboardPoint(0, 40).angleTo(at(-45)))},
        {"heading up, turning right", 90, 45, 0, 0, 70.710678, 90, {70.710678, 0}, at(45)},
        {"half circle to the far side of the normal", 0, 90, 0, 0, 50, 180, {0, -50}, at(90)},
        {"half circle straight along the normal", 0, -90, 0, 0, 50, 180, {0, 50}, at(-90)},
        {"wide clockwise arc", 0, -80, 0, 0, 50 / std::sin(80 * kRad), 160, {0, 50 / std::sin(80 * kRad)}, at(-80)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Art arc = qor::createArcArt(Angle::degrees(r.tangent), {0, 0}, at(r.toward), r.snap, r.radius);
        ASSERT_FALSE(arc.isEmpty());
        EXPECT_EQ(gGlobals.arcArt, arc);
        EXPECT_NEAR(gGlobals.arcRadius, r.wantRadius, 1e-4);
        EXPECT_NEAR(gGlobals.arcCenter.x, r.wantCentre.x, 1e-4);
        EXPECT_NEAR(gGlobals.arcCenter.y, r.wantCentre.y, 1e-4);
        ArtboardPoint first, last;
        ASSERT_TRUE(arc.path().endPoints(first, last));
        EXPECT_NEAR(first.distanceTo({0, 0}), 0, 1e-9);
        EXPECT_NEAR(last.distanceTo(r.wantEnd), 0, 1e-4);
        EXPECT_EQ(gGlobals.arcStartPoint, first);
        EXPECT_EQ(gGlobals.arcEndPoint, last);
        EXPECT_NEAR(gGlobals.arcSweep, r.wantSweep, 1e-5);
        EXPECT_FALSE(arc.isCenterPointVisible());
        EXPECT_FALSE(arc.path().isClosed());
        expectCircularArc(arc, gGlobals.arcCenter, gGlobals.arcRadius, Angle::degrees(r.tangent), 0.03);
    }
}

TEST_F(ArcConstruction, TheTangentMarkLiesOneInchOfScreenAlongTheEndTangent) {
    current().currentView().setZoom(2);
    ASSERT_FALSE(qor::createArcArt(Angle::degrees(0), {0, 0}, at(-45), 0, 0).isEmpty());
    // A clockwise quarter from heading right ends heading down the screen; 72 pixels are 36 points at 200 %.
    EXPECT_NEAR(gGlobals.arcTangentMark.x, 70.710678, 1e-4);
    EXPECT_NEAR(gGlobals.arcTangentMark.y, 70.710678 + 36, 1e-4);
}
