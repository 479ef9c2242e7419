/*
 * Runs qor::projectSelection on art in a test document and checks what it leaves behind: anchor
 * positions, projection tags, gradient fills, copies, stacking order, alerts and undo texts.
 * Expected positions come from qor::projectPoint and expected fills from the plane transform's
 * matrix, so the document path is measured against the bare geometry. A test typically creates
 * selected art, projects it by plane code about a pin, then reads the same art back. Flattening
 * tests depend on the art staying selected between the two calls. Loops deselect before each pass,
 * since projectSelection acts on whatever is selected.
 */
#include "engine/plane_tag_projection.h"
#include "geometry/plane_transform.h"
#include "geometry/plane_type.h"
#include "engine/project_art.h"
#include "engine/projection_tag.h"
#include "engine_host_fixture.h"
#include "platform/framework/ai_dictionary.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

using enginetest::expectPointsNear;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using qor::PlaneSettings;
using qor::Projection;

namespace {

// With a turn of 45 this gives the isometric view. Its sine is about 0.57735, the factor by which
// the top faces shrink in height.
constexpr double kIsoTilt = 35.26439;

// GoogleTest builds a new fixture object for each test, so a test may change settings without
// restoring them. Within a loop the changes do carry over from one pass to the next.
class ProjectArt : public enginetest::EngineHostTest {
protected:
    Projection iso = qor::makeProjection(kIsoTilt, 45, 0);
    PlaneSettings settings;

    // Gives the expected anchors in the order of the input, so they can be compared index by index
    // with those of the projected art. It applies the plane map only; a test that expects a
    // reference point move has to add it afterwards.
    std::vector<ArtboardPoint> mapped(const std::vector<ArtboardPoint>& pts, ArtboardPoint pin, int code,
                                      const Projection& p) {
        std::vector<ArtboardPoint> out;
        for (auto q : pts) out.push_back(qor::projectPoint(q, pin, code, p));
        return out;
    }
};

// Its centre is (150, 150), which is why tests that leave the pin unset compare against that
// point.
const std::vector<ArtboardPoint> kSquare = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};

}  // namespace

TEST_F(ProjectArt, EachFaceMapsTheAnchorsAboutTheSelectionCentre) {
    for (int code : {7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(code);
        current().deselectAll();
        Art a = polygon(kSquare);
        // An unset pin makes the call use the centre of the selection, here (150, 150). The
        // deselectAll above keeps art from other passes out of that centre.
        ASSERT_TRUE(inEvent([&] { return qor::projectSelection(code, false, hdi::core::kUnsetPoint, iso, settings); }));
        expectPointsNear(anchors(a), mapped(kSquare, {150, 150}, code, iso), 1e-9);
        // The suffix is empty for codes 5, 6, 11 and 12, so those read just "Undo Qor Project",
        // while code 9 reads "Undo Qor Project Left".
        EXPECT_EQ(undoText(), "Undo Qor Project" + std::string(qor::projectUndoSuffix(code)));
        EXPECT_EQ(redoText(), "Redo Qor Project" + std::string(qor::projectUndoSuffix(code)));
        a.dispose();
    }
}

TEST_F(ProjectArt, UndoTextsOfTheWorkedCases) {
    struct Row { int code; const char* undo; };
    const Row rows[] = {{9, "Undo Qor Project Left"}, {10, "Undo Qor Project Right"}, {7, "Undo Qor Project Top Left"},
                        {2, "Undo Qor Project Ortho Top Right"}, {12, "Undo Qor Project"}, {-1, "Undo Qor Project"},
                        {13, "Undo Qor Project"}, {0, "Undo Qor Project"}};
    // The same rectangle serves every row, so each call starts from the shape the last one left.
    // That does no harm because only the undo text is compared.
    rect(0, 0, 10, 10);
    for (const Row& r : rows) {
        inEvent([&] { return qor::projectSelection(r.code, false, {5, 5}, iso, settings); });
        EXPECT_EQ(undoText(), r.undo) << r.code;
    }
}

TEST_F(ProjectArt, NothingHappensWithoutSelection) {
    // The last argument leaves the rectangle unselected. The call must then return false, add no
    // undo step and keep the anchors exactly, hence the tolerance of 0.
    Art a = rect(0, 0, 10, 10, false);
    EXPECT_FALSE(inEvent([&] { return qor::projectSelection(9, false, hdi::core::kUnsetPoint, iso, settings); }));
    EXPECT_EQ(undoSteps(), 0u);
    expectPointsNear(anchors(a), {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0);
}

// Flattening the top face of a view tilted 2 degrees stretches heights by 1 / sin 2 (28.7), then turns the
// drawing by 45 degrees: art 60,000 pt below the pin would land 1.2 million pt away along either axis. That is refused before anything changes, with reference
// points moving it or not; art close enough flattens as usual.
TEST_F(ProjectArt, AResultBeyondTheArtboardIsRefused) {
    const Projection steep = qor::makeProjection(2, 45, 0);
    for (bool refPts : {false, true}) {
        SCOPED_TRACE(refPts);
        settings.useRefPts = refPts;
        // Both reference points sit on the explicit pin at the origin, so any move between them
        // has zero length and the two passes must be refused alike.
        settings.refPoints.axonometric = {0, 0};
        settings.refPoints.topRight = {0, 0};
        current().deselectAll();
        Art far = rect(0, 60000, 10, 60010);
        // The snapshot is taken after the far rectangle exists, so its creation does not count as
        // a change made by the refused call.
        const qorhost::DocumentContent before = doc.content();
        const std::size_t steps = undoSteps(), alerts = session.alerts().size();
        EXPECT_FALSE(inEvent([&] { return qor::projectSelection(qor::OrthoTopRight, false, {0, 0}, steep, settings); }));
        EXPECT_TRUE(doc.content() == before);
        EXPECT_EQ(undoSteps(), steps);
        ASSERT_EQ(session.alerts().size(), alerts + 1);
        EXPECT_EQ(session.alerts().back().text, "Flattening would take the art beyond 1000000 pt from the origin.");
        inEvent([&] {
            far.dispose();
            return true;
        });
    }
    settings.useRefPts = false;
    Art near = rect(0, 4000, 10, 4010);
    EXPECT_TRUE(inEvent([&] { return qor::projectSelection(qor::OrthoTopRight, false, {0, 0}, steep, settings); }));
    const ArtboardPoint c = near.bounds().center();
    // The centre starts at (5, 4005). Dividing the height by sin 2 degrees gives about 114,758 pt,
    // well inside the 1,000,000 pt bound, and the turn that follows keeps the distance from the
    // pin at the origin. The x of 5 adds far less than the tolerance of 10.
    EXPECT_NEAR(std::hypot(c.x, c.y), 4005 / std::sin(2 * std::numbers::pi / 180), 10);
}

// Art in groups, selected whole: a member that would land beyond the bound refuses everything, however deep
// it lies, and a group that stays does not excuse art selected beside it.
TEST_F(ProjectArt, GroupedArtIsRefusedWhenAnyOfItWouldLeaveTheArtboard) {
    const Projection steep = qor::makeProjection(2, 45, 0);
    struct Case { const char* what; double innerTop, besideTop; bool refused; };
    // The first two cases place exactly one piece at 60,000 pt, once two groups deep and once
    // outside the groups, so a check that looks only at top-level art or only at the first item
    // would miss one of them. The third puts everything near and must go through.
    const Case cases[] = {{"a member of a nested group beyond", 60000, 4000, true},
                          {"a path beside the groups beyond", 4000, 60000, true},
                          {"all of it close enough", 4000, 4020, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Art beside = Art::newRect({20, c.besideTop, 30, c.besideTop + 10});  // below the groups
        Art outer(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
        Art inner(hdi::core::kGroupArt, hdi::core::kPlaceInsideOnTop, outer);
        Art::newRect({0, 4000, 10, 4010}, outer);
        Art::newRect({0, c.innerTop, 10, c.innerTop + 10}, inner);
        // Selects the groups as wholes along with the loose path, after all the pieces have been
        // created.
        doc.selectAll();
        const qorhost::DocumentContent before = doc.content();
        const std::size_t alerts = session.alerts().size();
        EXPECT_EQ(inEvent([&] { return qor::projectSelection(qor::OrthoTopRight, false, {0, 0}, steep, settings); }),
                  !c.refused);
        // Works in both directions: a refused call must leave the content equal to the snapshot,
        // and an accepted one must make it differ.
        EXPECT_EQ(doc.content() == before, c.refused);
        EXPECT_EQ(session.alerts().size(), alerts + (c.refused ? 1 : 0));
        inEvent([&] {
            outer.dispose();
            beside.dispose();
            return true;
        });
    }
}

// Projecting with a code and flattening with its pair gives the drawing back, for every face and a table
// of views, through the real art and its tags.
TEST_F(ProjectArt, ProjectThenFlattenRoundTripsThroughTheDocument) {
    struct View { double tilt, turn, spin; };
    const View views[] = {{kIsoTilt, 45, 0}, {20.7048, 45, 0}, {30, 30, 0}, {50, 65, 0}, {kIsoTilt, 45, 15},
                          {25, 35, -40}, {0.5, 40, 0}, {89, 45, 0}};
    // The shape is deliberately irregular: the centre of its bounds is not in general carried to
    // the centre of the projected bounds, so the round trip needs one explicit pin for both calls.
    // Two different pins would leave the result shifted.
    const std::vector<ArtboardPoint> drawing = {{10, 20}, {130, 25}, {90, 160}, {-30, 80}};
    for (const View& v : views) {
        const Projection p = qor::makeProjection(v.tilt, v.turn, v.spin);
        for (int code : {7, 8, 9, 10}) {
            SCOPED_TRACE("tilt " + std::to_string(v.tilt) + " turn " + std::to_string(v.turn) + " code " +
                         std::to_string(code));
            current().deselectAll();
            Art a = polygon(drawing);
            const ArtboardPoint pin{40, 50};
            qor::projectSelection(code, false, pin, p, settings);
            // Face codes 7 to 10 pair with flattening codes 1 to 4, so 9 (Left) is undone by 3
            // (OrthoLeft). This call finds the art still selected from the one before.
            qor::projectSelection(code - 6, false, pin, p, settings);
            expectPointsNear(anchors(a), drawing, 1e-6);
            a.dispose();
        }
    }
}

TEST_F(ProjectArt, TagRecordFollowsThePlane) {
    const Projection aux = qor::makeProjection(15, 60, 0);
    settings.auxProjection = aux;
    // The codes cover the different kinds of record: 0 and 1 keep the view, 2 takes the front
    // view, 7, 8, 10 and 12 take a rotated view, and 13 takes the auxiliary one.
    for (int code : {1, 2, 7, 8, 10, 12, 13, 0}) {
        SCOPED_TRACE(code);
        current().deselectAll();
        Art a = rect(0, 0, 10, 10);
        qor::projectSelection(code, false, {5, 5}, iso, settings);
        // The expected record comes from the same function that has its own test by code, so what
        // is checked here is that the record reaches the art and can be read back, to within 1e-4
        // degrees.
        const Projection want = qor::tagProjectionForPlane(iso, code, aux);
        const qor::ArtProjectionTag tag = qor::readArtProjectionTag(a, qor::makeFrontProjection());
        EXPECT_TRUE(tag.valid);
        EXPECT_NEAR(tag.tilt, want.viewTilt, 1e-4);
        EXPECT_NEAR(tag.turn, want.viewTurn, 1e-4);
        EXPECT_NEAR(tag.spin, want.viewSpin, 1e-4);
        EXPECT_EQ(tag.depth, 0);
        EXPECT_TRUE(tag.foreshorten);
        a.dispose();
    }
}

TEST_F(ProjectArt, TagOnlyCodesMoveNothingAndAuxiliaryTagsWithTheAuxiliaryView) {
    settings.auxProjection = qor::makeProjection(15, 60, 0);
    Art a = rect(0, 0, 10, 10);
    // The pin lies well away from the rectangle, so any scaling or turning about it would show in
    // the anchors.
    qor::projectSelection(qor::Auxiliary, false, {100, 100}, iso, settings);
    expectPointsNear(anchors(a), {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0);
    // A tilt of 15 can only come from the auxiliary view, as the view passed in has a tilt of
    // about 35.26.
    EXPECT_NEAR(qor::readArtProjectionTag(a, iso).tilt, 15, 1e-4);
}

TEST_F(ProjectArt, FreeformProjectsOntoTheLeftFaceWithTheWorkingProjection) {
    // Differs from the isometric view passed to the call, so the anchors show which of the two was
    // used: Freeform takes this one and maps it like the Left face.
    settings.workingProjection = qor::makeProjection(30, 30, 0);
    Art a = polygon(kSquare);
    inEvent([&] { return qor::projectSelection(qor::Freeform, false, {150, 150}, iso, settings); });
    expectPointsNear(anchors(a), mapped(kSquare, {150, 150}, qor::Left, settings.workingProjection), 1e-9);
    EXPECT_EQ(undoText(), "Undo Qor Project");
}

TEST_F(ProjectArt, SelectedGroupIsProjectedOnceWithItsMembers) {
    Art g(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
    Art a = rect(0, 0, 10, 10, false);
    Art b = rect(20, 0, 30, 10, false);
    a.reorder(hdi::core::kPlaceInsideOnTop, g);
    b.reorder(hdi::core::kPlaceInsideOnTop, g);
    g.select();
    qor::projectSelection(9, false, {15, 5}, iso, settings);
    // A member projected with its group and then again by itself would be mapped twice and miss
    // these positions. The pin (15, 5) is the centre of both rectangles together.
    expectPointsNear(anchors(a), mapped({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {15, 5}, 9, iso), 1e-9);
    expectPointsNear(anchors(b), mapped({{20, 0}, {30, 0}, {30, 10}, {20, 10}}, {15, 5}, 9, iso), 1e-9);
    // The group carries the tag; its members, projected with it, do not.
    EXPECT_TRUE(qor::readArtProjectionTag(g, iso).valid);
    EXPECT_FALSE(qor::readArtProjectionTag(a, iso).valid);
}

TEST_F(ProjectArt, PathSelectedInAPartlySelectedGroupLeavesTheGroup) {
    Art g(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
    Art a = rect(0, 0, 10, 10, false);
    Art b = rect(20, 0, 30, 10, false);
    a.reorder(hdi::core::kPlaceInsideOnTop, g);
    b.reorder(hdi::core::kPlaceInsideOnTop, g);
    a.select();
    qor::projectSelection(9, false, {5, 5}, iso, settings);
    // The projected path becomes a sibling of the group it was in, while the unselected path stays
    // inside and keeps its anchors exactly.
    EXPECT_EQ(a.parent(), g.parent());
    EXPECT_EQ(a.nextSibling(), g);  // just above the group
    expectPointsNear(anchors(b), {{20, 0}, {30, 0}, {30, 10}, {20, 10}}, 0);
}

TEST_F(ProjectArt, CopyingLeavesTheSourceInPlaceAndProjectsASelectedCopyAbove) {
    for (bool alwaysCopy : {false, true}) {
        SCOPED_TRACE(alwaysCopy);
        current().deselectAll();
        settings.copyArt = alwaysCopy;
        Art src = polygon(kSquare);
        // A copy can be asked for by the call's second argument or by settings.copyArt. Each pass
        // turns on exactly one of them and both must act the same.
        qor::projectSelection(9, !alwaysCopy, {150, 150}, iso, settings);
        expectPointsNear(anchors(src), kSquare, 0);
        EXPECT_FALSE(src.isSelected());
        // The previous sibling is the art directly above, where the copy is expected. Both pieces
        // are disposed at the end of the pass.
        Art copy = src.previousSibling();
        ASSERT_FALSE(copy.isEmpty());
        EXPECT_TRUE(copy.isSelected());
        expectPointsNear(anchors(copy), mapped(kSquare, {150, 150}, 9, iso), 1e-9);
        EXPECT_TRUE(qor::readArtProjectionTag(copy, iso).valid);
        copy.dispose();
        src.dispose();
    }
}

TEST_F(ProjectArt, CopyingAPathInsideACompoundPathCopiesTheCompoundPathOnly) {
    Art cp(hdi::core::kCompoundPathArt, hdi::core::kPlaceAbove);
    Art outer = rect(0, 0, 100, 100, false);
    Art inner = rect(25, 25, 75, 75, false);
    outer.reorder(hdi::core::kPlaceInsideOnTop, cp);
    inner.reorder(hdi::core::kPlaceInsideOnTop, cp);
    inner.select();
    Art layer = cp.parent();
    // Counted after the two rectangles have moved into the compound path, so the layer may grow
    // only by the copy.
    const int before = layer.childCount();
    qor::projectSelection(9, true, {50, 50}, iso, settings);
    EXPECT_EQ(layer.childCount(), before + 1);
    // The source keeps its two paths: although only the inner one is selected, the copy is made of
    // the whole compound path and placed above it, not added inside it.
    EXPECT_EQ(cp.childCount(), 2);
    EXPECT_TRUE(cp.previousSibling().isCompoundPath());
}

TEST_F(ProjectArt, ReferencePointsPinAndMoveOnlyWhenEnabled) {
    settings.refPoints.axonometric = {500, 500};
    settings.refPoints.left = {-200, 40};
    const ArtboardPoint pin{150, 150};
    // Off: the given pin, no move.
    Art a = polygon(kSquare);
    qor::projectSelection(9, false, pin, iso, settings);
    expectPointsNear(anchors(a), mapped(kSquare, pin, 9, iso), 1e-9);
    a.dispose();
    // On, projecting: pinned at the face's ortho point, then moved so that the pin lands on the axonometric one.
    settings.useRefPts = true;
    current().deselectAll();
    Art b = polygon(kSquare);
    qor::projectSelection(9, false, pin, iso, settings);
    std::vector<ArtboardPoint> want = mapped(kSquare, settings.refPoints.left, 9, iso);
    // The move is (500, 500) - (-200, 40) = (700, 460). It is added after the mapping, so the
    // pinned point (-200, 40) ends exactly on (500, 500). The pin passed to the call plays no part
    // while both reference points are set.
    for (auto& q : want) q += settings.refPoints.axonometric - settings.refPoints.left;
    expectPointsNear(anchors(b), want, 1e-9);
    // Flattening back with the pair code returns it to the drawing's place.
    qor::projectSelection(3, false, pin, iso, settings);
    expectPointsNear(anchors(b), kSquare, 1e-9);
    b.dispose();
    // Only the axonometric point set: flattening pins there and does not move afterwards.
    settings.refPoints.left = hdi::core::kUnsetPoint;
    current().deselectAll();
    Art c = polygon(kSquare);
    qor::projectSelection(3, false, pin, iso, settings);
    expectPointsNear(anchors(c), mapped(kSquare, settings.refPoints.axonometric, 3, iso), 1e-9);
}

namespace {

// Reads the path's style, changes the fill and sets it back, leaving the rest of the style as it
// was. The fill's matrix is not touched and starts as the identity, so whatever it holds later was
// put there by projecting.
void fillWithGradient(qorhost::Document& doc, Art a) {
    hdi::core::PathStyle style = a.path().style();
    style.fill.on = true;
    hdi::core::GradientColor g;
    g.gradient = doc.newGradient("Test ramp");
    g.origin = {150, 150};
    style.fill.color = hdi::core::ArtColor::gradient(g);
    a.path().setStyle(style);
}

hdi::core::TransformMatrix fillMatrix(const Art& a) { return a.path().style().fill.color.gradientColor().matrix; }

}  // namespace

TEST_F(ProjectArt, GradientFillMovesWithTheArtAndTagOnlyCodesLeaveIt) {
    Art a = polygon(kSquare);
    fillWithGradient(doc, a);
    qor::projectSelection(0, false, {150, 150}, iso, settings);
    qor::projectSelection(13, false, {150, 150}, iso, settings);
    // Codes 0 and 13 only write tags, so two calls in a row must not add anything to the matrix.
    // The next projection can then be compared with the bare plane map.
    EXPECT_TRUE(fillMatrix(a).isIdentity());
    qor::projectSelection(9, false, {0, 0}, iso, settings);
    EXPECT_TRUE(fillMatrix(a).equalsWithin(qor::getPlaneTransform(iso, 9).matrix({0, 0}), 1e-12));
}

TEST_F(ProjectArt, GradientFillsOfAGroupsMembersMoveWithTheGroup) {
    Art g(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
    Art a = polygon(kSquare, false);
    fillWithGradient(doc, a);
    a.reorder(hdi::core::kPlaceInsideOnTop, g);
    g.select();
    qor::projectSelection(10, false, {0, 0}, iso, settings);
    // The fill belongs to the member, not to the selected group, so the projection has to reach
    // down to it, and exactly once: a second pass would give the square of this matrix.
    EXPECT_TRUE(fillMatrix(a).equalsWithin(qor::getPlaneTransform(iso, 10).matrix({0, 0}), 1e-12));
}

TEST_F(ProjectArt, ReferencePointMoveCarriesTheFill) {
    settings.useRefPts = true;
    settings.refPoints.axonometric = {500, 500};
    Art a = polygon(kSquare);
    fillWithGradient(doc, a);
    qor::projectSelection(8, false, {150, 150}, iso, settings);
    // The face has no reference point of its own here, so the given pin (150, 150) is used, and
    // the move to (500, 500) is (350, 350). The left factor applies first: the plane map, then the
    // translation.
    const auto want = qor::getPlaneTransform(iso, 8).matrix({150, 150}) * hdi::core::TransformMatrix::translation(350, 350);
    EXPECT_TRUE(fillMatrix(a).equalsWithin(want, 1e-9));
}

namespace {

// A flat ellipse: centre, half axes and the turn of its first axis (degrees, counter-clockwise on screen).
struct FlatEllipse {
    ArtboardPoint c;
    double a, b, turn;

    // Turns distances along the ellipse's two axes into a point. The y axis points down, so a
    // counter-clockwise turn needs -sin in y. With a turn of 30, along = 20 and across = 0 give
    // the centre plus (17.32, -10).
    ArtboardPoint axis(double along, double across) const {
        const double t = turn * std::numbers::pi / 180;
        return c + ArtboardPoint{std::cos(t), -std::sin(t)} * along + ArtboardPoint{std::sin(t), std::cos(t)} * across;
    }
    // newEllipse takes full widths, so the half axes are doubled. Rotating about the centre keeps
    // it in place and puts the axis ends where axis() says they are.
    Art make() const {
        Art e = Art::newEllipse(c, 2 * a, 2 * b);
        e.rotate(hdi::core::Angle::degrees(turn), c);
        return e;
    }
};

std::vector<hdi::core::Bezier> beziersOf(const Art& path) {
    std::vector<hdi::core::Bezier> out;
    const auto s = path.path().segPoints();
    // The index wraps round, so the last curve joins the last anchor to the first. The path is
    // therefore treated as closed, and four anchors give four curves.
    for (std::size_t i = 0; i < s.size(); ++i) out.push_back(hdi::core::Bezier::fromSegPoints(s[i], s[(i + 1) % s.size()]));
    return out;
}

// Signed area of the parallelogram spanned by the two vectors, zero when they are parallel.
double cross(ArtboardPoint u, ArtboardPoint v) { return u.x * v.y - u.y * v.x; }
double dot(ArtboardPoint u, ArtboardPoint v) { return u.x * v.x + u.y * v.y; }

}  // namespace

// The projected ellipse is the projection of the flat one: inscribed in the projected rectangle of its axes,
// touching each side at the side's middle, with its anchors moved onto its own axes. Measured against the
// parallelogram the point map makes of the flat rectangle, not against the ellipse code.
TEST_F(ProjectArt, AProjectedEllipseIsInscribedInItsParallelogramWithAnchorsOnItsAxes) {
    struct Case { FlatEllipse e; int code; double tilt, turn; };
    const Case cases[] = {
        {{{200, 150}, 40, 20, 0}, qor::Right, kIsoTilt, 45},   // an 80 x 40 ellipse
        {{{200, 150}, 40, 20, 0}, qor::Left, 20, 30},
        {{{200, 150}, 20, 10, 30}, qor::Left, kIsoTilt, 45},  // 40 x 20 turned 30 degrees
        {{{200, 150}, 15, 30, -20}, qor::TopLeft, 30, 30},
        {{{200, 150}, 40, 20, 0}, qor::BottomRight, 30, 30},
        {{{200, 150}, 25, 25, 0}, qor::Right, 20, 30},        // a circle: turned as before
        {{{200, 150}, 25, 25, 0}, qor::BottomLeft, -30, 30},  // circles on the bottom faces too
        {{{200, 150}, 25, 25, 0}, qor::BottomRight, -25, 20},
    };
    settings.rotateEllipses = true;
    for (const Case& k : cases) {
        SCOPED_TRACE("code " + std::to_string(k.code) + " axes " + std::to_string(k.e.a) + "," + std::to_string(k.e.b));
        current().deselectAll();
        const Projection view = qor::makeProjection(k.tilt, k.turn, 0);
        Art e = k.e.make();
        e.select();
        qor::projectSelection(k.code, false, hdi::core::kUnsetPoint, view, settings);
        // Maps a point given in the flat ellipse's own axes. It pins at the ellipse's centre,
        // which is also the selection centre that the unset pin resolves to, so both sides of the
        // comparison use the same fixed point.
        auto P = [&](double along, double across) { return qor::projectPoint(k.e.axis(along, across), k.e.c, k.code, view); };
        // The vectors from the centre to the middles of two neighbouring sides of the projected
        // rectangle. They are in general neither perpendicular nor the axes of the projected
        // ellipse.
        const ArtboardPoint centre = P(0, 0), A = P(k.e.a, 0) - centre, B = P(0, k.e.b) - centre;
        const auto curves = beziersOf(e);
        ASSERT_EQ(curves.size(), 4u);
        for (ArtboardPoint mid : {centre + A, centre - A, centre + B, centre - B}) {
            double nearest = 1e9;
            // The distance is taken to the nearest curve, because after the anchors have moved a
            // side's middle may fall anywhere along any of the four. Cubic curves only approximate
            // an ellipse, hence 0.05 instead of a rounding tolerance.
            for (const auto& c : curves) nearest = std::min(nearest, c.pointAt(c.nearestParameter(mid)).distanceTo(mid));
            EXPECT_LT(nearest, 0.05) << "side middle " << mid.x << "," << mid.y;
        }
        // How far the curve reaches beyond the sides (distance to the side's line, outward positive).
        const double area = std::fabs(cross(A, B));
        double outside = -1e9;
        for (const auto& c : curves)
            for (int i = 0; i <= 200; ++i) {
                const ArtboardPoint d = c.pointAt(i / 200.0) - centre;
                // Solves d = alpha * A + beta * B. A side's line lies where alpha or beta is 1 or
                // -1, so a larger absolute value means the point is beyond it.
                const double alpha = cross(d, B) / cross(A, B), beta = cross(A, d) / cross(A, B);
                // Scales the excess to a distance. With A = (40, 0) and B = (0, 20) the area is
                // 800; d = (42, 0) gives alpha 1.05, and 0.05 * 800 / 20 = 2 pt beyond the side.
                outside = std::max({outside, (std::fabs(alpha) - 1) * area / std::hypot(B.x, B.y),
                                    (std::fabs(beta) - 1) * area / std::hypot(A.x, A.y)});
            }
        EXPECT_LT(outside, 0.05);
        const auto p = anchors(e);
        const ArtboardPoint m = (p[0] + p[1] + p[2] + p[3]) / 4.0;
        // This is the cosine of the angle between two neighbouring anchors seen from their mean,
        // zero at a right angle. Anchors merely carried along by the map would sit at the ends of
        // A and B, which are usually oblique, so this shows they were moved onto the ellipse's own
        // axes.
        EXPECT_NEAR(dot(p[0] - m, p[1] - m) / (p[0].distanceTo(m) * p[1].distanceTo(m)), 0, 1e-9) << "axes meet at right angles";
    }
}

// A turned ellipse survives projecting and flattening back: the flattened one is the flat one, its anchors
// back at the ends of its axes.
TEST_F(ProjectArt, ATurnedEllipseSurvivesProjectAndFlatten) {
    settings.rotateEllipses = true;
    const FlatEllipse flat{{120, 80}, 20, 10, 30};
    Art e = flat.make();
    const auto before = anchors(e);
    // An unset pin is enough for both calls here: an ellipse is symmetric about its centre, so the
    // selection centre stays where it was through the projection.
    qor::projectSelection(qor::Left, false, hdi::core::kUnsetPoint, iso, settings);
    qor::projectSelection(qor::OrthoLeft, false, hdi::core::kUnsetPoint, iso, settings);
    const auto after = anchors(e);
    ASSERT_EQ(after.size(), 4u);
    for (ArtboardPoint w : before) {
        bool found = false;
        // Looks for each old axis end among all the new anchors instead of comparing by index,
        // since the path may start at a different axis end after its anchors have been placed
        // anew.
        for (ArtboardPoint g : after) found = found || g.equalsWithin(w, 1e-6);
        EXPECT_TRUE(found) << "axis end " << w.x << "," << w.y;
    }
    for (const auto& c : beziersOf(e))
        for (int i = 0; i <= 20; ++i) {
            const ArtboardPoint d = c.pointAt(i / 20.0) - flat.c;
            const double t = flat.turn * std::numbers::pi / 180;
            // The reverse of axis(): resolves the offset from the centre into distances along the
            // two axes.
            const double along = d.x * std::cos(t) - d.y * std::sin(t), across = d.x * std::sin(t) + d.y * std::cos(t);
            // The sum is 1 on the ellipse itself; at the first axis end it is (20 / 20)^2 + 0.
            // Sampling between the anchors checks the handles too, which the anchor comparison
            // above cannot see.
            EXPECT_NEAR(std::pow(along / flat.a, 2) + std::pow(across / flat.b, 2), 1, 1e-3);
        }
}
