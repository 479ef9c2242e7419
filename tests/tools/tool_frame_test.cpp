// The frame every tool stands on: the face code on select and its Alt cycle, the deselect variants, the
// gesture flags, click versus drag, double clicks on the host's clock, and the keys a gesture leaves behind.

#include "tools_fixture.h"

#include "platform/framework/annotation.h"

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
        {P::kLineTool, 8, 8},    {P::kArcTool, 3, 3},    {P::kQorTool, 9, 9},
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
        // The Arc tool alone keeps the flags as they were.
        EXPECT_EQ(gGlobals.mouseDown, c.tool == P::kArcTool) << plugin().tools[c.tool].title();
        EXPECT_TRUE(plugin().annotator.isActive());
    }
}

TEST_F(ToolsTest, EachAltPressAndReleaseStepsTheFaceAndTheCubeFollowsIt) {
    select(P::kRectTool);
    plugin().faceCode = 1;
    const hdi::core::ArtboardPoint at{200, 200};
    struct Step {
        std::int32_t face;
        int cube, bottomCube;
    };
    const Step steps[] = {{4, 22016, 22028}, {7, 22020, 22032}, {1, 22012, 22024}};
    for (bool below : {false, true}) {
        host().runEvent([&] { plugin().setProjectionFromTiltTurn(below ? -30 : 30, 40); });
        for (const Step& s : steps) {
            session.hover(at, kAlt);
            session.hover(at, 0);
            EXPECT_EQ(plugin().faceCode, s.face);
            const auto cubes = opsOf(draw(), DrawOp::Image, below ? s.bottomCube : s.cube);
            ASSERT_EQ(cubes.size(), 1u) << "face " << s.face << (below ? " from below" : "");
            EXPECT_DOUBLE_EQ(cubes[0].opacity, 0.4);
            const hdi::core::Point cursor = doc().view().artboardToView(at);
            EXPECT_DOUBLE_EQ(cubes[0].points[0].first, cursor.x + 16);
            EXPECT_DOUBLE_EQ(cubes[0].points[0].second, cursor.y - 32);
        }
    }
    // Hovering without Alt changes nothing.
    session.hover(at, 0);
    EXPECT_EQ(plugin().faceCode, 1);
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
        {P::kEllipseTool, true, true, false, true, false},     {P::kArcTool, false, true, true, false, false},
        {P::kShearTool, true, true, false, false, false},
    };
    gGlobals.useRefPts = gGlobals.alwaysShowRefPts = false;
    hdi::core::Art art = square({50, 50}, 20);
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
        // The arrow keys stay for the panels' fields.
        EXPECT_TRUE(keyRegistered(300)) << name;
    }
    // Reference points in use keep the annotator for every tool.
    gGlobals.useRefPts = true;
    select(P::kMeasureTool);
    host().runEvent([&] { host().deselectTool(); });
    EXPECT_TRUE(plugin().annotator.isActive());
}

TEST_F(ToolsTest, AMouseUpWithinSnapDistanceIsAClickEvenAfterSmallDrags) {
    select(P::kScaleTool);
    session.mouseDown({100, 100});
    EXPECT_TRUE(session.dragTo({102.5, 100}));
    EXPECT_TRUE(gGlobals.dragged);
    session.mouseUp({102.5, 100});
    EXPECT_DOUBLE_EQ(gGlobals.anchorPoint.x, 100);  // a click of the Scale tool sets its anchor
    EXPECT_FALSE(gGlobals.mouseDown || gGlobals.dragged);

    session.advanceClock(1);
    gGlobals.anchorPoint = hdi::core::kUnsetPoint;
    gesture({{100, 100}, {110, 100}});
    EXPECT_TRUE(hdi::core::isUnset(gGlobals.anchorPoint));
    EXPECT_FALSE(gGlobals.mouseDown || gGlobals.dragged);

    // At zoom 2 the same 3 pixels are 1.5 points.
    doc().view().setZoom(2);
    session.advanceClock(1);
    gesture({{100, 100}, {102, 100}});
    EXPECT_TRUE(hdi::core::isUnset(gGlobals.anchorPoint));
}

TEST_F(ToolsTest, TwoScaleClicksApartByLessThanThreeTenthsOpenTheDialog) {
    struct Case {
        double gap;
        std::uint32_t secondModifiers;
        bool opens;
    };
    const Case cases[] = {{0.25, 0, true}, {0.35, 0, false}, {0.35, kAlt, true}};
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

TEST_F(ToolsTest, AGestureHoldsTheDragKeysAndLeavesTheArrowKeysForThePanels) {
    select(P::kLineTool);
    session.mouseDown({10, 10});
    for (char letter : {'A', 'R', 'C', 'E', 'W', 'H', 'J'}) EXPECT_TRUE(keyRegistered(2100 + 10 * (letter - 'A' + 1)));
    session.mouseUp({10, 10});
    EXPECT_FALSE(keyRegistered(2110));
    for (int arrow : {300, 310, 320, 330}) EXPECT_TRUE(keyRegistered(arrow)) << arrow;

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
