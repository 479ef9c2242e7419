#include "engine/plane_tag_projection.h"
#include "geometry/plane_transform.h"
#include "geometry/plane_type.h"
#include "engine/project_art.h"
#include "engine/projection_tag.h"
#include "engine_host_fixture.h"
#include "platform/framework/ai_dictionary.h"

#include <string>

using enginetest::expectPointsNear;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using qor::PlaneSettings;
using qor::Projection;

namespace {

constexpr double kIsoTilt = 35.26439;

class ProjectArt : public enginetest::EngineHostTest {
protected:
    Projection iso = qor::makeProjection(kIsoTilt, 45, 0);
    PlaneSettings settings;

    std::vector<ArtboardPoint> mapped(const std::vector<ArtboardPoint>& pts, ArtboardPoint pin, int code,
                                      const Projection& p) {
        std::vector<ArtboardPoint> out;
        for (auto q : pts) out.push_back(qor::projectPoint(q, pin, code, p));
        return out;
    }
};

const std::vector<ArtboardPoint> kSquare = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};

}  // namespace

TEST_F(ProjectArt, EachFaceMapsTheAnchorsAboutTheSelectionCentre) {
    for (int code : {7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(code);
        current().deselectAll();
        Art a = polygon(kSquare);
        ASSERT_TRUE(inEvent([&] { return qor::projectSelection(code, false, hdi::core::kUnsetPoint, iso, settings); }));
        expectPointsNear(anchors(a), mapped(kSquare, {150, 150}, code, iso), 1e-9);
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
    rect(0, 0, 10, 10);
    for (const Row& r : rows) {
        inEvent([&] { return qor::projectSelection(r.code, false, {5, 5}, iso, settings); });
        EXPECT_EQ(undoText(), r.undo) << r.code;
    }
}

TEST_F(ProjectArt, NothingHappensWithoutSelection) {
    Art a = rect(0, 0, 10, 10, false);
    EXPECT_FALSE(inEvent([&] { return qor::projectSelection(9, false, hdi::core::kUnsetPoint, iso, settings); }));
    EXPECT_EQ(undoSteps(), 0u);
    expectPointsNear(anchors(a), {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0);
}

// Projecting with a code and flattening with its pair gives the drawing back, for every face and a table
// of views, through the real art and its tags.
TEST_F(ProjectArt, ProjectThenFlattenRoundTripsThroughTheDocument) {
    struct View { double tilt, turn, spin; };
    const View views[] = {{kIsoTilt, 45, 0}, {20.7048, 45, 0}, {30, 30, 0}, {50, 65, 0}, {kIsoTilt, 45, 15},
                          {25, 35, -40}, {0.5, 40, 0}, {89, 45, 0}};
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
            qor::projectSelection(code - 6, false, pin, p, settings);
            expectPointsNear(anchors(a), drawing, 1e-6);
            a.dispose();
        }
    }
}

TEST_F(ProjectArt, TagRecordFollowsThePlane) {
    const Projection aux = qor::makeProjection(15, 60, 0);
    settings.auxProjection = aux;
    for (int code : {1, 2, 7, 8, 10, 12, 13, 0}) {
        SCOPED_TRACE(code);
        current().deselectAll();
        Art a = rect(0, 0, 10, 10);
        qor::projectSelection(code, false, {5, 5}, iso, settings);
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
    qor::projectSelection(qor::Auxiliary, false, {100, 100}, iso, settings);
    expectPointsNear(anchors(a), {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0);
    EXPECT_NEAR(qor::readArtProjectionTag(a, iso).tilt, 15, 1e-4);
}

TEST_F(ProjectArt, FreeformProjectsOntoTheLeftFaceWithTheWorkingProjection) {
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
        qor::projectSelection(9, !alwaysCopy, {150, 150}, iso, settings);
        expectPointsNear(anchors(src), kSquare, 0);
        EXPECT_FALSE(src.isSelected());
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
    const int before = layer.childCount();
    qor::projectSelection(9, true, {50, 50}, iso, settings);
    EXPECT_EQ(layer.childCount(), before + 1);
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
    EXPECT_TRUE(fillMatrix(a).equalsWithin(qor::getPlaneTransform(iso, 10).matrix({0, 0}), 1e-12));
}

TEST_F(ProjectArt, ReferencePointMoveCarriesTheFill) {
    settings.useRefPts = true;
    settings.refPoints.axonometric = {500, 500};
    Art a = polygon(kSquare);
    fillWithGradient(doc, a);
    qor::projectSelection(8, false, {150, 150}, iso, settings);
    const auto want = qor::getPlaneTransform(iso, 8).matrix({150, 150}) * hdi::core::TransformMatrix::translation(350, 350);
    EXPECT_TRUE(fillMatrix(a).equalsWithin(want, 1e-9));
}
