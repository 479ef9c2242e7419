/*
 * Exercises a document's shared resources, its gradients and swatches, and the view that maps
 * artboard points to the window. Fills and swatches refer to a gradient by name, so a rename has
 * to reach them and a new name must not collide with one in use. Lookup by stops and the choice of
 * a free name both depend on the current set of gradients, and are therefore asked again after
 * edits, deletions, undo and redo.
 */
#include "platform/host/document/document.h"
#include "platform/host/document/undo_history.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qorhost;
using hdi::core::ArtColor;

TEST(GradientTest, ColourAtAPositionRunsLinearlyThroughTheMidpoint) {
    // Gray counts as ink here, so white is 0 and black is 1. Positions outside 0 to 100 take the
    // colour of the nearer end: -10 gives 0 and 140 gives 1.
    Gradient g = Gradient::standard("ramp");  // white 0 % to black 100 %
    struct Case { double pos; double gray; };
    const Case even[] = {{-10, 0}, {0, 0}, {25, 0.25}, {50, 0.5}, {100, 1}, {140, 1}};
    for (const auto& c : even) EXPECT_NEAR(g.colorAt(c.pos).first.toGray(), c.gray, 1e-12) << c.pos;
    // Midpoint at 20 %: half and half there, then linear on each side.
    g.stops[0].midpoint = 20;
    // With the midpoint at 20, position 10 is half of the way to it and gives 0.5 * 10 / 20 =
    // 0.25. Position 60 is halfway through the remaining 80 and gives 0.5 + 0.5 * 40 / 80 = 0.75.
    const Case shifted[] = {{10, 0.25}, {20, 0.5}, {60, 0.75}};
    for (const auto& c : shifted) EXPECT_NEAR(g.colorAt(c.pos).first.toGray(), c.gray, 1e-12) << c.pos;
    EXPECT_TRUE(g.colorAt(60).first.isGray());

    // Three stops of different kinds mix as RGB; opacity mixes too.
    Gradient m;
    // The stops go in as 100, 0, 50 and insertStop puts them in order of position, which is why
    // stops[1] below is the one at 50.
    m.insertStop({100, 50, ArtColor::fromRGB(0, 0, 1), 0.0});
    m.insertStop({0, 50, ArtColor::fromCMYK(0, 1, 1, 0), 1.0});
    m.insertStop({50, 150, ArtColor::fromRGB(1, 1, 1), 0.5});  // midpoint clamped to 87
    ASSERT_EQ(m.stops.size(), 3u);
    EXPECT_EQ(m.stops[1].midpoint, 87);
    // Position 25 is halfway between the stops at 0 and 50. CMYK 0, 1, 1, 0 is red, so mixing it
    // evenly with white leaves r at 1 and gives g = (0 + 1) / 2 = 0.5, with opacity (1 + 0.5) / 2
    // = 0.75. The clamped midpoint belongs to the span from 50 to 100.
    auto [c, opacity] = m.colorAt(25);
    EXPECT_TRUE(c.isRGB());
    EXPECT_NEAR(c.toRGB().r, 1.0, 1e-12);
    EXPECT_NEAR(c.toRGB().g, 0.5, 1e-12);
    EXPECT_NEAR(opacity, 0.75, 1e-12);
    EXPECT_TRUE(Gradient().colorAt(50).first == ArtColor::black());
}

TEST(GradientTest, DocumentGradientsHaveUniqueNamesAndRenamesReachTheFills) {
    Document doc;
    EXPECT_EQ(doc.newGradient("extruded gradient"), "extruded gradient");
    EXPECT_EQ(doc.newGradient("extruded gradient"), "extruded gradient 2");
    EXPECT_EQ(doc.uniqueGradientName("extruded gradient"), "extruded gradient 3");
    ArtId p = doc.newPath(rectangleSegments({0, 0, 1, 1}), true, PaintOrder::Above, kNoArt);
    auto st = *doc.style(p);
    hdi::core::GradientColor gc;
    gc.gradient = "extruded gradient 2";
    st.fill = {true, ArtColor::gradient(gc)};
    doc.setStyle(p, st);
    doc.editSwatches().main().add("g2", ArtColor::gradient(gc));
    EXPECT_FALSE(doc.renameGradient("extruded gradient 2", "extruded gradient"));  // taken
    ASSERT_TRUE(doc.renameGradient("extruded gradient 2", "ramp"));
    EXPECT_EQ(doc.style(p)->fill.color.gradientColor().gradient, "ramp");
    EXPECT_EQ(doc.swatches().findSwatch("g2")->color.gradientColor().gradient, "ramp");
    ASSERT_NE(doc.editGradient("ramp"), nullptr);
    EXPECT_TRUE(doc.deleteGradient("ramp"));
    EXPECT_EQ(doc.gradient("ramp"), nullptr);
    EXPECT_FALSE(doc.deleteGradient("ramp"));
}

// Finding a gradient by its stops, and naming and renaming gradients, stay right through every change of
// the gradients and through undo and redo.
TEST(GradientTest, LookupsFollowMakingEditingRenamingDeletingUndoAndRedo) {
    Document doc;
    UndoHistory history;
    const ArtColor red = ArtColor::fromRGB(1, 0, 0), blue = ArtColor::fromRGB(0, 0, 1);
    auto ramp = [](double at, ArtColor c) {
        return std::vector<GradientStop>{{0, 50, ArtColor::white(), 1}, {at, 50, c, 1}, {100, 50, ArtColor::black(), 1}};
    };
    const auto a = ramp(40, red), b = ramp(60, blue);
    auto make = [&](const std::string& base, const std::vector<GradientStop>& stops) {
        const std::string name = doc.newGradient(base);
        Gradient* g = doc.editGradient(name);
        g->stops.clear();
        for (auto it = stops.rbegin(); it != stops.rend(); ++it) g->insertStop(*it);
        return name;
    };
    auto found = [&](const std::vector<GradientStop>& stops, const std::string& base = "extruded gradient",
                     GradientType type = GradientType::Linear) {
        const Gradient* g = doc.gradientWithStops(type, stops, base);
        return g ? g->name : std::string("none");
    };

    history.begin(doc);
    EXPECT_EQ(make("ramp", a), "ramp");
    EXPECT_EQ(make("extruded gradient", a), "extruded gradient");
    EXPECT_EQ(make("extruded gradient", b), "extruded gradient 2");
    EXPECT_EQ(make("extruded gradient", b), "extruded gradient 3");
    ArtId p = doc.newPath(rectangleSegments({0, 0, 1, 1}), true, PaintOrder::Above, kNoArt);
    auto st = *doc.style(p);
    hdi::core::GradientColor gc;
    gc.gradient = "extruded gradient 2";
    st.fill = {true, ArtColor::gradient(gc)};
    doc.setStyle(p, st);
    history.end(doc);

    // The first of the base in the list's order, of that type; stops in any order; nothing for other stops.
    EXPECT_EQ(found(a), "extruded gradient");
    EXPECT_EQ(found(a, "ramp"), "ramp");
    EXPECT_EQ(found(b), "extruded gradient 2");
    EXPECT_EQ(found({b[2], b[0], b[1]}), "extruded gradient 2");
    EXPECT_EQ(found(a, "extruded gradient", GradientType::Radial), "none");
    // Half a percent off in one position, 40.5 against 40, is already a different gradient.
    EXPECT_EQ(found(ramp(40.5, red)), "none");
    // The base must be the whole name before the number; a mere beginning of it does not match.
    EXPECT_EQ(found(a, "extruded"), "none");

    history.begin(doc);
    doc.editGradient("extruded gradient")->stops[1].position = 60;  // now b's position with a's colour
    doc.editGradient("extruded gradient")->stops[1].color = blue;   // now b
    EXPECT_EQ(found(a), "none");
    EXPECT_EQ(found(b), "extruded gradient");
    ASSERT_TRUE(doc.renameGradient("extruded gradient 2", "other"));  // its fill follows
    EXPECT_EQ(doc.style(p)->fill.color.gradientColor().gradient, "other");
    EXPECT_TRUE(doc.deleteGradient("extruded gradient"));
    EXPECT_EQ(found(b), "extruded gradient 3");
    EXPECT_EQ(found(b, "other"), "other");
    // Freed names are given again, the smallest first.
    EXPECT_EQ(doc.uniqueGradientName("extruded gradient"), "extruded gradient");
    // The plain name and number 2 are free while 3 is still held, so the three new gradients get
    // no number, 2 and 4.
    EXPECT_EQ(make("extruded gradient", b), "extruded gradient");
    EXPECT_EQ(make("extruded gradient", b), "extruded gradient 2");
    EXPECT_EQ(make("extruded gradient", b), "extruded gradient 4");
    history.end(doc);

    ASSERT_TRUE(history.undo(doc));
    EXPECT_EQ(found(a), "extruded gradient");
    EXPECT_EQ(found(b), "extruded gradient 2");
    EXPECT_EQ(doc.uniqueGradientName("extruded gradient"), "extruded gradient 4");
    // The fill is back on its old name, and renaming it again takes the fill along.
    ASSERT_TRUE(doc.renameGradient("extruded gradient 2", "again"));
    EXPECT_EQ(doc.style(p)->fill.color.gradientColor().gradient, "again");
    // This rename and the one before it are in no history step, so the old name is put back before
    // the redo, which starts from the undone state.
    ASSERT_TRUE(doc.renameGradient("again", "extruded gradient 2"));

    ASSERT_TRUE(history.redo(doc));
    EXPECT_EQ(found(a), "none");
    EXPECT_EQ(found(b), "extruded gradient 3");  // listed before the ones made later
    EXPECT_EQ(doc.style(p)->fill.color.gradientColor().gradient, "other");
    // A step that only changes stops, undone.
    history.begin(doc);
    // a[1] is the red stop at 40, which turns this gradient from b into a.
    doc.editGradient("extruded gradient 3")->stops[1] = a[1];
    history.end(doc);
    EXPECT_EQ(found(a), "extruded gradient 3");
    ASSERT_TRUE(history.undo(doc));
    EXPECT_EQ(found(a), "none");
    EXPECT_EQ(found(b), "extruded gradient 3");

    // The step that only changed stops is already undone, so these two calls take back the second
    // step and then the first, and with them the gradients made here.
    ASSERT_TRUE(history.undo(doc));
    ASSERT_TRUE(history.undo(doc));
    EXPECT_EQ(found(a, "ramp"), "none");
    EXPECT_EQ(found(b), "none");
    EXPECT_EQ(doc.uniqueGradientName("extruded gradient"), "extruded gradient");
}

TEST(SwatchTest, GroupsAndSwatchesKeepTheirOrder) {
    Document doc;
    SwatchList& list = doc.editSwatches();
    EXPECT_EQ(list.findGroup("Qor Gradients"), nullptr);
    SwatchGroup& g = list.addGroup("Qor Gradients");
    g.add("C0-M0-Y0-K0 ramp", ArtColor::white());
    g.add("C0-M100-Y0-K0 ramp", ArtColor::fromCMYK(0, 1, 0, 0));
    ASSERT_NE(list.findGroup("Qor Gradients"), nullptr);
    EXPECT_EQ(list.findGroup("Qor Gradients")->count(), 2u);
    EXPECT_EQ(list.findGroup("Qor Gradients")->indexOf("C0-M100-Y0-K0 ramp"), 1);
    EXPECT_EQ(list.findSwatch("C0-M0-Y0-K0 ramp")->color, ArtColor::white());
    EXPECT_TRUE(list.findGroup("Qor Gradients")->remove("C0-M0-Y0-K0 ramp"));
    EXPECT_FALSE(list.findGroup("Qor Gradients")->remove("C0-M0-Y0-K0 ramp"));
    EXPECT_EQ(list.findGroup("Qor Gradients")->at(0)->name, "C0-M100-Y0-K0 ramp");
    EXPECT_EQ(list.findGroup("Qor Gradients")->at(1), nullptr);
    EXPECT_TRUE(list.removeGroup("Qor Gradients"));
    EXPECT_EQ(list.groupCount(), 0u);
}

TEST(DocumentViewTest, ConvertsBetweenArtboardAndViewAroundTheCentre) {
    Document doc;
    DocumentView& v = doc.view();
    ASSERT_TRUE(v.setSize({800, 600}));
    ASSERT_TRUE(v.setCenter({100, 200}));
    ASSERT_TRUE(v.setZoom(2));
    EXPECT_EQ(v.artboardToView({100, 200}), (hdi::core::Point{400, 300}));
    // The artboard centre lands in the middle of the view, at (400, 300), and offsets from it are
    // scaled by the zoom: 400 + (110 - 100) * 2 = 420 and 300 + (190 - 200) * 2 = 280.
    EXPECT_EQ(v.artboardToView({110, 190}), (hdi::core::Point{420, 280}));
    EXPECT_EQ(v.viewToArtboard({420, 280}), (hdi::core::ArtboardPoint{110, 190}));
    // At zoom 2 the view shows 800 / 2 by 600 / 2 units, so the rectangle reaches 200 to each side
    // of x = 100 and 150 above and below y = 200.
    EXPECT_EQ(v.visibleArtboardRect(), (hdi::core::ArtboardRect{-100, 50, 300, 350}));
    EXPECT_EQ(v.visibleRect(), (hdi::core::Rect{0, 0, 800, 600}));
    // Refused values keep the current ones.
    EXPECT_FALSE(v.setZoom(0));
    // NaN compares false with every number, so a check for zoom <= 0 alone would let it through.
    EXPECT_FALSE(v.setZoom(std::nan("")));
    EXPECT_FALSE(v.setSize({0, 10}));
    EXPECT_EQ(v.zoom(), 2);
    doc.setRulerUnits(RulerUnits::Millimeters);
    EXPECT_EQ(doc.rulerUnits(), RulerUnits::Millimeters);
    EXPECT_FALSE(doc.setArtboard({0, 0, 0, 10}));
}
