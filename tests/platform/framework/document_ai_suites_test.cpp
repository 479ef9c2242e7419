/*
 * Drives the host's document suites the way a plug-in does: a suite is acquired by name and
 * version, called through its function pointers, and judged by its error code and by what it
 * writes to its out parameters. Art and symbols are made through the framework or the fixture's
 * document and then reached by id or handle. Results are read back through the suite, the
 * framework or the document, so both sides must agree on the same data. Acquired suites are
 * asserted before use, because the calls go straight through the pointer.
 */
#include "document_fixture.h"

#include "platform/framework/art.h"
#include "platform/suites/ai/array_suite.h"
#include "platform/suites/ai/art_suite.h"
#include "platform/suites/ai/beautiful_strokes_suite.h"
#include "platform/suites/ai/color_suite.h"
#include "platform/suites/ai/file_path_suite.h"
#include "platform/suites/ai/gradient_suite.h"
#include "platform/suites/ai/path_style_suite.h"
#include "platform/suites/ai/swatch_group_suite.h"
#include "platform/suites/ai/swatch_list_suite.h"
#include "platform/suites/ai/symbol_suite.h"
#include "platform/suites/ai/tag_suite.h"
#include "platform/suites/ai/unicode_string_suite.h"

#include <filesystem>

using namespace qorsuite::ai;
using hdi::core::Art;

TEST_F(DocumentSuitesTest, EveryDirectlyAcquiredDocumentSuiteIsThere) {
    const std::pair<const char*, int> suites[] = {
        {"AI Gradient Suite", 9}, {"AI Swatch List Suite", 7}, {"AI Swatch Group Suite", 4}, {"AI Color Suite", 1},
        {"AI Path Style Suite", 14}, {"AI Art Style Suite", 8}, {"AI Art Style Parser Suite", 9},
        {"AI Beautiful Strokes Suite", 3}, {"AI Art Suite", 21}, {"AI Plugin Group Suite", 6}, {"AI Tag Suite", 4},
        {"AI Mask Suite", 5}, {"AI Symbol Suite", 8}, {"AI File Path Suite", 8}, {"AI Array Suite", 6},
        {"AI Dictionary Suite", 10}, {"AI Unicode String Suite", 9},
    };
    for (const auto& [name, version] : suites) {
        EXPECT_TRUE(registry.has(name, version)) << name;
        // One version higher must be missing, so a request for a newer suite is not answered with
        // an older one.
        EXPECT_FALSE(registry.has(name, version + 1)) << name;
    }
}

// The five-stop ramp is reached from the host's two-stop gradient by setting and inserting copies.
TEST_F(DocumentSuitesTest, RampGradientBuiltStopByStop) {
    const auto* g = acquire<GradientSuite>(kGradientSuiteName, kGradientSuiteVersion);
    ASSERT_NE(g, nullptr);
    GradientHandle h = 0;
    ASSERT_EQ(g->newGradient(&h), kQorNoErr);
    ASSERT_EQ(g->setName(h, "C0-M0-Y0-K50 ramp"), kQorNoErr);
    ASSERT_EQ(g->setType(h, kGradientLinear), kQorNoErr);
    int n = 0;
    g->countStops(h, &n);
    ASSERT_EQ(n, 2);

    // Positions run from 0 to 100, and the gray value is an amount of ink.
    auto stop = [](double pos, double gray) {
        HostGradientStop s;
        s.position = pos;
        s.color = HostColor::gray(gray);
        return s;
    };
    // Each insertion doubles a stop and the next setStop moves one of the pair, so positions never
    // run backwards: 0, 100, 100, then 0, 31.4485, 100, then 0, 31.4485, 31.4485, 100, and so on.
    // Stops at equal positions must therefore be accepted.
    g->setStop(h, 0, stop(0, 0.0));
    g->setStop(h, 1, stop(100, 0.9));
    g->insertStop(h, 1, stop(100, 0.9));
    g->setStop(h, 1, stop(31.4485, 0.5));
    g->insertStop(h, 2, stop(31.4485, 0.5));
    g->setStop(h, 2, stop(50, 0.6));
    g->insertStop(h, 3, stop(50, 0.6));
    g->setStop(h, 3, stop(75, 0.7));
    g->countStops(h, &n);
    ASSERT_EQ(n, 5);
    const double expected[5][2] = {{0, 0}, {31.4485, 0.5}, {50, 0.6}, {75, 0.7}, {100, 0.9}};
    for (int i = 0; i < 5; ++i) {
        HostGradientStop s;
        ASSERT_EQ(g->getStop(h, i, &s), kQorNoErr);
        EXPECT_NEAR(s.position, expected[i][0], 1e-9) << i;
        EXPECT_EQ(s.color.kind, HostColorKind::Gray);
        EXPECT_NEAR(s.color.c[0], expected[i][1], 1e-9) << i;
    }
    HostColor at;
    // Position 50 falls exactly on a stop, so the answer is that stop's own gray, 0.6, and not a
    // blend of its neighbours.
    ASSERT_EQ(g->colorAt(h, 50, &at), kQorNoErr);
    EXPECT_NEAR(at.c[0], 0.6, 1e-9);

    GradientHandle found = 0;
    EXPECT_EQ(g->findByName("C0-M0-Y0-K50 ramp", &found), kQorNoErr);
    // Looking up a name gives back the same handle value, so handles can be compared to tell
    // whether two refer to one gradient.
    EXPECT_EQ(found, h);
    EXPECT_NE(g->findByName("nothing", &found), kQorNoErr);

    GradientHandle other = 0;
    g->newGradient(&other);
    ASSERT_EQ(g->setUniqueName(other, "extruded gradient"), kQorNoErr);
    GradientHandle third = 0;
    g->newGradient(&third);
    // A taken name is no error: the gradient gets a different one, which getName then reports.
    ASSERT_EQ(g->setUniqueName(third, "extruded gradient"), kQorNoErr);
    std::string a, b;
    g->getName(other, &a);
    g->getName(third, &b);
    EXPECT_EQ(a, "extruded gradient");
    EXPECT_NE(b, a);
    // Found again by its stops, given in any order, among the gradients named from its base.
    ASSERT_EQ(g->setStop(third, 1, stop(100, 0.9)), kQorNoErr);
    // Only the last stop is set and a middle one added. The search below therefore relies on a new
    // gradient starting with a stop at 0 with gray 0.
    ASSERT_EQ(g->insertStop(third, 1, stop(50, 0.6)), kQorNoErr);
    GradientHandle same = 0;
    EXPECT_EQ(g->findByStops(kGradientLinear, {stop(50, 0.6), stop(100, 0.9), stop(0, 0.0)}, "extruded gradient", &same), kQorNoErr);
    EXPECT_EQ(same, third);
    // Two of the three stops are not a match, and neither is the other gradient, which still has
    // its default stops.
    EXPECT_NE(g->findByStops(kGradientLinear, {stop(0, 0.0), stop(100, 0.9)}, "extruded gradient", &same), kQorNoErr);
    // A failed search clears the handle, which held the third gradient until now.
    EXPECT_EQ(same, 0u);
    EXPECT_NE(g->findByStops(kGradientRadial, {stop(0, 0.0), stop(50, 0.6), stop(100, 0.9)}, "extruded gradient", &same), kQorNoErr);
    // The stops fit the third gradient, but its name was not made from this base, so it is not
    // considered.
    EXPECT_NE(g->findByStops(kGradientLinear, {stop(0, 0.0), stop(50, 0.6), stop(100, 0.9)}, "C0-M0-Y0-K50 ramp", &same), kQorNoErr);
    EXPECT_EQ(g->deleteGradient(h), kQorNoErr);
    EXPECT_NE(g->countStops(h, &n), kQorNoErr);  // the handle is gone with the gradient
}

TEST_F(DocumentSuitesTest, SwatchGroupsAreFoundMadeFilledAndEmptied) {
    const auto* list = acquire<SwatchListSuite>(kSwatchListSuiteName, kSwatchListSuiteVersion);
    const auto* grp = acquire<SwatchGroupSuite>(kSwatchGroupSuiteName, kSwatchGroupSuiteVersion);
    ASSERT_TRUE(list && grp);
    SwatchListHandle sl = 0;
    ASSERT_EQ(list->documentSwatchList(&sl), kQorNoErr);
    SwatchGroupHandle group = 0;
    EXPECT_NE(grp->findGroupByName(sl, "Qor Gradients", &group), kQorNoErr);
    ASSERT_EQ(list->newGroupAtEnd(sl, &group), kQorNoErr);
    ASSERT_EQ(grp->setName(group, "Qor Gradients"), kQorNoErr);
    SwatchGroupHandle again = 0;
    // From here on the group is used through the handle that was looked up, which shows that it
    // works as well as the one from newGroupAtEnd.
    ASSERT_EQ(grp->findGroupByName(sl, "Qor Gradients", &again), kQorNoErr);

    SwatchHandle sw = 0;
    // Index -1 appends and 0 puts the swatch in front, so the order becomes gray, red. The handle
    // is optional, as the null in the second call shows.
    ASSERT_EQ(grp->insertSwatch(again, -1, HostColor::rgb(1, 0, 0), "red ramp", &sw), kQorNoErr);
    ASSERT_EQ(grp->insertSwatch(again, 0, HostColor::gray(0.5), "gray ramp", nullptr), kQorNoErr);
    int count = 0;
    grp->countSwatches(again, &count);
    EXPECT_EQ(count, 2);
    SwatchHandle first = 0;
    grp->swatchAt(again, 0, &first);
    std::string name;
    list->getSwatchName(first, &name);
    EXPECT_EQ(name, "gray ramp");

    // The red swatch's handle still finds it after the insertion before it.
    HostColor c;
    ASSERT_EQ(list->getSwatchColor(sw, &c), kQorNoErr);
    EXPECT_EQ(c.kind, HostColorKind::RGB);
    ASSERT_EQ(list->setSwatchColor(sw, HostColor::cmyk(0, 1, 1, 0)), kQorNoErr);
    // The new colour may be of another kind than the old one; the document itself is read here to
    // show that the change went through.
    EXPECT_TRUE(doc->swatches().findSwatch("red ramp")->color.isCMYK());

    SwatchHandle byName = 0;
    // The list finds the swatch by name although it lies inside a group.
    EXPECT_EQ(list->findSwatchByName(sl, "red ramp", &byName), kQorNoErr);
    EXPECT_EQ(grp->removeSwatch(again, sw, true), kQorNoErr);
    // Swatches are removed by handle and not by index, so taking out the red one first does not
    // disturb this one.
    EXPECT_EQ(grp->removeSwatch(again, first, true), kQorNoErr);
    grp->countSwatches(again, &count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(list->removeGroup(sl, again, true), kQorNoErr);
    EXPECT_EQ(doc->swatches().findGroup("Qor Gradients"), nullptr);
}

TEST_F(DocumentSuitesTest, GradientFillsCrossInHostPageCoordinates) {
    const auto* ps = acquire<PathStyleSuite>(kPathStyleSuiteName, kPathStyleSuiteVersion);
    const auto* g = acquire<GradientSuite>(kGradientSuiteName, kGradientSuiteVersion);
    const auto* cs = acquire<ColorSuite>(kColorSuiteName, kColorSuiteVersion);
    ASSERT_TRUE(ps && g && cs);
    Art panel = Art::newRect({0, 0, 10, 40});
    GradientHandle h = 0;
    g->newGradient(&h);
    HostPathStyle st;
    // The current style is read first, so the fields not touched below go back as they were.
    ASSERT_EQ(ps->getPathStyle(panel.id(), &st), kQorNoErr);
    st.fillOn = true;
    st.fillColor.kind = HostColorKind::Gradient;
    st.fillColor.gradient.gradient = h;
    // The origin is the middle of the panel's bottom edge, and the length of 40 is the panel's
    // height.
    st.fillColor.gradient.originX = 5;
    st.fillColor.gradient.originY = -40;  // the bottom edge, y negated
    st.fillColor.gradient.angle = 90;
    st.fillColor.gradient.length = 40;
    ASSERT_EQ(ps->setPathStyle(panel.id(), st), kQorNoErr);

    const hdi::core::PathStyle fw = panel.path().style();
    ASSERT_TRUE(fw.fill.color.isGradient());
    // The host's y of -40 becomes 40 in artboard coordinates, where y grows downwards. The angle
    // below crosses unchanged.
    EXPECT_EQ(fw.fill.color.gradientColor().origin, hdi::core::ArtboardPoint(5, 40));
    EXPECT_EQ(fw.fill.color.gradientColor().angle.asDegrees(), 90);

    HostPathStyle back;
    ps->getPathStyle(panel.id(), &back);
    bool equal = false;
    cs->isEqual(back.fillColor, st.fillColor, &equal);
    EXPECT_TRUE(equal);
    // A difference of 1e-7 still counts as equal, which leaves room for rounding between host and
    // framework.
    cs->isEqual(HostColor::gray(0.5), HostColor::gray(0.5000001), &equal);
    EXPECT_TRUE(equal);
    // The kinds must agree too: this gray and this RGB look alike, but they are different colours
    // to the suite.
    cs->isEqual(HostColor::gray(0.5), HostColor::rgb(0.5, 0.5, 0.5), &equal);
    EXPECT_FALSE(equal);
}

TEST_F(DocumentSuitesTest, TagsNamesAndWidthProfiles) {
    const auto* tags = acquire<TagSuite>(kTagSuiteName, kTagSuiteVersion);
    const auto* art = acquire<ArtSuite>(kArtSuiteName, kArtSuiteVersion);
    const auto* bs = acquire<BeautifulStrokesSuite>(kBeautifulStrokesSuiteName, kBeautifulStrokesSuiteVersion);
    const auto* arr = acquire<ArraySuite>(kArraySuiteName, kArraySuiteVersion);
    ASSERT_TRUE(tags && art && bs && arr);
    Art path = Art::newLine({0, 0}, {100, 0});

    ASSERT_EQ(tags->setTag(path.id(), "BBAccumRotation", "0.5"), kQorNoErr);
    bool has = false;
    tags->hasTag(path.id(), "BBAccumRotation", &has);
    EXPECT_TRUE(has);
    EXPECT_EQ(tags->removeTag(path.id(), "BBAccumRotation"), kQorNoErr);
    EXPECT_EQ(tags->removeTag(path.id(), "BBAccumRotation"), kQorNoErr);  // absent: no error
    tags->hasTag(path.id(), "BBAccumRotation", &has);
    EXPECT_FALSE(has);

    std::string name;
    bool isDefault = false;
    art->getArtName(path.id(), &name, &isDefault);
    // Unnamed art still reports a name, so the flag is the way to tell a name made up from the
    // type from one that was given.
    EXPECT_TRUE(isDefault);
    EXPECT_EQ(name, "<Path>");
    path.setName("Qor cap 1");
    art->getArtName(path.id(), &name, &isDefault);
    EXPECT_FALSE(isDefault);
    EXPECT_EQ(name, "Qor cap 1");

    // The stroke must have its width of 2 before the width point is added, because the profile's
    // two ends take their width from it.
    hdi::core::PathStyle st = hdi::core::PathStyle::strokeOnly(hdi::core::ArtColor::black(), 2);
    path.path().setStyle(st);
    ASSERT_EQ(bs->setCenteredWidthAtFraction(path.id(), 0.25, 0.5, 16), kQorNoErr);
    // Fractions run along the path from 0 to 1, so 1.5 is refused.
    EXPECT_NE(bs->setCenteredWidthAtFraction(path.id(), 1.5, 0.5, 16), kQorNoErr);
    ArrayHandle fr = 0, wd = 0;
    arr->newArray(&fr);
    arr->newArray(&wd);
    // The caller makes both arrays and the suite fills them side by side: fractions 0, 0.25, 1
    // belong to widths 2, 0.5, 2.
    ASSERT_EQ(bs->getWidthProfile(path.id(), fr, wd), kQorNoErr);
    int n = 0;
    arr->count(fr, &n);
    ASSERT_EQ(n, 3);  // both ends at the stroke width, and the new point between them
    double f = 0, w = 0;
    arr->getReal(fr, 1, &f);
    arr->getReal(wd, 1, &w);
    EXPECT_EQ(f, 0.25);
    EXPECT_EQ(w, 0.5);
    arr->getReal(wd, 0, &w);
    EXPECT_EQ(w, 2);

    // Trimmed to two points.
    arr->clear(fr);
    arr->clear(wd);
    // Writing at the index just past the end makes the array longer, so a cleared array is filled
    // in order from 0.
    arr->setReal(fr, 0, 0.0);
    arr->setReal(fr, 1, 1.0);
    arr->setReal(wd, 0, 2.0);
    arr->setReal(wd, 1, 0.5);
    ASSERT_EQ(bs->setWidthProfile(path.id(), fr, wd), kQorNoErr);
    EXPECT_EQ(path.path().widthProfile().size(), 2u);
    arr->setReal(wd, 2, 1.0);  // lengths differ: refused
    EXPECT_NE(bs->setWidthProfile(path.id(), fr, wd), kQorNoErr);
    // The arrays belong to the caller, who has to dispose of them.
    arr->disposeArray(fr);
    arr->disposeArray(wd);
}

TEST_F(DocumentSuitesTest, SymbolsOfTheDocument) {
    const auto* sym = acquire<SymbolSuite>(kSymbolSuiteName, kSymbolSuiteVersion);
    ASSERT_NE(sym, nullptr);
    Art shape = Art::newRect({0, 0, 10, 10});
    const std::string name = doc->newSymbol("Qor Hex Bolt", shape.id());
    ASSERT_FALSE(name.empty());
    int count = 0;
    // With 0 as the first argument the suite works on the document that the symbol was just added
    // to.
    ASSERT_EQ(sym->countSymbols(0, &count), kQorNoErr);
    ASSERT_EQ(count, 1);
    SymbolHandle s = 0;
    sym->symbolAt(0, 0, &s);
    std::string got;
    sym->getSymbolName(s, &got);
    // Compared with the name newSymbol returned, which is the one the document really uses.
    EXPECT_EQ(got, name);
    qorsuite::ArtID def = 0;
    ASSERT_EQ(sym->getSymbolArt(s, &def), kQorNoErr);
    Art copy = Art(def).duplicate(hdi::core::kPlaceAbove);  // the plug-in works on a copy
    ASSERT_FALSE(copy.isEmpty());
    // Without a reference art the copy lands on a layer, outside the symbol's definition.
    EXPECT_TRUE(copy.parent().isLayerGroup());
    qorsuite::DocID lib = 0;
    EXPECT_NE(sym->openLibrary("/no/such/file.ai", &lib), kQorNoErr);  // this list opens no libraries
}

TEST_F(DocumentSuitesTest, FilePathsStayInsideTheirFolder) {
    const auto* fp = acquire<FilePathSuite>(kFilePathSuiteName, kFilePathSuiteVersion);
    ASSERT_NE(fp, nullptr);
    FilePath folder, child;
    ASSERT_EQ(fp->fromText("/tmp/qor/./symbols/../symbols", &folder), kQorNoErr);
    // The path is tidied as text: the single dot goes, and "symbols/.." cancels out before the
    // last "symbols" is added.
    EXPECT_EQ(folder.native, "/tmp/qor/symbols");
    EXPECT_EQ(fp->append(folder, "Fasteners/screw.ai", &child), kQorNoErr);
    EXPECT_EQ(child.native, "/tmp/qor/symbols/Fasteners/screw.ai");
    // Refused are a step out of the folder, a step in followed by two out, an absolute path, a
    // backslash and an empty name.
    for (const char* bad : {"../escape.ai", "a/../../escape.ai", "/etc/passwd", "a\\b.ai", ""})
        EXPECT_NE(fp->append(folder, bad, &child), kQorNoErr) << bad;
    std::string leaf;
    // The refused calls above were given the same child, and it still holds the last good path.
    fp->fileName(child, &leaf);
    EXPECT_EQ(leaf, "screw.ai");
    // Both flags start as true, so the check below passes only if the suite really writes the
    // answer.
    bool exists = true, isFolder = true;
    fp->exists(child, &exists, &isFolder);
    EXPECT_FALSE(exists);
    FilePath tmp;
    fp->fromText(std::filesystem::temp_directory_path().string(), &tmp);
    fp->exists(tmp, &exists, &isFolder);
    EXPECT_TRUE(exists && isFolder);
}

TEST_F(DocumentSuitesTest, UnicodeStringsRoundTripAndRefuseMalformedText) {
    const auto* us = acquire<UnicodeStringSuite>(kUnicodeStringSuiteName, kUnicodeStringSuiteVersion);
    ASSERT_NE(us, nullptr);
    // Covers UTF-8 sequences of two, three and four bytes; the last becomes a surrogate pair in
    // UTF-16. The literal is split before "factory" because f, a and c are hex digits and would be
    // read as part of the escape before them.
    const std::string text = "Extrude \xE2\x80\x94 \xE2\x80\x9C" "factory\xE2\x80\x9D 45\xC2\xB0 \xF0\x9F\x94\xA9";
    std::u16string wide;
    ASSERT_EQ(us->fromUTF8(text, &wide), kQorNoErr);
    std::string back;
    ASSERT_EQ(us->toUTF8(wide, &back), kQorNoErr);
    EXPECT_EQ(back, text);
    EXPECT_NE(us->fromUTF8("\xC0\xAF", &wide), kQorNoErr);    // overlong
    EXPECT_NE(us->fromUTF8("abc\xE2\x80", &wide), kQorNoErr); // cut short
    // A high surrogate with no low one after it stands for no character, so it has no UTF-8 form.
    EXPECT_NE(us->toUTF8(std::u16string(1, char16_t(0xD800)), &back), kQorNoErr);
}
