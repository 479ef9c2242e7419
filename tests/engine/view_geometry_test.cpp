/*
 * Checks the conversion and movement of points between artboard and screen, the drawing of handles
 * round a rectangle, and the reopening or splitting of a path at one of its anchors. The fixture
 * sets a known zoom and centre through the host's current view, so the expected pixels in the
 * first test follow from those two numbers. Path edits change the art handed in, and a part split
 * off comes back as the result.
 */
#include "engine/path_start.h"
#include "engine/view_geometry.h"

#include "annotation_capture.h"
#include "engine_host_fixture.h"

#include <gtest/gtest.h>

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::Point;
using hdi::core::SegPoint;

namespace {

class ViewGeometry : public enginetest::EngineHostTest {
protected:
    ViewGeometry() {
        view().setZoom(2);
        view().setCenter({100, 50});
    }
    // Fetched again at each call; a zoom set through the returned object takes effect in the
    // document's own view.
    hdi::core::DocumentView view() { return current().currentView(); }
};

void expectNear(Point got, Point want, double tol = 1e-9) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

}  // namespace

TEST_F(ViewGeometry, PointsMoveAndTurnByScreenPixelsWhateverTheZoom) {
    // The view is 1200 x 800 pixels with the artboard point (100, 50) in its middle, at twice the size.
    expectNear(qor::artboardToView({100, 50}), {600, 400});
    // 10 points right of the centre become 20 pixels, 600 + 20, and 5 points up become 10, 400 -
    // 10; y grows downward on both sides.
    expectNear(qor::artboardToView({110, 45}), {620, 390});

    expectNear(qor::offsetViewPoint({600, 400}, 20, Angle::degrees(0)), {620, 400});
    expectNear(qor::offsetViewPoint({600, 400}, 20, Angle::degrees(90)), {600, 380});  // up the screen
    expectNear(qor::rotateViewPoint({610, 400}, Angle::degrees(90), {600, 400}), {600, 390});
    expectNear(qor::rotateViewPoint({610, 400}, Angle::degrees(-90), {600, 400}), {600, 410});

    const std::vector<SegPoint> pts{SegPoint({1, 0}, {1, 1}, {2, 0})};
    // Scaling comes before turning: (1, 0) becomes (3, 0), then (0, -3). Turned first, it would
    // end at (0, -2).
    const auto turned = qor::scaleRotateSegPoints(pts, 3, 2, Angle::degrees(90), {0, 0});
    ASSERT_EQ(turned.size(), 1u);
    expectNear(turned[0].p, {0, -3});
    expectNear(turned[0].in, {2, -3});   // (3, 2) turned a quarter counter-clockwise
    expectNear(turned[0].out, {0, -6});
    // The shift is the first point minus the second, here (6, 4), and it moves the handles along
    // with the anchor.
    const auto moved = qor::translateSegPoints(pts, {10, 5}, {4, 1});
    EXPECT_EQ(moved[0], SegPoint({7, 4}, {7, 5}, {8, 4}));

    // Closing comes last because the checks above need a view. Without one, the conversion gives
    // the origin, while offsetting and rotating hand their point back unchanged.
    ASSERT_TRUE(session.closeDocument());
    expectNear(qor::artboardToView({110, 45}), {0, 0});
    expectNear(qor::offsetViewPoint({3, 4}, 20, Angle::degrees(0)), {3, 4});
    expectNear(qor::rotateViewPoint({3, 4}, Angle::degrees(90), {0, 0}), {3, 4});
}

TEST_F(ViewGeometry, HandleSquaresAreFilledWhiteThenOutlined) {
    const hdi::core::Color blue(0, 0, 1, 0.5);
    const auto ops = enginetest::drawnByAnnotator(session, [&] { qor::drawRectHandles({100, 50, 300, 150}, blue, 8); });
    ASSERT_EQ(ops.size(), 16u);
    const double centres[8][2] = {{100, 50}, {200, 50}, {300, 50}, {300, 100},
                                  {300, 150}, {200, 150}, {100, 150}, {100, 100}};
    for (std::size_t i = 0; i < 16; ++i) {
        const auto& op = ops[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(op.kind, qorhost::DrawOp::Rect);
        // Both passes visit the squares in the same order, so op 9 outlines what op 1 filled:
        // centre (200, 50), corners (196, 46) and (204, 54).
        const auto& c = centres[i % 8];
        EXPECT_EQ(op.points, (std::vector<std::pair<double, double>>{{c[0] - 4, c[1] - 4}, {c[0] + 4, c[1] + 4}}));
        EXPECT_EQ(op.filled, i < 8);
        if (i < 8) {
            // Blue is 1 in white and in the outline colour alike, so it is red that tells the fill
            // from the outline.
            EXPECT_EQ(op.b, 1);
            EXPECT_EQ(op.r, 1);
        } else {
            EXPECT_EQ(op.r, 0);
            EXPECT_EQ(op.opacity, 0.5);
            EXPECT_EQ(op.lineWidth, 2);
        }
    }
}

TEST_F(ViewGeometry, AClosedPathOpensAtAnAnchorKeepingEveryAnchor) {
    Art square = rect(0, 0, 100, 100, false);
    const auto before = square.path().segPoints();
    EXPECT_TRUE(qor::rotatePathStart(square, 2).isEmpty());
    EXPECT_FALSE(square.path().isClosed());
    EXPECT_FALSE(square.isCenterPointVisible());
    EXPECT_EQ(square.path().bezierCount(), 4);
    // The opening anchor now stands at both ends, so four anchors read as five while the four
    // beziers remain.
    enginetest::expectPointsNear(anchors(square), {{100, 100}, {0, 100}, {0, 0}, {100, 0}, {100, 100}}, 0);
    EXPECT_EQ(square.path().segPoints().front(), before[2]);

    Art other = rect(0, 0, 10, 10, false);
    const auto kept = other.path().segPoints();
    EXPECT_TRUE(qor::rotatePathStart(other, 4).isEmpty());  // no anchor 4
    EXPECT_TRUE(other.path().isClosed());
    EXPECT_EQ(other.path().segPoints(), kept);
}

TEST_F(ViewGeometry, AnOpenPathSplitsAtAnInnerAnchor) {
    Art zigzag = Art::newLine({0, 0}, {10, 0});
    zigzag.path().setSegPoints({hdi::core::ArtboardSegPoint({0, 0}), hdi::core::ArtboardSegPoint({10, 0}),
                                hdi::core::ArtboardSegPoint({10, 10}), hdi::core::ArtboardSegPoint({20, 10})});
    ASSERT_EQ(zigzag.path().bezierCount(), 3);
    // The end anchors leave nothing to split off. An empty result alone does not mean refusal,
    // since opening a closed path returns empty too.
    for (int n : {0, 3}) EXPECT_TRUE(qor::rotatePathStart(zigzag, n).isEmpty()) << n;
    EXPECT_EQ(zigzag.path().bezierCount(), 3);

    // Anchor 1 ends up in both parts: the original keeps the first bezier and the returned path
    // takes the other two.
    Art rest = qor::rotatePathStart(zigzag, 1);
    ASSERT_FALSE(rest.isEmpty());
    enginetest::expectPointsNear(anchors(zigzag), {{0, 0}, {10, 0}}, 0);
    enginetest::expectPointsNear(anchors(rest), {{10, 0}, {10, 10}, {20, 10}}, 0);
    EXPECT_EQ(rest.nextSibling(), zigzag);  // just above it
    EXPECT_TRUE(zigzag.isSelected());
    EXPECT_TRUE(rest.isSelected());

    Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
    EXPECT_TRUE(qor::rotatePathStart(group, 1).isEmpty());
}
