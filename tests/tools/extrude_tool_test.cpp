// The Extrude tool: what a drag decides (axis, signed depth, plane, projection) by the view it starts in,
// and gestures through the host.

#include "tools_fixture.h"

#include "tools/extrude_tool.h"

#include <cmath>

namespace toolstest {

using hdi::core::Angle;
using P = qor::Plugin;

class ExtrudeToolTest : public ToolsTest {};

TEST_F(ExtrudeToolTest, AxisPlaneAndSignOfADrag) {
    const qor::Projection iso = gGlobals.currentProjection;  // X 330, Y 270, Z 30
    const double xs = iso.xScale;
    struct Case {
        std::int32_t view;
        bool ref, free, aux;
        double drag;
        double angle, depth;
        std::int32_t plane;
    };
    const Case cases[] = {
        {7, false, false, false, 30, 30, 100, 9},
        {7, false, false, false, 210, -150, -100, 9},
        {7, false, false, false, 85, 90, -100, 8},     // up the Y line, drawn rightwards: top-right plane
        {7, false, false, false, 95, 90, -100, 7},
        {7, false, false, false, -88, -90, 100, 8},
        {7, false, false, false, 330, -30, -100, 10},  // across the wrap: 330 is the X axis at -30
        {7, false, false, false, 150, 150, 100, 10},
        {0, false, true, false, 200, 20, -100, -1},    // free: turned into the upper half
        {7, false, true, false, 60, 60, 100, -1},
        {7, false, false, true, 40, 30, 100, 9},       // auxiliary depth axis
        {7, false, false, true, 200, -150, -100, 9},
        {1, true, false, false, 180, -30, 100 * xs, 10},  // top-left view, leftwards: along X
        {1, true, false, false, 3, -30, -100 * xs, 10},
        {3, true, false, false, 0, -30, -100 * xs, 10},   // the left view's rightward cell stores the X axis
        {4, true, false, false, 90, 90, -100 * iso.yScale, 8},
    };
    for (const Case& c : cases) {
        qor::ExtrudeDragInput in;
        in.view = c.view;
        in.byReference = c.ref;
        in.freeForm = c.free;
        in.auxiliary = c.aux;
        in.dragAngle = c.drag;
        in.length = 100;
        in.base = iso;
        in.viewTilt = iso.viewTilt;
        const qor::ExtrudeDragChoice got = qor::chooseExtrusion(in);
        EXPECT_NEAR(got.angle.normalizedSigned().asDegrees(), c.angle, 1e-9) << c.view << " " << c.drag;
        EXPECT_NEAR(got.depth, c.depth, 1e-9) << c.view << " " << c.drag;
        EXPECT_EQ(got.plane, c.plane) << c.view << " " << c.drag;
    }
}

TEST_F(ExtrudeToolTest, BelowTheHorizonTheTopFaceIsTheBottomFace) {
    host().runEvent([&] { plugin().setProjectionFromTiltTurn(-35.26439, 45); });
    const qor::Projection p = gGlobals.currentProjection;
    qor::ExtrudeDragInput in;
    in.view = 7;
    in.base = p;
    in.viewTilt = p.viewTilt;
    in.length = 50;
    // Along the vertical axis, drawn a little rightwards then a little leftwards.
    const double y = p.yAxis.normalized().asDegrees();
    for (double offset : {-3.0, 3.0}) {
        in.dragAngle = y + offset;
        const qor::ExtrudeDragChoice got = qor::chooseExtrusion(in);
        const int qs = qor::quadrantOf(Angle::degrees(in.dragAngle));
        EXPECT_EQ(got.plane, qs == 1 || qs == 4 ? 12 : 11) << offset;
        const int qa = qor::quadrantOf(got.angle);
        EXPECT_EQ(got.depth < 0, qa == 3 || qa == 4) << offset;
    }
}

TEST_F(ExtrudeToolTest, ADragAlongZStoresThePlaneAngleAndUnforeshortenedDepth) {
    square({200, 200}, 10);
    select(P::kExtrudeTool);
    const hdi::core::ArtboardPoint from{300, 300};
    const hdi::core::ArtboardPoint to = from.moved(100, Angle::degrees(30));
    gesture({from, from.moved(20, Angle::degrees(30)), to});
    const qor::OperationParams& op = plugin().operationParams;
    EXPECT_EQ(op.planeType, 9);
    EXPECT_NEAR(op.directionAngle.asDegrees(), 30, 1e-9);
    EXPECT_NEAR(op.extrudeDistance, 100 / gGlobals.workingProjection.zScale, 1e-6);
    EXPECT_FALSE(op.projectFirst);
}

TEST_F(ExtrudeToolTest, AFreeDragLeavesTheReferencePointSettingAsItWas) {
    gGlobals.useRefPts = true;
    square({200, 200}, 10);
    select(P::kExtrudeTool);
    const hdi::core::ArtboardPoint from{300, 300};
    gesture({from, from.moved(20, Angle::degrees(200)), from.moved(100, Angle::degrees(200))}, kCtrl);
    EXPECT_TRUE(gGlobals.useRefPts);
    EXPECT_EQ(plugin().operationParams.planeType, -1);
    EXPECT_NEAR(plugin().operationParams.directionAngle.asDegrees(), 20, 1e-9);
    EXPECT_TRUE(plugin().operationParams.projectFirst);
}

}  // namespace toolstest
