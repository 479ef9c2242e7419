// The Draw Settings panel: its controls write the settings in force (the document's, the defaults, or the
// current transformation object's copy), the width fields switch units, the layer fields turn layering on,
// and the flyout moves between document and default settings.

#include "panels_fixture.h"

#include <cmath>

#include "core/prefs.h"
#include "objects/draw_settings.h"
#include "objects/objects_state.h"
#include "platform/framework/ai_dictionary.h"
#include "platform/framework/alerts.h"
#include "platform/framework/current_document.h"
#include "platform/framework/ui/flyout.h"
#include "platform/host/document/undo_history.h"
#include "ui/transformations_panel.h"

namespace {

using uitest::PanelsTest;
namespace draw = qor::draw;

class DrawSettingsPanelTest : public PanelsTest {
protected:
    DrawSettingsPanelTest() { EXPECT_TRUE(ui().showWindow(state().drawSettings.window.handle())); }
    const hdi::core::Widget& D(std::size_t row) { return state().drawSettings[row]; }
    int value(std::size_t row) { return static_cast<int>(record(D(row)).value); }
    bool documentHasKey(const std::string& key) {
        bool found = false;
        session.host().runEvent([&] {
            hdi::core::ai::Dictionary data;
            if (hdi::core::currentDocument()->dictionary().getDictionary("mvQorDataDict", data))
                found = data.containsKey(key);
        });
        return found;
    }
    bool chooseFlyout(const std::string& title) {
        return ui().chooseFlyout(state().drawSettings.window.handle(), title);
    }
};

TEST_F(DrawSettingsPanelTest, ControlsWriteTheActiveSettings) {
    ASSERT_TRUE(click(D(draw::FillShaded)));
    EXPECT_EQ(gGlobals.extrudeFillMode, 3);
    EXPECT_EQ(value(draw::FillShaded), 1);
    EXPECT_EQ(value(draw::FillObject), 0);
    ASSERT_TRUE(click(D(draw::FillNone)));
    EXPECT_EQ(gGlobals.extrudeFillMode, 0);

    ASSERT_FALSE(gGlobals.extrudeBackFaces);
    ASSERT_TRUE(click(D(draw::HiddenFaces)));
    EXPECT_TRUE(gGlobals.extrudeBackFaces);
    // The document keeps its own draw settings: the key goes there.
    EXPECT_TRUE(documentHasKey("extrudeBackFaces"));

    // Inverting enables the invert modes; Cutout then Recessed set the pair.
    EXPECT_FALSE(record(D(draw::InvertCutout)).enabled);
    ASSERT_TRUE(click(D(draw::Invert)));
    EXPECT_TRUE(gGlobals.extrudeInverted);
    EXPECT_TRUE(record(D(draw::InvertCutout)).enabled);
    ASSERT_TRUE(click(D(draw::InvertCutout)));
    EXPECT_TRUE(gGlobals.extrudeInvertedCutout);
    EXPECT_FALSE(gGlobals.extrudeInvertedRecessed);
    ASSERT_TRUE(click(D(draw::InvertRecessed)));
    EXPECT_FALSE(gGlobals.extrudeInvertedCutout);
    EXPECT_TRUE(gGlobals.extrudeInvertedRecessed);
    EXPECT_EQ(value(draw::InvertRecessed), 1);
}

TEST_F(DrawSettingsPanelTest, WidthFieldsSwitchUnitsByWhatIsTyped) {
    ASSERT_TRUE(click(D(draw::ApplyWidths)));  // the width fields are enabled with it
    ASSERT_TRUE(gGlobals.extrudeApplyWt);
    struct Case {
        const char* entry;
        bool metric;
        double points;
        const char* shown;
    };
    const Case cases[] = {
        {"2mm", true, 2 * 2.8346456692913384, "2 mm"},
        {"1.5", true, 1.5 * 2.8346456692913384, "1.5 mm"},
        {"0,5 pt", false, 0.5, "0.5 pt"},
        {"mm3", false, 0.5, "0.5 pt"},  // a unit at the very start does not count, and no number leads
        {"4 MM", true, 4 * 2.8346456692913384, "4 mm"},
        {"none", true, 4 * 2.8346456692913384, "4 mm"},  // no number: the width stays
        // Text left over after the number and its unit: the width and its unit stay.
        {"3 pt qq", true, 4 * 2.8346456692913384, "4 mm"},
        {"2 pt mm", true, 4 * 2.8346456692913384, "4 mm"},
        {"2.5e-1pt", false, 0.25, "0.25 pt"},
        // Fractions, sums and other units read as in every length field; a text ending in a unit the width is
        // never shown in keeps the unit shown, a bare number or operand is in that unit.
        {"1 1/2pt", false, 1.5, "1.5 pt"},
        {"3/4pt", false, 0.75, "0.75 pt"},
        {"30+5", false, 35, "35 pt"},
        {"1/2in", false, 36, "36 pt"},
        {"2 mm", true, 2 * 2.8346456692913384, "2 mm"},
        {"1 in", true, 72, "25.4 mm"},
        {"1 1/2", true, 1.5 * 2.8346456692913384, "1.5 mm"},
        {"1/2in qq", true, 1.5 * 2.8346456692913384, "1.5 mm"},
        // A width too small to show is none: the field never holds one its text does not give back.
        {"0.00001 mm", true, 0, "0 mm"},
        {"1.5", true, 1.5 * 2.8346456692913384, "1.5 mm"},
        {"1e-7 pt", false, 0, "0 pt"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(enter(D(draw::OutlineField), c.entry)) << c.entry;
        EXPECT_EQ(gGlobals.useMetricStrokes, c.metric) << c.entry;
        // Taken as the document keeps it: the same single value, within its precision.
        EXPECT_NEAR(gGlobals.extrudeOutlineWt, c.points, 1e-6) << c.entry;
        EXPECT_EQ(static_cast<float>(gGlobals.extrudeOutlineWt), static_cast<float>(c.points)) << c.entry;
        EXPECT_EQ(D(draw::OutlineField).text(), c.shown) << c.entry;
    }
    // The Line tool's width follows only when it was the old width.
    plugin().lineStrokeWeight = gGlobals.extrudeDetailWt;
    ASSERT_TRUE(enter(D(draw::DetailField), "0.4 pt"));
    EXPECT_DOUBLE_EQ(plugin().lineStrokeWeight, 0.4);
    plugin().lineStrokeWeight = 2;
    ASSERT_TRUE(enter(D(draw::DetailField), "0.3 pt"));
    EXPECT_DOUBLE_EQ(plugin().lineStrokeWeight, 2);
}

TEST_F(DrawSettingsPanelTest, LayerFieldsTurnLayeringOn) {
    ASSERT_FALSE(gGlobals.extrudeLayered);
    EXPECT_FALSE(record(D(draw::CountField)).enabled);
    // Layered off keeps the layer controls' values.
    EXPECT_EQ(D(draw::CountField).text(), "4");
    ASSERT_TRUE(click(D(draw::Layered)));
    newAlerts();
    // A number with a fraction is no number of layers: told, never cut to one.
    ASSERT_TRUE(enter(D(draw::CountField), "3.7"));
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"The number of layers must be a whole number from 1 to 1000."});
    EXPECT_EQ(gGlobals.extrudeLayeredCount, 4);
    EXPECT_EQ(D(draw::CountField).text(), "4");
    ASSERT_TRUE(enter(D(draw::CountField), "3"));
    for (const char* leftOver : {"5 layers", "5.5.5", "5/2"}) {
        ASSERT_TRUE(enter(D(draw::CountField), leftOver));
        EXPECT_EQ(newAlerts(), std::vector<std::string>{"Please enter a valid number of layers."}) << leftOver;
        EXPECT_EQ(gGlobals.extrudeLayeredCount, 3) << leftOver;
    }
    ASSERT_TRUE(enter(D(draw::CountField), "1.2e1"));
    EXPECT_EQ(gGlobals.extrudeLayeredCount, 12);
    ASSERT_TRUE(enter(D(draw::CountField), "3"));
    EXPECT_TRUE(gGlobals.extrudeLayered);
    EXPECT_TRUE(gGlobals.extrudeLayeredInterpolated);
    EXPECT_EQ(value(draw::ByDivisions), 1);

    ASSERT_TRUE(enter(D(draw::LayerDepthField), "12"));
    EXPECT_DOUBLE_EQ(gGlobals.extrudeLayeredDist, 12);
    EXPECT_FALSE(gGlobals.extrudeLayeredInterpolated);
    EXPECT_EQ(value(draw::ByDistance), 1);

    // Two quick clicks on "Layer by distance" take the last measured distance: the page distance, or the
    // distance along the measured face when the layers are foreshortened. An Alt drag along the isometric
    // Z axis measures on the right face, where a page length d stands for d / 0.8164966.
    const double d = 90 * std::sqrt(2.0 / 3.0), a = M_PI / 6;
    measure({100, 200}, {100 + d * std::cos(a), 200 - d * std::sin(a)}, kQorAltKey);
    for (const auto& [foreshortened, depth] : {std::pair{false, d}, std::pair{true, 90.0}}) {
        gGlobals.extrudeLayeredForeshortened = foreshortened;
        session.advanceClock(1);
        ASSERT_TRUE(click(D(draw::ByDistance)));
        session.advanceClock(0.1);
        ASSERT_TRUE(click(D(draw::ByDistance)));
        EXPECT_NEAR(gGlobals.extrudeLayeredDist, depth, 1e-3) << foreshortened;
    }
}

TEST_F(DrawSettingsPanelTest, FlyoutMovesBetweenDocumentAndDefaultSettings) {
    EXPECT_EQ(D(draw::SettingsLabel).text(), "Using document draw settings");
    EXPECT_EQ(picture(D(draw::SettingsIcon)), 17080);
    ASSERT_TRUE(click(D(draw::HiddenFaces)));
    ASSERT_TRUE(documentHasKey("extrudeBackFaces"));
    gGlobals.extrudeLayeredDist = 20;

    session.queueAlertAnswer(hdi::core::kAlertCancel);
    ASSERT_TRUE(chooseFlyout("Use default draw settings"));
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"Do you want to also delete draw settings stored in the document?"});
    EXPECT_TRUE(gGlobals.useDocDrawSettings);
    EXPECT_DOUBLE_EQ(gGlobals.extrudeLayeredDist, 20);

    session.queueAlertAnswer(hdi::core::kAlertNo);
    ASSERT_TRUE(chooseFlyout("Use default draw settings"));
    EXPECT_FALSE(gGlobals.useDocDrawSettings);
    EXPECT_TRUE(documentHasKey("extrudeBackFaces"));
    EXPECT_FALSE(gGlobals.extrudeBackFaces);  // the default again
    EXPECT_DOUBLE_EQ(gGlobals.extrudeLayeredDist, 6);
    EXPECT_EQ(gGlobals.extrudeLayeredCount, 4);
    EXPECT_EQ(gGlobals.scaleRatio, 1);
    EXPECT_EQ(D(draw::SettingsLabel).text(), "Using default (global) draw settings");
    EXPECT_EQ(picture(D(draw::SettingsIcon)), 17090);
    // Saving the defaults is offered only while the document's settings are in use.
    const auto entries = ui().openFlyout(state().drawSettings.window.handle());
    for (const auto& e : entries) {
        if (e.id == "overwriteGlobalSettings") {
            EXPECT_FALSE(e.enabled);
        }
    }

    ASSERT_TRUE(chooseFlyout("Use document draw settings"));
    EXPECT_TRUE(gGlobals.useDocDrawSettings);
    EXPECT_TRUE(gGlobals.extrudeBackFaces);  // read back from the document
    session.queueAlertAnswer(hdi::core::kAlertYes);
    ASSERT_TRUE(chooseFlyout("Use default draw settings"));
    EXPECT_FALSE(documentHasKey("extrudeBackFaces"));
    EXPECT_FALSE(documentHasKey("extrudeFillMode"));

    ASSERT_TRUE(chooseFlyout("Use document draw settings"));
    ASSERT_TRUE(click(D(draw::FillWhite)));
    EXPECT_EQ(storedPreference("extrudeFillMode"), "int \"extrudeFillMode\" 2");  // the document keeps it
    ASSERT_TRUE(chooseFlyout("Save current draw settings as default settings"));
    EXPECT_TRUE(gGlobals.useDocDrawSettings);
    EXPECT_EQ(D(draw::SettingsLabel).text(), "Using document draw settings");
    // The file holds the new default and still says that the document keeps the draw settings.
    EXPECT_EQ(storedPreference("extrudeFillMode"), "int \"extrudeFillMode\" 1");
    EXPECT_EQ(storedPreference("useDocDrawSettings"), "bool \"useDocDrawSettings\" true");
    // The next document reads the file again and keeps its own draw settings.
    session.newDocument("Second");
    session.flush();
    EXPECT_TRUE(gGlobals.useDocDrawSettings);
    EXPECT_EQ(D(draw::SettingsLabel).text(), "Using document draw settings");
    ASSERT_TRUE(click(D(draw::FillNone)));
    EXPECT_TRUE(documentHasKey("extrudeFillMode"));
    EXPECT_EQ(storedPreference("extrudeFillMode"), "int \"extrudeFillMode\" 1");
}

// A transformation object made with the Transformations panel, extruded on the left face and drawn in full
// (the preview is on by default).
class ObjectDrawSettingsTest : public DrawSettingsPanelTest {
protected:
    ObjectDrawSettingsTest() {
        EXPECT_TRUE(ui().showWindow(state().transformations.window.handle()));
        session.host().runEvent([&] {
            hdi::core::Art a = hdi::core::Art::newRect(hdi::core::ArtboardRect{0, 0, 100, 50});
            hdi::core::currentDocument()->deselectAll();
            a.select();
        });
        EXPECT_TRUE(click(X(qor::xf::Create)));
        EXPECT_TRUE(click(X(qor::xf::QorLeft)));
        EXPECT_TRUE(enter(X(qor::xf::ExtrusionField), "30 pt"));
        EXPECT_TRUE(gGlobals.xformPreview);
        object = plugin().objects.currentRecord.art;
    }
    const hdi::core::Widget& X(std::size_t row) { return plugin().xform[row]; }
    // Every anchor of the object's result as shown now, and as a rebuild from scratch draws it.
    std::vector<hdi::core::ArtboardPoint> shown() {
        std::vector<hdi::core::ArtboardPoint> out;
        session.host().runEvent([&] { collect(object.pluginGroup().resultArt(), out); });
        return out;
    }
    std::vector<hdi::core::ArtboardPoint> rebuilt() {
        session.host().runEvent([&] { plugin().rebuildTransformationObject(object, true); });
        return shown();
    }
    static void collect(const hdi::core::Art& art, std::vector<hdi::core::ArtboardPoint>& out) {
        if (art.isPath())
            for (const auto& p : art.path().segPoints()) out.push_back(p.p);
        for (const hdi::core::Art& child : art.children()) collect(child, out);
    }
    bool embedded(const char* key, bool& value) {
        bool found = false;
        session.host().runEvent([&] {
            hdi::core::ai::Dictionary style;
            found = object.dictionary().getDictionary("mvQorObjStyleDict", style) && style.getBool(key, value);
        });
        return found;
    }
    hdi::core::Art object;
};

TEST_F(ObjectDrawSettingsTest, ActiveSettingsRebuildTheSelectedObjects) {
    ASSERT_FALSE(object.isEmpty());
    EXPECT_EQ(D(draw::SettingsLabel).text(), "Using document draw settings");
    const auto before = shown();
    ASSERT_TRUE(click(D(draw::HiddenFaces)));
    EXPECT_TRUE(gGlobals.extrudeBackFaces);
    const auto after = shown();
    EXPECT_NE(after, before);
    EXPECT_EQ(after, rebuilt());
}

TEST_F(ObjectDrawSettingsTest, EmbeddedSettingsAreEditedInTheObjectAndRebuildIt) {
    session.advanceClock(1);
    ASSERT_TRUE(click(X(qor::xf::CustomSettings)));
    EXPECT_EQ(D(draw::SettingsLabel).text(), "Using object draw settings");
    EXPECT_EQ(picture(D(draw::SettingsIcon)), 17100);
    const qor::DrawSettings active;
    const auto before = shown();

    // A change goes into the object's own set and its picture, not the active settings; the invert mode
    // is taken by both.
    ASSERT_TRUE(click(D(draw::HiddenFaces)));
    bool back = false;
    ASSERT_TRUE(embedded("extrudeBackFaces", back));
    EXPECT_TRUE(back);
    EXPECT_FALSE(gGlobals.extrudeBackFaces);
    const auto after = shown();
    EXPECT_NE(after, before);
    EXPECT_EQ(after, rebuilt());
    ASSERT_TRUE(click(D(draw::Invert)));
    ASSERT_TRUE(click(D(draw::InvertCutout)));
    EXPECT_TRUE(gGlobals.extrudeInvertedCutout);
    gGlobals.extrudeInvertedCutout = false;
    EXPECT_EQ(qor::DrawSettings(), active);

    // Copy from this object, paste onto another that has its own settings: it takes the first one's set.
    ASSERT_TRUE(chooseFlyout("Copy draw settings"));
    const qor::DrawSettings copied = plugin().objects.objectSet;
    const hdi::core::Art first = object;
    session.host().runEvent([&] {
        hdi::core::Art a = hdi::core::Art::newRect(hdi::core::ArtboardRect{200, 0, 260, 40});
        hdi::core::currentDocument()->deselectAll();
        a.select();
    });
    ASSERT_TRUE(click(X(qor::xf::Create)));
    object = plugin().objects.currentRecord.art;
    ASSERT_NE(object, first);
    session.advanceClock(1);  // not a double click, which would remove the settings
    ASSERT_TRUE(click(X(qor::xf::CustomSettings)));
    ASSERT_TRUE(embedded("extrudeBackFaces", back));
    EXPECT_FALSE(back);
    ASSERT_TRUE(chooseFlyout("Paste draw settings"));
    EXPECT_EQ(plugin().objects.objectSet, copied);
    ASSERT_TRUE(embedded("extrudeBackFaces", back));
    EXPECT_TRUE(back);
}

// A double-click on "Layer by distance" is one change: its first click lays the object in layers by distance, its
// second fills in the last measured distance; with the object's own settings the two are one undo step, which
// Undo takes back whole. With the document's settings, which no step holds, they make none.
TEST_F(ObjectDrawSettingsTest, ADoubleClickOnLayerByDistanceIsOneStep) {
    measure({100, 300}, {150, 300});
    const qorhost::UndoHistory& h = *session.host().undoHistory();
    for (bool ownSettings : {true, false}) {
        SCOPED_TRACE(ownSettings ? "the object's own settings" : "the document's settings");
        session.advanceClock(1);
        if (ownSettings) {
            ASSERT_TRUE(click(X(qor::xf::CustomSettings)));
        }
        session.advanceClock(1);
        if (value(draw::Layered) == 0) {
            ASSERT_TRUE(click(D(draw::Layered)));
            ASSERT_TRUE(click(D(draw::ByDivisions)));
            session.advanceClock(1);
        }
        const std::size_t steps = h.undoCount();
        ASSERT_TRUE(click(D(draw::ByDistance)));
        ASSERT_TRUE(click(D(draw::ByDistance)));
        EXPECT_EQ(D(draw::LayerDepthField).text(), "50 pt");
        EXPECT_EQ(h.undoCount(), steps + (ownSettings ? 1 : 0));
        if (!ownSettings) continue;
        bool interpolatedSet = true;
        ASSERT_TRUE(embedded("extrudeLayeredInterpolated", interpolatedSet));
        EXPECT_FALSE(interpolatedSet);
        ASSERT_TRUE(session.undo());
        bool interpolated = false;
        ASSERT_TRUE(embedded("extrudeLayeredInterpolated", interpolated));
        EXPECT_TRUE(interpolated) << "Undo left the object in layers by distance";
        EXPECT_EQ(h.undoCount(), steps);
        // Set back as the document's: the object without settings of its own.
        session.advanceClock(1);
        ASSERT_TRUE(click(X(qor::xf::CustomSettings)));
    }
}

}  // namespace
