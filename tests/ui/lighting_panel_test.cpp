// The Lighting panel: its fields' range alerts and clamping, its sliders, the level light that counts as
// unset, the light direction that follows the view, the shades of the current fill against the engine's
// ramp, saving them as a swatch, and the flyout's choice of where the light settings live.

#include "panels_fixture.h"

#include "core/prefs.h"
#include "engine/shading.h"
#include "ui/lighting_panel.h"
#include "ui/shapes_state.h"

#include "platform/framework/ai_dictionary.h"
#include "platform/framework/alerts.h"
#include "platform/framework/current_document.h"
#include "platform/host/document/document.h"
#include "platform/host/document/undo_history.h"
#include "platform/host/io/native_format.h"
#include "objects/objects_state.h"
#include "ui/interface_state.h"
#include "ui/transformations_panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <sstream>

namespace {

using hdi::core::ArtColor;
using hdi::core::Color;
using uitest::PanelsTest;

class LightingPanelTest : public PanelsTest {
protected:
    LightingPanelTest() { EXPECT_TRUE(ui().showWindow(state().lighting.window.handle())); }
    qor::LightingWidgets& L() { return plugin().lighting; }
    bool slide(const hdi::core::Slider& s, double v) { return ui().setSlider(s.handle(), v); }
    bool chooseFlyout(const std::string& title) { return ui().chooseFlyout(state().lighting.window.handle(), title); }
    bool documentHasKey(const std::string& key) {
        bool found = false;
        session.host().runEvent([&] {
            hdi::core::ai::Dictionary data;
            if (hdi::core::currentDocument()->dictionary().getDictionary("mvQorDataDict", data))
                found = data.containsKey(key);
        });
        return found;
    }
    void setCurrentFill(const ArtColor& c, bool on = true) {
        session.host().runEvent([&] {
            hdi::core::PathStyle s = hdi::core::currentDocument()->currentPathStyle();
            s.fill.on = on;
            s.fill.color = c;
            hdi::core::currentDocument()->setCurrentPathStyle(s);
        });
    }
    Color well(int i) { return L().shadeWells[i].color(); }
    // The five values the document keeps (in single precision), in the order of light().
    std::array<float, 5> storedLight() {
        std::array<float, 5> out{};
        session.host().runEvent([&] {
            hdi::core::ai::Dictionary data;
            if (!hdi::core::currentDocument()->dictionary().getDictionary("mvQorDataDict", data)) return;
            const char* keys[5] = {"lightTilt", "lightTurn", "lightIntensity", "ambientIntensity", "backLightIntensity"};
            for (std::size_t i = 0; i < 5; ++i) {
                double v = 0;
                if (data.getReal(keys[i], v)) out[i] = static_cast<float>(v);
            }
        });
        return out;
    }
    std::array<double, 5> light() {
        return {gGlobals.lightTilt, gGlobals.lightTurn, gGlobals.lightIntensity, gGlobals.ambientIntensity,
                gGlobals.backLightIntensity};
    }
};

TEST_F(LightingPanelTest, BuiltWithTheFactoryLightAndNoDevelopmentControls) {
    EXPECT_EQ(state().lighting.window.size().height, 278);
    EXPECT_FALSE(L().developmentControls);
    EXPECT_TRUE(L().rangeColorWell.isEmpty());
    EXPECT_EQ(L().lightTiltField.text(), "20\xC2\xB0");
    EXPECT_EQ(L().lightTurnField.text(), "-30\xC2\xB0");
    EXPECT_EQ(L().lightIntensityField.text(), "0.9");
    EXPECT_EQ(L().backLightField.text(), "0.15");
    EXPECT_NEAR(L().lightTiltSlider.value(), 110.0 / 180, 1e-12);
    EXPECT_NEAR(L().lightTurnSlider.value(), 60.0 / 180, 1e-12);
    EXPECT_EQ(L().lightSettingsLabel.text(), "Using document light settings");
    EXPECT_EQ(picture(L().lightSettingsIndicator), 17080);
}

TEST_F(LightingPanelTest, DevelopmentMachineOnlyWhenConfiguredAndEqual) {
    EXPECT_FALSE(qor::isDevelopmentMachine("", ""));
    EXPECT_FALSE(qor::isDevelopmentMachine("ABC-123", ""));
    EXPECT_FALSE(qor::isDevelopmentMachine("ABC-124", "ABC-123"));
    EXPECT_TRUE(qor::isDevelopmentMachine("ABC-123", "ABC-123"));
    EXPECT_EQ(qor::developmentMachineID(), "");  // the default build names no computer
}

TEST_F(LightingPanelTest, FieldsAlertClampAndKeepTheTypedValue) {
    struct Case {
        hdi::core::TextField qor::LightingWidgets::*field;
        const char* typed;
        double qor_expected;
        const char* shown;
        const char* alert;  // nullptr: none
    };
    using W = qor::LightingWidgets;
    const Case cases[] = {
        {&W::lightTiltField, "120", 90, "90\xC2\xB0", "Light Tilt must be between -90 and 90"},
        {&W::lightTiltField, "12.4", 12.4, "12\xC2\xB0", nullptr},
        {&W::lightTurnField, "-91", -90, "-90\xC2\xB0", "Light Turn must be between -90 and 90"},
        {&W::lightIntensityField, "0,5", 0.5, "0.5", nullptr},
        {&W::lightIntensityField, "1.5", 1, "1", "Light Intensity must be between 0 and 1"},
        {&W::ambientLightField, "bright", 0.9, "0.9", "Please enter a valid ambient light."},
        {&W::ambientLightField, "-0.2", 0, "0", "Ambient Light must be between 0 and 1"},
        {&W::backLightField, "2", 1, "1", "Light Backlight must be between 0 and 1"},
        {&W::backLightField, "nan", 1, "1", "Please enter a valid backlight."},
        {&W::backLightField, "", 1, "1", "Please enter a valid backlight."},
        {&W::backLightField, "0", 0, "0", nullptr},
        // The angles read as any angle field does, with the degree sign the field shows or without it; text
        // left over after a number, or a length in an angle field, is refused and the value in force stays.
        {&W::lightTiltField, "3e1\xC2\xB0", 30, "30\xC2\xB0", nullptr},
        {&W::lightTiltField, "30+5", 35, "35\xC2\xB0", nullptr},
        {&W::lightTiltField, "45 qq", 35, "35\xC2\xB0", "Please enter a valid light tilt."},
        {&W::lightTiltField, "1 1/2in", 35, "35\xC2\xB0", "Please enter a valid light tilt."},
        {&W::lightTiltField, "-1e1", -10, "-10\xC2\xB0", nullptr},
        {&W::lightTurnField, "-4,5e1 \xC2\xB0", -45, "-45\xC2\xB0", nullptr},
        {&W::lightTurnField, "5in", -45, "-45\xC2\xB0", "Please enter a valid light turn."},
        {&W::lightTurnField, "-45\xC2\xB0 left", -45, "-45\xC2\xB0", "Please enter a valid light turn."},
        {&W::lightTurnField, "-91 qq", -45, "-45\xC2\xB0", "Please enter a valid light turn."},
        {&W::lightIntensityField, "0.5 qq", 1, "1", "Please enter a valid light intensity."},
        {&W::lightIntensityField, "5e-1", 0.5, "0.5", nullptr},
        {&W::ambientLightField, "0.25", 0.25, "0.25", nullptr},
        {&W::ambientLightField, "0.3" "\xC2\xB0", 0.25, "0.25", "Please enter a valid ambient light."},
        {&W::backLightField, "0.2.1", 0, "0", "Please enter a valid backlight."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        newAlerts();
        ASSERT_TRUE(enter(L().*c.field, c.typed));
        const auto alerts = newAlerts();
        if (c.alert)
            EXPECT_EQ(alerts, std::vector<std::string>{c.alert});
        else
            EXPECT_TRUE(alerts.empty());
        EXPECT_EQ((L().*c.field).text(), c.shown);
        const auto values = light();
        const int index = c.field == &W::lightTiltField ? 0 : c.field == &W::lightTurnField ? 1
                          : c.field == &W::lightIntensityField ? 2 : c.field == &W::ambientLightField ? 3 : 4;
        EXPECT_DOUBLE_EQ(values[index], c.qor_expected);
    }
}

// A word or an empty tilt is refused, not read as 0: a tilt of 0 counts as an unset light, and the next refresh
// would put the factory values back in all five fields.
TEST_F(LightingPanelTest, AWordOrNothingInTheTiltLosesNoValue) {
    for (const char* typed : {"abc", "", " "}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(enter(L().lightTiltField, "35"));
        ASSERT_TRUE(enter(L().lightIntensityField, "0.4"));
        const std::array<double, 5> before = light();
        newAlerts();
        ASSERT_TRUE(enter(L().lightTiltField, typed));
        EXPECT_EQ(newAlerts(), std::vector<std::string>{"Please enter a valid light tilt."});
        EXPECT_EQ(L().lightTiltField.text(), "35\xC2\xB0");
        session.host().runEvent([&] { plugin().refreshPanelsForDocument(); });
        EXPECT_EQ(light(), before);
        EXPECT_EQ(L().lightIntensityField.text(), "0.4");
    }
}

// A number of 13 digits and more is a number out of range like "1e12": clamped with the field's range alert. No
// field reads it as 0, so no tilt turns level and no refresh puts the factory light back.
TEST_F(LightingPanelTest, NumbersTooLargeToReadAreClampedWithTheRangeAlert) {
    using W = qor::LightingWidgets;
    const struct {
        hdi::core::TextField W::*field;
        const char* typed;
        int index;
        double value;
        const char* shown;
        const char* alert;
    } cases[] = {
        {&W::lightTiltField, "1e13", 0, 90, "90\xC2\xB0", "Light Tilt must be between -90 and 90"},
        {&W::lightTiltField, "-99999999999999", 0, -90, "-90\xC2\xB0", "Light Tilt must be between -90 and 90"},
        {&W::lightTurnField, "1e400\xC2\xB0", 1, 90, "90\xC2\xB0", "Light Turn must be between -90 and 90"},
        {&W::lightIntensityField, "99999999999999", 2, 1, "1", "Light Intensity must be between 0 and 1"},
        {&W::ambientLightField, "-1e13", 3, 0, "0", "Ambient Light must be between 0 and 1"},
        {&W::backLightField, " 1,5e20 ", 4, 1, "1", "Light Backlight must be between 0 and 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(enter(L().lightIntensityField, "0.4"));
        ASSERT_TRUE(enter(L().ambientLightField, "0.6"));
        newAlerts();
        std::array<double, 5> expected = light();
        expected[static_cast<std::size_t>(c.index)] = c.value;
        ASSERT_TRUE(enter(L().*c.field, c.typed));
        EXPECT_EQ(newAlerts(), std::vector<std::string>{c.alert});
        EXPECT_EQ((L().*c.field).text(), c.shown);
        EXPECT_EQ(light(), expected);
        session.host().runEvent([&] { plugin().refreshPanelsForDocument(); });
        EXPECT_EQ(light(), expected);
        std::array<float, 5> kept{};
        std::transform(expected.begin(), expected.end(), kept.begin(), [](double v) { return static_cast<float>(v); });
        EXPECT_EQ(storedLight(), kept) << "what the document keeps";
    }
}

// A commit in one field changes no other: a field that still shows the value in force keeps it, and a value that
// would show as 0 shows with the digits it needs, so the text a field shows gives back what it holds.
TEST_F(LightingPanelTest, ACommitKeepsTheOtherValuesAndNoValueShowsAsZero) {
    ASSERT_TRUE(enter(L().lightTiltField, "0.3"));
    EXPECT_EQ(L().lightTiltField.text(), "0.3\xC2\xB0");
    ASSERT_TRUE(enter(L().lightTurnField, "12.4"));
    EXPECT_EQ(L().lightTurnField.text(), "12\xC2\xB0");
    ASSERT_TRUE(slide(L().backLightSlider, 0.4537));
    EXPECT_EQ(L().backLightField.text(), "0.45");
    // The slider took the angles from their sliders; typed again, they are kept through the next commits.
    ASSERT_TRUE(enter(L().lightTiltField, "0.3"));
    ASSERT_TRUE(enter(L().lightTurnField, "12.4"));
    ASSERT_TRUE(enter(L().lightIntensityField, "0.004"));
    EXPECT_EQ(L().lightIntensityField.text(), "0.004");
    ASSERT_TRUE(enter(L().ambientLightField, "0.25"));
    newAlerts();
    const std::array<double, 5> expected{0.3, 12.4, 0.004, 0.25, 0.4537};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(light(), expected);
        session.host().runEvent([&] { plugin().refreshPanelsForDocument(); });
    }
    EXPECT_EQ(L().lightTiltField.text(), "0.3\xC2\xB0");
    // The text shown, typed again, gives back what the field holds.
    ASSERT_TRUE(enter(L().lightTiltField, "0.3\xC2\xB0"));
    ASSERT_TRUE(enter(L().lightIntensityField, "0.004"));
    EXPECT_EQ(light(), expected);
    EXPECT_TRUE(newAlerts().empty());
}

TEST_F(LightingPanelTest, SlidersSetAllFiveAndRoundTheAngles) {
    ASSERT_TRUE(enter(L().lightTiltField, "12.4"));
    EXPECT_DOUBLE_EQ(gGlobals.lightTilt, 12.4);
    EXPECT_NEAR(L().lightTiltSlider.value(), 102.4 / 180, 1e-12);
    // Moving any slider takes the tilt from its slider, rounded.
    ASSERT_TRUE(slide(L().ambientLightSlider, 0.4));
    EXPECT_DOUBLE_EQ(gGlobals.lightTilt, 12);
    EXPECT_DOUBLE_EQ(gGlobals.ambientIntensity, 0.4);
    EXPECT_EQ(L().ambientLightField.text(), "0.4");
    EXPECT_EQ(L().lightTiltField.text(), "12\xC2\xB0");

    // The angle fields read after a slider move as after typing.
    ASSERT_TRUE(enter(L().lightTiltField, "72"));
    EXPECT_EQ(L().lightTiltField.text(), "72\xC2\xB0");
    ASSERT_TRUE(slide(L().lightTiltSlider, 0.75));
    EXPECT_EQ(L().lightTiltField.text(), "45\xC2\xB0");
    EXPECT_DOUBLE_EQ(gGlobals.lightTilt, 45);
    ASSERT_TRUE(slide(L().lightTiltSlider, 0.9));
    EXPECT_EQ(L().lightTiltField.text(), "72\xC2\xB0");
    ASSERT_TRUE(slide(L().lightTurnSlider, 0.1));  // -72
    EXPECT_DOUBLE_EQ(gGlobals.lightTurn, -72);
    EXPECT_EQ(L().lightTurnField.text(), "-72\xC2\xB0");
    ASSERT_TRUE(slide(L().lightTurnSlider, 0.5 + 0.4999 / 180));  // rounds to 0, shown as it is kept
    EXPECT_EQ(L().lightTurnField.text(), "0\xC2\xB0");
    ASSERT_TRUE(slide(L().backLightSlider, 0.333));
    EXPECT_DOUBLE_EQ(gGlobals.backLightIntensity, 0.333);
    EXPECT_EQ(L().backLightField.text(), "0.33");
}

TEST_F(LightingPanelTest, ALevelLightLastsUntilTheNextRefresh) {
    ASSERT_TRUE(slide(L().lightIntensitySlider, 0.3));
    ASSERT_TRUE(slide(L().lightTiltSlider, 0.501));  // within half a degree of level
    EXPECT_DOUBLE_EQ(gGlobals.lightTilt, 0);
    EXPECT_DOUBLE_EQ(gGlobals.lightIntensity, 0.3);
    session.host().runEvent([&] { plugin().refreshPanelsForDocument(); });
    EXPECT_EQ(light(), (std::array<double, 5>{20, -30, 0.9, 0.9, 0.15}));
    EXPECT_EQ(L().lightTiltField.text(), "20\xC2\xB0");
    EXPECT_EQ(L().lightIntensityField.text(), "0.9");
}

TEST_F(LightingPanelTest, LightDirectionFollowsTheView) {
    // Isometric: tilt 35.26439, turn 45; the light 20 up and 30 to the left.
    const qor::Projection& light = gGlobals.lightProjection;
    EXPECT_NEAR(light.viewTilt, 55.26439, 1e-4);
    EXPECT_NEAR(light.viewTurn, 75, 1e-4);
    ASSERT_TRUE(enter(L().lightTurnField, "10"));
    EXPECT_NEAR(gGlobals.lightProjection.viewTurn, 35, 1e-4);
    session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(20, 30); });
    EXPECT_NEAR(gGlobals.lightProjection.viewTilt, 40, 1e-4);
    EXPECT_NEAR(gGlobals.lightProjection.viewTurn, 20, 1e-4);
    EXPECT_NEAR(gGlobals.shadeProjection.viewTilt, 40, 1e-4);
}

TEST_F(LightingPanelTest, ShadesOfTheCurrentFillAreTheEnginesRamp) {
    const ArtColor red = ArtColor::fromRGB(0.8, 0.1, 0.1);
    setCurrentFill(red);
    ASSERT_TRUE(enter(L().lightIntensityField, "0.6"));  // rebuilds the shades with the new light
    const qor::RampColours ramp = qor::rampStopColours(red, {0.6, 0.9, 0.15});
    EXPECT_TRUE(well(1).equalsWithin(red.toColor(), 1e-9));
    for (int i : {0, 2, 3, 4}) EXPECT_TRUE(well(i).equalsWithin(ramp.stops[i].toColor(), 1e-6)) << i;
    // The light tilted toward a face brightens it: the wells run from light to dark.
    EXPECT_GT(well(0).r, well(2).r);
    EXPECT_GT(well(2).r, well(4).r);

    // No fill and gradient fills change nothing; a pattern fill shows the ramp of 25 % gray.
    const Color before = well(3);
    setCurrentFill(ArtColor::none());
    ASSERT_TRUE(click(L().rebuildShadesButton));
    EXPECT_TRUE(well(3).equalsWithin(before, 0));
    setCurrentFill(ArtColor::pattern({}));
    ASSERT_TRUE(click(L().rebuildShadesButton));
    const qor::RampColours gray = qor::rampStopColours(ArtColor::lightGray(), {0.6, 0.9, 0.15});
    EXPECT_TRUE(well(1).equalsWithin(ArtColor::lightGray().toColor(), 1e-9));
    EXPECT_TRUE(well(3).equalsWithin(gray.stops[3].toColor(), 1e-6));
}

TEST_F(LightingPanelTest, SaveGradientSwatchKeepsTheWellsAsTheRampStops) {
    const ArtColor blue = ArtColor::fromRGB(0.1, 0.2, 0.7);
    setCurrentFill(blue);
    ASSERT_TRUE(click(L().rebuildShadesButton));
    // The user picks another colour for the fourth well.
    ASSERT_TRUE(ui().pickColor(L().shadeWells[3].handle(), QorUiColor{0.2, 0.9, 0.3, 1}));
    setCurrentFill(ArtColor::fromRGB(1, 1, 0));  // the swatch follows the wells, not the fill
    ASSERT_TRUE(click(L().saveSwatchButton));

    const qorhost::Document& doc = *session.document();
    const std::string name = qor::rampName(blue);
    const auto* group = doc.swatches().findGroup("Qor Gradients");
    ASSERT_NE(group, nullptr);
    const auto* swatch = group->find(name);
    ASSERT_NE(swatch, nullptr);
    ASSERT_TRUE(swatch->color.isGradient());
    const auto* g = doc.gradient(swatch->color.gradientColor().gradient);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->stops.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(g->stops[i].color.toColor().equalsWithin(well(i), 1e-6)) << i;
    EXPECT_TRUE(g->stops[3].color.toColor().equalsWithin(Color{0.2, 0.9, 0.3}, 1e-6));
    const hdi::core::PathStyle current = doc.currentStyle();
    EXPECT_TRUE(current.fill.on);
    EXPECT_TRUE(current.fill.color.toColor().equalsWithin(blue.toColor(), 1e-9));
}

TEST_F(LightingPanelTest, SaveGradientSwatchWithoutADocumentDoesNothing) {
    ASSERT_TRUE(session.closeDocument());
    session.host().runEvent([&] { plugin().saveGradientSwatch(); });
    EXPECT_EQ(session.document(), nullptr);
}

TEST_F(LightingPanelTest, FlyoutChoosesWhereTheLightSettingsLive) {
    ASSERT_TRUE(enter(L().lightTurnField, "15"));
    ASSERT_TRUE(documentHasKey("lightTurn"));

    session.queueAlertAnswer(hdi::core::kAlertCancel);
    ASSERT_TRUE(chooseFlyout("Use default light settings"));
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"Do you want to also delete light settings stored in the document?"});
    EXPECT_TRUE(gGlobals.useDocLightSettings);

    session.queueAlertAnswer(hdi::core::kAlertNo);
    ASSERT_TRUE(chooseFlyout("Use default light settings"));
    EXPECT_FALSE(gGlobals.useDocLightSettings);
    EXPECT_DOUBLE_EQ(gGlobals.lightTurn, 15);  // the values in force become the defaults
    EXPECT_TRUE(documentHasKey("lightTurn"));
    EXPECT_EQ(L().lightSettingsLabel.text(), "Using default light settings");
    EXPECT_EQ(picture(L().lightSettingsIndicator), 17090);
    for (const auto& e : ui().openFlyout(state().lighting.window.handle())) {
        if (e.id == "overwriteGlobalSettings") { EXPECT_FALSE(e.enabled); }
        if (e.id == "resetDefaultValues") { EXPECT_TRUE(e.enabled); }
        if (e.id == "useGlobalLightSettings") { EXPECT_TRUE(e.checked); }
        if (e.id == "useLocalLightSettings") { EXPECT_FALSE(e.checked); }
    }

    ASSERT_TRUE(chooseFlyout("Use document light settings"));
    EXPECT_TRUE(gGlobals.useDocLightSettings);
    session.queueAlertAnswer(hdi::core::kAlertYes);
    ASSERT_TRUE(chooseFlyout("Use default light settings"));
    for (const char* key : {"lightTilt", "lightTurn", "lightIntensity", "ambientIntensity", "backLightIntensity"})
        EXPECT_FALSE(documentHasKey(key)) << key;
}

TEST_F(LightingPanelTest, ResetAsksFirstAndHelpShowsTheWholeText) {
    ASSERT_TRUE(enter(L().lightTiltField, "-40"));
    session.queueAlertAnswer(hdi::core::kAlertCancel);
    ASSERT_TRUE(chooseFlyout("Reset to plugin factory defaults"));
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"Change current light settings to \xE2\x80\x98" "factory\xE2\x80\x99 "
                                                    "defaults? This is not the same as loading default light settings."});
    EXPECT_DOUBLE_EQ(gGlobals.lightTilt, -40);
    session.queueAlertAnswer(hdi::core::kAlertOK);
    ASSERT_TRUE(chooseFlyout("Reset to plugin factory defaults"));
    EXPECT_EQ(light(), (std::array<double, 5>{20, -30, 0.9, 0.9, 0.15}));
    EXPECT_EQ(L().lightTiltField.text(), "20\xC2\xB0");

    newAlerts();
    ASSERT_TRUE(chooseFlyout("Light panel help"));
    const auto alerts = newAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    const std::string& text = alerts[0];
    EXPECT_EQ(text.rfind("Lighting help:\n\nTilt and Turn are relative to the user's view", 0), 0u);
    EXPECT_NE(text.find("which the gradient name is based on\n\nThe \"Save gradient\" button"), std::string::npos);
    EXPECT_NE(text.find("light reflected from the background.\n\nClick the \"Reset to defaults\" button"),
              std::string::npos);
    const std::string last = "extruded art.\n\nSee the online documentation for more information.";
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

TEST_F(LightingPanelTest, SaveAsDefaultsWritesThePreferencesAndKeepsTheDocumentInUse) {
    auto preferred = [] { return mv::gPrefs->numberPref("lightTurn")->realValue(); };
    ASSERT_TRUE(enter(L().lightTurnField, "25"));
    EXPECT_DOUBLE_EQ(preferred(), -30);  // typed values go to the document while it keeps its own
    ASSERT_TRUE(chooseFlyout("Save current settings as default settings"));
    EXPECT_DOUBLE_EQ(preferred(), 25);
    EXPECT_TRUE(gGlobals.useDocLightSettings);
    EXPECT_EQ(L().lightSettingsLabel.text(), "Using document light settings");
    EXPECT_EQ(picture(L().lightSettingsIndicator), 17080);
    // The file holds the new default light, and the light still kept in the document.
    EXPECT_EQ(storedPreference("lightTurn"), "real \"lightTurn\" 25");
    EXPECT_EQ(storedPreference("useDocLightSettings"), "bool \"useDocLightSettings\" true");

    // The next document reads the file again: it starts from the new defaults and keeps its own light.
    session.newDocument("Second");
    session.flush();
    EXPECT_TRUE(gGlobals.useDocLightSettings);
    EXPECT_EQ(L().lightSettingsLabel.text(), "Using document light settings");
    EXPECT_EQ(L().lightTurnField.text(), "25\xC2\xB0");
    ASSERT_TRUE(enter(L().lightTurnField, "10"));
    EXPECT_TRUE(documentHasKey("lightTurn"));
    EXPECT_EQ(storedPreference("lightTurn"), "real \"lightTurn\" 25");
}

// ---- values typed and values read back --------------------------------------------------------------------

// The first line where two saved documents differ, for the message of a failed comparison.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string l, r;
    for (int line = 1; x || y; ++line) {
        l.clear();
        r.clear();
        std::getline(x, l);
        std::getline(y, r);
        if (l != r) return "line " + std::to_string(line) + ": " + l + " | " + r;
    }
    return "none";
}

// A view typed into the Projection panel and a shaded live object, selected: a rectangle made an object with
// the Transformations panel, extruded 12 pt and shown as Qor Left, its faces filled with the shades of its
// colour.
class LightingLiveObjectTest : public LightingPanelTest {
protected:
    LightingLiveObjectTest() {
        EXPECT_TRUE(ui().showWindow(state().drawSettings.window.handle()));
        EXPECT_TRUE(ui().showWindow(state().transformations.window.handle()));
        EXPECT_TRUE(enter(state().projection[qor::proj::TiltField], "30"));
        EXPECT_TRUE(enter(state().projection[qor::proj::TurnField], "40"));
        EXPECT_TRUE(click(state().drawSettings[qor::draw::FillShaded]));
        session.host().runEvent([] {
            hdi::core::currentDocument()->deselectAll();
            hdi::core::Art::newRect(hdi::core::ArtboardRect{0, 0, 100, 50}).select();
        });
        EXPECT_TRUE(click(X(qor::xf::Create))) << ui().lastRefusal();
        EXPECT_TRUE(enter(X(qor::xf::ExtrusionField), "12"));
        EXPECT_TRUE(click(X(qor::xf::QorLeft)));
        EXPECT_FALSE(plugin().objects.currentRecord.art.isEmpty());
    }
    hdi::core::Widget& X(std::size_t row) { return plugin().xform[row]; }
    std::string saved() { return qorhost::writeNative(*session.document()); }
    const qorhost::UndoHistory& history() { return *session.host().undoHistory(); }
};

// A value typed into a panel (or set with a slider) and the same value read back from the document draw the
// object alike, bit for bit: after a step of its own is undone, which reads the settings back from the
// document and rebuilds the object, the document is the one saved before that step. A click that changes
// nothing then leaves no undo step and the document as it was.
TEST_F(LightingLiveObjectTest, ValuesTypedOrReadBackDrawTheObjectAlike) {
    using W = qor::LightingWidgets;
    struct Case {
        const char* what;
        std::function<bool()> set;
    };
    const auto field = [&](hdi::core::TextField W::*f, const char* text) {
        return [this, f, text] { return enter(L().*f, text); };
    };
    const auto slider = [&](hdi::core::Slider W::*s, double v) { return [this, s, v] { return slide(L().*s, v); }; };
    const auto panel = [&](const hdi::core::Widget& w, const char* text) {
        return [this, &w, text] { return enter(w, text); };
    };
    const Case cases[] = {
        {"light tilt 20.3", field(&W::lightTiltField, "20.3")},
        {"light turn -12.7", field(&W::lightTurnField, "-12.7")},
        {"light intensity 0.37", field(&W::lightIntensityField, "0.37")},
        {"ambient light 0.123", field(&W::ambientLightField, "0.123")},
        {"backlight 0.07", field(&W::backLightField, "0.07")},
        {"light tilt 20.123456789", field(&W::lightTiltField, "20.123456789")},
        {"ambient slider", slider(&W::ambientLightSlider, 0.3733333)},
        {"backlight slider", slider(&W::backLightSlider, 0.0123456789)},
        {"view tilt 20.3", panel(state().projection[qor::proj::TiltField], "20.3")},
        {"view turn 12.5", panel(state().projection[qor::proj::TurnField], "12.5")},
    };
    bool right = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.set());
        const std::string before = saved();
        const std::size_t steps = history().undoCount();
        right = !right;
        ASSERT_TRUE(click(X(right ? qor::xf::QorRight : qor::xf::QorLeft)));
        ASSERT_EQ(history().undoCount(), steps + 1);
        ASSERT_TRUE(session.undo());
        const std::string after = saved();
        EXPECT_TRUE(after == before) << firstDifference(before, after);
        right = !right;
        ASSERT_TRUE(click(X(right ? qor::xf::QorRight : qor::xf::QorLeft)));
        EXPECT_EQ(history().undoCount(), steps);
        EXPECT_TRUE(saved() == after) << firstDifference(after, saved());
    }
}

}  // namespace
