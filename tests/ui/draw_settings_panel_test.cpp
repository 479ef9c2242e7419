// The Draw Settings panel: its controls write the settings in force (the document's, the defaults, or the
// current transformation object's copy), the width fields switch units, the layer fields turn layering on,
// and the flyout moves between document and default settings.

#include "panels_fixture.h"

#include <cmath>

#include "core/prefs.h"
#include "platform/framework/ai_dictionary.h"
#include "platform/framework/alerts.h"
#include "platform/framework/current_document.h"
#include "platform/framework/ui/flyout.h"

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
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(enter(D(draw::OutlineField), c.entry)) << c.entry;
        EXPECT_EQ(gGlobals.useMetricStrokes, c.metric) << c.entry;
        EXPECT_NEAR(gGlobals.extrudeOutlineWt, c.points, 1e-9) << c.entry;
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
    ASSERT_TRUE(enter(D(draw::CountField), "3.7"));
    EXPECT_EQ(gGlobals.extrudeLayeredCount, 3);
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
    ASSERT_TRUE(chooseFlyout("Save current draw settings as default settings"));
    EXPECT_TRUE(gGlobals.useDocDrawSettings);
    EXPECT_EQ(D(draw::SettingsLabel).text(), "Using document draw settings");
}

TEST_F(DrawSettingsPanelTest, ObjectSettingsAreShownAndEditedWithoutTouchingTheActiveOnes) {
    qor::DrawSettings object;
    object.extrudeBackFaces = true;
    object.extrudeApplyWt = true;
    object.extrudeLayered = true;
    object.extrudeLayeredCount = 7;
    plugin().objects.objectSet = object;
    state().objectHasDrawSettings = true;
    const qor::DrawSettings active = qor::DrawSettings();
    session.host().runEvent([&] { plugin().updateDrawSettingsPanel(); });
    EXPECT_EQ(D(draw::SettingsLabel).text(), "Using object draw settings");
    EXPECT_EQ(picture(D(draw::SettingsIcon)), 17100);
    EXPECT_EQ(value(draw::HiddenFaces), 1);
    EXPECT_EQ(D(draw::CountField).text(), "7");
    EXPECT_EQ(qor::DrawSettings(), active);

    // A change goes into the object's copy only, except the invert mode, which both take.
    ASSERT_TRUE(click(D(draw::Seated)));
    EXPECT_TRUE(plugin().objects.objectSet.extrudeSeated);
    EXPECT_FALSE(gGlobals.extrudeSeated);
    ASSERT_TRUE(click(D(draw::Invert)));
    ASSERT_TRUE(click(D(draw::InvertCutout)));
    EXPECT_TRUE(plugin().objects.objectSet.extrudeInvertedCutout);
    EXPECT_TRUE(gGlobals.extrudeInvertedCutout);
    // The fill method is always the active one.
    ASSERT_TRUE(click(D(draw::FillWhite)));
    EXPECT_EQ(gGlobals.extrudeFillMode, 1);

    // Copy from this object, paste onto another that has its own settings.
    ASSERT_TRUE(chooseFlyout("Copy draw settings"));
    const qor::DrawSettings copied = plugin().objects.objectSet;
    plugin().objects.objectSet = qor::DrawSettings{};
    ASSERT_TRUE(chooseFlyout("Paste draw settings"));
    EXPECT_EQ(plugin().objects.objectSet, copied);
}

}  // namespace
