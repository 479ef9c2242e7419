// The Projection panel's presets: the built-in list, choosing an entry, the entry that follows the view,
// saving the current view under a typed name, deleting, and lists read back from the preferences.

#include "panels_fixture.h"

#include "core/prefs.h"
#include "ui/projection_presets.h"
#include "ui/widget_table.h"

#include "platform/framework/alerts.h"
#include "platform/framework/ui/popup_menu.h"
#include "platform/host/document/undo_history.h"

#include <algorithm>
#include <cmath>

namespace {

using hdi::core::PopupEntry;
using hdi::core::PopupMenu;
using uitest::PanelsTest;

const std::string kDeg = "\xC2\xB0";
const std::string kBuiltIn = "30/30|Isometric (30" + kDeg + "/30" + kDeg + ")\t15/15|Dimetric (15" + kDeg + "/15" +
                             kDeg + ")\t15/45|Dimetric (15" + kDeg + "/45" + kDeg + ")\t25/35|Trimetric (25" + kDeg +
                             "/35" + kDeg + ")\t39.211/11.54|Off axis right\t11.54/39.211|Off axis left\t" +
                             "16.1021/40.8934|Tilt-turn 30/30\t-30/-30|Isometric below (-30" + kDeg + "/-30" + kDeg +
                             ")";

class ProjectionPresetsTest : public PanelsTest {
protected:
    PopupMenu popup() { return qor::as<PopupMenu>(state().projection[qor::proj::PresetPopup]); }
    const hdi::core::Widget& widget(std::size_t row) { return state().projection[row]; }
    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (const PopupEntry& e : popup().entries()) out.push_back(e.title);
        return out;
    }
    std::string chosenTitle() { return popup().chosenIndex() < 0 ? "" : popup().chosenEntry().title; }
    bool choose(int index) {
        const bool ok = ui().choose(popup().handle(), index);
        if (!ok) ADD_FAILURE() << ui().lastRefusal();
        return ok;
    }
    std::string barReadout() { return state().controlBar[qor::bar::Readout].text(); }
    // The save icon with the name typed into the prompt (nullptr: Cancel).
    void save(const char* name) {
        ui().onDialog("", [name](qorhost::Interface& u, QorHandle dialog) {
            if (!name) {
                u.pressCancel(dialog);
                return;
            }
            u.setText(u.findAt(dialog, 30, 45), name);
            u.pressOK(dialog);
        }, true);
        ASSERT_TRUE(click(widget(qor::proj::SavePreset)));
    }
    void deleteChosen(int answer) {
        session.queueAlertAnswer(answer);
        ASSERT_TRUE(click(widget(qor::proj::DeletePreset)));
    }
    std::string stored() { return mv::gPrefs->projectionMenuData; }
    // A new run of the host on the same preferences folder.
    void restart() {
        session.stop();
        ASSERT_TRUE(session.loadLinked(&PluginMain, "Quorvane"));
        ASSERT_TRUE(session.start());
        session.newDocument();
        session.flush();
        ASSERT_TRUE(ui().showWindow(state().projection.window.handle()));
        newAlerts();
    }
};

TEST_F(ProjectionPresetsTest, AFirstRunOffersTheBuiltInViewsAndChoosesTheIsometricOne) {
    const std::string deg = kDeg;
    EXPECT_EQ(titles(), (std::vector<std::string>{"Isometric (30" + deg + "/30" + deg + ")",
                                                  "Dimetric (15" + deg + "/15" + deg + ")",
                                                  "Dimetric (15" + deg + "/45" + deg + ")",
                                                  "Trimetric (25" + deg + "/35" + deg + ")", "Off axis right",
                                                  "Off axis left", "Tilt-turn 30/30",
                                                  "Isometric below (-30" + deg + "/-30" + deg + ")"}));
    EXPECT_EQ(popup().entryAt(4).id, "39.211/11.54");
    EXPECT_EQ(popup().chosenIndex(), 0);
    EXPECT_EQ(barReadout(), "Quorvane projection\nIsometric (30" + deg + "/30" + deg + ")");
}

// Each entry makes its view current, and the view's own key finds the entry again: the numbers are
// written with at most 4 decimals and no needless zeros.
TEST_F(ProjectionPresetsTest, EachEntrySetsItsViewAndTheViewFindsItsEntryAgain) {
    struct Case {
        int index;
        const char* left;
        const char* right;
    };
    for (const Case c : {Case{1, "15", "15"}, Case{2, "15", "45"}, Case{3, "25", "35"}, Case{4, "39.211", "11.54"},
                         Case{5, "11.54", "39.211"}, Case{6, "16.1021", "40.8934"}, Case{0, "30", "30"}}) {
        SCOPED_TRACE(c.index);
        ASSERT_TRUE(choose(c.index));
        EXPECT_EQ(widget(qor::proj::LeftField).text(), c.left);
        EXPECT_EQ(widget(qor::proj::RightField).text(), c.right);
        EXPECT_NEAR(-gGlobals.currentProjection.xAxis.asDegrees(), std::atof(c.left), 1e-9);
        EXPECT_NEAR(gGlobals.currentProjection.zAxis.asDegrees(), std::atof(c.right), 1e-9);
        EXPECT_EQ(popup().chosenIndex(), c.index);
        // Away and back by the fields: the entry follows the view.
        ASSERT_TRUE(enter(widget(qor::proj::LeftField), "20"));
        EXPECT_EQ(popup().chosenIndex(), -1);
        EXPECT_TRUE(popup().hasBlankEntry());
        EXPECT_EQ(barReadout(), "Quorvane projection\nX: 20, Z: " + std::string(c.right));
        ASSERT_TRUE(enter(widget(qor::proj::LeftField), c.left));
        EXPECT_EQ(popup().chosenIndex(), c.index);
        EXPECT_FALSE(popup().hasBlankEntry());
    }
}

// "Tilt-turn 30/30" is a tilt of 30 and a turn of 30 measured the other way round: 60 here.
TEST_F(ProjectionPresetsTest, ATiltAndTurnOfThirtyMatchTheirEntry) {
    ASSERT_TRUE(enter(widget(qor::proj::TurnField), "60"));
    ASSERT_TRUE(enter(widget(qor::proj::TiltField), "30"));
    EXPECT_EQ(chosenTitle(), "Tilt-turn 30/30");
}

TEST_F(ProjectionPresetsTest, TheViewFromBelowTurnsTheIsometricAxesUpsideDown) {
    ASSERT_TRUE(choose(7));
    const qor::Projection& p = gGlobals.currentProjection;
    EXPECT_NEAR(p.viewTilt, -35.26439, 1e-4);
    EXPECT_NEAR(p.viewTurn, 45, 1e-9);
    EXPECT_EQ(popup().chosenIndex(), 7);
    EXPECT_EQ(chosenTitle(), "Isometric below (-30" + kDeg + "/-30" + kDeg + ")");
    EXPECT_TRUE(newAlerts().empty());
}

TEST_F(ProjectionPresetsTest, SavingTheCurrentViewUnderATypedNameKeepsItForTheNextRun) {
    // The isometric view has its entry already.
    ASSERT_TRUE(choose(3));
    ASSERT_TRUE(enter(widget(qor::proj::LeftField), "30"));
    ASSERT_TRUE(enter(widget(qor::proj::RightField), "30"));
    const std::size_t dialogsBefore = ui().dialogsRun().size();
    ASSERT_TRUE(click(widget(qor::proj::SavePreset)));
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"The menu item could not be added because there is already "
                                                    "another preset with settings for this projection."});
    EXPECT_EQ(popup().chosenIndex(), 0);
    EXPECT_EQ(ui().dialogsRun().size(), dialogsBefore) << "no name is asked for";

    ASSERT_TRUE(enter(widget(qor::proj::LeftField), "20"));
    ASSERT_TRUE(enter(widget(qor::proj::RightField), "40"));
    save(nullptr);
    EXPECT_EQ(popup().entryCount(), 8);
    EXPECT_EQ(state().textPromptLabel.text(), "Name this projection preset:");
    // OK on the default name: value and title both read 20/40.
    ui().onDialog("", [](qorhost::Interface& u, QorHandle dialog) { u.pressOK(dialog); }, true);
    ASSERT_TRUE(click(widget(qor::proj::SavePreset)));
    EXPECT_EQ(stored(), kBuiltIn + "\t20/40|20/40");
    EXPECT_EQ(chosenTitle(), "20/40");
    EXPECT_EQ(barReadout(), "Quorvane projection\n20/40");

    ASSERT_TRUE(enter(widget(qor::proj::RightField), "42.5"));
    save("Shallow \xE2\x80\x94 mine");
    EXPECT_EQ(stored(), kBuiltIn + "\t20/40|20/40\t20/42.5|Shallow \xE2\x80\x94 mine");
    EXPECT_TRUE(newAlerts().empty());

    restart();
    EXPECT_EQ(popup().entryCount(), 10);
    EXPECT_EQ(popup().entryAt(9).title, "Shallow \xE2\x80\x94 mine");
    ASSERT_TRUE(choose(9));
    EXPECT_EQ(widget(qor::proj::RightField).text(), "42.5");
}

// A saved preset gives back the very view it was saved from: its angles with at most 4 decimals when those
// give that view, in full when they would not (Tilt 20.3 and Turn 33.3 have axes 27.8412.../12.8381..., and
// the 4-decimal pair makes Turn 33.29997, which moves the corner of a 400,000 pt square by 0.083 pt).
TEST_F(ProjectionPresetsTest, ASavedPresetGivesBackTheViewItWasSavedFrom) {
    struct Case {
        const char* tilt;
        const char* turn;
        bool fourDecimals;  // whether the stored angles have at most 4 decimals
    };
    const Case cases[] = {{"20.3", "33.3", false}, {"-20.3", "33.3", false}, {"52.5", "10.25", false},
                          {"35.26439", "45", true}};
    // Where a view draws the corner (400000, 0, 400000) of a square on the floor.
    const auto corner = [](const qor::Projection& p) {
        const double d = 400000;
        return hdi::core::ArtboardPoint{d * p.xScale * p.xAxis.cosine() + d * p.zScale * p.zAxis.cosine(),
                                        d * p.xScale * p.xAxis.sine() + d * p.zScale * p.zAxis.sine()};
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tilt) + "/" + c.turn);
        ASSERT_TRUE(enter(widget(qor::proj::TurnField), c.turn));
        ASSERT_TRUE(enter(widget(qor::proj::TiltField), c.tilt));
        const qor::Projection saved = gGlobals.currentProjection;
        const std::string title = "Mine " + std::to_string(++n);
        if (c.fourDecimals) {
            // The isometric view's own entry names it.
            EXPECT_EQ(chosenTitle(), "Isometric (30" + kDeg + "/30" + kDeg + ")");
            continue;
        }
        save(title.c_str());
        ASSERT_EQ(chosenTitle(), title);
        const std::string id = popup().chosenEntry().id;
        EXPECT_EQ(stored().substr(stored().size() - id.size() - title.size() - 1), id + "|" + title);
        const std::size_t slash = id.find('/');
        EXPECT_GT(id.size() - slash - 1, 5u) << id;
        EXPECT_EQ(id[0] == '-', c.tilt[0] == '-') << id;

        // Away, and back by the entry, in this run and the next.
        for (bool again : {false, true}) {
            if (again) restart();
            ASSERT_TRUE(choose(0));
            const int index = popup().entryCount() - 1;
            ASSERT_EQ(popup().entryAt(index).title, title);
            ASSERT_TRUE(choose(index));
            const qor::Projection& back = gGlobals.currentProjection;
            EXPECT_NEAR(back.viewTilt, saved.viewTilt, 1e-9);
            EXPECT_NEAR(back.viewTurn, saved.viewTurn, 1e-9);
            EXPECT_EQ(widget(qor::proj::TiltField).text(), c.tilt);
            EXPECT_EQ(widget(qor::proj::TurnField).text(), c.turn);
            const hdi::core::ArtboardPoint a = corner(back), b = corner(saved);
            EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y), 0.001);
        }
    }
    EXPECT_TRUE(newAlerts().empty());
}

// Lists written with 4-decimal keys still load, and their entries still name the views they named: the entry
// that names the view in force leaves it exactly as it is when chosen, and a view it names is not saved twice.
TEST_F(ProjectionPresetsTest, OlderFourDecimalKeysStillNameTheirViews) {
    mv::gPrefs->projectionMenuData = kBuiltIn + "\t27.8412/12.8381|Saved before\t-27.8412/-12.8381|Below before";
    mv::gPrefs->savePrefs();
    restart();
    ASSERT_EQ(popup().entryCount(), 10);
    for (const char* tilt : {"20.3", "-20.3"}) {
        SCOPED_TRACE(tilt);
        ASSERT_TRUE(enter(widget(qor::proj::TurnField), "33.3"));
        ASSERT_TRUE(enter(widget(qor::proj::TiltField), tilt));
        const qor::Projection typed = gGlobals.currentProjection;
        const std::string title = tilt[0] == '-' ? "Below before" : "Saved before";
        EXPECT_EQ(chosenTitle(), title);
        const std::size_t steps = session.host().undoHistory()->undoCount();
        ASSERT_TRUE(choose(popup().chosenIndex()));
        EXPECT_TRUE(gGlobals.currentProjection == typed);
        EXPECT_EQ(session.host().undoHistory()->undoCount(), steps);
        ASSERT_TRUE(click(widget(qor::proj::SavePreset)));
        EXPECT_EQ(newAlerts(), std::vector<std::string>{"The menu item could not be added because there is already "
                                                        "another preset with settings for this projection."});
        // From another view the entry gives the view of its own numbers.
        ASSERT_TRUE(choose(0));
        ASSERT_TRUE(choose(title == "Saved before" ? 8 : 9));
        EXPECT_EQ(widget(qor::proj::LeftField).text(), tilt[0] == '-' ? "-27.8412" : "27.8412");
        EXPECT_EQ(widget(qor::proj::RightField).text(), tilt[0] == '-' ? "-12.8381" : "12.8381");
        EXPECT_EQ(chosenTitle(), title);
    }
    EXPECT_EQ(stored(), kBuiltIn + "\t27.8412/12.8381|Saved before\t-27.8412/-12.8381|Below before");
}

// A name of blanks only would look like the blank "no preset" entry and leave the control bar's second
// line empty: it is no name, as an emptied field is.
TEST_F(ProjectionPresetsTest, ANameOfBlanksOnlyIsNoName) {
    ASSERT_TRUE(enter(widget(qor::proj::LeftField), "20"));
    const std::string bar = barReadout();
    for (const char* name : {" ", "   ", "\t \t", "\xC2\xA0\xE3\x80\x80"}) {
        SCOPED_TRACE(name);
        save(name);
        EXPECT_TRUE(newAlerts().empty());
        EXPECT_EQ(stored(), kBuiltIn);
        EXPECT_EQ(popup().entryCount(), 8);
        EXPECT_EQ(popup().chosenIndex(), -1);
        EXPECT_EQ(barReadout(), bar);
    }
    save(" a ");  // blanks around a name are the user's
    EXPECT_EQ(chosenTitle(), " a ");
}

// A tab or "|" in a name would split the entry or cut its title when the list is read back.
TEST_F(ProjectionPresetsTest, NamesThatWouldBreakTheListAreRefused) {
    ASSERT_TRUE(enter(widget(qor::proj::LeftField), "20"));
    for (const char* name : {"Left|Right", "Tab\there", "Two\nlines"}) {
        SCOPED_TRACE(name);
        save(name);
        EXPECT_EQ(newAlerts(),
                  std::vector<std::string>{"The menu item could not be added because its name contains a tab or \"|\"."});
        EXPECT_EQ(stored(), kBuiltIn);
        EXPECT_EQ(popup().entryCount(), 8);
    }
}

TEST_F(ProjectionPresetsTest, DeletingAsksAndEmptyingTheListBringsBackTheBuiltInOne) {
    ASSERT_TRUE(choose(2));
    deleteChosen(hdi::core::kAlertCancel);
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"Are you sure you want to delete the menu item \xE2\x80\x9C"
                                                    "Dimetric (15" + kDeg + "/45" + kDeg + ")\xE2\x80\x9D ?"});
    EXPECT_EQ(popup().entryCount(), 8);

    deleteChosen(hdi::core::kAlertOK);
    EXPECT_EQ(newAlerts().size(), 1u);
    EXPECT_EQ(popup().entryCount(), 7);
    EXPECT_EQ(popup().entryAt(2).title, "Trimetric (25" + kDeg + "/35" + kDeg + ")");
    // The view stays; no entry has it now.
    EXPECT_EQ(popup().chosenIndex(), -1);
    EXPECT_EQ(barReadout(), "Quorvane projection\nX: 15, Z: 45");
    EXPECT_EQ(stored().find("15/45|"), std::string::npos);

    // With the blank entry chosen there is nothing to delete, and nothing is asked.
    ASSERT_TRUE(click(widget(qor::proj::DeletePreset)));
    EXPECT_TRUE(newAlerts().empty());
    EXPECT_EQ(popup().entryCount(), 7);

    while (popup().entryCount() > 0) {
        ASSERT_TRUE(choose(popup().entryCount() - 1));
        deleteChosen(hdi::core::kAlertOK);
    }
    EXPECT_EQ(stored(), "");
    restart();
    EXPECT_EQ(popup().entryCount(), 8);
    EXPECT_EQ(stored(), kBuiltIn);
}

// The axes of a level view (tilt 0) or of a turn of 0 or 90 lie level or upright whatever the tilt or turn,
// so their angles cannot give the view back: such a view is not saved under a name that would bring back
// another one (Tilt 0, Turn 0).
TEST_F(ProjectionPresetsTest, AViewWithAnAxisLevelOrUprightIsNotSaved) {
    // A tilt or turn typed too small to show (or a turn too close to 90) is the level or upright view the fields
    // then show, not one that merely looks like it.
    const char* views[][4] = {{"0", "30", "0", "30"},          {"30", "0", "30", "0"},
                              {"30", "90", "30", "90"},        {"-30", "0", "-30", "0"},
                              {"-30", "90", "-30", "90"},      {"0", "0", "0", "0"},
                              {"1e-7", "30", "0", "30"},       {"-0.00004", "30", "0", "30"},
                              {"30", "0.00005", "30", "0"},    {"30", "89.99999", "30", "90"}};
    for (const auto& v : views) {
        SCOPED_TRACE(std::string(v[0]) + "/" + v[1]);
        ASSERT_TRUE(enter(widget(qor::proj::TurnField), v[1]));
        ASSERT_TRUE(enter(widget(qor::proj::TiltField), v[0]));
        newAlerts();
        const int entries = popup().entryCount();
        const std::string list = stored();
        save("Mine");
        EXPECT_EQ(newAlerts(), std::vector<std::string>{"The menu item could not be added because a view with a "
                                                        "tilt of 0 or a turn of 0 or 90 cannot be kept as a preset."});
        EXPECT_EQ(popup().entryCount(), entries);
        EXPECT_EQ(stored(), list);
        EXPECT_EQ(widget(qor::proj::TiltField).text(), v[2]);
        EXPECT_EQ(widget(qor::proj::TurnField).text(), v[3]);
    }
    // A view just off them is kept, and given back.
    ASSERT_TRUE(enter(widget(qor::proj::TurnField), "1"));
    ASSERT_TRUE(enter(widget(qor::proj::TiltField), "-1"));
    save("Nearly level");
    EXPECT_TRUE(newAlerts().empty());
    ASSERT_TRUE(choose(0));
    ASSERT_TRUE(choose(popup().entryCount() - 1));
    EXPECT_EQ(widget(qor::proj::TiltField).text(), "-1");
    EXPECT_EQ(widget(qor::proj::TurnField).text(), "1");
}

TEST_F(ProjectionPresetsTest, AStoredListKeepsOnlyTheRowsItCanShow) {
    // Angles that make no view (an axis level, upright or seen end-on, or one axis from above and one from
    // below) are no row either.
    mv::gPrefs->projectionMenuData = "\t|No value\tnothing\t30/30|\t12/34|Good\tabc/5|Letters\t1/2/3|Three\t"
                                     "nan/3|Nan\t5,5/6|Comma|and bar\t12/34|Twice\t0/0|Level\t90/0|Upright\t"
                                     "0/-90|Upright below\t30/60|Top\t45/50|Beyond\t30/-30|Mixed\t-20/0|Half";
    mv::gPrefs->savePrefs();
    restart();
    ASSERT_EQ(popup().entryCount(), 2);
    EXPECT_EQ(popup().entryAt(0), (PopupEntry{"12/34", "Good"}));
    EXPECT_EQ(popup().entryAt(1), (PopupEntry{"5,5/6", "Comma|and bar"}));
    ASSERT_TRUE(choose(1));
    EXPECT_EQ(widget(qor::proj::LeftField).text(), "5.5");
    ASSERT_TRUE(enter(widget(qor::proj::LeftField), "7"));
    EXPECT_EQ(popup().chosenIndex(), -1);
    ASSERT_TRUE(enter(widget(qor::proj::LeftField), "5.5"));
    EXPECT_EQ(popup().chosenIndex(), 1) << "a comma key matches the view its numbers make";
    // The rows not shown are told with the start-up messages (the repeat aside, which loses nothing), and stay
    // in the list as stored when the list is written again.
    const auto told = std::find_if(gGlobals.startupMessages.begin(), gGlobals.startupMessages.end(),
                                   [](const std::string& m) { return m.find("Projection panel presets") != std::string::npos; });
    ASSERT_NE(told, gGlobals.startupMessages.end());
    const auto q = [](const char* name) { return "\xE2\x80\x9C" + std::string(name) + "\xE2\x80\x9D"; };
    EXPECT_EQ(*told, "Quorvane: Some Projection panel presets in the preferences cannot be read: " + q("No value") +
                         ", " + q("nothing") + ", " + q("30/30|") + ", " + q("Letters") + ", " + q("Three") + ", " +
                         q("Nan") + ", " + q("Level") + ", " + q("Upright") + ", " + q("Upright below") + ", " +
                         q("Top") + " and 3 more. They are kept in the preferences as they are stored, and not offered.");
    session.queueAlertAnswer(hdi::core::kAlertOK);
    ASSERT_TRUE(click(widget(qor::proj::DeletePreset)));
    EXPECT_EQ(mv::gPrefs->projectionMenuData,
              "12/34|Good\t|No value\tnothing\t30/30|\tabc/5|Letters\t1/2/3|Three\tnan/3|Nan\t12/34|Twice\t0/0|Level\t"
              "90/0|Upright\t0/-90|Upright below\t30/60|Top\t45/50|Beyond\t30/-30|Mixed\t-20/0|Half");

    // Nothing usable at all stands for no list.
    mv::gPrefs->projectionMenuData = "garbage\t|\t/|x";
    mv::gPrefs->savePrefs();
    restart();
    EXPECT_EQ(popup().entryCount(), 8);
}

// A list of more views than a popup offers (a damaged or hostile preferences file of 2 MB) is read at once: the
// first ones are offered, the others counted in the start-up messages and kept in the list.
TEST_F(ProjectionPresetsTest, AListLongerThanAPopupOffersIsCutAndTold) {
    std::string list;
    for (int i = 0; i < 120000; ++i)
        list += (i ? "\t" : "") + std::to_string(1 + i % 40) + "." + std::to_string(i) + "/20|View " + std::to_string(i);
    mv::gPrefs->projectionMenuData = list;
    mv::gPrefs->savePrefs();
    restart();
    ASSERT_EQ(popup().entryCount(), static_cast<int>(qor::kMostPresets));
    EXPECT_EQ(popup().entryAt(999).title, "View 999");
    EXPECT_NE(std::find(gGlobals.startupMessages.begin(), gGlobals.startupMessages.end(),
                        "Quorvane: The Projection panel presets in the preferences are more than 1000: the first 1000 "
                        "are offered, the other 119000 are kept in the preferences as they are stored."),
              gGlobals.startupMessages.end());
    // A full popup takes no other view; the list stays whole.
    ASSERT_TRUE(enter(widget(qor::proj::TiltField), "20.3"));
    ASSERT_TRUE(click(widget(qor::proj::SavePreset)));
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"The menu item could not be added: the menu holds 1000 presets, "
                                                    "the most it offers. Delete one to make room."});
    EXPECT_EQ(mv::gPrefs->projectionMenuData, list);
}

TEST(ProjectionPresetText, ListsSplitAndJoinAsStored) {
    const auto entries = qor::parseProjectionPresets(kBuiltIn);
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[7].id, "-30/-30");
    EXPECT_EQ(qor::joinProjectionPresets(entries), kBuiltIn);
    EXPECT_EQ(qor::joinProjectionPresets({}), "");
    EXPECT_TRUE(qor::parseProjectionPresets("").empty());
    EXPECT_TRUE(qor::parseProjectionPresets("1/2").empty());

    // Keys of views set by their axes, from above and from below.
    EXPECT_EQ(qor::projectionPresetKey(qor::makeProjectionFromAxes(39.211, 11.54)), "39.211/11.54");
    EXPECT_EQ(qor::projectionPresetKey(qor::projectionPresetView(-15, -45)), "-15/-45");
    EXPECT_EQ(qor::projectionPresetKey(qor::makeProjection(35.264389682754654, 45, 0)), "30/30");
}

}  // namespace
