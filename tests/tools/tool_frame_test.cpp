// The frame every tool stands on: the face code on select and its Alt cycle, the deselect variants, the
// gesture flags, click versus drag, double clicks on the host's clock, and the keys a gesture leaves behind.

#include "tools_fixture.h"

#include "platform/framework/annotation.h"
#include "platform/framework/current_document.h"
#include "platform/host/ui/interface.h"
#include "tools/tool_frame_state.h"
#include "ui/interface_state.h"

#include <cmath>

namespace toolstest {

using P = qor::Plugin;
using qorhost::DrawOp;

TEST_F(ToolsTest, SelectingAToolSettlesTheFaceCodeArmsTheAltLatchAndClearsTheFlags) {
    struct Case {
        P::ToolIndex tool;
        std::int32_t in, out;
    };
    const Case cases[] = {
        {P::kRotateTool, 8, 10}, {P::kScaleTool, 10, 1}, {P::kRectTool, 6, 4},  {P::kEllipseTool, 9, 7},
        {P::kScaleTool, 2, 1},   {P::kShearTool, 4, 4},  {P::kShearTool, 5, 10}, {P::kRotateTool, 7, 7},
        {P::kLineTool, 8, 8},    {P::kArcTool, 3, 1},    {P::kArcTool, 10, 1},
        {P::kArcTool, 5, 4},     {P::kQorTool, 9, 9},
    };
    for (const Case& c : cases) {
        select(P::kZoneTool);  // a different tool first, so the next one is selected afresh
        plugin().faceCode = c.in;
        plugin().toolFrame.altLatch = false;
        gGlobals.mouseDown = gGlobals.shiftKey = true;
        select(c.tool);
        EXPECT_EQ(plugin().faceCode, c.out) << plugin().tools[c.tool].title() << " with " << c.in;
        EXPECT_TRUE(plugin().toolFrame.altLatch);
        EXPECT_EQ(plugin().currentToolNumber, plugin().toolNumbers[c.tool]);
        EXPECT_FALSE(gGlobals.mouseDown) << plugin().tools[c.tool].title();
        EXPECT_TRUE(plugin().annotator.isActive());
    }
}

TEST_F(ToolsTest, EachAltPressAndReleaseStepsTheFaceAndTheCubeFollowsIt) {
    const hdi::core::ArtboardPoint at{200, 200};
    struct Step {
        std::int32_t face;
        int cube, bottomCube;
    };
    const Step steps[] = {{4, 22016, 22028}, {7, 22020, 22032}, {1, 22012, 22024}};
    // Every face tool hovers through the one cycle (nothing is selected, so the transform tools only hint).
    for (P::ToolIndex tool : {P::kRectTool, P::kEllipseTool, P::kArcTool, P::kScaleTool, P::kRotateTool, P::kShearTool}) {
        select(tool);
        plugin().faceCode = 1;
        const std::string name = plugin().tools[tool].title();
        for (bool below : {false, true}) {
            host().runEvent([&] { plugin().setProjectionFromTiltTurn(below ? -30 : 30, 40); });
            for (const Step& s : steps) {
                session.hover(at, kAlt);
                session.hover(at, 0);
                EXPECT_EQ(plugin().faceCode, s.face) << name;
                const auto cubes = opsOf(draw(), DrawOp::Image, below ? s.bottomCube : s.cube);
                ASSERT_EQ(cubes.size(), 1u) << name << ", face " << s.face << (below ? " from below" : "");
                EXPECT_DOUBLE_EQ(cubes[0].opacity, 0.4);
                const hdi::core::Point cursor = doc().view().artboardToView(at);
                EXPECT_DOUBLE_EQ(cubes[0].points[0].first, cursor.x + 16);
                EXPECT_DOUBLE_EQ(cubes[0].points[0].second, cursor.y - 32);
            }
        }
        // Hovering without Alt changes nothing.
        session.hover(at, 0);
        EXPECT_EQ(plugin().faceCode, 1) << name;
    }
}

TEST_F(ToolsTest, WithTheAuxiliaryProjectionTheFaceToolsWorkOnFaceFourWithoutACube) {
    gGlobals.useAuxProjectionForTools = true;
    for (P::ToolIndex tool : {P::kRectTool, P::kScaleTool, P::kShearTool}) {
        select(tool);
        plugin().faceCode = 7;
        session.hover({100, 100}, 0);
        EXPECT_EQ(plugin().faceCode, tool == P::kShearTool ? 7 : 4) << plugin().tools[tool].title();
        EXPECT_TRUE(opsOf(draw(), DrawOp::Image).empty()) << plugin().tools[tool].title();
    }
}

TEST_F(ToolsTest, TheSixDeselectVariants) {
    struct Case {
        P::ToolIndex tool;  // deselected (its deselect variant)
        bool clearsNumber, redraws, forgetsHitArt, dropsDragKeys, keepsAnnotator;
    };
    const Case cases[] = {
        {P::kQorTool, true, false, false, true, true},        {P::kZoneTool, true, false, false, true, true},
        {P::kExtrudeTool, true, false, false, true, true},    {P::kMeasureTool, true, false, false, true, false},
        {P::kLineTool, true, false, true, true, false},        {P::kFastenerTool, true, false, true, true, false},
        {P::kRectTool, true, true, false, true, false},        {P::kScaleTool, true, true, false, true, false},
        {P::kEllipseTool, true, true, false, true, false},     {P::kArcTool, true, true, true, false, false},
        {P::kShearTool, true, true, false, false, false},
    };
    gGlobals.useRefPts = gGlobals.alwaysShowRefPts = false;
    hdi::core::Art art = square({50, 50}, 20);
    // The tilt field has the focus, so the arrow keys are the plug-in's whatever the tool does.
    host().runEvent([&] { plugin().ui.projection.window.show(); });
    ASSERT_TRUE(session.ui().click(plugin().ui.projection[qor::proj::TiltField].handle()));
    for (const Case& c : cases) {
        select(c.tool);
        host().runEvent([&] { plugin().registerDragKeys(); });
        plugin().toolFrame.hitArt = art;
        const int before = host().invalidations();
        host().runEvent([&] { host().deselectTool(); });
        const std::string name = plugin().tools[c.tool].title();
        EXPECT_EQ(plugin().currentToolNumber == 0, c.clearsNumber) << name;
        EXPECT_EQ(host().invalidations() > before, c.redraws) << name;
        EXPECT_EQ(plugin().toolFrame.hitArt.isEmpty(), c.forgetsHitArt) << name;
        EXPECT_EQ(!keyRegistered(2110), c.dropsDragKeys) << name;
        EXPECT_EQ(plugin().annotator.isActive(), c.keepsAnnotator) << name;
        // The arrow keys stay with the focused field.
        EXPECT_TRUE(keyRegistered(300)) << name;
    }
    // Reference points in use keep the annotator for every tool.
    gGlobals.useRefPts = true;
    select(P::kMeasureTool);
    host().runEvent([&] { host().deselectTool(); });
    EXPECT_TRUE(plugin().annotator.isActive());
}

TEST_F(ToolsTest, AMouseUpWithinSnapDistanceIsAClickEvenAfterSmallDrags) {
    // The Scale tool acts only on a selection; the art lies away from the presses.
    square({400, 400}, 10);
    select(P::kScaleTool);
    session.mouseDown({100, 100});
    EXPECT_TRUE(session.dragTo({102.5, 100}));
    EXPECT_TRUE(gGlobals.dragged);
    session.mouseUp({102.5, 100});
    EXPECT_DOUBLE_EQ(gGlobals.anchorPoint.x, 100);  // a click of the Scale tool sets its anchor
    EXPECT_FALSE(gGlobals.mouseDown || gGlobals.dragged);

    session.advanceClock(1);
    gGlobals.anchorPoint = hdi::core::kUnsetPoint;
    // A drag leaves the anchor where the drag scaled about (the selection's centre), not at the press.
    gesture({{100, 100}, {110, 100}});
    EXPECT_TRUE(gGlobals.anchorPoint.equalsWithin(hdi::core::ArtboardPoint(400, 400), 1e-6));
    EXPECT_FALSE(gGlobals.mouseDown || gGlobals.dragged);

    // At zoom 2 the same 3 pixels are 1.5 points.
    doc().view().setZoom(2);
    session.advanceClock(1);
    gGlobals.anchorPoint = hdi::core::kUnsetPoint;
    gesture({{100, 100}, {102, 100}});
    EXPECT_TRUE(gGlobals.anchorPoint.equalsWithin(hdi::core::ArtboardPoint(400, 400), 1e-6));
}

TEST_F(ToolsTest, TheDrawingToolsTellAClickByXAndYTheOthersByTheDistance) {
    // Released 2.5 points right of and below the press at zoom 1 with a snap distance of 3 pixels: x and y
    // are each within it, the distance (3.54) is not. A release 3.5 points away is a drag for every tool.
    gGlobals.snapDist = 3;
    gGlobals.useRefPts = gGlobals.alwaysShowRefPts = false;
    hdi::core::Art art = square({400, 400}, 10);  // the transform tools act only on a selection
    int dialogs = 0;
    for (const char* title : {"Create Rectangle/Box", "Create Ellipse/Cylinder", "Create Arc"})
        session.ui().onDialog(title, [&](qorhost::Interface& u, QorHandle d) {
            ++dialogs;
            u.pressCancel(d);
        });
    struct Case {
        P::ToolIndex tool;
        bool clickOnDiagonal;
    };
    const Case cases[] = {{P::kRectTool, true},   {P::kEllipseTool, true},  {P::kArcTool, true},
                          {P::kScaleTool, false}, {P::kRotateTool, false}, {P::kShearTool, false},
                          {P::kMeasureTool, false}};
    double y = 0;
    for (const Case& c : cases) {
        for (const hdi::core::ArtboardPoint offset : {hdi::core::ArtboardPoint{2.5, 2.5}, {3.5, 0}}) {
            // Each gesture on clear canvas, away from what the gestures before it drew.
            y += 40;
            const hdi::core::ArtboardPoint press{100, y}, release = press + offset;
            host().runEvent([&] {
                hdi::core::currentDocument()->deselectAll();
                art.select();
            });
            select(c.tool);
            session.advanceClock(1);
            dialogs = 0;
            // Out and back with enough drag events that even the Arc tool follows the pointer.
            std::vector<hdi::core::ArtboardPoint> path{press};
            for (int i = 0; i < 8; ++i) path.push_back({130.0 + i, y + 20});
            path.push_back(release);
            gesture(path);
            bool clicked = false;
            switch (c.tool) {
            case P::kRectTool:
            case P::kEllipseTool:
            case P::kArcTool: clicked = dialogs == 1; break;
            case P::kMeasureTool: clicked = gGlobals.toolState == 1; break;  // an arc centre set
            default: clicked = gGlobals.anchorPoint == press; break;        // the anchor set at the press
            }
            const bool diagonal = offset.y != 0;
            EXPECT_EQ(clicked, diagonal && c.clickOnDiagonal)
                << plugin().tools[c.tool].title() << " released " << offset.x << ", " << offset.y << " away";
        }
    }
    EXPECT_TRUE(session.ui().failures().empty());
}

TEST_F(ToolsTest, TwoScaleClicksApartByLessThanThreeTenthsOpenTheDialog) {
    struct Case {
        double gap;
        std::uint32_t secondModifiers;
        bool opens;
    };
    const Case cases[] = {{0.25, 0, true}, {0.35, 0, false}, {0.35, kAlt, true}};
    square({400, 400}, 10);
    for (const Case& c : cases) {
        select(P::kScaleTool);
        session.advanceClock(5);
        plugin().lastNumericDialog = P::NumericDialog::None;
        gesture({{10, 10}});
        session.advanceClock(c.gap);
        gesture({{20, 30}}, c.secondModifiers);
        EXPECT_EQ(plugin().lastNumericDialog == P::NumericDialog::Scale, c.opens) << c.gap;
        EXPECT_DOUBLE_EQ(gGlobals.anchorPoint.x, 20);
        EXPECT_DOUBLE_EQ(gGlobals.anchorPoint.y, 30);
        EXPECT_FALSE(gGlobals.mouseDown || gGlobals.dragged);
    }
}

TEST_F(ToolsTest, AnAltDragOfTheRectangleToolLeavesTheFaceOnceAltIsReleased) {
    for (bool hoverWithAlt : {false, true}) {
        select(P::kRectTool);
        plugin().faceCode = 1;
        gesture({{100, 100}, {150, 140}}, kAlt);
        // Alt released before the pointer moves, or moved with Alt still held first.
        if (hoverWithAlt) session.hover({150, 141}, kAlt);
        session.hover({150, 142}, 0);
        EXPECT_EQ(plugin().faceCode, 1) << hoverWithAlt;
    }
}

TEST_F(ToolsTest, ReferencePointsAreSwitchedOffForTheDragOfTheDrawingToolsAndComeBack) {
    gGlobals.useRefPts = true;
    select(P::kEllipseTool);
    session.mouseDown({10, 10});
    session.dragTo({40, 40});
    EXPECT_FALSE(gGlobals.useRefPts);
    session.mouseUp({40, 40});
    EXPECT_TRUE(gGlobals.useRefPts);
}

TEST_F(ToolsTest, AGestureHoldsTheDragKeysAndLeavesTheArrowKeysToTheHost) {
    select(P::kLineTool);
    session.mouseDown({10, 10});
    for (char letter : {'A', 'R', 'C', 'E', 'W', 'H', 'J'}) EXPECT_TRUE(keyRegistered(2100 + 10 * (letter - 'A' + 1)));
    session.mouseUp({10, 10});
    EXPECT_FALSE(keyRegistered(2110));
    // No stepping field has the focus: the arrow keys are the host's.
    for (int arrow : {300, 310, 320, 330}) EXPECT_FALSE(keyRegistered(arrow)) << arrow;

    // The Zone tool takes no drag keys.
    select(P::kZoneTool);
    session.mouseDown({10, 10});
    EXPECT_FALSE(keyRegistered(2110));
    session.mouseUp({10, 10});
}

TEST_F(ToolsTest, AClickLeavesNoFlagSoActionsAreRecordedAfterwards) {
    select(P::kMeasureTool);
    gesture({{10, 10}});
    EXPECT_FALSE(gGlobals.mouseDown || gGlobals.dragged);
    session.setRecording(true);
    square({50, 50}, 20);
    gGlobals.downPoint = {0, 0};
    gGlobals.dragPoint = {10, 0};
    host().runEvent([&] {
        plugin().moveSelection(false);
        plugin().recordAction(6);
    });
    ASSERT_FALSE(session.recordedActions().empty());
    EXPECT_EQ(session.recordedActions().back().eventId, "Morvain_Quorvane_Move");
}

}  // namespace toolstest

namespace toolstest {

TEST_F(ToolsTest, TheCursorsOfTheFrameAndTheQorTool) {
    const int kCross = 20, kArrow = 230, kHollowArrow = 140, kHollowArrows = 150, kIso = 16004, kIsoHit2 = 16012;
    select(P::kZoneTool);
    EXPECT_EQ(host().cursorKind(), kCross);
    select(P::kQorTool);
    EXPECT_EQ(host().cursorImage(), kIso);
    square({200, 200}, 40);
    session.hover({220, 200});  // on the square's edge
    EXPECT_EQ(host().cursorImage(), kIsoHit2);
    session.hover({400, 400});
    EXPECT_EQ(host().cursorImage(), kIso);

    gGlobals.useRefPts = false;
    const std::pair<std::uint32_t, int> drags[] = {{0, kHollowArrow}, {kAlt, kHollowArrows}, {kCtrl, kArrow}};
    for (auto [modifiers, cursor] : drags) {
        session.mouseDown({200, 200}, modifiers);
        session.dragTo({240, 200}, modifiers);
        EXPECT_EQ(host().cursorKind(), cursor) << modifiers;
        session.mouseUp({240, 200}, modifiers);
        EXPECT_EQ(host().cursorImage(), kIso);
        host().runEvent([] { hdi::core::currentDocument()->refresh(); });
    }
}

TEST_F(ToolsTest, CrosshairsFollowTheAxesOrTheScreenAndMarkersAreDrawnOnce) {
    gGlobals.useXhairCursor = true;
    gGlobals.useHelpText = false;
    select(P::kTangentTool);
    const hdi::core::ArtboardPoint at{300, 300};
    session.hover(at);
    const hdi::core::Point c = doc().view().artboardToView(at);
    auto lines = opsOf(draw(), DrawOp::Line);
    ASSERT_EQ(lines.size(), 3u);
    for (const DrawOp& l : lines) {
        // Each passes through the cursor, the screen's width each way, in blue at 0.2.
        EXPECT_NEAR((l.points[0].first + l.points[1].first) / 2, c.x, 1e-6);
        EXPECT_NEAR((l.points[0].second + l.points[1].second) / 2, c.y, 1e-6);
        EXPECT_NEAR(std::hypot(l.points[1].first - c.x, l.points[1].second - c.y), 1920, 1e-6);
        EXPECT_DOUBLE_EQ(l.opacity, 0.2);
    }
    // The Y axis is vertical in every view without spin.
    EXPECT_NEAR(lines[1].points[0].first, lines[1].points[1].first, 1e-6);

    plugin().viewAtPoint = 3;  // an orthographic view: horizontal and vertical
    EXPECT_EQ(opsOf(draw(), DrawOp::Line).size(), 2u);

    plugin().toolFrame.annotationMarkers = {{{300, 300}, 1, 10, true, {1, 0, 0, 1}}, {{310, 300}, 0, 6, false, {0, 0, 1, 1}}};
    const auto ops = draw();
    const auto squares = opsOf(ops, DrawOp::Rect), circles = opsOf(ops, DrawOp::Ellipse);
    ASSERT_EQ(squares.size(), 1u);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_TRUE(squares[0].filled);
    EXPECT_EQ(squares[0].points[0], std::make_pair(c.x - 5, c.y - 5));
    EXPECT_FALSE(circles[0].filled);
    EXPECT_DOUBLE_EQ(circles[0].b, 1);
    EXPECT_TRUE(plugin().toolFrame.annotationMarkers.empty());
}

}  // namespace toolstest
