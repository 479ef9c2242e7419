// The Auxiliary Axis tool: a drag that starts on art lays the auxiliary projection's Z axis along the drag,
// drags outside its limits and gestures that start off art leave it alone, and the panel shows the result.

#include "tools_fixture.h"

#include "core/measurement_format.h"
#include "geometry/projection.h"
#include "tools/tool_frame_state.h"
#include "ui/interface_state.h"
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
};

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

// The view the drag builds, worked out step by step as the tool's description gives it: the turn E of the drag
// line from the Z axis line, the spin D, the folded differences H and K of the X and Y lines from it, the axis
// angles e and d, then the view from those axes, spun by D, turned a quarter about X and flipped back toward the
// old axes where they point more than 90 degrees away.
qor::Projection viewFromDrag(const qor::Projection& aux, double m) {
    const auto line = [](double a) {
        a = std::fmod(a, 180);
        return a < 0 ? a + 180 : a;
    };
    const auto foldOnce = [](double v) {
        if (v < 0) v += 180;
        if (v > 180) v -= 180;
        return v;
    };
    double turn = m - line(aux.zAxis.asDegrees());
    if (turn > 90) turn -= 180;
    if (turn < -90) turn += 180;
    const double spin = aux.zAxis.asDegrees() + 90 + turn;
    const double h = foldOnce(line(aux.xAxis.asDegrees()) - spin), k = foldOnce(line(aux.yAxis.asDegrees()) - spin);
    const double e = h > k ? 180 - h : 180 - k, d = h > k ? k : h;
    qor::Projection p = qor::makeProjectionFromAxes(e, d);
    p = qor::makeProjection(p.viewTilt, p.viewTurn, spin);
    p = qor::rotateProjection(p, qor::kAxisX, h > k ? -90 : 90, hdi::core::kUnsetPoint);
    if (p.zAxis.smallestDifference(aux.zAxis).asDegrees() > 90)
        p = qor::rotateProjection(p, qor::kAxisX, 180, hdi::core::kUnsetPoint);
    if (p.xAxis.smallestDifference(aux.xAxis).asDegrees() > 90)
        p = qor::rotateProjection(p, qor::kAxisY, 180, hdi::core::kUnsetPoint);
    return p;
}

// Tilt, turn, spin and all three axes are those of the described steps, from the isometric view and from a
// dimetric one; and, seen on its own, the result is a true view (the screen images of three perpendicular unit
// axes) that keeps the two axis lines of the face the art lies on and turns only the depth axis.
TEST_F(AuxAxisToolTest, TheWholeViewIsTheOneTheStepsBuild) {
    struct Case {
        double xAngle, zAngle;  // the auxiliary view before, by its axes
        double direction;
    };
    const Case cases[] = {{30, 30, 45}, {30, 30, 20}, {30, 30, 38.5}, {15, 45, 50}, {15, 45, 35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.xAngle) + "/" + std::to_string(c.zAngle) + " drag " + std::to_string(c.direction));
        host().runEvent([&] { aux() = qor::makeProjectionFromAxes(c.xAngle, c.zAngle); });
        const qor::Projection before = aux();
        dragAlong(c.direction, 120);
        const qor::Projection& got = aux();
        ASSERT_NE(got, before) << "the drag was refused";
        const qor::Projection want = viewFromDrag(before, c.direction);
        EXPECT_NEAR(got.viewTilt, want.viewTilt, 1e-7);
        EXPECT_NEAR(got.viewTurn, want.viewTurn, 1e-7);
        EXPECT_NEAR(got.viewSpin, want.viewSpin, 1e-7);
        for (auto [g, w] : {std::pair{got.xAxis, want.xAxis}, {got.yAxis, want.yAxis}, {got.zAxis, want.zAxis}})
            EXPECT_LT(g.smallestDifference(w).asDegrees(), 1e-7);
        EXPECT_NEAR(got.xScale, want.xScale, 1e-9);
        EXPECT_NEAR(got.yScale, want.yScale, 1e-9);
        EXPECT_NEAR(got.zScale, want.zScale, 1e-9);

        // The screen images of the unit axes: the rows of a projection of perpendicular unit vectors are
        // perpendicular unit vectors themselves.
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
        // The face's two lines stay; the depth axis lies along the drag.
        const double gx = lineOffset(got.xAxis, before.xAxis), gy = lineOffset(got.yAxis, before.yAxis);
        const double sx = lineOffset(got.xAxis, before.yAxis), sy = lineOffset(got.yAxis, before.xAxis);
        EXPECT_LT(std::min(std::max(gx, gy), std::max(sx, sy)), 1e-7);
        EXPECT_LT(lineOffset(got.zAxis, Angle::degrees(c.direction)), 1e-7);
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
