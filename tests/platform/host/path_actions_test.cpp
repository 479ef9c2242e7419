// The host's "ai_plugin_outline" and "ai_plugin_pathfinder" actions, played the way the plug-in plays
// them: through the action manager, with a value block holding 'name'.

#include "platform/host/io/document_files.h"
#include "platform/host/runtime/path_actions.h"
#include "tests/platform/host/runtime_fixture.h"
#include "tests/support/png_image.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>

namespace runtime_test {
namespace {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;
using hdi::core::ArtboardSegPoint;
using hdi::core::ArtColor;
using hdi::core::PathStyle;
using hdi::core::StrokeCap;
using hdi::core::StrokeJoin;
using qorhost::ArtId;
using qorhost::ArtKind;
using qorhost::PaintOrder;

constexpr double kPi = std::numbers::pi;

std::vector<ArtboardSegPoint> corners(std::initializer_list<ArtboardPoint> pts) {
    std::vector<ArtboardSegPoint> s;
    for (ArtboardPoint p : pts) s.emplace_back(p, true);
    return s;
}

PathStyle strokeStyle(double width, StrokeCap cap = StrokeCap::Butt, StrokeJoin join = StrokeJoin::Miter) {
    return PathStyle::strokeOnly(ArtColor::fromRGB(1, 0, 0), width, cap, join);
}

PathStyle fillStyle(ArtColor c) {
    PathStyle s;
    s.fill.on = true;
    s.fill.color = c;
    return s;
}

class PathActionTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        start();
        session->newDocument();
        session->flush();
    }
    qorhost::Document& doc() { return *session->document(); }

    ArtId path(const std::vector<ArtboardSegPoint>& segs, bool closed, const PathStyle& style,
               PaintOrder order = PaintOrder::Above, ArtId relative = qorhost::kNoArt) {
        const ArtId id = doc().newPath(segs, closed, order, relative);
        doc().setStyle(id, style);
        return id;
    }
    QorErr outline() { return session->playAction(qorhost::kOutlineStrokeAction, {}, false); }
    QorErr pathfinder(const std::string& name) {
        AIActionValueBlock values;
        values.values[aiFourCC("name")] = name;
        return session->playAction(qorhost::kPathfinderAction, values, true);
    }
    // The art the action left in place of the selection: the one selected top-level shape or group.
    ArtId onlySelectedTop() {
        std::vector<ArtId> tops;
        for (ArtId id : doc().selection())
            if (!doc().isLayer(id) && doc().isLayer(doc().parent(id))) tops.push_back(id);
        EXPECT_EQ(tops.size(), 1u);
        return tops.empty() ? qorhost::kNoArt : tops.front();
    }
    double area(ArtId id) { return doc().signedArea(id); }
};

// ---- outline stroke ---------------------------------------------------------------------------------

struct StrokeCase {
    const char* what;
    std::vector<ArtboardSegPoint> segs;
    bool closed;
    PathStyle style;
    double area;
    double tolerance;
    ArtKind kind;
};

std::vector<ArtboardSegPoint> circle(double r) {
    return qorhost::ellipseSegments(ArtboardRect(200 - r, 200 - r, 200 + r, 200 + r));
}

TEST_F(PathActionTest, StrokeOutlinesHaveTheAreaTheStrokePaints) {
    const auto line = corners({{0, 0}, {100, 0}});
    const auto ell = corners({{0, 0}, {100, 0}, {100, 100}});  // turns 90 degrees at (100, 0)
    const auto square = corners({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    PathStyle limited = strokeStyle(10);
    limited.stroke.miterLimit = 1.2;  // below the 1.414 of a right angle: bevelled
    PathStyle dashed = strokeStyle(10);
    dashed.stroke.dash.dashes = {10, 10};
    PathStyle shifted = dashed;
    shifted.stroke.dash.offset = 5;  // half a dash at the start
    const std::vector<StrokeCase> cases = {
        {"butt line", line, false, strokeStyle(10), 1000, 1e-6, ArtKind::Path},
        {"round caps", line, false, strokeStyle(10, StrokeCap::Round), 1000 + 25 * kPi, 0.1, ArtKind::Path},
        {"projecting caps", line, false, strokeStyle(10, StrokeCap::Projecting), 1100, 1e-6, ArtKind::Path},
        {"miter join", ell, false, strokeStyle(10), 2000, 1e-6, ArtKind::Path},
        {"miter over its limit", ell, false, limited, 1987.5, 1e-6, ArtKind::Path},
        {"bevel join", ell, false, strokeStyle(10, StrokeCap::Butt, StrokeJoin::Bevel), 1987.5, 1e-6, ArtKind::Path},
        {"round join", ell, false, strokeStyle(10, StrokeCap::Butt, StrokeJoin::Round), 1975 + 25 * kPi / 4, 0.05,
         ArtKind::Path},
        {"square ring", square, true, strokeStyle(10), 110 * 110 - 90 * 90, 1e-6, ArtKind::CompoundPath},
        {"square ring, round joins", square, true, strokeStyle(10, StrokeCap::Butt, StrokeJoin::Round),
         4000 - 4 * (25 - 25 * kPi / 4), 0.1, ArtKind::CompoundPath},
        {"circle ring", circle(50), true, strokeStyle(10), kPi * (55 * 55 - 45 * 45), 2.0, ArtKind::CompoundPath},
        {"dashes", line, false, dashed, 500, 1e-6, ArtKind::CompoundPath},
        {"dashes with an offset", line, false, shifted, 500, 1e-6, ArtKind::CompoundPath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc().deselectAll();
        const ArtId art = path(c.segs, c.closed, c.style);
        doc().select(art);
        ASSERT_EQ(outline(), kQorNoErr);
        EXPECT_FALSE(doc().exists(art));
        const ArtId result = onlySelectedTop();
        EXPECT_EQ(doc().kind(result), c.kind);
        EXPECT_NEAR(area(result), c.area, c.tolerance);
        doc().dispose(result);
    }
}

TEST_F(PathActionTest, CircleRingIsTrueToTheCurveWithinTheFlattening) {
    // The stroke of the drawn circle: its outline's edges stay within a hair of radius 45 and 55.
    const ArtId art = path(circle(50), true, strokeStyle(10));
    doc().select(art);
    ASSERT_EQ(outline(), kQorNoErr);
    const ArtId ring = onlySelectedTop();
    ASSERT_EQ(doc().childCount(ring), 2u);
    for (ArtId member : doc().children(ring))
        for (const auto& s : doc().segments(member)) {
            const double r = std::hypot(s.p.x - 200, s.p.y - 200);
            EXPECT_TRUE(std::abs(r - 45) < 0.05 || std::abs(r - 55) < 0.05) << r;
        }
    EXPECT_TRUE(doc().containsPoint(ring, {250, 200}));
    EXPECT_FALSE(doc().containsPoint(ring, {200, 200}));  // the hole
    EXPECT_FALSE(doc().containsPoint(ring, {256, 200}));
}

TEST_F(PathActionTest, OutlineTakesThePlaceAndPaintOfTheStroke) {
    const ArtId bottom = path(corners({{0, 0}, {10, 0}}), false, strokeStyle(2));
    PathStyle blue = strokeStyle(4, StrokeCap::Round, StrokeJoin::Round);
    blue.stroke.color = ArtColor::fromRGB(0, 0, 1);
    blue.stroke.overprint = true;
    const ArtId middle = path(corners({{0, 50}, {100, 50}}), false, blue);
    doc().setName(middle, "Rim");
    const ArtId top = path(corners({{0, 80}, {10, 80}}), false, strokeStyle(2));
    const ArtId unstroked = path(qorhost::rectangleSegments({300, 300, 320, 320}), true, fillStyle(ArtColor::fromGray(0.5)));
    doc().select(middle);
    doc().select(unstroked);
    session->flush();
    probe().clear();

    ASSERT_EQ(outline(), kQorNoErr);
    const auto layer = doc().children(doc().currentLayer());
    ASSERT_EQ(layer.size(), 4u);
    EXPECT_EQ(layer[0], unstroked);  // left alone, still selected
    EXPECT_TRUE(doc().isSelected(unstroked));
    EXPECT_EQ(doc().segments(unstroked).size(), 4u);
    EXPECT_EQ(layer[1], top);
    EXPECT_EQ(layer[3], bottom);
    const ArtId result = layer[2];
    EXPECT_EQ(doc().kind(result), ArtKind::Path);
    EXPECT_TRUE(doc().isClosed(result));
    EXPECT_TRUE(doc().isFullySelected(result));
    EXPECT_FALSE(doc().isSelected(top));
    EXPECT_EQ(doc().name(result), "Rim");
    const PathStyle s = *doc().style(result);
    EXPECT_TRUE(s.fill.on);
    EXPECT_EQ(s.fill.color, blue.stroke.color);
    EXPECT_TRUE(s.fill.overprint);
    EXPECT_FALSE(s.stroke.on);
    EXPECT_NEAR(area(result), 400 + 4 * kPi, 0.05);
    // One undo step, and the plug-in heard of the new selection.
    EXPECT_EQ(countExact("notifier selection"), 1);
    EXPECT_TRUE(session->undo());
    EXPECT_TRUE(doc().exists(middle));
    EXPECT_FALSE(doc().exists(result));
    EXPECT_EQ(doc().style(middle)->stroke, blue.stroke);
}

TEST_F(PathActionTest, FilledAndStrokedArtBecomesAGroupOfFillAndOutline) {
    PathStyle both = strokeStyle(10);
    both.fill.on = true;
    both.fill.color = ArtColor::fromGray(0.2);
    const ArtId above = path(corners({{0, 300}, {5, 300}}), false, strokeStyle(1));
    const ArtId art = path(qorhost::rectangleSegments({0, 0, 100, 100}), true, both, PaintOrder::Below, above);
    doc().select(art);
    ASSERT_EQ(outline(), kQorNoErr);
    const auto layer = doc().children(doc().currentLayer());
    ASSERT_EQ(layer.size(), 2u);
    EXPECT_EQ(layer[0], above);
    const ArtId group = layer[1];
    EXPECT_EQ(doc().kind(group), ArtKind::Group);
    EXPECT_TRUE(doc().isFullySelected(group));
    const auto members = doc().children(group);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[1], art);  // the fill, under the outline
    EXPECT_FALSE(doc().style(art)->stroke.on);
    EXPECT_EQ(doc().style(art)->fill, both.fill);
    EXPECT_EQ(doc().kind(members[0]), ArtKind::CompoundPath);
    EXPECT_EQ(doc().style(members[0])->fill.color, both.stroke.color);
    EXPECT_NEAR(area(members[0]), 4000, 1e-6);
}

TEST_F(PathActionTest, CompoundPathsAndDotsAreOutlined) {
    // A compound path of two separate lines outlines into one compound shape.
    const ArtId cp = doc().newArt(ArtKind::CompoundPath, PaintOrder::Above, qorhost::kNoArt);
    doc().newPath(corners({{0, 0}, {50, 0}}), false, PaintOrder::InsideOnBottom, cp);
    doc().newPath(corners({{0, 100}, {50, 100}}), false, PaintOrder::InsideOnBottom, cp);
    doc().setStyle(cp, strokeStyle(4, StrokeCap::Projecting));
    // A path of one anchor: round caps paint a dot, butt caps nothing (the art stays).
    const ArtId dot = path(corners({{300, 300}}), false, strokeStyle(6, StrokeCap::Round));
    const ArtId nothing = path(corners({{400, 400}, {400, 400}}), false, strokeStyle(6));
    doc().select(cp);
    doc().select(dot);
    doc().select(nothing);
    ASSERT_EQ(outline(), kQorNoErr);
    EXPECT_FALSE(doc().exists(cp));
    EXPECT_FALSE(doc().exists(dot));
    EXPECT_TRUE(doc().exists(nothing));
    double total = 0;
    for (ArtId id : doc().children(doc().currentLayer())) total += id == nothing ? 0 : area(id);
    EXPECT_NEAR(total, 2 * 54 * 4 + 9 * kPi, 0.05);
}

// ---- pathfinder ---------------------------------------------------------------------------------------

TEST_F(PathActionTest, UniteMergesIntoTheTopMostShapesPlaceAndStyle) {
    const ArtId below = path(corners({{0, 300}, {5, 300}}), false, strokeStyle(1));
    const ArtId group = doc().newArt(ArtKind::Group, PaintOrder::Above, qorhost::kNoArt);
    const ArtId a = path(qorhost::rectangleSegments({0, 0, 100, 100}), true, fillStyle(ArtColor::fromGray(0.1)),
                         PaintOrder::InsideOnTop, group);
    const ArtId between = path(corners({{0, 400}, {5, 400}}), false, strokeStyle(1));
    PathStyle topStyle = fillStyle(ArtColor::fromRGB(0, 1, 0));
    topStyle.stroke.on = true;
    topStyle.stroke.width = 3;
    const ArtId b = path(qorhost::rectangleSegments({50, 50, 150, 150}), true, topStyle);
    doc().setName(b, "Top");
    doc().select(a);
    doc().select(b);

    ASSERT_EQ(pathfinder(qorhost::kPathfinderUnite), kQorNoErr);
    EXPECT_FALSE(doc().exists(a));
    EXPECT_FALSE(doc().exists(b));
    EXPECT_FALSE(doc().exists(group));  // left empty, removed
    const auto layer = doc().children(doc().currentLayer());
    ASSERT_EQ(layer.size(), 3u);
    EXPECT_EQ(layer[1], between);
    EXPECT_EQ(layer[2], below);
    const ArtId merged = layer[0];
    EXPECT_EQ(doc().kind(merged), ArtKind::Path);
    EXPECT_TRUE(doc().isFullySelected(merged));
    EXPECT_EQ(*doc().style(merged), topStyle);
    EXPECT_NEAR(area(merged), 17500, 1e-6);
    EXPECT_EQ(doc().segmentCount(merged), 8u);
    EXPECT_EQ(onlySelectedTop(), merged);
}

TEST_F(PathActionTest, AGroupWithMembersLeftOverKeepsTheResultInside) {
    const ArtId group = doc().newArt(ArtKind::Group, PaintOrder::Above, qorhost::kNoArt);
    const ArtId kept = path(qorhost::rectangleSegments({300, 300, 310, 310}), true, fillStyle(ArtColor::black()),
                            PaintOrder::InsideOnTop, group);
    const ArtId a = path(qorhost::rectangleSegments({0, 0, 100, 100}), true, fillStyle(ArtColor::black()),
                         PaintOrder::InsideOnTop, group);
    const ArtId b = path(qorhost::rectangleSegments({50, 0, 150, 100}), true, fillStyle(ArtColor::black()),
                         PaintOrder::InsideOnTop, group);
    doc().select(a);
    doc().select(b);
    ASSERT_EQ(pathfinder(qorhost::kPathfinderUnite), kQorNoErr);
    const auto members = doc().children(group);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[1], kept);
    EXPECT_NEAR(area(members[0]), 15000, 1e-6);
}

TEST_F(PathActionTest, UniteKeepsCurvesAndMakesCompoundPathsOfSeparateParts) {
    const ArtId disc = path(circle(40), true, fillStyle(ArtColor::black()));
    const ArtId square = path(qorhost::rectangleSegments({0, 0, 50, 50}), true, fillStyle(ArtColor::black()));
    const ArtId far = path(qorhost::rectangleSegments({400, 400, 420, 430}), true, fillStyle(ArtColor::black()));
    const double expected = std::abs(area(disc)) + 2500 + 600;
    doc().selectAll();
    ASSERT_EQ(pathfinder(qorhost::kPathfinderUnite), kQorNoErr);
    for (ArtId id : {disc, square, far}) EXPECT_FALSE(doc().exists(id));
    const ArtId merged = onlySelectedTop();
    ASSERT_EQ(doc().kind(merged), ArtKind::CompoundPath);
    EXPECT_EQ(doc().childCount(merged), 3u);
    EXPECT_NEAR(area(merged), expected, 1e-6);
    // The circle's curves came through as curves: four anchors of it, with handles.
    std::size_t curved = 0;
    for (ArtId m : doc().children(merged))
        for (const auto& s : doc().segments(m)) curved += s.hasInHandle() || s.hasOutHandle() ? 1 : 0;
    EXPECT_EQ(curved, 4u);
}

TEST_F(PathActionTest, MinusFrontCutsTheFrontShapesOutOfTheBackOne) {
    PathStyle backStyle = fillStyle(ArtColor::fromCMYK(0.12, 0.06, 0.06, 0));
    const ArtId back = path(qorhost::rectangleSegments({150, 150, 250, 250}), true, backStyle);
    doc().setName(back, "Plate");
    const ArtId hole = path(circle(30), true, fillStyle(ArtColor::black()));
    const ArtId bite = path(qorhost::rectangleSegments({240, 140, 300, 160}), true, fillStyle(ArtColor::black()));
    const double expected = 10000 - std::abs(area(hole)) - 100;
    doc().selectAll();
    ASSERT_EQ(pathfinder(qorhost::kPathfinderMinusFront), kQorNoErr);
    for (ArtId id : {back, hole, bite}) EXPECT_FALSE(doc().exists(id));
    const ArtId rest = onlySelectedTop();
    ASSERT_EQ(doc().kind(rest), ArtKind::CompoundPath);
    EXPECT_EQ(*doc().style(rest), backStyle);
    EXPECT_NEAR(area(rest), expected, 1e-6);
    EXPECT_FALSE(doc().containsPoint(rest, {200, 200}));
    EXPECT_TRUE(doc().containsPoint(rest, {160, 200}));
    EXPECT_FALSE(doc().containsPoint(rest, {245, 155}));

    // Cutting everything away leaves nothing.
    const ArtId small = path(qorhost::rectangleSegments({0, 0, 10, 10}), true, backStyle);
    path(qorhost::rectangleSegments({-5, -5, 20, 20}), true, backStyle);
    doc().deselectAll();
    doc().select(small);
    doc().select(doc().children(doc().currentLayer()).front());
    ASSERT_EQ(pathfinder(qorhost::kPathfinderMinusFront), kQorNoErr);
    EXPECT_EQ(doc().childCount(doc().currentLayer()), 1u);
    EXPECT_FALSE(doc().hasSelection());
}

TEST_F(PathActionTest, EvenOddCompoundPathsAndOverlappingEdgesUnite) {
    // An even-odd ring whose hole runs the same way as its outside, and a rectangle sharing an edge with it.
    const ArtId ring = doc().newArt(ArtKind::CompoundPath, PaintOrder::Above, qorhost::kNoArt);
    doc().newPath(qorhost::rectangleSegments({0, 0, 100, 100}), true, PaintOrder::InsideOnBottom, ring);
    doc().newPath(qorhost::rectangleSegments({25, 25, 75, 75}), true, PaintOrder::InsideOnBottom, ring);
    PathStyle eo = fillStyle(ArtColor::black());
    eo.fill.evenOdd = true;
    doc().setStyle(ring, eo);
    path(qorhost::rectangleSegments({100, 0, 150, 100}), true, fillStyle(ArtColor::black()));
    doc().selectAll();
    ASSERT_EQ(pathfinder(qorhost::kPathfinderUnite), kQorNoErr);
    const ArtId merged = onlySelectedTop();
    EXPECT_NEAR(area(merged), 10000 - 2500 + 5000, 1e-6);
    EXPECT_FALSE(doc().containsPoint(merged, {50, 50}));
    EXPECT_TRUE(doc().containsPoint(merged, {125, 50}));
}

TEST_F(PathActionTest, UnknownOrMissingOperationsChangeNothing) {
    path(qorhost::rectangleSegments({0, 0, 100, 100}), true, fillStyle(ArtColor::black()));
    path(qorhost::rectangleSegments({50, 50, 150, 150}), true, fillStyle(ArtColor::black()));
    doc().selectAll();
    session->flush();
    const qorhost::DocumentContent before = doc().content();
    const std::size_t steps = host().undoHistory()->undoCount();
    EXPECT_EQ(pathfinder("416465"), kQorBadParameter);
    EXPECT_EQ(pathfinder(""), kQorBadParameter);
    AIActionValueBlock wrongType;
    wrongType.values[aiFourCC("name")] = std::int32_t{416464};
    EXPECT_EQ(session->playAction(qorhost::kPathfinderAction, wrongType, false), kQorBadParameter);
    EXPECT_EQ(session->playAction(qorhost::kPathfinderAction, {}, false), kQorBadParameter);
    EXPECT_TRUE(doc().content() == before);
    EXPECT_EQ(host().undoHistory()->undoCount(), steps);

    // Coordinates too far out for the polygon clipper: refused, nothing changed.
    doc().deselectAll();
    const ArtId far = path(qorhost::rectangleSegments({0, 0, 1e16, 1e16}), true, strokeStyle(2));
    doc().select(far);
    session->flush();
    const qorhost::DocumentContent farOut = doc().content();
    EXPECT_EQ(pathfinder(qorhost::kPathfinderUnite), kQorBadParameter);
    EXPECT_EQ(outline(), kQorNoErr);
    EXPECT_TRUE(doc().content() == farOut);

    // Nothing selected: nothing to do, and no error.
    doc().deselectAll();
    const qorhost::DocumentContent unselected = doc().content();
    EXPECT_EQ(pathfinder(qorhost::kPathfinderUnite), kQorNoErr);
    EXPECT_EQ(outline(), kQorNoErr);
    EXPECT_TRUE(doc().content() == unselected);
}

TEST_F(PathActionTest, ThePlugInPlaysThemThroughTheActionManagerSuite) {
    // The pan head's silhouette: the head section, a rounded body (an ellipse stroked 34.56 wide, outlined,
    // with a copy of the ellipse filling its middle) and a rectangle, all tangent to the same two sides.
    // As the builder draws it: a work group at the top of the screw group, the pieces inside it; the shank
    // section stays below in the screw group.
    const double c = 0.8, g = 0.6;
    const ArtId screw = doc().newArt(ArtKind::Group, PaintOrder::Above, qorhost::kNoArt);
    const ArtId shank = path(qorhost::ellipseSegments({-36, -36 * g, 36, 36 * g}), true, fillStyle(ArtColor::white()),
                             PaintOrder::InsideOnTop, screw);
    const ArtId work = doc().newArt(ArtKind::Group, PaintOrder::InsideOnTop, screw);
    const ArtId rect = path(qorhost::rectangleSegments({-54, -25.92 * c, 54, 0}), true, fillStyle(ArtColor::white()),
                            PaintOrder::InsideOnTop, work);
    PathStyle thick = strokeStyle(34.56, StrokeCap::Butt, StrokeJoin::Round);
    thick.stroke.color = ArtColor::black();
    const ArtboardRect body(-36.72, -25.92 * c - 36.72 * g, 36.72, -25.92 * c + 36.72 * g);
    const ArtId ellipse = path(qorhost::ellipseSegments(body), true, thick, PaintOrder::InsideOnTop, work);
    const ArtId copy = doc().duplicate(ellipse, PaintOrder::Above, ellipse);
    const ArtId head = path(qorhost::ellipseSegments({-54, -54 * g, 54, 54 * g}), true, fillStyle(ArtColor::white()),
                            PaintOrder::InsideOnTop, work);
    const void* table = nullptr;
    ASSERT_EQ(host().suites().acquire(kAIActionManagerSuite, kAIActionManagerSuiteVersion, &table), kQorNoErr);
    const auto* am = static_cast<const AIActionManagerSuite*>(table);
    doc().select(ellipse);
    EXPECT_EQ(am->playEvent(qorhost::kOutlineStrokeAction, kAIDialogNone, nullptr), kQorNoErr);
    for (ArtId id : {head, copy, rect}) doc().select(id);
    AIActionValueBlock* block = nullptr;
    ASSERT_EQ(am->newValueBlock(&block), kQorNoErr);
    ASSERT_EQ(am->setString(block, aiFourCC("name"), qorhost::kPathfinderUnite), kQorNoErr);
    EXPECT_EQ(am->playEvent(qorhost::kPathfinderAction, kAIDialogOn, block), kQorNoErr);
    EXPECT_EQ(am->disposeValueBlock(block), kQorNoErr);
    host().suites().release(kAIActionManagerSuite, kAIActionManagerSuiteVersion);
    // The work group held nothing but the merged pieces: one closed silhouette takes its place, as the
    // screw group's first child, above the shank section.
    EXPECT_FALSE(doc().exists(work));
    const auto members = doc().children(screw);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[1], shank);
    const ArtId silhouette = members[0];
    EXPECT_EQ(doc().kind(silhouette), ArtKind::Path);
    EXPECT_TRUE(doc().isSelected(silhouette));
    EXPECT_EQ(doc().style(silhouette)->fill.color, ArtColor::white());
    const auto box = doc().bounds(silhouette);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->left, -54, 0.01);
    EXPECT_NEAR(box->right, 54, 0.01);
    EXPECT_NEAR(box->bottom, 54 * g, 0.01);
    EXPECT_NEAR(box->top, -25.92 * c - 36.72 * g - 17.28, 0.01);
    for (ArtboardPoint inside : {ArtboardPoint{0, -25.92 * c}, ArtboardPoint{-53, -1}, ArtboardPoint{0, 30}})
        EXPECT_TRUE(doc().containsPoint(silhouette, inside));
}

// ---- what the user sees: plug-in art and clipping groups ------------------------------------------------

// Plug-in art is seen as its result: the actions take that, never the source the plug-in keeps, and use the
// plug-in art up whole. The source is a square at (0, 0)-(100, 100); the result a parallelogram leaning right
// between x 200 and 320; the other shape a bar (290, 40)-(400, 60) that overlaps the parallelogram by 400.
TEST_F(PathActionTest, PlugInArtCountsAsItsResultAndGoesWhole) {
    struct Case {
        const char* what;
        bool otherOnTop;
        const char* operation;  // nullptr: outline stroke
        const char* undo;
        double area;  // of what is left of the two (outline: of the parallelogram's fill)
    };
    const Case cases[] = {
        {"unite, the plug-in art on top", false, qorhost::kPathfinderUnite, "Undo Unite", 10000 + 2200 - 400},
        {"unite, the bar on top", true, qorhost::kPathfinderUnite, "Undo Unite", 10000 + 2200 - 400},
        {"minus front, the bar cut out of what the plug-in art shows", true, qorhost::kPathfinderMinusFront,
         "Undo Minus Front", 10000 - 400},
        {"outline stroke", false, nullptr, "Undo Outline Stroke", 10000},
    };
    PathStyle shown = fillStyle(ArtColor::fromRGB(0.8, 0.8, 0.6));
    shown.stroke.on = true;
    shown.stroke.width = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session->newDocument();
        const ArtId bar = path(qorhost::rectangleSegments({290, 40, 400, 60}), true, fillStyle(ArtColor::black()));
        const ArtId art = doc().newPluginArt("Another plug-in", c.otherOnTop ? PaintOrder::Below : PaintOrder::Above, bar);
        const ArtId source = path(qorhost::rectangleSegments({0, 0, 100, 100}), true, shown, PaintOrder::InsideOnTop,
                                  doc().editGroup(art));
        path(corners({{200, 0}, {300, 0}, {320, 100}, {220, 100}}), true, shown, PaintOrder::InsideOnTop,
             doc().resultGroup(art));
        doc().select(art);
        if (c.operation) doc().select(bar);
        session->flush();

        ASSERT_EQ(c.operation ? pathfinder(c.operation) : outline(), kQorNoErr);
        EXPECT_EQ(host().undoHistory()->undoText(), c.undo);
        EXPECT_FALSE(doc().exists(art));
        EXPECT_FALSE(doc().exists(source));
        std::size_t pluginArt = 0;
        for (ArtId a : doc().allArt()) pluginArt += doc().kind(a) == ArtKind::PluginArt ? 1 : 0;
        EXPECT_EQ(pluginArt, 0u);
        if (!c.operation) {
            // The result took the plug-in art's place, its stroke outlined over its fill.
            const auto layer = doc().children(doc().currentLayer());
            ASSERT_EQ(layer.size(), 2u);
            EXPECT_EQ(layer[1], bar);
            const auto drawn = doc().bounds(layer[0]);
            ASSERT_TRUE(drawn);
            // The mitred acute corners: the offset of the slanted side (1 across it) meets that of the level one.
            EXPECT_NEAR(drawn->left, 200 - 0.2 - std::sqrt(1.04), 1e-4);  // outlines keep four decimals
            EXPECT_NEAR(drawn->right, 320 + 0.2 + std::sqrt(1.04), 1e-4);
            EXPECT_TRUE(doc().isFullySelected(layer[0]));
            continue;
        }
        const ArtId made = onlySelectedTop();
        EXPECT_NEAR(std::abs(area(made)), c.area, 1e-6);
        EXPECT_FALSE(doc().containsPoint(made, {50, 50}));  // the source is no part of it
        EXPECT_TRUE(doc().containsPoint(made, {250, 50}));
        EXPECT_EQ(doc().children(doc().currentLayer()).size(), 1u);
        EXPECT_TRUE(session->undo());
        EXPECT_TRUE(doc().exists(art) && doc().exists(source));
    }
}

// A clipping path paints nothing: it is no operand of its own, and a shape in a clipping group counts as much
// as the group shows of it. A union that reaches beyond the clip is put outside it, and a clipping group left
// with nothing to clip goes.
TEST_F(PathActionTest, AShapeInAClippingGroupCountsAsMuchAsTheClipShows) {
    // A slanted plate whose lower edge, y = 0.3 x - 10, leaves the clip (0, 0)-(100, 50) at x = 100 / 3.
    const auto clippingGroup = [&](ArtId& clip, ArtId& plate) {
        const ArtId group = doc().newArt(ArtKind::Group, PaintOrder::Above, qorhost::kNoArt);
        plate = path(corners({{0, -10}, {100, 20}, {100, 100}, {0, 70}}), true, fillStyle(ArtColor::black()),
                     PaintOrder::InsideOnTop, group);
        clip = path(qorhost::rectangleSegments({0, 0, 100, 50}), true, strokeStyle(2), PaintOrder::InsideOnTop, group);
        doc().setAttribute(clip, qorhost::attr::ClipMask, true);
        doc().setGroupClipped(group, true);
        return group;
    };
    ArtId clip = qorhost::kNoArt, plate = qorhost::kNoArt;
    path(qorhost::rectangleSegments({150, 0, 200, 50}), true, fillStyle(ArtColor::black()));
    const ArtId group = clippingGroup(clip, plate);
    doc().selectAll();
    ASSERT_EQ(pathfinder(qorhost::kPathfinderUnite), kQorNoErr);
    EXPECT_FALSE(doc().exists(group));
    const ArtId made = onlySelectedTop();
    EXPECT_EQ(doc().parent(made), doc().currentLayer());
    // The clip's 100 x 50 less the corner below the plate's lower edge, and the bar.
    EXPECT_NEAR(std::abs(area(made)), 5000 - 2000.0 / 3 + 2500, 1e-3);  // the crossing kept to four decimals
    const auto box = doc().bounds(made);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->top, 0, 1e-9);  // the plate's corner below the clip is no part of it
    EXPECT_NEAR(box->bottom, 50, 1e-9);
    EXPECT_FALSE(doc().containsPoint(made, {50, 60}));
    EXPECT_FALSE(doc().containsPoint(made, {90, 10}));
    EXPECT_EQ(doc().children(doc().currentLayer()).size(), 1u);

    // Two shapes inside the clip, the second reaching beyond it: the union is what the clip shows of both, and
    // stays in it, the clip as it was.
    session->newDocument();
    const ArtId inner = clippingGroup(clip, plate);
    const ArtId second = path(qorhost::rectangleSegments({50, 0, 150, 100}), true, fillStyle(ArtColor::black()),
                              PaintOrder::Above, plate);
    doc().select(inner);
    ASSERT_EQ(pathfinder(qorhost::kPathfinderUnite), kQorNoErr);
    EXPECT_FALSE(doc().exists(second));
    ASSERT_EQ(doc().childCount(inner), 2u);
    EXPECT_EQ(doc().children(inner).front(), clip);
    EXPECT_TRUE(doc().isClipMask(clip));
    EXPECT_NEAR(std::abs(area(doc().children(inner).back())), 5000 - 125.0 / 3, 1e-3);

    // Outlining leaves the stroked clipping path a clipping path.
    doc().select(inner);
    ASSERT_EQ(outline(), kQorNoErr);
    EXPECT_TRUE(doc().exists(clip) && doc().isClipMask(clip));
    EXPECT_EQ(doc().style(clip)->stroke.width, 2);
}


// ---- what a person sees --------------------------------------------------------------------------------

TEST_F(PathActionTest, TheOutlineRendersWhereTheStrokeWas) {
    if (!qorhost::findRsvgConvert()) GTEST_SKIP() << "rsvg-convert is not installed";
    // A thick blue square ring; its outline is exported and rendered.
    PathStyle blue = strokeStyle(40);
    blue.stroke.color = ArtColor::fromRGB(0, 0, 1);
    const ArtId square = path(qorhost::rectangleSegments({100, 100, 300, 300}), true, blue);
    doc().select(square);
    ASSERT_EQ(outline(), kQorNoErr);
    const auto dir = freshFolder();
    qorhost::exportSvgFile(doc(), dir / "ring.svg");
    qorhost::renderPng(dir / "ring.svg", dir / "ring.png");
    const auto img = qortest::readPng(dir / "ring.png");
    if (!img) GTEST_SKIP() << "the PNG could not be decoded here";
    ASSERT_GE(img->width, 400);
    ASSERT_GE(img->height, 400);
    const auto blueAt = [&](int x, int y) {
        const unsigned char* p = img->at(x, y);
        return p[2] > 200 && p[0] < 50 && p[3] > 200;
    };
    const auto emptyAt = [&](int x, int y) {
        const unsigned char* p = img->at(x, y);
        return p[3] < 30 || (p[0] > 200 && p[1] > 200 && p[2] > 200);
    };
    EXPECT_TRUE(blueAt(100, 200));  // on the old stroke
    EXPECT_TRUE(blueAt(85, 85));    // the mitred corner
    EXPECT_TRUE(blueAt(310, 300));
    EXPECT_TRUE(emptyAt(200, 200));  // the hole
    EXPECT_TRUE(emptyAt(130, 200));
    EXPECT_TRUE(emptyAt(70, 200));   // outside
    EXPECT_TRUE(emptyAt(330, 330));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace runtime_test
