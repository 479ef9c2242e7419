// The plug-in driven through its entry point by the stand-in host: start-up, application started,
// application shutting down, shut-down.

#include "core/about.h"
#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "core/prefs.h"
#include "plugin_session.h"

#include "platform/suites/ai/preference_suite.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr const char* kVersionSection = "MvQuorvane-29";

// Each test gets its own fixture object, and with it one application-data location that every
// session opened in that test can share. Tests with two runs depend on this: what the first
// session stored is there when the second one starts.
class LifeCycle : public ::testing::Test {
protected:
    // GoogleTest sets the current test info before it constructs the fixture, so this initialiser
    // can already use the running test's name.
    std::string appData = coretest::freshAppData(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Reads appData at the time of the call, so a test may assign a new location first and then
    // ask for options. The default of 29 is the version for which no host-version warning is
    // raised.
    qorhost::HostOptions options(int majorVersion = 29) const { return coretest::hostOptions(appData, majorVersion); }
};

// Returns -1 when nothing is stored, the same convention as the `stored` and `storedAfter` columns
// of HostVersionWarning. A flag stored as another type would make std::get throw.
std::int32_t storedLaunchFlag(coretest::PluginSession& s) {
    const auto v = s.pref(kVersionSection, "launchedThisVersion");
    return v ? std::get<std::int32_t>(*v) : -1;
}

std::vector<std::string> alertTexts(coretest::PluginSession& s) { return s.host().alerts().texts(); }

// The host-version warnings among the alerts (a first run also brings the display-scaling notice).
std::vector<std::string> versionWarnings(coretest::PluginSession& s) {
    // Warnings are recognised by a fixed phrase of their text. If the wording changes, this
    // returns an empty list, and checks that expect no warning would then pass without testing
    // anything.
    std::vector<std::string> found;
    for (const std::string& t : alertTexts(s))
        if (t.find("was built for Adobe Illustrator") != std::string::npos) found.push_back(t);
    return found;
}

// Only the opening of the notice, up to the contact address. Compare it as a prefix, not for
// equality.
constexpr const char* kDisplayScalingNotice =
    "Some Windows display settings may not be compatible with Quorvane' Projection panel with system display "
    "scaling set at 125%. If you experience problems with it, please contact Support at ";

// Every preference write refused, reads as the host does them.
const AIPreferenceSuite* gRealPreferences = nullptr;
// Lambdas without captures convert to the plain function pointers of the suite table, which is why
// the real table is reached through a global. That global is read at each call, so it must be set
// before the first read. Entries not assigned here stay null because of the `{}` initialiser.
const AIPreferenceSuite kRefusingPreferences = [] {
    AIPreferenceSuite s{};
    s.getInteger = [](const char* a, const char* b, std::int32_t* v) { return gRealPreferences->getInteger(a, b, v); };
    s.getReal = [](const char* a, const char* b, double* v) { return gRealPreferences->getReal(a, b, v); };
    s.getBoolean = [](const char* a, const char* b, bool* v) { return gRealPreferences->getBoolean(a, b, v); };
    s.getString = [](const char* a, const char* b, const char** v) { return gRealPreferences->getString(a, b, v); };
    // The put functions and the removal report an error and forward nothing, so the caller sees a
    // failure and the host's stored value is untouched.
    s.putInteger = [](const char*, const char*, std::int32_t) -> QorErr { return kQorBadParameter; };
    s.putReal = [](const char*, const char*, double) -> QorErr { return kQorBadParameter; };
    s.putBoolean = [](const char*, const char*, bool) -> QorErr { return kQorBadParameter; };
    s.putString = [](const char*, const char*, const char*) -> QorErr { return kQorBadParameter; };
    s.removePreference = [](const char*, const char*) -> QorErr { return kQorBadParameter; };
    return s;
}();

// Swaps the host's preference suite for the refusing one. It has to run before start-up, because
// the plug-in acquires its suites then and would otherwise hold the real table.
void refusePreferenceWrites(qorhost::Host& host) {
    const void* table = nullptr;
    host.suites().acquire(kAIPreferenceSuite, kAIPreferenceSuiteVersion, &table);
    // Given back at once so that this borrowing doesn't count as outstanding. The pointer is still
    // used afterwards, so the host's table must outlive the reads forwarded to it.
    host.suites().release(kAIPreferenceSuite, kAIPreferenceSuiteVersion);
    // Set again for each host: a test that opens several sessions must not forward reads to the
    // table of an earlier one.
    gRealPreferences = static_cast<const AIPreferenceSuite*>(table);
    host.suites().remove(kAIPreferenceSuite, kAIPreferenceSuiteVersion);
    host.suites().add(kAIPreferenceSuite, kAIPreferenceSuiteVersion, &kRefusingPreferences);
}

}  // namespace

TEST_F(LifeCycle, StartsResetsAndShutsDownCleanly) {
    coretest::PluginSession s(options());
    auto& host = s.session;
    // Left over from an earlier load: the main object's construction puts every default back.
    gGlobals.scaleRatio = 7;
    // Planted after the session exists but before start-up, so only start-up itself can clear it.
    gGlobals.startupMessages = {"stale"};
    gGlobals.currentProjection.spin = 12;

    ASSERT_EQ(host.sendStartup(), kQorNoErr);
    ASSERT_NE(qor::gPlugin, nullptr);
    ASSERT_TRUE(gGlobals.enabled);
    EXPECT_EQ(gGlobals.scaleRatio, 1);
    // Looks for the stale entry rather than an empty list, so messages added during start-up are
    // allowed.
    for (const std::string& m : gGlobals.startupMessages) EXPECT_NE(m, "stale");
    ASSERT_NE(mv::gAbout, nullptr);
    ASSERT_NE(mv::gPrefs, nullptr);
    EXPECT_EQ(mv::gAbout->prefs, mv::gPrefs);
    EXPECT_TRUE(s.host().suites().outstanding("AI Mask Suite", 5) == 1) << "suites acquired at start-up";

    // Start-up state others build on.
    const qor::Plugin& p = *qor::gPlugin;
    EXPECT_EQ(gGlobals.viewZones.size(), 7u);
    EXPECT_FALSE(gGlobals.cadValid) << "no link to CADtools before it has answered";
    EXPECT_EQ(gGlobals.xformOpMode, 1);
    EXPECT_EQ(gGlobals.xformAxis, 1);
    EXPECT_EQ(gGlobals.auxProjection, gGlobals.currentProjection);
    EXPECT_EQ(gGlobals.workingProjection, gGlobals.currentProjection);
    // The expected light direction is built from the sums, a tilt of 55.26439 and a turn of 75
    // degrees, and compared within 1e-3 instead of exactly.
    const qor::Projection light = qor::makeProjection(35.26439 + 20, 45 + 30, 0);
    EXPECT_NEAR(gGlobals.lightProjection.viewTilt, light.viewTilt, 1e-3);
    EXPECT_NEAR(gGlobals.lightProjection.viewTurn, light.viewTurn, 1e-3);
    EXPECT_NEAR(p.operationParams.directionAngle.asDegrees(), 30, 1e-9);
    EXPECT_EQ(p.operationParams.planeType, 9);
    EXPECT_FALSE(p.lineStyle.fill.on);
    EXPECT_TRUE(p.lineStyle.stroke.on);
    EXPECT_EQ(p.lineStyle.stroke.width, 0.5);
    EXPECT_EQ(p.lineStyle.stroke.cap, hdi::core::StrokeCap::Round);
    EXPECT_EQ(p.lineStyle.stroke.join, hdi::core::StrokeJoin::Round);
    EXPECT_EQ(p.lineStyle.stroke.miterLimit, 1);
    EXPECT_EQ(p.lineStrokeWeight, 0.5);
    // One check for both flags: it fails if either kind of key is already registered at this
    // point.
    EXPECT_FALSE(p.dragKeysRegistered || p.arrowKeysRegistered);
    EXPECT_EQ(p.currentFastenerPreset, nullptr);
    EXPECT_FALSE(p.cursors[9].isEmpty()) << "the plug-in's own cursor pictures are loaded when enabled";
    EXPECT_EQ(p.cursors[0].kind(), 20);

    host.sendApplicationStarted();
    host.sendApplicationShutdown();
    EXPECT_EQ(host.sendShutdown(), kQorNoErr);
    EXPECT_EQ(qor::gPlugin, nullptr);
    EXPECT_EQ(mv::gAbout, nullptr);
    EXPECT_EQ(mv::gPrefs, nullptr);
    // gGlobals outlives the plug-in object, so it can still be inspected here, and shutdown has to
    // empty it explicitly.
    EXPECT_TRUE(gGlobals.viewZones.empty());
    EXPECT_EQ(s.host().suites().outstandingTotal(), 0) << "every suite given back";
    EXPECT_EQ(qor::hostSuite(qor::HostSuite::Art), nullptr);
    // A first run: only the display-scaling notice, once, before any tool existed.
    ASSERT_EQ(alertTexts(s).size(), 1u);
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // size assertion before it keeps the index valid.
    EXPECT_EQ(alertTexts(s)[0].rfind(kDisplayScalingNotice, 0), 0u) << alertTexts(s)[0];
}

// A host of another major version on which the plug-in was switched off: the object is made and destroyed,
// and nothing in between does anything.
TEST_F(LifeCycle, SwitchedOffPluginDoesNothing) {
    coretest::PluginSession s(options(28));
    // The switch is read during start-up, so it must be stored before sendStartup. A value of 2
    // disables the plug-in only when the host's major version isn't 29.
    s.putPref(kVersionSection, "launchedThisVersion", std::int32_t(2));
    // A colour is stored on purpose: had it been loaded, helpColor would differ from a default
    // Color, so the later comparison shows that loading was skipped.
    s.putPref("Mv", "HelpColorO", 1.0);
    s.putPref("Mv", "HelpColorG", 1.0);

    ASSERT_EQ(s.session.sendStartup(), kQorNoErr);
    ASSERT_NE(qor::gPlugin, nullptr);
    EXPECT_FALSE(gGlobals.enabled);
    EXPECT_EQ(mv::gAbout, nullptr);
    EXPECT_EQ(mv::gPrefs, nullptr);
    EXPECT_TRUE(qor::gPlugin->cursors[9].isEmpty());
    EXPECT_TRUE(gGlobals.viewZones.empty()) << "start-up did not run";
    EXPECT_EQ(s.host().suites().outstanding("AI Mask Suite", 5), 0);
    EXPECT_EQ(gGlobals.helpColor, hdi::core::Color()) << "help colour not loaded";
    EXPECT_TRUE(s.host().toolbox().tools().empty());
    EXPECT_TRUE(s.host().actions().events().empty());

    s.session.sendApplicationStarted();
    s.session.sendApplicationShutdown();
    EXPECT_EQ(s.session.sendShutdown(), kQorNoErr);
    EXPECT_EQ(qor::gPlugin, nullptr);
    EXPECT_TRUE(alertTexts(s).empty());
    EXPECT_EQ(storedLaunchFlag(s), 2);
}

TEST_F(LifeCycle, MissingSuitesLeaveNullsAndNothingBreaks) {
    coretest::PluginSession s(options());
    // Suites are removed before start because that is when they are acquired. Each slot left null
    // must be tolerated through start, stop and release.
    s.host().suites().remove("AI Undo Suite", 12);
    s.host().suites().remove(kAIActionManagerSuite, kAIActionManagerSuiteVersion);
    s.host().suites().remove("AI Art Suite", qor::kHostSuiteNames[static_cast<std::size_t>(qor::HostSuite::Art)].version);
    ASSERT_TRUE(s.session.start());
    EXPECT_EQ(qor::actionManagerSuite(), nullptr);
    EXPECT_TRUE(s.host().actions().events().empty()) << "no action manager, no actions";
    // The tools don't depend on the action manager: all 14 are added although no action event
    // could be registered.
    EXPECT_EQ(s.host().toolbox().tools().size(), 14u);
    s.session.stop();
    EXPECT_EQ(qor::gPlugin, nullptr);
    EXPECT_EQ(s.host().suites().outstandingTotal(), 0);
}

TEST_F(LifeCycle, ExitHookTwiceIsHarmless) {
    // No session is opened, so there is no plug-in object even for the first call. Both calls must
    // accept a null gPlugin.
    qor::destroyPluginObject();
    qor::destroyPluginObject();
    EXPECT_EQ(qor::gPlugin, nullptr);
}

TEST_F(LifeCycle, ShutdownAfterAPreShutdownWithoutStartedNotifierStillCleansUp) {
    coretest::PluginSession s(options());
    s.session.sendStartup();
    s.session.sendApplicationShutdown();  // no post-start-up ever ran: nothing was built, the empty handles do nothing
    s.session.sendShutdown();
    EXPECT_EQ(qor::gPlugin, nullptr);
    EXPECT_EQ(s.host().suites().outstandingTotal(), 0);
    EXPECT_TRUE(s.host().toolbox().tools().empty());
}

// The version warning over host version, stored flag and development computer: who sees it, what is
// stored, whether the plug-in runs.
TEST_F(LifeCycle, HostVersionWarning) {
    struct Case {
        const char* name;
        int hostVersion;
        std::int32_t stored;  // -1: nothing stored
        bool devMachine;
        int alerts;
        std::int32_t storedAfter;
        bool enabled;
    };
    // The flag matters only when the host isn't version 29. With nothing stored, host 28 warns
    // once, stores 1 and runs. With 1 stored, host 30 stays quiet. With 2 it is disabled, and a
    // value such as 5 is left as it is. On a development computer the 1 is stored without an
    // alert.
    const Case cases[] = {
        {"built-for version: nothing read or written", 29, -1, false, 0, -1, true},
        {"built-for version ignores the off switch", 29, 2, false, 0, 2, true},
        {"other version, first run", 28, -1, false, 1, 1, true},
        {"other version, already warned", 30, 1, false, 0, 1, true},
        {"other version, switched off", 28, 2, false, 0, 2, false},
        {"development computer stays quiet but remembers", 28, -1, true, 0, 1, true},
        {"unknown stored value: no warning", 28, 5, false, 0, 5, true},
    };
    for (const Case& c : cases) {
        // Every row needs an empty store, or the flag left by the previous row would decide its
        // result. This must come before options(), which copies the location into the host
        // options.
        appData = coretest::freshAppData("HostVersionWarning");
        qorhost::HostOptions o = options(c.hostVersion);
        o.machineID = "test-machine";
        coretest::PluginSession s(o);
        // For -1 the preference is left absent; storing -1 would test a different case.
        if (c.stored >= 0) s.putPref(kVersionSection, "launchedThisVersion", c.stored);
        // The machine's ID is the second entry, after a comma and a space, so the row also covers
        // splitting the list and ignoring the blank.
        if (c.devMachine) s.putPref("Mv", "devMachineIDs", std::string("other-box, test-machine"));
        s.session.sendStartup();
        EXPECT_EQ(static_cast<int>(versionWarnings(s).size()), c.alerts) << c.name;
        EXPECT_EQ(storedLaunchFlag(s), c.storedAfter) << c.name;
        EXPECT_EQ(gGlobals.enabled, c.enabled) << c.name;
        // Only start-up has been sent by now, so the warning, the stored flag and the enabled
        // state are all settled there, before the application-started notice.
        s.session.sendShutdown();
    }
}

TEST_F(LifeCycle, WarningNamesThePluginAndBothVersionsOnceAcrossRuns) {
    {
        // The inner scope destroys the first session before the second opens on the same
        // application data. The second is quiet because the first stored the flag.
        coretest::PluginSession s(options(28));
        ASSERT_TRUE(s.session.start());
        s.session.stop();
        ASSERT_EQ(versionWarnings(s).size(), 1u);
        const std::string text = versionWarnings(s)[0];
        EXPECT_EQ(text.rfind("The Quorvane plugin was built for Adobe Illustrator version 29; you are running "
                             "version 28. You may remove it",
                             0),
                  0u)
            << text;
        EXPECT_NE(text.find("this plugin at:\nhttps://"), std::string::npos) << text;
    }
    {
        coretest::PluginSession s(options(28));
        ASSERT_TRUE(s.session.start());
        s.session.stop();
        EXPECT_TRUE(alertTexts(s).empty()) << "the next run stays quiet, and it is no first run";
    }
}

TEST_F(LifeCycle, AFailedWriteWarnsAgainNextRun) {
    for (int run = 0; run < 2; ++run) {
        coretest::PluginSession s(options(28));
        // Reads still work, so each run finds no flag, warns, and fails to store it. The second
        // run therefore warns like the first, unlike the test above where the write succeeds.
        refusePreferenceWrites(s.host());
        ASSERT_TRUE(s.session.start());
        s.session.stop();
        EXPECT_EQ(versionWarnings(s).size(), 1u) << "run " << run;
    }
}

// The help-text colour as stored in the shared host preferences and as the tools see it.
TEST_F(LifeCycle, HelpColourRoundTrips) {
    coretest::PluginSession s(options());
    s.session.sendStartup();
    using hdi::core::Color;
    // `store` runs in the loop, not when the table is built. Rows share one session, so
    // preferences carry over from row to row unless a row clears them first.
    struct Case {
        const char* name;
        std::function<void()> store;
        Color expected;
    };
    auto clear = [&] {
        for (const char* k : {"HelpColorO", "HelpColorR", "HelpColorG", "HelpColorB", "HelpColorDim"})
            s.host().preferences().remove("Mv", k);
    };
    // Without a stored opacity the result is red, whatever the channels hold. Once an opacity
    // exists, channels start at 0: a red of 7.0 is rejected and stays 0, and with green 1.0 this
    // gives (0, 1, 0, 1). Storing opacity 0.3 reads back as 0.5.
    const Case cases[] = {
        {"never chosen: red", clear, Color(1, 0, 0, 1)},
        {"black is kept as dark grey", [&] { gGlobals.storeHelpColor(Color(0, 0, 0, 1)); }, Color(0.1, 0.1, 0.1, 1)},
        {"any translucency reads back half", [&] { gGlobals.storeHelpColor(Color(0, 0.5, 1, 0.3)); },
         Color(0, 0.5, 1, 0.5)},
        {"a raw opacity of 0 means opaque",
         [&] {
             clear();
             s.putPref("Mv", "HelpColorO", 0.0);
             s.putPref("Mv", "HelpColorB", 1.0);
         },
         Color(0, 0, 1, 1)},
        {"channels are read only after the opacity",
         [&] {
             clear();
             s.putPref("Mv", "HelpColorG", 1.0);
         },
         Color(1, 0, 0, 1)},
        {"a stored value out of range keeps its start value",
         [&] {
             clear();
             s.putPref("Mv", "HelpColorO", 1.0);
             s.putPref("Mv", "HelpColorR", 7.0);
             s.putPref("Mv", "HelpColorG", 1.0);
         },
         Color(0, 1, 0, 1)},
    };
    for (const Case& c : cases) {
        c.store();
        // Loads again from the preferences, so the check covers what was stored and not a colour
        // still in memory.
        gGlobals.loadHelpColor();
        EXPECT_TRUE(gGlobals.helpColor.equalsWithin(c.expected, 1e-12)) << c.name;
    }
    s.session.sendShutdown();
}

TEST_F(LifeCycle, ZoomConversionsWithoutADocumentUseZoomOne) {
    coretest::PluginSession s(options());
    s.session.sendStartup();
    // At zoom one both conversions must return the input unchanged, so exact equality is used.
    EXPECT_EQ(qor::toZoomed(5), 5);
    EXPECT_EQ(qor::fromZoomed(5), 5);
    s.session.sendShutdown();
}
