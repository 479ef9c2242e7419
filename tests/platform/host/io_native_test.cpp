/*
 * Saves documents to the native JSON text, reads them back, and checks that nothing the format
 * keeps is lost and that damaged text is refused. The round-trip tests write a document, read the
 * text, compare the two documents and often write again, since equal text catches differences a
 * comparison may pass over. The refusal tests start from a small valid text, spoil one spot as
 * parsed JSON or as raw characters, and expect an IoError that names the file and, where there is
 * one, the field. Other tests cover which gradients a save keeps, how far nested symbols may
 * expand, and that a failed save leaves the file on disk as it was.
 */
#include "platform/host/io/documents_compare.h"
#include "platform/host/io/io_error.h"
#include "platform/host/io/native_format.h"
#include "platform/host/io/svg_writer.h"
#include "platform/host/document/undo_history.h"
#include "platform/values/number_bounds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <functional>

using namespace qorhost;
using namespace hdi::core;
using ::testing::HasSubstr;

namespace {

// The corners run along x first, so index 1 is (x + s, y) and index 2 is the corner opposite the
// start. Tests rely on this order when they select segment 2 or expect an error at segments[1].
std::vector<ArtboardSegPoint> square(double x, double y, double s) {
    return {ArtboardSegPoint({x, y}), ArtboardSegPoint({x + s, y}), ArtboardSegPoint({x + s, y + s}),
            ArtboardSegPoint({x, y + s})};
}

// A document that uses everything the file has to keep.
class RichDocument : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so a test may change this document
    // without affecting the others.
    Document doc;
    // Handles into the art that SetUp makes, set to kNoArt until then. They belong to this
    // document; tests look the reopened art up by name instead of using these ids on it.
    ArtId plate = kNoArt, hole = kNoArt, holeCopy = kNoArt, ring = kNoArt, clip = kNoArt, plugin = kNoArt;

    // Builds from the outside in: document settings, gradients and swatches first, then art, then
    // dictionaries and the selection. The order matters where a later step names an earlier one:
    // fills need the gradient's name, dictionary references need the art's id.
    void SetUp() override {
        doc.setRulerUnits(RulerUnits::Millimeters);
        doc.setColorModel(ColorModel::CMYK);
        doc.setArtboard({-10, -20, 500, 400});
        doc.view().setZoom(2.5);
        doc.view().setCenter({120.25, 80});
        PathStyle current = PathStyle::standard();
        current.stroke.width = 0.75;
        doc.setCurrentStyle(current);

        // The name returned by newGradient is the key for everything after it: editGradient finds
        // the gradient by it, and the plate's fill stores it rather than the gradient itself.
        std::string ramp = doc.newGradient("Steel ramp");
        Gradient* g = doc.editGradient(ramp);
        g->type = GradientType::Radial;
        g->insertStop({40, 30, ArtColor::fromCMYK(0.1, 0.2, 0.3, 0.4), 0.5});
        doc.editSwatches().main().add("Ink", ArtColor::fromRGB(0.2, 0.4, 0.6));
        doc.editSwatches().addGroup("Qor Gradients").add("C13-M50-Y100-K0 ramp", ArtColor::spotCMYK("Spot", 0.13, 0.5, 1, 0));

        ArtId top = doc.layers().front();
        doc.setName(top, "Drawing");
        ArtId back = doc.newLayer("Back");
        // Moves the new layer below the first one, so the file has to keep a layer order that
        // differs from the order of creation.
        doc.reorder(back, PaintOrder::Below, top);

        ArtId bracket = doc.newArt(ArtKind::Group, PaintOrder::InsideOnTop, top);
        doc.setName(bracket, "Bracket");
        plate = doc.newPath(square(0, 0, 100), true, PaintOrder::InsideOnTop, bracket);
        doc.setName(plate, "Plate");
        PathStyle ps = PathStyle::standard();
        // Sets origin, angle, length, matrix and highlight to distinct values, so a field dropped
        // or swapped on the way through the file shows up as a difference in the plate's style.
        GradientColor gc;
        gc.gradient = ramp;
        gc.origin = {50, 50};
        gc.angle = Angle::radians(0.5);
        gc.length = 70;
        gc.matrix = TransformMatrix(1, 0.5, 0, 1, 3, 4);
        gc.highlightAngle = Angle::degrees(30);
        gc.highlightLength = 0.25;
        ps.fill.color = ArtColor::gradient(gc);
        ps.fill.evenOdd = true;
        ps.stroke.on = true;
        ps.stroke.color = ArtColor::fromLab({0.5, 0.2, -0.3});
        ps.stroke.width = 0.3;
        ps.stroke.cap = StrokeCap::Round;
        ps.stroke.join = StrokeJoin::Bevel;
        ps.stroke.miterLimit = 9;
        ps.stroke.dash = {{5, 2.5}, 1};
        doc.setStyle(plate, ps);
        // Three entries with a wider middle, so the profile cannot be mistaken for a plain
        // constant stroke width.
        doc.setWidthProfile(plate, {{0, 1, 0}, {0.5, 3, 1}, {1, 1, 0}});

        // An open path, unlike the squares: its first point has handles away from the anchor, at
        // (5, 10) and (15, 10) around (10, 10), while its second gives a position alone. Both
        // forms of a point must come back.
        hole = doc.newPath({ArtboardSegPoint({10, 10}, {5, 10}, {15, 10}, false), ArtboardSegPoint({20, 20})}, false,
                           PaintOrder::Above, plate);
        doc.setName(hole, "Hole");
        holeCopy = doc.duplicate(hole, PaintOrder::Above, hole);  // keeps the name "Hole"
        doc.translate(holeCopy, 30, 0);

        ring = doc.newArt(ArtKind::CompoundPath, PaintOrder::InsideOnBottom, bracket);
        doc.newPath(square(0, 0, 40), true, PaintOrder::InsideOnTop, ring);
        doc.newPath(square(10, 10, 20), true, PaintOrder::InsideOnTop, ring);

        // The clipping path is added last with InsideOnTop, so it lies above the 300-unit square
        // it clips. The mask attribute on the path and the clipped state of the group are separate
        // settings, and both have to be saved.
        ArtId clipGroup = doc.newArt(ArtKind::Group, PaintOrder::InsideOnTop, back);
        doc.newPath(square(0, 0, 300), true, PaintOrder::InsideOnTop, clipGroup);
        clip = doc.newPath(square(50, 50, 100), true, PaintOrder::InsideOnTop, clipGroup);
        doc.setAttribute(clip, attr::ClipMask, true);
        doc.setGroupClipped(clipGroup, true);

        // Plug-in art carries two groups of its own, one for the source and one for the result.
        // They are reached through editGroup and resultGroup, not created here.
        plugin = doc.newPluginArt("Qor Transformation", PaintOrder::InsideOnTop, top);
        doc.setName(plugin, "Qor Object");
        ArtId src = doc.newPath(square(0, 0, 10), true, PaintOrder::InsideOnTop, doc.editGroup(plugin));
        doc.newPath(square(5, 5, 10), true, PaintOrder::InsideOnTop, doc.resultGroup(plugin));
        doc.setName(doc.editGroup(plugin), "edit");
        // Comes after both groups are filled, so the art is saved clean.
        // KeepsRepeatedNamesAndReferences expects it to be clean after reopening as well.
        doc.clearDirty(plugin);

        ArtId symbolSource = doc.newPath(square(0, 0, 8), true, PaintOrder::InsideOnTop, back);
        doc.setName(symbolSource, "Qor Washer shape");
        std::string washer = doc.newSymbol("Qor Washer", symbolSource);
        // The source path can go once the symbol exists: the next line still reaches the
        // definition through symbolArt, and both instances below are placed from it.
        doc.dispose(symbolSource);
        doc.setNote(doc.symbolArt(washer), "kind=washer;sizes=1/4");
        doc.placeSymbol(washer, TransformMatrix::translation(200, 200), PaintOrder::InsideOnTop, top);
        // Half size and at another place than the first instance, so the two can be told apart by
        // matrix although they share one definition.
        doc.placeSymbol(washer, TransformMatrix(0.5, 0, 0, 0.5, 250, 200), PaintOrder::InsideOnTop, top);

        // The characters outside ASCII check that text survives the JSON encoding in both
        // directions.
        ArtId label = doc.newText("Ø 12 — “bore”", {10, 300}, PaintOrder::InsideOnTop, back);
        doc.setHidden(label, true);
        doc.setTextLook(label, 9, ArtColor::fromRGB(0.2, 0.4, 0.6));
        ArtId unfilled = doc.newText("PUMP", {10, 320}, PaintOrder::InsideOnTop, top);
        // Text with no fill at all, next to a label with a colour: the absence of a fill must be
        // saved too, and not come back as some default.
        doc.setTextLook(unfilled, 30.5, ArtColor::none());
        ArtId image = doc.newPlaced(ArtKind::Raster, {0, 0, 64, 32}, "logo.png", PaintOrder::InsideOnTop, back);
        doc.setArtMatrix(image, TransformMatrix(1, 0, 0, 1, 400, 10));
        // Locks the layer after its art has been added, so the steps above work on an unlocked
        // layer.
        doc.setLocked(back, true);

        Dictionary& dict = *doc.editDictionary(plugin);
        // 2^40 is 1,099,511,627,776, beyond 32 bits, so the value is lost if any step narrows
        // integers.
        dict.setInteger("count", 1LL << 40);
        dict.setReal("tenth", 0.1);
        dict.setBool("flag", true);
        // The quotes and the line break must be escaped in JSON and come back unchanged.
        dict.setString("text", "a \"quoted\"\nline");
        dict.setArt("source", src);
        dict.setArt("plate", plate);
        // A mixed array: a dictionary at index 0 and an art reference at index 1.
        // KeepsRepeatedNamesAndReferences reads index 1 and expects the compound path.
        DictArray ops;
        Dictionary op;
        op.setString("op", "R");
        op.setReal("angle", 30);
        ops.append(DictValue(op));
        ops.append(DictValue(ArtRef{ring}));
        dict.setArray("ops", ops);
        Dictionary nested;
        nested.setDictionary("deeper", op);
        dict.setDictionary("nested", nested);
        doc.editDocumentDictionary().setDictionary("mvQorDataDict", nested);
        // Close to the top of the single-precision range, which ends near 3.4e38, so it is still
        // finite when held as a float.
        doc.editDocumentDictionary().setReal("huge", 3e38);
        doc.setTag(plate, "BBAccumRotation", "0.5236");

        doc.select(hole);
        // Selects a single anchor of the plate, the corner (100, 100) at index 2, beside the whole
        // objects selected around it.
        doc.setSegmentSelection(plate, 2, segsel::Anchor);
        doc.select(image);  // locked layer: the host decides
        doc.select(src);
    }
};

// Two checks that complement each other: the comparison looks at the documents, while the repeated
// write also catches anything that shows in the text alone, such as order or number formatting.
TEST_F(RichDocument, SaveAndOpenGiveAnEqualDocument) {
    std::string text = writeNative(doc);
    std::unique_ptr<Document> back = readNative(text, "rich.qor.json");
    EXPECT_THAT(compareDocuments(doc, *back), ::testing::IsEmpty());
    // Writing the reopened document gives the same text: the file is stable.
    EXPECT_EQ(writeNative(*back), text);
    // Reading builds the document through many changes, yet a document that was just opened has
    // nothing to save.
    EXPECT_FALSE(back->isModified());
}

TEST_F(RichDocument, KeepsRepeatedNamesAndReferences) {
    std::unique_ptr<Document> back = readNative(writeNative(doc), "rich.qor.json");
    // The hole and its duplicate share one name, so names cannot serve as keys in the file; both
    // must come back.
    EXPECT_EQ(back->findByName("Hole").size(), 2u);
    ArtId qor = back->findByName("Qor Object").front();
    const Dictionary* dict = back->dictionary(qor);
    ASSERT_TRUE(dict);
    // References point at the reopened art.
    EXPECT_EQ(back->name(*dict->getArt("plate")), "Plate");
    // The references are checked by what they lead to (a name, a parent, a kind) and not by id, so
    // the test does not depend on how the reader numbers the art.
    EXPECT_EQ(back->parent(*dict->getArt("source")), back->editGroup(qor));
    EXPECT_EQ(back->kind(*dict->getArray("ops")->at(1)->art()), ArtKind::CompoundPath);
    EXPECT_FALSE(back->isDirty(qor));
}

TEST_F(RichDocument, RealsKeepTheirSinglePrecisionValue) {
    std::string text = writeNative(doc);
    // The stored value is 0.1 rounded to a float, which as a double is about 0.100000001490116.
    // The text must still show the short form 0.1, and the line break in the pattern rules out
    // further digits.
    EXPECT_THAT(text, HasSubstr("\"real\": 0.1\n"));
    std::unique_ptr<Document> back = readNative(text, "rich.qor.json");
    ArtId qor = back->findByName("Qor Object").front();
    // Both expected values go through float first: comparing with the double 0.1 would fail, as
    // the dictionary holds the nearest single-precision number.
    EXPECT_EQ(*back->dictionary(qor)->getReal("tenth"), static_cast<double>(0.1f));
    EXPECT_EQ(*back->documentDictionary().getReal("huge"), static_cast<double>(3e38f));
}

// Makes three changes of different kinds in three objects. UnorderedElementsAre accepts exactly
// three messages in whatever order, so a change that is missed and one that is reported twice both
// fail.
TEST_F(RichDocument, ComparisonReportsWhatDiffers) {
    std::unique_ptr<Document> back = readNative(writeNative(doc), "rich.qor.json");
    ArtId p = back->findByName("Plate").front();
    back->translate(p, 1, 0);
    back->setName(back->findByName("Hole").back(), "Slot");
    back->editDictionary(back->findByName("Qor Object").front())->setReal("tenth", 0.2);
    auto diffs = compareDocuments(doc, *back);
    EXPECT_THAT(diffs, ::testing::UnorderedElementsAre(HasSubstr("(\"Plate\"): segment points differ"),
                                                       HasSubstr("names differ (\"Hole\" vs \"Slot\")"),
                                                       HasSubstr("(\"Qor Object\"): dictionaries differ")));
}

// Builds two documents by the same calls and puts just one into isolation mode. Equal text then
// shows that the mode leaves no trace in the file.
TEST(NativeFormat, IsolationModeIsSavedAsLeft) {
    Document doc;
    ArtId g = doc.newArt(ArtKind::Group, PaintOrder::InsideOnTop, kNoArt);
    doc.newPath(square(0, 0, 5), true, PaintOrder::InsideOnTop, g);
    Document plain;
    ArtId g2 = plain.newArt(ArtKind::Group, PaintOrder::InsideOnTop, kNoArt);
    plain.newPath(square(0, 0, 5), true, PaintOrder::InsideOnTop, g2);
    ASSERT_TRUE(doc.enterIsolationMode(g));
    EXPECT_EQ(writeNative(doc), writeNative(plain));
}

// ---- gradients no one uses ----------------------------------------------------------------------

// A gradient's fill on art, with a name to tell the cases apart.
PathStyle filledWith(const std::string& gradient) {
    PathStyle s = PathStyle::standard();
    // Gives the colour a gradient name and leaves its geometry at the defaults, since these tests
    // look at which gradients are referred to.
    GradientColor gc;
    gc.gradient = gradient;
    s.fill.color = ArtColor::gradient(gc);
    return s;
}

// The names of the gradients a saved text holds, in its order.
std::vector<std::string> savedGradients(const std::string& text) {
    std::vector<std::string> out;
    const nlohmann::json j = nlohmann::json::parse(text);
    for (const auto& g : j["gradients"]) out.push_back(g["name"]);
    return out;
}

// A saved document holds the gradients something of it uses, wherever that is, in the document's order, and
// none that nothing uses; the open document keeps them all, and the saved text opens to the same document
// and saves to the same text.
TEST(NativeFormat, KeepsTheGradientsSomethingUsesAndNoOthers) {
    struct Case {
        const char* gradient;
        std::function<void(Document&, const std::string&)> use;  // nothing: no one uses it
    };
    // Makes a path filled with the gradient and returns its id, so a case can go on to hide it,
    // dispose of it or turn it into a symbol.
    const auto path = [](Document& d, const std::string& g, ArtId into, PaintOrder order = PaintOrder::InsideOnTop) {
        const ArtId p = d.newPath(square(0, 0, 10), true, order, into);
        d.setStyle(p, filledWith(g));
        return p;
    };
    // Each entry's name is also its gradient's name, and each refers to its gradient from one kind
    // of place. All entries run on the same document, so a place the writer overlooks shows as one
    // name missing from the saved list.
    const Case cases[] = {
        {"fill", [&](Document& d, const std::string& g) { path(d, g, kNoArt); }},
        {"stroke",
         [&](Document& d, const std::string& g) {
             const ArtId p = d.newPath(square(0, 0, 10), true, PaintOrder::InsideOnTop, kNoArt);
             PathStyle s = PathStyle::standard();
             s.stroke.on = true;
             // Takes only the colour from the filled style, so the reference to the gradient sits
             // in the stroke and not in the fill.
             s.stroke.color = filledWith(g).fill.color;
             d.setStyle(p, s);
         }},
        {"nobody", nullptr},
        {"hidden", [&](Document& d, const std::string& g) { d.setHidden(path(d, g, kNoArt), true); }},
        {"locked layer",
         [&](Document& d, const std::string& g) {
             const ArtId current = d.currentLayer();
             const ArtId layer = d.newLayer("Locked");
             path(d, g, layer);
             d.setLocked(layer, true);
             // Puts the former current layer back, so the cases after this one do not depend on
             // which layer newLayer leaves current or end up in the locked one.
             d.setCurrentLayer(current);
         }},
        {"compound",
         [&](Document& d, const std::string& g) {
             const ArtId c = d.newArt(ArtKind::CompoundPath, PaintOrder::InsideOnTop, kNoArt);
             path(d, g, c);
         }},
        {"edit group",
         [&](Document& d, const std::string& g) {
             path(d, g, d.editGroup(d.newPluginArt("Quorvane", PaintOrder::InsideOnTop, kNoArt)));
         }},
        {"result group",
         [&](Document& d, const std::string& g) {
             path(d, g, d.resultGroup(d.newPluginArt("Quorvane", PaintOrder::InsideOnTop, kNoArt)));
         }},
        {"symbol",
         [&](Document& d, const std::string& g) {
             const ArtId p = path(d, g, kNoArt);
             d.newSymbol("Washer", p);
             // With the path gone, the symbol's definition is the one thing left that refers to
             // the gradient; no instance is placed either.
             d.dispose(p);
         }},
        {"swatch", [](Document& d, const std::string& g) { d.editSwatches().main().add("Mine", filledWith(g).fill.color); }},
        {"ramp swatch",
         [](Document& d, const std::string& g) {
             d.editSwatches().addGroup("Qor Gradients").add(g, filledWith(g).fill.color);
         }},
        {"current style", [](Document& d, const std::string& g) { d.setCurrentStyle(filledWith(g)); }},
        {"let go", [&](Document& d, const std::string& g) { d.dispose(path(d, g, kNoArt)); }},
        {"nobody either", nullptr},
    };
    Document doc;
    std::vector<std::string> used;
    // Gradients are created in table order, so the names collected in used are already in the
    // document's order, which the saved list must match.
    for (const Case& c : cases) {
        const std::string g = doc.newGradient(c.gradient);
        doc.editGradient(g)->insertStop({40, 50, ArtColor::fromRGB(0.2, 0.4, 0.6), 1});
        // The gradient of an entry without a use has been created by now, so the document really
        // holds unused ones for the writer to leave out.
        if (!c.use) continue;
        c.use(doc, g);
        // The \"let go\" entry does run its use, but disposes of the path again, so its gradient
        // counts as unused. Of the 14 gradients made, 11 are expected in the file.
        if (std::string(c.gradient) != "let go") used.push_back(g);
    }
    const std::string text = writeNative(doc);
    EXPECT_EQ(savedGradients(text), used);
    // Saving must not tidy up the open document: all 14 gradients are still there after the write.
    EXPECT_EQ(doc.gradients().size(), std::size(cases));
    const std::unique_ptr<Document> back = readNative(text, "used.qor.json");
    EXPECT_THAT(compareDocuments(doc, *back), ::testing::IsEmpty());
    EXPECT_EQ(writeNative(*back), text);
    // Comparing looks at what a saved document keeps: a gradient no one uses makes no difference.
    back->newGradient("nobody at all");
    EXPECT_THAT(compareDocuments(doc, *back), ::testing::IsEmpty());
    // Changes a gradient that is in use. The single expected message shows that the difference is
    // reported for the gradients and not again for the path filled with it.
    back->editGradient("fill")->insertStop({60, 50, ArtColor::black(), 1});
    EXPECT_THAT(compareDocuments(doc, *back), ::testing::ElementsAre("gradients differ"));
}

// A saved document leaves out the gradient of art a step removed; undo brings the art back with it, and the
// next save keeps it again, so the file is the one saved before the step.
TEST(NativeFormat, UndoBringsBackArtWithTheGradientASaveLeftOut) {
    Document doc;
    UndoHistory history;
    const std::string kept = doc.newGradient("kept");
    const std::string shade = doc.newGradient("extruded gradient");
    doc.editGradient(shade)->insertStop({40, 50, ArtColor::fromRGB(0.2, 0.4, 0.6), 1});
    doc.setStyle(doc.newPath(square(0, 0, 10), true, PaintOrder::InsideOnTop, kNoArt), filledWith(kept));
    const ArtId panel = doc.newPath(square(20, 0, 10), true, PaintOrder::InsideOnTop, kNoArt);
    doc.setStyle(panel, filledWith(shade));
    // The whole text is kept, not just the gradient names, so the comparison after undo also
    // covers the panel's id, its place in the layer and the order of the gradients.
    const std::string before = writeNative(doc);
    ASSERT_EQ(savedGradients(before), (std::vector<std::string>{kept, shade}));

    history.begin(doc);
    doc.dispose(panel);
    ASSERT_TRUE(history.end(doc));
    // No art in the document uses the second gradient now, so the save drops it, although the
    // history can still bring the panel back.
    EXPECT_EQ(savedGradients(writeNative(doc)), std::vector<std::string>{kept});
    ASSERT_TRUE(history.undo(doc));
    EXPECT_EQ(writeNative(doc), before);
    ASSERT_TRUE(history.redo(doc));
    EXPECT_EQ(savedGradients(writeNative(doc)), std::vector<std::string>{kept});
}

// ---- bad input -------------------------------------------------------------------------------

std::string validText() {
    // The smallest document the spoiling cases need: one layer with one named path and a
    // dictionary of one entry. They address it by fixed positions, such as layers[0].children[0]
    // and dictionary[0], so a change here can break many of them.
    Document d;
    ArtId p = d.newPath(square(0, 0, 10), true, PaintOrder::InsideOnTop, kNoArt);
    d.setName(p, "P");
    d.editDictionary(p)->setInteger("n", 1);
    return writeNative(d);
}

// One way to damage a valid document: spoil edits the parsed JSON in place, and message is a part
// of the error text expected for it. The name becomes part of the test's name.
struct BadCase {
    const char* name;
    std::function<void(nlohmann::json&)> spoil;
    const char* message;
};

// Carries no state of its own; the fixture exists so that the table below can be run as one test
// per entry.
class BadNative : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadNative, IsRefusedWithAMessageNamingFileAndField) {
    nlohmann::json j = nlohmann::json::parse(validText());
    GetParam().spoil(j);
    try {
        // The text is passed in directly; the file name serves here as the label that error
        // messages must start with.
        readNative(j.dump(), "bad.qor.json");
        // Reached when the reader accepts the spoiled text. An exception of another type is not
        // caught below, so it fails the test too.
        FAIL() << "accepted";
    } catch (const IoError& e) {
        EXPECT_THAT(e.what(), HasSubstr("bad.qor.json: "));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
}

// Returns a reference into j, so assigning to the result or to a member of it changes the document
// being spoiled. Assigning a whole object replaces the path by art of another kind, as the text
// and symbol cases do.
nlohmann::json& path0(nlohmann::json& j) { return j["layers"][0]["children"][0]; }

// Each entry makes one change, so the message can be tied to it. The expected texts often include
// the path to the field: for the font size of 0, \"children[0].fontSize\" as well as the value
// found. The coordinate 1e300 is a valid double, so it tests the reader's range check and not the
// JSON parser.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadNative,
    ::testing::Values(
        BadCase{"format", [](auto& j) { j["format"] = "other"; }, "not a Quorvane document"},
        BadCase{"newer", [](auto& j) { j["version"] = 99; }, "newer version"},
        BadCase{"kind", [](auto& j) { path0(j)["kind"] = "blob"; }, "layers[0].children[0].kind: unknown kind of art \"blob\""},
        BadCase{"coordinate", [](auto& j) { path0(j)["segments"][1][0] = 1e300; }, "segments[1]: number out of range"},
        BadCase{"type", [](auto& j) { path0(j)["segments"][1][0] = "x"; }, "number expected, found string"},
        BadCase{"segment", [](auto& j) { path0(j)["segments"][1] = {1, 2}; }, "segment point [x, y"},
        BadCase{"width", [](auto& j) { path0(j)["style"]["stroke"]["width"] = -1; }, "negative stroke width"},
        BadCase{"cap", [](auto& j) { path0(j)["style"]["stroke"]["cap"] = "flat"; }, "unknown cap"},
        BadCase{"dict type", [](auto& j) { path0(j)["dictionary"][0]["integer"] = 1.5; }, "(\"n\").integer: whole number expected"},
        BadCase{"dict value", [](auto& j) { path0(j)["dictionary"][0] = {{"key", "n"}, {"float", 1}}; }, "unknown value type \"float\""},
        BadCase{"dict key", [](auto& j) { path0(j)["dictionary"][0].erase("key"); }, "\"key\" missing"},
        BadCase{"gradient", [](auto& j) { path0(j)["style"]["fill"]["color"] = {{"type", "gradient"}, {"gradient", "nope"}}; }, "no gradient named \"nope\""},
        BadCase{"symbol", [](auto& j) { path0(j) = {{"id", 9}, {"kind", "symbolInstance"}, {"symbol", "x"}, {"matrix", {1, 0, 0, 1, 0, 0}}}; }, "no symbol named \"x\""},
        BadCase{"ids", [](auto& j) { path0(j)["id"] = j["layers"][0]["id"]; }, "repeated id"},
        BadCase{"no layers", [](auto& j) { j["layers"] = nlohmann::json::array(); }, "at least one layer"},
        BadCase{"zoom", [](auto& j) { j["view"]["zoom"] = 0; }, "zoom out of range"},
        BadCase{"current", [](auto& j) { j["currentLayer"] = 3; }, "no layer 3"},
        BadCase{"font size", [](auto& j) { path0(j) = {{"id", 9}, {"kind", "text"}, {"position", {0, 0}}, {"fontSize", 0}}; }, "children[0].fontSize: font size must be above 0, found 0"},
        BadCase{"font size type", [](auto& j) { path0(j) = {{"id", 9}, {"kind", "text"}, {"position", {0, 0}}, {"fontSize", "9pt"}}; }, "fontSize: number expected, found string"},
        BadCase{"huge font", [](auto& j) { path0(j) = {{"id", 9}, {"kind", "text"}, {"position", {0, 0}}, {"fontSize", 1e300}}; }, "fontSize: number out of range"},
        BadCase{"text fill", [](auto& j) { path0(j) = {{"id", 9}, {"kind", "text"}, {"position", {0, 0}}, {"fill", {{"type", "ink"}}}}; }, "children[0].fill.type: unknown colour type \"ink\""},
        BadCase{"compound", [](auto& j) { path0(j) = {{"id", 9}, {"kind", "compoundPath"}, {"children", {{{"id", 10}, {"kind", "group"}}}}}; }, "holds paths only"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in parameter names, so \"dict
        // type\" becomes dict_type. Names must also stay unique after this replacement.
        std::string n = info.param.name;
        for (char& c : n) if (c == ' ') c = '_';
        return n;
    });

TEST(NativeFormat, MalformedOrTruncatedTextIsRefused) {
    std::string text = validText();
    // The list mixes text that is not JSON (cut in half, unfinished, plain words, empty) with
    // valid JSON of the wrong shape, the array [1, 2]. All of them must end in the same exception
    // type.
    for (std::string bad : {text.substr(0, text.size() / 2), std::string("{\"format\": "), std::string("[1, 2]"),
                            std::string("not json"), std::string()}) {
        try {
            readNative(bad, "cut.qor.json");
            FAIL() << bad;
        } catch (const IoError& e) {
            EXPECT_THAT(e.what(), HasSubstr("cut.qor.json: "));
        }
    }
    EXPECT_THROW(openNative("/nonexistent/file.qor.json"), IoError);
    // JSON has no infinity, but a number too large for a double reads as one.
    std::string huge = text;
    // Swaps the first five characters of the match, \"[0, 0\", so the point reads [1e999, 0, 0, 0,
    // 0, 0 and keeps its six numbers. The edit is made in the text because a JSON library value
    // cannot carry the number: infinity would be dumped as null. The search depends on the writer
    // putting a point on one line with this spacing.
    huge.replace(huge.find("[0, 0, 0, 0, 0, 0"), 5, "[1e999, 0");
    try {
        readNative(huge, "huge.qor.json");
        FAIL();
    } catch (const IoError& e) {
        EXPECT_THAT(e.what(), HasSubstr("huge.qor.json: malformed JSON: number overflow"));
    }
}

// Hostile nesting: wherever a file puts a list nested 50,000 deep, the document is refused with a message that
// names the field and quotes no more than a short excerpt; nothing in reading or telling recurses that deep.
TEST(NativeFormat, DeeplyNestedValuesAreRefusedWithAShortMessage) {
    // Balanced brackets, 100,000 characters in all, so the nesting is well-formed JSON and the
    // parser itself has no reason to object.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> place;  // puts the marker where the nesting goes
        const char* field;
    };
    // A short string stands where the nesting will go and is swapped for it in the finished text,
    // so the test never builds or dumps a deeply nested JSON value itself.
    const std::string marker = "@nested@";
    const std::vector<Case> cases = {
        {"version", [&](auto& j) { j["version"] = marker; }, "version"},
        {"current layer", [&](auto& j) { j["currentLayer"] = marker; }, "currentLayer"},
        {"ruler units", [&](auto& j) { j["rulerUnits"] = marker; }, "rulerUnits"},
        {"colour model", [&](auto& j) { j["colorModel"] = marker; }, "colorModel"},
        {"cap", [&](auto& j) { path0(j)["style"]["stroke"]["cap"] = marker; }, "stroke.cap"},
        {"corner flag", [&](auto& j) { path0(j)["segments"][1] = {1, 2, 1, 2, 1, 2, marker}; }, "segments[1]"},
        {"dictionary integer", [&](auto& j) { path0(j)["dictionary"][0]["integer"] = marker; }, "integer"},
        {"dictionary real", [&](auto& j) { path0(j)["dictionary"][0] = {{"key", "n"}, {"real", marker}}; }, "real"},
        {"dictionary value of no type", [&](auto& j) { path0(j)["dictionary"][0] = {{"key", "n"}, {"note", marker}}; },
         "unknown value type \"note\""},
        {"art record", [&](auto& j) { path0(j)["kind"] = marker; }, "kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json j = nlohmann::json::parse(validText());
        c.place(j);
        std::string text = j.dump();
        // Searches for the marker with its quotes and replaces those as well: 8 characters plus 2.
        // Were the quotes left, the brackets would be the content of a string and nothing would be
        // nested.
        const std::size_t at = text.find("\"" + marker + "\"");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, marker.size() + 2, deep);
        try {
            readNative(text, "deep.qor.json");
            FAIL() << "accepted";
        } catch (const IoError& e) {
            const std::string what = e.what();
            EXPECT_THAT(what, HasSubstr(c.field));
            // Far below the 100,000 characters of the nesting, so a message that quoted the value
            // in full would fail.
            EXPECT_LT(what.size(), 300u) << what.substr(0, 300);
        }
    }
    // Broken off inside the nesting: the parser's own message quotes where it stopped, not all it read.
    try {
        // The text before the brackets is 12 characters long, so with 50,000 brackets the stray x
        // stands at column 50013, the column the message must give.
        readNative("{\"version\": " + std::string(50000, '[') + "x", "cut.qor.json");
        FAIL() << "accepted";
    } catch (const IoError& e) {
        const std::string what = e.what();
        EXPECT_THAT(what, HasSubstr("cut.qor.json: malformed JSON: parse error at line 1, column 50013"));
        EXPECT_LT(what.size(), 300u) << what.substr(0, 300);
    }
}

// Symbols that name symbols: symbol k holds `fanOut` instances of symbol k-1 (symbol 0 a square), and the layer
// `copies` instances of the last. A few kilobytes whatever they draw.
std::string nestedSymbols(int levels, int fanOut, int copies) {
    nlohmann::json symbols = nlohmann::json::array();
    // Counts up through the whole document, because the reader refuses repeated ids. It starts at
    // 1, which is kept for the layer, so the first square gets 2 and its group 3.
    std::int64_t id = 1;
    nlohmann::json square = {{"id", ++id}, {"kind", "path"}, {"closed", true},
                             {"segments", {{0, 0, 0, 0, 0, 0}, {10, 0, 10, 0, 10, 0}, {10, 10, 10, 10, 10, 10}}}};
    symbols.push_back({{"name", "s0"}, {"art", {{"id", ++id}, {"kind", "group"}, {"children", {square}}}}});
    // Makes n instances of one symbol, each moved 5 units further along x than the one before.
    const auto instances = [&](const std::string& of, int n) {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < n; ++i)
            list.push_back({{"id", ++id}, {"kind", "symbolInstance"}, {"symbol", of}, {"matrix", {1, 0, 0, 1, 5 * i, 0}}});
        return list;
    };
    // Every symbol refers to the one just before it, so definitions come before their use and the
    // last, s followed by levels, contains all the others.
    for (int k = 1; k <= levels; ++k)
        symbols.push_back({{"name", "s" + std::to_string(k)},
                           {"art", {{"id", ++id}, {"kind", "group"}, {"children", instances("s" + std::to_string(k - 1), fanOut)}}}});
    // The layer holds instances of the last symbol alone, so everything drawn comes through the
    // whole chain.
    nlohmann::json layer = {{"id", 1}, {"kind", "layer"}, {"name", "L"}, {"children", instances("s" + std::to_string(levels), copies)}};
    return nlohmann::json{{"format", kNativeFormatName}, {"version", 1}, {"symbols", symbols}, {"layers", {layer}}}.dump();
}

// However the symbols of a file nest, opening it walks each definition once: what it would draw with every
// instance drawn out is bounded, and a file beyond the bound is refused at open with the bound named.
TEST(NativeFormat, SymbolsThatWouldDrawBeyondTheBoundAreRefusedAtOpen) {
    // The parameters of nestedSymbols with the outcome expected. In the second entry each symbol
    // is within the bound at 655,357 objects, but two copies exceed it, so the refusal names the
    // layers and not a symbol. In the chain of 300, symbol 255 nests exactly 512 deep and is
    // accepted; symbol 256 would reach 514 and is the one named.
    struct Case {
        const char* name;
        int levels, fanOut, copies;
        const char* refusal;  // empty: opens
    };
    // Symbol k of two instances draws 5 * 2^k - 3 art objects (17: 655,357; 18: 1,310,717); a chain of single
    // instances nests 2k + 2 deep.
    const Case cases[] = {
        {"doubling 40 deep", 40, 2, 1,
         "symbols[18] (\"s18\"): the symbol draws more than 1,000,000 art objects once its symbol instances are drawn"},
        {"two of the largest within", 17, 2, 2,
         "layers: the drawing draws more than 1,000,000 art objects once its symbol instances are drawn"},
        {"a chain 300 deep", 300, 1, 1, "symbols[256] (\"s256\"): the symbol nests more than 512 deep"},
        {"doubling 10 deep", 10, 2, 1, ""},
        {"a chain 200 deep", 200, 1, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = nestedSymbols(c.levels, c.fanOut, c.copies);
        // Shows that the size of the file gives no hint of the work: even the entry that doubles
        // 40 times stays under 64 KiB.
        EXPECT_LT(text.size(), 64u * 1024);
        if (*c.refusal) {
            try {
                readNative(text, "nested.qor.json");
                FAIL() << "opened";
            } catch (const IoError& e) {
                EXPECT_THAT(e.what(), HasSubstr(std::string("nested.qor.json: ") + c.refusal));
            }
            continue;
        }
        const std::unique_ptr<Document> doc = readNative(text, "nested.qor.json");
        // Every square drawn out in the export: fan-out to the power of the levels, for each copy.
        const std::string svg = writeSvg(*doc);
        std::size_t paths = 0;
        for (std::size_t at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1)) ++paths;
        // Doubling 10 deep must give 2^10 = 1,024 paths, and the chain of 200 with three copies 1
        // * 3 = 3. An exact count shows that accepted files are drawn in full and not cut short.
        EXPECT_EQ(paths, static_cast<std::size_t>(std::pow(c.fanOut, c.levels)) * c.copies);
    }
}

// What the reader would refuse is never written: a document holding art beyond the artboard's bound is
// not saved, with the reader's message, and the file already on disk keeps what it held.
TEST(NativeFormat, ADocumentThatWouldNotOpenAgainIsNotSaved) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "not_saved";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "drawing.qor.json";
    Document doc;
    const ArtId p = doc.newPath(square(0, 0, 10), true, PaintOrder::InsideOnTop, kNoArt);
    // This first save has to succeed: it puts the file on disk that the failing save must leave
    // alone.
    saveNative(doc, file);
    const std::string saved = writeNative(doc);

    // Moves the square so that its corners at x = 0 land on the limit itself, 1,000,000, and those
    // at x = 10 on 1,000,010. The limit is still allowed, so the message names segments[1] and not
    // segments[0].
    doc.transform(p, TransformMatrix::translation(kMaxCoordinate, 0), xform::Objects);
    try {
        saveNative(doc, file);
        FAIL() << "saved";
    } catch (const IoError& e) {
        EXPECT_THAT(e.what(), HasSubstr("drawing.qor.json: not saved, as it would not open again: "));
        EXPECT_THAT(e.what(), HasSubstr("segments[1]: number out of range (1000010"));
    }
    // Reads the file from disk again, so a failed save that had emptied or partly overwritten it
    // would show here.
    const std::unique_ptr<Document> again = openNative(file);
    EXPECT_EQ(writeNative(*again), saved);
}

}  // namespace

// Art projected onto a face seen edge-on keeps a collapsed matrix: the document saves, and reopens with it.
TEST(NativeFormat, CollapsedPlacedArtAndSymbolInstancesReopenAsSaved) {
    Document doc;
    const ArtId shape = doc.newPath(square(0, 0, 8), true, PaintOrder::InsideOnTop, kNoArt);
    const std::string washer = doc.newSymbol("Washer", shape);
    doc.dispose(shape);
    const ArtId instance = doc.placeSymbol(washer, TransformMatrix::translation(200, 200), PaintOrder::InsideOnTop, kNoArt);
    const ArtId image = doc.newPlaced(ArtKind::Placed, {0, 0, 64, 32}, "logo.png", PaintOrder::InsideOnTop, kNoArt);
    // Maps (x, y) to (0.5x - 0.5y + 10, 190). Its determinant is 0, so it has no inverse, and code
    // that reads or places such art must not need one.
    const TransformMatrix flat(0.5, 0, -0.5, 0, 10, 190);  // every point onto the line y = 190
    ASSERT_TRUE(doc.transform(instance, flat, xform::Objects));
    ASSERT_TRUE(doc.transform(image, flat, xform::Objects));

    const std::string text = writeNative(doc);
    std::unique_ptr<Document> back = readNative(text, "flat.qor.json");
    EXPECT_THAT(compareDocuments(doc, *back), ::testing::IsEmpty());
    // Finds the first object of the wanted kind in the reopened layer. If there is none it returns
    // the identity, which differs from both expected matrices, so missing art fails the test.
    const auto reopened = [&](const char* kind) {
        for (ArtId id : back->children(back->layers().front()))
            if (back->kind(id) == (std::string(kind) == "symbol" ? ArtKind::SymbolInstance : ArtKind::Placed))
                return *back->artMatrix(id);
        return TransformMatrix::identity();
    };
    // The instance started at (200, 200), and flat takes that point to 0.5 * 200 - 0.5 * 200 + 10
    // = 10 and y = 190. The combined matrix therefore equals flat itself, here written out in
    // numbers.
    EXPECT_EQ(reopened("symbol"), TransformMatrix(0.5, 0, -0.5, 0, 10, 190));
    EXPECT_EQ(reopened("placed"), flat);
}

// A negative zero (a turn of -0 the plug-in records, a coordinate) reopens with its sign, so a reopened
// document writes the same text.
TEST(NativeFormat, NegativeZeroKeepsItsSign) {
    // Since -0.0 == 0.0 holds, an ordinary comparison would not notice a lost sign; the test
    // compares the written text and asks signbit. It covers both a coordinate and a dictionary
    // value.
    Document doc;
    const ArtId p = doc.newPath({ArtboardSegPoint({-0.0, 5}), ArtboardSegPoint({10, -0.0}), ArtboardSegPoint({10, 10})},
                                true, PaintOrder::InsideOnTop, kNoArt);
    doc.editDictionary(p)->setReal("turn", -0.0);
    const std::string text = writeNative(doc);
    std::unique_ptr<Document> back = readNative(text, "zero.qor.json");
    EXPECT_EQ(writeNative(*back), text);
    const ArtId q = back->children(back->layers().front()).front();
    EXPECT_TRUE(std::signbit(*back->dictionary(q)->getReal("turn")));
    // Reads just the first point, whose x was given as -0.0.
    EXPECT_TRUE(std::signbit(back->segments(q, 0, 1).front().p.x));
}
