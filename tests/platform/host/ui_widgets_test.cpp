// Widgets built through the framework and worked through the host's interface, as the user works them.

#include "ui_fixture.h"

#include <cmath>
#include <cctype>

#include "platform/framework/illustrator.h"
#include "platform/framework/ui/button.h"
#include "platform/framework/ui/checkbox.h"
#include "platform/framework/ui/floating_dialog.h"
#include "platform/framework/ui/hierarchical_view.h"
#include "platform/framework/ui/label.h"
#include "platform/framework/ui/list_view.h"
#include "platform/framework/ui/popup_menu.h"
#include "platform/framework/ui/radio_button_group.h"
#include "platform/framework/ui/simple_widgets.h"
#include "platform/framework/ui/text_field.h"
#include "platform/framework/ui/widget_group.h"

using namespace hdi::core;
using uitest::UiTest;

namespace {

// Fixture for the tests below. The base class has set up the host and the framework before this
// constructor runs, so the dialog is created with both in place, and the dialog object is gone
// again before the base destructor drops the framework and the suites. GoogleTest builds a new
// fixture object per test, so a test starts with its own window and an empty log.
class Widgets : public UiTest {
protected:
    Widgets() {
        window = FloatingDialog("Tester", {300, 200});
        // Shown before any widget is added, since a click on a widget of a hidden window is
        // refused and the tests click straight away.
        window.show();
    }
    // Hands back an object for the same widget the window now holds, so a test can create, add and
    // keep a widget in one line and still set callbacks on it afterwards.
    template <class W>
    W add(W w) {
        window.addWidget(w);
        return w;
    }
    FloatingDialog window;
};

TEST_F(Widgets, ClickReachesTheButtonWithTheKeysHeld) {
    Button b = add(Button({10, 10}, "Go", 80));
    // Starts at a value other than 0, so a callback that never ran is not mistaken for one that
    // saw no keys held.
    std::uint32_t held = 99;
    // Reads the keys while the click is being delivered; after ui.click() returns they are back to
    // 0, so a later read would miss them.
    b.setClickCallback(makeCallback([&] { held = Illustrator::modifierKeys(); }));
    ASSERT_TRUE(ui.click(b.handle(), kAltKey | kShiftKey));
    EXPECT_EQ(held, kAltKey | kShiftKey);
    EXPECT_EQ(host.modifierKeys, 0u) << "the keys are let go after the click";
}

TEST_F(Widgets, DoubleClickRunsTheDoubleClickCallbackOrTheClickAgain) {
    Button one = add(Button({10, 10}, "One", 80));
    // No double-click callback is bound here, so the second press falls back to the click callback
    // and the log gets "click" twice.
    one.setClickCallback(note("click"));
    ASSERT_TRUE(ui.doubleClick(one.handle()));
    EXPECT_EQ(log, (std::vector<std::string>{"click", "click"}));

    log.clear();
    Label two = add(Label({10, 40}, "Two", 80));
    two.setClickCallback(note("click"));
    // With both callbacks bound, the first press still counts as a click and the second runs the
    // double-click callback in place of another click.
    two.setDoubleClickCallback(note("double"));
    ASSERT_TRUE(ui.doubleClick(two.handle()));
    EXPECT_EQ(log, (std::vector<std::string>{"click", "double"}));
}

TEST_F(Widgets, UnreachableWidgetsRefuseTheUser) {
    Button b = add(Button({10, 10}, "Go", 80));
    b.setClickCallback(note("click"));
    // Each obstacle is lifted before the next is put up (enable before hide, show before hiding
    // the window), so a refusal has a single cause at a time.
    b.disable();
    EXPECT_FALSE(ui.click(b.handle()));
    EXPECT_NE(ui.lastRefusal().find("disabled"), std::string::npos);
    b.enable();
    b.hide();
    EXPECT_FALSE(ui.click(b.handle()));
    b.show();
    window.hide();
    EXPECT_FALSE(ui.click(b.handle()));
    Button loose({0, 0}, "Loose", 40);
    EXPECT_FALSE(ui.click(loose.handle())) << "a widget in no window is out of reach";
    // Checked once at the end for all the refusals above: none of the refused clicks reached the
    // button's callback.
    EXPECT_TRUE(log.empty());
}

TEST_F(Widgets, CheckboxStateChangesBeforeItsCallback) {
    // The last argument is the starting state, -1 for mixed. The callback reads the state back
    // through box, so the list shows what a handler sees: -1 becomes 1, then 0, then 1.
    Checkbox box = add(Checkbox({10, 10}, "Copy", 100, -1));
    std::vector<int> seen;
    box.setClickCallback(makeCallback([&] { seen.push_back(box.state()); }));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(ui.click(box.handle()));
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 1})) << "mixed turns on, then it toggles";
    // 7 is none of the three states -1, 0 and 1. Afterwards the box reads 1, which is also what
    // the third click left.
    box.setState(7);
    EXPECT_EQ(box.state(), 1);
}

TEST_F(Widgets, RadioGroupKeepsOneOnAndAllowsNoChoice) {
    RadioButtonGroup group;
    std::vector<RadioButton> radios;
    for (int i = 0; i < 3; ++i) {
        // The radios sit at y 10, 30 and 50 and the first starts on. They join the group in the
        // order they are made, so the index that chosen() gives matches the index in radios.
        radios.push_back(add(RadioButton({10, 10.0 + 20 * i}, "R" + std::to_string(i), 80, i == 0 ? 1 : 0)));
        group.add(radios.back());
    }
    // -2 is neither an index nor the -1 that stands for no choice, so a callback that did not run
    // would show up.
    int chosenInCallback = -2;
    // A callback of the radio's own does not replace the group's work: by the time it runs, the
    // group already reports 2 as chosen.
    radios[2].setClickCallback(makeCallback([&] { chosenInCallback = group.chosen(); }));
    ASSERT_TRUE(ui.click(radios[2].handle()));
    EXPECT_EQ(chosenInCallback, 2);
    EXPECT_EQ(radios[0].state(), 0);

    ASSERT_TRUE(group.setChosen(1));
    EXPECT_EQ(group.chosen(), 1);
    EXPECT_EQ(radios[2].state(), 0);

    // Puts all members into the mixed state. No radio is on then, so chosen() gives -1, the same
    // answer as for no choice.
    group.setAll(-1);
    EXPECT_EQ(group.chosen(), -1);
    for (const auto& r : radios) EXPECT_EQ(r.state(), -1);
    // The host searches by the text a widget has now, so the radio made as "R1" is found under its
    // new name.
    radios[1].setText("Bottom");
    EXPECT_EQ(ui.find(window.handle(), "Bottom"), radios[1].handle());
}

TEST_F(Widgets, TypingReportsEachKeyAndEnterCommits) {
    TextField field = add(TextField({10, 10}, 60, "12"));
    std::vector<std::string> keys;
    // Logs the change and the whole text together, which shows that the text already contains the
    // change when the callback runs.
    field.setValueChangingCallback(makeCallback([&] { keys.push_back(field.lastChange() + "|" + field.text()); }));
    field.setValueChangedCallback(makeCallback([&] { keys.push_back("commit " + field.text()); }));
    // The end may lie past the text: 0 to 64 over "12" selects both characters, so the first key
    // replaces them and the report is "4|4" rather than "124".
    field.selectRange(0, 64);
    // The degree sign takes more than one byte in UTF-8 but is reported as one key. Return is
    // reported as a change too, leaves the text alone, and then the commit follows.
    ASSERT_TRUE(ui.type(field.handle(), "4°\r"));
    EXPECT_EQ(keys, (std::vector<std::string>{"4|4", "°|4°", "\r|4°", "commit 4°"}));
    EXPECT_TRUE(field.hasFocus());

    keys.clear();
    // Two deletes take away the degree sign and the 4, then 9 is typed. The literal is split
    // because a hex escape takes in all hex digits that follow, and the 9 would become part of it.
    ASSERT_TRUE(ui.type(field.handle(), "\x7f\x7f" "9"));
    EXPECT_EQ(field.text(), "9");
    ASSERT_TRUE(ui.enterText(field.handle(), "-90"));
    EXPECT_EQ(keys.back(), "commit -90");
    EXPECT_EQ(keys[keys.size() - 2], "-90|-90") << "a paste is one change bringing in the whole text";
}

TEST_F(Widgets, HandlerMayRewriteTheFieldWhileTheUserTypes) {
    // A filter that lets digits through and puts everything else back, as a days field does.
    TextField days = add(TextField({10, 10}, 40, "30"));
    std::string kept = "30";
    // Traced for "5x" typed after "30": the 5 gives "305", which is kept; the x makes the handler
    // put "305" back. The handler sets the text of the field whose change it is answering, and
    // typing must survive that.
    days.setValueChangingCallback(makeCallback([&] {
        const std::string c = days.lastChange();
        // The cast is needed because isdigit is undefined for negative values, which a byte of a
        // non-ASCII character can be where char is signed. An empty change goes to the restoring
        // branch.
        if (!c.empty() && std::isdigit(static_cast<unsigned char>(c[0])))
            kept = days.text();
        else
            days.setText(kept);
    }));
    ASSERT_TRUE(ui.type(days.handle(), "5x"));
    EXPECT_EQ(days.text(), "305");
}

TEST_F(Widgets, TabCommitsAndMovesAlongTheTabOrder) {
    TextField a = add(TextField({10, 10}, 60, "1"));
    TextField b = add(TextField({10, 40}, 60, "22"));
    TextField c = add(TextField({10, 70}, 60, "3"));
    // The disabled field stays in the tab order given below, so that the second Tab has something
    // to skip: from b it passes c and wraps round to a.
    c.disable();
    window.setTabOrder({a, b, c});
    a.setValueChangedCallback(note("a committed"));
    // Typing without Return leaves the change uncommitted; the Tab that follows commits it as the
    // focus leaves the field.
    ASSERT_TRUE(ui.type(a.handle(), "5"));
    ASSERT_TRUE(ui.pressTab());
    EXPECT_EQ(log, (std::vector<std::string>{"a committed"}));
    EXPECT_TRUE(b.hasFocus());
    // Arriving by Tab selects the whole text, here both characters of "22", so that typing would
    // replace it.
    EXPECT_EQ(b.selectionStart(), 0);
    EXPECT_EQ(b.selectionEnd(), 2);
    ASSERT_TRUE(ui.pressTab());
    EXPECT_TRUE(a.hasFocus()) << "the disabled field is skipped";
}

TEST_F(Widgets, LinkedCaptionHandsTheFocusToItsField) {
    TextField length = add(TextField({80, 10}, 60, "1\""));
    Label caption = add(Label({10, 10}, "Length:", 60));
    // The link moves the focus on a click in addition to the caption's own click callback, which
    // still runs.
    caption.linkTo(length);
    caption.setClickCallback(note("caption"));
    ASSERT_TRUE(ui.click(caption.handle()));
    EXPECT_TRUE(length.hasFocus());
    EXPECT_EQ(log, (std::vector<std::string>{"caption"}));
}

TEST_F(Widgets, FocusBackToTheDocumentIsCounted) {
    TextField f = add(TextField({10, 10}, 60));
    // The commit handler gives the keyboard back to the document. Each of the two entries below
    // commits once, hence two returns, and the field ends up without the focus.
    f.setValueChangedCallback(makeCallback([] { Widget::giveFocusToHost(); }));
    ASSERT_TRUE(ui.enterText(f.handle(), "1"));
    ASSERT_TRUE(ui.enterText(f.handle(), "2"));
    EXPECT_EQ(ui.focusReturns(), 2);
    EXPECT_FALSE(f.hasFocus());
}

// Whoever moves the keyboard focus (a click, Tab, the plug-in, a window going out of sight), the field that
// loses it and the one that gains it are told, in that order.
TEST_F(Widgets, TheFieldsThatLoseAndGainTheFocusAreTold) {
    TextField a = add(TextField({10, 10}, 60, "1"));
    TextField b = add(TextField({10, 40}, 60, "2"));
    window.setTabOrder({a, b});
    for (const auto& named : {std::pair{a, "a"}, {b, "b"}}) {
        TextField field = named.first;
        const std::string name = named.second;
        // The handle and the name are captured by value because the loop's locals are gone long
        // before the callback runs.
        field.setFocusCallback(makeCallback([this, h = field.handle(), name] {
            // One callback serves both directions and tells them apart by asking who has the focus
            // now. This works because the focus has already moved away when the loser is told.
            log.push_back(name + (ui.focused() == h ? " in" : " out"));
        }));
    }
    ASSERT_TRUE(ui.click(a.handle()));
    ASSERT_TRUE(ui.click(a.handle()));  // no change, no word
    // Tab gives "a out" and "b in". Then the return to the host gives "b out", a.focus() gives "a
    // in", and hiding the window gives "a out", which makes six words with the first click's "a
    // in".
    ASSERT_TRUE(ui.pressTab());
    Widget::giveFocusToHost();
    a.focus();
    window.hide();
    EXPECT_EQ(log, (std::vector<std::string>{"a in", "a out", "b in", "b out", "a in", "a out"}));
}

TEST_F(Widgets, TextViewKeepsLinesAndFindsByText) {
    TextView view = add(TextView(Rect(20, 20, 310, 140), "first", true));
    // In this multi-line view a typed newline becomes part of the text, and the typing continues
    // after "first". The true passed at construction comes back from option().
    ASSERT_TRUE(ui.type(view.handle(), "\nsecond"));
    EXPECT_EQ(view.text(), "first\nsecond");
    EXPECT_TRUE(view.option());
}

TEST_F(Widgets, PopupRefusesDuplicatesAndShowsABlankEntry) {
    // An entry is an ID and a title, and the last argument is the index chosen at the start, so
    // "Iso" is chosen. Duplicates are judged by ID: the refused entry below has a title of its
    // own.
    PopupMenu popup = add(PopupMenu({10, 10}, 120, {{"30|45", "Iso"}, {"20|30", "Dimetric"}}, 0));
    EXPECT_FALSE(popup.appendEntry({"30|45", "Again"})) << "an entry with the same value is refused";
    EXPECT_TRUE(popup.appendEntry({"10|10", "Flat"}));
    EXPECT_FALSE(popup.removeEntry("no such"));
    EXPECT_EQ(popup.chosenEntry().title, "Iso");

    // The blank entry has index -1 and becomes the choice when shown. A real entry is chosen again
    // before the blank one is removed, so the removal leaves that choice alone.
    popup.showBlankEntry();
    EXPECT_EQ(popup.chosenIndex(), -1);
    EXPECT_TRUE(popup.chosenEntry().isEmpty());
    EXPECT_TRUE(popup.setChosenID("20|30"));
    popup.removeBlankEntry();
    EXPECT_FALSE(popup.setChosenIndex(-1)) << "no blank entry to choose";
    EXPECT_EQ(popup.chosenID(), "20|30");

    // Removing the first entry moves "Dimetric" from index 1 to 0; the check goes by ID to show
    // that the choice moved along with it.
    EXPECT_TRUE(popup.removeEntry("30|45"));
    EXPECT_EQ(popup.chosenID(), "20|30") << "the choice follows its entry";

    popup.setValueChangedCallback(makeCallback([&] { log.push_back(popup.chosenEntry().title); }));
    ASSERT_TRUE(ui.choose(popup.handle(), "Flat"));
    // Refused while no blank entry is shown, and nothing is logged. After showBlankEntry() the
    // same call succeeds, and showing and choosing together log a single empty title.
    EXPECT_FALSE(ui.choose(popup.handle(), -1));
    popup.showBlankEntry();
    ASSERT_TRUE(ui.choose(popup.handle(), -1));
    EXPECT_EQ(log, (std::vector<std::string>{"Flat", ""}));
}

TEST_F(Widgets, PopupKeepsUserDataAndDisabledEntriesAreNotChosen) {
    int symbol = 0;
    PopupMenu popup = add(PopupMenu({10, 10}, 120));
    popup.appendEntry({"a", "A", &symbol, true});
    // The last field says whether the entry is enabled. Filling an empty popup chooses nothing by
    // itself, so after the refused choice the index is still -1.
    popup.appendEntry({"b", "B", nullptr, false});
    EXPECT_EQ(popup.entryAt(0).userData, &symbol);
    EXPECT_FALSE(ui.choose(popup.handle(), "B"));
    EXPECT_EQ(popup.chosenIndex(), -1);
}

TEST_F(Widgets, ComboBoxTakesTypedTextOrAChosenEntry) {
    ComboBox combo = add(ComboBox({10, 10}, 80, {{"1in", "1\""}, {"10mm", "10 mm"}}, "1\""));
    combo.setValueChangedCallback(makeCallback([&] { log.push_back(combo.text()); }));
    // The entry is named by its ID here, while the field takes on its title, "10 mm". Typed text
    // need not match an entry: "2.5 in" is taken as it stands.
    ASSERT_TRUE(ui.choose(combo.handle(), "10mm"));
    ASSERT_TRUE(ui.enterText(combo.handle(), "2.5 in"));
    EXPECT_EQ(log, (std::vector<std::string>{"10 mm", "2.5 in"}));
}

TEST_F(Widgets, SliderAndColorWellStayInRange) {
    Slider slider = add(Slider({10, 10}, 180, 0.5));
    slider.setValueChangedCallback(makeCallback([&] { log.push_back(std::to_string(slider.value())); }));
    // A value past the end is accepted and clamped, 1.7 to 1.0. NaN is refused instead, since it
    // compares false with both limits and has no nearest end.
    ASSERT_TRUE(ui.setSlider(slider.handle(), 1.7));
    EXPECT_EQ(slider.value(), 1.0);
    EXPECT_FALSE(ui.setSlider(slider.handle(), std::nan("")));
    slider.setRange(-90, 90);
    // The plug-in's own calls are held to the range as well: -120 becomes -90.
    slider.setValue(-120);
    EXPECT_EQ(slider.value(), -90);

    ColorWell well = add(ColorWell(Rect(10, 40, 55, 58), Color::gray(0.5)));
    EXPECT_EQ(well.color(), Color::gray(0.5));
    ASSERT_TRUE(ui.pickColor(well.handle(), QorUiColor{0.2, 0.4, 0.6, 1}));  // no callback bound: nothing runs
    EXPECT_EQ(well.color(), Color(0.2, 0.4, 0.6));
    // Unlike the slider's value, a color component of 2 is refused, not clamped.
    EXPECT_FALSE(ui.pickColor(well.handle(), QorUiColor{2, 0, 0, 1}));
}

TEST_F(Widgets, ListSelectsARowOrNone) {
    ListView list = add(ListView(Rect(10, 10, 200, 100), {"R X 45.00000", "M Y 10 mm"}));
    list.setSelectionCallback(makeCallback([&] { log.push_back(std::to_string(list.selectedIndex())); }));
    ASSERT_TRUE(ui.choose(list.handle(), 1));
    // -1 clears the selection and runs the callback like any other choice; 2 is one past the last
    // row, is refused and logs nothing.
    ASSERT_TRUE(ui.choose(list.handle(), -1));
    EXPECT_FALSE(ui.choose(list.handle(), 2));
    EXPECT_EQ(log, (std::vector<std::string>{"1", "-1"}));
    // Inserting at 0 shifts the old rows to 1 and 2, so removeRow(2) takes out "M Y 10 mm".
    list.insertRow(0, "R Z 90.00000");
    EXPECT_EQ(list.rowText(0), "R Z 90.00000");
    EXPECT_TRUE(list.removeRow(2));
    EXPECT_EQ(list.rows(), (std::vector<std::string>{"R Z 90.00000", "R X 45.00000"}));
}

TEST_F(Widgets, TreeSelectsByIdPath) {
    HierarchicalView tree = add(HierarchicalView(Rect(10, 10, 220, 200)));
    int row = 7;
    // An entry is an ID, a title, user data and its children. A path lists IDs from the top level
    // down, so "1/4" is found under "Inch" and not under "Metric".
    tree.setEntries({{"Inch", "Inch", nullptr, {{"#4", "#4"}, {"1/4", "1/4", &row}}},
                     {"Metric", "Metric", nullptr, {{"M3", "M3"}}}});
    ASSERT_TRUE(tree.selectPath({"Inch", "1/4"}));
    EXPECT_EQ(tree.selectedPath(), (std::vector<std::string>{"Inch", "1/4"}));
    EXPECT_EQ(tree.selectedEntry().userData, &row);
    EXPECT_FALSE(tree.selectPath({"Metric", "1/4"}));

    tree.setSelectionCallback(makeCallback([&] {
        // The path may be empty when nothing is selected, and front() and back() of an empty
        // vector are undefined, so that case is tested first.
        const auto p = tree.selectedPath();
        log.push_back(p.empty() ? "" : p.front() + "/" + p.back());
    }));
    ASSERT_TRUE(ui.selectTreePath(tree.handle(), {"Metric", "M3"}));
    EXPECT_EQ(log, (std::vector<std::string>{"Metric/M3"}));
    EXPECT_TRUE(tree.entries()[1].expanded) << "the user opened the group to get there";
    EXPECT_EQ(tree.entries()[0].children.size(), 2u);
}

TEST_F(Widgets, FoundByTooltipAndPosition) {
    // Given six picture IDs, the set still has ten slots; the fifth ID lands in slot 6, as checked
    // below. No click callback is bound, yet the label acts as a button.
    Label help = add(Label(Rect(200, 4, 218, 22), ImageWithRolloverIDs(ImageIDs(17000, 17002, 17001, 17005, 17007, 17006))));
    help.setTooltip("Open online documentation");
    Button over = add(Button({10, 10}, "Over", 80));
    EXPECT_EQ(ui.findByTooltip(window.handle(), "Open online documentation"), help.handle());
    // (205, 10) lies within the label's 200 to 218 by 4 to 22 and (15, 15) within the button;
    // where there is no widget the answer is handle 0.
    EXPECT_EQ(ui.findAt(window.handle(), 205, 10), help.handle());
    EXPECT_EQ(ui.findAt(window.handle(), 15, 15), over.handle());
    EXPECT_EQ(ui.findAt(window.handle(), 150, 150), 0u);
    EXPECT_TRUE(help.actsAsButton());
    EXPECT_EQ(help.images().normal.ids[6], 17007);
    EXPECT_EQ(ui.widget(help.handle())->images.size(), 10u);
}

TEST_F(Widgets, GroupEnablesShowsAndMovesItsMembers) {
    Button a = add(Button({10, 20}, "A", 40));
    Label b = add(Label({60, 50}, "B", 40));
    WidgetGroup group;
    group.add(a);
    group.add(b);
    // Adding a member twice has no effect, so the size stays 2.
    group.add(a);
    EXPECT_EQ(group.size(), 2u);
    group.disable();
    EXPECT_FALSE(a.enabled());
    EXPECT_FALSE(b.enabled());
    group.hide();
    EXPECT_FALSE(b.visible());
    // The group moves as a block, hidden and disabled members included: its corner goes from (10,
    // 20) to (0, 0), so b goes from (60, 50) to (50, 30).
    group.moveTo({0, 0});
    EXPECT_EQ(a.location(), Point(0, 0));
    EXPECT_EQ(b.location(), Point(50, 30)) << "members keep their places relative to each other";
}

TEST_F(Widgets, HandlesAreSafeAndTheWindowKeepsItsWidgets) {
    // A handle is a plain number and keeps nothing alive, so it can outlive the widget objects and
    // be used to ask the host what became of the widget.
    QorHandle kept = 0;
    {
        Button temporary({10, 10}, "Check for updates", 155);
        temporary.setClickCallback(note("check"));
        window.addWidget(temporary);
        kept = temporary.handle();
    }
    ASSERT_TRUE(ui.click(kept)) << "the window holds a widget whose handles are gone";
    EXPECT_EQ(log, (std::vector<std::string>{"check"}));

    QorHandle loose = 0;
    {
        Button b({0, 0}, "Loose", 40);
        loose = b.handle();
    }
    EXPECT_EQ(ui.widget(loose), nullptr) << "a widget in no window goes with its last handle";

    Button b = add(Button({10, 40}, "Gone", 40));
    Button copy = b;
    // Destroying through one object empties its copies as well. Calls on an empty object do
    // nothing, and text() gives an empty string.
    b.destroy();
    EXPECT_TRUE(copy.isEmpty());
    copy.setText("x");
    copy.setClickCallback(note("never"));
    EXPECT_EQ(copy.text(), "");

    // Read before destroy(), because the check after it needs the number.
    const QorHandle w = window.handle();
    window.destroy();
    EXPECT_EQ(ui.widget(kept), nullptr) << "destroying a window destroys what it holds";
    EXPECT_EQ(ui.widget(w), nullptr);
}

// A plain TEST without the fixture, so no basic suite is set. It relies on UiTest's destructor
// having released the cached suites and cleared the basic suite if fixture tests ran earlier in
// the process. Widgets then come out empty, and queries give "", false or -1.
TEST(WidgetsWithoutHost, EveryCallIsHarmless) {
    Button b({1, 2}, "No host", 30);
    EXPECT_TRUE(b.isEmpty());
    b.setText("x");
    b.show();
    EXPECT_EQ(b.text(), "");
    PopupMenu p({0, 0}, 10);
    EXPECT_FALSE(p.appendEntry({"a", "A"}));
    EXPECT_EQ(p.chosenIndex(), -1);
}

}  // namespace
