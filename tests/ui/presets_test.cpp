// The auxiliary and transformation presets: the text form of values and lists (names that could split an
// entry, lists from documents that do not read), saving, deleting and choosing through the two popups, and
// the lists travelling with the document through a save and a reopen.

#include "panels_fixture.h"

#include "core/measurement_format.h"
#include "core/prefs.h"
#include "engine/projection_tag.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "ui/aux_projection_panel.h"
#include "ui/preset_text.h"
#include "ui/ui_common.h"
#include "ui/transformations_panel.h"

#include "platform/framework/alerts.h"
#include "platform/framework/current_document.h"
#include "platform/framework/ui/list_view.h"
#include "platform/framework/ui/popup_menu.h"
#include "platform/host/io/document_files.h"

#include <charconv>
#include <cmath>
#include <filesystem>

namespace uitest {
namespace {

using hdi::core::Art;
using hdi::core::PopupMenu;
using qor::PresetEntry;
namespace auxp = qor::auxp;
namespace xf = qor::xf;

// The isometric view as lists of older documents hold it, and as it is saved now: exactly.
const std::string kIsoValue = "35.2644~45~0|0~0~0~0~0~1";
const std::string kIsoExact = "35.264389682754654~45~0|0~0~0~0~0~1";
const std::string kEmDash = "\xE2\x80\x94";
const std::string kDeg = "\xC2\xB0";

// A text in the curly quotes of the messages.
std::string q(const std::string& text) { return "\xE2\x80\x9C" + text + "\xE2\x80\x9D"; }

// ---- the text form ------------------------------------------------------------------------------------------

TEST(PresetText, NamesNeverSplitAnEntry) {
    EXPECT_EQ(qor::presetName("a|b"), "a b");
    EXPECT_EQ(qor::presetName("tab\there"), "tab here");
    EXPECT_EQ(qor::presetName("two\rlines\n"), "two lines ");
    EXPECT_EQ(qor::presetName("Caf\xC3\xA9 30\xC2\xB0"), "Caf\xC3\xA9 30\xC2\xB0");  // UTF-8 kept whole
    // A pasted name with every separator still reads back as one entry with its value.
    const std::vector<PresetEntry> list{{qor::presetName("x|y\tz\r\nw"), kIsoValue}, {"B", "1~2~3"}};
    EXPECT_EQ(qor::readPresetList(qor::presetListText(list)), list);
}

TEST(PresetText, ListsFromDocumentsSkipWhatDoesNotRead) {
    const std::string good = "Iso\t" + kIsoValue;
    struct Case {
        std::string text;
        std::size_t entries;
    };
    const Case cases[] = {
        {"", 0},
        {good, 1},
        {good + "\r" + good, 1},                  // one entry a value
        {"no tab here", 0},
        {"\t" + kIsoValue, 0},                    // no name
        {"Name\t", 0},                            // no value
        {"A\tB\t" + kIsoValue, 0},                // two tabs
        {"Short\t1~2", 0},                        // two numbers
        {"Words\tone~two~three", 0},
        {"Object\t1~2~3|0~0~0", 0},               // three object fields
        {"Rows\t1~2~3|0~0~0~0~0~1|R X", 0},       // a row too short to hold an amount
        {"Parts\t1~2~3|0~0~0~0~0~1|R X 5|extra", 0},
        {"Ok\t1~2~3|0~0~0~0~0~5|R X 5~M Z 12 mm", 1},
        {good + "\r\r\rjunk\r" + good + "x", 2},  // empty pieces and junk between good ones
        {good + "\r\nB\t1~2~3", 2},                // CR LF line ends
    };
    for (const Case& c : cases) EXPECT_EQ(qor::readPresetList(c.text).size(), c.entries) << c.text;
    qor::PresetValue v;
    ASSERT_TRUE(qor::parsePresetValue("1.5~-2~3|4~5~6~7~12 mm~6|R Y 30~M Z 12 mm", v));
    EXPECT_EQ(v.tilt, 1.5);
    EXPECT_EQ(v.turn, -2);
    EXPECT_EQ(v.object[4], "12 mm");
    EXPECT_EQ(v.operations, (std::vector<std::string>{"R Y 30", "M Z 12 mm"}));
    // The amount is the rest of the row, however long: a typed amount is never cut.
    EXPECT_EQ(qor::presetRowAmount("M X 1000.125 mm + 1 1/2 in"), "1000.125 mm + 1 1/2 in");
    EXPECT_EQ(qor::presetRowAmount("R X 30\xC2\xB0"), "30\xC2\xB0");
}

// ---- through the panels -------------------------------------------------------------------------------------

class PresetsTest : public PanelsTest {
protected:
    PresetsTest() {
        EXPECT_TRUE(ui().showWindow(plugin().ui.auxProjection.window.handle())) << ui().lastRefusal();
        EXPECT_TRUE(ui().showWindow(plugin().ui.transformations.window.handle())) << ui().lastRefusal();
        run([&] {
            gGlobals.auxProjection = gGlobals.currentProjection;
            plugin().updateAuxProjectionInfo();
        });
        newAlerts();
    }
    void run(const std::function<void()>& f) { session.host().runEvent(f); }
    hdi::core::Widget& A(std::size_t row) { return plugin().ui.auxProjection[row]; }
    PopupMenu auxPopup() { return qor::as<PopupMenu>(A(auxp::PresetPopup)); }
    PopupMenu xformPopup() { return qor::as<PopupMenu>(plugin().xform[xf::PresetPopup]); }
    std::vector<std::string> titles(const PopupMenu& p) {
        std::vector<std::string> out;
        for (const auto& e : p.entries()) out.push_back(e.title);
        return out;
    }
    // Clicks a save icon and answers the name prompt (empty: Cancel).
    void save(std::size_t popupRow, const std::string& name) {
        ui().onDialog("", [name](qorhost::Interface& u, QorHandle d) {
            if (name.empty()) {
                u.pressCancel(d);
                return;
            }
            u.setText(u.findAt(d, 30, 45), name);
            u.pressOK(d);
        }, true);
        ASSERT_TRUE(click(popupRow == auxp::SavePreset ? A(auxp::SavePreset) : plugin().xform[xf::SavePreset]))
            << ui().lastRefusal();
    }
    std::string& auxList() { return mv::gPrefs->auxPopMenuData; }
    std::string& xformList() { return mv::gPrefs->xformPopMenuData; }
    Art object() {
        run([&] {
            const Art a = Art::newRect(hdi::core::ArtboardRect{0, 0, 100, 50});
            hdi::core::currentDocument()->deselectAll();
            Art(a).select();
        });
        EXPECT_TRUE(click(plugin().xform[xf::Create])) << ui().lastRefusal();
        return plugin().objects.currentRecord.art;
    }
    // The drawing scale and its units, set in the Preferences dialog (the units by the popup's title).
    void drawingScale(const std::string& ratio, const std::string& units) {
        ui().onDialog("Quorvane Preferences", [&](qorhost::Interface& u, QorHandle d) {
            for (QorHandle c : u.widget(d)->children)
                if (u.widget(c)->kind == kQorTextFieldWidget && u.widget(c)->text == qor::numberToText(gGlobals.scaleRatio, 4))
                    u.enterText(c, ratio);
            u.choose(u.findAt(d, 110, 362), units);
            u.pressOK(d);
        }, true);
        ASSERT_EQ(session.invokeMenu("Quorvane...", "Morvain Plugins"), qorhost::Session::MenuResult::Invoked);
    }
    // Saves the document, closes it and opens the file again.
    void reopen() {
        const std::filesystem::path file = std::filesystem::path(appData) / "presets.qor.json";
        qorhost::saveDocumentFile(*session.document(), file);
        ASSERT_TRUE(session.closeDocument());
        session.flush();
        EXPECT_TRUE(auxList().empty());
        qorhost::OpenResult r = qorhost::openDocumentFile(file);
        session.addDocument(std::move(r.doc));
        session.flush();
    }
};

TEST_F(PresetsTest, AuxiliaryPresetsAreSavedOnceAndShownWhenTheirProjectionIsCurrent) {
    save(auxp::SavePreset, "Iso");
    EXPECT_EQ(auxList(), "Iso\t" + kIsoExact);
    EXPECT_EQ(auxPopup().chosenEntry().title, "Iso");
    // The same projection under another name is refused and the list keeps one entry.
    save(auxp::SavePreset, "Again");
    const std::vector<std::string> alerts = newAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "The preset could not be added to the Auxiliary Projection panel menu " + kEmDash +
                             " this may be caused by an item with the same settings already saved under a different name.");
    EXPECT_EQ(auxList(), "Iso\t" + kIsoExact);
    // A cancelled prompt saves nothing; separators typed into a name become blanks.
    run([&] { gGlobals.auxProjection = qor::makeProjection(20, 30, 0); });
    save(auxp::SavePreset, "");
    EXPECT_EQ(auxPopup().entryCount(), 1);
    // A name of blanks only is no name either (a tab becomes a blank first).
    for (const char* blank : {"   ", "\t", "\xE2\x80\x83"}) {
        save(auxp::SavePreset, blank);
        EXPECT_EQ(auxPopup().entryCount(), 1) << blank;
    }
    EXPECT_TRUE(newAlerts().empty());
    save(auxp::SavePreset, "a|b\tc");
    EXPECT_EQ(titles(auxPopup()), (std::vector<std::string>{"Iso", "a b c"}));
    EXPECT_EQ(auxList(), "Iso\t" + kIsoExact + "\ra b c\t20~30~0|0~0~0~0~0~1");

    // A projection that matches no preset shows the blank entry; choosing one brings its projection back.
    run([&] {
        gGlobals.auxProjection = qor::makeProjection(10, 10, 0);
        plugin().updateAuxProjectionInfo();
    });
    EXPECT_TRUE(auxPopup().hasBlankEntry());
    EXPECT_EQ(auxPopup().chosenIndex(), -1);
    ASSERT_TRUE(ui().choose(A(auxp::PresetPopup).handle(), "Iso"));
    // The very view saved.
    EXPECT_EQ(gGlobals.auxProjection.viewTilt, 35.264389682754654);
    EXPECT_NEAR(gGlobals.auxProjection.viewTurn, 45, 1e-12);
    EXPECT_FALSE(auxPopup().hasBlankEntry());
    EXPECT_EQ(auxPopup().chosenEntry().title, "Iso");
}

// Rows the program never writes, as another tool or a damaged file might leave them, are told once for the
// document and not offered; the list keeps them as stored, also when the user saves and deletes presets.
TEST_F(PresetsTest, ListsTravelWithTheDocumentAndMalformedRowsAreToldAndKept) {
    save(auxp::SavePreset, "Iso");
    const std::string broken = "broken\r\tnameless\rShort\t1~2";
    auxList() += "\r" + broken + "\rOk\t10~20~30";
    xformList() = "Rotated\t35.2644~45~0|0~0~0~0~0~5|R X 15\rjunk";
    run([&] { qor::writeDocumentSettings(); });
    newAlerts();
    reopen();
    EXPECT_EQ(titles(auxPopup()), (std::vector<std::string>{"Iso", "Ok"}));
    EXPECT_EQ(titles(xformPopup()), (std::vector<std::string>{"Rotated"}));
    EXPECT_EQ(newAlerts(),
              std::vector<std::string>{
                  "Quorvane: Some Auxiliary Projection panel presets stored in this document cannot be read: " +
                  q("broken") + ", " + q(" nameless") + ", " + q("Short") +
                  ". They are kept in the document as they are stored, and not offered.\n\n"
                  "Quorvane: Some Transformations panel presets stored in this document cannot be read: " + q("junk") +
                  ". They are kept in the document as they are stored, and not offered."});
    // The current projection is the saved one: its preset is shown.
    EXPECT_EQ(auxPopup().chosenEntry().title, "Iso");
    ASSERT_TRUE(ui().choose(A(auxp::PresetPopup).handle(), "Ok"));
    EXPECT_NEAR(gGlobals.auxProjection.viewSpin, 30, 1e-9);
    // A preset saved and one deleted: the rows kept stay after the entries offered.
    run([&] { gGlobals.auxProjection = qor::makeProjection(10, 20, 0); });
    save(auxp::SavePreset, "Ten");
    session.queueAlertAnswer(hdi::core::kAlertOK);
    ASSERT_TRUE(ui().choose(A(auxp::PresetPopup).handle(), "Iso"));
    ASSERT_TRUE(click(A(auxp::DeletePreset)));
    EXPECT_EQ(titles(auxPopup()), (std::vector<std::string>{"Ok", "Ten"}));
    EXPECT_NE(auxList().find("\r" + broken), std::string::npos) << auxList();
    newAlerts();
    reopen();
    EXPECT_EQ(titles(auxPopup()), (std::vector<std::string>{"Ok", "Ten"}));
    EXPECT_NE(xformList().find("\rjunk"), std::string::npos);
    EXPECT_EQ(newAlerts().size(), 1u) << "the document opened anew is told again";
}

// A list of more entries than a popup offers (a damaged or hostile file) opens at once: the first ones are
// offered, the count of the others is told, and they stay in the list as stored.
TEST_F(PresetsTest, AListLongerThanAPopupOffersIsCutAndTold) {
    std::string list;
    const std::size_t count = 100000;
    for (std::size_t i = 0; i < count; ++i)
        list += (i ? "\r" : "") + std::string("P") + std::to_string(i) + "\t" + std::to_string(i % 80 + 1) + "." +
                std::to_string(i) + "~45~0";
    xformList() = list;
    run([&] { qor::writeDocumentSettings(); });
    newAlerts();
    reopen();
    EXPECT_EQ(xformPopup().entryCount(), static_cast<int>(qor::kMostPresets));
    EXPECT_EQ(xformPopup().entryAt(999).title, "P999");
    EXPECT_EQ(newAlerts(), std::vector<std::string>{
                               "Quorvane: The Transformations panel presets stored in this document are more than "
                               "1000: the first 1000 are offered, the other 99000 are kept in the document as they "
                               "are stored."});
    // A full popup takes no other preset; what it offers and keeps is the whole list still.
    object();
    ui().onDialog("", [](qorhost::Interface& u, QorHandle d) {
        u.setText(u.findAt(d, 30, 45), "One more");
        u.pressOK(d);
    }, true);
    ASSERT_TRUE(click(plugin().xform[xf::SavePreset]));
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"The preset could not be added: the menu holds 1000 presets, the "
                                                    "most it offers. Delete one to make room."});
    EXPECT_EQ(xformList(), list);
}

// Presets kept by a document from before, stored with the spin a whole turn away or at -180, still load and
// name their views: the popup shows each when its view is current, choosing one gives its view with the spin
// as the panel shows it, and the same view saved under another name is refused as the same settings.
TEST_F(PresetsTest, StoredPresetsWithTheSpinOutOfRangeStillNameTheirViews) {
    // Saved then, as the value compared the text: the same view twice.
    auxList() = "Whole turn\t35.2644~45~360|0~0~0~0~0~1\rUpside down\t35.2644~45~-180|0~0~0~0~0~1\r"
                "Iso\t35.2644~45~0|0~0~0~0~0~1";
    run([&] { qor::writeDocumentSettings(); });
    reopen();
    ASSERT_EQ(titles(auxPopup()), (std::vector<std::string>{"Whole turn", "Upside down", "Iso"}));
    // The document's view is the isometric one: a spin of 0. Of its two presets, the one chosen stays.
    EXPECT_EQ(auxPopup().chosenEntry().title, "Whole turn");
    ASSERT_TRUE(ui().choose(A(auxp::PresetPopup).handle(), "Iso"));
    EXPECT_EQ(auxPopup().chosenEntry().title, "Iso");
    const QorHandle panel = plugin().ui.auxProjection.window.handle();
    ASSERT_TRUE(ui().chooseFlyout(panel, "Reverse all axes"));
    EXPECT_EQ(auxPopup().chosenEntry().title, "Upside down");

    ASSERT_TRUE(ui().choose(A(auxp::PresetPopup).handle(), "Whole turn"));
    EXPECT_EQ(gGlobals.auxProjection.viewSpin, 0);
    EXPECT_NE(A(auxp::InfoLabel).text().find("Z: 30" + kDeg + "\n"), std::string::npos) << A(auxp::InfoLabel).text();
    EXPECT_FALSE(auxPopup().hasBlankEntry());
    EXPECT_EQ(auxPopup().chosenEntry().title, "Whole turn");
    ASSERT_TRUE(ui().choose(A(auxp::PresetPopup).handle(), "Upside down"));
    EXPECT_EQ(gGlobals.auxProjection.viewSpin, 180);
    EXPECT_NE(A(auxp::InfoLabel).text().find("Spin: 180" + kDeg), std::string::npos) << A(auxp::InfoLabel).text();
    EXPECT_EQ(auxPopup().chosenEntry().title, "Upside down");

    const std::string stored = auxList();
    save(auxp::SavePreset, "Upside down again");
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"The preset could not be added to the Auxiliary Projection panel "
                                                    "menu " + kEmDash + " this may be caused by an item with the same "
                                                    "settings already saved under a different name."});
    EXPECT_EQ(auxList(), stored);
    // A new view is saved with its spin in the shown range: a half turn about Z leaves the record at -180.
    ASSERT_TRUE(ui().choose(A(auxp::PresetPopup).handle(), "Whole turn"));
    ASSERT_TRUE(ui().chooseFlyout(panel, "Rotate 180" + kDeg + " on Z axis"));
    save(auxp::SavePreset, "Turned over");
    EXPECT_EQ(auxList(), stored + "\rTurned over\t-35.264399999999995~135~180|0~0~0~0~0~1");
}

TEST_F(PresetsTest, DeleteAsksFirstAndEmptiesTheList) {
    save(auxp::SavePreset, "Iso");
    session.queueAlertAnswer(hdi::core::kAlertCancel);
    ASSERT_TRUE(click(A(auxp::DeletePreset)));
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"Are you sure you want to delete the menu item \xE2\x80\x9CIso\xE2\x80\x9D ?"});
    EXPECT_EQ(auxPopup().entryCount(), 1);
    session.queueAlertAnswer(hdi::core::kAlertOK);
    ASSERT_TRUE(click(A(auxp::DeletePreset)));
    EXPECT_EQ(auxPopup().entryCount(), 0);
    EXPECT_EQ(auxList(), "");
    reopen();
    EXPECT_EQ(auxPopup().entryCount(), 0);
    // With nothing to delete nothing is asked.
    newAlerts();
    ASSERT_TRUE(click(A(auxp::DeletePreset)));
    EXPECT_TRUE(newAlerts().empty());
}

TEST_F(PresetsTest, EvaluatedTurnIsSavedToBothPopups) {
    // A path along the X axis and the Y axis of the view turned 20 degrees about X.
    const qor::Projection known = qor::rotateProjection(gGlobals.currentProjection, qor::kAxisX, 20, hdi::core::kUnsetPoint);
    run([&] {
        const hdi::core::ArtboardPoint p0{300, 300}, p1 = p0.moved(120, known.xAxis), p2 = p1.moved(70, known.yAxis),
                                       p3 = p0.moved(70, known.yAxis);
        const Art a(hdi::core::kPathArt, hdi::core::kPlaceInsideOnTop);
        Art(a).path().setSegmentCount(4);
        Art(a).path().setSegPoints({hdi::core::ArtboardSegPoint(p0), hdi::core::ArtboardSegPoint(p1),
                                    hdi::core::ArtboardSegPoint(p2), hdi::core::ArtboardSegPoint(p3)});
        Art(a).path().setClosed(true);
        hdi::core::currentDocument()->deselectAll();
        Art(a).select();
    });
    ASSERT_TRUE(click(A(auxp::Evaluate)));
    ASSERT_FALSE(plugin().auxPanel.evaluatedTransformValue.empty());
    save(auxp::SavePreset, "Tilted");
    EXPECT_EQ(titles(auxPopup()), (std::vector<std::string>{"Tilted"}));
    EXPECT_EQ(titles(xformPopup()), (std::vector<std::string>{"Tilted"}));
    EXPECT_EQ(xformList(), "Tilted\t35.264389682754654~45~0|0~0~0~0~0~5|R X 20\xC2\xB0");
}

TEST_F(PresetsTest, TransformationPresetsRestoreAnObjectAndGiveTheAuxiliaryPopupTheirProjection) {
    const Art obj = object();
    ASSERT_FALSE(obj.isEmpty());
    qor::TransformationRecord r = plugin().objects.currentRecord;
    r.operations = {{qor::kMoveOp, 3, 12 * 72 / 25.4, "12 mm"}, {qor::kRotateOp, 2, 30, "30\xC2\xB0"}};
    r.orientation = qor::kQorRight;
    r.anchorOffset = {4, -3};
    run([&] {
        plugin().objects.currentRecord = r;
        qor::writeTransformationRecord(r, obj);
        qor::writeArtProjectionTag(obj, qor::makeProjection(20, 30, 10), 0, true);
        plugin().refreshTransformationsPanel();
    });
    // The host rebuilt the object after the change: the preset takes its tag and record as they stand.
    const qor::ArtProjectionTag tag = qor::readArtProjectionTag(obj, gGlobals.currentProjection);
    ASSERT_TRUE(tag.valid);
    const qor::TransformationRecord now = qor::readTransformationRecord(obj);
    save(xf::SavePreset, " \t ");
    EXPECT_EQ(xformList(), "");
    save(xf::SavePreset, "Lid|top");
    auto n = [](double v, int precision) { return qor::numberToText(v, precision); };
    // The tag's angles as it keeps them (single precision), each the shortest decimal of its single value.
    const auto full = [](double v) {
        char text[32];
        return std::string(text, std::to_chars(text, text + sizeof text, static_cast<float>(v)).ptr);
    };
    const std::string value = full(tag.tilt) + "~" + full(tag.turn) + "~" + full(tag.spin) + "|4~-3~" +
                              n(now.moveOffset.x, 0) + "~" + n(now.moveOffset.y, 0) + "~~6|M Z 12 mm~R Y 30\xC2\xB0";
    EXPECT_EQ(xformList(), "Lid top\t" + value);
    EXPECT_EQ(auxList(), "Lid top\t" + value);
    EXPECT_TRUE(auxPopup().hasBlankEntry());

    // Chosen on the Auxiliary Projection panel: the projection of the object's tag.
    ASSERT_TRUE(ui().choose(A(auxp::PresetPopup).handle(), "Lid top"));
    EXPECT_NEAR(gGlobals.auxProjection.viewTilt, tag.tilt, 1e-4);
    EXPECT_NEAR(gGlobals.auxProjection.viewTurn, tag.turn, 1e-4);

    // Chosen on the Transformations panel after the object was changed: the record comes back.
    run([&] {
        qor::TransformationRecord bare = r;
        bare.operations.clear();
        bare.orientation = qor::kFront;
        plugin().objects.currentRecord = bare;
        qor::writeTransformationRecord(bare, obj);
        qor::as<PopupMenu>(plugin().xform[xf::PresetPopup]).showBlankEntry();
    });
    ASSERT_TRUE(ui().choose(plugin().xform[xf::PresetPopup].handle(), "Lid top"));
    const qor::TransformationRecord back = qor::readTransformationRecord(obj);
    ASSERT_EQ(back.operations.size(), 2u);
    EXPECT_EQ(back.operations[0].op, qor::kMoveOp);
    EXPECT_EQ(back.operations[0].axis, 3);
    EXPECT_NEAR(back.operations[0].amount, 12 * 72 / 25.4, 1e-4);
    EXPECT_EQ(back.operations[1].op, qor::kRotateOp);
    EXPECT_EQ(back.operations[1].axis, 2);
    EXPECT_NEAR(back.operations[1].amount, 30, 1e-6);
    EXPECT_EQ(back.orientation, qor::kQorRight);
    EXPECT_NEAR(back.anchorOffset.x, 4, 1e-6);
    EXPECT_EQ(qor::as<hdi::core::ListView>(plugin().xform[xf::OperationList]).rows(),
              (std::vector<std::string>{"M Z 12 mm", "R Y 30\xC2\xB0"}));
}

// Every amount the Transformations panel stores comes back from a preset as it was saved: fractions, feet
// and inches, negative amounts, expressions, an amount longer than twenty characters, bare numbers written in
// each scale unit, at drawing scales other than 1:1. The preset is chosen for a second object, which takes
// the first one's moves and extrusion exactly; each amount is also checked against the length worked out by
// hand. A text the extrusion field refused is not what the preset saves.
TEST_F(PresetsTest, TransformationPresetsGiveBackEveryAmountThePanelStores) {
    const double in = 72, ft = 864, mm = 72 / 25.4;
    struct Case {
        std::string units;  // the Preferences popup's title
        std::string ratio;
        qorhost::RulerUnits ruler;
        std::string move, extrusion;
        std::string shownMove;  // the row's amount text
        double moveDrawn, extrusionDrawn;  // in points on the drawing, before the drawing scale
    };
    const std::string docUnits = "Document ruler units";
    const qorhost::RulerUnits pt = qorhost::RulerUnits::Points;
    const Case cases[] = {
        {docUnits, "1", pt, "1 1/2in", "1'-6\"", "1 1/2in", 1.5 * in, 18 * in},
        {docUnits, "1", pt, "1'-6\"", "1 1/2in", "1'-6\"", 18 * in, 1.5 * in},
        {docUnits, "1", pt, "-1/2in", "-1'-6\"", "-1/2in", -0.5 * in, -18 * in},
        {docUnits, "1", pt, "-1'-6 1/2\"", "1ft-6in", "-1'-6 1/2\"", -18.5 * in, 18 * in},
        {docUnits, "1", qorhost::RulerUnits::Picas, "30.5", "2p6.5", "2p6.5", 30.5, 30.5},
        {"Millimeters", "1", pt, "12", "10mm+5", "12 mm", 12 * mm, 10 * mm + 5},
        {"Inches", "1", qorhost::RulerUnits::Millimeters, "3/4", "1 1/2", "3/4", 0.75 * in, 1.5 * in},
        {"Feet/inches (0' 0\")", "48", pt, "1'-6\"", "30", "1'-6\"", 18 * in, 30 * in},
        {"Feet/inches (0' 0\")", "48", pt, "-20", "2 1/4", "-1' 8\"", -20 * in, 2.25 * in},
        {"Feet", "12", pt, "2", "2.5e-1 ft", "2 ft", 2 * ft, 0.25 * ft},
        {"Meters", "100", pt, "1000.125 mm + 1 1/2 in", "2", "1000.125 mm + 1 1/2 in", 1000.125 * mm + 1.5 * in,
         2000 * mm},
        {"Centimeters", "0.5", pt, "-2.54", "1/2", "-2.54 cm", -1 * in, 0.5 * 10 * mm},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units + " 1:" + c.ratio + " " + c.move + " / " + c.extrusion);
        drawingScale(c.ratio, c.units);
        ASSERT_TRUE(session.setRulerUnits(c.ruler));
        const double factor = 1 / std::stod(c.ratio);
        ASSERT_DOUBLE_EQ(gGlobals.scaleFactor, factor);
        const Art first = object();
        ASSERT_TRUE(click(plugin().xform[xf::MoveMode]));
        ASSERT_TRUE(ui().setText(plugin().xform[xf::ValueField].handle(), c.move));
        ASSERT_TRUE(ui().type(plugin().xform[xf::ValueField].handle(), "\r"));
        ASSERT_TRUE(click(plugin().xform[xf::RotateMode]));
        ASSERT_TRUE(ui().setText(plugin().xform[xf::ValueField].handle(), "-30.25"));
        ASSERT_TRUE(ui().type(plugin().xform[xf::ValueField].handle(), "\r"));
        ASSERT_TRUE(enter(plugin().xform[xf::ExtrusionField], c.extrusion));
        ASSERT_TRUE(newAlerts().empty());
        ASSERT_TRUE(enter(plugin().xform[xf::ExtrusionField], "5 qq"));
        EXPECT_EQ(newAlerts(), std::vector<std::string>{"Please enter a valid extrusion distance."});
        const qor::TransformationRecord saved = qor::readTransformationRecord(first);
        ASSERT_EQ(saved.operations.size(), 2u);
        EXPECT_EQ(saved.operations[0].amountText, c.shownMove);
        EXPECT_NEAR(saved.operations[0].amount, c.moveDrawn * factor, 1e-6 * std::fabs(c.moveDrawn * factor));
        EXPECT_NEAR(saved.extrusion, c.extrusionDrawn * factor, 1e-6 * std::fabs(c.extrusionDrawn * factor));
        const std::string name = "Amounts " + std::to_string(++n);
        save(xf::SavePreset, name);
        EXPECT_NE(xformList().find(name + "\t"), std::string::npos);

        const Art second = object();
        ASSERT_NE(second, first);
        ASSERT_TRUE(ui().choose(plugin().xform[xf::PresetPopup].handle(), name));
        EXPECT_TRUE(newAlerts().empty());
        const qor::TransformationRecord back = qor::readTransformationRecord(second);
        ASSERT_EQ(back.operations.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(back.operations[i].op, saved.operations[i].op);
            EXPECT_EQ(back.operations[i].axis, saved.operations[i].axis);
            EXPECT_EQ(back.operations[i].amountText, saved.operations[i].amountText);
            EXPECT_EQ(back.operations[i].amount, saved.operations[i].amount) << i;
        }
        EXPECT_EQ(back.operations[1].amount, static_cast<float>(-30.25));
        EXPECT_EQ(back.extrusion, saved.extrusion);
        EXPECT_EQ(back.extrusionText, saved.extrusionText);
        EXPECT_EQ(plugin().xform[xf::ExtrusionField].text(), saved.extrusionText);
    }
}

// A distance too small to show is 0 in the panel's fields, and in a preset that keeps the text typed: the object
// the preset is chosen for holds what the text gives back.
TEST_F(PresetsTest, ADistanceTooSmallToShowIsZeroInTheFieldsAndTheirPresets) {
    const Art first = object();
    ASSERT_TRUE(click(plugin().xform[xf::MoveMode]));
    ASSERT_TRUE(ui().setText(plugin().xform[xf::ValueField].handle(), "1e-7 in"));
    ASSERT_TRUE(ui().type(plugin().xform[xf::ValueField].handle(), "\r"));
    ASSERT_TRUE(enter(plugin().xform[xf::ExtrusionField], "12"));
    ASSERT_TRUE(enter(plugin().xform[xf::ExtrusionField], "1e-7"));
    EXPECT_TRUE(newAlerts().empty());
    const qor::TransformationRecord saved = qor::readTransformationRecord(first);
    ASSERT_EQ(saved.operations.size(), 1u);
    EXPECT_EQ(saved.operations[0].amount, 0);
    EXPECT_EQ(saved.extrusion, 0);
    // The field shows, and the record keeps, the text of what it holds.
    EXPECT_EQ(saved.extrusionText, "0 pt");
    EXPECT_EQ(plugin().xform[xf::ExtrusionField].text(), "0 pt");
    save(xf::SavePreset, "Nothing much");

    const Art second = object();
    ASSERT_TRUE(ui().choose(plugin().xform[xf::PresetPopup].handle(), "Nothing much"));
    EXPECT_TRUE(newAlerts().empty());
    const qor::TransformationRecord back = qor::readTransformationRecord(second);
    EXPECT_EQ(back.extrusionText, "0 pt");
    EXPECT_EQ(back.extrusion, 0);
    ASSERT_EQ(back.operations.size(), 1u);
    EXPECT_EQ(back.operations[0].amount, 0);
}

// A preset the document keeps whose value cannot be used (another program's, or a damaged file's) is told
// with what cannot be used; the object, its record and what it shows stay as they were, and the popup shows
// that no preset is in force. Nothing of it is read as 0.
TEST_F(PresetsTest, APresetThatCannotBeUsedIsToldAndChangesNothing) {
    const std::string head = "35.2644~45~0|";
    struct Case {
        std::string title, value, why;
    };
    const std::string lengths = "between -1000000 pt and 1000000 pt";
    const Case cases[] = {
        {"Left over", head + "0~0~0~0~0~1|M X 15 qq", "its distance to move " + q("15 qq") + " cannot be read."},
        {"Too far", head + "0~0~0~0~0~1|M Z 2000000 pt", "its distance to move " + q("2000000 pt") + " must be " + lengths + "."},
        {"Word", head + "0~0~0~0~0~1|R X 15~R Y abc", "its angle to rotate " + q("abc") + " cannot be read."},
        {"Spun", head + "0~0~0~0~0~1|R Y 4000", "its angle to rotate " + q("4000") + " must be between -3600" + kDeg +
                                                   " and 3600" + kDeg + "."},
        {"Deep", head + "0~0~0~0~5 qq~1", "its extrusion distance " + q("5 qq") + " cannot be read."},
        {"Deeper", head + "0~0~0~0~1e7~1", "its extrusion distance " + q("1e7") + " must be " + lengths + "."},
        {"Turned", head + "0~0~0~0~0~99", "its orientation " + q("99") + " cannot be read."},
        {"Offset", head + "x~0~0~2000000~0~1", "its offsets " + q("x 0 0 2000000") + " cannot be used."},
    };
    xformList().clear();
    for (const Case& c : cases) xformList() += (xformList().empty() ? "" : "\r") + c.title + "\t" + c.value;
    run([&] { qor::writeDocumentSettings(); });
    reopen();
    std::vector<std::string> expectedTitles;
    for (const Case& c : cases) expectedTitles.push_back(c.title);
    ASSERT_EQ(titles(xformPopup()), expectedTitles);

    const Art obj = object();
    ASSERT_TRUE(ui().setText(plugin().xform[xf::ValueField].handle(), "30"));
    ASSERT_TRUE(ui().type(plugin().xform[xf::ValueField].handle(), "\r"));
    ASSERT_TRUE(enter(plugin().xform[xf::ExtrusionField], "20"));
    ASSERT_TRUE(click(plugin().xform[xf::QorRight]));
    newAlerts();
    const qor::TransformationRecord before = qor::readTransformationRecord(obj);
    const auto shown = [&] { return obj.pluginGroup().resultArt().firstChild(); };
    const Art result = shown();
    const std::vector<std::string> rows = qor::as<hdi::core::ListView>(plugin().xform[xf::OperationList]).rows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(ui().choose(plugin().xform[xf::PresetPopup].handle(), c.title));
        EXPECT_EQ(newAlerts(),
                  std::vector<std::string>{"The transformation preset " + q(c.title) + " cannot be applied: " + c.why});
        const qor::TransformationRecord now = qor::readTransformationRecord(obj);
        ASSERT_EQ(now.operations.size(), 1u);
        EXPECT_EQ(now.operations[0].amount, before.operations[0].amount);
        EXPECT_EQ(now.extrusion, before.extrusion);
        EXPECT_EQ(now.orientation, qor::kQorRight);
        EXPECT_EQ(now.anchorOffset, before.anchorOffset);
        EXPECT_EQ(shown(), result) << "built again";
        EXPECT_EQ(qor::as<hdi::core::ListView>(plugin().xform[xf::OperationList]).rows(), rows);
        EXPECT_TRUE(xformPopup().hasBlankEntry());
    }
}

// The object's view as its tag keeps it (single precision) is saved as the shortest decimal of that value: a
// turn of 20.3 about Z is saved as 20.3 and chosen again as 20.3, not 20.299999237060547. Presets saved in full
// before still name their views.
TEST_F(PresetsTest, ATransformationPresetSavesTheObjectsViewAsItWasTyped) {
    const Art obj = object();
    ASSERT_FALSE(obj.isEmpty());
    ASSERT_TRUE(click(plugin().xform[xf::AxisZ]));
    ASSERT_TRUE(ui().type(plugin().xform[xf::ValueField].handle(), "20.3\r"));
    ASSERT_EQ(qor::as<hdi::core::ListView>(plugin().xform[xf::OperationList]).rows(),
              std::vector<std::string>{"R Z 20.3" + kDeg});
    save(xf::SavePreset, "Spun");
    // A front object's view: level, its turn a quarter, spun by the rotation.
    EXPECT_EQ(xformList(), "Spun\t0~90~20.3|0~0~0~0~~1|R Z 20.3" + kDeg);
    ASSERT_TRUE(ui().choose(A(auxp::PresetPopup).handle(), "Spun"));
    EXPECT_EQ(gGlobals.auxProjection.viewSpin, 20.3);
    EXPECT_NE(A(auxp::InfoLabel).text().find("Spin: 20.3" + kDeg), std::string::npos) << A(auxp::InfoLabel).text();

    // Saved in full by an earlier version: read as written, and still the preset of its view.
    auxList() = "Old\t0~90~20.299999237060547|0~0~0~0~~1|R Z 20.3" + kDeg;
    run([&] { plugin().reloadPresetPopups(); });
    ASSERT_TRUE(ui().choose(A(auxp::PresetPopup).handle(), "Old"));
    EXPECT_NEAR(gGlobals.auxProjection.viewSpin, 20.3, 1e-6);
}

// The preset the object follows already, chosen again, changes nothing: the object is not built again. Once
// the object has changed, choosing it brings the preset's record back and rebuilds the object.
TEST_F(PresetsTest, APresetInForceChosenAgainLeavesTheObjectAsItIs) {
    const Art obj = object();
    ASSERT_FALSE(obj.isEmpty());
    ASSERT_TRUE(ui().type(plugin().xform[xf::ValueField].handle(), "30\r"));
    ASSERT_TRUE(click(plugin().xform[xf::QorRight]));
    save(xf::SavePreset, "Kept");
    const auto shown = [&] { return obj.pluginGroup().resultArt().firstChild(); };
    const Art before = shown();
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(ui().choose(plugin().xform[xf::PresetPopup].handle(), "Kept"));
    EXPECT_EQ(shown(), before) << "built again";
    EXPECT_EQ(qor::readTransformationRecord(obj).orientation, qor::kQorRight);

    ASSERT_TRUE(click(plugin().xform[xf::Front]));
    const Art front = shown();
    ASSERT_TRUE(ui().choose(plugin().xform[xf::PresetPopup].handle(), "Kept"));
    EXPECT_EQ(qor::readTransformationRecord(obj).orientation, qor::kQorRight);
    EXPECT_NE(shown(), front);
}

}  // namespace
}  // namespace uitest
