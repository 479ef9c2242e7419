// The Qor tool: drags in the axonometric view move the selection along the nearest axis (45 degree steps with
// Shift); drags in an orthographic view move it by reference, as projecting that view's face would place
// it; Ctrl drags move the common markers and keep them with the document; the Move action is recorded.

#include "tools_fixture.h"

#include "core/prefs.h"
#include "geometry/plane_transform.h"
#include "tools/qor_tool.h"
#include "engine/view_zones.h"
#include "tools/tool_frame_state.h"

#include "platform/framework/ai_dictionary.h"
#include "platform/framework/current_document.h"
#include "platform/host/ui/interface.h"

#include <cmath>

namespace toolstest {

using P = qor::Plugin;
using hdi::core::ArtboardPoint;

namespace {
double screenAngle(ArtboardPoint v) { return std::atan2(-v.y, v.x) * 180 / M_PI; }
// The smallest difference between two line directions (0..90).
double lineDifference(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 180);
    return d > 90 ? 180 - d : d;
}
}  // namespace

TEST_F(ToolsTest, AnAxonometricDragMovesTheSelectionAlongTheNearestAxisByThePointerDistance) {
    gGlobals.useRefPts = false;
    const qor::Projection& v = gGlobals.currentProjection;
    const double axes[] = {v.xAxis.asDegrees(), v.yAxis.asDegrees(), v.zAxis.asDegrees()};
    const ArtboardPoint drags[] = {{60, 10}, {-40, 25}, {5, -70}, {-30, -30}, {50, 50}};
    for (const ArtboardPoint d : drags) {
        hdi::core::Art art = square({200, 200}, 40);
        select(P::kQorTool);
        const ArtboardPoint before = centreOf(art);
        gesture({{200, 200}, {200 + d.x, 200 + d.y}});
        const ArtboardPoint moved = centreOf(art) - before;
        EXPECT_NEAR(std::hypot(moved.x, moved.y), std::hypot(d.x, d.y), 1e-6);
        // Along the axis line nearest to the drag, on the drag's side.
        double best = 180, bestAxis = 0;
        for (double a : axes)
            if (lineDifference(a, screenAngle(d)) < best) best = lineDifference(a, screenAngle(d)), bestAxis = a;
        EXPECT_NEAR(lineDifference(screenAngle(moved), bestAxis), 0, 1e-6) << d.x << ", " << d.y;
        EXPECT_GT(moved.x * d.x + moved.y * d.y, 0);
        host().runEvent([&] { art.dispose(); });
    }
    // The final move is one undo step and a recorded action; the guide lines of the drag are gone.
    session.setRecording(true);
    square({200, 200}, 40);
    const std::size_t paths = doc().allArt().size();
    gesture({{200, 200}, {230, 210}, {260, 220}});
    EXPECT_EQ(doc().allArt().size(), paths);
    ASSERT_FALSE(session.recordedActions().empty());
    EXPECT_EQ(session.recordedActions().back().eventId, "Morvain_Quorvane_Move");
    EXPECT_EQ(host().undoHistory()->undoText(), "Undo Qor Move");
}

// The snap distance is in screen pixels at every step of a click: the press and the release snap within the
// same distance on the artboard (3 pixels: 1.5 pt at zoom 2, 6 pt at zoom 0.5), so a click marks the point its
// press took, on an anchor or beside it.
TEST_F(ToolsTest, AQorToolClickSnapsAtItsReleaseAsAtItsPressAtEveryZoom) {
    gGlobals.snapDist = 3;
    const hdi::core::Art art = square({200, 200}, 40);
    host().runEvent([&] { hdi::core::currentDocument()->deselectAll(); });
    const ArtboardPoint corner{180, 180};
    const struct {
        double zoom, away;  // the click's distance from the corner, outside the square: no outline nearer
        bool snapped;
    } cases[] = {{1, 2, true}, {2, 2, false}, {2, 1.2, true}, {0.5, 4.5, true}, {0.5, 7, false}};
    select(P::kQorTool);
    session.ui().onDialog("Define a Common Point", [](qorhost::Interface& u, QorHandle d) {
        u.click(u.find(d, "Axonometric"));
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << ", " << c.away << " pt away");
        doc().view().setZoom(c.zoom);
        session.advanceClock(1);
        const ArtboardPoint click = corner - ArtboardPoint{c.away, c.away} / std::sqrt(2.0);
        gesture({click});
        EXPECT_EQ(gGlobals.hitPoint, c.snapped ? corner : click);
        EXPECT_EQ(gGlobals.commonQorPt, c.snapped ? corner : click);
    }
    EXPECT_FALSE(art.isEmpty());
}

TEST_F(ToolsTest, ShiftMovesTheSelectionAlongTheNearestFortyFiveDegrees) {
    gGlobals.useRefPts = false;
    hdi::core::Art art = square({200, 200}, 40);
    select(P::kQorTool);
    gesture({{200, 200}, {250, 240}}, kShift);
    const ArtboardPoint moved = centreOf(art) - ArtboardPoint{200, 200};
    EXPECT_NEAR(screenAngle(moved), -45, 1e-9);
    EXPECT_NEAR(std::hypot(moved.x, moved.y), std::hypot(50, 40), 1e-9);
}

TEST_F(ToolsTest, ADragInAnOrthographicViewMovesTheSelectionAsProjectingThatFaceWould) {
    gGlobals.useRefPts = true;
    gGlobals.commonQorPt = {600, 100};
    gGlobals.commonLeftPt = {100, 100};
    gGlobals.commonRightPt = {100, 400};
    gGlobals.commonTopLeftPt = {400, 400};
    gGlobals.commonTopRightPt = {400, 700};
    struct Case {
        ArtboardPoint press;
        int plane;  // the plane that projects the view's face
    };
    const Case cases[] = {{{110, 110}, 9}, {{110, 390}, 10}, {{410, 390}, 7}, {{410, 690}, 8}};
    const ArtboardPoint d{10, 6};
    for (const Case& c : cases) {
        hdi::core::Art art = square({700, 300}, 40);
        select(P::kQorTool);
        session.hover(c.press);
        const ArtboardPoint before = centreOf(art);
        gesture({c.press, {c.press.x + d.x, c.press.y + d.y}});
        const ArtboardPoint moved = centreOf(art) - before;
        const qor::Projection v = gGlobals.currentProjection;
        const ArtboardPoint pin{0, 0};
        const ArtboardPoint want = qor::projectPoint(d, pin, c.plane, v) - qor::projectPoint(pin, pin, c.plane, v);
        EXPECT_NEAR(moved.x, want.x, 1e-6) << "plane " << c.plane;
        EXPECT_NEAR(moved.y, want.y, 1e-6) << "plane " << c.plane;
        host().runEvent([&] { art.dispose(); });
    }
}

TEST_F(ToolsTest, ADragByTenInTheLeftViewMovesTenForeshortenedAlongX) {
    gGlobals.useRefPts = true;
    gGlobals.commonQorPt = {600, 100};
    gGlobals.commonLeftPt = {100, 100};
    hdi::core::Art art = square({700, 300}, 40);
    select(P::kQorTool);
    gesture({{105, 105}, {115, 105}});
    const ArtboardPoint moved = centreOf(art) - ArtboardPoint{700, 300};
    // Isometric: every axis is foreshortened to sqrt(2/3); the X axis leaves the common point at 30 degrees
    // below the horizontal, to one side or the other.
    EXPECT_NEAR(std::hypot(moved.x, moved.y), 10 * std::sqrt(2.0 / 3.0), 1e-4);
    EXPECT_NEAR(lineDifference(screenAngle(moved), -30) * lineDifference(screenAngle(moved), 30), 0, 1e-3);
}

TEST_F(ToolsTest, ACtrlDragInTheTopLeftViewMovesTheMarkersAndKeepsThemWithTheDocument) {
    gGlobals.useRefPts = true;
    gGlobals.commonQorPt = {600, 100};
    gGlobals.commonTopLeftPt = {100, 100};
    gGlobals.commonLeftPt = {100, 300};
    gGlobals.commonRightPt = hdi::core::kUnsetPoint;
    gGlobals.commonTopRightPt = {400, 100};
    session.setRecording(true);
    hdi::core::Art art = square({700, 300}, 40);
    select(P::kQorTool);
    session.hover({100, 100});
    ASSERT_EQ(plugin().viewAtPoint, 1);
    // With Ctrl the drag is measured from the view's marker.
    const double dx = 12, dy = -7;
    gesture({{101, 101}, {100 + dx, 100 + dy}}, kCtrl);
    EXPECT_EQ(gGlobals.commonTopLeftPt, (ArtboardPoint{100 + dx, 100 + dy}));
    EXPECT_EQ(gGlobals.commonTopRightPt, (ArtboardPoint{400 - dy, 100 + dx}));
    EXPECT_EQ(gGlobals.commonLeftPt, (ArtboardPoint{100 + dx, 300}));
    EXPECT_TRUE(hdi::core::isUnset(gGlobals.commonRightPt));
    const ArtboardPoint qorMove = qor::referenceMove(1, dx, dy, gGlobals.currentProjection);
    EXPECT_NEAR(gGlobals.commonQorPt.x, 600 + qorMove.x, 1e-9);
    EXPECT_EQ(centreOf(art), (ArtboardPoint{700, 300}));  // the art stays
    EXPECT_TRUE(session.recordedActions().empty());
    // The document settings hold the moved marker at once.
    double x = 0;
    hdi::core::ai::Dictionary dict;
    ASSERT_TRUE(hdi::core::currentDocument()->dictionary().getDictionary("mvQorDataDict", dict));
    ASSERT_TRUE(dict.getReal("commonTopLeftPt x", x));
    EXPECT_NEAR(x, 100 + dx, 1e-4);
}

TEST_F(ToolsTest, ViewsThatMoveNothingOrNotByReference) {
    // A bottom view with reference points in use moves nothing.
    gGlobals.useRefPts = true;
    gGlobals.commonQorPt = {600, 100};
    gGlobals.commonBottomLeftPt = {100, 100};
    hdi::core::Art art = square({700, 300}, 40);
    select(P::kQorTool);
    session.hover({102, 102});
    ASSERT_EQ(plugin().viewAtPoint, 5);
    gesture({{102, 102}, {140, 130}});
    EXPECT_EQ(centreOf(art), (ArtboardPoint{700, 300}));

    // With reference points off a zone under the pointer is no reference: the move follows the axis.
    gGlobals.useRefPts = false;
    qor::defineViewZone(gGlobals, 3, {0, 0, 300, 300}, 1);
    session.hover({150, 150});
    ASSERT_EQ(plugin().viewAtPoint, 3);
    gesture({{150, 150}, {150, 190}});
    const ArtboardPoint moved = centreOf(art) - ArtboardPoint{700, 300};
    EXPECT_NEAR(moved.x, 0, 1e-9);
    EXPECT_NEAR(moved.y, 40, 1e-9);  // straight down the Y axis, the pointer's distance
}

TEST_F(ToolsTest, TheQorToolsHints) {
    gGlobals.useHelpText = true;
    gGlobals.useHelpTextPanel = gGlobals.copyArt = false;
    select(P::kQorTool);
    session.hover({10, 10});
    EXPECT_EQ(plugin().toolFrame.hintText,
              "Click to define a view marker\nDrag to move a marker\nDrag to move artwork in qor view\n"
              "Drag in ortho view to move by reference in qor view\nAlt drag to copy artwork");
    gGlobals.useRefPts = false;
    session.mouseDown({10, 10});
    session.dragTo({40, 10});
    EXPECT_EQ(plugin().toolFrame.hintText, "Drag to move artwork along axis\nAlt drag to copy artwork along axis");
    session.dragTo({50, 10}, kCtrl);
    EXPECT_EQ(plugin().toolFrame.hintText, "You must enable reference points in order to move them\n");
    session.mouseUp({50, 10});
}

}  // namespace toolstest
