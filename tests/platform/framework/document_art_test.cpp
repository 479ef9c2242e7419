/*
 * Exercises the framework's Art wrapper and the current document: placing, shaping, transforming,
 * selecting and hit-testing art. An Art is a light handle, so copies of it refer to the same
 * object, and a change made through one is seen through the others. The fixture supplies the
 * document, which the tests also use directly to make a gradient or clear a dirty mark.
 * Coordinates are artboard coordinates with y growing downwards, which decides the sign of the
 * expected points, arcs and rotations.
 */
#include "document_fixture.h"

#include "platform/framework/ai_dictionary.h"
#include "platform/framework/art.h"
#include "platform/framework/current_document.h"

#include <cmath>
#include <numbers>

using namespace hdi::core;

namespace {
// For results that pass through trigonometry or scaling; whole-number moves are compared exactly.
constexpr double kTol = 1e-9;
}

TEST_F(DocumentSuitesTest, NewArtGoesWherePaintOrdersSay) {
    Art group(kGroupArt, kPlaceAbove);
    ASSERT_FALSE(group.isEmpty());
    EXPECT_TRUE(group.parent().isLayerGroup());

    Art a = Art::newLine({0, 0}, {10, 0}, group);
    Art b = Art::newLine({0, 5}, {10, 5}, group);               // on top inside: listed first
    Art c(kPathArt, kPlaceInsideOnBottom, group);
    Art d(kPathArt, kPlaceAbove, a);                            // just above a
    Art e(kPathArt, kPlaceBelow, b);                            // just below b
    // Built up as b, a, c, then d goes in above a, giving b, d, a, c, and e below b, giving b, e,
    // d, a, c. The list runs from top to bottom.
    EXPECT_EQ(group.children(), (std::vector<Art>{b, e, d, a, c}));
    EXPECT_EQ(group.firstChild(), b);
    EXPECT_EQ(group.lastChild(), c);
    EXPECT_EQ(a.previousSibling(), d);
    EXPECT_EQ(a.nextSibling(), c);
    EXPECT_EQ(a.parent(), group);
    EXPECT_EQ(a.artType(), kPathArt);
    EXPECT_EQ(group.childCount(), 5);

    // Moving art keeps its handle valid: a leaves its place next to c and becomes the first child.
    ASSERT_TRUE(a.reorder(kPlaceAbove, b));
    EXPECT_EQ(group.firstChild(), a);
}

TEST_F(DocumentSuitesTest, DisposedArtReadsEmptyAndIgnoresEverything) {
    Art path = Art::newRect({0, 0, 10, 10});
    Art copyOfHandle = path;
    path.dispose();
    EXPECT_TRUE(path.isEmpty());
    // Disposal reaches the object and not just this handle, so the copy taken before it reads as
    // empty too.
    EXPECT_TRUE(copyOfHandle.isEmpty());
    // Calls on disposed art must do nothing and must not crash. The selection check at the end
    // shows that select left no trace.
    copyOfHandle.translate(5, 5);
    copyOfHandle.select();
    copyOfHandle.setName("ghost");
    EXPECT_EQ(copyOfHandle.artType(), 0);
    EXPECT_EQ(copyOfHandle.bounds(), ArtboardRect());
    EXPECT_EQ(copyOfHandle.path().segmentCount(), 0);
    EXPECT_TRUE(copyOfHandle.duplicate(kPlaceAbove).isEmpty());
    EXPECT_TRUE(copyOfHandle.dictionary().isEmpty());
    EXPECT_FALSE(copyOfHandle.uniqueID().art());
    CurrentDocument* cur = currentDocument();
    ASSERT_NE(cur, nullptr);
    EXPECT_FALSE(cur->hasSelection());
}

TEST_F(DocumentSuitesTest, ReadyMadePathsHaveTheirShapes) {
    Art rect = Art::newRect({10, 20, 0, 0});  // corners given backwards stay where they are
    auto pts = rect.path().segPoints();
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_EQ(pts[0].p, ArtboardPoint(10, 20));
    EXPECT_EQ(pts[2].p, ArtboardPoint(0, 0));
    EXPECT_TRUE(rect.path().isClosed());
    EXPECT_EQ(rect.path().bezierCount(), 4);

    Art circle = Art::newEllipse({0, 0}, 200, 200);
    EXPECT_TRUE(circle.path().isEllipse());
    // The outline is made of Bezier curves, which only come close to a circle of radius 100, hence
    // the wide tolerances on length and area.
    EXPECT_NEAR(circle.path().length(), 2 * std::numbers::pi * 100, 0.1);
    // The area is signed by the direction of the path, so only its size is compared.
    EXPECT_NEAR(std::fabs(circle.path().area()), std::numbers::pi * 100 * 100, 30);
    const auto ep = circle.path().segPoints();
    EXPECT_EQ(ep[0].p, ArtboardPoint(100, 0));   // right
    EXPECT_EQ(ep[1].p, ArtboardPoint(0, 100));   // bottom (largest y)
    EXPECT_TRUE(circle.path().containsPoint({10, 10}));
    // This point is inside the bounding box but about 127 from the centre, beyond the radius of
    // 100, so a test of the bounds alone would fail.
    EXPECT_FALSE(circle.path().containsPoint({90, 90}));

    // A quarter arc counter-clockwise on the screen: from the right of the centre up to the top.
    Art arc = Art::newArc({0, 0}, {100, 0}, {0, -100});
    ArtboardPoint start, end;
    ASSERT_TRUE(arc.path().endPoints(start, end));
    EXPECT_TRUE(start.equalsWithin({100, 0}, kTol));
    EXPECT_TRUE(end.equalsWithin({0, -100}, kTol));
    EXPECT_FALSE(arc.path().isClosed());
    EXPECT_NEAR(arc.path().length(), std::numbers::pi * 50, 0.05);
    // The middle of a true arc lies at y = -70.7 and the middle of the straight chord at -50, so
    // -60 tells the two apart.
    EXPECT_LT(arc.path().bezier(0).pointAt(0.5).y, -60);  // bulges up and right, not through the centre

    // Three quarters: from the right, over the top and the left, to the bottom.
    Art big = Art::newArc({0, 0}, {50, 0}, {0, 50});
    // The short way round would be a quarter, about 78.5; going counter-clockwise gives three
    // quarters, about 235.6.
    EXPECT_NEAR(big.path().length(), 1.5 * std::numbers::pi * 50, 0.05);

    Art hex = Art::newRegularPolygon({0, 0}, 10, 6);
    const auto hp = hex.path().segPoints();
    ASSERT_EQ(hp.size(), 6u);
    EXPECT_TRUE(hp[0].p.equalsWithin({10, 0}, kTol));
    // Corners come every 60 degrees starting from the right, so number 3 is at 180 degrees,
    // straight across.
    EXPECT_TRUE(hp[3].p.equalsWithin({-10, 0}, kTol));
}

TEST_F(DocumentSuitesTest, PathEditsThroughTheWrapper) {
    Art p = Art::newLine({0, 0}, {10, 0});
    Art::Path path = p.path();
    // The line has two points, so writing two more at index 2 extends it to (0, 0), (10, 0), (10,
    // 10), (0, 10).
    ASSERT_TRUE(path.setSegPoints({ArtboardSegPoint({10, 10}), ArtboardSegPoint({0, 10})}, 2));
    EXPECT_EQ(path.segmentCount(), 4);
    path.setClosed(true);
    // The points now run (10, 10), (0, 10), (0, 0), (10, 0). Bezier 3 exists only because the path
    // is closed, and leads from the last point back to the first.
    ASSERT_TRUE(path.setStartSegment(2));
    EXPECT_EQ(path.segPoints(0, 1)[0].p, ArtboardPoint(10, 10));
    EXPECT_EQ(path.bezier(3), Bezier::line({10, 0}, {10, 10}));
    EXPECT_EQ(path.bezier(4), Bezier());  // out of range
    const double area = path.area();
    path.reverse();
    // Reversing keeps the shape and flips the sign of the area.
    EXPECT_NEAR(path.area(), -area, 1e-9);
    ASSERT_TRUE(path.setBezierCount(2));  // closed: two beziers, two points
    EXPECT_EQ(path.segmentCount(), 2);

    PathStyle st = PathStyle::strokeOnly(ArtColor::black(), 3, StrokeCap::Round, StrokeJoin::Round);
    path.setStyle(st);
    EXPECT_EQ(path.style(), st);

    path.setWidthProfile({{0, 1, 0}, {1, 3, 0}});
    EXPECT_EQ(path.widthProfile().size(), 2u);
}

TEST_F(DocumentSuitesTest, TransformsMoveGeometryOrFillsAsTheOptionsSay) {
    Art p = Art::newRect({0, 0, 10, 10});
    PathStyle st = p.path().style();
    // The fill refers to its gradient by name, so a gradient of that name is made in the document
    // first.
    doc->newGradient("ramp");
    GradientColor g;
    g.gradient = "ramp";
    st.fill.on = true;
    st.fill.color = ArtColor::gradient(g);
    p.path().setStyle(st);

    p.translate(5, 0);
    EXPECT_EQ(p.bounds(), ArtboardRect(5, 0, 15, 10));
    EXPECT_EQ(p.path().style().fill.color.gradientColor().matrix, TransformMatrix());  // geometry only

    p.translate(0, 7, kTransformFillGradients | kTransformFillPatterns);  // fills only
    EXPECT_EQ(p.bounds(), ArtboardRect(5, 0, 15, 10));
    // Exactly (0, 7): the earlier move by 5 was not added to the fill's matrix. Options passed to
    // translate replace the default, so the geometry stays put.
    EXPECT_EQ(p.path().style().fill.color.gradientColor().matrix, TransformMatrix::translation(0, 7));

    // With y downwards, an offset (dx, dy) from the pivot turns into (dy, -dx). The corner (15,
    // 10) is (10, 10) away from (5, 0) and so lands at (15, -10).
    p.rotate(Angle::degrees(90), {5, 0});  // counter-clockwise on the screen
    const ArtboardRect r = p.bounds();
    EXPECT_NEAR(r.left, 5, kTol);
    EXPECT_NEAR(r.top, -10, kTol);
    EXPECT_NEAR(r.right, 15, kTol);
    EXPECT_NEAR(r.bottom, 0, kTol);

    p.scaleUniform(2, {5, 0});
    EXPECT_NEAR(p.bounds().width(), 20, kTol);
}

TEST_F(DocumentSuitesTest, PluginArtCarriesItsGroupsAndMovesItsSource) {
    Art obj(kPluginArt, kPlaceAbove);
    ASSERT_EQ(obj.artType(), kPluginArt);
    // Both groups come with the plug-in object; the test does not make them.
    Art edit = obj.pluginGroup().editArt();
    Art result = obj.pluginGroup().resultArt();
    ASSERT_FALSE(edit.isEmpty());
    ASSERT_FALSE(result.isEmpty());
    EXPECT_EQ(edit.parent(), obj);
    EXPECT_EQ(result.parent(), obj);
    obj.pluginGroup().markDirty();
    EXPECT_TRUE(obj.pluginGroup().isDirty());
    // The mark is cleared between steps, so each check sees only what the step before it caused.
    doc->clearDirty(obj.id());

    Art source = Art::newRect({0, 0, 10, 10}, edit);
    EXPECT_TRUE(obj.pluginGroup().isDirty());  // an edit inside the source
    doc->clearDirty(obj.id());
    obj.dictionary().setInteger("k", 1);
    EXPECT_FALSE(obj.pluginGroup().isDirty());  // the record is not an edit

    obj.translate(10, 0);
    // Moving the object moves the art in its edit group along with it.
    EXPECT_EQ(source.bounds(), ArtboardRect(10, 0, 20, 10));

    Art copy = obj.duplicate(kPlaceAbove, obj);
    std::int64_t k = 0;
    EXPECT_TRUE(copy.dictionary().getInteger("k", k));
    // The duplicate has its own edit group with a copy of the source in it, along with the
    // dictionary entry.
    EXPECT_EQ(copy.pluginGroup().editArt().childCount(), 1);

    Art::newRect({0, 0, 5, 5}, copy.pluginGroup().resultArt());
    // The copy's result group is given art first. Expanding turns the object into a plain group
    // under the same handle, with one child where it used to hold two groups.
    ASSERT_TRUE(copy.expand(1, 8));
    EXPECT_EQ(copy.artType(), kGroupArt);
    EXPECT_EQ(copy.childCount(), 1);
}

TEST_F(DocumentSuitesTest, SelectionAttributesAndNames) {
    Art group(kGroupArt, kPlaceAbove);
    Art a = Art::newRect({0, 0, 1, 1}, group);
    Art b = Art::newRect({2, 0, 3, 1}, group);
    a.select();
    EXPECT_TRUE(a.isSelected());
    // One selected member is enough for a group to count as selected; fully selected needs both of
    // them.
    EXPECT_TRUE(group.isSelected());
    EXPECT_FALSE(group.isFullySelected());
    b.select();
    EXPECT_TRUE(group.isFullySelected());
    CurrentDocument* cur = currentDocument();
    ASSERT_NE(cur, nullptr);
    const auto sel = cur->selectedArt();
    // A lower bound, so it does not matter whether the list also holds a container around the
    // group.
    ASSERT_GE(sel.size(), 3u);
    // Containers come before their members, top-down.
    auto pos = [&](const Art& x) { return std::find(sel.begin(), sel.end(), x) - sel.begin(); };
    EXPECT_LT(pos(group), pos(b));
    EXPECT_LT(pos(b), pos(a));

    // The type filter leaves out the group, although it is selected too. The paths come top first,
    // and b was made last, so it leads.
    const auto paths = cur->matchingArt({MatchArtSpec(qorsuite::kMatchPath, kArtSelectedAttr)});
    EXPECT_EQ(paths, (std::vector<Art>{b, a}));
    group.deselect();
    EXPECT_FALSE(a.isSelected());
    EXPECT_FALSE(cur->hasSelection());

    a.setAttribute(kArtLockedAttr, true);
    EXPECT_TRUE(a.isLocked());
    EXPECT_FALSE(a.isEditable());
    // The art is still locked here and stays so: attributes and names can be set on it all the
    // same.
    a.setAttribute(kArtClipMaskAttr, true);
    EXPECT_TRUE(a.hasAttribute(kArtClipMaskAttr));
    group.setGroupClipped(true);
    EXPECT_TRUE(group.isGroupClipped());

    a.setName("Qor Surface");
    b.setName("Qor Surface");
    EXPECT_EQ(a.name(), "Qor Surface");
    EXPECT_NE(b.name(), a.name());  // names are unique within the document
    // The first to ask keeps the name as given; the second gets one that only begins with it.
    EXPECT_TRUE(b.name().starts_with("Qor Surface"));

    a.setCenterPointVisible(false);
    EXPECT_FALSE(a.isCenterPointVisible());
}

// Art cannot be edited when it, or any group or layer it lies in, is locked or hidden.
TEST_F(DocumentSuitesTest, EditableOnlyWhenNothingAroundItIsLockedOrHidden) {
    Art outer(kGroupArt, kPlaceAbove);
    Art inner(kGroupArt, kPlaceInsideOnTop, outer);
    Art a = Art::newRect({0, 0, 1, 1}, inner);
    Art layer = outer.parent();
    ASSERT_TRUE(layer.isLayerGroup());
    EXPECT_TRUE(a.isEditable());
    // The loop variable is a copy of a handle, so setting the bit on it changes the art itself.
    for (Art holder : {a, inner, outer, layer})
        for (int bit : {kArtLockedAttr, kArtHiddenAttr}) {
            holder.setAttribute(bit, true);
            EXPECT_FALSE(a.isEditable()) << bit;
            // The outer group stays editable while only something inside it is locked or hidden,
            // but not when the bit is on the group itself or on its layer.
            EXPECT_EQ(outer.isEditable(), holder == a || holder == inner) << bit;  // nothing looks down
            holder.setAttribute(bit, false);
            EXPECT_TRUE(a.isEditable()) << bit;
        }
    EXPECT_FALSE(Art().isEditable());
}

TEST_F(DocumentSuitesTest, HitTestFindsTheTopPathAnchorOutlineOrFill) {
    Art lower = Art::newRect({0, 0, 100, 100});
    Art upper = Art::newLine({50, 0}, {50, 100});
    CurrentDocument* cur = currentDocument();
    ASSERT_NE(cur, nullptr);

    // The end point (50, 100) is about 1.4 away and the line itself only 1, yet the anchor wins
    // over the nearer outline.
    HitData anchor = cur->hitTest({51, 99}, 3);
    EXPECT_EQ(anchor.kind(), HitData::Anchor);
    EXPECT_EQ(anchor.art(), upper);
    EXPECT_EQ(anchor.segmentIndex(), 1);

    HitData seg = cur->hitTest({52, 40}, 3);
    EXPECT_EQ(seg.kind(), HitData::Segment);
    EXPECT_EQ(seg.art(), upper);
    // The hit reports the nearest point on the path, not the point asked for, together with the
    // curve and the parameter that lead to it.
    EXPECT_TRUE(seg.point().equalsWithin({50, 40}, 1e-6));
    EXPECT_TRUE(seg.bezier().pointAt(seg.t()).equalsWithin(seg.point(), 1e-9));

    PathStyle filled = PathStyle::standard();
    // The style is set here so that the hit does not depend on what a new rectangle starts with.
    // The point (20, 20) is 20 from the nearest edge, so only the fill can answer.
    lower.path().setStyle(filled);
    HitData fill = cur->hitTest({20, 20}, 3);
    EXPECT_EQ(fill.kind(), HitData::Fill);
    EXPECT_EQ(fill.art(), lower);

    HitData none = cur->hitTest({500, 500}, 3);
    EXPECT_TRUE(none.isEmpty());
    // A miss still carries the point that was asked for.
    EXPECT_EQ(none.point(), ArtboardPoint(500, 500));
}
