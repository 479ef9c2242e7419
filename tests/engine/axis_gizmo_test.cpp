/*
 * Checks the axis gizmo, the line and ring that show the axis chosen in gGlobals.xformAxis,
 * through the view-space point lists that buildAxisGizmo leaves on the plug-in. The fixture makes
 * one plug-in art object with known offsets, and build() sets the axis before each call because
 * the builder reads it from the globals. The tests compare the lists with lengths worked out from
 * the screen height and the projection's foreshortening, then cover the inputs that must leave the
 * lists empty. The lists, the anchor point and the annotator's active state are shared between
 * builds, so the order of calls within a test matters.
 */
#include "engine/axis_gizmo.h"

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "engine/view_geometry.h"
#include "engine_host_fixture.h"
#include "geometry/projection.h"
#include "platform/framework/illustrator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::Point;
using qor::Projection;

namespace {

// The isometric tilt: with a turn of 45 all three axes are shortened alike. Its cosine, 0.816497,
// scales the lines below, and its sine, 0.577350, scales the short half-axis of the rings.
constexpr double kIsoTilt = 35.26439;
constexpr double kRad = std::numbers::pi / 180;

class AxisGizmo : public enginetest::EngineHostTest {
protected:
    // At a zoom of 2 a size taken in artboard units would come out doubled, so the fixed lengths
    // expected below also show that the gizmo keeps its size on screen. The two offsets lie along
    // different axes, so leaving out either one moves the anchor visibly.
    AxisGizmo() {
        current().currentView().setZoom(2);
        current().currentView().setCenter({50, 25});
        object.art = Art(hdi::core::kPluginArt, hdi::core::kPlaceAbove);
        Art::newRect({0, 0, 100, 50}, object.art.pluginGroup().editArt());
        object.anchorOffset = {10, 0};
        object.moveOffset = {0, 5};
    }
    qor::Plugin& plugin() { return *qor::gPlugin; }
    // Without a pin the anchor comes from the object's centre and offsets; a pin replaces all of
    // that.
    void build(const Projection& p, int axis, ArtboardPoint pin = hdi::core::kUnsetPoint) {
        gGlobals.xformAxis = axis;
        plugin().buildAxisGizmo(p, pin, &object);
    }
    // Counts the non-empty lists over all three axes, so a list left over from the previously
    // chosen axis raises the total and fails the test.
    std::size_t filledLists() {
        std::size_t n = 0;
        for (auto* l : {&plugin().gizmoArrowX, &plugin().gizmoArrowY, &plugin().gizmoArrowZ}) n += !l->empty();
        for (auto* l : {&plugin().gizmoRingX, &plugin().gizmoRingY, &plugin().gizmoRingZ}) n += !l->empty();
        return n;
    }
    // The ring's radius and the half-length of an unforeshortened line: a tenth of the screen's height.
    double w() const { return 0.1 * 1080; }

    qor::GizmoObject object;
};

void expectNear(Point got, Point want, double tol = 1e-9) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

// Every point lies on the ellipse about m with semi-axis `along` in direction dir (screen degrees) and `across`
// square to it; tol is relative (the cubic arcs stray from a true ellipse by under 0.03 %).
template <class Pts>
void expectOnEllipse(const Pts& pts, Point m, double along, double across, double dir, double tol) {
    // Turns each offset from m into the ellipse's own axes, u along dir and v square to it. A
    // point is on the ellipse when (u/along, v/across) has length 1, which makes tol a fraction of
    // the radius and not a distance.
    const double c = std::cos(dir * kRad), s = std::sin(dir * kRad);
    for (const auto& q : pts) {
        const double dx = q.x - m.x, dy = -(q.y - m.y);  // screen y grows downward
        const double u = dx * c + dy * s, v = -dx * s + dy * c;
        EXPECT_NEAR(std::hypot(u / along, v / across), 1, tol) << q.x << ", " << q.y;
    }
}

}  // namespace

TEST_F(AxisGizmo, ScreenHeightSetsTheGizmoSize) {
    EXPECT_EQ(hdi::core::Illustrator::screenSize().height, 1080);  // the host's screen the sizes below assume
}

TEST_F(AxisGizmo, FrontViewLinesAndCircle) {
    const Projection front = qor::makeFrontProjection();
    const ArtboardPoint anchor{60, 30};  // the source's centre (50, 25) plus both offsets
    const Point m = qor::artboardToView(anchor);

    // The X axis lies flat in the page here, so the line has its full half-length of 108 on each
    // side and there is no ring. The list runs from tail through centre to tip.
    build(front, 1);
    EXPECT_EQ(gGlobals.anchorPoint, anchor);
    EXPECT_TRUE(plugin().gizmoRingX.empty());
    ASSERT_EQ(plugin().gizmoArrowX.size(), 3u);
    expectNear(plugin().gizmoArrowX[0], {m.x - w(), m.y});
    expectNear(plugin().gizmoArrowX[1], m);
    expectNear(plugin().gizmoArrowX[2], {m.x + w(), m.y});
    EXPECT_EQ(filledLists(), 1u);

    build(front, 2);
    EXPECT_TRUE(plugin().gizmoRingY.empty());
    ASSERT_EQ(plugin().gizmoArrowY.size(), 3u);
    expectNear(plugin().gizmoArrowY[2], {m.x, m.y - w()});  // the tip points up the screen
    expectNear(plugin().gizmoArrowY[0], {m.x, m.y + w()});
    EXPECT_EQ(filledLists(), 1u);

    build(front, 3);
    ASSERT_EQ(plugin().gizmoArrowZ.size(), 3u);
    for (const Point& p : plugin().gizmoArrowZ) expectNear(p, m);  // Z points straight out of the screen
    ASSERT_EQ(plugin().gizmoRingZ.size(), 5u);
    // Four anchors make the ring and the first is repeated to close it, hence five entries.
    EXPECT_EQ(plugin().gizmoRingZ.front(), plugin().gizmoRingZ.back());
    std::vector<Point> anchors;
    for (const auto& s : plugin().gizmoRingZ) anchors.push_back(s.p);
    expectOnEllipse(anchors, m, w(), w(), 0, 1e-9);
    EXPECT_EQ(filledLists(), 2u);
}

TEST_F(AxisGizmo, IsometricZAxisEllipseAndForeshortenedLine) {
    const Projection iso = qor::makeProjection(kIsoTilt, 45, 0);
    // The object's centre and offsets would give (60, 30), so (200, 100) can only come from the
    // pin.
    build(iso, 3, {200, 100});
    EXPECT_EQ(gGlobals.anchorPoint, ArtboardPoint(200, 100)) << "a given pin is used as it is";
    const Point m = qor::artboardToView({200, 100});

    ASSERT_EQ(plugin().gizmoArrowZ.size(), 3u);
    // 0.816497 of 108 is about 88.2, drawn at 30 degrees: the tip lies about 76.4 to the right of
    // the centre and 44.1 above it.
    const double half = 0.816497 * w();
    expectNear(plugin().gizmoArrowZ[2], {m.x + half * std::cos(30 * kRad), m.y - half * std::sin(30 * kRad)}, 1e-3);
    expectNear(plugin().gizmoArrowZ[0], {m.x - half * std::cos(30 * kRad), m.y + half * std::sin(30 * kRad)}, 1e-3);

    ASSERT_EQ(plugin().gizmoRingZ.size(), 5u);
    std::vector<Point> anchors;
    for (const auto& s : plugin().gizmoRingZ) anchors.push_back(s.p);
    // The ring is square to its axis, so it is flattened along the axis's drawn direction: about
    // 62.4 that way and the full 108 across it.
    expectOnEllipse(anchors, m, 0.577350 * w(), w(), 30, 1e-5);
}

TEST_F(AxisGizmo, AxisYPointsUpWithAVerticallyFlattenedRing) {
    build(qor::makeProjection(kIsoTilt, 45, 0), 2);
    ASSERT_EQ(plugin().gizmoArrowY.size(), 3u);
    const Point m = plugin().gizmoArrowY[1];
    expectNear(plugin().gizmoArrowY[2], {m.x, m.y - 0.816497 * w()}, 1e-3);  // spin 0: straight up
    std::vector<Point> anchors;
    for (const auto& s : plugin().gizmoRingY) anchors.push_back(s.p);
    expectOnEllipse(anchors, m, 0.577350 * w(), w(), -90, 1e-5);  // the short axis is vertical
}

TEST_F(AxisGizmo, RingOnlyBeyondTwoDegreesOfLean) {
    Projection p = qor::makeProjection(kIsoTilt, 45, 0);
    for (double tilt : {2.0, -2.0, 2.0001, -2.0001}) {
        // Only zTilt is changed, and the line keeps its three points at every value. The limit is
        // exclusive: a lean of exactly 2 either way gives no ring, 2.0001 does.
        p.zTilt = tilt;
        build(p, 3);
        EXPECT_EQ(plugin().gizmoRingZ.empty(), std::fabs(tilt) == 2.0) << tilt;
        EXPECT_EQ(plugin().gizmoArrowZ.size(), 3u);
    }
}

TEST_F(AxisGizmo, NoAxisNoObjectOrNoPluginArt) {
    const Projection iso = qor::makeProjection(kIsoTilt, 45, 0);
    // Switched off first, so that finding it active afterwards shows that the build switched it
    // on, even with no axis chosen.
    plugin().annotator.deactivate();
    build(iso, 0);
    EXPECT_EQ(filledLists(), 0u);
    EXPECT_EQ(gGlobals.anchorPoint, ArtboardPoint(60, 30));
    EXPECT_TRUE(plugin().annotator.isActive());

    build(iso, 3);
    ASSERT_EQ(filledLists(), 2u);
    // Taken while two lists are filled, so the call without an object has something to clear and
    // must ask for exactly one repaint.
    const int invalidations = host().invalidations();
    gGlobals.xformAxis = 3;
    plugin().buildAxisGizmo(iso, hdi::core::kUnsetPoint, nullptr);
    EXPECT_EQ(filledLists(), 0u);
    EXPECT_EQ(host().invalidations(), invalidations + 1);

    build(iso, 3);
    qor::GizmoObject plain{rect(0, 0, 10, 10, false), {}, {}};
    // Unset beforehand so that a write by the next call would show. Art that is not plug-in art
    // must empty the lists but leave the anchor alone, and the repaint count stays where it was.
    gGlobals.anchorPoint = hdi::core::kUnsetPoint;
    plugin().buildAxisGizmo(iso, hdi::core::kUnsetPoint, &plain);
    EXPECT_EQ(filledLists(), 0u);
    EXPECT_EQ(host().invalidations(), invalidations + 1);
    EXPECT_TRUE(hdi::core::isUnset(gGlobals.anchorPoint));

    // The object still holds a handle to art that is gone; the build has to cope with it and fill
    // nothing.
    object.art.dispose();
    plugin().buildAxisGizmo(iso, hdi::core::kUnsetPoint, &object);
    EXPECT_EQ(filledLists(), 0u);
}

TEST_F(AxisGizmo, AnObjectNotRebuiltYetFillsNoList) {
    for (int axis : {1, 2, 3}) {
        // A default-constructed Projection stands for an object whose view has not been worked
        // out, and it must give neither line nor ring for any of the three axes.
        build(Projection{}, axis);
        EXPECT_EQ(filledLists(), 0u) << axis;
    }
}
