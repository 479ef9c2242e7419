// The Fasteners panel driven the way the host drives it: the plug-in started, the panel built after the
// post-start-up message, then widget events from the user, the clock, and host restarts.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "core/prefs.h"
#include "fasteners/fastener_panel_state.h"
#include "platform/framework/illustrator.h"
#include "platform/host/runtime/session.h"
#include "platform/host/ui/interface.h"
#include "tests/support/app_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

const std::string kInch = "\"";
constexpr double kThird = 220.0 / 3;

class FastenersPanel : public ::testing::Test {
protected:
    FastenersPanel() : appData(qortest::freshAppDataForThisTest("fasteners")) { startHost(); }
    ~FastenersPanel() override {
        if (session) session->stop();
        std::filesystem::remove_all(appData);
    }

    // A host run: start-up and the post-start-up message, then the panel is built as one host event.
    void startHost() {
        session = std::make_unique<qorhost::Session>(qortest::hostOptionsFor(appData));
        ASSERT_TRUE(session->loadLinked(&PluginMain, "Quorvane"));
        ASSERT_TRUE(session->start());
        session->newDocument();
        session->host().runEvent([] { qor::gPlugin->buildFastenersPanel(); });
        panel = ui().window("Quorvane Fasteners");
        ASSERT_NE(panel, 0u);
        ui().showWindow(panel);
    }
    void restartHost() {
        session->stop();
        session.reset();
        startHost();
    }

    qorhost::Interface& ui() { return session->ui(); }
    qor::FastenerLibraryState& state() { return qor::gPlugin->fasteners; }
    QorHandle find(const std::string& text, int kind = 0) {
        const QorHandle w = ui().find(panel, text, kind);
        EXPECT_NE(w, 0u) << text;
        return w;
    }
    QorHandle byTip(const std::string& tip) { return ui().findByTooltip(panel, tip); }
    const qorhost::WidgetRecord& rec(QorHandle w) { return *ui().widget(w); }
    bool checked(const std::string& text) { return rec(find(text)).value == 1; }
    std::string label() { return rec(ui().findAt(panel, 10, 10)).text; }
    QorHandle tree() { return ui().findAt(panel, 100, 380); }
    QorHandle lengthBox() { return ui().findAt(panel, 150, 180); }
    QorHandle popupAt(double y) { return ui().findAt(panel, 150, y + 5); }
    void click(const std::string& text) { ASSERT_TRUE(ui().click(find(text))) << text << ": " << ui().lastRefusal(); }
    void enterLength(const std::string& text) { ASSERT_TRUE(ui().enterText(lengthBox(), text)) << ui().lastRefusal(); }
    std::vector<std::string> selectedTreePath() { return state().presetTree.selectedPath(); }

    std::string appData;
    std::unique_ptr<qorhost::Session> session;
    QorHandle panel = 0;
};

TEST_F(FastenersPanel, BuiltPanelShowsTheSavedPresetAndItsParts) {
    const qorhost::WidgetRecord& p = rec(panel);
    EXPECT_EQ(p.frame.width, 240);
    EXPECT_EQ(p.frame.height, 445);
    EXPECT_EQ(p.minHeight, 329);
    EXPECT_EQ(p.maxWidth, 360);
    EXPECT_EQ(label(), "Inch series, 1/4\"; Scale 1:1");
    EXPECT_EQ(rec(find("Screw")).frame.width, kThird - 10);
    EXPECT_NEAR(rec(find("Threaded")).frame.x, kThird + 10, 1e-9);
    EXPECT_NEAR(rec(find("Reversed")).frame.x, 2 * kThird + 10, 1e-9);
    EXPECT_EQ(rec(find("Loose")).frame.x, 3 * 54 + 18);

    // The settings' defaults: a bolt, flow lines, medium spacing, facing the top plane, 4 inches.
    EXPECT_TRUE(checked("Bolt"));
    EXPECT_FALSE(checked("Screw"));
    EXPECT_TRUE(checked("Draw flow lines between fasteners"));
    EXPECT_TRUE(checked("Med."));
    EXPECT_FALSE(checked("Tight"));
    EXPECT_TRUE(checked("Top"));
    EXPECT_EQ(rec(lengthBox()).text, "4 in");
    EXPECT_EQ(rec(lengthBox()).entries.size(), 14u);
    EXPECT_EQ(rec(lengthBox()).entries[4].title, "1 1/2" + kInch);
    EXPECT_EQ(rec(lengthBox()).entries[4].id, "1 1/2in");

    // Popups with their built-in entries; washer 2 shows the lock washer it defaults to.
    const QorHandle screws = byTip("Choose the type of screw to create");
    ASSERT_NE(screws, 0u);
    EXPECT_EQ(rec(screws).entries.size(), 6u);
    EXPECT_EQ(rec(screws).entries[2].id, "Round Head");
    EXPECT_EQ(rec(screws).entries[2].title, "Round head");
    EXPECT_EQ(rec(popupAt(102)).chosen, 3);
    EXPECT_EQ(rec(popupAt(102)).entries[3].title, "Lock");
    EXPECT_EQ(rec(popupAt(126)).entries.size(), 5u);
    EXPECT_NEAR(rec(popupAt(126)).frame.width, 2 * kThird + 4, 1e-9);

    // The tree: three groups with their rows, the saved row selected in the only open group.
    const std::vector<hdi::core::TreeEntry> groups = state().presetTree.entries();
    ASSERT_EQ(groups.size(), 3u);
    const std::pair<const char*, const char*> names[] = {
        {"Numbered", "Numbered sizes"}, {"Inch", "Imperial sizes"}, {"Metric", "Metric sizes"}};
    const std::size_t counts[] = {7, 18, 26};
    for (std::size_t g = 0; g < 3; ++g) {
        EXPECT_EQ(groups[g].id, names[g].first);
        EXPECT_EQ(groups[g].title, names[g].second);
        EXPECT_EQ(groups[g].userData, nullptr);
        EXPECT_EQ(groups[g].children.size(), counts[g]);
        EXPECT_EQ(groups[g].expanded, g == 1);
    }
    EXPECT_EQ(groups[2].children[9].id, "M10");
    EXPECT_EQ(groups[2].children[9].title, "M10");
    EXPECT_EQ(selectedTreePath(), (std::vector<std::string>{"Inch", "1/4" + kInch}));

    // The current preset in points.
    EXPECT_EQ(gGlobals.currentPreset.specIndex, 7);
    EXPECT_EQ(gGlobals.currentPreset.diameter, 18);
    EXPECT_NEAR(gGlobals.currentPreset.threadPitch, 72.0 / 28, 1e-12);
    EXPECT_EQ(gGlobals.currentPreset.threadLength, 54);
    EXPECT_EQ(qor::gPlugin->fasteners.sizeTableText.size(), 2850u);

    const std::vector<qorhost::UiEntry> flyout = ui().openFlyout(panel);
    ASSERT_EQ(flyout.size(), 3u);
    EXPECT_EQ(flyout[0].title, "Show fastener specifications");
    EXPECT_EQ(flyout[1].id, "lockSymbolAspectRatio");
    EXPECT_TRUE(flyout[1].checked);
    EXPECT_EQ(flyout[2].title, "Update \u201cQuorvane Fasteners.ai\u201d file");
}

TEST_F(FastenersPanel, RefreshesOnceThreeSecondsAfterBuilding) {
    gGlobals.makeNut = true;  // changed behind the panel's back
    session->advanceClock(2.9);
    EXPECT_FALSE(checked("Nut"));
    session->advanceClock(0.1);
    EXPECT_TRUE(checked("Nut"));
    gGlobals.makeNut = false;
    session->advanceClock(10);
    EXPECT_TRUE(checked("Nut"));
}

TEST_F(FastenersPanel, ChoosingARowInTheTreeMakesItTheSavedPreset) {
    ASSERT_TRUE(ui().selectTreePath(tree(), {"Metric", "M10"})) << ui().lastRefusal();
    EXPECT_EQ(gGlobals.currentPreset.specIndex, 34);
    EXPECT_TRUE(gGlobals.currentPreset.metric);
    EXPECT_NEAR(gGlobals.currentPreset.diameter, 28.346456692913385, 1e-12);
    EXPECT_NEAR(gGlobals.currentPreset.threadPitch, 3.543307086614173, 1e-12);
    EXPECT_NEAR(gGlobals.currentPreset.coarsePitch, 4.251968503937007, 1e-12);
    EXPECT_EQ(gGlobals.fastenerPresetIndex, 34);
    EXPECT_EQ(gGlobals.fastenerPreset, "Metric\tM10");
    EXPECT_EQ(label(), "Metric series, M10; Scale 1:1");
    EXPECT_EQ(rec(lengthBox()).text, "101.6 mm");  // the length is shown in the preset's unit
    EXPECT_TRUE(state().presetTree.entries()[2].expanded);
    EXPECT_FALSE(state().presetTree.entries()[1].expanded);

    // A group entry is no preset.
    ASSERT_TRUE(ui().selectTreePath(tree(), {"Inch"}));
    EXPECT_EQ(gGlobals.currentPreset.specIndex, 34);
    EXPECT_EQ(label(), "Metric series, M10; Scale 1:1");

    restartHost();
    EXPECT_EQ(gGlobals.fastenerPresetIndex, 34);
    EXPECT_EQ(label(), "Metric series, M10; Scale 1:1");
    EXPECT_EQ(selectedTreePath(), (std::vector<std::string>{"Metric", "M10"}));
}

TEST_F(FastenersPanel, SelectingAPresetByIndex) {
    qor::Plugin& plugin = *qor::gPlugin;
    for (int n : {-1, 51}) {
        session->host().runEvent([&] { plugin.selectFastenerPreset(n); });
        EXPECT_EQ(gGlobals.fastenerPresetIndex, 7) << n;
        EXPECT_EQ(label(), "Inch series, 1/4\"; Scale 1:1") << n;
    }
    gGlobals.scaleRatio = 48;
    gGlobals.scaleFactor = 1.0 / 48;
    session->host().runEvent([&] { plugin.selectFastenerPreset(34); });
    EXPECT_EQ(gGlobals.fastenerPresetIndex, 34);
    EXPECT_EQ(gGlobals.fastenerPreset, "Metric\tM10");
    EXPECT_NEAR(gGlobals.currentPreset.diameter, 28.346456692913385, 1e-12);
    EXPECT_EQ(label(), "Metric series, M10\nRatio 1:48, document ruler units");
    EXPECT_EQ(selectedTreePath(), (std::vector<std::string>{"Metric", "M10"}));
    EXPECT_TRUE(state().presetTree.entries()[2].expanded);
    EXPECT_FALSE(state().presetTree.entries()[1].expanded);
    // A full refresh writes the one-line form.
    session->host().runEvent([&] { plugin.updateFastenerPanel(); });
    EXPECT_EQ(label(), "Metric series, M10; Scale 1:48");
}

// The panel's own callbacks: showing it refreshes it (the label in its one-line form again after an arrow
// key's preset step wrote the two-line form), and a double click on the label opens the Preferences dialog.
TEST_F(FastenersPanel, ShowingThePanelRefreshesItAndADoubleClickOnTheLabelOpensThePreferences) {
    session->host().runEvent([] { qor::gPlugin->selectFastenerPreset(34); });
    EXPECT_EQ(label(), "Metric series, M10\nRatio 1:1, document ruler units");
    ASSERT_TRUE(ui().closeWindow(panel));
    ASSERT_TRUE(ui().showWindow(panel));
    EXPECT_EQ(label(), "Metric series, M10; Scale 1:1");

    ui().onDialog("Quorvane Preferences", [](qorhost::Interface& u, QorHandle d) { u.pressCancel(d); }, true);
    const QorHandle presetLabel = ui().findAt(panel, 10, 10);
    session->advanceClock(5);
    ASSERT_TRUE(ui().click(presetLabel));
    EXPECT_TRUE(ui().dialogsRun().empty()) << "a single click opens nothing";
    session->advanceClock(0.2);
    ASSERT_TRUE(ui().click(presetLabel));
    EXPECT_EQ(ui().dialogsRun(), std::vector<std::string>{"Quorvane Preferences"});
}

// The saved index is the one source of the preset: an index the table lacks falls back to the default row,
// and a group-and-size text that disagrees with the index is rewritten from it.
TEST_F(FastenersPanel, EditedPresetPreferencesFollowTheIndex) {
    gGlobals.fastenerPresetIndex = 34;
    gGlobals.fastenerPreset = "Inch\t1/4\"";
    mv::gPrefs->savePrefs();
    restartHost();
    EXPECT_EQ(gGlobals.currentPreset.specIndex, 34);
    EXPECT_EQ(gGlobals.fastenerPreset, "Metric\tM10");
    EXPECT_EQ(label(), "Metric series, M10; Scale 1:1");
    EXPECT_EQ(selectedTreePath(), (std::vector<std::string>{"Metric", "M10"}));

    for (int bad : {51, 99, -3}) {
        gGlobals.fastenerPresetIndex = bad;
        gGlobals.fastenerPreset = "Metric";  // no tab
        mv::gPrefs->savePrefs();
        restartHost();
        EXPECT_EQ(gGlobals.fastenerPresetIndex, 7) << bad;
        EXPECT_EQ(gGlobals.currentPreset.diameter, 18) << bad;
        EXPECT_EQ(gGlobals.fastenerPreset, "Inch\t1/4\"") << bad;
        EXPECT_EQ(label(), "Inch series, 1/4\"; Scale 1:1") << bad;
    }
}

TEST_F(FastenersPanel, CheckboxesSetTheirSettingsAndAreSaved) {
    struct Case {
        const char* box;
        bool mvGlobals::*setting;
    };
    const Case saved[] = {{"Washer 1", &mvGlobals::makeWasher}, {"Washer 2", &mvGlobals::makeWasher2},
                          {"Nut", &mvGlobals::makeNut},          {"Hole", &mvGlobals::makeHole},
                          {"Threaded", &mvGlobals::threadedHole}};
    for (const Case& c : saved) {
        const int focusBefore = ui().focusReturns();
        click(c.box);
        EXPECT_TRUE(gGlobals.*c.setting) << c.box;
        EXPECT_EQ(ui().focusReturns(), focusBefore + 1) << c.box;
        EXPECT_TRUE(session->host().undoSilent) << c.box;  // a settings change makes no undo step
    }
    click("Draw flow lines between fasteners");
    EXPECT_FALSE(gGlobals.flowLines);
    click("Coarse");
    EXPECT_TRUE(gGlobals.threadCoarse);
    EXPECT_FALSE(session->host().undoSilent);  // Coarse, Seated and Reversed leave the undo step alone

    // Screw and bolt exclude each other.
    click("Screw");
    EXPECT_TRUE(gGlobals.makeScrew);
    EXPECT_FALSE(gGlobals.makeBolt);
    EXPECT_FALSE(checked("Bolt"));
    click("Bolt");
    EXPECT_TRUE(gGlobals.makeBolt);
    EXPECT_FALSE(gGlobals.makeScrew);
    EXPECT_FALSE(checked("Screw"));

    restartHost();
    for (const Case& c : saved) {
        EXPECT_TRUE(gGlobals.*c.setting) << c.box;
        EXPECT_TRUE(checked(c.box)) << c.box;
    }
    EXPECT_FALSE(gGlobals.flowLines);
    EXPECT_TRUE(gGlobals.makeBolt);
    // Coarse is saved, but each start begins with its box off.
    EXPECT_TRUE(gGlobals.threadCoarse);
    EXPECT_FALSE(checked("Coarse"));
}

TEST_F(FastenersPanel, ReversedDisablesAndClearsSeated) {
    click("Seated");
    EXPECT_TRUE(gGlobals.fastenerSeated);
    click("Reversed");
    EXPECT_TRUE(gGlobals.threadsReversed);
    EXPECT_FALSE(gGlobals.fastenerSeated);
    EXPECT_FALSE(checked("Seated"));
    EXPECT_FALSE(rec(find("Seated")).enabled);
    EXPECT_FALSE(ui().click(find("Seated")));
    click("Reversed");
    EXPECT_FALSE(gGlobals.threadsReversed);
    EXPECT_TRUE(rec(find("Seated")).enabled);
    EXPECT_FALSE(checked("Seated"));
}

TEST_F(FastenersPanel, ChoosingATypeTurnsItsPartOn) {
    const QorHandle washers = popupAt(78);
    ASSERT_TRUE(ui().choose(washers, "Lock"));
    EXPECT_EQ(gGlobals.washerVariation, 3);
    EXPECT_TRUE(gGlobals.makeWasher);
    EXPECT_TRUE(checked("Washer 1"));
    EXPECT_EQ(ui().focused(), ui().findAt(panel, 10, 10));

    ASSERT_TRUE(ui().choose(popupAt(30), "Flat head Phillips"));  // a screw, while the bolt is on
    EXPECT_EQ(gGlobals.screwVariation, 5);
    EXPECT_TRUE(gGlobals.makeScrew);
    EXPECT_FALSE(gGlobals.makeBolt);
    EXPECT_TRUE(checked("Screw"));
    EXPECT_FALSE(checked("Bolt"));

    ASSERT_TRUE(ui().choose(popupAt(54), "Heavy hex"));
    EXPECT_EQ(gGlobals.boltVariation, 1);
    EXPECT_TRUE(checked("Bolt"));
    EXPECT_FALSE(checked("Screw"));
    ASSERT_TRUE(ui().choose(popupAt(126), "Torque lock"));
    EXPECT_EQ(gGlobals.nutVariation, 4);
    EXPECT_TRUE(checked("Nut"));

    restartHost();
    EXPECT_EQ(rec(popupAt(78)).chosen, 3);
    EXPECT_EQ(rec(popupAt(30)).chosen, 5);
    EXPECT_EQ(rec(popupAt(126)).chosen, 4);
}

// A saved type the popup has no entry for (a library symbol no longer installed, an edited file) goes back
// to the setting's own default, is told with the other values reset at start-up, in one message, with what the
// library lacks, and the file is repaired.
TEST_F(FastenersPanel, SavedTypesNoPopupEntryTakesGoBackToTheirDefaultsAndAreTold) {
    session->stop();
    const std::filesystem::path file = std::filesystem::path(appData) / "Morvain" / "Quorvane 23" / "Preferences";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << "qor-preferences 1\nreal \"snapDist\" -4\nint \"washer2Variation\" 99\nint \"washerVariation\" 99\n"
               "int \"nutVariation\" 99\nint \"screwVariation\" 99\nint \"boltVariation\" 99\n";
    }
    // The welcome of the fixture's first start, never shown, is not this test's to see.
    std::filesystem::remove(file.parent_path() / "Start-up messages");
    session.reset();
    startHost();
    const struct {
        int mvGlobals::*variation;
        double popupTop;
        int index;
        const char* title;
        const char* told;
    } cases[] = {
        {&mvGlobals::washer2Variation, 102, 3, "Lock", "\"washer2Variation\" was 99, now 3"},
        {&mvGlobals::washerVariation, 78, 0, "Regular", "\"washerVariation\" was 99, now 0"},
        {&mvGlobals::nutVariation, 126, 0, "Regular", "\"nutVariation\" was 99, now 0"},
        {&mvGlobals::screwVariation, 30, 0, "Pan head", "\"screwVariation\" was 99, now 0"},
        {&mvGlobals::boltVariation, 54, 0, "Regular hex", "\"boltVariation\" was 99, now 0"},
    };
    // A place beyond the built-in types is a library's: the library's absence is told with it.
    const std::string why = ": the fastener symbol library \u201CQuorvane Fasteners.ai\u201D is missing";
    session->advanceClock(31);
    const QorHandle messages = ui().window("Quorvane");
    ASSERT_TRUE(rec(messages).visible);
    const std::string text = rec(ui().findAt(messages, 30, 30)).text;
    EXPECT_EQ(text.rfind("Quorvane: Some preferences held values that no setting takes and were reset to their "
                         "defaults:\n\"snapDist\" was -4, now 3\n",
                         0),
              0u)
        << text;
    EXPECT_EQ(text.find("\n\n"), std::string::npos) << "one message: " << text;
    EXPECT_TRUE(session->alerts().empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        EXPECT_EQ(gGlobals.*c.variation, c.index);
        const qorhost::WidgetRecord& popup = rec(popupAt(c.popupTop));
        ASSERT_GE(popup.chosen, 0);
        EXPECT_EQ(popup.entries[static_cast<std::size_t>(popup.chosen)].title, c.title);
        EXPECT_NE((text + "\n").find(std::string("\n") + c.told + why + "\n"), std::string::npos) << text;
    }

    restartHost();
    session->advanceClock(31);
    EXPECT_FALSE(rec(ui().window("Quorvane")).visible) << "repaired at the first start: nothing more to tell";
    for (const auto& c : cases) EXPECT_EQ(gGlobals.*c.variation, c.index);
}

TEST_F(FastenersPanel, ShankLengthIsReadInThePresetsUnit) {
    struct Case {
        const char* typed;
        double points;
        const char* shown;
    };
    const Case cases[] = {
        {"2", 144, "2 in"},
        {"0", 288, "4 in"},                      // no length: 4 inches
        {"2", 144, "2 in"},
        {"1e-7", 288, "4 in"},                   // a length too small to show ("0 in") is none
        {"2", 144, "2 in"},
        {"-0.00004 in", 288, "4 in"},
        {"10 mm", 28.346456692913385, "0.3937 in"},
        {"abc", 28.346456692913385, "0.3937 in"},  // not a length: the length stays
        {"-3", 28.346456692913385, "0.3937 in"},
        {"1 1/2\"", 108, "1.5 in"},
        {"7in", 504, "7 in"},
    };
    for (const Case& c : cases) {
        enterLength(c.typed);
        EXPECT_NEAR(gGlobals.fastenerLength, c.points, 1e-9) << c.typed;
        EXPECT_EQ(rec(lengthBox()).text, c.shown) << c.typed;
    }
    // From 6 inches on the thread allowance is half an inch.
    EXPECT_EQ(gGlobals.currentPreset.threadLength, 2 * 18 + 36);

    ASSERT_TRUE(ui().choose(lengthBox(), "3" + kInch));
    EXPECT_EQ(gGlobals.fastenerLength, 216);
    EXPECT_EQ(gGlobals.currentPreset.threadLength, 54);

    ASSERT_TRUE(ui().selectTreePath(tree(), {"Metric", "M10"}));
    enterLength("0.00004");
    EXPECT_EQ(gGlobals.fastenerLength, 288);
    EXPECT_EQ(rec(lengthBox()).text, "101.6 mm");
    enterLength("0.0001");
    EXPECT_NEAR(gGlobals.fastenerLength, 0.0001 * 2.8346456692913384, 1e-12);
    EXPECT_EQ(rec(lengthBox()).text, "0.0001 mm");
    enterLength("40");
    EXPECT_NEAR(gGlobals.fastenerLength, 40 * 2.8346456692913384, 1e-9);
    EXPECT_EQ(rec(lengthBox()).text, "40 mm");

    restartHost();
    EXPECT_NEAR(gGlobals.fastenerLength, 40 * 2.8346456692913384, 1e-9);

    // The caption hands the focus to the box.
    click("Shank length:");
    EXPECT_EQ(ui().focused(), lengthBox());
}

// The box holds what it shows, whichever way the length arrives: one from the preferences file too small to show
// ("0 in") is none, the default length, and the length at the bound shows as the message names it and reads back.
TEST_F(FastenersPanel, TheShankLengthIsWhatTheBoxShows) {
    session->stop();
    const std::filesystem::path file = std::filesystem::path(appData) / "Morvain" / "Quorvane 23" / "Preferences";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << "qor-preferences 1\nreal \"fastenerLength\" 1e-09\n";
    }
    session.reset();
    startHost();
    EXPECT_EQ(rec(lengthBox()).text, "4 in");
    EXPECT_EQ(gGlobals.fastenerLength, 288);
    enterLength("4 in");
    EXPECT_EQ(gGlobals.fastenerLength, 288);

    const std::size_t alerts = session->alerts().size();
    enterLength("1000000 pt");
    EXPECT_EQ(rec(lengthBox()).text, "13888.8889 in");
    enterLength("13888.8889 in");
    EXPECT_EQ(gGlobals.fastenerLength, 1e6);
    enterLength("13888.889 in");  // beyond it
    EXPECT_EQ(gGlobals.fastenerLength, 1e6);
    ASSERT_EQ(session->alerts().size(), alerts + 1);
    EXPECT_EQ(session->alerts().back().text, "The shank length must be between 0 and 13888.8889 in.");
}

// The shank's range follows the drawing scale. A length a later scale change puts beyond it, wherever the scale
// changes (the Preferences dialog, another document's own scale, the preferences read at start) or a length comes
// in (a fastener's record taken by an Alt-click), is told and brought to the bound; the box shows it and Create
// Fastener(s) builds from it, never from the length beyond.
TEST_F(FastenersPanel, ALengthAScaleChangePutsBeyondTheRangeIsToldAndBroughtToTheBound) {
    const auto setRatio = [this](const std::string& ratio) {
        ui().onDialog("Quorvane Preferences", [ratio](qorhost::Interface& u, QorHandle d) {
            EXPECT_TRUE(u.enterText(mv::gPrefs->scaleRatioField.handle(), ratio));
            u.pressOK(d);
        }, true);
        ASSERT_EQ(session->invokeMenu("Quorvane...", "Morvain Plugins"), qorhost::Session::MenuResult::Invoked);
    };
    const std::string told = "The shank length must be between 0 and 6944.4444 in at this drawing scale: 13888 in is "
                             "now 6944.4444 in.";
    const struct Row {
        const char* caller;
        std::function<void()> prepare;  // at 1:1, before the length of 13888 in is typed
        std::function<void()> change;   // to the scale 1:0.5, or a length of 13888 in coming in at it
        std::size_t messages;           // how many times it is told (0: at start)
    } rows[] = {
        {"Preferences dialog", [] {}, [&] { setRatio("0.5"); }, 1},
        {"another document's scale",
         [&] {
             session->newDocument("B");
             setRatio("0.5");
             ASSERT_TRUE(session->activateDocument("Untitled-1"));
             ASSERT_EQ(gGlobals.scaleRatio, 1);
         },
         [&] {
             ASSERT_TRUE(session->activateDocument("B"));
             ASSERT_EQ(gGlobals.scaleRatio, 0.5);
         },
         1},
        {"preferences read at start", [] {},
         [&] {
             session->stop();
             const std::filesystem::path folder = std::filesystem::path(appData) / "Morvain" / "Quorvane 23";
             std::ofstream(folder / "Preferences", std::ios::binary | std::ios::trunc)
                 << "qor-preferences 1\nreal \"scaleRatio\" 0.5\nreal \"fastenerLength\" 999936\n";
             std::filesystem::remove(folder / "Start-up messages");
             session.reset();
             startHost();
         },
         0},
        {"a fastener's record", [] {},
         [&] {
             // A stack of 13888 in made at 1:1, the scale then set (told once), the stack's length then taken.
             ASSERT_TRUE(session->selectTool("QorFastenerTool"));
             session->mouseDown({300, 300});
             session->mouseUp({300, 300});
             setRatio("0.5");
             ASSERT_EQ(gGlobals.fastenerLength, 500000);
             session->mouseDown({300, 300}, hdi::core::kAltKey);
             session->mouseUp({300, 300}, hdi::core::kAltKey);
         },
         2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caller);
        session->stop();
        session.reset();
        std::filesystem::remove_all(appData);
        startHost();
        row.prepare();
        enterLength("13888 in");
        ASSERT_EQ(gGlobals.fastenerLength, 999936);
        session->advanceClock(31);  // past the start-up messages: told at once
        const std::size_t alerts = session->alerts().size();
        row.change();
        if (row.messages == 0) {
            session->advanceClock(31);
            const QorHandle messages = ui().window("Quorvane");
            ASSERT_TRUE(rec(messages).visible);
            EXPECT_NE(rec(ui().findAt(messages, 30, 30)).text.find(told), std::string::npos)
                << rec(ui().findAt(messages, 30, 30)).text;
        } else {
            ASSERT_EQ(session->alerts().size(), alerts + row.messages);
            EXPECT_EQ(session->alerts().back().text, told);
        }
        EXPECT_EQ(gGlobals.fastenerLength, 500000);
        EXPECT_EQ(rec(lengthBox()).text, "6944.4444 in");
        click("Create Fastener(s)");
        EXPECT_EQ(gGlobals.currentPreset.shankLength, 500000);
        restartHost();
        EXPECT_EQ(gGlobals.fastenerLength, 500000) << "kept";
    }
}

TEST_F(FastenersPanel, SpacingAndFacingRadios) {
    const std::pair<const char*, int> spacing[] = {{"Tight", 0}, {"Loose", 2}, {"Med.", 1}, {"Tight", 0}};
    for (const auto& [radio, value] : spacing) {
        click(radio);
        EXPECT_EQ(gGlobals.fastenerSpacing, value) << radio;
    }
    const std::pair<const char*, int> facing[] = {{"Left", 9}, {"Right", 10}, {"Aux.", 13}, {"Top", 8}};
    for (const auto& [radio, plane] : facing) {
        click(radio);
        EXPECT_EQ(gGlobals.fastenerFacing, plane) << radio;
    }
    // Facing reads the panel's parts too.
    click("Reversed");
    click("Nut");
    click("Left");
    EXPECT_TRUE(gGlobals.threadsReversed);
    EXPECT_TRUE(gGlobals.makeNut);
    EXPECT_TRUE(gGlobals.makeBolt);

    restartHost();
    EXPECT_EQ(gGlobals.fastenerSpacing, 0);
    EXPECT_TRUE(checked("Tight"));
    EXPECT_TRUE(checked("Top"));  // facing is not kept between starts
    EXPECT_FALSE(checked("Reversed"));
}

TEST_F(FastenersPanel, ResizingWidensTheColumnsAndHidesTheTreeWhenShort) {
    ASSERT_TRUE(ui().resizeWindow(panel, 300, 500));
    EXPECT_NEAR(rec(popupAt(30)).frame.width, 2 * kThird + 4 + 60, 1e-9);
    EXPECT_NEAR(rec(popupAt(126)).frame.width, 210.66666666666666, 1e-9);
    EXPECT_EQ(rec(find("Create Fastener(s)")).frame.width, 288);
    EXPECT_EQ(rec(find("Presets")).frame.width, 288);
    EXPECT_EQ(rec(tree()).frame.width, 286);
    EXPECT_EQ(rec(tree()).frame.height, 500 - 12 - 342);
    EXPECT_EQ(rec(find("Presets")).frame.height, 500 - 12 - 342 + 14);

    ASSERT_TRUE(ui().resizeWindow(panel, 240, 378));
    EXPECT_TRUE(rec(find("Presets")).visible);
    EXPECT_EQ(rec(find("Presets")).frame.height, 38);
    ASSERT_TRUE(ui().resizeWindow(panel, 240, 377));
    EXPECT_FALSE(rec(find("Presets")).visible);
    EXPECT_FALSE(rec(state().presetTree.handle()).visible);
    EXPECT_NEAR(rec(popupAt(30)).frame.width, 2 * kThird + 4, 1e-9);
}

TEST_F(FastenersPanel, FlyoutShowsSpecificationsAndCopiesThemOnRequest) {
    const std::string spec =
        "Fastener: 1/4\"\nImperial (inch) type\nDiameter: 0.25\nThreads: 28\nThreads (coarse): 20\n"
        "Washer ID: 0.281\nWasher OD: 0.625\nWasher narrow OD: 0.46875\nWasher wide OD: 0.734\n"
        "Washer thickness: 0.065";
    ui().setClipboard("before");
    session->queueAlertAnswer(3);  // OK
    ASSERT_TRUE(ui().chooseFlyout(panel, "Show fastener specifications"));
    ASSERT_FALSE(session->alerts().empty());
    EXPECT_EQ(session->alerts().back().text, spec);
    EXPECT_EQ(session->alerts().back().buttons, (std::vector<std::string>{"OK", "Copy to clipbaord"}));
    EXPECT_EQ(ui().clipboard(), "before");

    session->queueAlertAnswer(2);  // the copy button
    ASSERT_TRUE(ui().chooseFlyout(panel, "Show fastener specifications"));
    EXPECT_EQ(ui().clipboard(), spec);

    // The lock toggles, and the check mark follows it.
    ASSERT_TRUE(ui().chooseFlyout(panel, "Lock symbol aspect ratio"));
    EXPECT_FALSE(gGlobals.lockFastenerSymbolAspectRatio);
    EXPECT_FALSE(ui().openFlyout(panel)[1].checked);
    ASSERT_TRUE(ui().chooseFlyout(panel, "Lock symbol aspect ratio"));
    EXPECT_TRUE(gGlobals.lockFastenerSymbolAspectRatio);
    EXPECT_TRUE(ui().openFlyout(panel)[1].checked);

    const std::string question = "Are you sure you want to replace your existing \u201cQuorvane Fasteners.ai\u201d file "
                                 "with the newest version on the Morvain server?";
    session->queueAlertAnswer(2);  // No
    ASSERT_TRUE(ui().chooseFlyout(panel, "updateSymbolsFile"));
    EXPECT_EQ(session->alerts().back().text, question);
    EXPECT_FALSE(gGlobals.updateSymbolsRequested);
    session->queueAlertAnswer(3);
    ASSERT_TRUE(ui().chooseFlyout(panel, "updateSymbolsFile"));
    EXPECT_TRUE(gGlobals.updateSymbolsRequested);
}

TEST_F(FastenersPanel, SpecificationsWithoutAPresetSayNoneAreAvailable) {
    qor::gPlugin->currentFastenerPreset = nullptr;
    ASSERT_TRUE(ui().chooseFlyout(panel, "Show fastener specifications"));
    EXPECT_EQ(session->alerts().back().text, "Error: No fastener specfications available.");
}

}  // namespace
