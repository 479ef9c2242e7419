// The plug-in driven through its entry point the way the host drives it: start-up, application started,
// application shutting down, shut-down.

#include "core/about.h"
#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "core/prefs.h"
#include "fake_host.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kVersionSection = "MvQuorvane-29";

class LifeCycle : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = fakehost::state();
        s.prefs.clear();
        s.majorVersion = 29;
        s.machineID = "test-machine";
        s.prefWritesFail = false;
    }
};

std::int32_t storedLaunchFlag() {
    auto& prefs = fakehost::state().prefs;
    auto it = prefs.find({kVersionSection, "launchedThisVersion"});
    return it == prefs.end() ? -1 : std::get<std::int32_t>(it->second);
}

}  // namespace

TEST_F(LifeCycle, StartsResetsAndShutsDownCleanly) {
    fakehost::Host host;
    // Left over from an earlier load: the main object's construction puts every default back.
    gGlobals.scaleRatio = 7;
    gGlobals.startupMessages = {"stale"};
    gGlobals.currentProjection.spin = 12;

    ASSERT_EQ(host.startup(), kQorNoErr);
    ASSERT_NE(qor::gPlugin, nullptr);
    ASSERT_TRUE(gGlobals.enabled);
    EXPECT_EQ(gGlobals.scaleRatio, 1);
    EXPECT_TRUE(gGlobals.startupMessages.empty());
    ASSERT_NE(mv::gAbout, nullptr);
    ASSERT_NE(mv::gPrefs, nullptr);
    EXPECT_EQ(mv::gAbout->prefs, mv::gPrefs);
    EXPECT_TRUE(host.registry().outstanding("AI Mask Suite", 5) == 1) << "suites acquired at start-up";

    // Start-up state others build on.
    const qor::Plugin& p = *qor::gPlugin;
    EXPECT_EQ(gGlobals.viewZones.size(), 7u);
    EXPECT_TRUE(gGlobals.cadValid);
    EXPECT_EQ(gGlobals.xformOpMode, 1);
    EXPECT_EQ(gGlobals.xformAxis, 1);
    EXPECT_EQ(gGlobals.auxProjection, gGlobals.currentProjection);
    EXPECT_EQ(gGlobals.workingProjection, gGlobals.currentProjection);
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
    EXPECT_FALSE(p.dragKeysRegistered || p.arrowKeysRegistered);
    EXPECT_EQ(p.currentFastenerPreset, nullptr);
    EXPECT_FALSE(p.cursors[9].isEmpty()) << "the plug-in's own cursor pictures are loaded when enabled";
    EXPECT_EQ(p.cursors[0].kind(), 20);

    EXPECT_EQ(host.applicationStarted(), kQorNoErr);
    EXPECT_EQ(host.applicationShutdown(), kQorNoErr);
    EXPECT_EQ(host.shutdown(), kQorNoErr);
    EXPECT_EQ(qor::gPlugin, nullptr);
    EXPECT_EQ(mv::gAbout, nullptr);
    EXPECT_EQ(mv::gPrefs, nullptr);
    EXPECT_TRUE(gGlobals.viewZones.empty());
    EXPECT_EQ(host.registry().outstandingTotal(), 0) << "every suite given back";
    EXPECT_EQ(qor::hostSuite(qor::HostSuite::Art), nullptr);
    EXPECT_TRUE(fakehost::state().alerts.empty());
}

// A host of another major version on which the plug-in was switched off: the object is made and destroyed,
// and nothing in between does anything.
TEST_F(LifeCycle, SwitchedOffPluginDoesNothing) {
    auto& s = fakehost::state();
    s.majorVersion = 28;
    s.prefs[{kVersionSection, "launchedThisVersion"}] = std::int32_t(2);
    s.prefs[{"Mv", "HelpColorO"}] = 1.0;
    s.prefs[{"Mv", "HelpColorG"}] = 1.0;
    fakehost::Host host;

    ASSERT_EQ(host.startup(), kQorNoErr);
    ASSERT_NE(qor::gPlugin, nullptr);
    EXPECT_FALSE(gGlobals.enabled);
    EXPECT_EQ(mv::gAbout, nullptr);
    EXPECT_EQ(mv::gPrefs, nullptr);
    EXPECT_TRUE(qor::gPlugin->cursors[9].isEmpty());
    EXPECT_TRUE(gGlobals.viewZones.empty()) << "start-up did not run";
    EXPECT_EQ(host.registry().outstanding("AI Mask Suite", 5), 0);
    EXPECT_EQ(gGlobals.helpColor, hdi::core::Color()) << "help colour not loaded";

    host.applicationStarted();
    host.applicationShutdown();
    EXPECT_EQ(host.shutdown(), kQorNoErr);
    EXPECT_EQ(qor::gPlugin, nullptr);
    EXPECT_TRUE(s.alerts.empty());
    EXPECT_EQ(storedLaunchFlag(), 2);
}

TEST_F(LifeCycle, MissingSuitesLeaveNullsAndNothingBreaks) {
    fakehost::Host host({"AI Undo Suite", "AI Action Manager Suite", "AI Art Suite"});
    host.runOnce();
    EXPECT_EQ(qor::gPlugin, nullptr);
    EXPECT_EQ(host.registry().outstandingTotal(), 0);
}

TEST_F(LifeCycle, ExitHookTwiceIsHarmless) {
    qor::destroyPluginObject();
    qor::destroyPluginObject();
    EXPECT_EQ(qor::gPlugin, nullptr);
}

TEST_F(LifeCycle, ShutdownAfterAPreShutdownWithoutStartedNotifierStillCleansUp) {
    fakehost::Host host;
    host.startup();
    host.applicationShutdown();  // no post-start-up ever ran: nothing was built, the empty handles do nothing
    host.shutdown();
    EXPECT_EQ(qor::gPlugin, nullptr);
    EXPECT_EQ(host.registry().outstandingTotal(), 0);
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
        SetUp();
        auto& s = fakehost::state();
        s.majorVersion = c.hostVersion;
        if (c.stored >= 0) s.prefs[{kVersionSection, "launchedThisVersion"}] = c.stored;
        if (c.devMachine) s.prefs[{"Mv", "devMachineIDs"}] = std::string("other-box, test-machine");
        fakehost::Host host;
        host.startup();
        EXPECT_EQ(static_cast<int>(s.alerts.size()), c.alerts) << c.name;
        EXPECT_EQ(storedLaunchFlag(), c.storedAfter) << c.name;
        EXPECT_EQ(gGlobals.enabled, c.enabled) << c.name;
        host.shutdown();
    }
}

TEST_F(LifeCycle, WarningNamesThePluginAndBothVersionsOnceAcrossRuns) {
    auto& s = fakehost::state();
    s.majorVersion = 28;
    {
        fakehost::Host host;
        host.runOnce();
        ASSERT_EQ(s.alerts.size(), 1u);
        const std::string& text = s.alerts[0];
        EXPECT_EQ(text.rfind("The Quorvane plugin was built for Adobe Illustrator version 29; you are running "
                             "version 28. You may remove it",
                             0),
                  0u)
            << text;
        EXPECT_NE(text.find("this plugin at:\nhttps://"), std::string::npos) << text;
    }
    {
        fakehost::Host host;
        host.runOnce();
        EXPECT_TRUE(s.alerts.empty()) << "the next run stays quiet";
    }
}

TEST_F(LifeCycle, AFailedWriteWarnsAgainNextRun) {
    auto& s = fakehost::state();
    s.majorVersion = 28;
    s.prefWritesFail = true;
    for (int run = 0; run < 2; ++run) {
        fakehost::Host host;
        host.runOnce();
        EXPECT_EQ(s.alerts.size(), 1u) << "run " << run;
    }
}

// The help-text colour as stored in the shared host preferences and as the tools see it.
TEST_F(LifeCycle, HelpColourRoundTrips) {
    fakehost::Host host;
    host.startup();
    using hdi::core::Color;
    struct Case {
        const char* name;
        std::function<void()> store;
        Color expected;
    };
    auto& prefs = fakehost::state().prefs;
    const Case cases[] = {
        {"never chosen: red", [&] { prefs.clear(); }, Color(1, 0, 0, 1)},
        {"black is kept as dark grey", [&] { gGlobals.storeHelpColor(Color(0, 0, 0, 1)); }, Color(0.1, 0.1, 0.1, 1)},
        {"any translucency reads back half", [&] { gGlobals.storeHelpColor(Color(0, 0.5, 1, 0.3)); },
         Color(0, 0.5, 1, 0.5)},
        {"a raw opacity of 0 means opaque",
         [&] {
             prefs.clear();
             prefs[{"Mv", "HelpColorO"}] = 0.0;
             prefs[{"Mv", "HelpColorB"}] = 1.0;
         },
         Color(0, 0, 1, 1)},
        {"channels are read only after the opacity",
         [&] {
             prefs.clear();
             prefs[{"Mv", "HelpColorG"}] = 1.0;
         },
         Color(1, 0, 0, 1)},
        {"a stored value out of range keeps its start value",
         [&] {
             prefs.clear();
             prefs[{"Mv", "HelpColorO"}] = 1.0;
             prefs[{"Mv", "HelpColorR"}] = 7.0;
             prefs[{"Mv", "HelpColorG"}] = 1.0;
         },
         Color(0, 1, 0, 1)},
    };
    for (const Case& c : cases) {
        c.store();
        gGlobals.loadHelpColor();
        EXPECT_TRUE(gGlobals.helpColor.equalsWithin(c.expected, 1e-12)) << c.name;
    }
    host.shutdown();
}

TEST_F(LifeCycle, ZoomConversionsWithoutADocumentGiveOne) {
    fakehost::Host host;
    host.startup();
    EXPECT_EQ(qor::toZoomed(5), 1);
    EXPECT_EQ(qor::fromZoomed(5), 1);
    host.shutdown();
}
