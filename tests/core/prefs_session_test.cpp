// The preferences in the stand-in host: the plug-in loaded and started by a session, the host restarted.

#include "core/global_settings.h"
#include "core/prefs.h"

#include "platform/host/runtime/session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

// C linkage must match the definition's, or the program doesn't link. Taking the address below
// needs the plug-in linked into the test itself.
extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

class PrefsSession : public ::testing::Test {
protected:
    // The folder is emptied before the test as well as after it, since files left by a run that
    // broke off would make the first start find preferences and clear firstRun.
    void SetUp() override {
        const char* env = std::getenv("QORHOST_APPDATA");
        // An empty variable counts as unset. The subfolder keeps remove_all away from whatever
        // else the chosen folder holds.
        folder = (env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path()) / "prefs-session";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Each call builds a new host over the same folder, so a second call after stop() acts as the
    // restart. The checks are EXPECT because ASSERT can't be used in a function that returns a
    // value; the session comes back even when one fails.
    std::unique_ptr<qorhost::Session> startHost() {
        qorhost::HostOptions options;
        options.appDataFolder = folder.string();
        auto session = std::make_unique<qorhost::Session>(options);
        EXPECT_TRUE(session->loadLinked(&PluginMain, "Quorvane"));
        EXPECT_TRUE(session->start());
        return session;
    }

    std::filesystem::path folder;
};

}  // namespace

TEST_F(PrefsSession, PreferencesSurviveAHostRestart) {
    auto session = startHost();
    ASSERT_NE(mv::gPrefs, nullptr);
    EXPECT_TRUE(mv::gPrefs->firstRun);
    EXPECT_TRUE(std::filesystem::exists(folder / "Morvain" / "Quorvane 23" / "Preferences"));
    gGlobals.snapDist = 5;
    gGlobals.scaleUnits = "ft";
    mv::gPrefs->savePrefs();
    gGlobals.fastenerSpacing = 2;  // saved by the pre-shut-down
    session->stop();
    EXPECT_EQ(mv::gPrefs, nullptr);

    // The right-hand side runs first, so the new host is started while the old Session object
    // still exists; the stop() above has to come before this.
    session = startHost();
    ASSERT_NE(mv::gPrefs, nullptr);
    EXPECT_FALSE(mv::gPrefs->firstRun);
    EXPECT_EQ(gGlobals.snapDist, 5);
    EXPECT_EQ(gGlobals.scaleUnits, "ft");
    EXPECT_EQ(gGlobals.fastenerSpacing, 2);
    session->stop();
}

TEST_F(PrefsSession, CorruptedPreferencesAreReportedOnceAndReplacedByDefaults) {
    const auto file = folder / "Morvain" / "Quorvane 23" / "Preferences";
    std::filesystem::create_directories(file.parent_path());
    // The text lacks the "qor-preferences 1" line, so the whole file is refused, not just one key.
    std::ofstream(file) << "PK\x03\x04 not preferences\n";
    auto session = startHost();
    ASSERT_EQ(session->alerts().size(), 1u);
    EXPECT_NE(session->alerts()[0].text.find("error loading the preferences file"), std::string::npos);
    EXPECT_EQ(gGlobals.snapDist, 3);
    EXPECT_EQ(gGlobals.stepDist, 0.1);
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".unreadable"));
    session->stop();
}

// One line that cannot be read sets its own key back to its default, and the rest of the file is read; the
// next run finds the file repaired, the key no setting knows still in it.
TEST_F(PrefsSession, OneUnreadableLineResetsItsKeyAlone) {
    const auto file = folder / "Morvain" / "Quorvane 23" / "Preferences";
    std::filesystem::create_directories(file.parent_path());
    // "yes" is no bool value, which makes this one line unreadable while the lines around it are
    // good.
    std::ofstream(file) << "qor-preferences 1\nreal \"snapDist\" 5\nbool \"useRefPts\" yes\nbool \"copyArt\" true\n"
                           "bool \"aNewerSetting\" true\n";
    auto session = startHost();
    EXPECT_TRUE(session->alerts().empty());
    EXPECT_EQ(gGlobals.snapDist, 5);
    EXPECT_TRUE(gGlobals.copyArt);
    EXPECT_TRUE(gGlobals.useRefPts) << "its default";
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".unreadable"));
    // The repaired text is read only after the stop, when the session has finished writing.
    session->stop();
    std::ifstream repaired(file);
    const std::string text((std::istreambuf_iterator<char>(repaired)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("bool \"useRefPts\" true\n"), std::string::npos);
    EXPECT_NE(text.find("real \"snapDist\" 5\n"), std::string::npos);
    EXPECT_NE(text.find("bool \"aNewerSetting\" true\n"), std::string::npos);
}
