// The preferences through the plug-in's life cycle, driven by the stand-in host: what a user changed
// during one host run is there after the host starts again.

#include "core/global_settings.h"
#include "core/prefs.h"
#include "plugin_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(PrefsLifeCycle, SettingsChangedDuringARunAreThereAfterARestart) {
    const std::string folder = coretest::freshAppData("PrefsLifeCycle");
    {
        coretest::PluginSession s(coretest::hostOptions(folder));
        s.session.sendStartup();
        ASSERT_NE(mv::gPrefs, nullptr);
        EXPECT_TRUE(mv::gPrefs->firstRun);
        EXPECT_EQ(gGlobals.snapDist, 3) << "the preference replaces the built-in 2";
        s.session.sendApplicationStarted();
        // Changed without an explicit save: the pre-shut-down save writes it.
        gGlobals.snapDist = 6;
        gGlobals.extrudeFillMode = 1;
        mv::gPrefs->projectionMenuData = "10/20|Mine";
        s.session.sendApplicationShutdown();
        s.session.sendShutdown();
        EXPECT_EQ(mv::gPrefs, nullptr);
    }
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "Morvain" / "Quorvane 23" / "Preferences"));
    {
        coretest::PluginSession s(coretest::hostOptions(folder));
        s.session.sendStartup();
        ASSERT_NE(mv::gPrefs, nullptr);
        EXPECT_FALSE(mv::gPrefs->firstRun);
        EXPECT_EQ(gGlobals.snapDist, 6);
        EXPECT_EQ(gGlobals.extrudeFillMode, 1);
        EXPECT_EQ(mv::gPrefs->projectionMenuData, "10/20|Mine");
        s.session.sendApplicationStarted();
        s.session.sendApplicationShutdown();
        s.session.sendShutdown();
        EXPECT_TRUE(s.session.alerts().empty());
    }
}
