// What the post-start-up builder makes besides the panels' own controls: the panels by title, the first-run
// window and its way out, the text prompt, and the double-click test every readout shares.

#include "panels_fixture.h"

#include "core/about.h"
#include "core/prefs.h"

namespace {

using uitest::PanelsTest;

// A missing panel ends the test at once, while a wrong size is only recorded, so one run lists
// every panel whose frame differs from the table.
TEST_F(PanelsTest, EveryPanelStandsWithItsTitleAndSize) {
    struct Case {
        const char* title;
        double width, height;
    };
    const Case cases[] = {
        {"Quorvane Projection", 240, 210},    {"Quorvane Draw Settings", 240, 478},
        {"Quorvane Extrude", 240, 202},       {"Quorvane Transformations", 240, 429},
        {"Quorvane Auxiliary Projection", 240, 318}, {"Quorvane Lighting", 240, 278},
        {"Quorvane Information", 240, 170},
    };
    for (const Case& c : cases) {
        const QorHandle panel = ui().window(c.title);
        // Looking up an unknown title gives handle 0, which must be ruled out before the widget
        // record is dereferenced for its frame.
        ASSERT_NE(panel, 0u) << c.title;
        EXPECT_EQ(ui().widget(panel)->frame.width, c.width) << c.title;
        EXPECT_EQ(ui().widget(panel)->frame.height, c.height) << c.title;
    }
    const auto& bar = record(state().controlBar.window);
    EXPECT_EQ(bar.frame.width, 640);
    EXPECT_EQ(bar.frame.height, 32);
    // The least and greatest widths both equal the frame's 640, which leaves no range for resizing
    // the bar sideways.
    EXPECT_EQ(bar.minWidth, 640);
    EXPECT_EQ(bar.maxWidth, 640);
}

// The steps build on each other: the layout choice leaves the window open, the close button hides
// it, and only then is the clock moved to the scheduled close.
TEST_F(PanelsTest, FirstRunWindowClosesOnceAndShowsTheProjectionPanel) {
    ASSERT_TRUE(mv::gPrefs->firstRun);  // a fresh application folder
    const QorHandle setup = ui().window("Quorvane setup");
    ASSERT_NE(setup, 0u);
    const auto& w = *ui().widget(setup);
    EXPECT_TRUE(w.visible);
    // Sized to the last button's top + 44.
    const QorHandle close = ui().find(setup, "Close this window");
    ASSERT_NE(close, 0u);
    EXPECT_EQ(w.frame.height, ui().widget(close)->frame.y + 44);
    EXPECT_NE(ui().find(setup, "Thank you for trying Quorvane. This dialog will help you get started, and will not be "
                               "shown again."),
              0u);

    ASSERT_TRUE(ui().click(ui().find(setup, "Use simple Projection panel")));
    EXPECT_TRUE(gGlobals.compactProjPanel);
    EXPECT_TRUE(ui().widget(setup)->visible);  // left open

    // The Projection panel is closed first, so that finding it visible afterwards can only be the
    // work of the close button.
    ASSERT_TRUE(ui().closeWindow(state().projection.window.handle()));
    ASSERT_TRUE(ui().click(close));
    EXPECT_FALSE(ui().widget(setup)->visible);
    EXPECT_TRUE(record(state().projection.window).visible);
    // The getting-started page of the online documentation opens in the help panel.
    EXPECT_TRUE(mv::gAbout->helpPanel.visible());
    EXPECT_EQ(mv::gAbout->helpView.currentURL(),
              std::string(mv::mvBasePrefs::kSite) + "/documentation/quorvane-docs/getting-started-with-quorvane/");
    mv::gAbout->helpPanel.hide();
    // The scheduled close after 180 seconds finds it closed and only shows the Projection panel.
    ASSERT_TRUE(ui().closeWindow(state().projection.window.handle()));
    session.advanceClock(180);
    EXPECT_FALSE(ui().widget(setup)->visible);
    // The setup window was hidden already and would look the same had nothing run; the panel
    // coming back is what proves that the scheduled close took place.
    EXPECT_TRUE(record(state().projection.window).visible);
}

TEST_F(PanelsTest, TextPromptGivesTheTypedTextOrNothing) {
    // The answer has to be registered before askForText is called, because the dialog is answered
    // while that call runs. The prompt has no title, hence the empty string.
    ui().onDialog("", [](qorhost::Interface& ui, QorHandle dialog) {
        // The text field is found by its position in the dialog, so moving it in the layout means
        // changing these coordinates too.
        ui.setText(ui.findAt(dialog, 30, 45), "Lid preset");
        ui.pressOK(dialog);
    }, true);
    session.host().runEvent([&] { plugin().askForText("Name of the preset:", "Preset 1"); });
    EXPECT_EQ(state().textPromptLabel.text(), "Name of the preset:");
    // The typed text is read from the shared field after the dialog has closed, and it has
    // replaced the proposed "Preset 1".
    EXPECT_EQ(state().textPromptField.text(), "Lid preset");

    ui().onDialog("", [](qorhost::Interface& ui, QorHandle dialog) { ui.pressCancel(dialog); }, true);
    session.host().runEvent([&] { plugin().askForText("Name of the preset:", "Preset 2"); });
    // Cancelling leaves the field empty: neither the proposed "Preset 2" nor "Lid preset" from the
    // earlier prompt may remain, or a caller would take it for an answer.
    EXPECT_EQ(state().textPromptField.text(), "");
    EXPECT_TRUE(ui().failures().empty());
}

TEST_F(PanelsTest, EveryClickStoresItsTimeForTheNextDoubleClick) {
    // Clicks at 0, 0.2, 0.4 and 1.0 seconds: the second and third are double clicks, the last is not.
    const std::pair<double, bool> clicks[] = {{5, false}, {0.2, true}, {0.2, true}, {0.6, false}};
    for (const auto& [after, isDouble] : clicks) {
        // The first step of 5 seconds puts the click well clear of anything clicked while the
        // fixture was set up.
        session.advanceClock(after);
        bool got = false;
        // Asking also stores the time of this click. The third click is 0.2 s after the second and
        // 0.4 s after the first; it counts as double because it is measured from the second, even
        // though that one already completed a double click.
        session.host().runEvent([&] { got = plugin().isDoubleClick(); });
        EXPECT_EQ(got, isDouble) << after;
    }
    // A click on a tool counts too: a readout clicked 0.2 s after it takes a double click.
    session.advanceClock(5);
    // Writing the shared time stands in for the click on a tool. It must come from the host's
    // clock, the one advanced below, for the difference to be 0.2 s.
    gGlobals.lastClickTime = session.host().clock().timeOfDay();
    session.advanceClock(0.2);
    ASSERT_TRUE(ui().closeWindow(state().projection.window.handle()));
    ASSERT_TRUE(click(state().controlBar[qor::bar::Readout]));
    EXPECT_TRUE(record(state().projection.window).visible);
}

}  // namespace

namespace {

TEST_F(PanelsTest, WindowMenuItemsShowAndHideThePanels) {
    const QorHandle extrude = state().extrude.window.handle();
    // The starting state is read, not assumed, so the test holds whether the panel begins shown or
    // hidden; two invocations must lead back to it.
    const bool shown = ui().widget(extrude)->visible;
    session.invokeMenu("Quorvane Extrude");
    EXPECT_NE(ui().widget(extrude)->visible, shown);
    session.invokeMenu("Quorvane Extrude");
    EXPECT_EQ(ui().widget(extrude)->visible, shown);

    // The flag has to be off before the command runs, since it decides whether the Lighting panel
    // is among those shown.
    gGlobals.showLightOptions = false;
    session.invokeMenu("Show all Quorvane panels");
    for (const char* title : {"Quorvane Projection", "Quorvane Draw Settings", "Quorvane Extrude",
                              "Quorvane Transformations", "Quorvane Auxiliary Projection", "Quorvane Information",
                              "Quorvane Fasteners"})
        EXPECT_TRUE(ui().widget(ui().window(title))->visible) << title;
    EXPECT_FALSE(ui().widget(ui().window("Quorvane Lighting"))->visible);
    EXPECT_TRUE(record(state().controlBar.window).visible);
}

}  // namespace

namespace {

TEST_F(PanelsTest, FirstRunWindowIsNotShownOnceThePreferencesExist) {
    // The window was never closed in the first run; the preferences file exists all the same.
    session.stop();
    ASSERT_TRUE(session.loadLinked(&PluginMain, "Quorvane"));
    ASSERT_TRUE(session.start());
    // The existing file alone decides this, not whether the user ever dismissed the window.
    EXPECT_FALSE(mv::gPrefs->firstRun);
    // Handle 0 means that the window was not built at all, which is stricter than being built and
    // hidden.
    EXPECT_EQ(ui().window("Quorvane setup"), 0u);
}

}  // namespace

namespace {

TEST_F(PanelsTest, PanelsAreHiddenAndDialogsDestroyedBeforeShutDown) {
    ASSERT_TRUE(record(state().projection.window).visible);
    const char* dialogs[] = {"Measurement History", "Define a projection zone", "Define a Common Point", "CADtools",
                             "Scale Art on Axis", "Rotate Art on Axis", "Shear Art on Axis", "Create Rectangle/Box",
                             "Create Ellipse/Cylinder", "Axonometric Move", "Create Primitive Object",
                             "Expand to axonometric", "Quorvane setup"};
    // Each dialog must exist beforehand, otherwise failing to find it after the shutdown would
    // prove nothing.
    for (const char* title : dialogs) ASSERT_NE(ui().window(title), 0u) << title;
    // The prompt has no title to search for and its wrapper is emptied by the shutdown, so the raw
    // handle is kept to ask the host about it later.
    const QorHandle prompt = state().textPromptDialog.handle();
    ASSERT_NE(ui().widget(prompt), nullptr);

    session.sendApplicationShutdown();
    // Panels are only hidden, so their records can still be read here, whereas the dialogs below
    // are gone from the host.
    EXPECT_FALSE(record(state().projection.window).visible);
    EXPECT_FALSE(record(state().controlBar.window).visible);
    for (const char* title : dialogs) EXPECT_EQ(ui().window(title), 0u) << title;
    EXPECT_EQ(ui().widget(prompt), nullptr);
    // The wrapper must let go of its handle as well, or the plug-in would still refer to a
    // destroyed window.
    EXPECT_TRUE(state().textPromptDialog.isEmpty());
}

}  // namespace
