// Where the preferences folder should be, something else may lie: a file of that name, or a folder nothing
// can be written in. The host starts the plug-in; the user is told once each start, whatever lies there stays
// as it was, and the settings run on their defaults, saved nowhere.

#include "plugin_session.h"

#include "core/global_settings.h"
#include "core/prefs.h"
#include "core/prefs_keys.h"

#include "platform/host/ui/interface.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const std::string kCreating =
    "Quorvane: There was an error creating the preferences directory. Please report this as a bug.";
const std::string kVerifying =
    "Quorvane: There was an error verifying the preferences location. Please report this as a bug.";
const std::string kLoading = "Quorvane: There was an error loading the preferences file. Please report this as a bug.";
const std::string kKeep = "qor-preferences 1\nreal \"snapDist\" 7\nstring \"scaleUnits\" \"ft\"\n";

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void putFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// Every file and folder under `root`, with the bytes of each file: what the user has there (the stand-in
// host's own folder aside).
std::map<std::string, std::string> contents(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it.depth() == 0 && it->path().filename() == "qorhost") {
            it.disable_recursion_pending();
            continue;
        }
        out[fs::relative(it->path(), root).string()] = it->is_directory() ? "<folder>" : fileText(it->path());
    }
    return out;
}

bool canMakeFileIn(const fs::path& folder) {
    const fs::path probe = folder / "probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    ::close(fd);
    fs::remove(probe);
    return true;
}

// Sets or clears the file system's immutable flag (what permission bits cannot do for an administrator).
bool setImmutable(const fs::path& folder, bool on) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

class PrefsLocation : public ::testing::Test {
public:
    fs::path maker() const { return fs::path(appData) / "Morvain"; }
    fs::path product() const { return maker() / "Quorvane 23"; }

protected:
    void SetUp() override { appData = coretest::freshAppData(std::string("prefs-location-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    void TearDown() override {
        if (locked) setImmutable(product(), false);
        std::error_code ec;
        fs::permissions(product(), fs::perms::owner_all, ec);
        fs::remove_all(appData);
    }

    // The product folder, holding the user's preferences, made so that no file can be written in it.
    bool lockProductFolder() {
        putFile(product() / "Preferences", kKeep);
        fs::permissions(product(), fs::perms::owner_read | fs::perms::owner_exec);
        if (!canMakeFileIn(product())) return true;
        locked = setImmutable(product(), true);
        return locked && !canMakeFileIn(product());
    }

    std::vector<std::string> alertTexts(qorhost::Session& s) const {
        std::vector<std::string> out;
        for (const auto& a : s.alerts()) out.push_back(a.text);
        return out;
    }

    // One run of the host: start, 31 seconds, a setting changed in the Preferences dialog, shut-down.
    // Checks what every run must show, whatever lies in the folder's place.
    void runHost(const std::vector<std::string>& told, const std::string& cause) {
        coretest::PluginSession s(coretest::hostOptions(appData));
        ASSERT_TRUE(s.session.start());
        ASSERT_NE(mv::gPrefs, nullptr);
        const std::vector<std::string> alerts = alertTexts(s.session);
        ASSERT_EQ(alerts.size(), told.size()) << (alerts.empty() ? "" : alerts.back());
        for (std::size_t i = 0; i < told.size(); ++i) EXPECT_EQ(alerts[i].rfind(told[i], 0), 0u) << alerts[i];
        EXPECT_NE(alerts.back().find("Every setting starts from its default, and no change is saved this session."),
                  std::string::npos)
            << alerts.back();
        EXPECT_NE(alerts.front().find(cause), std::string::npos) << alerts.front();

        // Not a first run: no welcome, no display-scaling notice, nothing queued for 30 seconds.
        EXPECT_FALSE(mv::gPrefs->firstRun);
        s.session.advanceClock(31);
        const QorHandle messages = s.session.ui().window("Quorvane");
        EXPECT_FALSE(messages && s.session.ui().widget(messages)->visible);

        // The defaults of the settings, not the zeros of a store without a file.
        EXPECT_EQ(gGlobals.snapDist, 3);
        EXPECT_EQ(gGlobals.stepDist, 0.1);
        EXPECT_EQ(gGlobals.scaleUnits, "x");
        EXPECT_EQ(gGlobals.extrudeFillMode, 2);
        EXPECT_EQ(gGlobals.fastenerLength, 288);
        EXPECT_TRUE(gGlobals.useDocDrawSettings);
        EXPECT_EQ(mv::gPrefs->projectionMenuData, mv::builtInProjectionPresets());
        EXPECT_EQ(mv::gPrefs->vCheckFreq, 30);

        // A change through the dialog works for the session and is saved nowhere, with no further message.
        s.session.ui().onDialog("Quorvane Preferences", [](qorhost::Interface& u, QorHandle d) {
            for (QorHandle c : u.widget(d)->children)
                if (const auto* r = u.widget(c);
                    r->kind == kQorTextFieldWidget && r->tooltip == "Set the cursor snap distance from anchor points")
                    u.enterText(c, "9");
            u.pressOK(d);
        }, true);
        ASSERT_EQ(s.session.invokeMenu("Quorvane...", "Morvain Plugins"), qorhost::Session::MenuResult::Invoked);
        EXPECT_EQ(gGlobals.snapDist, 9);
        s.session.sendApplicationShutdown();
        s.session.sendShutdown();
        EXPECT_EQ(s.session.alerts().size(), told.size()) << "told once a start";
    }

    std::string appData;
    bool locked = false;
};

TEST_F(PrefsLocation, AFileWhereAFolderBelongsIsToldAndLeftAsItIs) {
    const struct {
        const char* what;
        fs::path (PrefsLocation::*place)() const;
    } cases[] = {{"a file named \"Morvain\"", &PrefsLocation::maker},
                 {"a file named \"Quorvane 23\"", &PrefsLocation::product}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(appData);
        const fs::path blocked = (this->*c.place)();
        putFile(blocked, "the user's own notes\n");
        const auto before = contents(appData);
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            runHost({kCreating, kVerifying}, "\"" + blocked.string() + "\" is a file, not a folder; it was left as it is.");
            EXPECT_EQ(contents(appData), before);
        }
    }
}

TEST_F(PrefsLocation, AFolderNothingCanBeWrittenInIsToldAndItsFileKept) {
    if (!lockProductFolder()) GTEST_SKIP() << "no way to make a folder unwritable here";
    const auto before = contents(appData);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // The user's file is not read either: nothing would tell them that a change is not kept.
        runHost({kVerifying}, "Nothing can be written in \"" + product().string() + "\".");
        EXPECT_EQ(contents(appData), before);
    }
}

// A folder named "Preferences" in the file's place: the file cannot be read, and the folder stays.
TEST_F(PrefsLocation, AFolderWhereTheFileBelongsIsToldAndKept) {
    putFile(product() / "Preferences" / "mine.txt", "keep me\n");
    const auto before = contents(appData);
    coretest::PluginSession s(coretest::hostOptions(appData));
    ASSERT_TRUE(s.session.start());
    ASSERT_EQ(s.session.alerts().size(), 1u);
    // Told for what lies there: a folder, not a file that was left untouched.
    EXPECT_EQ(s.session.alerts()[0].text,
              kLoading + "\n\n\"" + (product() / "Preferences").string() +
                  "\" is a folder, not a file; it was left as it is. Every setting starts from its default, and no "
                  "change is saved this session.");
    EXPECT_FALSE(mv::gPrefs->firstRun);
    EXPECT_EQ(gGlobals.snapDist, 3);
    s.session.sendApplicationShutdown();
    s.session.sendShutdown();
    EXPECT_EQ(contents(appData), before);
}

// The folders as they should be, made on the first start and used on the next: no message at all.
TEST_F(PrefsLocation, UsableFoldersAreQuiet) {
    for (int run = 0; run < 2; ++run) {
        coretest::PluginSession s(coretest::hostOptions(appData));
        ASSERT_TRUE(s.session.start());
        EXPECT_EQ(mv::gPrefs->firstRun, run == 0);
        for (const auto& a : s.session.alerts()) EXPECT_EQ(a.text.find("preferences"), std::string::npos) << a.text;
        s.session.advanceClock(31);  // the first run's welcome is shown, so no message waits in the folder
        s.session.sendApplicationShutdown();
        s.session.sendShutdown();
    }
    EXPECT_TRUE(fs::is_regular_file(product() / "Preferences"));
    EXPECT_EQ(contents(product()).size(), 1u) << "no check file left behind";
}

}  // namespace
