// The About box and the help panel, driven the way the host would: the About menu item, the dialog's
// buttons, the panel's buttons, links followed in the web view and the panel resized by the user.

#include "plugin_session.h"

#include "core/about.h"
#include "core/prefs.h"

#include "platform/host/net/network.h"
#include "platform/host/ui/interface.h"

#include <gtest/gtest.h>

namespace {

// Keep the slash at the end: the history test appends "tools/" straight to it.
const std::string kDocs = "https://www.morvain.com/documentation/quorvane-docs/";

// GoogleTest builds a new fixture for each test, so every test here starts with its own session.
class About : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a session
    // that did not start.
    void SetUp() override { ASSERT_TRUE(s.session.start()); }

    qorhost::Interface& ui() { return s.session.ui(); }
    // Opens the About box and clicks `button` in it (after reading the host line).
    void clickInAbout(const std::string& button, std::uint32_t modifiers = 0) {
        // The handler is set before the menu command because that command is what opens the box.
        // It leaves its findings in hostLine and stillOpen, which the tests read after the call.
        ui().onDialog("About Quorvane", [&, button, modifiers](qorhost::Interface& u, QorHandle d) {
            hostLine = u.widget(u.findAt(d, 25, 158))->text;
            // "enter", "escape" and "logo" are not button titles: they stand for the two keys and
            // a click at a point in the box. Other words are pressed as titles.
            if (button == "enter") u.pressOK(d);
            else if (button == "escape") u.pressCancel(d);
            else if (button == "logo") u.click(u.findAt(d, 150, 50), modifiers);
            else u.pressButton(d, button);
            // If the box is still the top modal window, the button did not end it. That is noted
            // first, then OK ends the box, so the next case can open it again.
            stillOpen = u.topModal() == d;
            if (stillOpen) u.pressOK(d);
        }, true);
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its own
        // checks.
        ASSERT_EQ(s.session.invokeMenu("Quorvane...", "About Morvain Plugins"), qorhost::Session::MenuResult::Invoked);
        // front() is evaluated just when the check fails, so it is not called on an empty list.
        EXPECT_TRUE(ui().failures().empty()) << ui().failures().front();
    }
    QorHandle panel() { return ui().window("Quorvane Help"); }
    bool panelVisible() { return ui().widget(panel())->visible; }
    QorHandle view() { return mv::gAbout->helpView.handle(); }
    std::string current() { return mv::gAbout->helpView.currentURL(); }
    double xOf(const std::string& button) { return ui().widget(ui().find(panel(), button))->frame.x; }

    coretest::PluginSession s{coretest::hostOptions(coretest::freshAppData("about"))};
    std::string hostLine;
    bool stillOpen = false;
};

}  // namespace

TEST_F(About, DialogShowsVersionAndHostAndEachButtonDoesItsJob) {
    const QorHandle d = ui().window("About Quorvane");
    ASSERT_NE(d, 0u);
    EXPECT_EQ(ui().widget(d)->frame.height, 288);
    EXPECT_EQ(ui().widget(ui().findAt(d, 25, 120))->text, "Version 25.1");
    EXPECT_EQ(ui().widget(ui().find(d, "Documentation"))->tooltip, "Open online documentation in your browser");

    const struct {
        const char* button;
        std::string page;  // loaded into the help panel, "" for none
        bool staysOpen;
    } cases[] = {
        {"enter", "", false},      {"escape", "", false},
        {"Documentation", kDocs, false}, {"Support", "https://www.morvain.com/support/", false},
        {"logo", "https://www.morvain.com", false}, {"Acknowledgements", "", true},
    };
    // Loads and alerts pile up over the cases, so each pass compares with the counts taken before
    // its own click.
    for (const auto& c : cases) {
        // Hidden before each click, so a panel shown by the case before cannot pass for one shown
        // by this button.
        ui().closeWindow(panel());
        const std::size_t loads = ui().webLoads().size();
        const std::size_t alerts = s.session.alerts().size();
        clickInAbout(c.button);
        EXPECT_EQ(hostLine, "Adobe Illustrator - 29.0") << c.button;
        EXPECT_EQ(stillOpen, c.staysOpen) << c.button;
        EXPECT_EQ(panelVisible(), !c.page.empty()) << c.button;
        if (!c.page.empty()) EXPECT_EQ(ui().webLoads().back(), c.page) << c.button;
        else EXPECT_EQ(ui().webLoads().size(), loads) << c.button;
        // Acknowledgements is the one case that keeps the box open, and the one that must add an
        // alert. The others must add none.
        EXPECT_EQ(s.session.alerts().size(), alerts + (c.staysOpen ? 1 : 0)) << c.button;
    }
    EXPECT_EQ(s.session.alerts().back().text, "This product was built using Hot Door CORE ; (https://www.hotdoor.com)");
}

TEST_F(About, HostLineWithoutVersionTextAndAnAboutGroupSharedWithAnotherPlugin) {
    s.session.stop();
    auto options = coretest::hostOptions(coretest::freshAppData("about-shared"));
    // Without a version text the line must end after the host's name, with no dash left behind.
    options.versionText.clear();
    coretest::PluginSession other(options);
    // The group is added before the plug-in starts, as if another plug-in had made it first. The
    // plug-in must then join it instead of adding a second one of the same name.
    const QorHandle shared = other.host().menus().addGroup(nullptr, 10, 0, "About Morvain Plugins", 1);
    ASSERT_TRUE(other.session.start());
    std::size_t groups = 0;
    // Each comparison adds 0 or 1, so this counts the groups with that name.
    for (const auto& g : other.host().menus().groups()) groups += g.name == "About Morvain Plugins";
    EXPECT_EQ(groups, 1u);
    const auto* item = other.host().menus().findItem("Quorvane...", "About Morvain Plugins");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->group, shared);
    other.session.ui().onDialog("About Quorvane", [&](qorhost::Interface& u, QorHandle d) {
        hostLine = u.widget(u.findAt(d, 25, 158))->text;
        u.pressOK(d);
    });
    other.session.invokeMenu("Quorvane...", "About Morvain Plugins");
    EXPECT_EQ(hostLine, "Adobe Illustrator");
    other.session.stop();
    EXPECT_NE(other.host().menus().group(shared), nullptr) << "another plug-in's group stays";
}

TEST_F(About, CheckForUpdatesClosesTheBoxAndAsksTheSite) {
    clickInAbout("Check for updates");
    EXPECT_FALSE(stillOpen);
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(s.session.network().requested().empty());
    EXPECT_EQ(s.session.network().requested().back(), "https://www.morvain.com/check/currentversion.php?p=QRVN23");
    // Lets the request finish before the fixture and its session are destroyed.
    s.session.network().waitForCompletions();
}

TEST_F(About, HelpPanelLayoutFollowsItsSize) {
    const struct {
        double w, h;
        // Close starts 86 from the right edge (500 - 86 = 414, 336 - 86 = 250). Open in browser
        // starts 24 left of the middle (250 - 24 = 226, 168 - 24 = 144).
        double openX, closeX;
    } cases[] = {{500, 506, 226, 414}, {336, 300, 144, 250}, {200, 100, 144, 250}};  // the last is held at the minimum
    ui().showWindow(panel());
    for (const auto& c : cases) {
        ASSERT_TRUE(ui().resizeWindow(panel(), c.w, c.h));
        // Read back and not taken from the case, since the last case asks for less than the panel
        // allows.
        const double h = ui().widget(panel())->frame.height;
        const auto& v = ui().widget(view())->frame;
        EXPECT_EQ(v.x, 0);
        EXPECT_EQ(v.y, 0);
        EXPECT_EQ(v.width, ui().widget(panel())->frame.width);
        // The bottom 36 belong to the buttons: at height 506 the view ends at 470 and the buttons
        // start at 476.
        EXPECT_EQ(v.height, h - 36);
        for (const char* b : {"<", "Home", ">", "Open in browser", "Close"})
            EXPECT_EQ(ui().widget(ui().find(panel(), b))->frame.y, h - 30) << b;
        // These three keep their distance from the left edge at every width.
        EXPECT_EQ(xOf("<"), 6);
        EXPECT_EQ(xOf("Home"), 32);
        EXPECT_EQ(xOf(">"), 118);
        EXPECT_EQ(xOf("Open in browser"), c.openX);
        EXPECT_EQ(xOf("Close"), c.closeX);
    }
}

TEST_F(About, HistoryHomeAndOpenInBrowser) {
    ui().showWindow(panel());
    EXPECT_EQ(current(), kDocs);
    const std::string tools = kDocs + "tools/";
    ASSERT_TRUE(ui().followLink(view(), tools));
    ASSERT_TRUE(ui().click(ui().find(panel(), "<")));
    EXPECT_EQ(current(), kDocs);
    // Forward has a page to go to just because the step back came first.
    ASSERT_TRUE(ui().click(ui().find(panel(), ">")));
    EXPECT_EQ(current(), tools);

    ASSERT_TRUE(ui().click(ui().find(panel(), "Home")));
    EXPECT_EQ(ui().webLoads().back(), kDocs);
    ASSERT_TRUE(ui().click(ui().find(panel(), "Home"), kQorAltKey));
    const auto& loads = ui().webLoads();
    // The plain click on Home loads the start page, and the click with Alt adds a reload after it,
    // not a second load of the address.
    EXPECT_EQ(std::vector<std::string>(loads.end() - 2, loads.end()), (std::vector<std::string>{kDocs, "reload"}));

    // The page reached through links is the one the browser gets; the panel goes away.
    ASSERT_TRUE(ui().followLink(view(), tools));
    const int focusBefore = ui().focusReturns();
    ASSERT_TRUE(ui().click(ui().find(panel(), "Open in browser")));
    ASSERT_FALSE(s.host().openedURLs.empty());
    EXPECT_EQ(s.host().openedURLs.back(), tools);
    EXPECT_FALSE(panelVisible());
    EXPECT_GT(ui().focusReturns(), focusBefore);

    // Shown again because Open in browser hid it. Otherwise the check after Close would pass
    // without Close doing anything.
    ui().showWindow(panel());
    ASSERT_TRUE(ui().click(ui().find(panel(), "Close")));
    EXPECT_FALSE(panelVisible());
}

TEST_F(About, OnlyWebPagesAreShownOrOpened) {
    ui().showWindow(panel());
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ms-settings:display", "ftp://x.org/",
                            "https:///nohost", "data:text/html,hi"}) {
        // Each address is tried both as a followed link and as a direct load, as the two are
        // separate ways into the view. Neither may move it off the start page.
        EXPECT_FALSE(ui().followLink(view(), bad)) << bad;
        mv::gAbout->helpView.load(bad);
        EXPECT_EQ(current(), kDocs) << bad;
    }
    // The scheme is matched without regard to case.
    EXPECT_TRUE(ui().followLink(view(), "HTTP://www.morvain.com/a"));
    const std::size_t opened = s.host().openedURLs.size();
    ui().click(ui().find(panel(), "Open in browser"));
    EXPECT_EQ(s.host().openedURLs.size(), opened + 1);

    // These fail for their scheme, for lacking the two slashes, or for having no host after them.
    for (const char* bad : {"file:///etc/passwd", "mailto:a@b.c", "http:x", "https://"})
        EXPECT_FALSE(mv::About::isWebAddress(bad)) << bad;
    for (const char* good : {"https://www.morvain.com", "http://127.0.0.1:8080/x?y#z"})
        EXPECT_TRUE(mv::About::isWebAddress(good)) << good;
}

// Does not use the fixture, whose SetUp starts the session: the panel must be marked as shown
// before the start.
TEST(AboutRestored, APanelShownAtStartGetsTheStartPageAgain) {
    coretest::PluginSession s{coretest::hostOptions(coretest::freshAppData("about-restored"))};
    s.session.ui().restorePanelAsShown("Quorvane Help");
    ASSERT_TRUE(s.session.start());
    const auto& loads = s.session.ui().webLoads();
    // The whole list is compared, so a third load or any other page would fail as well.
    EXPECT_EQ(loads, (std::vector<std::string>{kDocs, kDocs}));
}
