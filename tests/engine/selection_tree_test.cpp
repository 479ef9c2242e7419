/*
 * Draws small shapes into a host document and compares how selected art is measured, listed,
 * sorted, ungrouped and projected with results worked out by hand. The fixture's rect selects its
 * shape unless its last argument is false, so drawing often doubles as selecting, and deselectAll
 * parts one step from the next. The last test needs no document: it fills the shared globals,
 * reads them back as plane settings and restores them.
 */
#include "engine/art_tree.h"
#include "geometry/plane_type.h"
#include "engine/project_art.h"
#include "engine/projection_tag.h"
#include "engine/selection.h"
#include "engine_host_fixture.h"
#include "platform/framework/ai_dictionary.h"

#include <functional>

using enginetest::expectPointsNear;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;

namespace {

class SelectionTree : public enginetest::EngineHostTest {
protected:
    // Members go in one by one at the bottom, so the list reads from top to bottom: group({a, b})
    // leaves a above b. The caller's handles stay usable and then point at art inside the group.
    Art group(std::vector<Art> members) {
        Art g(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
        for (Art& m : members) m.reorder(hdi::core::kPlaceInsideOnBottom, g);
        return g;
    }
    Art compound(std::vector<Art> members) {
        Art c(hdi::core::kCompoundPathArt, hdi::core::kPlaceAbove);
        for (Art& m : members) m.reorder(hdi::core::kPlaceInsideOnBottom, c);
        return c;
    }
};

void expectRect(const ArtboardRect& r, double l, double t, double rr, double b) {
    EXPECT_DOUBLE_EQ(r.left, l);
    EXPECT_DOUBLE_EQ(r.top, t);
    EXPECT_DOUBLE_EQ(r.right, rr);
    EXPECT_DOUBLE_EQ(r.bottom, b);
}

}  // namespace

TEST_F(SelectionTree, ReferencePointAndBounds) {
    // Without a selection: the middle of the view.
    doc.view().setCenter({321, 123});
    EXPECT_EQ(qor::selectionReferencePoint(), (ArtboardPoint{321, 123}));
    expectRect(qor::selectionBounds(), 0, 0, 0, 0);
    // A vertical line and a rectangle: the bounds hold both, whichever comes first.
    rect(100, 100, 200, 140);
    line({0, 0}, {0, 100});
    expectRect(qor::selectionBounds(), 0, 0, 200, 140);
    // Lines alone: their bounds have no area.
    current().deselectAll();
    line({300, 50}, {500, 50});
    // Zeros don't mean that nothing is selected: the reference point of this same line is {400,
    // 50} in the next test. The two functions treat boxes without area differently.
    expectRect(qor::selectionBounds(), 0, 0, 0, 0);
}

// The middle of the selection is the middle of the box round all of it: a straight line (its box without
// area) counts wherever it stands in the selection, art with no place does not pull it to the origin.
TEST_F(SelectionTree, ReferencePointIsTheMiddleOfEverythingSelected) {
    struct Case {
        const char* name;
        std::function<void()> select;
        ArtboardPoint middle;
    };
    // The middles come from the joined box. The vertical line and the rectangle span 0 to 200 in x
    // and 0 to 140 in y, so {100, 70}; the horizontal line and the rectangle span 100 to 200 and
    // 100 to 300, so {150, 200}. The empty group adds no box, which leaves the rectangle's own
    // middle, {150, 120}.
    const Case cases[] = {
        {"a vertical line on top of a rectangle",
         [&] {
             rect(100, 100, 200, 140);
             line({0, 0}, {0, 100});
         },
         {100, 70}},
        {"a rectangle on top of a vertical line",
         [&] {
             line({0, 0}, {0, 100});
             rect(100, 100, 200, 140);
         },
         {100, 70}},
        {"a horizontal line on top of a rectangle",
         [&] {
             rect(100, 100, 200, 140);
             line({100, 300}, {200, 300});
         },
         {150, 200}},
        {"two lines of an L",
         [&] {
             line({300, 50}, {500, 50});
             line({300, 50}, {300, 150});
         },
         {400, 100}},
        {"two parallel lines", [&] {
             line({300, 50}, {500, 50});
             line({300, 80}, {500, 80});
         },
         {400, 65}},
        {"one line", [&] { line({300, 50}, {500, 50}); }, {400, 50}},
        {"an empty group on top of a rectangle",
         [&] {
             rect(100, 100, 200, 140);
             group({}).select();
         },
         {150, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Art drawn by earlier cases stays in the document, so it has to leave the selection
        // before the next case draws its own.
        current().deselectAll();
        c.select();
        EXPECT_EQ(qor::selectionReferencePoint(), c.middle);
        // Boxes the host gives for a map count the same way.
        const std::optional<ArtboardPoint> mapped = qor::selectionCentreBy([](const Art& part) {
            return qor::partBox(part, [](const Art& a) { return a.transformedBounds(hdi::core::TransformMatrix::identity()); });
        });
        ASSERT_TRUE(mapped.has_value());
        EXPECT_EQ(*mapped, c.middle);
    }
}

// A selected container takes the place of its members, so five rectangles come back as three
// entries: g, cp and loose. Their order is left open, hence the searches.
TEST_F(SelectionTree, ExpandedSelectionStandsContainersForTheirMembers) {
    Art a = rect(0, 0, 10, 10, false);
    Art b = rect(20, 0, 30, 10, false);
    Art g = group({a, b});
    Art c1 = rect(0, 50, 10, 60, false);
    Art c2 = rect(2, 52, 8, 58, false);
    Art cp = compound({c1, c2});
    Art loose = rect(100, 0, 110, 10);
    g.select();
    cp.select();
    const std::vector<Art> got = qor::expandedSelection();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(std::find(got.begin(), got.end(), g) != got.end());
    EXPECT_TRUE(std::find(got.begin(), got.end(), cp) != got.end());
    EXPECT_TRUE(std::find(got.begin(), got.end(), loose) != got.end());
    // A member selected in a partly selected group passes alone.
    current().deselectAll();
    a.select();
    EXPECT_EQ(qor::expandedSelection(), std::vector<Art>{a});
}

TEST_F(SelectionTree, SelectedPathHandlesListACompoundParentOnce) {
    Art c1 = rect(0, 0, 10, 10, false);
    Art c2 = rect(2, 2, 8, 8, false);
    Art cp = compound({c1, c2});
    cp.select();
    const std::vector<Art> got = qor::selectedPathHandles(true);
    // Two member paths and their shared parent make three, with the parent last. Passing false
    // leaves out the parent.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got.back(), cp);
    EXPECT_EQ(qor::selectedPathHandles(false).size(), 2u);
    EXPECT_TRUE(qor::firstSelectedPath().isPath());
}

TEST_F(SelectionTree, DepthTopLevelAndAncestors) {
    Art a = rect(0, 0, 10, 10, false);
    Art inner = group({a});
    Art outer = group({inner});
    Art layer = outer.parent();
    // Depth counts the steps up to the layer: outer is 1, inner 2 and a 3, with the layer itself
    // at 0. The top-level art is the one directly under the layer, which can be the art asked
    // about.
    EXPECT_EQ(qor::countArtDepth(outer), 1);
    EXPECT_EQ(qor::countArtDepth(a), 3);
    EXPECT_EQ(qor::countArtDepth(layer), 0);
    EXPECT_EQ(qor::findTopLevelArt(a), outer);
    EXPECT_EQ(qor::findTopLevelArt(outer), outer);
    EXPECT_TRUE(qor::hasAncestorOfType(a, hdi::core::kGroupArt));
    EXPECT_FALSE(qor::hasAncestorOfType(a, hdi::core::kCompoundPathArt));
    EXPECT_FALSE(qor::hasAncestorOfType(layer, hdi::core::kGroupArt));
    std::vector<Art> tree;
    qor::collectArtTree(outer, tree);
    EXPECT_EQ(tree, (std::vector<Art>{outer, inner, a}));
}

TEST_F(SelectionTree, SortByPositionKeepsEqualKeysInOrderAndRestacks) {
    Art right = rect(50, 0, 60, 10, false);
    Art left = rect(0, 0, 10, 10, false);
    Art alsoLeft = rect(0, 20, 10, 30, false);
    Art empty(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
    // left and alsoLeft compare equal and keep their input order, while right sorts after them.
    // The empty group is dropped from the result.
    const auto sorted = qor::sortArtByPosition({right, left, empty, alsoLeft}, 2, false, true);
    EXPECT_EQ(sorted, (std::vector<Art>{left, alsoLeft, right}));
    // Restacked: the first lowest, the last on top.
    EXPECT_EQ(right.nextSibling(), alsoLeft);
    // nextSibling steps downwards, so from the top the stack reads right, alsoLeft, left: the
    // sorted list backwards.
    EXPECT_EQ(alsoLeft.nextSibling(), left);
    EXPECT_EQ(qor::sortArtByPosition({left, alsoLeft}, 2, true, false), (std::vector<Art>{alsoLeft, left}));
    // A list of one keeps its entry even when that is a null handle, unlike the empty group in the
    // longer list.
    EXPECT_EQ(qor::sortArtByPosition({Art()}, 2, false, false).size(), 1u);
}

TEST_F(SelectionTree, UngroupingNestedGroupsKeepsTheStackingOrder) {
    Art a = rect(0, 0, 10, 10, false);
    Art b = rect(20, 0, 30, 10, false);
    Art g = group({a, b});
    Art cp = compound({g});
    // The compound path holds just g. Afterwards a and b are its direct children in the same
    // order, and the handle g reads as empty, so it no longer leads to a group.
    qor::ungroupNestedGroups(cp);
    EXPECT_EQ(cp.children(), (std::vector<Art>{a, b}));
    EXPECT_TRUE(g.isEmpty());
}

TEST_F(SelectionTree, TransformationObjectsAreFoundHandedOnAndNeverTagged) {
    Art obj(hdi::core::kPluginArt, hdi::core::kPlaceAbove);
    ASSERT_FALSE(obj.isEmpty());
    hdi::core::ai::Dictionary record;
    obj.dictionary().setDictionary(qor::kObjectDictKey, &record);
    Art g = group({obj, rect(0, 0, 10, 10, false)});
    EXPECT_TRUE(qor::containsObjectDictionary(g));
    EXPECT_TRUE(qor::isObjectRecordArt(obj));

    qor::PlaneSettings settings;
    int calls = 0;
    // projectArt passes a transformation object and its plane to this callback. The callback
    // writes no tag, so a tag found afterwards could only have come from projectArt itself.
    settings.projectTransformationObject = [&](const Art& art, int plane, const qor::Projection&,
                                               qor::ProjectionPlacement) {
        EXPECT_EQ(art, obj);
        EXPECT_EQ(plane, qor::Right);
        ++calls;
    };
    const qor::Projection iso = qor::makeProjection(35.26439, 45, 0);
    qor::projectArt(obj, qor::Right, iso, {0, 0}, false, settings);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(obj.dictionary().containsKey(qor::kArtTagKey));
}

TEST_F(SelectionTree, EllipsesAreTurnedToMeetTheAxesOnlyWhenAsked) {
    const qor::Projection iso = qor::makeProjection(35.26439, 45, 0);
    qor::PlaneSettings settings;
    settings.rotateEllipses = true;
    // A circle on the left face, its anchors turned off the face's axes, flattens with its first and third
    // anchors on one horizontal line.
    Art e = Art::newEllipse(ArtboardPoint{0, 0}, 60, 60);
    e.rotate(hdi::core::Angle::degrees(25), {0, 0});
    // Puts the turned circle on the left face, so the projection below has to flatten it and also
    // take out the 25 degree turn. The 60 between opposite anchors is the circle's diameter, so
    // its size must come back too.
    qor::projectArtToLeftPlane(e, iso, {0, 0});
    e.select();
    qor::projectSelection(qor::OrthoLeft, false, {0, 0}, iso, settings);
    const auto pts = anchors(e);
    EXPECT_NEAR(pts[0].y, pts[2].y, 1e-9);
    EXPECT_NEAR(pts[0].distanceTo(pts[2]), 60, 1e-9);
    // A square is never turned.
    Art sq = rect(0, 0, 10, 10);
    // Without this the ellipse would still be selected and be projected along with the square.
    current().deselectAll();
    sq.select();
    qor::projectSelection(qor::OrthoRight, false, {0, 0}, qor::makeFrontProjection(), settings);
    std::vector<ArtboardPoint> want;
    for (auto p : std::vector<ArtboardPoint>{{0, 0}, {10, 0}, {10, 10}, {0, 10}})
        want.push_back(qor::projectPoint(p, {0, 0}, qor::OrthoRight, qor::makeFrontProjection()));
    expectPointsNear(anchors(sq), want, 1e-9);
}

#include "core/global_settings.h"

TEST(PlaneSettingsFromGlobals, ReadsTheSettingsTheCommandsUse) {
    // gGlobals outlives this test, so it is copied here and put back on the last line. The checks
    // between are EXPECTs, which carry on after a failure; a failing ASSERT would return before
    // the restore.
    const mvGlobals saved = gGlobals;
    gGlobals.useRefPts = true;
    gGlobals.copyArt = true;
    gGlobals.rotateEllipses = true;
    gGlobals.commonQorPt = {1, 2};
    gGlobals.commonBottomRightPt = {3, 4};
    gGlobals.workingProjection = qor::makeProjection(30, 30, 0);
    gGlobals.auxProjection = qor::makeProjection(10, 20, 0);
    const qor::PlaneSettings s = qor::planeSettingsFromGlobals();
    EXPECT_TRUE(s.useRefPts && s.copyArt && s.rotateEllipses);
    EXPECT_EQ(s.refPoints.axonometric, (ArtboardPoint{1, 2}));
    EXPECT_EQ(s.refPoints.face(6), (ArtboardPoint{3, 4}));
    EXPECT_EQ(s.workingProjection, gGlobals.workingProjection);
    EXPECT_EQ(s.auxProjection, gGlobals.auxProjection);
    gGlobals = saved;
}
