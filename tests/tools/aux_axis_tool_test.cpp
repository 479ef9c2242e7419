// The Auxiliary Axis tool: a drag that starts on art lays the auxiliary projection's Z axis along the drag,
// drags outside its limits and gestures that start off art leave it alone, and the panel shows the result.

#include "tools_fixture.h"

#include "core/measurement_format.h"
#include "geometry/projection.h"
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
