// Where the preferences folder should be, something else may lie: a file of that name, or a folder nothing
// can be written in, or the file itself read-only. The host starts the plug-in; the user is told once each
// start, whatever lies there stays as it was, file and permissions, and nothing is saved. Without a folder
// the settings run on their defaults; a file that can be read gives the user's own settings.

#include "plugin_session.h"

#include "core/global_settings.h"
#include "core/prefs.h"
#include "core/prefs_keys.h"

#include "platform/host/ui/interface.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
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

// The user types a snap distance into the Preferences dialog, opened from its menu item, and presses OK.
bool setSnapDistanceInPreferences(qorhost::Session& session, std::string text) {
    session.ui().onDialog("Quorvane Preferences", [text](qorhost::Interface& u, QorHandle d) {
        for (QorHandle w : u.widget(d)->children)
            if (const auto* r = u.widget(w);
                r->kind == kQorTextFieldWidget && r->tooltip == "Set the cursor snap distance from anchor points")
                u.enterText(w, text);
        u.pressOK(d);
    }, true);
    return session.invokeMenu("Quorvane...", "Morvain Plugins") == qorhost::Session::MenuResult::Invoked;
}

// The tests may run as an administrator, for whom permission bits keep nothing from being written. While this
// lives, the process's effective user is an ordinary one ("nobody"), who owns the tree given: the bits then
// hold as they do for every user of the plug-in. As an ordinary user already, nothing changes.
class AsOrdinaryUser {
public:
    explicit AsOrdinaryUser(const fs::path& tree) {
        if (::geteuid() != 0) {
            usable_ = true;
            return;
        }
        constexpr uid_t kNobody = 65534;
        if (::lchown(tree.c_str(), kNobody, kNobody) != 0) return;
        for (const auto& e : fs::recursive_directory_iterator(tree))
            if (::lchown(e.path().c_str(), kNobody, kNobody) != 0) return;
        switched_ = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
        // The folders above the tree must let that user through: asked as the effective user, which access()
        // is not.
        usable_ = switched_ && ::faccessat(AT_FDCWD, tree.c_str(), R_OK | W_OK | X_OK, AT_EACCESS) == 0;
    }
    ~AsOrdinaryUser() {
        if (!switched_) return;
        EXPECT_EQ(::seteuid(0), 0);
        EXPECT_EQ(::setegid(0), 0);
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;
    bool usable() const { return usable_; }

private:
    bool usable_ = false, switched_ = false;
};

fs::perms permissionsOf(const fs::path& p) { return fs::status(p).permissions(); }

class PrefsLocation : public ::testing::Test {
public:
    fs::path maker() const { return fs::path(appData) / "Morvain"; }
    fs::path product() const { return maker() / "Quorvane 23"; }

protected:
    void SetUp() override { appData = coretest::freshAppData(std::string("prefs-location-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(product(), fs::perms::owner_all, ec);
        fs::remove_all(appData);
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
        ASSERT_TRUE(setSnapDistanceInPreferences(s.session, "9"));
        EXPECT_EQ(gGlobals.snapDist, 9);
        s.session.sendApplicationShutdown();
        s.session.sendShutdown();
        EXPECT_EQ(s.session.alerts().size(), told.size()) << "told once a start";
    }

    std::string appData;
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

// Preferences that can be read but not written: a folder nothing can be written in, a read-only file, or
// both. The user's own settings are read; the user is told once, at start-up, that no change is saved; a
// change works for the session and goes nowhere; the folder and the file stay as they were, bytes and
// permissions. Next to them, a locked folder without a file: the defaults, told the same way.
TEST_F(PrefsLocation, PreferencesThatCanBeReadButNotWrittenAreReadAndKept) {
    using P = fs::perms;
    const P lockedFolder = P::owner_read | P::owner_exec, folder = P::owner_all;
    const P readOnlyFile = P::owner_read | P::group_read | P::others_read, file = P::owner_read | P::owner_write;
    const std::string path = (product() / "Preferences").string();
    const std::string locked = kVerifying + "\n\nNothing can be written in \"" + product().string() + "\". ";
    const struct {
        const char* what;
        P folder;
        std::optional<P> file;
        std::string told;
    } cases[] = {
        {"a locked folder", lockedFolder, file,
         locked + "Your settings were read from \"" + path + "\"; no change is saved this session."},
        {"a read-only file", folder, readOnlyFile,
         "Quorvane: The preferences file \"" + path +
             "\" is read-only. Your settings were read from it; no change is saved this session, and the file is "
             "left as it is."},
        {"a read-only file in a locked folder", lockedFolder, readOnlyFile,
         locked + "Your settings were read from \"" + path + "\"; no change is saved this session."},
        {"a locked folder without a file", lockedFolder, std::nullopt,
         locked + "Every setting starts from its default, and no change is saved this session."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::permissions(product(), P::owner_all, ec);
        fs::remove_all(appData);
        fs::create_directories(product());
        if (c.file) putFile(product() / "Preferences", kKeep);
        AsOrdinaryUser user(appData);
        if (!user.usable()) GTEST_SKIP() << "cannot run as an ordinary user who may use " << appData;
        if (c.file) fs::permissions(product() / "Preferences", *c.file);
        fs::permissions(product(), c.folder);
        ASSERT_EQ(canMakeFileIn(product()), c.folder == folder);
        const auto before = contents(appData);
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            coretest::PluginSession s(coretest::hostOptions(appData));
            ASSERT_TRUE(s.session.start());
            ASSERT_NE(mv::gPrefs, nullptr);
            EXPECT_EQ(alertTexts(s.session), std::vector<std::string>{c.told});
            EXPECT_FALSE(mv::gPrefs->firstRun);
            // The user's own settings, the rest at their defaults.
            EXPECT_EQ(gGlobals.snapDist, c.file ? 7 : 3);
            EXPECT_EQ(gGlobals.scaleUnits, c.file ? "ft" : "x");
            EXPECT_EQ(gGlobals.stepDist, 0.1);
            EXPECT_EQ(gGlobals.fastenerLength, 288);
            EXPECT_EQ(mv::gPrefs->vCheckFreq, 30);
            s.session.advanceClock(31);
            const QorHandle messages = s.session.ui().window("Quorvane");
            EXPECT_FALSE(messages && s.session.ui().widget(messages)->visible) << "no welcome, nothing queued";

            // A change through the dialog works for the session, is saved nowhere, and is not told again.
            ASSERT_TRUE(setSnapDistanceInPreferences(s.session, "9"));
            EXPECT_EQ(gGlobals.snapDist, 9);
            s.session.sendApplicationShutdown();
            s.session.sendShutdown();
            EXPECT_EQ(s.session.alerts().size(), 1u) << "told once a start";
            EXPECT_EQ(contents(appData), before);
            EXPECT_EQ(permissionsOf(product()), c.folder);
            if (c.file) {
                EXPECT_EQ(permissionsOf(product() / "Preferences"), *c.file);
            }
        }
    }
}

// A read-only file whose values no setting takes cannot be repaired: every start finds them again. A host that
// quits before the start-up messages show keeps the reset message for the next start, which finds the same
// values: the dialog names each of them once.
TEST_F(PrefsLocation, AResetKeptFromAQuickQuitIsToldOnceWithTheSameResetFoundAgain) {
    putFile(product() / "Preferences", "qor-preferences 1\nreal \"snapDist\" -4\nint \"extrudeFillMode\" 9\n");
    AsOrdinaryUser user(appData);
    if (!user.usable()) GTEST_SKIP() << "cannot run as an ordinary user who may use " << appData;
    fs::permissions(product() / "Preferences", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string told = "Quorvane: Some preferences held values that no setting takes and were reset to their "
                             "defaults:\n\"snapDist\" was -4, now 3\n\"extrudeFillMode\" was 9, now 2";
    {
        coretest::PluginSession s(coretest::hostOptions(appData));
        ASSERT_TRUE(s.session.start());
        s.session.advanceClock(10);
        s.session.sendApplicationShutdown();
        s.session.sendShutdown();
    }
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        coretest::PluginSession s(coretest::hostOptions(appData));
        ASSERT_TRUE(s.session.start());
        EXPECT_EQ(s.session.alerts().size(), 1u) << "the read-only file, told at once";
        EXPECT_EQ(gGlobals.snapDist, 3);
        s.session.advanceClock(31);
        const QorHandle window = s.session.ui().window("Quorvane");
        ASSERT_TRUE(window && s.session.ui().widget(window)->visible);
        EXPECT_EQ(s.session.ui().widget(s.session.ui().findAt(window, 30, 30))->text, told);
        s.session.sendApplicationShutdown();
        s.session.sendShutdown();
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
