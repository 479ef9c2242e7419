/*
 * Drives the SVG import, SVG export and native save code end to end and checks the resulting
 * documents, text and, where a renderer is installed, pixels. Drawings come from the source tree,
 * from fixtures or from strings in the tests, and pass as scene to document to text and often back
 * again. Scene comparison judges whether two pictures agree, while substring and whole-text checks
 * pin the written form. The tests share constant paths and one lookup helper but no changing
 * state, so they can run in any order. Temporary files carry the process id in their names so that
 * parallel runs don't collide.
 */
#include "platform/host/io/document_files.h"
#include "platform/host/io/io_error.h"
#include "platform/host/io/native_format.h"
#include "platform/host/io/svg_compare.h"
#include "platform/host/io/svg_import.h"
#include "platform/host/io/svg_reader.h"
#include "platform/host/io/svg_text.h"
#include "platform/host/io/svg_writer.h"
#include "tests/support/png_image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <unistd.h>

using namespace qorhost;
using namespace hdi::core;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Both roots are macros the build has to define as string literals. The drawing is a real example
// from the source tree; the fixture holds small cases made for the tests.
const std::filesystem::path kBracket = std::filesystem::path(QOR_SOURCE_DIR) / "examples/art/bracket.svg";
const std::filesystem::path kKinds = std::filesystem::path(QOR_TEST_FIXTURES) / "svg/kinds.svg";

// Finds art by a name expected to be unique. It returns a value, so it can't use ASSERT, which
// needs a void function: a missing or duplicate name is recorded as a failure and the caller goes
// on with kNoArt or the first match.
ArtId named(const Document& d, const std::string& name) {
    auto found = d.findByName(name);
    EXPECT_EQ(found.size(), 1u) << name;
    return found.empty() ? kNoArt : found.front();
}

TEST(SvgDocument, RealDrawingSurvivesNativeSaveAndReopenAsTheSamePicture) {
    // The chain is SVG to document, document to native text, native text to a second document,
    // then back to SVG. A property lost by either format shows up at the end.
    ImportedDocument imported = openSvg(kBracket);
    EXPECT_THAT(imported.warnings, IsEmpty());
    std::unique_ptr<Document> reopened = readNative(writeNative(*imported.doc), "bracket.qor.json");
    std::string exported = writeSvg(*reopened);
    // The export is compared with the file as read, not with the imported document, so a loss
    // during import counts as a difference too.
    auto diffs = svg::compareScenes(svg::readSceneFile(kBracket), svg::readScene(exported, "exported.svg"));
    EXPECT_THAT(diffs, IsEmpty());
    // Exporting again from the export gives the same text: output is stable.
    ImportedDocument again = importSvgScene(svg::readScene(exported, "exported.svg"));
    // Exact equality is asked for here, where the first pass only needed an equal picture: after
    // one export, names, ids and rounded numbers have to be at a fixed point.
    EXPECT_EQ(writeSvg(*again.doc), exported);
}

TEST(SvgDocument, ImportKeepsLayersGroupsNamesAndStyles) {
    ImportedDocument imported = openSvg(kBracket);
    const Document& d = *imported.doc;
    // ASSERT rather than EXPECT, because the next lines index both layers.
    ASSERT_EQ(d.layers().size(), 2u);
    EXPECT_EQ(d.name(d.layers()[0]), "Dimensions");  // painted last: top-most
    EXPECT_EQ(d.name(d.layers()[1]), "Drawing");
    EXPECT_EQ(d.artboard(), ArtboardRect(0, 0, 400, 300));
    // The view opens on the middle of the artboard: half of 400 by 300 is (200, 150).
    EXPECT_EQ(d.view().center(), ArtboardPoint(200, 150));
    // The importer fills the document by creating art, yet a freshly opened file must not count as
    // edited or come with anything selected.
    EXPECT_FALSE(d.isModified());
    EXPECT_FALSE(d.hasSelection());

    // The plate is one compound path: its outline and, as openings, three holes and a slot.
    ArtId plate = named(d, "Plate");
    ASSERT_EQ(d.kind(plate), ArtKind::CompoundPath);
    EXPECT_EQ(d.childCount(plate), 5u);
    PathStyle ps = *d.style(plate);
    // Even-odd filling is what makes the inner contours openings: a point in a hole lies inside
    // two contours, the outline and the hole, and two is even.
    EXPECT_TRUE(ps.fill.evenOdd);
    ASSERT_TRUE(ps.fill.color.isGradient());
    // The style holds only a key to the gradient; the document owns the stops. The lookup gives a
    // pointer, so it is asserted before use.
    const Gradient* steel = d.gradient(ps.fill.color.gradientColor().gradient);
    ASSERT_TRUE(steel);
    EXPECT_EQ(steel->stops.size(), 3u);
    EXPECT_TRUE(ps.stroke.on);
    EXPECT_EQ(ps.stroke.width, 1.5);
    EXPECT_EQ(ps.stroke.join, StrokeJoin::Round);
    // Openings and metal share rows on purpose: at y = 100, x = 80 is open, 140 is filled and 156
    // is open again. Ignoring the inner contours, or filling by the bounding box, would fail one
    // of the two loops.
    for (ArtboardPoint opening : {ArtboardPoint(80, 100), ArtboardPoint(240, 100), ArtboardPoint(80, 220),
                                  ArtboardPoint(156, 100), ArtboardPoint(204, 100)})
        EXPECT_FALSE(d.containsPoint(plate, opening)) << opening.x << "," << opening.y;
    for (ArtboardPoint metal : {ArtboardPoint(60, 100), ArtboardPoint(140, 100), ArtboardPoint(80, 240)})
        EXPECT_TRUE(d.containsPoint(plate, metal)) << metal.x << "," << metal.y;

    ArtId boss = named(d, "Boss");
    EXPECT_EQ(d.kind(boss), ArtKind::CompoundPath);
    EXPECT_EQ(d.childCount(boss), 2u);
    EXPECT_TRUE(d.style(boss)->fill.evenOdd);
    EXPECT_FALSE(d.containsPoint(boss, {300, 200}));  // the bore
    EXPECT_TRUE(d.containsPoint(boss, {330, 200}));

    ArtId centre = named(d, "Centre_lines");
    EXPECT_EQ(d.childCount(centre), 5u);
    // The first child is the top-most one, so this is the centre line painted last in the file.
    // The dash pattern has to keep all four lengths in order.
    EXPECT_EQ(d.style(d.firstChild(centre))->stroke.dash.dashes, (std::vector<double>{12, 3, 3, 3}));
}

TEST(SvgDocument, ImportOfEachElementKind) {
    ImportedDocument imported = openSvg(kKinds);
    const Document& d = *imported.doc;
    ASSERT_EQ(d.layers().size(), 1u);
    EXPECT_EQ(d.name(d.layers()[0]), "Layer 1");
    // Top-most first: the reverse of the file's order.
    std::vector<std::string> names;
    // Children are walked directly under the layer, so art nested in groups, such as the dot
    // looked up below, is not in this list.
    for (ArtId a : d.children(d.layers()[0])) names.push_back(d.name(a));
    // Art without an id in the file gets an empty name, not an invented one, and still takes its
    // place in the order.
    EXPECT_EQ(names, (std::vector<std::string>{"", "Secret", "Two_squares", "", "Oval", "Clipped", "Back"}));

    ArtId clipped = named(d, "Clipped");
    EXPECT_TRUE(d.isGroupClipped(clipped));
    EXPECT_TRUE(d.isClipMask(d.firstChild(clipped)));  // the clip path is on top
    // The group's bounds are those of what the clip leaves visible.
    EXPECT_EQ(d.bounds(clipped), ArtboardRect(10, 10, 60, 60));
    EXPECT_TRUE(d.isHidden(named(d, "Secret")));
    EXPECT_EQ(d.kind(named(d, "Two_squares")), ArtKind::CompoundPath);
    // A clipped shape is wrapped in a clipping group of its own.
    ArtId dot = named(d, "Dot");
    // The lookup finds the shape itself, so the clipping group made for it must not take the same
    // name, or two matches would be found.
    EXPECT_TRUE(d.isGroupClipped(d.parent(dot)));

    std::string exported = writeSvg(d);
    // The clip path gets a generated id, while the group keeps its own name as its id.
    EXPECT_THAT(exported, HasSubstr(R"~(<g id="Clipped" clip-path="url(#clip1)">)~"));
    // Hidden art is left out altogether, name included, rather than written with a hidden style.
    EXPECT_THAT(exported, ::testing::Not(HasSubstr("Secret")));

    auto bounds = [&](const char* n) { return *d.bounds(named(d, n)); };
    EXPECT_EQ(bounds("Triangle"), ArtboardRect(100, 100, 120, 116));
    // A horizontal line has bounds of no height, top and bottom both 160: the box is that of the
    // geometry and takes no account of the stroke's width.
    EXPECT_EQ(bounds("Rule"), ArtboardRect(100, 160, 140, 160));
    EXPECT_FALSE(d.isClosed(named(d, "Zigzag")));
    EXPECT_TRUE(d.isClosed(named(d, "Triangle")));
    EXPECT_EQ(d.style(named(d, "Zigzag"))->stroke.width, 1.0);  // scaled with its group
    EXPECT_EQ(d.style(named(d, "Oval"))->stroke.cap, StrokeCap::Projecting);
    EXPECT_FALSE(d.style(named(d, "Oval"))->fill.on);
    EXPECT_TRUE(d.isEllipse(named(d, "Oval")));
}

// Builds one document with a hidden path, a plugin object with source and result, a duplicate name
// and a gradient with a moved midpoint, then checks which of them reach the text and in what form.
TEST(SvgDocument, ExportShowsWhatAPersonSees) {
    Document d;
    ArtId layer = d.layers().front();
    ArtId shown = d.newPath({ArtboardSegPoint({0, 0}), ArtboardSegPoint({10, 0}), ArtboardSegPoint({10, 10})}, true,
                            PaintOrder::InsideOnTop, layer);
    // Blanks, angle brackets, an ampersand and quotes can't all stand in an id. Each such
    // character becomes one underscore, so the five between 1 and 2 give five underscores; the
    // exact name goes into data-name.
    d.setName(shown, "Qor Surface <1> & \"2\"");
    PathStyle s;
    s.fill.on = true;
    s.fill.color = ArtColor::fromRGB(1, 0, 0);
    s.fill.evenOdd = true;
    s.stroke.on = true;
    s.stroke.width = 0.25;
    s.stroke.cap = StrokeCap::Round;
    s.stroke.dash = {{5, 2}, 1};
    d.setStyle(shown, s);
    // The duplicate keeps the name, so both paths would give the same id. The second one written
    // gets the suffix _2.
    ArtId twin = d.duplicate(shown, PaintOrder::Above, shown);
    ArtId hidden = d.newPath({ArtboardSegPoint({0, 0}), ArtboardSegPoint({5, 5})}, false, PaintOrder::InsideOnTop, layer);
    d.setName(hidden, "Hidden one");
    d.setHidden(hidden, true);
    // Plugin art holds two groups: the edit group with what the user drew and the result group
    // with what the plugin made. The export shows the result and omits the source.
    ArtId plugin = d.newPluginArt("Qor", PaintOrder::InsideOnTop, layer);
    d.setName(plugin, "Qor Object");
    ArtId source = d.newPath({ArtboardSegPoint({0, 0}), ArtboardSegPoint({1, 1})}, false, PaintOrder::InsideOnTop, d.editGroup(plugin));
    d.setName(source, "Source");
    ArtId result = d.newPath({ArtboardSegPoint({2, 2}), ArtboardSegPoint({3, 3})}, false, PaintOrder::InsideOnTop, d.resultGroup(plugin));
    d.setName(result, "Result");
    std::string g = d.newGradient("Ramp");
    // The new gradient runs from white to black. With its midpoint moved to 25, the halfway
    // colour, #808080, falls at a quarter of the length and needs a stop of its own at 0.25.
    d.editGradient(g)->stops[0].midpoint = 25;
    GradientColor gc;
    gc.gradient = g;
    gc.length = 10;
    PathStyle gs;
    gs.fill.on = true;
    gs.fill.color = ArtColor::gradient(gc);
    // Set after the duplication, so the original keeps its red fill and dashed stroke while the
    // copy gets the gradient.
    d.setStyle(twin, gs);

    std::string text = writeSvg(d);
    // Ids and suffixes are counted afresh on each call; a counter kept in the document would make
    // the second text differ.
    EXPECT_EQ(writeSvg(d), text);
    EXPECT_THAT(text, HasSubstr(R"(id="Qor_Surface__1_____2_" data-name="Qor Surface &lt;1> &amp; &quot;2&quot;")"));
    EXPECT_THAT(text, HasSubstr(R"(id="Qor_Surface__1_____2__2")"));
    // The stroke colour, the miter join and the limit of 4 were not set above: they are the
    // defaults of a new style, and the export writes them out.
    EXPECT_THAT(text, HasSubstr(R"(fill="#ff0000" fill-rule="evenodd" stroke="#000000" stroke-width="0.25" stroke-linecap="round" stroke-linejoin="miter" stroke-miterlimit="4" stroke-dasharray="5 2" stroke-dashoffset="1")"));
    EXPECT_THAT(text, HasSubstr(R"(inkscape:groupmode="layer")"));
    EXPECT_THAT(text, ::testing::Not(HasSubstr("Hidden")));
    EXPECT_THAT(text, ::testing::Not(HasSubstr("Source")));
    EXPECT_THAT(text, HasSubstr(R"(id="Result")"));
    EXPECT_THAT(text, HasSubstr(R"(<stop offset="0.25" stop-color="#808080")"));  // the moved midpoint as a stop
    EXPECT_THAT(text, HasSubstr("fill=\"url(#Ramp)\""));
    // And it reads back as drawn: two triangles and the result line.
    svg::Scene scene = svg::readScene(text, "out.svg");
    // No warnings means the reader understands everything the writer produced, the layer
    // attributes and the gradient included.
    EXPECT_THAT(scene.warnings, IsEmpty());
}

// A file becomes a document shape by shape as it is read (never held as curves and as outlines at once): the
// document is the one the whole scene makes, down to the artboard a file without a size gets from what it
// draws and the box a clip path in bounding-box units is fitted to.
TEST(SvgDocument, AFileOpensAsTheDocumentItsSceneMakes) {
    // Each shape stresses one step of reading piece by piece. The clip is given as fractions of
    // the group's box, which is known only once both paths are read: x runs from 10 to 90, so the
    // clip covers 10 + 0.25 * 80 = 30 to 30 + 0.5 * 80 = 70. The missing width and height leave
    // the artboard to be found from the art, including the circle at negative x.
    const std::string text = R"svg(<svg xmlns="http://www.w3.org/2000/svg">
  <defs><clipPath id="c" clipPathUnits="objectBoundingBox"><rect x="0.25" y="0" width="0.5" height="1"/></clipPath></defs>
  <g id="Clipped" clip-path="url(#c)">
    <path id="Curve" d="M10 10C20 0 40 0 50 10L50 40Z" fill="#ff0000"/>
    <path id="Holes" d="M60 10h30v30h-30z M70 20h10v10h-10z" fill-rule="evenodd"/>
  </g>
  <path id="Dot" d="M5 5"/>
  <path id="Closed point" d="M200 300Z"/>
  <circle id="Round" cx="-20" cy="120" r="15" stroke="#000000"/>
  <polyline id="Zig" points="0 0 10 10 20 0"/>
</svg>)svg";
    const auto file = std::filesystem::temp_directory_path() / ("qor-open-" + std::to_string(::getpid()) + ".svg");
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before it is opened for reading.
    std::ofstream(file, std::ios::binary) << text;
    ImportedDocument opened = openSvg(file);
    // Removed straight after opening: the document has to be complete by now and can't depend on
    // the file later.
    std::filesystem::remove(file);
    // The file's own path is passed as the source name because warnings carry it; another name
    // would make the two lists differ.
    const ImportedDocument whole = importSvgScene(svg::readScene(text, file.string()));
    EXPECT_EQ(opened.warnings, whole.warnings);
    EXPECT_EQ(opened.doc->artboard(), whole.doc->artboard());
    EXPECT_EQ(writeSvg(*opened.doc), writeSvg(*whole.doc));
    EXPECT_EQ(opened.doc->findByName("Dot").size(), 0u) << "a lone point draws nothing";
    // The art count catches extra objects that leave no trace in the exported text.
    EXPECT_EQ(opened.doc->allArt().size(), whole.doc->allArt().size());
}

// The export is written as it is made, in the indented form the host has always written: the whole text of a
// small document, with a text whose characters XML escapes, names with quotes, ampersands and control
// characters, an empty group, a gradient defined before the art that uses it, and the same bytes in a file.
TEST(SvgDocument, TheExportIsTheIndentedTextItAlwaysWas) {
    Document d;
    // The artboard gives the width, the height and the viewBox of the root element.
    d.setArtboard({0, 0, 100, 50});
    const ArtId layer = d.layers().front();
    d.setName(layer, "Front \"A\" & B");
    const ArtId group = d.newArt(ArtKind::Group, PaintOrder::InsideOnTop, layer);
    d.setName(group, "Tab\there");
    // An unnamed, empty group is still written, as a self-closing element without an id.
    d.newArt(ArtKind::Group, PaintOrder::InsideOnTop, group);
    const ArtId path = d.newPath({ArtboardSegPoint({1, 2}), ArtboardSegPoint({3, 4})}, false, PaintOrder::InsideOnTop, group);
    const std::string g = d.newGradient("Ramp");
    // With only the length set, the gradient starts at the origin and runs along x, hence x1 = 0
    // and x2 = 10 in the text.
    GradientColor gc;
    gc.gradient = g;
    gc.length = 10;
    PathStyle style;
    style.fill.on = true;
    style.fill.color = ArtColor::gradient(gc);
    d.setStyle(path, style);
    d.newText("a < b & c > d\t\"e\"\x01", {5, 6}, PaintOrder::InsideOnTop, layer);
    // Attributes and element text are escaped differently. In data-name the tab becomes &#09; and
    // quotes become &quot;, while in the text element the tab and quotes stay as they are and > is
    // escaped. The unnamed path gets no id, and attributes that would be empty are not written.
    const std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" "
        "version=\"1.1\" width=\"100\" height=\"50\" viewBox=\"0 0 100 50\">\n"
        "  <defs>\n"
        "    <linearGradient id=\"Ramp\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"10\" y2=\"0\">\n"
        "      <stop offset=\"0\" stop-color=\"#ffffff\" />\n"
        "      <stop offset=\"1\" stop-color=\"#000000\" />\n"
        "    </linearGradient>\n"
        "  </defs>\n"
        "  <g id=\"Front__A____B\" data-name=\"Front &quot;A&quot; &amp; B\" inkscape:groupmode=\"layer\" "
        "inkscape:label=\"Front &quot;A&quot; &amp; B\">\n"
        "    <g id=\"Tab_here\" data-name=\"Tab&#09;here\">\n"
        "      <g />\n"
        "      <path d=\"M1 2L3 4\" fill=\"url(#Ramp)\" />\n"
        "    </g>\n"
        "    <text x=\"5\" y=\"6\" font-size=\"12\" fill=\"#000000\">a &lt; b &amp; c &gt; d\t\"e\"&#01;</text>\n"
        "  </g>\n"
        "</svg>\n";
    EXPECT_EQ(writeSvg(d), expected);

    const auto file = std::filesystem::temp_directory_path() / ("qor-export-" + std::to_string(::getpid()) + ".svg");
    exportSvg(d, file);
    // Binary mode on reading, so that no newline translation can hide a difference in bytes.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream written;
    written << in.rdbuf();
    // The content has already been copied into the string stream, so the file can go before the
    // check and a failure leaves nothing behind.
    std::filesystem::remove(file);
    EXPECT_EQ(written.str(), expected);
}

// A placed image links only to a file inside the document's folder: a name that leads out of it, an absolute
// one, or one with a scheme is left out of the export with a warning naming it; a name inside is escaped so
// that no part of it reads as anything but a file name.
TEST(SvgDocument, ImageLinksStayInsideTheDocumentsFolder) {
    // One file name with its expected outcome. When href and warned are both null, as for the
    // empty name, the image has no link and nothing is said about it.
    struct Row {
        const char* file;
        const char* href;  // nullptr: no link
        const char* warned;
    };
    // Backslashes count as slashes, both when writing a link and when judging it. Leaving the
    // folder is judged along the whole path: images/../../secret.png goes one level down and two
    // up. A percent sign is itself escaped, so %2e%2e becomes %252e%252e and decodes to a folder
    // of that literal name, not to two dots.
    const Row rows[] = {
        {"logo.png", "logo.png", nullptr},
        {"images/logo 2.png", "images/logo%202.png", nullptr},
        {"./images/a.png", "./images/a.png", nullptr},
        {"images\\a.png", "images/a.png", nullptr},
        {"%2e%2e/secret.png", "%252e%252e/secret.png", nullptr},
        {"a?b#c.png", "a%3Fb%23c.png", nullptr},
        {"", nullptr, nullptr},
        {"../../secret.png", nullptr, "leads out of the document's folder"},
        {"images/../../secret.png", nullptr, "leads out of the document's folder"},
        {"..\\secret.png", nullptr, "leads out of the document's folder"},
        {"/etc/passwd", nullptr, "is an absolute path"},
        {"\\\\server\\share\\a.png", nullptr, "is an absolute path"},
        {"C:\\Users\\a.png", nullptr, "names a scheme or a drive"},
        {"javascript:alert(1)", nullptr, "names a scheme or a drive"},
        {"http://example.com/track.png", nullptr, "names a scheme or a drive"},
        {"data:image/svg+xml,<svg onload='alert(1)'/>", nullptr, "names a scheme or a drive"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        Document d;
        const ArtId img = d.newPlaced(ArtKind::Placed, {0, 0, 64, 32}, r.file, PaintOrder::InsideOnTop, kNoArt);
        d.setName(img, "Img");
        std::vector<std::string> warnings;
        const std::string text = writeSvg(d, &warnings);
        // The image element is written even when its link is left out, so every row has to find
        // one.
        const std::size_t at = text.find("<image ");
        ASSERT_NE(at, std::string::npos);
        // Cuts out this one element's attributes, so the href checks can't match anything
        // elsewhere in the file.
        const std::string image = text.substr(at, text.find("/>", at) - at);
        if (r.href) {
            // The leading blank makes this the plain href attribute, not the end of a prefixed
            // one.
            EXPECT_THAT(image, HasSubstr(std::string(" href=\"") + r.href + "\""));
        } else {
            EXPECT_THAT(image, ::testing::Not(HasSubstr("href")));
        }
        if (r.warned) {
            ASSERT_EQ(warnings.size(), 1u);
            // The warning quotes the file name as the document holds it, before any escaping or
            // change of slashes.
            EXPECT_EQ(warnings[0], std::string("the image \"Img\" links to \"") + r.file + "\", which " + r.warned +
                                       ": the link was left out");
        } else {
            EXPECT_THAT(warnings, IsEmpty());
        }
    }
}

// Coordinates keep four decimals; magnitudes a double holds without a fraction are written whole, in exponent
// form when shorter, and read back as the same value (never cut into another number).
TEST(SvgDocument, ExportedNumbersKeepTheirValue) {
    struct Row { double value; const char* text; };
    // Rounding to four decimals turns -0.00004 into zero, which must lose its sign. The last value
    // is there for the range: 1.5e306 times 10000 exceeds what a double can hold, so rounding by
    // scaling up would turn it into infinity.
    const Row rows[] = {{1.23456, "1.2346"}, {-0.00004, "0"}, {123456789.5, "123456789.5"}, {-42, "-42"},
                        {12345.67891, "12345.6789"}, {1e15, "1e+15"}, {-2.5e20, "-2.5e+20"},
                        {8.66e299, "8.66e+299"}, {1.5e306, "1.5e+306"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        Document d;
        d.newPath({ArtboardSegPoint({r.value, 1}), ArtboardSegPoint({0, 0})}, false, PaintOrder::InsideOnTop,
                  d.layers().front());
        const std::string text = writeSvg(d);
        // The number is the first x of the path, so the pattern fixes both its ends: M before it,
        // and a blank and the y after it.
        const std::string want = std::string("M") + r.text + " 1L0 0";
        EXPECT_THAT(text, HasSubstr(want));
        // Smaller values may have been rounded, as 1.23456 to 1.2346, so reading back the exact
        // value is asked only of the large ones.
        if (std::fabs(r.value) >= 1e15) {
            EXPECT_EQ(svg::parseNumber(r.text), r.value);
        }
    }
}

// A clipping path shows its own paint as the host shows it: its fill behind the clipped art, its stroke whole
// over it. Without paint of its own it only clips.
TEST(SvgDocument, AClippingPathShowsItsOwnFillBehindAndItsStrokeOver) {
    Document d;
    ArtId layer = d.layers().front();
    ArtId g = d.newArt(ArtKind::Group, PaintOrder::InsideOnTop, layer);
    d.setName(g, "Clipped");
    // The art spans 40 to 120 by 40 to 80. The mask below is a circle around (80, 80) with radius
    // 50, so it leaves free space under the art where its own fill can show.
    ArtId art = d.newPath(rectangleSegments({40, 40, 120, 80}), true, PaintOrder::InsideOnTop, g);
    d.setName(art, "Art");
    PathStyle red;
    red.fill.on = true;
    red.fill.color = ArtColor::fromRGB(1, 0, 0);
    // The art must have no stroke, because the check on the text below takes the first stroke
    // attribute it finds to be the mask's.
    red.stroke.on = false;
    d.setStyle(art, red);
    ArtId mask = d.newPath(ellipseSegments({30, 30, 130, 130}), true, PaintOrder::InsideOnTop, g);
    d.setName(mask, "Mask");
    // Clipping takes both settings: the attribute marks which child is the mask, and the flag on
    // the group turns clipping on. The mask was created last and so lies on top.
    d.setAttribute(mask, attr::ClipMask, true);
    d.setGroupClipped(g, true);

    PathStyle none;
    none.fill.on = none.stroke.on = false;
    d.setStyle(mask, none);
    const std::string bare = writeSvg(d);
    // The pattern leaves off the closing quote, so it would also match a second copy such as
    // Mask_2.
    EXPECT_THAT(bare, ::testing::Not(HasSubstr(R"(id="Mask)")));

    PathStyle paint;
    paint.fill.on = true;
    paint.fill.color = ArtColor::white();
    paint.stroke.on = true;
    paint.stroke.color = ArtColor::fromRGB(0, 0, 1);
    paint.stroke.width = 6;
    d.setStyle(mask, paint);
    const std::string text = writeSvg(d);
    // With paint, the mask is drawn twice. The fill copy comes first and takes the plain id; the
    // stroke copy repeats the name and gets _2. Later elements paint over earlier ones, so
    // positions in the text stand for the stacking order.
    const auto fill = text.find(R"(id="Mask" d=)"), drawn = text.find(R"(id="Art")"),
               stroke = text.find(R"(id="Mask_2")");
    ASSERT_NE(fill, std::string::npos) << text;
    ASSERT_NE(stroke, std::string::npos) << text;
    EXPECT_LT(fill, drawn);
    EXPECT_LT(drawn, text.find("</g>", drawn));
    EXPECT_LT(text.find("</g>", drawn), stroke) << "the stroke is not clipped";
    // Looks for the first stroke attribute after each copy. Both searches landing on the same
    // place means there is none between the fill copy and the stroke copy.
    EXPECT_EQ(text.find("stroke=", fill), text.find("stroke=", stroke)) << "the fill copy has no stroke";

    // The checks of the text above need no renderer; only the pixels below do.
    if (!findRsvgConvert()) GTEST_SKIP() << "rsvg-convert is not installed";
    const auto dir = std::filesystem::temp_directory_path() / ("qor-clip-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    exportSvgFile(d, dir / "clip.svg");
    renderPng(dir / "clip.svg", dir / "clip.png");
    const auto img = qortest::readPng(dir / "clip.png");
    // The image is already in memory, so the folder is removed before the assertion, which would
    // otherwise return early and leave it there.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(img.has_value());
    auto rgba = [&](int x, int y) {
        const unsigned char* p = img->at(x, y);
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    // The sample points follow from the geometry at x = 80. At y = 110 the circle is below the
    // art, and at 60 the art covers it. The circle's top edge is at y = 30 and the stroke is 6
    // wide, so it covers 27 to 33: 28 lies outside the clip, 32 inside it, and 20 is beyond both.
    EXPECT_EQ(rgba(80, 110), (std::array<int, 4>{255, 255, 255, 255})) << "the fill behind the art";
    EXPECT_EQ(rgba(80, 60), (std::array<int, 4>{255, 0, 0, 255})) << "the art over the fill";
    EXPECT_EQ(rgba(80, 28), (std::array<int, 4>{0, 0, 255, 255})) << "the stroke's outer half";
    EXPECT_EQ(rgba(80, 32), (std::array<int, 4>{0, 0, 255, 255})) << "the stroke's inner half";
    EXPECT_EQ(rgba(80, 20)[3], 0) << "nothing beyond the stroke";
}

TEST(SvgDocument, ExportRendersWithRsvgConvert) {
    if (!findRsvgConvert()) GTEST_SKIP() << "rsvg-convert is not installed";
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qor-io-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Goes through the entry points that choose by extension and work with files, rather than
    // through the importer and the writer directly.
    OpenResult opened = openDocumentFile(kBracket);
    exportSvgFile(*opened.doc, dir / "bracket.svg");
    renderPng(dir / "bracket.svg", dir / "-bracket.png");
    std::ifstream png(dir / "-bracket.png", std::ios::binary);
    // Zeroed, so that an absent or short file gives a plain mismatch.
    char sig[8] = {};
    png.read(sig, 8);
    // A PNG starts with one non-text byte followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(dir / "-bracket.png"), 1000u);
    std::filesystem::remove_all(dir);
}

TEST(SvgDocument, FilesAreChosenByExtension) {
    // Letter case doesn't matter, and the native format has two extensions, one of them with two
    // parts. An unknown extension gives an empty result instead of throwing.
    EXPECT_EQ(formatOf("a/b.SVG"), DocumentFormat::Svg);
    EXPECT_EQ(formatOf("b.qor.json"), DocumentFormat::Native);
    EXPECT_EQ(formatOf("b.qor"), DocumentFormat::Native);
    EXPECT_FALSE(formatOf("b.pdf"));
    try {
        openDocumentFile("drawing.pdf");
        // Reached only if nothing was thrown.
        FAIL();
    } catch (const IoError& e) {
        EXPECT_THAT(e.what(), HasSubstr("drawing.pdf: unknown kind of file"));
    }
    // The extension is a known one here, so this refusal comes from the missing file and not from
    // the choice of format.
    EXPECT_THROW(openDocumentFile("/no/such/file.svg"), IoError);
}

}  // namespace

namespace {

// Cut and damaged copies of real files: each is either read or refused with an IoError, never a crash.
TEST(DamagedFiles, AreReadOrRefusedNeverACrash) {
    std::string svgText, nativeText;
    {
        std::ifstream in(kBracket);
        std::ostringstream ss;
        ss << in.rdbuf();
        svgText = ss.str();
        // The native text is made from the undamaged drawing, so both readers start from the same
        // valid picture.
        ImportedDocument imported = importSvgScene(svg::readScene(svgText, "b.svg"));
        nativeText = writeNative(*imported.doc);
    }
    // A fixed seed makes the damage the same on every run, so a failing case can be repeated. The
    // unsigned multiplication wraps around by definition.
    std::uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    // Characters that mean something to XML, JSON, references or path numbers, so that a
    // replacement tends to break the structure and not just a name.
    const std::string junk = "<>\"'&;:#()-.e9 /0";
    for (const std::string* original : {&svgText, &nativeText}) {
        const bool isSvg = original == &svgText;
        for (int i = 0; i < 150; ++i) {
            std::string text = *original;
            if (i % 3 == 0) {
                // Every third copy is cut to a length from 0 up to one less than the original, so
                // an empty text is possible. The others keep their length and have up to four
                // characters replaced.
                text.resize(next() % text.size());
            } else {
                for (int k = 0; k < 4; ++k) text[next() % text.size()] = junk[next() % junk.size()];
            }
            try {
                if (isSvg) {
                    ImportedDocument d = importSvgScene(svg::readScene(text, "damaged.svg"));
                    // Exporting is part of the test: a document accepted from damaged text must
                    // also be fit to be written out.
                    writeSvg(*d.doc);
                } else {
                    std::unique_ptr<Document> d = readNative(text, "damaged.qor.json");
                    writeSvg(*d);
                }
            } catch (const IoError& e) {
                // The message has to name the source; this prefix fits both names used above. An
                // exception of another type is not caught here and fails the test.
                EXPECT_THAT(e.what(), HasSubstr("damaged."));
            }
        }
    }
}

}  // namespace

TEST(SvgDocument, ComparingPathsOfASinglePointMeasuresBetweenThePoints) {
    auto scene = [](const char* d) {
        return svg::readScene(std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><path d=")") + d +
                                  R"(" stroke="black"/></svg>)",
                              "point.svg");
    };
    EXPECT_THAT(svg::compareScenes(scene("M5 5"), scene("M5 5")), IsEmpty());
    // From (5, 5) to (8, 9) is 3 across and 4 down, a distance of 5.
    EXPECT_THAT(svg::compareScenes(scene("M5 5"), scene("M8 9")), testing::ElementsAre(HasSubstr("deviates by 5")));
    // The point lies on the line, so measured from the point alone the distance would be 0. The 5
    // comes from the line's ends, which shows that both paths are measured against each other.
    EXPECT_THAT(svg::compareScenes(scene("M5 5"), scene("M0 5L10 5")), testing::ElementsAre(HasSubstr("deviates by 5")));
}

namespace {

// What an SVG's plain text becomes: point text at the first x and y (through every transform), in its size and
// fill, its characters and its spans' on one line with SVG's blanks; what point text cannot hold is told.
TEST(SvgDocument, PlainTextIsReadAsPointTextAndWrittenBack) {
    // Sizes and positions are worked out by hand. For the scaled row, (1, 2) doubled and moved by
    // 5 gives (7, 9), and 10px doubled gives 20. One point is one unit, so 12pt is 12 and 1mm is
    // 72 / 25.4. A percentage or em refers to the inherited size: 150% of 20 is 30, 0.5em is 10.
    // Without a size, 16 applies.
    const struct {
        const char* svg;
        const char* text;
        ArtboardPoint at;
        double size;
        std::optional<RGBComponents> fill;  // none: not filled
        const char* warning;                // a part of the one warning, or nullptr for none
    } cases[] = {
        {R"~(<text id="Label" x="10" y="20" font-size="14" fill="#ff0000">Hi there</text>)~", "Hi there", {10, 20}, 14,
         RGBComponents{1, 0, 0}, nullptr},
        {R"~(<g transform="translate(5,5) scale(2)" style="font-size:10px"><text x="1" y="2">Scaled</text></g>)~", "Scaled",
         {7, 9}, 20, RGBComponents{0, 0, 0}, nullptr},
        {R"~(<text y="30" style="fill:none">Part <tspan font-weight="bold">two</tspan> and three</text>)~",
         "Part two and three", {0, 30}, 16, std::nullopt, nullptr},
        {"<text x='1' y='2' font-size='12pt'>\n   a \t  b\n  </text>", "a b", {1, 2}, 12, RGBComponents{0, 0, 0}, nullptr},
        // A blank between spans is a blank of the text, as a renderer lays it out.
        {R"~(<text x="1" y="2"><tspan>Two</tspan> <tspan>words</tspan></text>)~", "Two words", {1, 2}, 16,
         RGBComponents{0, 0, 0}, nullptr},
        {"<text x='1' y='2'>\n  <tspan>one</tspan>\n    <tspan>two</tspan>  <tspan> three </tspan>\n</text>", "one two three",
         {1, 2}, 16, RGBComponents{0, 0, 0}, nullptr},
        {R"~(<text x="1" y="2" xml:space="preserve"><tspan>a</tspan>  <tspan>b</tspan></text>)~", "a  b", {1, 2}, 16,
         RGBComponents{0, 0, 0}, nullptr},
        {R"~(<g font-size="20"><text font-size="150%">half again</text></g>)~", "half again", {0, 0}, 30,
         RGBComponents{0, 0, 0}, nullptr},
        {R"~(<g font-size="20"><text font-size="0.5em" x="1mm">small</text></g>)~", "small", {72 / 25.4, 0}, 10,
         RGBComponents{0, 0, 0}, nullptr},
        {R"~(<text x="5 15 25" y="8">abc</text>)~", "abc", {5, 8}, 16, RGBComponents{0, 0, 0}, "single characters"},
        {R"~(<text x="5" y="8"><tspan x="9" y="20">moved</tspan></text>)~", "moved", {5, 8}, 16, RGBComponents{0, 0, 0},
         "spans placed on their own"},
        {R"~(<text x="5" y="8" text-anchor="middle">centred</text>)~", "centred", {5, 8}, 16, RGBComponents{0, 0, 0},
         "text-anchor middle"},
        {R"~(<text x="5" y="8" transform="rotate(30)">turned</text>)~", "turned", {5 * 0.8660254 - 8 * 0.5, 5 * 0.5 + 8 * 0.8660254},
         16, RGBComponents{0, 0, 0}, "turned, slanted"},
        {R"~(<text x="5" y="8" stroke="blue">outlined</text>)~", "outlined", {5, 8}, 16, RGBComponents{0, 0, 0},
         "outline (stroke)"},
        {R"~(<text x="5" y="8">on <textPath href="#p">a path</textPath></text>)~", "on", {5, 8}, 16, RGBComponents{0, 0, 0},
         "<textPath> in a text skipped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.svg);
        const std::string svg = std::string(R"~(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)~") + c.svg + "</svg>";
        ImportedDocument imported = importSvgScene(svg::readScene(svg, "t.svg"));
        const Document& d = *imported.doc;
        std::vector<ArtId> texts;
        for (ArtId id : d.allArt())
            if (d.kind(id) == ArtKind::Text) texts.push_back(id);
        // Spans are joined into one text object, so each row has to give exactly one.
        ASSERT_EQ(texts.size(), 1u);
        const ArtNode& n = *d.node(texts[0]);
        EXPECT_EQ(n.text->text, c.text);
        // The turned row uses a sine and cosine rounded to seven decimals, so the tolerance is
        // wider than for the size.
        EXPECT_NEAR(n.text->position.x, c.at.x, 1e-6);
        EXPECT_NEAR(n.text->position.y, c.at.y, 1e-6);
        EXPECT_NEAR(n.text->fontSize, c.size, 1e-9);
        if (c.fill) {
            ASSERT_FALSE(n.text->fill.isNone());
            const RGBComponents rgb = n.text->fill.toRGB();
            EXPECT_NEAR(rgb.r, c.fill->r, 1e-9);
            EXPECT_NEAR(rgb.g, c.fill->g, 1e-9);
            EXPECT_NEAR(rgb.b, c.fill->b, 1e-9);
        } else {
            EXPECT_TRUE(n.text->fill.isNone());
        }
        if (c.warning) {
            ASSERT_EQ(imported.warnings.size(), 1u);
            EXPECT_THAT(imported.warnings[0], HasSubstr(c.warning));
            EXPECT_THAT(imported.warnings[0], HasSubstr("t.svg:1: "));
        } else {
            EXPECT_THAT(imported.warnings, IsEmpty());
        }
        // Written back, it reads as the same text, and the comparison of pictures sees it.
        const std::string exported = writeSvg(d);
        const svg::Scene first = svg::readScene(exported, "exported.svg");
        // Holds for the rows with a warning as well: what point text can't carry, such as the
        // outline or the anchor, is not counted as a difference between pictures.
        EXPECT_THAT(svg::compareScenes(svg::readScene(svg, "t.svg"), first), IsEmpty());
        ImportedDocument again = importSvgScene(first);
        std::vector<ArtId> back;
        for (ArtId id : again.doc->allArt())
            if (again.doc->kind(id) == ArtKind::Text) back.push_back(id);
        ASSERT_EQ(back.size(), 1u);
        const TextData& read = again.doc->node(back[0])->text.get();
        EXPECT_EQ(read.text, n.text->text);
        EXPECT_NEAR(read.position.x, n.text->position.x, 1e-4);  // the four decimals written
        EXPECT_NEAR(read.position.y, n.text->position.y, 1e-4);
        EXPECT_NEAR(read.fontSize, n.text->fontSize, 1e-4);
        EXPECT_EQ(read.fill, n.text->fill);
        // The second export must equal the first, so the rounding to four decimals happens once
        // and doesn't drift.
        EXPECT_EQ(writeSvg(*again.doc), exported);
    }
    EXPECT_THAT(writeSvg(*importSvgScene(svg::readScene(
                    R"~(<svg xmlns="http://www.w3.org/2000/svg"><text id="Label" x="10" y="20" font-size="14" fill="red">Hi</text></svg>)~",
                    "t.svg")).doc),
                HasSubstr(R"~(<text id="Label" x="10" y="20" font-size="14" fill="#ff0000">Hi</text>)~"));
    // Blanks the text holds are kept as they are.
    Document d;
    // Two blanks in a row and one at the end would be collapsed or trimmed by SVG's normal rules,
    // so the writer has to add xml:space.
    const ArtId spaced = d.newText("a  b ", {1, 2}, PaintOrder::InsideOnTop, d.layers().front());
    const std::string kept = writeSvg(d);
    EXPECT_THAT(kept, HasSubstr(R"~(xml:space="preserve")~"));
    const svg::Scene read = svg::readScene(kept, "k.svg");
    // The single top node is the layer's group, and the text is its first child.
    ASSERT_EQ(read.nodes.size(), 1u);
    ASSERT_FALSE(read.nodes[0].children.empty());
    EXPECT_EQ(read.nodes[0].children[0].text, d.text(spaced));
    // Nothing to show, nothing read.
    const auto blank = importSvgScene(svg::readScene(R"~(<svg xmlns="http://www.w3.org/2000/svg"><text x="1"> </text></svg>)~", "e.svg"));
    // A text of blanks alone makes no text object, not even an empty one.
    for (ArtId id : blank.doc->allArt()) EXPECT_NE(blank.doc->kind(id), ArtKind::Text);
}

// The comparison of pictures tells a text that changed.
TEST(SvgDocument, ComparingPicturesTellsTextsThatDiffer) {
    const auto scene = [](const char* text) {
        return svg::readScene(std::string(R"~(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="50">)~") + text + "</svg>", "c.svg");
    };
    // The reference for all cases below. Each variant changes one property, and ElementsAre asks
    // for exactly one message, so a single change must not be reported twice or under another
    // heading.
    const svg::Scene base = scene(R"~(<text x="1" y="2" font-size="9">One</text>)~");
    EXPECT_THAT(svg::compareScenes(base, scene(R"~(<text x="1" y="2" font-size="9">One</text>)~")), IsEmpty());
    EXPECT_THAT(svg::compareScenes(base, scene(R"~(<text x="1" y="2" font-size="9">Two</text>)~")),
                ::testing::ElementsAre(HasSubstr("texts differ")));
    EXPECT_THAT(svg::compareScenes(base, scene(R"~(<text x="4" y="2" font-size="9">One</text>)~")),
                ::testing::ElementsAre(HasSubstr("text origins")));
    EXPECT_THAT(svg::compareScenes(base, scene(R"~(<text x="1" y="2" font-size="10">One</text>)~")),
                ::testing::ElementsAre(HasSubstr("font sizes")));
    EXPECT_THAT(svg::compareScenes(base, scene(R"~(<text x="1" y="2" font-size="9" fill="red">One</text>)~")),
                ::testing::ElementsAre(HasSubstr("text fills differ")));
    // When the kinds of element differ, that alone is reported, without going on to compare
    // origins or fills.
    EXPECT_THAT(svg::compareScenes(base, scene(R"~(<rect width="1" height="1"/>)~")), ::testing::ElementsAre(HasSubstr("a text vs a shape")));
}

}  // namespace
