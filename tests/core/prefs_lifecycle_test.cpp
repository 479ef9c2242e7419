// The preferences through the plug-in's life cycle, driven through its entry point: what a user changed
// during one host run is there after the host starts again.

#include "core/global_settings.h"
#include "core/prefs.h"
#include "fake_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class PrefsLifeCycle : public ::testing::Test {
protected:
    void SetUp() override {
        const char* env = std::getenv("QORHOST_APPDATA");
        folder = std::filesystem::temp_directory_path() / "qor-prefs-life-cycle";
        if (env && *env) folder = std::filesystem::path(env) / "prefs-life-cycle";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        setenv("QOR_FAKEHOST_APPDATA", folder.c_str(), 1);
        fakehost::state().prefs.clear();
        fakehost::state().majorVersion = 29;
    }
    void TearDown() override {
        unsetenv("QOR_FAKEHOST_APPDATA");
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

}  // namespace

TEST_F(PrefsLifeCycle, SettingsChangedDuringARunAreThereAfterARestart) {
    {
        fakehost::Host host;
        host.startup();
        ASSERT_NE(mv::gPrefs, nullptr);
        EXPECT_TRUE(mv::gPrefs->firstRun);
        EXPECT_EQ(gGlobals.snapDist, 3) << "the preference replaces the built-in 2";
        host.applicationStarted();
        // Changed without an explicit save: the pre-shut-down save writes it.
        gGlobals.snapDist = 6;
        gGlobals.extrudeFillMode = 1;
        mv::gPrefs->projectionMenuData = "10/20|Mine";
        host.applicationShutdown();
        host.shutdown();
        EXPECT_EQ(mv::gPrefs, nullptr);
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "Morvain" / "Quorvane 23" / "Preferences"));
    {
        fakehost::Host host;
        host.startup();
        ASSERT_NE(mv::gPrefs, nullptr);
        EXPECT_FALSE(mv::gPrefs->firstRun);
        EXPECT_EQ(gGlobals.snapDist, 6);
        EXPECT_EQ(gGlobals.extrudeFillMode, 1);
        EXPECT_EQ(mv::gPrefs->projectionMenuData, "10/20|Mine");
        host.applicationStarted();
        host.applicationShutdown();
        host.shutdown();
    }
    EXPECT_TRUE(fakehost::state().alerts.empty());
}
