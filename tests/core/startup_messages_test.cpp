// Messages raised during start-up wait and are shown together 30 seconds after start; later ones at once.

#include "plugin_session.h"

#include "core/global_settings.h"
#include "core/prefs.h"
#include "core/startup_messages.h"

#include "platform/host/net/network.h"
#include "platform/host/ui/interface.h"

#include <gtest/gtest.h>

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
