// The annotator's drawing, read from the host's recording of the draw calls: the hint beside the cursor or
// in the box at the top, the key help box, the one-shot inputs, the preview lines by their point counts and
// the view zones.

#include "tools_fixture.h"

#include "engine/view_zones.h"
#include "tools/tool_frame_state.h"

namespace toolstest {

using P = qor::Plugin;
using qorhost::DrawOp;

namespace {
std::vector<DrawOp> texts(const std::vector<DrawOp>& ops) { return opsOf(ops, DrawOp::Text); }
// Compares whole texts: a word inside a longer or multi-line text does not count, so the toggle
// column has to be asked for with its line breaks.
bool hasText(const std::vector<DrawOp>& ops, const std::string& t) {
    for (const DrawOp& op : texts(ops))
        if (op.text == t) return true;
    return false;
}
}  // namespace

TEST_F(ToolsTest, TheHintIsDrawnBesideTheCursorWithTheToggleLettersToItsLeft) {
    // Sets both the toggles that are on and those that are off, because the exact letters in the
    // column are checked below.
    gGlobals.useHelpText = true;
    gGlobals.useHelpTextPanel = false;
    gGlobals.useRefPts = gGlobals.copyArt = true;
    gGlobals.rotateEllipses = gGlobals.extrudeApplyWt = gGlobals.useAuxProjectionForTools = false;
    gGlobals.autoConcatLines = true;
    select(P::kLineTool);
    const hdi::core::ArtboardPoint at{300, 200};
    session.hover(at);
    const hdi::core::Point c = doc().view().artboardToView(at);
    plugin().toolFrame.hintReadout = "Stroke wt. 0.5";
    // The leading line break and the empty line in the middle are there to be dropped: the
    // expected text has the readout first and then the hint, with no blank lines.
    plugin().toolFrame.hintText = "\nDrag to draw\n\nShift to snap";
    const auto ops = texts(draw());
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].text, "Stroke wt. 0.5\nDrag to draw\nShift to snap");
    EXPECT_EQ(ops[0].points[0], std::make_pair(c.x + 8, c.y + 8));
    EXPECT_EQ(ops[0].fontKind, 5);
    EXPECT_DOUBLE_EQ(ops[0].fontSize, 9);
    EXPECT_DOUBLE_EQ(ops[0].r, 1);  // the default help colour is red
    EXPECT_EQ(ops[1].text, "R\nC\nJ");
    // Only a bound is checked for x, while y has to match the hint's exactly, so the two texts
    // start level.
    EXPECT_LT(ops[1].points[0].first, c.x - 8);
    EXPECT_EQ(ops[1].points[0].second, c.y + 8);
    // Everything was one-shot.
    EXPECT_TRUE(texts(draw()).empty());

    // The Rectangle tool has no J.
    select(P::kRectTool);
    // The draws above used up the hint, so the new tool needs one of its own.
    plugin().toolFrame.hintText = "Drag";
    EXPECT_TRUE(hasText(draw(), "R\nC"));
}

TEST_F(ToolsTest, TheTopBoxHoldsTheHintAndHoveringItShowsTheKeyHelp) {
    gGlobals.useHelpText = gGlobals.useHelpTextPanel = true;
    gGlobals.copyArt = true;
    select(P::kQorTool);
    const hdi::core::Rect visible = doc().view().visibleRect();
    // Near the bottom left corner, away from the box at the top: with the cursor over the box the
    // key help would take the hint's place.
    session.hover(doc().view().viewToArtboard({visible.left + 5, visible.bottom - 5}));
    plugin().toolFrame.hintText = "one\ntwo\nthree";
    auto ops = draw();
    const auto boxes = opsOf(ops, DrawOp::Rect);
    ASSERT_GE(boxes.size(), 2u);
    // The box is 320 wide and centred, hence 160 to the left of the middle.
    const double left = (visible.left + visible.right) / 2 - 160, top = visible.top + 20;
    EXPECT_EQ(boxes[0].points[0], std::make_pair(left, top));
    // Three lines of hint make a box 5 * 16 - 8 = 72 pixels high.
    EXPECT_EQ(boxes[0].points[1], std::make_pair(left + 320, top + 5 * 16 - 8));
    EXPECT_TRUE(boxes[0].filled);
    EXPECT_DOUBLE_EQ(boxes[0].g, 0.85);
    EXPECT_EQ(boxes[1].points[0], std::make_pair(left - 36, top));  // the toggle column, touching it
    EXPECT_EQ(boxes[1].points[1], std::make_pair(left, top + 112));
    const auto lines = texts(ops);
    // Three hint lines and the toggle column. In the box each line is a text of its own, unlike
    // the hint beside the cursor, which is one text with line breaks.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].text, "three");
    // Lines are 16 apart, so the third lies 32 below the first.
    EXPECT_EQ(lines[2].points[0], std::make_pair(left + 16, top + 11 + 32));

    // Over the box: the key help box of ten lines, 192 pixels high.
    session.hover(doc().view().viewToArtboard({left + 100, top + 10}));
    // Given again so that the last check means something: there is a hint to draw, and the key
    // help replaces it.
    plugin().toolFrame.hintText = "one";
    ops = draw();
    const auto help = opsOf(ops, DrawOp::Rect);
    EXPECT_EQ(help[0].points[1].second - help[0].points[0].second, 192);
    EXPECT_TRUE(hasText(ops, "Press these keys while dragging"));
    EXPECT_TRUE(hasText(ops, "H:   Help text display"));
    EXPECT_FALSE(hasText(ops, "one"));
}

TEST_F(ToolsTest, WithoutHelpTextTheFaceCubeAndPreviewsAreStillDrawn) {
    gGlobals.useHelpText = false;
    select(P::kRectTool);
    plugin().faceCode = 1;
    session.hover({100, 100});
    plugin().toolFrame.hintText = "hint";
    plugin().toolFrame.previewPoints = {{0, 0}, {10, 10}};
    const auto ops = draw();
    EXPECT_TRUE(texts(ops).empty());
    EXPECT_EQ(opsOf(ops, DrawOp::Image, 22012).size(), 1u);
    EXPECT_EQ(opsOf(ops, DrawOp::Line).size(), 1u);
    // The hint is used up even though it was not drawn, so it cannot turn up later when help text
    // is switched on.
    EXPECT_TRUE(plugin().toolFrame.hintText.empty());
}

TEST_F(ToolsTest, PreviewLinesByTheirPointCountAndFace) {
    select(P::kScaleTool);
    struct Case {
        std::size_t points;
        std::int32_t face;
        std::size_t lines;
        double r, g, b, opacity;
    };
    // Two points make one line, up to eight points and four lines. 48 points make two lines and an
    // outline, and 3 points make nothing. The colour depends on the count as well as the face:
    // face 5 is blue with 6 points but grey with 48. The colours in the last row are not compared,
    // because it has no lines.
    const Case cases[] = {
        {2, 7, 1, 0, 0, 1, 0.5},    {4, 1, 2, 1, 0, 0, 0.7},    {6, 5, 3, 0, 0, 1, 0.5},  {6, 9, 3, 0, 1, 0, 1},
        {8, 3, 4, 1, 0, 0, 0.2},    {8, 10, 4, 0.5, 0.5, 0.5, 0.2}, {48, 4, 2, 0, 0, 1, 0.2}, {48, 5, 2, 0.5, 0.5, 0.5, 0.2},
        {3, 1, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        plugin().faceCode = c.face;
        std::vector<hdi::core::Point> pts;
        // Points on a parabola are all different, so a coordinate pair tells which point of the
        // list was used.
        for (std::size_t i = 0; i < c.points; ++i) pts.push_back({double(i), double(i * i)});
        plugin().toolFrame.previewPoints = pts;
        const auto ops = draw();
        const auto lines = opsOf(ops, DrawOp::Line);
        ASSERT_EQ(lines.size(), c.lines) << c.points << " points, face " << c.face;
        if (c.lines) {
            const DrawOp& l = lines.back();
            EXPECT_EQ(std::make_tuple(l.r, l.g, l.b, l.opacity), std::make_tuple(c.r, c.g, c.b, c.opacity))
                << c.points << " points, face " << c.face;
        }
        // A count that draws nothing is kept for a later draw.
        EXPECT_EQ(plugin().toolFrame.previewPoints.size(), c.lines ? 0u : c.points);
        if (c.points == 48) {
            const auto outline = opsOf(ops, DrawOp::Polygon);
            ASSERT_EQ(outline.size(), 1u);
            EXPECT_FALSE(outline[0].filled);
            EXPECT_DOUBLE_EQ(outline[0].opacity, 0.1);
            // (24, 576) is point 24, halfway through the 48, so the first line runs to the far
            // side of the outline.
            EXPECT_EQ(lines[0].points[1], std::make_pair(24.0, 576.0));
        }
    }
}

TEST_F(ToolsTest, ZonesAreNamedAndFramedWhileVisibleAndHotUnderTheZoneTool) {
    const hdi::core::Rect visible = doc().view().visibleRect();
    // The zones are placed from the visible corner in artboard coordinates, so the test does not
    // depend on where the view is scrolled.
    const hdi::core::ArtboardPoint origin = doc().view().viewToArtboard({visible.left, visible.top});
    // Zone 3 lies 100 in from the corner and is 200 by 150. Zone 4 ends 4000 to the left of the
    // visible area. They are the ones expected as "Left view" and "Right view".
    qor::defineViewZone(gGlobals, 3, {origin.x + 100, origin.y + 100, origin.x + 300, origin.y + 250}, 1);
    qor::defineViewZone(gGlobals, 4, {origin.x - 5000, origin.y, origin.x - 4000, origin.y + 100}, 1);
    gGlobals.alwaysShowRefPts = false;
    select(P::kZoneTool);
    // Inside zone 3, which spans 100 to 300 across and 100 to 250 down from the corner, so that
    // zone is hot.
    session.hover({origin.x + 150, origin.y + 150});
    auto ops = draw();
    EXPECT_TRUE(hasText(ops, "Left view"));
    EXPECT_FALSE(hasText(ops, "Right view"));  // outside the visible area
    const auto frames = opsOf(ops, DrawOp::Rect);
    ASSERT_GE(frames.size(), 2u + 16u);  // two frames and the eight handles, filled then outlined
    EXPECT_DOUBLE_EQ(frames[0].lineWidth, 3);
    EXPECT_DOUBLE_EQ(frames[0].b, 1);  // hot: blue
    // The second frame's corner is 3 further out both ways.
    EXPECT_EQ(frames[1].points[0], std::make_pair(frames[0].points[0].first - 3, frames[0].points[0].second - 3));

    // Away from it the frame is grey and has no handles; under the Line tool no zone is drawn.
    session.hover({origin.x + 600, origin.y + 600});
    ops = draw();
    // Exactly the two frames: a handle left over from the hot state would raise the count.
    EXPECT_EQ(opsOf(ops, DrawOp::Rect).size(), 2u);
    EXPECT_DOUBLE_EQ(opsOf(ops, DrawOp::Rect)[0].r, 0.75);
    select(P::kLineTool);
    EXPECT_FALSE(hasText(draw(), "Left view"));
}

TEST_F(ToolsTest, ReferencePointIconsWithTheQorTool) {
    gGlobals.alwaysShowRefPts = false;
    gGlobals.commonQorPt = {100, 100};
    gGlobals.commonLeftPt = {40, 60};
    select(P::kQorTool);
    const auto ops = draw();
    const auto qor = opsOf(ops, DrawOp::Image, 22000), left = opsOf(ops, DrawOp::Image, 22003);
    ASSERT_EQ(qor.size(), 1u);
    ASSERT_EQ(left.size(), 1u);
    const hdi::core::Point v = doc().view().artboardToView({40, 60});
    // The icon's corner is offset in view pixels, after the point has been converted from the
    // artboard.
    EXPECT_EQ(left[0].points[0], std::make_pair(v.x - 21, v.y - 21));
    EXPECT_TRUE(opsOf(ops, DrawOp::Image, 22004).empty());
    select(P::kLineTool);
    // With alwaysShowRefPts off the icons depend on the tool, so the same points show nothing
    // under the Line tool.
    EXPECT_TRUE(opsOf(draw(), DrawOp::Image, 22000).empty());
}

TEST_F(ToolsTest, NothingIsDrawnWithoutADocumentAndTheInputsWait) {
    select(P::kLineTool);
    // Set before the document closes. The draw with no document must leave it in place, where a
    // normal draw would use it up.
    plugin().toolFrame.hintText = "waiting";
    session.closeDocument();
    EXPECT_TRUE(draw().empty());
    EXPECT_EQ(plugin().toolFrame.hintText, "waiting");
}

}  // namespace toolstest
