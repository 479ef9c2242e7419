// Messages raised during start-up wait and are shown together 30 seconds after start; later ones at once.

#include "plugin_session.h"

#include "core/global_settings.h"
#include "core/prefs.h"
#include "core/startup_messages.h"

#include "platform/host/net/network.h"
#include "platform/host/ui/interface.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

const std::string kWelcome =
    "Welcome to Quorvane! \n\nPlease note that the plugin's About Box has buttons for online documentation and support.";

const qorhost::WidgetRecord* messagesWindow(qorhost::Session& s) {
    return s.ui().widget(s.ui().window("Quorvane"));
}

std::string messagesText(qorhost::Session& s) {
    const qorhost::WidgetRecord* view = s.ui().widget(s.ui().findAt(s.ui().window("Quorvane"), 30, 30));
    EXPECT_EQ(view->kind, kQorTextViewWidget);
    return view->text;
}

}  // namespace

TEST(StartupMessages, FirstRunWelcomeAndLaterMessagesShowTogetherAt30Seconds) {
    const std::string appData = coretest::freshAppData("messages-first");
    {
        coretest::PluginSession s(coretest::hostOptions(appData));
        ASSERT_TRUE(s.session.start());
        // Posted after the dialog was built and before it shows: it is not lost.
        s.host().runEvent([] { mv::postMessage("Second message"); });
        s.session.advanceClock(29);
        EXPECT_FALSE(messagesWindow(s.session)->visible);
        s.session.advanceClock(2);
        const qorhost::WidgetRecord* w = messagesWindow(s.session);
        ASSERT_TRUE(w->visible);
        EXPECT_EQ(messagesText(s.session), kWelcome + "\n\nSecond message");
        EXPECT_TRUE(gGlobals.startupMessages.empty());
        const QorHandle ok = s.session.ui().find(s.session.ui().window("Quorvane"), "OK");
        const auto& f = s.session.ui().widget(ok)->frame;
        EXPECT_EQ(std::vector<double>({f.x, f.y, f.width}), std::vector<double>({230, 170, 80}));
        EXPECT_EQ(w->frame.width, 330);
        EXPECT_EQ(w->frame.height, f.y + f.height + 20);

        // From now on a message is an alert of its own.
        const std::size_t alerts = s.session.alerts().size();
        s.host().runEvent([] { mv::postMessage("Later"); });
        ASSERT_EQ(s.session.alerts().size(), alerts + 1);
        EXPECT_EQ(s.session.alerts().back().text, "Later");
        ASSERT_TRUE(s.session.ui().click(ok));
        EXPECT_FALSE(messagesWindow(s.session)->visible);
        s.session.stop();
    }
    // Not a first run: no welcome, nothing shown at 30 seconds.
    coretest::PluginSession s(coretest::hostOptions(appData));
    ASSERT_TRUE(s.session.start());
    EXPECT_FALSE(mv::gPrefs->firstRun);
    s.session.advanceClock(31);
    EXPECT_FALSE(messagesWindow(s.session)->visible);
    EXPECT_TRUE(gGlobals.startupMessagesShown);
    s.session.stop();
}

TEST(StartupMessages, TimersDoNothingOnceTheHostShutsDown) {
    coretest::PluginSession s(coretest::hostOptions(coretest::freshAppData("messages-shutdown")));
    ASSERT_TRUE(s.session.start());
    s.session.advanceClock(10);
    s.session.sendApplicationShutdown();
    s.session.advanceClock(100);
    EXPECT_FALSE(messagesWindow(s.session) && messagesWindow(s.session)->visible);
    // The fastener library's first install may ask for its archive; no update check is made.
    for (const std::string& r : s.session.network().requested())
        EXPECT_EQ(r.find("QRVN23"), std::string::npos) << "no update check after shut-down: " << r;
    EXPECT_FALSE(gGlobals.startupMessagesShown);
}

// Preferences that held values no setting takes are told with the other start-up messages, in the dialog
// 30 seconds after start, not over the host's start; the preferences file's own alerts still show at once.
TEST(StartupMessages, ResetPreferencesWaitForTheDialogFileAlertsShowAtOnce) {
    const std::string lines =
        "Quorvane: Some lines of the preferences file could not be used as they stand; the other settings were "
        "read:\n";
    const struct {
        const char* what;
        std::string file;        // the preferences file at start
        const char* alertNow;    // the alert shown at start, or nullptr
        std::string inDialog;    // what the dialog shows at 30 seconds from its start, or empty: no dialog
        double snap;             // snapDist then
        int fill;                // extrudeFillMode then
    } cases[] = {
        {"values out of range", "qor-preferences 1\nreal \"snapDist\" -4\nint \"extrudeFillMode\" 9\n", nullptr,
         "Quorvane: Some preferences held values that no setting takes and were reset to their defaults:\n"
         "\"snapDist\" was -4, now 3\n\"extrudeFillMode\" was 9, now 2\n\nSecond message",
         3, 2},
        {"no preferences file", "PK\x03\x04 zip bytes\n",
         "Quorvane: There was an error loading the preferences file. Please report this as a bug.", "", 3, 2},
        // Each line that cannot be used is told; its key alone takes its default, the rest is read.
        {"a line that cannot be read", "qor-preferences 1\nreal \"snapDist\" banana\nint \"extrudeFillMode\" 3\n",
         nullptr,
         lines + "line 2 (real \"snapDist\" banana): its value is not a number; \"snapDist\" starts from its default\n"
                 "The file as it was is kept as \"",
         3, 3},
        {"lines of every kind",
         "qor-preferences 1\nreal \"snapDist\" 4\nbool \"useRefPts\" yes\nstring \"scaleUnits\" mm\nflag \"copyArt\" "
         "true\nreal \"snapDist\" 5\nthis is no line\nbool \"useRefPtz\" true\n",
         nullptr,
         lines + "line 2: \"snapDist\" is given again on line 6, which is used\n"
                 "line 3 (bool \"useRefPts\" yes): its value is not true or false; \"useRefPts\" starts from its "
                 "default\n"
                 "line 4 (string \"scaleUnits\" mm): its text cannot be read; \"scaleUnits\" starts from its default\n"
                 "line 5 (flag \"copyArt\" true): its type \"flag\" is none a preferences file holds; \"copyArt\" starts "
                 "from its default\n"
                 "line 7 (this is no line): its key cannot be read; it is left out\n"
                 "\"useRefPtz\" is no setting of Quorvane; it is kept in the file as it is\n"
                 "The file as it was is kept as \"",
         5, 2},
        // A line is told once, with what becomes of its key: a later line that is used or cannot be read, the
        // default, or no setting of that name at all.
        {"lines of keys given again or named by no setting",
         "qor-preferences 1\nstring \"scaleUnits\" \"in\nfrobnicate \"xyz\" 1\nreal \"snapDist\" 4\n"
         "real \"snapDist\" five\nstring \"scaleUnits\" \"x\"\nreal \"lightTrun\" nope\nint \"extrudeFillMode\" 1\n"
         "int \"extrudeFillMode\" x\nint \"extrudeFillMode\" 3\n",
         nullptr,
         lines + "line 2 (string \"scaleUnits\" \"in): its text cannot be read; \"scaleUnits\" is given again on line 6, "
                 "which is used\n"
                 "line 3 (frobnicate \"xyz\" 1): its type \"frobnicate\" is none a preferences file holds; no setting "
                 "is called \"xyz\", and the line is skipped\n"
                 "line 4: \"snapDist\" is given again on line 5, which cannot be read\n"
                 "line 5 (real \"snapDist\" five): its value is not a number; \"snapDist\" starts from its default\n"
                 "line 7 (real \"lightTrun\" nope): its value is not a number; no setting is called \"lightTrun\", and "
                 "the line is skipped\n"
                 "line 8: \"extrudeFillMode\" is given again on line 10, which is used\n"
                 "line 9 (int \"extrudeFillMode\" x): its value is not a whole number; \"extrudeFillMode\" is given "
                 "again on line 10, which is used\n"
                 "The file as it was is kept as \"",
         3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string appData = coretest::freshAppData("messages-reset");
        const std::filesystem::path file = std::filesystem::path(appData) / "Morvain" / "Quorvane 23" / "Preferences";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << c.file;

        coretest::PluginSession s(coretest::hostOptions(appData));
        ASSERT_TRUE(s.session.start());
        // Another part of the plug-in has something to say during start-up too.
        s.host().runEvent([] { mv::postMessage("Second message"); });
        if (c.alertNow) {
            ASSERT_EQ(s.session.alerts().size(), 1u);
            EXPECT_EQ(s.session.alerts()[0].text.rfind(c.alertNow, 0), 0u) << s.session.alerts()[0].text;
        } else {
            EXPECT_TRUE(s.session.alerts().empty()) << s.session.alerts()[0].text;
        }
        EXPECT_EQ(gGlobals.snapDist, c.snap);
        EXPECT_EQ(gGlobals.extrudeFillMode, c.fill);
        s.session.advanceClock(29);
        EXPECT_FALSE(messagesWindow(s.session)->visible);
        s.session.advanceClock(2);
        ASSERT_TRUE(messagesWindow(s.session)->visible);
        const std::string text = messagesText(s.session);
        if (!c.inDialog.empty()) EXPECT_EQ(text.rfind(c.inDialog, 0), 0u) << text;
        else EXPECT_EQ(text, "Second message");
        EXPECT_EQ(s.session.alerts().size(), c.alertNow ? 1u : 0u) << "nothing is told twice";
        s.session.stop();
    }
}

namespace {

namespace fs = std::filesystem;

fs::path productFolder(const std::string& appData) { return fs::path(appData) / "Morvain" / "Quorvane 23"; }

void putFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The start-up messages dialog is shown at the 30-second mark with `expected` as its text: checked at 29
// and 31 seconds after the start.
void expectDialogAt30Seconds(qorhost::Session& s, const std::string& expected) {
    s.advanceClock(29);
    ASSERT_FALSE(messagesWindow(s)->visible);
    s.advanceClock(2);
    ASSERT_TRUE(messagesWindow(s)->visible);
    EXPECT_EQ(messagesText(s), expected);
}

const std::string kResetSnap =
    "Quorvane: Some preferences held values that no setting takes and were reset to their defaults:\n"
    "\"snapDist\" was -4, now 3";

}  // namespace

// A host that quits (or dies) before the 30-second mark has shown nothing: what it had to say waits in the
// preferences folder and is shown at the next start, once, first in the dialog.
TEST(StartupMessages, MessagesTheHostQuitBeforeShowingWaitForTheNextStart) {
    const struct {
        const char* what;
        const char* file;  // the preferences file at the first start, or nullptr: a first run
        std::string told;  // what the first start had to say
    } cases[] = {
        {"a value reset", "qor-preferences 1\nreal \"snapDist\" -4\n", kResetSnap},
        {"the first run's welcome", nullptr, kWelcome},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string appData = coretest::freshAppData("messages-kept");
        if (c.file) putFile(productFolder(appData) / "Preferences", c.file);
        {
            coretest::PluginSession s(coretest::hostOptions(appData));
            ASSERT_TRUE(s.session.start());
            s.session.advanceClock(10);
            const std::size_t alerts = s.session.alerts().size();
            s.session.stop();
            EXPECT_EQ(s.session.alerts().size(), alerts) << "nothing pops up while the host quits";
        }
        // The file was repaired at that start; the message was not shown.
        {
            coretest::PluginSession s(coretest::hostOptions(appData));
            ASSERT_TRUE(s.session.start());
            EXPECT_FALSE(mv::gPrefs->firstRun);
            s.host().runEvent([] { mv::postMessage("This start's own message"); });
            expectDialogAt30Seconds(s.session, c.told + "\n\nThis start's own message");
            EXPECT_TRUE(s.session.alerts().empty());
            EXPECT_FALSE(fs::exists(productFolder(appData) / "Start-up messages")) << "nothing waits once shown";
            s.session.stop();
        }
        // Never twice.
        coretest::PluginSession s(coretest::hostOptions(appData));
        ASSERT_TRUE(s.session.start());
        s.session.advanceClock(31);
        EXPECT_FALSE(messagesWindow(s.session)->visible);
        EXPECT_TRUE(s.session.alerts().empty());
        s.session.stop();
    }
}

// The messages wait on disk from the start, so a host that dies without shutting down loses them neither.
TEST(StartupMessages, AHostThatDiesBeforeTheDialogLosesNoMessage) {
    const std::string appData = coretest::freshAppData("messages-died");
    const std::string afterCrash = coretest::freshAppData("messages-died-disk");
    putFile(productFolder(appData) / "Preferences", "qor-preferences 1\nreal \"snapDist\" -4\n");
    {
        coretest::PluginSession s(coretest::hostOptions(appData));
        ASSERT_TRUE(s.session.start());
        s.session.advanceClock(10);
        // What the disk holds if the host dies now.
        fs::copy(appData, afterCrash, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        s.session.stop();
    }
    coretest::PluginSession s(coretest::hostOptions(afterCrash));
    ASSERT_TRUE(s.session.start());
    expectDialogAt30Seconds(s.session, kResetSnap);
    s.session.stop();
    fs::remove_all(afterCrash);
}

// Where nothing can be kept for the next start, messages not shown yet are told as the host quits, once.
TEST(StartupMessages, MessagesThatCannotBeKeptAreToldAsTheHostQuits) {
    const struct {
        const char* what;
        const char* inTheWay;        // a file put at this path under the application data folder
        std::size_t alertsAtStart;   // the preferences folder's own alerts
    } cases[] = {
        {"no preferences folder", "Morvain/Quorvane 23", 2},
        {"a folder where the messages would wait", "Morvain/Quorvane 23/Start-up messages/mine.txt", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string appData = coretest::freshAppData("messages-unkept");
        putFile(fs::path(appData) / c.inTheWay, "the user's own\n");
        if (c.alertsAtStart == 0) putFile(productFolder(appData) / "Preferences", "qor-preferences 1\n");
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            coretest::PluginSession s(coretest::hostOptions(appData));
            ASSERT_TRUE(s.session.start());
            ASSERT_EQ(s.session.alerts().size(), c.alertsAtStart);
            if (run == 0) s.host().runEvent([] { mv::postMessage("Something to say"); });
            s.session.advanceClock(10);
            s.session.stop();
            ASSERT_EQ(s.session.alerts().size(), c.alertsAtStart + (run == 0 ? 1 : 0));
            if (run == 0) {
                EXPECT_EQ(s.session.alerts().back().text, "Something to say");
            }
            EXPECT_EQ(fileText(fs::path(appData) / c.inTheWay), "the user's own\n");
        }
    }
}

// A kept file that does not read, or what lies in its place instead (a FIFO, a link to a device or to somebody
// else's file): what can be read is shown, the thing is set aside without a byte of a FIFO or a device read, and
// the user is told. The next start keeps its messages there again.
TEST(StartupMessages, AKeptFileThatDoesNotReadIsToldAndSetAside) {
    const struct {
        const char* what;
        std::function<void(const fs::path& kept, const fs::path& elsewhere)> put;
        const char* shown;  // what of it is shown before the word about it
        fs::file_type setAsideAs;
    } cases[] = {
        {"a damaged file",
         [](const fs::path& kept, const fs::path&) {
             putFile(kept, "qor-preferences 1\nstring \"2\" \"Second\"\nstring \"1\" \"First\"\nbanana\n");
         },
         "First\n\nSecond\n\n", fs::file_type::regular},
        {"a FIFO", [](const fs::path& kept, const fs::path&) { ASSERT_EQ(::mkfifo(kept.c_str(), 0600), 0); }, "",
         fs::file_type::fifo},
        {"a link to a device", [](const fs::path& kept, const fs::path&) { fs::create_symlink("/dev/zero", kept); }, "",
         fs::file_type::symlink},
        {"a link to somebody else's file",
         [](const fs::path& kept, const fs::path& elsewhere) {
             putFile(elsewhere / "notes.txt", "somebody else's notes\n");
             fs::create_symlink(elsewhere / "notes.txt", kept);
         },
         "", fs::file_type::symlink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string appData = coretest::freshAppData("messages-damaged");
        const fs::path kept = productFolder(appData) / "Start-up messages";
        putFile(productFolder(appData) / "Preferences", "qor-preferences 1\n");
        c.put(kept, fs::path(appData) / "elsewhere");
        {
            coretest::PluginSession s(coretest::hostOptions(appData));
            ASSERT_TRUE(s.session.start());
            expectDialogAt30Seconds(s.session, std::string(c.shown) +
                                                   "Quorvane: Some messages kept from the last start could not be "
                                                   "read. The file was kept as \"" +
                                                   kept.string() + ".unreadable\".");
            EXPECT_EQ(fs::symlink_status(kept.string() + ".unreadable").type(), c.setAsideAs);
            EXPECT_FALSE(fs::exists(fs::symlink_status(kept)));
            s.session.stop();
        }
        if (fs::exists(fs::path(appData) / "elsewhere" / "notes.txt")) {
            EXPECT_EQ(fileText(fs::path(appData) / "elsewhere" / "notes.txt"), "somebody else's notes\n");
        }
        // The place is free: a message of the next start that the host quits before showing waits there.
        {
            coretest::PluginSession s(coretest::hostOptions(appData));
            ASSERT_TRUE(s.session.start());
            s.host().runEvent([] { mv::postMessage("Something to say"); });
            s.session.stop();
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(kept)));
        }
    }
}
