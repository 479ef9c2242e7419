/*
 * Checks the operations that move, rotate, scale and shear the selected art, mostly against points
 * worked out independently. For the face operations the expected points come from transforming the
 * flat drawing first and projecting the result afterwards. The fixture supplies an isometric view,
 * the settings that carry it and two helpers for that calculation. A typical test draws art, runs
 * one operation on the selection and compares the anchors in order. Where undo steps, menu texts
 * or the transform-again target matter, the operation runs inside inEvent.
 */
#include "engine/in_plane.h"
#include "geometry/plane_transform.h"
#include "engine/project_art.h"
#include "engine/repeat_operation.h"
#include "engine/shear.h"
#include "engine_host_fixture.h"
#include "platform/values/number_bounds.h"

#include <functional>
#include <string>

using enginetest::expectPointsNear;
using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::kUnsetPoint;
using qor::PlaneSettings;
using qor::Projection;

namespace {

// The isometric tilt, atan(1 / sqrt 2) in degrees; with a turn of 45 it foreshortens the three
// axes equally.
constexpr double kIsoTilt = 35.26439;
const std::vector<ArtboardPoint> kSquare = {{0, 0}, {10, 0}, {10, -10}, {0, -10}};  // y down: (0, -10) is above

// Holds the view twice, as iso and inside settings, because rotate and scale take a projection
// argument while shear takes none and has to find it in the settings. A test that switches views
// must therefore update settings as well.
class InPlane : public enginetest::EngineHostTest {
protected:
    Projection iso = qor::makeProjection(kIsoTilt, 45, 0);
    PlaneSettings settings;
    void SetUp() override {
        EngineHostTest::SetUp();
        settings.currentProjection = iso;
    }

    // Keeps the order of the points, so that result i can be compared with anchor i.
    static std::vector<ArtboardPoint> apply(const hdi::core::TransformMatrix& m, const std::vector<ArtboardPoint>& pts) {
        std::vector<ArtboardPoint> out;
        for (auto p : pts) out.push_back(m.apply(p));
        return out;
    }
    // Projects flat points onto the face with the given code. The pin is where the drawing is
    // attached to the face, so it stays where it is.
    static std::vector<ArtboardPoint> onFace(const std::vector<ArtboardPoint>& pts, ArtboardPoint pin, int code,
                                             const Projection& p) {
        std::vector<ArtboardPoint> out;
        for (auto q : pts) out.push_back(qor::projectPoint(q, pin, code, p));
        return out;
    }
};

}  // namespace

// A transform within a face is the same transform of the flat drawing, seen on the face: for every face
// and a table of views, bottom faces included.
TEST_F(InPlane, EveryFaceTransformsLikeTheFlatDrawing) {
    struct View { double tilt, turn, spin; };
    // Negative tilts look at the cube from below; the last value of some rows adds a spin, so that
    // the faces' axes are not tied to the vertical of the screen.
    const View views[] = {{kIsoTilt, 45, 0}, {30, 30, 0}, {25, 60, 20}, {-30, 30, 0}, {-kIsoTilt, 45, 10}, {-50, 20, 0}};
    const ArtboardPoint pin{3, -4};
    const std::vector<ArtboardPoint> drawing = {{0, 0}, {40, 5}, {30, -35}, {-8, -20}};
    struct Op { const char* name; hdi::core::TransformMatrix flat; };
    // The order must match the case numbers of the switch below, since k picks both the flat
    // matrix here and the in-plane call there. The last entry is the identity: scaling by 1 x 1
    // must leave the points alone.
    const Op ops[] = {{"rotate 30", hdi::core::TransformMatrix::rotation(Angle::degrees(30), pin)},
                      {"scale 2 x 0.5", hdi::core::TransformMatrix::scaling(2, 0.5, pin)},
                      {"shear 20 along 15", qor::shearMatrix(20, 15, pin)},
                      {"scale 1 x 1", hdi::core::TransformMatrix()}};
    for (const View& v : views) {
        const Projection p = qor::makeProjection(v.tilt, v.turn, v.spin);
        // Needed for the shear case, which gets its view through the settings alone.
        settings.currentProjection = p;
        for (int plane : {8, 9, 10, 12, 7, 11}) {
            for (int k = 0; k < 4; ++k) {
                SCOPED_TRACE("tilt " + std::to_string(v.tilt) + " turn " + std::to_string(v.turn) + " plane " +
                             std::to_string(plane) + " " + ops[k].name);
                // The operations act on whatever is selected, so the polygon made next must be the
                // whole selection.
                current().deselectAll();
                Art a = polygon(onFace(drawing, pin, plane, p));
                switch (k) {
                    case 0: qor::rotateSelectionInPlane(plane, 30, false, p, settings, pin); break;
                    case 1: qor::scaleSelectionInPlane(plane, 2, 0.5, false, p, settings, pin); break;
                    case 2: qor::shearSelectionInPlane(plane, 20, 15, false, settings, pin); break;
                    case 3: qor::scaleSelectionInPlane(plane, 1, 1, false, p, settings, pin); break;
                }
                // The flat matrix is applied before the projection. Projecting first and then
                // applying the same matrix on the screen would give other points for a
                // foreshortened face.
                expectPointsNear(anchors(a), onFace(apply(ops[k].flat, drawing), pin, plane, p), 1e-6);
                a.dispose();
            }
        }
    }
}

TEST_F(InPlane, ShearOfASquareShiftsItsTopEdgeByItsHeight) {
    settings.currentProjection = iso;
    const ArtboardPoint pin{0, 0};  // the bottom-left corner
    Art a = polygon(onFace(kSquare, pin, 9, iso));
    ASSERT_TRUE(qor::shearSelectionInPlane(9, 45, 0, false, settings, pin));
    // Code 3 takes the art from the left face back to the flat drawing, so the result can be
    // checked with plain numbers.
    qor::projectSelection(3, false, pin, iso, settings);
    // tan 45 is 1, so the top edge, 10 above the pin, slides by 10: (0, -10) goes to (10, -10) and
    // (10, -10) to (20, -10). The bottom edge lies on the line through the pin and stays.
    expectPointsNear(anchors(a), {{0, 0}, {10, 0}, {20, -10}, {10, -10}}, 1e-6);
}

TEST_F(InPlane, ShearOutsideItsRangeDoesNothingAtAll) {
    Art a = polygon(kSquare);
    // At 90 and -90 the tangent has no finite value and 0 would change nothing. 135 has a finite
    // tangent, -1, but is out of range all the same.
    for (double amount : {90.0, -90.0, 0.0, 135.0}) {
        EXPECT_FALSE(inEvent([&] { return qor::shearSelectionInPlane(9, amount, 0, false, settings, {0, 0}); }))
            << amount;
        // Tolerance 0: a refused shear may not even cause rounding.
        expectPointsNear(anchors(a), kSquare, 0);
    }
    // A refused command must neither add an undo step nor take over the transform-again command.
    EXPECT_EQ(undoSteps(), 0u);
    EXPECT_FALSE(transformAgainIsOurs());
    // Just inside the limit the same selection is accepted, so the refusals above came from the
    // amount.
    EXPECT_TRUE(qor::shearSelectionInPlane(9, 89.9, 0, false, settings, {0, 0}));
}

TEST_F(InPlane, ShearUsesTheAuxiliaryProjectionWhenTheToolsDo) {
    settings.currentProjection = iso;
    // Far enough from the isometric view that shearing with currentProjection would miss the
    // expected points.
    settings.auxProjection = qor::makeProjection(20, 70, 0);
    settings.useAuxProjectionForTools = true;
    const ArtboardPoint pin{0, 0};
    Art a = polygon(onFace(kSquare, pin, 10, settings.auxProjection));
    qor::shearSelectionInPlane(10, 30, 0, false, settings, pin);
    expectPointsNear(anchors(a), onFace(apply(qor::shearMatrix(30, 0, pin), kSquare), pin, 10, settings.auxProjection), 1e-6);
}

TEST_F(InPlane, ACircleOnTheLeftFaceTurnedAQuarterKeepsItsShapeAndPlace) {
    Art c = Art::newEllipse(ArtboardPoint{50, 50}, 40, 40);
    c.select();
    qor::projectSelection(9, false, {50, 50}, iso, settings);
    // Taken after the projection, so the comparison is between two states of the ellipse on the
    // face. A quarter turn about its centre maps the circle onto itself there, whereas a turn in
    // the screen plane would tip the ellipse over.
    const auto before = c.path().segPoints();
    const auto box = c.bounds();
    qor::rotateSelectionInPlane(9, 90, false, iso, settings, {50, 50});
    const auto after = c.path().segPoints();
    EXPECT_NEAR(c.bounds().left, box.left, 1e-6);
    EXPECT_NEAR(c.bounds().top, box.top, 1e-6);
    EXPECT_NEAR(c.bounds().right, box.right, 1e-6);
    EXPECT_NEAR(c.bounds().bottom, box.bottom, 1e-6);
    // The anchors moved one place round the ellipse.
    ASSERT_EQ(after.size(), 4u);
    bool shifted = false;
    // Starts at 1 because k = 0 would also match an ellipse that had not turned. With k = 1,
    // after[3] has to lie on before[0]; the direction of the shift is left open.
    for (int k = 1; k < 4; ++k) {
        bool all = true;
        for (int i = 0; i < 4; ++i) all = all && after[i].p.equalsWithin(before[(i + k) % 4].p, 1e-6);
        shifted = shifted || all;
    }
    EXPECT_TRUE(shifted);
}

TEST_F(InPlane, UndoTextsAndTransformAgain) {
    rect(0, 0, 10, 10);
    struct Row { const char* undo; const char* redo; };
    const Row rows[] = {{"Undo Qor Move", "Redo Qor Move"}, {"Undo Qor Rotate", "Redo Qor Rotate"},
                        {"Undo Qor Shear", "Redo Qor Shear"}, {"Undo Qor Scale", "Redo Qor Scale"}};
    for (int k = 0; k < 4; ++k) {
        // Clears the target left by the previous round, so the check at the end proves that this
        // very operation set it.
        host().setTransformAgainTarget(nullptr);
        ASSERT_TRUE(inEvent([&] {
            switch (k) {
                case 0: return qor::moveSelection(false, {0, 0}, {5, 5});
                case 1: return qor::rotateSelectionInPlane(9, 10, false, iso, settings, kUnsetPoint);
                case 2: return qor::shearSelectionInPlane(9, 10, 0, false, settings, kUnsetPoint);
                default: return qor::scaleSelectionInPlane(9, 2, 2, false, iso, settings, kUnsetPoint);
            }
        }));
        // Nothing is undone between rounds, so the steps pile up: one after the move, four after
        // the scale.
        EXPECT_EQ(undoSteps(), static_cast<std::size_t>(k + 1));
        EXPECT_EQ(undoText(), rows[k].undo);
        EXPECT_EQ(redoText(), rows[k].redo);
        EXPECT_TRUE(transformAgainIsOurs());
    }
}

TEST_F(InPlane, WithoutASelectionNothingHappens) {
    // The final false leaves the rectangle unselected; art exists, but the commands have nothing
    // to act on.
    rect(0, 0, 10, 10, false);
    EXPECT_FALSE(inEvent([&] { return qor::moveSelection(false, {0, 0}, {5, 5}); }));
    EXPECT_FALSE(inEvent([&] { return qor::rotateSelectionInPlane(9, 10, false, iso, settings, kUnsetPoint); }));
    EXPECT_FALSE(inEvent([&] { return qor::scaleSelectionInPlane(9, 2, 2, false, iso, settings, kUnsetPoint); }));
    EXPECT_EQ(undoSteps(), 0u);
    EXPECT_FALSE(transformAgainIsOurs());
}

TEST_F(InPlane, UnsetAnchorPivotsOnTheMiddleOfTheSelection) {
    Art a = polygon({{10, 10}, {30, 10}, {30, 50}, {10, 50}});
    qor::rotateSelectionInPlane(0, 180, false, iso, settings, kUnsetPoint);  // code 0: the screen plane
    // The middle is (20, 30), so the half turn sends (x, y) to (40 - x, 60 - y): the first anchor
    // (10, 10) lands on (30, 50).
    expectPointsNear(anchors(a), {{30, 50}, {10, 50}, {10, 10}, {30, 10}}, 1e-9);
}

// A lone horizontal or vertical line has bounds without area; it must turn about its own middle, not
// about the artboard origin.
TEST_F(InPlane, ALoneStraightLineTurnsAboutItsMiddle) {
    for (bool vertical : {false, true}) {
        SCOPED_TRACE(vertical);
        current().deselectAll();
        const ArtboardPoint a0 = vertical ? ArtboardPoint{400, 100} : ArtboardPoint{300, 200};
        const ArtboardPoint b0 = vertical ? ArtboardPoint{400, 300} : ArtboardPoint{500, 200};
        Art l = line(a0, b0);
        qor::rotateSelectionInPlane(0, 90, false, iso, settings, kUnsetPoint);
        // (400, 200) for both lines. Turning about the origin instead would throw the ends
        // hundreds of points away.
        const ArtboardPoint mid = (a0 + b0) / 2;
        expectPointsNear(anchors(l), {a0.rotated(Angle::degrees(90), mid), b0.rotated(Angle::degrees(90), mid)}, 1e-9);
        // Projecting it about an unset pin keeps its middle in place too.
        qor::projectSelection(9, false, kUnsetPoint, iso, settings);
        // The ends themselves move when projected, but the projection keeps midpoints, so their
        // average is what must hold still.
        const auto pts = anchors(l);
        EXPECT_NEAR((pts[0].x + pts[1].x) / 2, mid.x, 1e-9);
        EXPECT_NEAR((pts[0].y + pts[1].y) / 2, mid.y, 1e-9);
        l.dispose();
    }
}

// The reference points are placed far from the art, so using one as the pivot in place of the
// given pin would show at once.
TEST_F(InPlane, ReferencePointsAndAlwaysCopyAreNotUsedInside) {
    settings.useRefPts = true;
    settings.copyArt = true;
    settings.refPoints.axonometric = {900, 900};
    settings.refPoints.left = {-900, 40};
    const ArtboardPoint pin{0, 0};
    Art a = polygon(onFace(kSquare, pin, 9, iso));
    Art layer = a.parent();
    qor::rotateSelectionInPlane(9, 90, false, iso, settings, pin);
    // A single child in the layer means that copyArt did not produce a copy; the call's own copy
    // argument, false here, decides.
    EXPECT_EQ(layer.childCount(), 1);
    expectPointsNear(anchors(a), onFace(apply(hdi::core::TransformMatrix::rotation(Angle::degrees(90), pin), kSquare),
                                        pin, 9, iso), 1e-6);
}

// A group selected whole is copied as one group, just below it and deselected, its members where they were.
TEST_F(InPlane, CopyingLeavesADeselectedCopyOfTheGroupBelowIt) {
    Art g(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
    Art a = rect(0, 0, 10, 10, false);
    Art b = rect(20, 0, 30, 10, false);
    a.reorder(hdi::core::kPlaceInsideOnTop, g);
    // Placed on top after a, so b comes first: children are listed from the top down.
    b.reorder(hdi::core::kPlaceInsideOnTop, g);
    g.select();
    qor::rotateSelectionInPlane(0, 45, true, iso, settings, {0, 0});
    EXPECT_EQ(g.children(), (std::vector<Art>{b, a}));
    EXPECT_TRUE(g.isFullySelected());
    // The next sibling is the one just below in the painting order.
    const Art copy = g.nextSibling();
    ASSERT_TRUE(copy.isGroup());
    EXPECT_FALSE(copy.isSelected());
    const std::vector<Art> held = copy.children();
    ASSERT_EQ(held.size(), 2u);
    // Tolerance 0: the copy keeps the exact old coordinates while the original is the one that
    // turns.
    expectPointsNear(anchors(held[0]), {{20, 0}, {30, 0}, {30, 10}, {20, 10}}, 0);
    expectPointsNear(anchors(held[1]), {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0);
}

TEST_F(InPlane, MovingAGroupMovesItOnceWithItsMembers) {
    Art g(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
    Art a = rect(0, 0, 10, 10, false);
    Art inner(hdi::core::kGroupArt, hdi::core::kPlaceInsideOnTop, g);
    Art b = rect(20, 0, 30, 10, false);
    a.reorder(hdi::core::kPlaceInsideOnTop, g);
    b.reorder(hdi::core::kPlaceInsideOnTop, inner);
    g.select();
    // The offset is the second point minus the first, (5, -3). A member moved once for itself and
    // again with a group would end up at twice that: b's first corner at (30, -6) instead of (25,
    // -3).
    qor::moveSelection(false, {1, 1}, {6, -2});
    expectPointsNear(anchors(a), {{5, -3}, {15, -3}, {15, 7}, {5, 7}}, 1e-12);
    expectPointsNear(anchors(b), {{25, -3}, {35, -3}, {35, 7}, {25, 7}}, 1e-12);
}

TEST_F(InPlane, MovingAPartlySelectedPathMovesOnlyItsSelectedAnchors) {
    // Each anchor gets a handle on either side, so the comparisons below also show that handles
    // travel with a moved anchor and stay with an unmoved one.
    std::vector<hdi::core::ArtboardSegPoint> segs;
    for (ArtboardPoint p : std::vector<ArtboardPoint>{{0, 0}, {10, 0}, {10, 10}, {0, 10}})
        segs.push_back({p, p + ArtboardPoint{-1, 0}, p + ArtboardPoint{1, 0}, false});
    Art a(doc.newPath(segs, true, qorhost::PaintOrder::Above, qorhost::kNoArt));
    a.path().setSegmentSelected(1, true);
    a.path().setSegmentSelected(2, true);
    // Copying is requested here, yet a partial selection is edited in place.
    qor::moveSelection(true, {0, 0}, {5, 5});
    const auto after = a.path().segPoints();
    EXPECT_EQ(after[0], segs[0]);
    EXPECT_EQ(after[3], segs[3]);
    EXPECT_EQ(after[1], segs[1].offsetBy({5, 5}));
    EXPECT_EQ(after[2], segs[2].offsetBy({5, 5}));
    EXPECT_EQ(a.parent().childCount(), 1);  // never copied
}

TEST_F(InPlane, MovingWithCopyLeavesADeselectedCopyBelowInTheOldPlace) {
    Art a = rect(0, 0, 10, 10);
    qor::moveSelection(true, {0, 0}, {100, 0});
    Art copy = a.nextSibling();
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_FALSE(copy.isSelected());
    // The copy stays behind and the original, still reached through a, makes the move.
    expectPointsNear(anchors(copy), {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0);
    expectPointsNear(anchors(a), {{100, 0}, {110, 0}, {110, 10}, {100, 10}}, 0);
}

TEST_F(InPlane, TransformAgainRepeatsTheLastOperation) {
    Art a = polygon(kSquare);
    qor::RepeatableOperation op;
    op.kind = qor::RepeatableOperation::Kind::Move;
    op.moveDistance = 10;
    op.direction = Angle::degrees(90);  // up the screen
    EXPECT_TRUE(qor::repeatOperation(op, iso, settings, kUnsetPoint));
    // A repeat starts from where the art now is, so two moves of 10 add up to 20.
    EXPECT_TRUE(qor::repeatOperation(op, iso, settings, kUnsetPoint));
    expectPointsNear(anchors(a), {{0, -20}, {10, -20}, {10, -30}, {0, -30}}, 1e-9);
    op.kind = qor::RepeatableOperation::Kind::Rotate;
    op.plane = 0;
    op.angle = 90;
    EXPECT_TRUE(qor::repeatOperation(op, iso, settings, {0, -20}));
    // Positive angles turn counterclockwise on the screen: (10, -20), 10 to the right of the
    // pivot, goes to (0, -30), 10 above it. The distance left in op from the move plays no part.
    expectPointsNear(anchors(a), {{0, -20}, {0, -30}, {-10, -30}, {-10, -20}}, 1e-9);
    // A default operation holds nothing to repeat and reports false.
    EXPECT_FALSE(qor::repeatOperation(qor::RepeatableOperation(), iso, settings, kUnsetPoint));
}

// What a command would leave beyond the artboard's bound is refused before anything changes: every point
// the document keeps counts, the handles of the anchors a partial move takes and the members a clipping
// group hides among them, though the art's bounds stay well inside.
TEST_F(InPlane, ResultsBeyondTheArtboardAreRefusedBeforeAnythingChanges) {
    const double edge = hdi::core::kMaxCoordinate;
    struct Case {
        const char* name;
        std::function<Art()> make;  // selected
        std::function<bool()> run;
    };
    // The hidden member ends 10 short of the bound, far outside the small clip rectangle that
    // masks it.
    const auto clippedGroup = [&] {
        Art g(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
        Art hidden = rect(edge - 50, 0, edge - 10, 10, false);
        hidden.reorder(hdi::core::kPlaceInsideOnTop, g);
        Art clip = rect(0, 0, 10, 10, false);
        clip.reorder(hdi::core::kPlaceInsideOnTop, g);
        clip.setAttribute(hdi::core::kArtClipMaskAttr, true);
        g.setGroupClipped(true);
        current().deselectAll();
        g.select();
        // Confirms the premise: the group's bounds show the clip alone, so a check of the bounds
        // would let the hidden member slip past.
        EXPECT_LT(g.bounds().right, 11);
        return g;
    };
    const auto farHandle = [&] {
        // The handle of anchor 1 reaches 20 pt to the right of it, right at the edge.
        std::vector<hdi::core::ArtboardSegPoint> segs;
        for (ArtboardPoint p : std::vector<ArtboardPoint>{{0, 0}, {edge - 20, 0}, {edge - 20, 10}})
            segs.push_back({p, p, p + ArtboardPoint{20, 0}, false});
        Art a(doc.newPath(segs, false, qorhost::PaintOrder::Above, qorhost::kNoArt));
        a.path().setSegmentSelected(1, true);
        return a;
    };
    // Each case pushes a point just or far past the bound. The move by 20 takes the hidden side
    // from edge - 10 to edge + 10, and the move by 1 takes the handle to edge + 1 while its anchor
    // is still at edge - 19. Scaling by 1.01 multiplies edge - 10 to about 1.01 times the bound.
    // The turn pivots half the bound left of the origin, about 1.5 times the bound from the hidden
    // member, and swings it out.
    const Case cases[] = {
        {"a clipped group moved", clippedGroup, [] { return qor::moveSelection(false, {0, 0}, {20, 0}); }},
        {"an anchor moved with its handle", farHandle, [] { return qor::moveSelection(false, {0, 0}, {1, 0}); }},
        {"a clipped group scaled", clippedGroup,
         [&] { return qor::scaleSelectionInPlane(0, 1.01, 1, false, iso, settings, {0, 0}); }},
        {"a clipped group turned on a face", clippedGroup,
         [&] { return qor::rotateSelectionInPlane(9, 90, false, iso, settings, {-edge / 2, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Art art = c.make();
        const qorhost::DocumentContent before = doc.content();
        // Read after the art is made, since building it and disposing of the previous case's art
        // may have changed the count.
        const std::size_t steps = undoSteps();
        const std::size_t alerts = session.alerts().size();
        EXPECT_FALSE(inEvent(c.run));
        EXPECT_TRUE(doc.content() == before);
        EXPECT_EQ(undoSteps(), steps);
        // Exactly one new alert; an assertion, because the next line reads the last entry.
        ASSERT_EQ(session.alerts().size(), alerts + 1);
        EXPECT_NE(session.alerts().back().text.find("would take the art beyond 1000000 pt from the origin."),
                  std::string::npos);
        // Removes the art so that the next case starts with its own selection alone.
        inEvent([&] {
            Art(art).dispose();
            return true;
        });
    }
    // Right up to the edge is within.
    rect(edge - 30, 0, edge - 20, 10);
    // The right side goes from edge - 20 to exactly edge, so the bound itself is allowed.
    EXPECT_TRUE(inEvent([] { return qor::moveSelection(false, {0, 0}, {20, 0}); }));
}
