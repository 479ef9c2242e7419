#include "prefs_fixture.h"

#include "core/document_settings.h"
#include "geometry/projection.h"
#include "engine/view_zones.h"

#include "platform/host/io/native_format.h"

#include "platform/framework/ai_dictionary.h"
#include "platform/framework/current_document.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace prefstest;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;
using qorsuite::DictValue;
using Type = qorsuite::DictValue::Type;

namespace {

// The settings record of the current document as a value; a None value when it has none.
DictValue storedRecord() {
    hdi::core::ai::Dictionary record;
    if (!hdi::core::currentDocument()->dictionary().getDictionary(mv::kDocumentSettingsKey, record)) return {};
    return record.value();
}

bool hasRecord() { return storedRecord().type == Type::Dictionary; }

// Values a user would set up in one document.
void setUpDrawing(mvGlobals& g, mv::mvPrefs& p) {
    qor::defineViewZone(g, 0, ArtboardRect(100, 100, 400, 300), 2);
    qor::defineViewZone(g, 3, ArtboardRect(500, 100, 700, 300), 0.5);
    g.commonRightPt = {812.5, 40.25};
    g.currentProjection = qor::makeProjection(20, 30, 0);
    g.auxOffsetX = 12;
    g.auxOffsetY = -3.5;
    g.auxOffsetZ = 7;
    p.auxPopMenuData = "Aux one\t10/20";
    p.xformPopMenuData = "Spin\t1,90";
    g.scaleUnits = "mm";
    g.scaleRatio = 50;
    g.extrudeFillMode = 3;
    g.extrudeBackFaces = true;
    g.extrudeOutlineWt = 1.25;
    g.autoConcatLines = false;
    g.lightTilt = 10;
    g.backLightIntensity = 0.5;
}

}  // namespace

TEST_F(PrefsHostTest, RecordHoldsEveryKeyWithItsType) {
    startRun();
    openDocument();
    setUpDrawing(*globals, *prefs);
    prefs->writeDocumentData();
    const DictValue record = storedRecord();
    ASSERT_EQ(record.type, Type::Dictionary);

    std::vector<std::pair<std::string, Type>> expected = {{"mvQorViews", Type::Array}};
    for (const char* k : {"tilt", "turn", "xAxis", "zAxis", "xScaler", "yScaler", "zScaler", "auxOffsetX", "auxOffsetY",
                          "auxOffsetZ"})
        expected.emplace_back(k, Type::Real);
    for (const char* stem : {"commonQorPt", "commonLeftPt", "commonRightPt", "commonTopLeftPt", "commonTopRightPt",
                             "commonBottomLeftPt", "commonBottomRightPt"}) {
        expected.emplace_back(std::string(stem) + " x", Type::Real);
        expected.emplace_back(std::string(stem) + " y", Type::Real);
    }
    expected.insert(expected.end(), {{"auxPopMenuData", Type::String}, {"xformPopMenuData", Type::String},
                                     {"scaleUnits", Type::String}, {"scaleRatio", Type::Real},
                                     {"extrudeFillMode", Type::Integer}, {"extrudeBackFaces", Type::Bool},
                                     {"extrudeSeparateSegments", Type::Bool}, {"extrudeApplyWt", Type::Bool},
                                     {"extrudeOutlineWt", Type::Real}, {"extrudeDetailWt", Type::Real},
                                     {"useVariedWidth", Type::Bool}, {"autoConcatLines", Type::Bool},
                                     {"lightTilt", Type::Real}, {"lightTurn", Type::Real}, {"lightIntensity", Type::Real},
                                     {"ambientIntensity", Type::Real}, {"backLightIntensity", Type::Real}});
    ASSERT_EQ(record.dictionary.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(record.dictionary[i].first, expected[i].first) << i;
        EXPECT_EQ(record.dictionary[i].second.type, expected[i].second) << expected[i].first;
    }

    const DictValue& zones = *mv::findEntry(record, "mvQorViews");
    ASSERT_EQ(zones.array.size(), 7u);
    const std::vector<std::string> zoneKeys = {"isEmpty", "name", "faceType", "zoom", "boundsX", "boundsY",
                                               "boundsWidth", "boundsHeight", "refPtX", "refPtY", "auxRefPtX",
                                               "auxRefPtY"};
    std::vector<std::string> keys;
    for (const auto& [k, v] : zones.array[3].dictionary) keys.push_back(k);
    EXPECT_EQ(keys, zoneKeys);
    EXPECT_EQ(mv::findEntry(zones.array[3], "name")->string, "ortho left");
    EXPECT_EQ(mv::findEntry(zones.array[3], "boundsWidth")->real, 200);
}

TEST_F(PrefsHostTest, SettingsComeBackFromTheDocument) {
    startRun();
    qorhost::Document& doc = openDocument();
    setUpDrawing(*globals, *prefs);
    const mvGlobals written = *globals;
    prefs->writeDocumentData();
    endRun();

    // A new run with the preferences' own values, then the document becomes current again.
    startRun();
    switchTo(doc);
    prefs->readDocumentData();
    const mvGlobals& g = *globals;
    const double tol = 1e-4;  // the record holds single precision
    ASSERT_EQ(g.viewZones.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const qor::ViewZone &a = g.viewZones[i], &b = written.viewZones[i];
        EXPECT_EQ(a.isEmpty, b.isEmpty);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.faceType, b.faceType);
        EXPECT_NEAR(a.zoom, b.zoom, tol);
        EXPECT_EQ(a.bounds, b.bounds);
        EXPECT_EQ(a.refPt, b.refPt);
        EXPECT_EQ(a.auxRefPt, b.auxRefPt);
    }
    EXPECT_EQ(g.commonQorPt, written.commonQorPt);
    EXPECT_EQ(g.commonLeftPt, written.commonLeftPt);
    EXPECT_EQ(g.commonRightPt, ArtboardPoint(812.5, 40.25));
    EXPECT_TRUE(hdi::core::isUnset(g.commonBottomRightPt));
    EXPECT_NEAR(g.currentProjection.viewTilt, 20, tol);
    EXPECT_NEAR(g.currentProjection.viewTurn, written.currentProjection.viewTurn, tol);
    EXPECT_NEAR(g.currentProjection.tilt, written.currentProjection.tilt, tol);
    EXPECT_NEAR(g.currentProjection.xAxis.asDegrees(), written.currentProjection.xAxis.asDegrees(), tol);
    EXPECT_NEAR(g.currentProjection.zAxis.asDegrees(), written.currentProjection.zAxis.asDegrees(), tol);
    EXPECT_NEAR(g.currentProjection.zScale, written.currentProjection.zScale, tol);
    EXPECT_EQ(g.auxOffsetY, -3.5);
    EXPECT_EQ(prefs->auxPopMenuData, "Aux one\t10/20");
    EXPECT_EQ(prefs->xformPopMenuData, "Spin\t1,90");
    EXPECT_EQ(g.scaleUnits, "mm");
    EXPECT_EQ(g.scaleRatio, 50);
    EXPECT_DOUBLE_EQ(g.scaleFactor, 1.0 / 50);
    EXPECT_EQ(g.extrudeFillMode, 3);
    EXPECT_TRUE(g.extrudeBackFaces);
    EXPECT_EQ(g.extrudeOutlineWt, 1.25);
    EXPECT_FALSE(g.autoConcatLines);
    EXPECT_EQ(g.lightTilt, 10);
    EXPECT_EQ(g.backLightIntensity, 0.5);
}

TEST_F(PrefsHostTest, SettingsSurviveANativeSaveAndReopen) {
    startRun();
    qorhost::Document& doc = openDocument();
    setUpDrawing(*globals, *prefs);
    prefs->writeDocumentData();
    const mvGlobals written = *globals;
    const std::filesystem::path file = appData / "sheet.qor.json";
    qorhost::saveNative(doc, file);
    closeAll();
    endRun();

    startRun();
    documents.push_back(qorhost::openNative(file));
    ASSERT_NE(documents.back(), nullptr);
    list.docs = {documents.back().get()};
    list.current = 0;
    prefs->readDocumentData();
    const mvGlobals& g = *globals;
    EXPECT_FALSE(g.viewZones[0].isEmpty);
    EXPECT_EQ(g.viewZones[3].bounds, written.viewZones[3].bounds);
    EXPECT_EQ(g.viewZones[3].zoom, 0.5);
    EXPECT_EQ(g.commonRightPt, ArtboardPoint(812.5, 40.25));
    EXPECT_NEAR(g.currentProjection.viewTilt, 20, 1e-4);
    EXPECT_EQ(g.auxOffsetZ, 7);
    EXPECT_EQ(prefs->xformPopMenuData, "Spin\t1,90");
    EXPECT_EQ(g.scaleRatio, 50);
    EXPECT_EQ(g.extrudeOutlineWt, 1.25);
    EXPECT_EQ(g.backLightIntensity, 0.5);
}

// The document keeps its reals in single precision, yet values typed as decimals come back as typed, bit for
// bit: the light, the widths, the offsets and the ratio, and a view typed as a tilt and a turn, which building
// it again from what it shows (as the document-changed notice does) gives back. What the document stores is
// the single of the typed value, and storing the values read back stores it again unchanged.
TEST_F(PrefsHostTest, TypedDecimalsComeBackAsTyped) {
    startRun();
    qorhost::Document& doc = openDocument();
    {
        mvGlobals& g = *globals;
        g.currentProjection = qor::makeProjection(20.3, 30, 0);
        g.lightTilt = 20.3;
        g.lightTurn = -12.7;
        g.lightIntensity = 0.37;
        g.ambientIntensity = 0.123;
        g.backLightIntensity = 0.07;
        g.extrudeOutlineWt = 0.3;
        g.extrudeDetailWt = 0.1;
        g.auxOffsetX = 12.7;
        g.commonQorPt = {100.1, 200.3};
        g.scaleRatio = 3.7;
    }
    prefs->writeDocumentData();
    const DictValue record = storedRecord();
    const auto single = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    for (const auto& [key, typed] : std::vector<std::pair<const char*, double>>{
             {"tilt", 20.3}, {"turn", 30}, {"lightTilt", 20.3}, {"lightIntensity", 0.37}, {"extrudeOutlineWt", 0.3}}) {
        const DictValue* e = mv::findEntry(record, key);
        ASSERT_NE(e, nullptr) << key;
        EXPECT_EQ(e->real, single(typed)) << key;
    }
    endRun();

    startRun();
    switchTo(doc);
    prefs->readDocumentData();
    const mvGlobals& g = *globals;
    EXPECT_EQ(g.lightTilt, 20.3);
    EXPECT_EQ(g.lightTurn, -12.7);
    EXPECT_EQ(g.lightIntensity, 0.37);
    EXPECT_EQ(g.ambientIntensity, 0.123);
    EXPECT_EQ(g.backLightIntensity, 0.07);
    EXPECT_EQ(g.extrudeOutlineWt, 0.3);
    EXPECT_EQ(g.extrudeDetailWt, 0.1);
    EXPECT_EQ(g.auxOffsetX, 12.7);
    EXPECT_EQ(g.commonQorPt, ArtboardPoint(100.1, 200.3));
    EXPECT_EQ(g.scaleRatio, 3.7);
    // The very view the tilt and turn typed build, to the last bit of every angle and scale.
    const qor::Projection typed = qor::makeProjection(20.3, 30, 0);
    EXPECT_EQ(g.currentProjection.viewTilt, typed.viewTilt);
    EXPECT_EQ(g.currentProjection.viewTurn, typed.viewTurn);
    EXPECT_EQ(g.currentProjection.xAxis, typed.xAxis);
    EXPECT_EQ(g.currentProjection.zAxis, typed.zAxis);
    EXPECT_EQ(g.currentProjection.yScale, typed.yScale);

    prefs->writeDocumentData();
    EXPECT_TRUE(storedRecord() == record);
}

TEST_F(PrefsHostTest, TwoDocumentsDoNotLeakIntoEachOther) {
    startRun();
    qorhost::Document& a = openDocument();
    setUpDrawing(*globals, *prefs);
    prefs->savePrefs();  // the scale also becomes the preferences' scale; draw and light stay in the document

    qorhost::Document& b = openDocument();
    prefs->readDocumentData();
    mvGlobals& g = *globals;
    EXPECT_FALSE(hasRecord()) << "reading never creates the record";
    for (const qor::ViewZone& z : g.viewZones) EXPECT_TRUE(z.isEmpty);
    EXPECT_TRUE(hdi::core::isUnset(g.commonQorPt));
    EXPECT_TRUE(hdi::core::isUnset(g.commonRightPt));
    EXPECT_EQ(g.auxOffsetX, 0);
    EXPECT_EQ(prefs->auxPopMenuData, "");
    EXPECT_EQ(prefs->xformPopMenuData, "");
    EXPECT_NEAR(g.currentProjection.viewTilt, 35.26439, 1e-9);
    EXPECT_EQ(g.extrudeOutlineWt, 0.75) << "draw settings come from the preferences";
    EXPECT_EQ(g.extrudeFillMode, 2);
    EXPECT_EQ(g.lightTilt, 20) << "light settings come from the preferences";
    EXPECT_EQ(g.scaleRatio, 50) << "the drawing scale is a preference too";

    qor::defineViewZone(g, 1, ArtboardRect(0, 0, 90, 90), 1);
    prefs->writeDocumentData();

    switchTo(a);
    prefs->readDocumentData();
    EXPECT_FALSE(g.viewZones[0].isEmpty);
    EXPECT_TRUE(g.viewZones[1].isEmpty) << "b's zone stays in b";
    EXPECT_FALSE(g.viewZones[3].isEmpty);
    EXPECT_EQ(g.extrudeOutlineWt, 1.25);
    EXPECT_EQ(g.auxOffsetX, 12);

    switchTo(b);
    prefs->readDocumentData();
    EXPECT_FALSE(g.viewZones[1].isEmpty);
    EXPECT_TRUE(g.viewZones[3].isEmpty) << "a's zone stays in a";
    EXPECT_TRUE(hdi::core::isUnset(g.commonRightPt));
}

// Entries that cannot be read are refused key by key: the defaults are used, the user is told once for the
// document which settings those are, and the record keeps each entry as stored until its setting changes.
TEST_F(PrefsHostTest, DamagedRecordIsRefusedKeyByKeyToldAndKept) {
    startRun();
    openDocument();
    hdi::core::ai::Dictionary record;
    ASSERT_TRUE(hdi::core::currentDocument()->dictionary().setDictionary(mv::kDocumentSettingsKey, &record));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    record.setReal("tilt", nan);
    record.setString("turn", "45");
    record.setReal("auxOffsetX", 5);
    record.setReal("auxOffsetY", 1e30);  // beyond the artboard's bound
    record.setReal("commonRightPt x", -2e6);
    record.setReal("commonLeftPt x", nan);
    record.setReal("commonLeftPt y", 300);
    record.setReal("scaleRatio", -2);
    record.setString("scaleUnits", "");
    record.setInteger("extrudeFillMode", 17);
    record.setString("lightTilt", "bright");
    hdi::core::ai::Array zones;
    const auto zone = [](double zoom, std::int64_t faceType, double width) {
        hdi::core::ai::Dictionary z;
        z.setBool("isEmpty", false);
        z.setString("name", "mine");
        z.setInteger("faceType", faceType);
        z.setReal("zoom", zoom);
        z.setReal("boundsWidth", width);
        return z;
    };
    zones.appendEntry(zone(2, 0, 100));
    zones.appendEntry(zone(0, 99, std::numeric_limits<double>::quiet_NaN()));
    zones.appendEntry(hdi::core::ai::Entry("not a zone"));
    for (int i = 0; i < 6; ++i) zones.appendEntry(zone(1, 0, 10));
    record.setArray("mvQorViews", zones);

    prefs->readDocumentData();
    const mvGlobals& g = *globals;
    EXPECT_NEAR(g.currentProjection.viewTilt, 35.26439, 1e-9);
    EXPECT_EQ(g.currentProjection.viewTurn, 45);
    EXPECT_EQ(g.auxOffsetX, 5);
    EXPECT_EQ(g.auxOffsetY, 0);
    EXPECT_EQ(g.commonRightPt.x, 2048);
    EXPECT_EQ(g.commonLeftPt, ArtboardPoint(2048, 300));
    EXPECT_EQ(g.scaleRatio, 1);
    EXPECT_EQ(g.scaleFactor, 1);
    EXPECT_EQ(g.scaleUnits, "x");
    EXPECT_EQ(g.extrudeFillMode, 2);
    EXPECT_EQ(g.lightTilt, 20);
    ASSERT_EQ(g.viewZones.size(), 7u);
    EXPECT_EQ(g.viewZones[0].zoom, 2);
    EXPECT_EQ(g.viewZones[0].bounds.width(), 100);
    EXPECT_EQ(g.viewZones[1].zoom, 1);
    EXPECT_EQ(g.viewZones[1].faceType, 1);
    EXPECT_EQ(g.viewZones[1].bounds.width(), 0);
    EXPECT_TRUE(g.viewZones[2].isEmpty);
    EXPECT_EQ(g.viewZones[2].faceType, 2);

    // One message names every entry that could not be read.
    ASSERT_EQ(alerts().size(), 1u);
    for (const char* key : {"tilt", "turn", "auxOffsetY", "commonRightPt x", "commonLeftPt x", "scaleRatio",
                            "scaleUnits", "extrudeFillMode", "lightTilt", "mvQorViews"})
        EXPECT_NE(alerts()[0].find(std::string("\"") + key + "\""), std::string::npos) << key;
    EXPECT_EQ(alerts()[0].find("\"auxOffsetX\""), std::string::npos);
    EXPECT_EQ(alerts()[0].find("\"commonLeftPt y\""), std::string::npos);

    // Saving keeps the entries as stored; the readable ones are written as read.
    const auto expectKept = [&](const DictValue& r) {
        EXPECT_TRUE(std::isnan(mv::findEntry(r, "tilt")->real));
        EXPECT_EQ(mv::findEntry(r, "turn")->string, "45");
        EXPECT_FLOAT_EQ(mv::findEntry(r, "auxOffsetY")->real, 1e30f);  // stored in single precision
        EXPECT_EQ(mv::findEntry(r, "scaleRatio")->real, -2);
        EXPECT_EQ(mv::findEntry(r, "scaleUnits")->string, "");
        EXPECT_EQ(mv::findEntry(r, "lightTilt")->string, "bright");
        EXPECT_EQ(mv::findEntry(r, "mvQorViews")->array.size(), 9u);
        EXPECT_EQ(mv::findEntry(r, "commonLeftPt y")->real, 300);
        EXPECT_EQ(mv::findEntry(r, "auxOffsetX")->real, 5);
    };
    expectKept(storedRecord());
    prefs->writeDocumentData();
    expectKept(storedRecord());
    EXPECT_EQ(mv::findEntry(storedRecord(), "extrudeFillMode")->integer, 17);
    // A setting the user changes is written in place of the entry it could not read.
    globals->extrudeFillMode = 1;
    prefs->savePrefs();
    expectKept(storedRecord());
    EXPECT_EQ(mv::findEntry(storedRecord(), "extrudeFillMode")->integer, 1);

    // Values of the right type that no setting takes: an unknown unit, a width below 0, a light beyond a
    // quarter turn, a zone far off the artboard.
    record.setString("scaleUnits", "zz");
    record.setReal("extrudeOutlineWt", -1);
    record.setReal("lightTurn", 400);
    record.setReal("lightIntensity", 0.5);  // read, so the record read is this one
    zones.clear();
    hdi::core::ai::Dictionary far = zone(1, 0, 10);
    far.setReal("refPtX", 5e6);
    zones.appendEntry(far);
    record.setArray("mvQorViews", zones);
    prefs->readDocumentData();
    EXPECT_EQ(g.scaleUnits, "x");
    EXPECT_EQ(g.extrudeOutlineWt, 0.75);
    EXPECT_EQ(g.lightTurn, -30);
    EXPECT_EQ(g.lightIntensity, 0.5);
    EXPECT_EQ(g.viewZones[0].refPt.x, 0);
    prefs->writeDocumentData();
    EXPECT_EQ(mv::findEntry(storedRecord(), "scaleUnits")->string, "zz");
    EXPECT_EQ(mv::findEntry(storedRecord(), "extrudeOutlineWt")->real, -1);
    EXPECT_EQ(mv::findEntry(storedRecord(), "lightTurn")->real, 400);
    // Read again, the same document is not told again; another document is.
    EXPECT_EQ(alerts().size(), 1u);
    openDocument();
    prefs->readDocumentData();
    hdi::core::ai::Dictionary other;
    ASSERT_TRUE(hdi::core::currentDocument()->dictionary().setDictionary(mv::kDocumentSettingsKey, &other));
    other.setBool("tilt", true);
    prefs->readDocumentData();
    ASSERT_EQ(alerts().size(), 2u);
    EXPECT_NE(alerts()[1].find("\"tilt\""), std::string::npos);
    EXPECT_EQ(alerts()[1].find("\"turn\""), std::string::npos);
}

// Parts of the record that are missing or stored as what they cannot be are told as entries that cannot be read:
// zones stored as a text, a zone that lost some of its keys, a light stored as an infinity. Each is kept as
// stored, the infinity too, also when the record is written again for a change of another setting.
TEST_F(PrefsHostTest, LostPartsOfTheRecordAreToldAndKept) {
    const auto zoneLacking = [](const char* key) {
        hdi::core::ai::Dictionary z;
        z.setBool("isEmpty", false);
        z.setString("name", "qor 3D");
        z.setInteger("faceType", 0);
        z.setReal("zoom", 1);
        for (const char* k : {"boundsX", "boundsY", "boundsWidth", "boundsHeight", "refPtX", "refPtY", "auxRefPtX",
                              "auxRefPtY"})
            z.setReal(k, 50);
        z.remove(key);
        hdi::core::ai::Array zones;
        zones.appendEntry(z);
        return zones;
    };
    const struct {
        const char* what;
        std::function<void(hdi::core::ai::Dictionary&)> damage;
        const char* told;
    } cases[] = {
        {"zones stored as a text", [](hdi::core::ai::Dictionary& r) { r.setString("mvQorViews", "ortho left"); },
         "mvQorViews"},
        {"a defined zone without its flag", [&](hdi::core::ai::Dictionary& r) { r.setArray("mvQorViews", zoneLacking("isEmpty")); },
         "mvQorViews"},
        {"a zone without its width", [&](hdi::core::ai::Dictionary& r) { r.setArray("mvQorViews", zoneLacking("boundsWidth")); },
         "mvQorViews"},
        {"a light tilt of infinity", [](hdi::core::ai::Dictionary& r) { r.setReal("lightTilt", HUGE_VAL); }, "lightTilt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startRun();
        openDocument();
        hdi::core::ai::Dictionary record;
        ASSERT_TRUE(hdi::core::currentDocument()->dictionary().setDictionary(mv::kDocumentSettingsKey, &record));
        c.damage(record);
        const DictValue stored = *mv::findEntry(storedRecord(), c.told);
        const std::size_t before = alerts().size();
        prefs->readDocumentData();
        ASSERT_EQ(alerts().size(), before + 1);
        EXPECT_EQ(alerts().back(), mv::unreadableSettingsMessage({{c.told, {}}}));
        EXPECT_EQ(globals->lightTilt, 20);
        globals->extrudeFillMode = 1;
        prefs->savePrefs();
        EXPECT_EQ(mv::findEntry(storedRecord(), "extrudeFillMode")->integer, 1);
        EXPECT_EQ(*mv::findEntry(storedRecord(), c.told), stored);
        endRun();
    }
}

// The record stored as another type holds nothing that reads: told once, the defaults in force, and kept as
// stored by every write (a save, a preference saved, the draw keys taken out) until the user changes a setting;
// then the settings in force are written in its place.
TEST_F(PrefsHostTest, ARecordOfAnotherTypeIsToldAndKeptUntilASettingChanges) {
    hdi::core::ai::Array list;
    list.appendEntry(hdi::core::ai::Entry("tilt"));
    list.appendEntry(hdi::core::ai::Entry(20.0));
    const struct {
        const char* what;
        std::function<void(hdi::core::ai::Dictionary&)> store;
    } cases[] = {
        {"a text", [](hdi::core::ai::Dictionary& d) { d.setString(mv::kDocumentSettingsKey, "hello"); }},
        {"a list", [&](hdi::core::ai::Dictionary& d) { d.setArray(mv::kDocumentSettingsKey, list); }},
        {"a number", [](hdi::core::ai::Dictionary& d) { d.setInteger(mv::kDocumentSettingsKey, 7); }},
    };
    const auto stored = [] {
        for (const auto& [key, value] : hdi::core::currentDocument()->dictionary().value().dictionary)
            if (key == mv::kDocumentSettingsKey) return value;
        return DictValue();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startRun();
        openDocument();
        hdi::core::ai::Dictionary dict = hdi::core::currentDocument()->dictionary();
        c.store(dict);
        const DictValue before = stored();
        globals->extrudeFillMode = 3;
        const std::size_t told = alerts().size();
        prefs->readDocumentData();
        ASSERT_EQ(alerts().size(), told + 1);
        EXPECT_EQ(alerts().back(), mv::unreadableSettingsMessage({{mv::kDocumentSettingsKey, {}}}));
        EXPECT_NEAR(globals->currentProjection.viewTilt, 35.26439, 1e-9);
        EXPECT_EQ(globals->extrudeFillMode, 2) << "the default";

        prefs->writeDocumentData();
        prefs->savePrefs();
        prefs->removeDocumentDrawSettings();
        prefs->writeDocumentData();
        EXPECT_EQ(stored(), before);
        prefs->readDocumentData();
        EXPECT_EQ(alerts().size(), told + 1) << "told once";

        globals->extrudeFillMode = 1;
        prefs->savePrefs();
        ASSERT_TRUE(hasRecord());
        EXPECT_EQ(mv::findEntry(storedRecord(), "extrudeFillMode")->integer, 1);
        EXPECT_NEAR(mv::findEntry(storedRecord(), "tilt")->real, 35.26439, 1e-5);
        endRun();
    }
}

// A view's tilt beyond -90..90, turn beyond 0..90, or tilt beyond -89..89 with a turn is no view the plug-in
// makes: it is told as an entry that cannot be read, the view in force is built from the tilt and turn (the
// refused one at its default), and the record keeps its whole view as stored (tilt, turn, axes and scales
// agreeing as they did) until the user sets another view, which is then written whole.
TEST_F(PrefsHostTest, AViewOutOfItsRangeIsToldAndTheRecordKeepsItWhole) {
    const double isoTilt = qor::makeProjection(35.264389682754654, 45, 0).viewTilt;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        double tilt, turn;
        const char* told;  // the entries named, or nullptr: the view reads
        double tiltInForce, turnInForce;
    } cases[] = {
        {"tilt just beyond a quarter turn", 90.5, 30, "\"tilt\"", isoTilt, 30},
        {"tilt far beyond", 95, 30, "\"tilt\"", isoTilt, 30},
        {"tilt just below", -90.5, 30, "\"tilt\"", isoTilt, 30},
        {"tilt nan", nan, 30, "\"tilt\"", isoTilt, 30},
        {"turn just below 0", 20, -0.5, "\"turn\"", 20, 45},
        {"turn just beyond a quarter turn", 20, 90.5, "\"turn\"", 20, 45},
        {"turn nan", 20, nan, "\"turn\"", 20, 45},
        {"both", 95, 95, "\"tilt\", \"turn\"", isoTilt, 45},
        // Beyond the panel's own -89..89 only a plan view (turn 0) is one the plug-in makes: a turn beside such a
        // tilt would be lost, so the tilt is told and the turn kept.
        {"plan view's tilt with a turn", 90, 30, "\"tilt\"", isoTilt, 30},
        {"from below, end-on, with a turn", -90, 15, "\"tilt\"", isoTilt, 15},
        {"tilt 89.5 with a turn", 89.5, 30, "\"tilt\"", isoTilt, 30},
        {"tilt -89.5 with a turn", -89.5, 30, "\"tilt\"", isoTilt, 30},
        {"plan view's tilt with a turn out of range", 90, 95, "\"tilt\", \"turn\"", isoTilt, 45},
        // Views the plug-in makes: the panel's own bounds, and plan views from above and below.
        {"tilt 89", 89, 30, nullptr, 89, 30},
        {"tilt -89", -89, 30, nullptr, -89, 30},
        {"plan view", 90, 0, nullptr, 90, 0},
        {"tilt 89.5, no turn", 89.5, 0, nullptr, 89.5, 0},
        {"from below, end-on", -90, 0, nullptr, -90, 0},
        {"turn 90", 20, 90, nullptr, 20, 90},
    };
    const char* const keys[] = {"tilt", "turn", "xAxis", "zAxis", "xScaler", "yScaler", "zScaler"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startRun();
        openDocument();
        const std::size_t alertsBefore = alerts().size();
        // A view a user once had, its tilt or turn then changed by another program: the axes and scales are
        // the other view's.
        const qor::Projection other = c.told ? qor::makeProjection(50, 10, 0) : qor::makeProjection(c.tilt, c.turn, 0);
        const double values[] = {c.tilt, c.turn, other.xAxis.asDegrees(), other.zAxis.asDegrees(),
                                 other.xScale, other.yScale, other.zScale};
        hdi::core::ai::Dictionary record;
        ASSERT_TRUE(hdi::core::currentDocument()->dictionary().setDictionary(mv::kDocumentSettingsKey, &record));
        for (std::size_t i = 0; i < 7; ++i) record.setReal(keys[i], values[i]);

        prefs->readDocumentData();
        const qor::Projection& p = globals->currentProjection;
        const qor::Projection built = qor::makeProjection(c.tiltInForce, c.turnInForce, 0);
        // The record holds single precision.
        EXPECT_NEAR(p.viewTilt, c.tiltInForce, 1e-5);
        EXPECT_NEAR(p.viewTurn, c.turnInForce, 1e-5);
        EXPECT_NEAR(p.xAxis.asDegrees(), built.xAxis.asDegrees(), 1e-4) << "a view of its own, not one made of two";
        EXPECT_NEAR(p.zAxis.asDegrees(), built.zAxis.asDegrees(), 1e-4);
        EXPECT_NEAR(p.zScale, built.zScale, 1e-5);
        if (c.told) {
            ASSERT_EQ(alerts().size(), alertsBefore + 1);
            EXPECT_EQ(alerts().back(), std::string("Quorvane: Some settings stored in this document could not be read: ") +
                                           c.told + ". Their defaults are used for now; the document keeps what it "
                                           "stored until you change these settings.");
        } else {
            EXPECT_EQ(alerts().size(), alertsBefore);
        }

        // Saved: the record's view is the one stored, every entry of it (a view that reads is written as the
        // view in force, the same within the record's precision).
        prefs->savePrefs();
        for (std::size_t i = 0; i < 7; ++i) {
            const double kept = mv::findEntry(storedRecord(), keys[i])->real;
            if (std::isnan(values[i])) EXPECT_TRUE(std::isnan(kept)) << keys[i];
            else if (c.told) EXPECT_EQ(static_cast<float>(kept), static_cast<float>(values[i])) << keys[i];
            else EXPECT_NEAR(kept, values[i], 1e-5) << keys[i];
        }
        // Another view set: written whole.
        globals->currentProjection = qor::makeProjection(25, 40, 0);
        prefs->writeDocumentData();
        const qor::Projection set = globals->currentProjection;
        const double now[] = {25, 40, set.xAxis.asDegrees(), set.zAxis.asDegrees(), set.xScale, set.yScale, set.zScale};
        for (std::size_t i = 0; i < 7; ++i)
            EXPECT_FLOAT_EQ(static_cast<float>(mv::findEntry(storedRecord(), keys[i])->real), static_cast<float>(now[i]))
                << keys[i];
        endRun();
        closeAll();
    }
}

// A whole number stored where a real belongs, or a whole real where an integer belongs, is read as its value.
TEST_F(PrefsHostTest, NumbersOfTheOtherKindAreReadAsTheirValues) {
    startRun();
    openDocument();
    hdi::core::ai::Dictionary record;
    ASSERT_TRUE(hdi::core::currentDocument()->dictionary().setDictionary(mv::kDocumentSettingsKey, &record));
    record.setInteger("tilt", 20);
    record.setInteger("scaleRatio", 4);
    record.setReal("extrudeFillMode", 3);
    // A zone's face type too, as every integer of the record; a face type with a fraction is refused.
    hdi::core::ai::Array zones;
    for (const double faceType : {5.0, 4.5}) {
        hdi::core::ai::Dictionary z;
        z.setBool("isEmpty", false);
        z.setReal("faceType", faceType);
        zones.appendEntry(z);
    }
    record.setArray("mvQorViews", zones);
    prefs->readDocumentData();
    EXPECT_EQ(globals->currentProjection.viewTilt, 20);
    EXPECT_EQ(globals->scaleRatio, 4);
    EXPECT_EQ(globals->extrudeFillMode, 3);
    EXPECT_EQ(globals->viewZones[0].faceType, 5);
    EXPECT_EQ(globals->viewZones[1].faceType, 1) << "the face type of the zone's place";
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0], mv::unreadableSettingsMessage({{"mvQorViews", {}}}));
}

TEST_F(PrefsHostTest, ShortZoneListIsPaddedWithUndefinedZones) {
    startRun();
    openDocument();
    mvGlobals& g = *globals;
    g.viewZones.resize(3);
    prefs->writeDocumentData();
    prefs->readDocumentData();
    ASSERT_EQ(g.viewZones.size(), 7u);
    for (int k = 3; k < 7; ++k) {
        EXPECT_TRUE(g.viewZones[static_cast<std::size_t>(k)].isEmpty);
        EXPECT_EQ(g.viewZones[static_cast<std::size_t>(k)].faceType, k);
    }
}

TEST_F(PrefsHostTest, DrawAndLightKeysFollowTheirInDocumentFlags) {
    startRun();
    openDocument();
    mvGlobals& g = *globals;
    g.extrudeOutlineWt = 3;
    g.lightTilt = 33;
    prefs->writeDocumentData();

    // While the document does not keep them, its keys are neither read, nor updated, nor removed.
    g.useDocDrawSettings = false;
    g.useDocLightSettings = false;
    g.extrudeOutlineWt = 0.75;
    g.lightTilt = 20;
    prefs->writeDocumentData();
    prefs->readDocumentData();
    EXPECT_EQ(g.extrudeOutlineWt, 0.75);
    EXPECT_EQ(mv::findEntry(storedRecord(), "extrudeOutlineWt")->real, 3);
    EXPECT_EQ(mv::findEntry(storedRecord(), "lightTilt")->real, 33);

    prefs->removeDocumentDrawSettings();
    EXPECT_EQ(mv::findEntry(storedRecord(), "extrudeOutlineWt"), nullptr);
    EXPECT_NE(mv::findEntry(storedRecord(), "lightTilt"), nullptr);
    EXPECT_EQ(mv::findEntry(storedRecord(), "autoConcatLines"), nullptr);
    prefs->removeDocumentLightSettings();
    EXPECT_EQ(mv::findEntry(storedRecord(), "lightTilt"), nullptr);
    EXPECT_NE(mv::findEntry(storedRecord(), "tilt"), nullptr);

    // Removing from a document without a record leaves an empty one.
    openDocument();
    prefs->removeDocumentLightSettings();
    const DictValue empty = storedRecord();
    EXPECT_EQ(empty.type, Type::Dictionary);
    EXPECT_TRUE(empty.dictionary.empty());
}

TEST_F(PrefsHostTest, NothingHappensWithoutADocument) {
    startRun();
    mvGlobals& g = *globals;
    qor::defineViewZone(g, 2, ArtboardRect(0, 0, 100, 100), 1);
    prefs->readDocumentData();
    prefs->writeDocumentData();
    prefs->removeDocumentDrawSettings();
    EXPECT_FALSE(g.viewZones[2].isEmpty);
}

// Found by fuzzing the record reader: a ratio so small that it is positive but its scale factor is infinite.
TEST(DocumentRecord, RatioWhoseScaleFactorIsInfiniteIsRefused) {
    for (double ratio : {4.9e-324, 1e-310}) {
        mvGlobals g;
        g.resetDocumentData();
        g.scaleRatio = 4;
        qorsuite::DictValue record =
            qorsuite::DictValue::ofDictionary({{"scaleRatio", qorsuite::DictValue::ofReal(ratio)}});
        mv::DocumentPresetTexts presets;
        std::vector<mv::UnreadableEntry> unreadable;
        mv::readDocumentRecord(record, g, presets, &unreadable);
        EXPECT_EQ(g.scaleRatio, 4) << ratio;  // the ratio in force stays
        EXPECT_EQ(g.scaleFactor, 0.25) << ratio;
        ASSERT_EQ(unreadable.size(), 1u) << ratio;
        EXPECT_EQ(unreadable[0].key, "scaleRatio");
        EXPECT_EQ(mv::findEntry(record, "scaleRatio")->real, ratio);
    }
}

TEST_F(PrefsHostTest, PreferencesRatioWhoseScaleFactorIsInfiniteLoadsAsOne) {
    writeFile(prefsFile(), "qor-preferences 1\nreal \"scaleRatio\" 1e-320\n");
    startRun();
    EXPECT_TRUE(alerts().empty());
    ASSERT_EQ(gGlobals.startupMessages.size(), 1u) << "a ratio no setting takes is told";
    EXPECT_NE(gGlobals.startupMessages[0].find("\"scaleRatio\" was 1e-320, now 1"), std::string::npos)
        << gGlobals.startupMessages[0];
    EXPECT_EQ(globals->scaleRatio, 1);
    EXPECT_EQ(globals->scaleFactor, 1);
}
