// Panels, the control bar, flyouts, modal and floating dialogs, custom widgets, web views and the clipboard.

#include "ui_fixture.h"

#include "platform/framework/alerts.h"
#include "platform/framework/illustrator.h"
#include "platform/framework/ui/clipboard_data.h"
#include "platform/framework/ui/control_bar.h"
#include "platform/framework/ui/custom_widget.h"
#include "platform/framework/ui/drawer.h"
#include "platform/framework/ui/floating_dialog.h"
#include "platform/framework/ui/label.h"
#include "platform/framework/ui/modal_dialog.h"
#include "platform/framework/ui/panel.h"
#include "platform/framework/ui/text_field.h"
#include "platform/framework/ui/web_view.h"
#include "platform/host/document/undo_history.h"
#include "platform/values/segpoint.h"

using namespace hdi::core;
using uitest::UiTest;

namespace {

using Windows = UiTest;

// The callback runs on the change from hidden to visible. The second show() finds the panel
// visible already and adds nothing; closing the panel and showing it again as the user does gives
// the second "shown".
TEST_F(Windows, PanelRunsItsShownCallbackEachTimeItBecomesVisible) {
    Panel panel("Quorvane Projection", {240, 220}, false, false,
                ImageIDs(19000, 19002, 19001, 0, 0, 19005, 19007, 19006, 0, 0));
    panel.setShownCallback(note("shown"));
    EXPECT_FALSE(panel.visible());
    panel.show();
    panel.show();
    ASSERT_TRUE(ui.closeWindow(panel.handle()));
    ASSERT_TRUE(ui.showWindow(panel.handle()));
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "shown"}));
    // This form of ImageIDs takes all ten slots in order, so the eighth argument is slot 7.
    EXPECT_EQ(panel.icon().ids[7], 19006);
    EXPECT_EQ(ui.window("Quorvane Projection"), panel.handle());
}

TEST_F(Windows, PanelRestoredAsShownIsVisibleFromTheStart) {
    // Must come before the panel is made: the host matches the title when the panel is created,
    // and a panel with another title starts hidden.
    ui.restorePanelAsShown("Quorvane Help");
    Panel help("Quorvane Help", {600, 800}, true, true, ImageIDs(20000, 20002, 20001, 20005, 20007, 20006));
    Panel other("Quorvane Lighting", {240, 220}, false, false, ImageIDs());
    EXPECT_TRUE(help.visible());
    EXPECT_FALSE(other.visible());
    // The two flags passed to the constructor are read back as option1() and option2().
    EXPECT_TRUE(help.option1() && help.option2());
    EXPECT_FALSE(other.option1() || other.option2());
}

TEST_F(Windows, UserResizeKeepsWithinTheLimitsAndRunsTheCallback) {
    Panel panel("Quorvane Fasteners", {240, 220}, true, true, ImageIDs());
    panel.setMinimumSize({240, 329});
    panel.setMaximumSize({360, 1000});
    std::vector<Size> seen;
    panel.setResizeCallback(makeCallback([&] { seen.push_back(panel.size()); }));
    // Set after the callback is bound, so the empty list shows that the callback was there and was
    // not run for a size the plug-in sets itself.
    panel.setSize({240, 445});
    EXPECT_TRUE(seen.empty()) << "the plug-in's own resizing is no user resize";
    panel.show();
    // Each side is limited on its own: width 100 is raised to 240 and height 2000 cut to 1000. The
    // next size, 300 by 500, lies within both limits and passes unchanged. The callback already
    // sees the limited size.
    ASSERT_TRUE(ui.resizeWindow(panel.handle(), 100, 2000));
    ASSERT_TRUE(ui.resizeWindow(panel.handle(), 300, 500));
    EXPECT_EQ(seen, (std::vector<Size>{{240, 1000}, {300, 500}}));

    // The smallest and largest width are both 640, so the width cannot change, and the height
    // stays 32 whatever the user asks for: the frame remains 100 + 640 = 740 by 100 + 32 = 132.
    ControlBar bar(Rect::fromOriginSize({100, 100}, {640, 32}), 640, 640);
    bar.setResizeCallback(note("bar resized"));
    bar.show();
    ASSERT_TRUE(ui.resizeWindow(bar.handle(), 900, 50));
    EXPECT_EQ(bar.frame(), Rect(100, 100, 740, 132));
}

TEST_F(Windows, FlyoutRunsItsUpdaterBeforeOpeningAndRefusesDisabledEntries) {
    Panel panel("Quorvane Lighting", {240, 220}, false, false, ImageIDs());
    // A title of "-" makes a separator, which still needs an ID of its own, here 2 and 4.
    Flyout flyout({{"1", "Use document settings"}, {"2", "-"}, {"3", "Save as defaults"}, {"4", "-"}});
    EXPECT_FALSE(flyout.appendEntry("3", "Twice")) << "ids are distinct, separators included";
    // The updater sets the entries' state from what holds at that moment, here whether the
    // clipboard is empty, so the same entry can be open to choice once and disabled the next time.
    flyout.setUpdateCallback(makeCallback([&] {
        log.push_back("update");
        flyout.setEntryEnabled("3", ui.clipboard().empty());
        flyout.setEntryChecked("1", true);
    }));
    flyout.setSelectionCallback(makeCallback([&] { log.push_back("chose " + flyout.chosenID()); }));
    panel.setFlyout(flyout);
    panel.show();

    // The entries returned are those after the updater has run, which is why the first is already
    // checked.
    const auto entries = ui.openFlyout(panel.handle());
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_TRUE(entries[1].separator);
    EXPECT_TRUE(entries[0].checked);
    ASSERT_TRUE(ui.chooseFlyout(panel.handle(), "Save as defaults"));
    ui.setClipboard("something");
    EXPECT_FALSE(ui.chooseFlyout(panel.handle(), "Save as defaults")) << "disabled by the updater just now";
    EXPECT_FALSE(ui.chooseFlyout(panel.handle(), "-"));
    // Opening gives one update, and the successful choice an update followed by "chose 3". The two
    // refused choices open the flyout too, so each adds an update without a selection.
    EXPECT_EQ(log, (std::vector<std::string>{"update", "update", "chose 3", "update", "update"}));
    EXPECT_EQ(panel.flyout(), flyout);
}

TEST_F(Windows, ModalDialogRunsTheScriptForItsTitle) {
    std::string answer;
    // The second flag of ButtonOptions says whether the button dismisses the dialog once its
    // handler has run. No title is passed, so the buttons get "OK" and "Cancel".
    ModalDialog dialog("Scale Art on Axis", {300, 200},
                       ModalDialog::ButtonOptions(true, true, note("ok handler")),
                       ModalDialog::ButtonOptions(true, true, note("cancel handler")));
    TextField field({20, 20}, 100, "100%");
    dialog.addWidget(field);
    EXPECT_EQ(dialog.defaultButton().text(), "OK");
    EXPECT_EQ(dialog.cancelButton().text(), "Cancel");

    // Scripts are registered before show(), because show() returns only when the dialog has ended;
    // the script runs inside that call and plays the user.
    ui.onDialog("Scale Art on Axis", [&](qorhost::Interface& u, QorHandle d) {
        EXPECT_TRUE(dialog.isRunning());
        // The field is found by the text it holds at the time, "100%", so this search has to come
        // before the text is changed.
        EXPECT_TRUE(u.enterText(u.find(d, "100%"), "50%"));
        EXPECT_TRUE(u.pressOK(d));
        EXPECT_FALSE(u.pressCancel(d)) << "an ended dialog takes no more clicks";
    });
    EXPECT_EQ(dialog.show(), ModalDialog::kDefaultButton);
    // The field keeps the entered text after the dialog has ended, so the plug-in can read it once
    // show() returns.
    EXPECT_EQ(field.text(), "50%");
    EXPECT_FALSE(dialog.isRunning());

    // A later script for the same title is used in place of the earlier one, so this run is
    // cancelled.
    ui.onDialog("Scale Art on Axis", [](qorhost::Interface& u, QorHandle d) { u.pressCancel(d); });
    EXPECT_EQ(dialog.show(), ModalDialog::kCancelButton);
    EXPECT_EQ(log, (std::vector<std::string>{"ok handler", "cancel handler"}));
    EXPECT_EQ(ui.dialogsRun().size(), 2u);
}

TEST_F(Windows, HandlerEndsTheDialogAndAnswersAnAlertFromTheQueue) {
    ModalDialog dialog("Define a projection zone", {280, 172});
    Button apply({20, 100}, "Apply", 110);
    dialog.addWidget(apply);
    apply.setClickCallback(makeCallback([&] {
        // The number given to endModal() becomes the result of show(), here 7, so a handler can
        // end the dialog with a code of its own.
        if (confirmAlert("Replace the zone?") == kAlertOK) dialog.endModal(7);
    }));
    // Answers are taken in the order they are queued: the first Apply gets Cancel and the dialog
    // stays, the second gets OK and ends it. Both alerts end up in the alert log.
    host.alerts().queueAnswer(kAlertCancel);
    host.alerts().queueAnswer(kAlertOK);
    ui.onDialog("Define a projection zone", [](qorhost::Interface& u, QorHandle d) {
        EXPECT_TRUE(u.pressButton(d, "Apply"));  // Cancel in the alert: the dialog stays
        EXPECT_TRUE(u.topModal() == d);
        EXPECT_TRUE(u.pressButton(d, "Apply"));
    });
    EXPECT_EQ(dialog.show(), 7);
    ASSERT_EQ(host.alerts().log().size(), 2u);
    EXPECT_EQ(host.alerts().log()[1].text, "Replace the zone?");
}

TEST_F(Windows, OnceScriptsComeFirstAndDialogsNest) {
    ModalDialog outer("Outer", {200, 100}, ModalDialog::ButtonOptions(true, true, note("outer ok")));
    ModalDialog inner("", {300, 50}, ModalDialog::ButtonOptions(true, true, note("inner ok"), ""),
                      ModalDialog::ButtonOptions(true, true, note("inner cancel"), ""));
    Button more({10, 10}, "More", 60);
    outer.addWidget(more);
    // Runs a second modal dialog from within the first one's handler, so inner.show() has to
    // return before the outer script goes on to its next press.
    more.setClickCallback(makeCallback([&] { inner.show(); }));

    ui.onDialog("", [](qorhost::Interface& u, QorHandle d) { u.pressCancel(d); });
    // The last argument makes the script run once. It is used before the lasting one although it
    // was registered later, and is then spent.
    ui.onDialog("", [](qorhost::Interface& u, QorHandle d) { u.pressOK(d); }, true);
    ui.onDialog("Outer", [&](qorhost::Interface& u, QorHandle d) {
        u.pressButton(d, "More");  // the once script: OK
        u.pressButton(d, "More");  // the lasting one: Cancel
        // With the inner dialog ended, the outer one takes clicks again, so "outer ok" comes last
        // in the log.
        u.pressOK(d);
    });
    outer.show();
    EXPECT_EQ(log, (std::vector<std::string>{"inner ok", "inner cancel", "outer ok"}));
}

TEST_F(Windows, ModalDialogShutsOutOtherWindows) {
    FloatingDialog floating("CADtools", {200, 100});
    Button elsewhere({10, 10}, "Elsewhere", 80);
    floating.addWidget(elsewhere);
    // The floating dialog is visible, so the open modal dialog is the one thing that keeps its
    // button out of reach; the text of the refusal is checked to make sure of the cause.
    floating.show();
    ModalDialog dialog("Create Arc", {200, 100}, ModalDialog::ButtonOptions(true, true, note("ok")));
    ui.onDialog("Create Arc", [&](qorhost::Interface& u, QorHandle d) {
        EXPECT_FALSE(u.click(elsewhere.handle()));
        EXPECT_NE(u.lastRefusal().find("outside the modal dialog"), std::string::npos);
        u.pressOK(d);
    });
    dialog.show();
    // After show() has returned, the same click goes through.
    EXPECT_TRUE(ui.click(elsewhere.handle()));
}

TEST_F(Windows, DialogLeftOpenOrWithoutScriptIsAFailure) {
    ModalDialog dialog("Axonometric Move", {200, 100}, ModalDialog::ButtonOptions(true, true, note("ok")));
    // Without a script the host records a failure and ends the dialog itself, so the test does not
    // hang waiting for a user.
    EXPECT_EQ(dialog.show(), ModalDialog::kEnded);
    // A script that returns without ending the dialog is the second kind of failure, and show()
    // gives the same kEnded.
    ui.onDialog("Axonometric Move", [](qorhost::Interface&, QorHandle) {});
    EXPECT_EQ(dialog.show(), ModalDialog::kEnded);
    ASSERT_EQ(ui.failures().size(), 2u);
    EXPECT_NE(ui.failures()[0].find("no script"), std::string::npos);
    EXPECT_NE(ui.failures()[1].find("left open"), std::string::npos);
    EXPECT_TRUE(log.empty()) << "no handler runs for a dialog the host closed";
    EXPECT_FALSE(dialog.isRunning());
    // These failures are expected and have to be cleared, because the fixture's TearDown() reports
    // whatever is left in the list as a test failure.
    ui.clearFailures();

    // The empty script for this title is still registered and would be run first; once it is gone,
    // the fallback gets the dialog.
    ui.clearDialogScripts();
    ui.fallbackScript = [](qorhost::Interface& u, QorHandle d) { u.pressOK(d); };
    EXPECT_EQ(dialog.show(), ModalDialog::kDefaultButton);
    EXPECT_TRUE(ui.failures().empty());
}

TEST_F(Windows, ButtonOptionsThatDoNotDismissLeaveTheDialogToTheHandler) {
    // The second flag is false, so OK runs its handler and the dialog stays open.
    ModalDialog dialog("Prompt", {300, 50}, ModalDialog::ButtonOptions(true, false, note("checked")));
    ui.onDialog("Prompt", [&](qorhost::Interface& u, QorHandle d) {
        u.pressOK(d);
        EXPECT_TRUE(dialog.isRunning());
        dialog.dismiss();
    });
    // dismiss() ends the dialog without a button's code, so show() gives kEnded although OK was
    // pressed.
    EXPECT_EQ(dialog.show(), ModalDialog::kEnded);
    EXPECT_EQ(log, (std::vector<std::string>{"checked"}));
}

TEST_F(Windows, CustomWidgetDrawsIntoARecordingAndFollowsTheMouse) {
    FloatingDialog window("Dial", {200, 200});
    CustomWidget dial(Rect(10, 10, 90, 90));
    window.addWidget(dial);
    window.show();
    std::vector<bool> pictures;
    // Color and line width are state that later shapes pick up; setting them records nothing. The
    // ellipse, the line, the polygon and the one picture that exists make the four operations
    // counted below.
    dial.setDrawCallback(makeCallback([&pictures] {
        hdi::pui::Drawer::setColor(Color::gray(0.5));
        hdi::pui::Drawer::ellipse(Rect(0, 0, 80, 80));
        hdi::pui::Drawer::setColor(Color::gray(0.25, 0.6));
        hdi::pui::Drawer::setLineWidth(2);
        hdi::pui::Drawer::line({40, 40}, {80, 40});
        // The two flags are closed and filled, as the recorded operation shows.
        hdi::pui::Drawer::polygon({{0, 0}, {5, 5}, {0, 10}}, true, true);
        pictures.push_back(hdi::pui::Drawer::image(18001, {2, 2}, 2));
        // The test plug-in's resources have no picture 13000: nothing is drawn, and the call says so.
        pictures.push_back(hdi::pui::Drawer::image(13000, {2, 2}, 1));
    }));
    std::vector<std::string> moves;
    // Builds a logging callback for one kind of event. The word is captured by value, since the
    // parameter is gone once record() returns, while moves and dial outlive the callbacks' use.
    // Just the x coordinates are logged, cut to whole numbers.
    const auto record = [&](const char* what) {
        return makeCallback([&, what] {
            moves.push_back(std::string(what) + " " + std::to_string(int(dial.mouseDownPoint().x)) + "->" +
                            std::to_string(int(dial.mousePoint().x)) + " buttons " +
                            std::to_string(Illustrator::mouseButtons()));
        });
    };
    dial.setMouseDownCallback(record("down"));
    dial.setDragCallback(record("drag"));
    dial.setMouseUpCallback(record("up"));
    dial.setMouseEnterCallback(note("enter"));
    dial.setMouseLeaveCallback(note("leave"));

    // Runs the draw callback and returns what it recorded.
    const auto ops = ui.render(dial.handle());
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].kind, qorhost::WidgetDrawOp::Ellipse);
    EXPECT_DOUBLE_EQ(ops[0].color.r, 0.5);
    EXPECT_EQ(ops[1].kind, qorhost::WidgetDrawOp::Line);
    EXPECT_DOUBLE_EQ(ops[1].color.opacity, 0.6);
    EXPECT_DOUBLE_EQ(ops[1].lineWidth, 2);
    EXPECT_TRUE(ops[2].closed && ops[2].filled);
    EXPECT_EQ(ops[3].imageId, 18001);
    EXPECT_DOUBLE_EQ(ops[3].scale, 2);
    EXPECT_EQ(pictures, (std::vector<bool>{true, false}));
    ASSERT_EQ(host.missingPictures().size(), 1u);
    // The message names the picture and the plug-in, here "ui test", the name the fixture
    // registers with the host.
    EXPECT_NE(host.missingPictures()[0].find("no picture 13000 among the resources of ui test"), std::string::npos)
        << host.missingPictures()[0];
    hdi::pui::Drawer::line({0, 0}, {1, 1});  // outside a draw callback: nothing
    EXPECT_FALSE(hdi::pui::Drawer::isDrawing());

    ASSERT_TRUE(ui.mouseEnter(dial.handle()));
    // The press point stays at 40 through the whole gesture while the current point follows the
    // mouse to 60 and 70. The button counts as down during the press and the drag, and as up by
    // the time the release callback runs.
    ASSERT_TRUE(ui.mouseDown(dial.handle(), 40, 40, kShiftKey));
    ASSERT_TRUE(ui.mouseDrag(dial.handle(), 60, 45));
    ASSERT_TRUE(ui.mouseUp(dial.handle(), 70, 45));
    ASSERT_TRUE(ui.mouseLeave(dial.handle()));
    EXPECT_FALSE(ui.mouseDrag(dial.handle(), 1, 1)) << "no drag without a button down";
    EXPECT_EQ(moves, (std::vector<std::string>{"down 40->40 buttons 1", "drag 40->60 buttons 1", "up 40->70 buttons 0"}));
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "leave"}));
    // Asks for a redraw, which the host counts; nothing before this line has added to that count.
    dial.update();
    EXPECT_EQ(ui.widget(dial.handle())->invalidations, 1);
}

// A press on a custom widget, its drags and its release are one gesture and one undo step, as a drag of the
// host's own controls is: what the widget's events change is undone at once, whatever else the widget hears
// meanwhile (the pointer leaving and coming back). The step ends with the release, even over a widget that
// went away.
TEST_F(Windows, ACustomWidgetGestureIsOneUndoStep) {
    FloatingDialog window("Dial", {200, 200});
    CustomWidget dial(Rect(10, 10, 90, 90));
    window.addWidget(dial);
    window.show();
    qorhost::Document& doc = host.newDocument();
    // Adds one two-point path per call. Bound to dragging, entering and leaving alike, it makes
    // the number of new paths equal the number of such events.
    const auto addLine = makeCallback([&doc] {
        std::vector<ArtboardSegPoint> segs{ArtboardSegPoint(ArtboardPoint{0, 0}), ArtboardSegPoint(ArtboardPoint{10, 10})};
        doc.newPath(segs, false, qorhost::PaintOrder::InsideOnTop, doc.currentLayer());
    });
    dial.setDragCallback(addLine);
    dial.setMouseEnterCallback(addLine);
    dial.setMouseLeaveCallback(addLine);
    qorhost::UndoHistory& history = *host.undoHistory();
    // Taken as a base, so the checks do not depend on what a new document already contains.
    const std::size_t art = doc.allArt().size();

    ASSERT_TRUE(ui.mouseDown(dial.handle(), 40, 40));
    for (int x : {45, 50, 55}) ASSERT_TRUE(ui.mouseDrag(dial.handle(), x, 40));
    ASSERT_TRUE(ui.mouseLeave(dial.handle()));
    ASSERT_TRUE(ui.mouseEnter(dial.handle()));
    ASSERT_TRUE(ui.mouseDrag(dial.handle(), 60, 40));
    ASSERT_TRUE(ui.mouseUp(dial.handle(), 60, 40));
    // Three drags, a leave, an enter and one more drag make six paths, all within one step: a
    // single undo takes them away and a single redo brings them back.
    EXPECT_EQ(doc.allArt().size(), art + 6);
    EXPECT_EQ(history.undoCount(), 1u);
    ASSERT_TRUE(host.undo());
    EXPECT_EQ(doc.allArt().size(), art);
    ASSERT_TRUE(host.redo());
    EXPECT_EQ(doc.allArt().size(), art + 6);

    // A press and release that change nothing leave no step.
    ASSERT_TRUE(ui.mouseDown(dial.handle(), 40, 40));
    ASSERT_TRUE(ui.mouseUp(dial.handle(), 40, 40));
    EXPECT_EQ(history.undoCount(), 1u);

    // The widget goes away before the release: the release still ends the gesture's step.
    ASSERT_TRUE(ui.mouseDown(dial.handle(), 40, 40));
    ASSERT_TRUE(ui.mouseDrag(dial.handle(), 50, 40));
    const QorHandle gone = dial.handle();
    ASSERT_TRUE(ui.destroy(gone));
    // The release is refused because the widget is gone, but the host still lets go of the press
    // and closes the step. The drag before it added a path, so the count rises to 2.
    EXPECT_FALSE(ui.mouseUp(gone, 50, 40));
    EXPECT_FALSE(ui.widgetPressed());
    EXPECT_EQ(history.undoCount(), 2u);
    EXPECT_FALSE(history.isOpen());
}

// A silent mark belongs to the event that sets it: a gesture is folded into the step before only when every
// event of it that changed the document was silent. A drag event marks silent and lifts the mark when it adds
// art, as a control does whose change is a setting unless it changes the art.
TEST_F(Windows, AGestureIsSilentOnlyWhenAllItsChangesAre) {
    FloatingDialog window("Dial", {200, 200});
    CustomWidget dial(Rect(10, 10, 90, 90));
    window.addWidget(dial);
    window.show();
    qorhost::Document& doc = host.newDocument();
    qorhost::UndoHistory& history = *host.undoHistory();
    // Says whether the next drag event adds a path; gesture() sets it before each drag.
    bool adds = true;
    dial.setDragCallback(makeCallback([&] {
        history.setSilent(true);
        // Returns with the silent mark still set, so an event that changes nothing ends as a
        // silent one.
        if (!adds) return;
        std::vector<ArtboardSegPoint> segs{ArtboardSegPoint(ArtboardPoint{0, 0}), ArtboardSegPoint(ArtboardPoint{10, 10})};
        doc.newPath(segs, false, qorhost::PaintOrder::InsideOnTop, doc.currentLayer());
        history.setSilent(false);
    }));
    // Plays one press, one drag per element and one release. It returns nothing because ASSERT
    // macros need a void function, and a failed ASSERT leaves this lambda, not the test.
    const auto gesture = [&](std::vector<bool> adding) {
        ASSERT_TRUE(ui.mouseDown(dial.handle(), 40, 40));
        for (std::size_t i = 0; i < adding.size(); ++i) {
            adds = adding[i];
            ASSERT_TRUE(ui.mouseDrag(dial.handle(), 41.0 + static_cast<double>(i), 40));
        }
        ASSERT_TRUE(ui.mouseUp(dial.handle(), 50, 40));
    };
    // Gives the history a step first, so that a gesture wrongly taken as silent would be folded
    // into it and show up as a missing step.
    gesture({true});
    ASSERT_EQ(history.undoCount(), 1u);
    // The last event changes nothing and stays silent: the gesture is a step of its own all the same.
    for (const std::vector<bool>& adding : {std::vector<bool>{true, false}, std::vector<bool>{false, true, false, false}}) {
        // Read anew for each case, because the undo at the end of the one before has changed the
        // history.
        const std::size_t art = doc.allArt().size(), steps = history.undoCount();
        gesture(adding);
        EXPECT_EQ(history.undoCount(), steps + 1);
        ASSERT_TRUE(host.undo());
        EXPECT_EQ(doc.allArt().size(), art);
    }
    // A change made under the mark is folded into the step before.
    const std::size_t steps = history.undoCount();
    // Replaces the earlier drag callback. This one adds its path and leaves the mark on, so both
    // events of the gesture change the document silently and the number of steps stays as it was.
    dial.setDragCallback(makeCallback([&] {
        history.setSilent(true);
        std::vector<ArtboardSegPoint> segs{ArtboardSegPoint(ArtboardPoint{0, 0}), ArtboardSegPoint(ArtboardPoint{5, 5})};
        doc.newPath(segs, false, qorhost::PaintOrder::InsideOnTop, doc.currentLayer());
    }));
    gesture({true, true});
    EXPECT_EQ(history.undoCount(), steps);
}

TEST_F(Windows, WebViewKeepsItsHistory) {
    Panel help("Quorvane Help", {600, 800}, true, true, ImageIDs());
    WebView view(Rect(0, 0, 500, 470));
    help.addWidget(view);
    view.load("https://www.morvain.com/documentation/quorvane-docs/");
    view.load("https://www.morvain.com/support/");
    EXPECT_TRUE(view.goBack());
    // The first page has nothing before it, so a second step back is refused and the current page
    // stays.
    EXPECT_FALSE(view.goBack());
    EXPECT_EQ(view.currentURL(), "https://www.morvain.com/documentation/quorvane-docs/");
    view.load("https://www.morvain.com/");
    EXPECT_FALSE(view.goForward()) << "a new page drops the pages ahead";
    view.reload();
    EXPECT_EQ(ui.webLoads().back(), "reload");
    // Two loads, the step back, the third load and the reload make five. The refused steps back
    // and forward load nothing.
    EXPECT_EQ(ui.webLoads().size(), 5u);
}

TEST_F(Windows, WebViewShowsOnlyWebPages) {
    Panel help("Quorvane Help", {600, 800}, true, true, ImageIDs());
    help.show();
    WebView view(Rect(0, 0, 500, 470));
    help.addWidget(view);
    view.load("https://www.morvain.com/");
    // Neither the plug-in nor a link in the page takes the view anywhere but to an http or https page.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "smb://server/share", "https://", ""}) {
        view.load(bad);
        EXPECT_FALSE(ui.followLink(view.handle(), bad)) << bad;
        EXPECT_EQ(view.currentURL(), "https://www.morvain.com/") << bad;
    }
    EXPECT_TRUE(ui.followLink(view.handle(), "http://127.0.0.1:8080/docs"));
    EXPECT_EQ(view.currentURL(), "http://127.0.0.1:8080/docs");
    // One step back leads straight to the first page, so the refused addresses left no trace in
    // the history or in the list of loads.
    EXPECT_TRUE(view.goBack());
    EXPECT_EQ(ui.webLoads(), (std::vector<std::string>{"https://www.morvain.com/", "http://127.0.0.1:8080/docs",
                                                       "https://www.morvain.com/"}));
}

TEST_F(Windows, ClipboardHoldsTheCopiedText) {
    // The degree signs lie outside ASCII, so the checks show the text passing unchanged in both
    // directions, to the host's clipboard and back.
    EXPECT_TRUE(ClipboardData("X: 30°, Z: 30°").copyToClipboard());
    EXPECT_EQ(ui.clipboard(), "X: 30°, Z: 30°");
    EXPECT_EQ(ClipboardData::fromClipboard().text(), "X: 30°, Z: 30°");
}

TEST_F(Windows, InterfaceLookAndEventsOfAnUnloadedPlugin) {
    // The look and the scale are the host's; they are set before the window is made, and the
    // framework reports them through Window.
    ui.darkInterface = true;
    ui.displayScale = 2;
    FloatingDialog window("Setup", {400, 500});
    EXPECT_TRUE(Window::isDarkInterface());
    EXPECT_EQ(window.displayScale(), 2);

    Button b({10, 10}, "Close this window", 200);
    window.addWidget(b);
    b.setClickCallback(note("click"));
    window.show();
    // Drops what the plug-in had in the interface. The widget is gone on the host's side, the
    // Button object that is left turns empty, and the click callback does not run on the way out.
    ui.forgetPlugin(plugin);
    EXPECT_EQ(ui.widget(b.handle()), nullptr);
    EXPECT_TRUE(b.isEmpty());
    EXPECT_TRUE(log.empty());
}

}  // namespace
