// The Zone tool (defining zones through the dialog, resizing by handles, Alt-click common points) and the
// Measure tool (readouts, angle mode, history), driven through the host's gestures.

#include "tools_fixture.h"

#include "engine/view_zones.h"
#include "tools/drag_keys.h"
#include "tools/measure_state.h"
#include "tools/tool_frame_state.h"
#include "tools/zone_tool_state.h"
#include "platform/host/runtime/host_edits.h"
#include "platform/host/ui/interface.h"

#include <cmath>
#include <functional>
#include <memory>

namespace toolstest {

using P = qor::Plugin;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;

namespace {
void defineLeftZone(ArtboardRect r) {
    qor::defineViewZone(gGlobals, 3, r, 1);
}
}  // namespace

TEST_F(ToolsTest, ADragOnEmptyCanvasDefinesTheZoneTheDialogNames) {
    session.ui().onDialog("Define a projection zone",
                          [](qorhost::Interface& ui, QorHandle d) { ui.click(ui.find(d, "Left")); }, true);
    select(P::kZoneTool);
    gesture({{100, 100}, {150, 140}, {300, 260}});
    EXPECT_TRUE(session.ui().failures().empty());
    const qor::ViewZone& z = gGlobals.viewZones[3];
    EXPECT_FALSE(z.isEmpty);
    EXPECT_EQ(z.bounds, ArtboardRect(100, 100, 300, 260));
    EXPECT_EQ(gGlobals.commonLeftPt, ArtboardPoint(200, 180));  // unset before: moved to the centre
    EXPECT_EQ(plugin().zoneTool.state, 0);
}

TEST_F(ToolsTest, ZoneHandlesMoveTheirEdgesAndAZoneNeverTurnsInsideOut) {
    struct Case {
        ArtboardPoint press;
        ArtboardPoint offset;
        ArtboardRect expected;
    };
    // Zone 100..300 x 100..260; handles at corners and edge middles.
    const Case cases[] = {
        {{300, 260}, {20, 10}, {100, 100, 320, 270}},   // bottom-right: bottom and right only
        {{200, 100}, {7, -30}, {100, 70, 300, 260}},    // top-middle: top only
        {{100, 180}, {-15, 9}, {85, 100, 300, 260}},    // middle-left: left only
        {{200, 180}, {25, -5}, {125, 95, 325, 255}},    // inside: a move
        {{100, 100}, {260, 200}, {300, 260, 360, 300}}, // top-left dragged past the opposite corner
    };
    select(P::kZoneTool);
    for (const Case& c : cases) {
        defineLeftZone({100, 100, 300, 260});
        session.hover(c.press);
        gesture({c.press, c.press + ArtboardPoint{c.offset.x / 2, c.offset.y / 2}, c.press + c.offset});
        const ArtboardRect b = gGlobals.viewZones[3].bounds;
        EXPECT_EQ(b, c.expected) << c.press.x << "," << c.press.y;
        EXPECT_LE(b.left, b.right);
        EXPECT_LE(b.top, b.bottom);
    }
}

TEST_F(ToolsTest, AltClickPlacesTheCommonPointAndAMovedZoneTakesItsPointAlong) {
    defineLeftZone({100, 100, 300, 260});
    select(P::kZoneTool);
    session.hover({150, 150}, kAlt);
    gesture({{150, 150}, {151, 150}}, kAlt);
    EXPECT_EQ(gGlobals.commonLeftPt, ArtboardPoint(151, 150));
    // Moved so the point falls outside: the point jumps to the zone's centre.
    session.hover({200, 180});
    gesture({{200, 180}, {300, 200}, {400, 180}});
    EXPECT_EQ(gGlobals.viewZones[3].bounds, ArtboardRect(300, 100, 500, 260));
    EXPECT_EQ(gGlobals.commonLeftPt, ArtboardPoint(400, 180));
    // A point still inside stays.
    gGlobals.commonLeftPt = {420, 150};
    session.hover({400, 180});
    gesture({{400, 180}, {405, 185}, {410, 180}});
    EXPECT_EQ(gGlobals.commonLeftPt, ArtboardPoint(420, 150));
}

TEST_F(ToolsTest, MeasureReadoutsForADistanceAndAnAngle) {
    select(P::kMeasureTool);
    const qor::MeasureState& m = plugin().measure;
    // A horizontal page drag of 100 points: the page reads it whole.
    session.mouseDown({100, 300});
    session.dragTo({200, 300});
    EXPECT_EQ(plugin().toolFrame.hintReadout, "Ortho face, 100 pt at 0°");
    EXPECT_EQ(m.lastMeasuredDistance, "100 pt");
    // Up switches the readout to the top face, Left to the left face.
    ASSERT_TRUE(session.pressKey(qor::kKeyUp));
    session.dragTo({200, 300});
    EXPECT_EQ(plugin().toolFrame.hintReadout.rfind("Top face, ", 0), 0u) << plugin().toolFrame.hintReadout;
    session.mouseUp({200, 300});
    EXPECT_FALSE(gGlobals.mouseDown || gGlobals.dragged);
    EXPECT_EQ(m.measurementHistory.rfind("Ortho  100 pt @ 0°\nLeft   ", 0), 0u) << m.measurementHistory;
    EXPECT_NE(m.measurementHistory.find("\nTop    "), std::string::npos);
    EXPECT_EQ(m.measurementHistory.substr(m.measurementHistory.size() - 2), "\n\n");

    // Isometric symmetry: Alt drags of one length along the two side axes read the same on their faces.
    gesture({{100, 300}, {100 + 80 * std::cos(M_PI / 6), 300 - 80 * std::sin(M_PI / 6)}}, kAlt);
    const std::string right = m.distances[qor::kRightValue];
    gesture({{100, 300}, {100 - 80 * std::cos(M_PI / 6), 300 - 80 * std::sin(M_PI / 6)}}, kAlt);
    EXPECT_EQ(m.distances[qor::kLeftValue], right);
    EXPECT_NE(right, "80 pt");  // the face distance is the true length, not the page length

    // A click sets the arc centre; the next drag measures the angle between two directions about it.
    session.mouseDown({100, 300});
    session.mouseUp({100, 300});
    EXPECT_EQ(gGlobals.toolState, 1);
    EXPECT_FALSE(gGlobals.mouseDown);
    session.hover({200, 300});
    EXPECT_EQ(plugin().toolFrame.hintText.rfind("Click and drag to draw an arc to measure", 0), 0u);
    session.mouseDown({200, 300});
    session.dragTo({100, 200}, kShift);
    EXPECT_EQ(m.angles[qor::kOrthoValue], "90°");
    EXPECT_EQ(m.distances[qor::kOrthoValue], "");
    EXPECT_EQ(plugin().toolFrame.hintReadout, "Ortho face, 90°");
    session.mouseUp({100, 200}, kShift);
    EXPECT_EQ(gGlobals.anchorPoint, hdi::core::kUnsetPoint);
    EXPECT_EQ(m.measurementHistory.rfind("Ortho   @ 90°\n", 0), 0u) << m.measurementHistory;
}

TEST_F(ToolsTest, WithANegativeTiltTheMeasureToolSaysBottom) {
    host().runEvent([&] { plugin().setProjectionFromTiltTurn(-30, 45); });
    select(P::kMeasureTool);
    session.mouseDown({100, 300});
    session.dragTo({150, 260});
    ASSERT_TRUE(session.pressKey(qor::kKeyUp));
    session.dragTo({160, 260});
    EXPECT_EQ(plugin().toolFrame.hintReadout.rfind("Bottom face, ", 0), 0u) << plugin().toolFrame.hintReadout;
    session.mouseUp({160, 260});
    EXPECT_NE(plugin().measure.measurementHistory.find("\nBottom "), std::string::npos);
}

// The arc centre belongs to the document it was clicked in: another document made current, made new, opened or
// left current by a close forgets it, and the next drag measures a distance. Within the document (the host's
// Move, Undo, Redo) it stays, and the next drag measures the angle about it.
TEST_F(ToolsTest, AChangeOfDocumentForgetsTheArcCentre) {
    const std::string first = doc().title();
    square({400, 400}, 20);
    std::string why;
    const auto move = [&] {
        return session.transform("Move", [](qorhost::Document& d) { return qorhost::edits::move(d, 5, 0); }, &why);
    };
    struct Case {
        const char* what;
        std::function<bool()> act;
        bool forgets;
    };
    const Case cases[] = {
        {"host Move", move, false},
        {"Undo", [&] { return session.undo(); }, false},
        {"Redo", [&] { return session.redo(); }, false},
        {"a new document", [&] { return &session.newDocument("Second") != nullptr; }, true},
        {"the first made current again", [&] { return session.activateDocument(first); }, true},
        {"a document opened", [&] { return &session.addDocument(std::make_unique<qorhost::Document>("Third")) != nullptr; }, true},
        {"the one opened closed", [&] { return session.closeDocument(); }, true},
    };
    select(P::kMeasureTool);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.mouseDown({100, 300});
        session.mouseUp({100, 300});
        ASSERT_EQ(gGlobals.toolState, 1);
        ASSERT_TRUE(c.act()) << why;
        session.hover({200, 300});
        session.mouseDown({200, 300});
        session.dragTo({200, 200});
        if (c.forgets) {
            EXPECT_EQ(plugin().toolFrame.hintReadout, "Ortho face, 100 pt at 90°");
        } else {
            EXPECT_EQ(plugin().measure.angles[qor::kOrthoValue], "45°");
            EXPECT_EQ(plugin().toolFrame.hintReadout.rfind("Right face, ", 0), 0u) << plugin().toolFrame.hintReadout;
        }
        session.mouseUp({200, 200});
    }
}

}  // namespace toolstest
