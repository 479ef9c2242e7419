// Messages raised during start-up wait and are shown together 30 seconds after start; later ones at once.

#include "plugin_session.h"

#include "core/global_settings.h"
#include "core/prefs.h"
#include "core/startup_messages.h"

#include "platform/host/net/network.h"
#include "platform/host/ui/interface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
    const struct {
        const char* what;
        const char* file;        // the preferences file at start
        const char* alertNow;    // the alert shown at start, or nullptr
        const char* inDialog;    // a line the dialog shows at 30 seconds, or nullptr: no dialog
    } cases[] = {
        {"values out of range", "qor-preferences 1\nreal \"snapDist\" -4\nint \"extrudeFillMode\" 9\n", nullptr,
         "\n\"snapDist\" was -4, now 3\n\"extrudeFillMode\" was 9, now 2\n\nSecond message"},
        {"a file that cannot be read", "qor-preferences 1\nreal \"snapDist\" banana\n",
         "Quorvane: There was an error loading the preferences file. Please report this as a bug.", nullptr},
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
        EXPECT_EQ(gGlobals.snapDist, 3);
        EXPECT_EQ(gGlobals.extrudeFillMode, 2);
        s.session.advanceClock(29);
        EXPECT_FALSE(messagesWindow(s.session)->visible);
        s.session.advanceClock(2);
        ASSERT_TRUE(messagesWindow(s.session)->visible);
        const std::string text = messagesText(s.session);
        if (c.inDialog) {
            EXPECT_EQ(text.rfind("Quorvane: Some preferences held values that no setting takes and were reset to "
                                 "their defaults:\n",
                                 0),
                      0u)
                << text;
            EXPECT_NE(text.find(c.inDialog), std::string::npos) << text;
        } else {
            EXPECT_EQ(text, "Second message");
        }
        EXPECT_EQ(s.session.alerts().size(), c.alertNow ? 1u : 0u) << "nothing is told twice";
        s.session.stop();
    }
}
