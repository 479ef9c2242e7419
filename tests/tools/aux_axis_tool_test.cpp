// The Auxiliary Axis tool: a drag that starts on art lays the auxiliary projection's Z axis along the drag,
// drags outside its limits and gestures that start off art leave it alone, and the panel shows the result.

#include "tools_fixture.h"

#include "core/measurement_format.h"
#include "geometry/plane_transform.h"
#include "geometry/projection.h"
#include "tools/tool_frame_state.h"
#include "ui/interface_state.h"
#include "platform/host/ui/interface.h"
#include "platform/values/point.h"
#include "ui/aux_projection_panel.h"

#include <cmath>

namespace toolstest {
namespace {

using hdi::core::Angle;
using hdi::core::ArtboardPoint;
using qor::Plugin;

const std::string kDeg = "\xC2\xB0";

class AuxAxisToolTest : public ToolsTest {
protected:
    AuxAxisToolTest() {
        host().runEvent([&] { gGlobals.auxProjection = gGlobals.currentProjection; });
        square({300, 300}, 60);
        select(Plugin::kAuxAxisTool);
    }
    qor::Projection& aux() { return gGlobals.auxProjection; }
    // The corner of the square the drags start from.
    const ArtboardPoint corner{270, 270};
    // A drag from the corner along a screen direction (degrees) over a distance.
    void dragAlong(double degrees, double distance, std::vector<ArtboardPoint> extra = {}) {
        std::vector<ArtboardPoint> path{corner, corner.moved(distance / 2, Angle::degrees(degrees)),
                                        corner.moved(distance, Angle::degrees(degrees))};
        path.insert(path.end(), extra.begin(), extra.end());
        gesture(path);
    }
    static double lineOffset(Angle a, Angle b) {
        const double d = a.smallestDifference(b).asDegrees();
        return std::min(d, 180 - d);
    }
    // Chooses entries of the Auxiliary Projection panel's flyout in turn, from the isometric view.
    void fromIsometric(const std::vector<std::string>& flyout) {
        host().runEvent([&] { aux() = gGlobals.currentProjection; });
        const QorHandle panel = plugin().ui.auxProjection.window.handle();
        ASSERT_TRUE(session.ui().showWindow(panel)) << session.ui().lastRefusal();
        for (const std::string& title : flyout) ASSERT_TRUE(session.ui().chooseFlyout(panel, title)) << title;
    }
    std::string info() { return plugin().ui.auxProjection[qor::auxp::InfoLabel].text(); }
    // The hint in the middle of a drag along a screen direction; the gesture is then let go.
    std::string hintAlong(double degrees) {
        session.mouseDown(corner);
        session.dragTo(corner.moved(120, Angle::degrees(degrees)));
        const std::string hint = plugin().toolFrame.hintText;
        session.mouseUp(corner.moved(120, Angle::degrees(degrees)));
        return hint;
    }
};

// The X, Y, Z and spin values of the panel's text ("X: a°, Y: b°, Z: c°" ... "Spin: s°").
std::vector<double> shownAngles(const std::string& info) {
    std::vector<double> out;
    for (const char* key : {"X: ", "Y: ", "Z: ", "Spin: "}) {
        const std::size_t at = info.find(key);
        if (at == std::string::npos) return {};
        out.push_back(std::stod(info.substr(at + std::string(key).size())));
    }
    return out;
}

TEST_F(AuxAxisToolTest, DragLaysTheDepthAxisAlongItAndThePanelShowsIt) {
    for (double direction : {45.0, 20.0, 38.5}) {
        SCOPED_TRACE(direction);
        host().runEvent([&] { aux() = gGlobals.currentProjection; });
        dragAlong(direction, 120);
        EXPECT_LT(lineOffset(aux().zAxis, Angle::degrees(direction)), 1e-6);
        EXPECT_NE(aux(), gGlobals.currentProjection);
    }
    const std::string info = plugin().ui.auxProjection[qor::auxp::InfoLabel].text();
    const std::string z = qor::formatNumber(aux().zAxis.asDegrees(), 5, 1e-4);
    EXPECT_NE(info.find(", Z: " + z + "\n"), std::string::npos) << info;
}

// Twice the signed area of a triangle as the screen shows it (y up): positive when it runs counter-clockwise.
double signedArea(ArtboardPoint a, ArtboardPoint b, ArtboardPoint c) {
    return (b.x - a.x) * -(c.y - a.y) - (c.x - a.x) * -(b.y - a.y);
}

// A flat triangle, not symmetric, projected onto a face code (7..12) with a view about its first corner.
double projectedArea(const qor::Projection& view, int face) {
    const ArtboardPoint a{0, 0}, b{40, 0}, c{10, -25};
    const auto on = [&](ArtboardPoint p) { return qor::projectPoint(p, a, face, view); };
    return signedArea(on(a), on(b), on(c));
}

// The new view draws Z along the drag, on the side nearer the old Z, keeps the old X and Y directions, and is
// a true view (the screen images of three perpendicular unit axes). It is seen from the same side as the old
// one: a shape projected onto any face reads the same way round as before, never mirrored.
void expectDepthAlong(const qor::Projection& before, const qor::Projection& got, double direction) {
    ASSERT_NE(got, before) << "the drag was refused";
    const double offZ = got.zAxis.smallestDifference(Angle::degrees(direction)).asDegrees();
    EXPECT_LT(std::min(offZ, 180 - offZ), 1e-7);
    EXPECT_LT(got.zAxis.smallestDifference(before.zAxis).asDegrees(), 90);
    EXPECT_LT(got.xAxis.smallestDifference(before.xAxis).asDegrees(), 1e-7);
    EXPECT_LT(got.yAxis.smallestDifference(before.yAxis).asDegrees(), 1e-7);

    double xx = 0, yy = 0, xy = 0;
    for (auto [a, scale] : {std::pair{got.xAxis, got.xScale}, {got.yAxis, got.yScale}, {got.zAxis, got.zScale}}) {
        const double u = scale * std::cos(a.asRadians()), v = scale * std::sin(a.asRadians());
        xx += u * u;
        yy += v * v;
        xy += u * v;
    }
    EXPECT_NEAR(xx, 1, 1e-9);
    EXPECT_NEAR(yy, 1, 1e-9);
    EXPECT_NEAR(xy, 0, 1e-9);

    for (int face = 7; face <= 12; ++face) {
        const double was = projectedArea(before, face), now = projectedArea(got, face);
        ASSERT_GT(std::fabs(was), 1) << "face " << face;
        EXPECT_GT(was * now, 0) << "face " << face << " mirrored: " << was << " then " << now;
    }
}

// From isometric and dimetric views, from below, and from a spun one.
TEST_F(AuxAxisToolTest, TheNewViewKeepsXAndYAndMirrorsNoFace) {
    struct Case {
        const char* what;
        qor::Projection view;  // the auxiliary view before
        double direction;
    };
    const qor::Projection iso = qor::makeProjectionFromAxes(30, 30), dimetric = qor::makeProjectionFromAxes(15, 45);
    const qor::Projection below = qor::makeProjection(-30, 40, 0), spun = qor::makeProjection(35.26439, 45, 20);
    const Case cases[] = {{"isometric, 45", iso, 45},          {"isometric, 20", iso, 20},
                          {"isometric, 38.5", iso, 38.5},      {"dimetric, 50", dimetric, 50},
                          {"dimetric, 35", dimetric, 35},      {"from below, Z - 8", below, below.zAxis.asDegrees() - 8},
                          {"from below, Z + 6", below, below.zAxis.asDegrees() + 6},
                          {"spun, Z + 7", spun, spun.zAxis.asDegrees() + 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host().runEvent([&] { aux() = c.view; });
        const qor::Projection before = aux();
        dragAlong(c.direction, 120);
        expectDepthAlong(before, aux(), c.direction);
    }
}

// A drag along the Z axis, either way, leaves the view exactly as it was: from isometric (where the mirrored
// view of old had X 270, Y -30, Z 210 and a tilt of -35.26) and from a dimetric view.
TEST_F(AuxAxisToolTest, ADragAlongZChangesNothing) {
    for (const qor::Projection& view : {qor::makeProjection(35.26439, 45, 0), qor::makeProjectionFromAxes(15, 45)}) {
        host().runEvent([&] { aux() = view; });
        for (double offset : {0.0, 180.0}) {
            dragAlong(view.zAxis.asDegrees() + offset, 120);
            EXPECT_EQ(aux(), view) << offset;
            EXPECT_EQ(plugin().ui.auxProjection[qor::auxp::InfoLabel].text().find("Tilt: -"), std::string::npos);
        }
    }
}

// Views the panel's flyout makes, whose Z axis points left on the screen, or right but stored past a half turn:
// the drag's result depends on the line of Z, not on how its angle is stored. A drag along Z, either way,
// leaves each view exactly as it was and the hint shows no turn; a drag 20 degrees off Z turns it.
TEST_F(AuxAxisToolTest, ViewsWhoseZPointsLeftTurnLikeAnyOther) {
    struct Case {
        std::vector<std::string> flyout;
        double z;           // the direction of Z the flyout gives
        const char* shown;  // that direction as the hint shows it
    };
    const std::string y90 = "Rotate 90" + kDeg + " on Y axis", y180 = "Rotate 180" + kDeg + " on Y axis";
    const std::string x180 = "Rotate 180" + kDeg + " on X axis";
    const Case cases[] = {
        {{y90}, 150, "150"},                  // X 30, Y -90: seen from the right
        {{"Reverse all axes"}, 210, "-150"},  // X 150, Y 90: upside down
        {{y180}, 210, "-150"},                // X 150, Y -90: from behind
        {{x180}, -150, "-150"},               // X -30, Y 90: from below
        {{}, 30, "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flyout.empty() ? "isometric" : c.flyout.front());
        fromIsometric(c.flyout);
        const qor::Projection view = aux();
        ASSERT_LT(view.zAxis.smallestDifference(Angle::degrees(c.z)).asDegrees(), 1e-9);
        for (double offset : {0.0, 180.0}) {
            EXPECT_EQ(hintAlong(c.z + offset), "0" + kDeg + " (" + c.shown + kDeg + ")") << offset;
            EXPECT_EQ(aux(), view) << offset;
        }
        for (double off : {20.0, -20.0}) {
            SCOPED_TRACE(off);
            host().runEvent([&] { aux() = view; });
            EXPECT_EQ(hintAlong(c.z + off).substr(0, 5), (off > 0 ? "+20" : "-20") + kDeg);
            expectDepthAlong(view, aux(), c.z + off);
        }
    }
}

// A drag that lands a hair off the Z axis (as points typed with five decimals do) keeps the view, and the
// hint shows its turn as 0 without a sign, on either side.
TEST_F(AuxAxisToolTest, ATurnThatShowsAsZeroHasNoSign) {
    const qor::Projection view = aux();
    for (double hair : {3e-5, -3e-5, 9e-5, -9e-5}) {
        EXPECT_EQ(hintAlong(30 + hair), "0" + kDeg + " (30" + kDeg + ")") << hair;
        EXPECT_EQ(aux(), view) << hair;
    }
    EXPECT_EQ(hintAlong(30.0002).substr(0, 9), "+0.0002" + kDeg);
    EXPECT_NE(aux(), view);
}

// Whatever turns the flyout and the tool have made, the panel shows the axes and the spin between -180
// (excluded) and 180, each the direction of the view's own axis.
TEST_F(AuxAxisToolTest, ThePanelShowsTheTurnedViewInOneRange) {
    const std::string x90 = "Rotate 90" + kDeg + " on X axis", z90 = "Rotate 90" + kDeg + " on Z axis";
    const std::string x180 = "Rotate 180" + kDeg + " on X axis", z180 = "Rotate 180" + kDeg + " on Z axis";
    for (const std::vector<std::string>& flyout :
         {std::vector<std::string>{x90, z90}, {x180, z180}, {"Reverse all axes", "Reverse all axes"}, {x90}}) {
        fromIsometric(flyout);
        const double z = aux().zAxis.asDegrees();
        SCOPED_TRACE(flyout.front() + ", Z " + std::to_string(z));
        dragAlong(z + 15, 120);
        const qor::Projection& p = aux();
        ASSERT_LT(lineOffset(p.zAxis, Angle::degrees(z + 15)), 1e-7);
        const std::vector<double> shown = shownAngles(info());
        ASSERT_EQ(shown.size(), 4u) << info();
        const Angle axes[] = {p.xAxis, p.yAxis, p.zAxis, Angle::degrees(p.viewSpin)};
        for (int i = 0; i < 4; ++i) {
            EXPECT_GT(shown[i], -180) << i << " " << info();
            EXPECT_LE(shown[i], 180) << i << " " << info();
            EXPECT_LT(Angle::degrees(shown[i]).smallestDifference(axes[i]).asDegrees(), 1e-5) << i;
        }
    }
}

TEST_F(AuxAxisToolTest, UpAndDownTheSameLineAgree) {
    dragAlong(45, 120);
    const qor::Projection up = aux();
    host().runEvent([&] { aux() = gGlobals.currentProjection; });
    dragAlong(225, 120);
    EXPECT_EQ(aux(), up);
}

TEST_F(AuxAxisToolTest, HintGivesTheTurnAndTheNewDirection) {
    // From the isometric Z axis at 30 degrees: turns of +12.5, 0 and -10; the new axis in parentheses.
    struct Case {
        double direction;
        const char* turn;
    };
    session.mouseDown(corner);
    session.dragTo(corner.moved(60, Angle::degrees(42.5)));
    for (const Case c : {Case{42.5, "+12.5"}, Case{30, "0"}, Case{20, "-10"}}) {
        session.dragTo(corner.moved(120, Angle::degrees(c.direction)));
        const Angle z = plugin().auxAxisProjection.zAxis;
        EXPECT_LT(lineOffset(z, Angle::degrees(c.direction)), 1e-6);
        EXPECT_EQ(plugin().toolFrame.hintText,
                  std::string(c.turn) + kDeg + " (" + qor::formatNumber(z.asDegrees(), 5, 1e-4) + ")");
    }
    session.mouseUp(corner.moved(120, Angle::degrees(20)));
}

TEST_F(AuxAxisToolTest, DragsOutsideTheLimitsAndGesturesOffArtChangeNothing) {
    const qor::Projection before = aux();
    // Along the X axis line: no view lays its depth axis there.
    dragAlong(-30, 120);
    EXPECT_EQ(aux(), before);
    EXPECT_EQ(plugin().toolFrame.hintText, "Drag near the Z axis angle to adjust it");
    // A good drag that starts on empty canvas commits nothing, not even the previous gesture's copy.
    dragAlong(45, 120);
    const qor::Projection turned = aux();
    host().runEvent([&] { aux() = before; });
    gesture({{600, 600}, {640, 640}, {680, 560}});
    EXPECT_EQ(aux(), before);
    // A drag ending within 10 pixels of its start keeps what its last far-enough event made.
    dragAlong(45, 120, {corner.moved(4, Angle::degrees(10))});
    EXPECT_EQ(aux(), turned);
}

TEST_F(AuxAxisToolTest, PreviewArtLastsOnlyForTheDrag) {
    const std::size_t art = doc().allArt().size();
    session.mouseDown(corner);
    session.dragTo(corner.moved(120, Angle::degrees(45)));
    // Two guide lines, a circle and a square while dragging; none of it stays.
    EXPECT_EQ(doc().allArt().size(), art + 4);
    session.mouseUp(corner.moved(120, Angle::degrees(45)));
    EXPECT_EQ(doc().allArt().size(), art);
}

}  // namespace
}  // namespace toolstest
