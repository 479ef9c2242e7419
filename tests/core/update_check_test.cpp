// The update check against a web server on this machine that stands in for the maker's site: the automatic
// check on the host's clock, the manual check from the About box, the Update dialog and the download address.

#include "plugin_session.h"

#include "core/about.h"
#include "core/prefs.h"
#include "core/update_reply.h"

#include "platform/framework/date.h"
#include "platform/host/net/network.h"
#include "platform/host/ui/interface.h"
#include "tests/platform/host/net_loopback_server.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The fastener library's first install asks the same site for its archive; those requests are not the
// update check's.
std::size_t countUpdateChecks(const std::vector<std::string>& requests) {
    return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(), [](const std::string& r) {
        return r.find("QuorvaneFasteners.zip") == std::string::npos;
    }));
}

const std::string kCheck = "/check/currentversion.php?p=QRVN23";
const std::string kUnsupported = "This version of Quorvane is not currently supported.";

class UpdateCheck : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.ready()); }
    std::size_t updateChecks() const { return countUpdateChecks(server.received()); }
    void TearDown() override {
        if (s) s->session.stop();
    }

    // A host started on a fresh folder (a first run: a check is due) with the site served here.
    void startHost(const std::string& name) {
        s = std::make_unique<coretest::PluginSession>(coretest::hostOptions(coretest::freshAppData(name)));
        s->session.network().settings().siteBase = server.base();
        ASSERT_TRUE(s->session.start());
        // What the user does in the Update dialog: read it, then `dialogAction`.
        ui().onDialog("Update Quorvane", [this](qorhost::Interface& u, QorHandle d) {
            shown.push_back(mv::gPrefs->updateLabel.text());
            if (dialogAction) dialogAction(u, d);
            else u.pressButton(d, "Not Now");
        });
    }
    qorhost::Interface& ui() { return s->session.ui(); }
    qorhost::Network& net() { return s->session.network(); }
    void reply(int status, const std::string& body, double delay = 0) { server.on(kCheck, {status, body, delay}); }
    // Past the 30-second mark, so messages show at once as alerts.
    void pastStartup() { s->session.advanceClock(31); }
    void automaticCheck() {
        s->session.advanceClock(91);
        ASSERT_TRUE(net().waitForCompletions());
    }
    void manualCheck() {
        ui().onDialog("About Quorvane", [](qorhost::Interface& u, QorHandle d) { u.pressButton(d, "Check for updates"); }, true);
        s->session.invokeMenu("Quorvane...", "About Morvain Plugins");
        ASSERT_TRUE(net().waitForCompletions());
    }
    std::vector<std::string> alertTexts() const {
        std::vector<std::string> out;
        for (const auto& a : s->session.alerts()) out.push_back(a.text);
        return out;
    }
    std::string dueIn(int days) const { return hdi::core::Date::today().plusDays(days).format("Y-m-d"); }

    nettest::LoopbackServer server;
    std::unique_ptr<coretest::PluginSession> s;
    std::vector<std::string> shown;
    std::function<void(qorhost::Interface&, QorHandle)> dialogAction;
};

}  // namespace

TEST(UpdateReply, OnlyAVersionNumberIsAnAnswer) {
    using K = mv::UpdateReply::Kind;
    const struct {
        const char* body;
        K kind;
    } cases[] = {
        {"25.2", K::Version},       {" 25.10\r\n", K::Version}, {"3.0beta", K::Version}, {"\xEF\xBB\xBF" "26", K::Version},
        {"-1", K::Unsupported},     {"0", K::NotListed},        {"0.0", K::NotListed},   {"", K::Invalid},
        {"<html>Sign in to the hotel network</html>", K::Invalid}, {"25.2 beta", K::Invalid}, {"25.", K::Invalid},
        {"1234567890.1", K::Invalid}, {"25.2\x07", K::Invalid},  {"-2", K::Invalid},      {"nan", K::Invalid},
        {"404 Not Found", K::Invalid},
    };
    for (const auto& c : cases) EXPECT_EQ(mv::parseUpdateReply(c.body).kind, c.kind) << c.body;

    const auto own = mv::versionParts(mv::kOwnVersion);
    const struct {
        const char* version;
        int sign;
    } order[] = {{"25.10", 1}, {"25.9", 1}, {"25.1.1", 1}, {"26", 1}, {"25.1", 0}, {"25.01", 0}, {"25", -1}, {"3.0", -1}};
    for (const auto& o : order) {
        const int c = mv::compareVersions(mv::parseUpdateReply(o.version).parts, own);
        EXPECT_EQ((c > 0) - (c < 0), o.sign) << o.version;
    }
    EXPECT_EQ(mv::displayableText("25.2\x1b[31m\r\nred\x7f\xC2\x85\xff"), "25.2[31mred");
    EXPECT_EQ(mv::displayableText(std::string(100, 'x')).size(), 64u);
    EXPECT_EQ(mv::displayableText("\xC3\xA9\xC3\xA9", 3), "\xC3\xA9") << "cut between characters";
}

TEST_F(UpdateCheck, AutomaticCheckAnswersByTheReply) {
    const struct {
        int status;
        const char* body;
        const char* dialog;  // nullptr: no dialog
        const char* alert;   // nullptr: no message
    } cases[] = {
        {200, "25.1", nullptr, nullptr},
        {200, "25.2", "Quorvane update available: 25.2", nullptr},
        {200, "25.10\n", "Quorvane update available: 25.10", nullptr},
        {200, "3.0beta", nullptr, nullptr},
        {200, "-1", nullptr, "This version of Quorvane is not currently supported."},
        {200, "0", nullptr, "The plugin Quorvane is not currently listed. Please contact Support at https://www.morvain.com/support/."},
        {200, "<html><body>Please sign in to the hotel network</body></html>", nullptr, nullptr},
        {404, "not here", nullptr, nullptr},
        {500, "", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        shown.clear();
        reply(c.status, c.body);
        const std::size_t checks = updateChecks();
        startHost("update-auto");
        automaticCheck();
        // One check each start; the fastener library's first install asks the same server at about the same
        // time, in either order.
        EXPECT_EQ(updateChecks(), checks + 1);
        EXPECT_EQ(shown, c.dialog ? std::vector<std::string>{c.dialog} : std::vector<std::string>{});
        const auto alerts = alertTexts();
        ASSERT_EQ(alerts.size(), c.alert ? 2u : 1u);  // the first is the first run's display notice
        if (c.alert) {
            EXPECT_EQ(alerts.back(), c.alert);
        }
        // Only the dialog moves the due date; otherwise the check stays due for the next start.
        EXPECT_EQ(mv::gPrefs->vCheckDue, dueIn(c.dialog ? 30 : 0));
        EXPECT_EQ(mv::gPrefs->checkDue, c.dialog == nullptr);
        EXPECT_TRUE(ui().failures().empty());
        s->session.stop();
    }
}

TEST_F(UpdateCheck, AutomaticCheckRunsOnceAndOnlyWhenOnAndDue) {
    reply(200, "25.2");
    startHost("update-once");
    automaticCheck();
    s->session.advanceClock(200);
    net().waitForCompletions();
    EXPECT_EQ(updateChecks(), 1u);
    EXPECT_EQ(shown.size(), 1u);
    s->session.stop();

    // Not due until the date the dialog set: the next start asks nothing.
    coretest::PluginSession again(coretest::hostOptions(s->host().options().appDataFolder));
    again.session.network().settings().siteBase = server.base();
    ASSERT_TRUE(again.session.start());
    EXPECT_FALSE(mv::gPrefs->checkDue);
    again.session.advanceClock(100);
    EXPECT_EQ(updateChecks(), 1u);
    again.session.stop();
}

TEST_F(UpdateCheck, ManualCheckTellsTheUserEveryOutcome) {
    startHost("update-manual");
    pastStartup();
    const struct {
        int status;
        const char* body;
        const char* dialog;
        const char* alertStart;
    } cases[] = {
        {200, "25.1", "Your Quorvane plugin is up to date.", nullptr},
        {200, "3.0beta", "Your Quorvane plugin is up to date.", nullptr},
        {200, "0", "Your Quorvane plugin is up to date.", nullptr},
        {200, "-1", "This version of Quorvane is not currently supported.", nullptr},
        {200, "25.2", "Quorvane update available: 25.2", nullptr},
        {200, "", nullptr, "The software update check for the Quorvane plugin failed."},
        {200, "<html>proxy error</html>", nullptr, "The software update check for the Quorvane plugin failed."},
        {404, "not here", nullptr,
         "Unable to establish internet connection to check for Quorvane plugin update: The server answered with HTTP status 404."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        shown.clear();
        const std::size_t alerts = s->session.alerts().size();
        reply(c.status, c.body);
        manualCheck();
        EXPECT_EQ(shown, c.dialog ? std::vector<std::string>{c.dialog} : std::vector<std::string>{});
        ASSERT_EQ(s->session.alerts().size(), alerts + (c.alertStart ? 1 : 0));
        if (c.alertStart) {
            EXPECT_EQ(s->session.alerts().back().text.rfind(c.alertStart, 0), 0u) << s->session.alerts().back().text;
        }
    }
    EXPECT_TRUE(ui().failures().empty());
}

// A manual check while the automatic one is in flight asks the site once and tells the user once; the one
// request answers as the user's check, so an answer the automatic check keeps quiet about is told.
TEST_F(UpdateCheck, AManualCheckWhileTheAutomaticOneIsInFlightAsksOnce) {
    const struct {
        const char* body;
        const char* dialog;
    } cases[] = {{"25.2", "Quorvane update available: 25.2"}, {"25.1", "Your Quorvane plugin is up to date."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        shown.clear();
        reply(200, c.body, 0.3);
        startHost("update-overlap");
        const std::size_t checks = updateChecks();
        s->session.advanceClock(91);
        ASSERT_EQ(mv::gPrefs->requestsInFlight(), 1u);
        ui().onDialog("About Quorvane", [](qorhost::Interface& u, QorHandle d) { u.pressButton(d, "Check for updates"); }, true);
        s->session.invokeMenu("Quorvane...", "About Morvain Plugins");
        EXPECT_EQ(mv::gPrefs->requestsInFlight(), 1u);
        ASSERT_TRUE(net().waitForCompletions());
        EXPECT_EQ(mv::gPrefs->requestsInFlight(), 0u);
        EXPECT_EQ(shown, std::vector<std::string>{c.dialog});
        EXPECT_EQ(updateChecks(), checks + 1);
        // A check asked for once that one is answered asks again.
        manualCheck();
        EXPECT_EQ(updateChecks(), checks + 2);
        s->session.stop();
    }
}

TEST_F(UpdateCheck, ARequestInFlightAtShutDownIsDropped) {
    reply(200, "25.2", 0.3);
    startHost("update-shutdown");
    s->session.advanceClock(91);
    EXPECT_EQ(mv::gPrefs->requestsInFlight(), 1u);
    s->session.sendApplicationShutdown();
    EXPECT_EQ(mv::gPrefs->requestsInFlight(), 0u);
    net().waitForCompletions();
    s->session.advanceClock(100);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(ui().dialogsRun().empty());
}

// Only digits can be typed; the days are read as every numeric field reads its number: a number out of 1 to 180
// (however long) is told with the bounds and brought within them, a bound is taken as it stands, and an empty
// field is told and keeps the interval in force. Above 30 days the user is told that 30 is recommended.
TEST_F(UpdateCheck, DaysFieldTakesDigitsOnlyAndKeepsTheIntervalInRange) {
    reply(200, "25.2");
    startHost("update-days");
    pastStartup();
    const std::string valid = "Please enter a valid number of days between update checks.";
    const std::string range = "The days between update checks must be a whole number from 1 to 180.";
    const std::string recommended = "Update checks to this version of Quorvane are recommended at least every 30 days.";
    const struct {
        const char* typed;  // after clearing the field
        const char* button;
        int interval;
        std::vector<std::string> told;
    } cases[] = {
        {"0", "Not Now", 1, {range}},
        {"365", "Not Now", 180, {range, recommended}},
        {"45", "Not Now", 45, {recommended}},
        {"", "Not Now", 45, {valid}},
        {"1x2", "Not Now", 12, {}},
        {"99999999999999", "Not Now", 180, {range, recommended}},  // too large to read: still out of range
        {"1", "Not Now", 1, {}},
        {"180", "Not Now", 180, {recommended}},
        {"", "Get Update", 180, {valid}},
        {"0", "Get Update", 1, {range}},
        {"7", "Not Now", 7, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.button);
        dialogAction = [&](qorhost::Interface& u, QorHandle d) {
            const QorHandle field = mv::gPrefs->daysField.handle();
            u.setText(field, "");
            u.type(field, c.typed);
            u.pressButton(d, c.button);
        };
        const std::size_t alerts = s->session.alerts().size();
        manualCheck();
        EXPECT_EQ(mv::gPrefs->vCheckFreq, c.interval);
        EXPECT_EQ(mv::gPrefs->vCheckDue, dueIn(c.interval));
        const std::vector<std::string> all = alertTexts();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(alerts), all.end()), c.told);
        // The field shows the interval in force the next time the dialog opens.
        EXPECT_EQ(mv::gPrefs->daysText, std::to_string(c.interval));
    }
    EXPECT_TRUE(ui().failures().empty());
    // The interval and due date are in the preferences file.
    s->session.stop();
    coretest::PluginSession again(coretest::hostOptions(s->host().options().appDataFolder));
    ASSERT_TRUE(again.session.start());
    EXPECT_EQ(mv::gPrefs->vCheckFreq, 7);
    EXPECT_EQ(mv::gPrefs->vCheckDue, dueIn(7));
    again.session.stop();
}

TEST_F(UpdateCheck, TurningAutomaticChecksOffAsksForThoughtAndSticks) {
    reply(200, "25.2");
    startHost("update-autooff");
    pastStartup();
    dialogAction = [&](qorhost::Interface& u, QorHandle d) {
        u.click(mv::gPrefs->autoCheckBox.handle());
        EXPECT_FALSE(u.widget(mv::gPrefs->daysField.handle())->enabled);
        u.pressButton(d, "Not Now");
    };
    manualCheck();
    EXPECT_FALSE(mv::gPrefs->autoVCheck);
    EXPECT_EQ(s->session.alerts().back().text.rfind("Are you sure you want to disable this?", 0), 0u);
}

TEST_F(UpdateCheck, GetUpdateOpensTheDownloadAndEscapeNeverDoes) {
    reply(200, "25.2");
    startHost("update-get");
    pastStartup();
    const std::string folder = "https://www.morvain.com/software/plugins/";
    const struct {
        const char* action;
        std::uint32_t modifiers;
        std::string opened;  // "" for no download
    } cases[] = {
        {"escape", 0, ""},
        {"Get Update", 0, folder + "win/Quorvane23-29x64.zip"},
        {"Get Update", kQorAltKey, folder + "win_beta/Quorvane23-29x64_beta.zip"},
        {"enter", 0, folder + "win/Quorvane23-29x64.zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        dialogAction = [&](qorhost::Interface& u, QorHandle d) {
            if (std::string(c.action) == "escape") u.pressCancel(d);
            else if (std::string(c.action) == "enter") u.pressOK(d);
            else u.click(u.find(d, c.action), c.modifiers);
        };
        const std::size_t opened = s->host().openedURLs.size();
        const std::size_t received = updateChecks();
        manualCheck();
        EXPECT_EQ(s->host().openedURLs.size(), opened + (c.opened.empty() ? 0 : 1));
        if (!c.opened.empty()) {
            EXPECT_EQ(s->host().openedURLs.back(), c.opened);
            // The browser gets the address after the site was reached (here it has no such file: 404).
            EXPECT_EQ(updateChecks(), received + 2);
        }
    }
    EXPECT_TRUE(ui().failures().empty());
}
