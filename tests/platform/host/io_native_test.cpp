#include "platform/host/io/documents_compare.h"
#include "platform/host/io/io_error.h"
#include "platform/host/io/native_format.h"
#include "platform/values/number_bounds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>

using namespace qorhost;
using namespace hdi::core;
using ::testing::HasSubstr;

namespace {

std::vector<ArtboardSegPoint> square(double x, double y, double s) {
    return {ArtboardSegPoint({x, y}), ArtboardSegPoint({x + s, y}), ArtboardSegPoint({x + s, y + s}),
            ArtboardSegPoint({x, y + s})};
}

// A document that uses everything the file has to keep.
class RichDocument : public ::testing::Test {
protected:
    Document doc;
    ArtId plate = kNoArt, hole = kNoArt, holeCopy = kNoArt, ring = kNoArt, clip = kNoArt, plugin = kNoArt;

    void SetUp() override {
        doc.setRulerUnits(RulerUnits::Millimeters);
        doc.setColorModel(ColorModel::CMYK);
        doc.setArtboard({-10, -20, 500, 400});
        doc.view().setZoom(2.5);
        doc.view().setCenter({120.25, 80});
        PathStyle current = PathStyle::standard();
        current.stroke.width = 0.75;
        doc.setCurrentStyle(current);

        std::string ramp = doc.newGradient("Steel ramp");
        Gradient* g = doc.editGradient(ramp);
        g->type = GradientType::Radial;
        g->insertStop({40, 30, ArtColor::fromCMYK(0.1, 0.2, 0.3, 0.4), 0.5});
        doc.editSwatches().main().add("Ink", ArtColor::fromRGB(0.2, 0.4, 0.6));
        doc.editSwatches().addGroup("Qor Gradients").add("C13-M50-Y100-K0 ramp", ArtColor::spotCMYK("Spot", 0.13, 0.5, 1, 0));

        ArtId top = doc.layers().front();
        doc.setName(top, "Drawing");
        ArtId back = doc.newLayer("Back");
        doc.reorder(back, PaintOrder::Below, top);

        ArtId bracket = doc.newArt(ArtKind::Group, PaintOrder::InsideOnTop, top);
        doc.setName(bracket, "Bracket");
        plate = doc.newPath(square(0, 0, 100), true, PaintOrder::InsideOnTop, bracket);
        doc.setName(plate, "Plate");
        PathStyle ps = PathStyle::standard();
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
        doc.setWidthProfile(plate, {{0, 1, 0}, {0.5, 3, 1}, {1, 1, 0}});

        hole = doc.newPath({ArtboardSegPoint({10, 10}, {5, 10}, {15, 10}, false), ArtboardSegPoint({20, 20})}, false,
                           PaintOrder::Above, plate);
        doc.setName(hole, "Hole");
        holeCopy = doc.duplicate(hole, PaintOrder::Above, hole);  // keeps the name "Hole"
        doc.translate(holeCopy, 30, 0);

        ring = doc.newArt(ArtKind::CompoundPath, PaintOrder::InsideOnBottom, bracket);
        doc.newPath(square(0, 0, 40), true, PaintOrder::InsideOnTop, ring);
        doc.newPath(square(10, 10, 20), true, PaintOrder::InsideOnTop, ring);

        ArtId clipGroup = doc.newArt(ArtKind::Group, PaintOrder::InsideOnTop, back);
        doc.newPath(square(0, 0, 300), true, PaintOrder::InsideOnTop, clipGroup);
        clip = doc.newPath(square(50, 50, 100), true, PaintOrder::InsideOnTop, clipGroup);
        doc.setAttribute(clip, attr::ClipMask, true);
        doc.setGroupClipped(clipGroup, true);

        plugin = doc.newPluginArt("Qor Transformation", PaintOrder::InsideOnTop, top);
        doc.setName(plugin, "Qor Object");
        ArtId src = doc.newPath(square(0, 0, 10), true, PaintOrder::InsideOnTop, doc.editGroup(plugin));
        doc.newPath(square(5, 5, 10), true, PaintOrder::InsideOnTop, doc.resultGroup(plugin));
        doc.setName(doc.editGroup(plugin), "edit");
        doc.clearDirty(plugin);

        ArtId symbolSource = doc.newPath(square(0, 0, 8), true, PaintOrder::InsideOnTop, back);
        doc.setName(symbolSource, "Qor Washer shape");
        std::string washer = doc.newSymbol("Qor Washer", symbolSource);
        doc.dispose(symbolSource);
        doc.setNote(doc.symbolArt(washer), "kind=washer;sizes=1/4");
        doc.placeSymbol(washer, TransformMatrix::translation(200, 200), PaintOrder::InsideOnTop, top);
        doc.placeSymbol(washer, TransformMatrix(0.5, 0, 0, 0.5, 250, 200), PaintOrder::InsideOnTop, top);

        ArtId label = doc.newText("Ø 12 — “bore”", {10, 300}, PaintOrder::InsideOnTop, back);
        doc.setHidden(label, true);
        ArtId image = doc.newPlaced(ArtKind::Raster, {0, 0, 64, 32}, "logo.png", PaintOrder::InsideOnTop, back);
        doc.setArtMatrix(image, TransformMatrix(1, 0, 0, 1, 400, 10));
        doc.setLocked(back, true);

        Dictionary& dict = *doc.editDictionary(plugin);
        dict.setInteger("count", 1LL << 40);
        dict.setReal("tenth", 0.1);
        dict.setBool("flag", true);
        dict.setString("text", "a \"quoted\"\nline");
        dict.setArt("source", src);
        dict.setArt("plate", plate);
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
        doc.editDocumentDictionary().setReal("huge", 3e38);
        doc.setTag(plate, "BBAccumRotation", "0.5236");

        doc.select(hole);
        doc.setSegmentSelection(plate, 2, segsel::Anchor);
        doc.select(image);  // locked layer: the host decides
        doc.select(src);
    }
};

TEST_F(RichDocument, SaveAndOpenGiveAnEqualDocument) {
    std::string text = writeNative(doc);
    std::unique_ptr<Document> back = readNative(text, "rich.qor.json");
    EXPECT_THAT(compareDocuments(doc, *back), ::testing::IsEmpty());
    // Writing the reopened document gives the same text: the file is stable.
    EXPECT_EQ(writeNative(*back), text);
    EXPECT_FALSE(back->isModified());
}

TEST_F(RichDocument, KeepsRepeatedNamesAndReferences) {
    std::unique_ptr<Document> back = readNative(writeNative(doc), "rich.qor.json");
    EXPECT_EQ(back->findByName("Hole").size(), 2u);
    ArtId qor = back->findByName("Qor Object").front();
    const Dictionary* dict = back->dictionary(qor);
    ASSERT_TRUE(dict);
    // References point at the reopened art.
    EXPECT_EQ(back->name(*dict->getArt("plate")), "Plate");
    EXPECT_EQ(back->parent(*dict->getArt("source")), back->editGroup(qor));
    EXPECT_EQ(back->kind(*dict->getArray("ops")->at(1)->art()), ArtKind::CompoundPath);
    EXPECT_FALSE(back->isDirty(qor));
}

TEST_F(RichDocument, RealsKeepTheirSinglePrecisionValue) {
    std::string text = writeNative(doc);
    EXPECT_THAT(text, HasSubstr("\"real\": 0.1\n"));
    std::unique_ptr<Document> back = readNative(text, "rich.qor.json");
    ArtId qor = back->findByName("Qor Object").front();
    EXPECT_EQ(*back->dictionary(qor)->getReal("tenth"), static_cast<double>(0.1f));
    EXPECT_EQ(*back->documentDictionary().getReal("huge"), static_cast<double>(3e38f));
}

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

// ---- bad input -------------------------------------------------------------------------------

std::string validText() {
    Document d;
    ArtId p = d.newPath(square(0, 0, 10), true, PaintOrder::InsideOnTop, kNoArt);
    d.setName(p, "P");
    d.editDictionary(p)->setInteger("n", 1);
    return writeNative(d);
}

struct BadCase {
    const char* name;
    std::function<void(nlohmann::json&)> spoil;
    const char* message;
};

class BadNative : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadNative, IsRefusedWithAMessageNamingFileAndField) {
    nlohmann::json j = nlohmann::json::parse(validText());
    GetParam().spoil(j);
    try {
        readNative(j.dump(), "bad.qor.json");
        FAIL() << "accepted";
    } catch (const IoError& e) {
        EXPECT_THAT(e.what(), HasSubstr("bad.qor.json: "));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
}

nlohmann::json& path0(nlohmann::json& j) { return j["layers"][0]["children"][0]; }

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
        BadCase{"dict value", [](auto& j) { path0(j)["dictionary"][0] = {{"key", "n"}, {"float", 1}}; }, "unknown value type float"},
        BadCase{"dict key", [](auto& j) { path0(j)["dictionary"][0].erase("key"); }, "\"key\" missing"},
        BadCase{"gradient", [](auto& j) { path0(j)["style"]["fill"]["color"] = {{"type", "gradient"}, {"gradient", "nope"}}; }, "no gradient named \"nope\""},
        BadCase{"symbol", [](auto& j) { path0(j) = {{"id", 9}, {"kind", "symbolInstance"}, {"symbol", "x"}, {"matrix", {1, 0, 0, 1, 0, 0}}}; }, "no symbol named \"x\""},
        BadCase{"ids", [](auto& j) { path0(j)["id"] = j["layers"][0]["id"]; }, "repeated id"},
        BadCase{"no layers", [](auto& j) { j["layers"] = nlohmann::json::array(); }, "at least one layer"},
        BadCase{"zoom", [](auto& j) { j["view"]["zoom"] = 0; }, "zoom out of range"},
        BadCase{"current", [](auto& j) { j["currentLayer"] = 3; }, "no layer 3"},
        BadCase{"compound", [](auto& j) { path0(j) = {{"id", 9}, {"kind", "compoundPath"}, {"children", {{{"id", 10}, {"kind", "group"}}}}}; }, "holds paths only"}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& c : n) if (c == ' ') c = '_';
        return n;
    });

TEST(NativeFormat, MalformedOrTruncatedTextIsRefused) {
    std::string text = validText();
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
    huge.replace(huge.find("[0, 0, 0, 0, 0, 0"), 5, "[1e999, 0");
    try {
        readNative(huge, "huge.qor.json");
        FAIL();
    } catch (const IoError& e) {
        EXPECT_THAT(e.what(), HasSubstr("huge.qor.json: malformed JSON: number overflow"));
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
    saveNative(doc, file);
    const std::string saved = writeNative(doc);

    doc.transform(p, TransformMatrix::translation(kMaxCoordinate, 0), xform::Objects);
    try {
        saveNative(doc, file);
        FAIL() << "saved";
    } catch (const IoError& e) {
        EXPECT_THAT(e.what(), HasSubstr("drawing.qor.json: not saved, as it would not open again: "));
        EXPECT_THAT(e.what(), HasSubstr("segments[1]: number out of range (1000010"));
    }
    const std::unique_ptr<Document> again = openNative(file);
    EXPECT_EQ(writeNative(*again), saved);
}

}  // namespace
