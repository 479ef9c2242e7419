// The Transformations panel driven through its widgets: layout, the operations list and its key filter,
// the extrusion field, orientation radios, the rotation dial, the flyout and "Expand to axonometric".

#include "panels_fixture.h"

#include "platform/host/document/document.h"
#include "platform/host/document/undo_history.h"
#include "platform/host/io/native_format.h"
#include "platform/host/runtime/host_edits.h"

#include "engine/projection_tag.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "tools/drag_keys.h"
#include "ui/transformations_panel.h"

#include "platform/framework/alerts.h"
#include "platform/framework/current_document.h"
#include "platform/framework/illustrator.h"
#include "platform/framework/ui/list_view.h"

#include <cmath>

namespace uitest {
namespace {

using hdi::core::Art;
using hdi::core::ArtboardRect;
using qor::TransformationRecord;
namespace xf = qor::xf;

const std::string kDeg = "\xC2\xB0";

class XformPanelTest : public PanelsTest {
protected:
    XformPanelTest() {
        EXPECT_TRUE(ui().showWindow(plugin().ui.transformations.window.handle())) << ui().lastRefusal();
        newAlerts();
    }

    // What one Enter in `field` left: a refusal (NaN `amount`) alerts `message` and stores nothing; the value field
    // keeps the text to be mended, the extrusion field shows the extrusion it holds (7) again; then the field is
    // cleared. A value is one more operation of `mode`, or the extrusion (stored with its text as entered when
    // `keepsText`), which is then set back to 7.
    void expectEntered(std::size_t field, int mode, const std::string& text, double amount,
                       const std::string& message, const TransformationRecord& before, bool keepsText) {
        const TransformationRecord after = stored();
        if (std::isnan(amount)) {
            EXPECT_EQ(newAlerts(), std::vector<std::string>{message});
            EXPECT_EQ(after.operations.size(), before.operations.size());
            EXPECT_EQ(after.extrusion, before.extrusion);
            EXPECT_EQ(record(w(field)).text, field == xf::ValueField ? text : "7 pt");
            ASSERT_TRUE(ui().setText(w(field).handle(), ""));
            return;
        }
        EXPECT_EQ(newAlerts(), std::vector<std::string>{});
        if (field == xf::ValueField) {
            ASSERT_EQ(after.operations.size(), before.operations.size() + 1);
            EXPECT_EQ(after.operations.back().op, mode);
            EXPECT_NEAR(after.operations.back().amount, amount, 1e-4);
        } else {
            EXPECT_NEAR(after.extrusion, amount, 1e-4);
            if (keepsText) {
                EXPECT_EQ(after.extrusionText, text);
            }
            ASSERT_TRUE(enter(w(xf::ExtrusionField), "7"));
        }
    }
    qor::TransformationsPanelState& x() { return plugin().xform; }
    hdi::core::Widget& w(std::size_t row) { return plugin().xform[row]; }
    void run(const std::function<void()>& f) { session.host().runEvent(f); }
    const TransformationRecord& rec() { return plugin().objects.currentRecord; }
    TransformationRecord stored() { return qor::readTransformationRecord(rec().art); }
    std::vector<std::string> rows() { return qor::as<hdi::core::ListView>(w(xf::OperationList)).rows(); }
    int selectedRow() { return qor::as<hdi::core::ListView>(w(xf::OperationList)).selectedIndex(); }

    Art rectangle(double left) {
        Art a;
        run([&] {
            a = Art::newRect(ArtboardRect{left, 0, left + 100, 50});
            hdi::core::currentDocument()->deselectAll();
            a.select();
        });
        return a;
    }
    // A rectangle turned into an object with the panel's Create button.
    Art object(double left = 0) {
        rectangle(left);
        EXPECT_TRUE(click(w(xf::Create))) << ui().lastRefusal();
        EXPECT_FALSE(rec().art.isEmpty());
        return rec().art;
    }
    bool type(std::size_t row, const std::string& keys) { return ui().type(w(row).handle(), keys); }
    bool chooseRow(int index) { return ui().choose(w(xf::OperationList).handle(), index); }
};

// ---- layout -------------------------------------------------------------------------------------------

TEST_F(XformPanelTest, LaidOutAsDesignedAndEmptyUntilAnObjectIsCurrent) {
    struct Case {
        std::size_t row;
        double x, y, width;
        const char* text;
    };
    const Case cases[] = {
        {xf::Create, 6, 6, 228, "Create Transformation Object"},
        {xf::EditOriginal, 6, 32, 74, "Edit Original"},
        {xf::Expand, 83, 32, 74, "Expand"},
        {xf::Release, 160, 32, 74, "Release"},
        {xf::OperationList, 110, 64, 123, ""},
        {xf::Up, 110, 177, 38, "Up"},
        {xf::Delete, 194, 177, 39, "Del"},
        {xf::ValueField, 6, 138, 92, ""},
        {xf::Dial, 6, 162, 92, ""},
        {xf::AddUpdate, 6, 177, 92, "Add/Update"},
        {xf::SettingsIcon, 4, 211, 20, ""},        // R: below "Del" (177 + 22) plus 12
        // The scale label's two lines put the rows below one line (12) lower.
        {xf::ExtrusionField, 110, 241, 110, ""},
        {xf::ExtrusionLabel, 6, 243, 100, "Extrude distance:"},
        {xf::CustomSettings, 6, 269, 228, "Art has custom draw settings"},
        {xf::OrientationBox, 6, 291, 228, "Orientation: "},  // B = R + 12 + 68
        {xf::Front, 12, 307, 54, "Front"},
        {xf::QorTopRight, 120, 325, 100, "Qor Top-Right"},
        {xf::QorBottomLeft, 12, 361, 100, "Qor Bottom-L"},
        {xf::PresetPopup, 6, 393, 176, ""},         // P = B + 102
        {xf::DeletePreset, 214, 397, 20, ""},
    };
    for (const Case& c : cases) {
        const auto& r = record(w(c.row));
        EXPECT_NEAR(r.frame.x, c.x, 1e-9) << c.row;
        EXPECT_NEAR(r.frame.y, c.y, 1e-9) << c.row;
        EXPECT_NEAR(r.frame.width, c.width, 1e-9) << c.row;
        EXPECT_EQ(r.text, c.text) << c.row;
    }
    EXPECT_EQ(record(w(xf::OperationList)).frame.y + record(w(xf::OperationList)).frame.height, 172);
    EXPECT_EQ(record(w(xf::Dial)).frame.y + record(w(xf::Dial)).frame.height, 172);
    EXPECT_EQ(picture(w(xf::RotateMode)), 13060);
    EXPECT_EQ(picture(w(xf::AxisZ)), 13000);
    // The document open keeps its draw settings: its new objects would take them.
    EXPECT_EQ(picture(w(xf::SettingsIcon)), 17080);
    // The preset icons' dark pictures are 17076 and 17068 onwards, as on the other panels.
    const std::vector<int> save{17072, 17074, 17073, 0, 0, 17076, 17078, 17077, 0, 0};
    const std::vector<int> remove{17064, 17066, 17065, 0, 0, 17068, 17070, 17069, 0, 0};
    EXPECT_EQ(record(w(xf::SavePreset)).images, save);
    EXPECT_EQ(record(w(xf::DeletePreset)).images, remove);
    EXPECT_EQ(record(w(xf::Dial)).tooltip,
              "Drag this dial to adjust the rotation setting\nAlt-drag for fine control, Shift-drag constrains by 15");
    EXPECT_EQ(record(w(xf::Create)).tooltip, "Click to convert to object, Alt-click to copy to object");
    const auto& panel = record(plugin().ui.transformations.window);
    // The scale label's two lines: the scale, and the unit the extrusion field shows lengths in.
    const QorFrame scale = record(w(xf::SettingsLabel)).frame;
    EXPECT_EQ((std::vector<double>{scale.x, scale.y, scale.width, scale.height}), (std::vector<double>{24, 211, 210, 26}));
    EXPECT_EQ(panel.frame.height, 429);  // P + 36

    // No selection: nothing usable; "Front" chosen.
    EXPECT_FALSE(record(w(xf::Create)).enabled);
    for (std::size_t row : {xf::EditOriginal, xf::OperationList, xf::ValueField, xf::Front, xf::QorLeft})
        EXPECT_FALSE(record(w(row)).enabled) << row;
    EXPECT_EQ(x().orientationRadios.chosen(), 0);

    // The flyout's entries in order.
    std::vector<std::string> ids;
    for (const auto& e : x().flyout.entries()) ids.push_back(e.id + "=" + e.title);
    EXPECT_EQ(ids, (std::vector<std::string>{"xformPreview=Preview Transformations art", "**=-",
                                             "copyXforms=Copy transformations", "pasteXforms=Paste transformations",
                                             "scaleXforms=Scale Transformations art...", "***=-",
                                             "apply2projection=Apply tilt and turn to Projection panel", "****=-",
                                             "makeAdaptiveMask=Make clipping path adaptive",
                                             "clearAdaptiveMask=Clear adaptive clipping path"}));
}

TEST_F(XformPanelTest, RadiosWriteTheirCodesAndTheFourAxonometricOnesOnlyJoinTheSeveralObjectsGroup) {
    const std::pair<std::size_t, int> codes[] = {
        {xf::Front, 1},      {xf::Left, 2},         {xf::Right, 3},          {xf::Top, 4},
        {xf::QorTopLeft, 7}, {xf::QorTopRight, 8},  {xf::QorLeft, 5},        {xf::QorRight, 6},
        {xf::QorBottomLeft, 9}, {xf::QorBottomRight, 10}};
    for (auto [row, code] : codes) EXPECT_EQ(qor::orientationOfRadio(row), code) << row;
    EXPECT_EQ(qor::radioOfOrientation(11), xf::Front);  // the auxiliary orientation shows "Front"
    const auto table = qor::transformationsPanelTable();
    for (std::size_t row : {xf::QorTopLeft, xf::QorTopRight, xf::QorBottomLeft, xf::QorBottomRight})
        EXPECT_EQ(table[row].groups, unsigned{xf::Multi}) << row;
    for (std::size_t row : {xf::Front, xf::Left, xf::Right, xf::Top, xf::QorLeft, xf::QorRight})
        EXPECT_EQ(table[row].groups, unsigned{xf::Single | xf::Multi}) << row;
}

TEST_F(XformPanelTest, ExpandDialogIsLaidOutWithItsSevenButtons) {
    const auto& d = record(x().expandDialog);
    EXPECT_EQ(d.text, "Expand to axonometric");
    EXPECT_EQ(d.frame.width, 280);
    EXPECT_EQ(d.frame.height, 172);
    const std::tuple<const char*, double, double> buttons[] = {
        {"Resize to document scale", 20, 20}, {"Top (L)", 20, 48}, {"Top (R)", 150, 48}, {"Left", 20, 74},
        {"Right", 150, 74}, {"Auxiliary", 20, 100}, {"Original art", 150, 100}, {"Cancel", 150, 132}};
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const auto& r = record(x().expandWidgets.at(i));
        EXPECT_EQ(r.text, std::get<0>(buttons[i]));
        EXPECT_EQ(r.frame.x, std::get<1>(buttons[i]));
        EXPECT_EQ(r.frame.y, std::get<2>(buttons[i]));
    }
}

// ---- rows ---------------------------------------------------------------------------------------------

TEST(OperationRows, WrittenAndReadBack) {
    EXPECT_EQ(qor::operationRowText(1, 1, "45" + kDeg), "R X 45" + kDeg);
    EXPECT_EQ(qor::operationRowText(2, 3, "10 mm"), "M Z 10 mm");
    EXPECT_EQ(qor::operationRowText(7, 0, "1"), "- - 1");
    struct Case {
        std::string text;
        int op, axis;
        std::string amount;
    };
    const std::string long40(40, '7');
    // 33 two-byte characters: cut at 32 characters, not 32 bytes.
    std::string deg33;
    for (int i = 0; i < 33; ++i) deg33 += kDeg;
    std::string deg32;
    for (int i = 0; i < 32; ++i) deg32 += kDeg;
    const Case cases[] = {
        {"R X 45" + kDeg, 1, 1, "45" + kDeg}, {"M Y 10 mm", 2, 2, "10 mm"}, {"R X ", 2, 3, ""},
        {"Q Q 5", 2, 3, "5"}, {"R Z " + long40, 1, 3, long40.substr(0, 32)}, {"R X " + deg33, 1, 1, deg32}};
    for (const Case& c : cases) {
        const qor::OperationRow r = qor::readOperationRow(c.text);
        EXPECT_EQ(r.op, c.op) << c.text;
        EXPECT_EQ(r.axis, c.axis) << c.text;
        EXPECT_EQ(r.amountText, c.amount) << c.text;
    }
}

// ---- the operations list ------------------------------------------------------------------------------

TEST_F(XformPanelTest, EnterAndAddAppendRowsThatTheObjectStores) {
    Art obj = object();
    EXPECT_TRUE(record(w(xf::ValueField)).enabled);
    EXPECT_FALSE(record(w(xf::Create)).enabled);  // an object is selected, not plain art

    ASSERT_TRUE(type(xf::ValueField, "45\r"));
    EXPECT_EQ(rows(), (std::vector<std::string>{"R X 45" + kDeg}));
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_EQ(record(w(xf::ValueField)).text, "");
    EXPECT_EQ(record(w(xf::AddUpdate)).text, "Add");

    ASSERT_TRUE(click(w(xf::MoveMode)));
    ASSERT_TRUE(click(w(xf::AxisY)));
    EXPECT_EQ(picture(w(xf::MoveMode)), 13090);
    EXPECT_EQ(picture(w(xf::RotateMode)), 13060);
    EXPECT_EQ(picture(w(xf::AxisY)), 13030);
    EXPECT_EQ(picture(w(xf::AxisX)), 13040);
    ASSERT_TRUE(ui().setText(w(xf::ValueField).handle(), "10 mm"));
    ASSERT_TRUE(click(w(xf::AddUpdate)));
    const TransformationRecord r = qor::readTransformationRecord(obj);
    ASSERT_EQ(r.operations.size(), 2u);
    EXPECT_EQ(r.operations[0].op, 1);
    EXPECT_EQ(r.operations[0].amount, 45);
    EXPECT_EQ(r.operations[1].op, 2);
    EXPECT_EQ(r.operations[1].axis, 2);
    EXPECT_NEAR(r.operations[1].amount, 10 * 72 / 25.4, 1e-5);  // stored in single precision
    EXPECT_EQ(rows().back(), "M Y 10 mm");
    EXPECT_EQ(record(w(xf::ValueField)).text, "");
}

TEST_F(XformPanelTest, SelectingARowLoadsItAndTheButtonsEditTheList) {
    object();
    for (const char* v : {"10\r", "20\r", "30\r"}) ASSERT_TRUE(type(xf::ValueField, v));
    ASSERT_TRUE(chooseRow(1));
    EXPECT_EQ(record(w(xf::ValueField)).text, "20" + kDeg);
    EXPECT_EQ(record(w(xf::AddUpdate)).text, "Update");
    EXPECT_EQ(gGlobals.xformOpMode, 1);

    ASSERT_TRUE(click(w(xf::Up)));
    EXPECT_EQ(stored().operations[0].amount, 20);
    EXPECT_EQ(selectedRow(), 0);
    ASSERT_TRUE(click(w(xf::Up)));  // the first row goes no higher
    EXPECT_EQ(stored().operations[0].amount, 20);
    ASSERT_TRUE(click(w(xf::Down)));
    ASSERT_TRUE(click(w(xf::Down)));
    EXPECT_EQ(selectedRow(), 2);
    ASSERT_TRUE(click(w(xf::Down)));  // nor the last lower
    std::vector<double> amounts;
    for (const auto& op : stored().operations) amounts.push_back(op.amount);
    EXPECT_EQ(amounts, (std::vector<double>{10, 30, 20}));

    // The move button turns the selected rotation into a move of zero along the same axis.
    ASSERT_TRUE(chooseRow(0));
    ASSERT_TRUE(click(w(xf::MoveMode)));
    EXPECT_EQ(stored().operations[0].op, 2);
    EXPECT_EQ(stored().operations[0].amount, 0);
    ASSERT_TRUE(click(w(xf::RotateMode)));

    ASSERT_TRUE(chooseRow(2));
    ASSERT_TRUE(click(w(xf::Delete)));
    EXPECT_EQ(stored().operations.size(), 2u);
    EXPECT_EQ(selectedRow(), 1);
    ASSERT_TRUE(chooseRow(0));
    ASSERT_TRUE(click(w(xf::Delete)));
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"R X 30" + kDeg}));
}

TEST_F(XformPanelTest, KeyFilterSwitchesModesAndAxesWithoutLeavingLettersBehind) {
    object();
    ASSERT_TRUE(type(xf::ValueField, "4y5"));
    EXPECT_EQ(record(w(xf::ValueField)).text, "45");
    EXPECT_EQ(gGlobals.xformAxis, 2);
    // "m" in rotate mode switches to move mode and is held back; the next "m" carries on the unit with it.
    ASSERT_TRUE(type(xf::ValueField, "m"));
    EXPECT_EQ(gGlobals.xformOpMode, 2);
    EXPECT_EQ(record(w(xf::ValueField)).text, "45");
    ASSERT_TRUE(type(xf::ValueField, "m"));
    EXPECT_EQ(record(w(xf::ValueField)).text, "45mm");
    ASSERT_TRUE(type(xf::ValueField, "m"));  // in move mode "m" is typed as it comes
    EXPECT_EQ(record(w(xf::ValueField)).text, "45mmm");
    ASSERT_TRUE(type(xf::ValueField, "\x7f"));
    EXPECT_EQ(record(w(xf::ValueField)).text, "45mm");
    ASSERT_TRUE(type(xf::ValueField, "="));
    EXPECT_EQ(record(w(xf::ValueField)).text, "-45mm");
    ASSERT_TRUE(type(xf::ValueField, "="));
    EXPECT_EQ(record(w(xf::ValueField)).text, "45mm");
    ASSERT_TRUE(type(xf::ValueField, "d"));  // no measured distance: the letter goes
    EXPECT_EQ(record(w(xf::ValueField)).text, "45mm");
    ASSERT_TRUE(type(xf::ValueField, "r"));
    EXPECT_EQ(gGlobals.xformOpMode, 1);
    EXPECT_EQ(record(w(xf::ValueField)).text, "45mm");
    // "a" takes the angle the Measure tool measured last.
    const double a = 12.5 * M_PI / 180;
    measure({100, 100}, {100 + 100 * std::cos(a), 100 - 100 * std::sin(a)});
    ASSERT_TRUE(type(xf::ValueField, "a"));
    EXPECT_EQ(record(w(xf::ValueField)).text, "12.5" + kDeg);
}

// The "m" that switches rotate mode to move mode is kept only when the next key carries on a unit: typed
// with Enter in one go, "5mm" is a move of 5 millimetres, never of 5 metres, and a lone "m" gives a move in
// the field's default unit (points here).
TEST_F(XformPanelTest, TheModeSwitchingMKeepsOnlyAUnitItBegins) {
    const double mm = 72 / 25.4;
    struct Case {
        const char* keys;  // typed in rotate mode, in one typing step
        double points;     // the move stored
        const char* shown; // the field's text once the letters are typed, before Enter
    };
    const Case cases[] = {
        {"5mm", 5 * mm, "5mm"}, {"10 mm", 10 * mm, "10 mm"}, {"5Mm", 5 * mm, "5Mm"}, {"45m", 45, "45"},
        {"2m5", 25, "25"},      {"3mx", 3, "3"},
        // The degree sign of an angle typed before does not carry over into the move.
        {"45\xC2\xB0m", 45, "45"}, {"45\xC2\xB0mm", 45 * mm, "45mm"},
    };
    object();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        if (gGlobals.xformOpMode != 1) {
            ASSERT_TRUE(click(w(xf::RotateMode)));
        }
        ASSERT_TRUE(ui().setText(w(xf::ValueField).handle(), ""));
        ASSERT_TRUE(type(xf::ValueField, c.keys));
        EXPECT_EQ(record(w(xf::ValueField)).text, c.shown);
        ASSERT_TRUE(type(xf::ValueField, "\r"));
        const TransformationRecord r = stored();
        ASSERT_FALSE(r.operations.empty());
        EXPECT_EQ(r.operations.back().op, 2);
        EXPECT_NEAR(r.operations.back().amount, c.points, 1e-4);  // stored in single precision
    }
    // Enter straight after the letters, in the same typing step as the amount.
    ASSERT_TRUE(click(w(xf::RotateMode)));
    ASSERT_TRUE(ui().setText(w(xf::ValueField).handle(), ""));
    ASSERT_TRUE(type(xf::ValueField, "5mm\r"));
    EXPECT_NEAR(stored().operations.back().amount, 5 * mm, 1e-4);
    EXPECT_EQ(rows().back(), "M X 5mm");
    // Pasted whole, the unit stays too.
    ASSERT_TRUE(click(w(xf::RotateMode)));
    ASSERT_TRUE(ui().setText(w(xf::ValueField).handle(), "7mm"));
    EXPECT_EQ(gGlobals.xformOpMode, 2);
    EXPECT_EQ(record(w(xf::ValueField)).text, "7mm");
}

// Every unit that ends in "m", typed key by key from rotate mode, where the "m" also switches to move mode:
// the "m" stays when it ends a unit of two letters, and a lone "m" after a number is dropped unless the next
// key makes a unit of it. Metres can be typed once the field is in move mode.
TEST_F(XformPanelTest, EveryUnitEndingInMIsKeptWhenTypedFromRotateMode) {
    const double cm = 72 / 2.54, mm = 72 / 25.4, metre = 7200 / 2.54;
    struct Case {
        int mode;           // the mode the typing starts in: 1 rotate, 2 move
        bool paste;         // the text arrives whole, as a paste does
        const char* keys;   // then Enter
        const char* row;    // the row the operation shows
        double points;      // the move stored
    };
    const Case cases[] = {
        {1, false, "5cm", "M X 5cm", 5 * cm},
        {1, false, "2.5 cm", "M X 2.5 cm", 2.5 * cm},
        {1, false, "5CM", "M X 5CM", 5 * cm},
        {1, true, "1.5cm", "M X 1.5cm", 1.5 * cm},
        {1, false, "5mm", "M X 5mm", 5 * mm},
        {1, false, "5 mm", "M X 5 mm", 5 * mm},
        {1, true, "5mm", "M X 5mm", 5 * mm},
        {1, false, "45m", "M X 45 pt", 45},  // the lone "m" only switched the mode
        {1, false, "45 m", "M X 45 pt", 45},
        {1, true, "45m", "M X 45m", 45 * metre},  // pasted, the text is read whole
        {2, false, "2m", "M X 2m", 2 * metre},
        {2, false, "3cm", "M X 3cm", 3 * cm},
        {2, false, "4mm", "M X 4mm", 4 * mm},
    };
    object();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_TRUE(click(w(c.mode == 1 ? xf::MoveMode : xf::RotateMode)));
        ASSERT_TRUE(click(w(c.mode == 1 ? xf::RotateMode : xf::MoveMode)));
        ASSERT_TRUE(ui().setText(w(xf::ValueField).handle(), ""));
        if (c.paste) ASSERT_TRUE(ui().setText(w(xf::ValueField).handle(), c.keys));
        else ASSERT_TRUE(type(xf::ValueField, c.keys));
        EXPECT_EQ(gGlobals.xformOpMode, 2);
        ASSERT_TRUE(type(xf::ValueField, "\r"));
        EXPECT_EQ(newAlerts(), std::vector<std::string>{});
        ASSERT_FALSE(rows().empty());
        EXPECT_EQ(rows().back(), c.row);
        EXPECT_EQ(stored().operations.back().op, 2);
        EXPECT_NEAR(stored().operations.back().amount, c.points, 1e-3);  // stored in single precision
    }
}

// What is left over after a value's number and unit makes the whole text unreadable: the field says so with
// its own message and nothing is stored. Exponents, a signed fraction and the forms builders write read as
// what they say.
TEST_F(XformPanelTest, TextLeftOverAfterAValueIsRefusedWithTheFieldsMessage) {
    const std::string angleMessage = "Please enter a valid angle to rotate.";
    const std::string moveMessage = "Please enter a valid distance to move.";
    const std::string extrudeMessage = "Please enter a valid extrusion distance.";
    const double none = std::nan("");
    struct Case {
        std::size_t field;  // the value field (rotate or move mode) or the extrude distance field
        int mode;
        const char* text;
        double amount;        // degrees or points stored; NaN: refused
        std::string message;  // the alert of a refusal
    };
    const Case cases[] = {
        {xf::ValueField, 1, "15 qq", none, angleMessage},
        {xf::ValueField, 1, "15qq", none, angleMessage},
        {xf::ValueField, 1, "1.2.3", none, angleMessage},
        {xf::ValueField, 1, "1\xC2\xB0" "5", none, angleMessage},
        {xf::ValueField, 1, "1e-2", 0.01, ""},
        {xf::ValueField, 1, "1e-7", 0, ""},  // a ten-millionth of a degree is written 0
        {xf::ValueField, 1, "2.5e+3", 2500, ""},
        {xf::ValueField, 1, "2.5E3\xC2\xB0", 2500, ""},
        {xf::ValueField, 1, "-1/2", -0.5, ""},
        {xf::ValueField, 1, "30+5", 35, ""},
        {xf::ValueField, 1, "30\xC2\xB0+5\xC2\xB0", 35, ""},
        {xf::ValueField, 2, "20 pt10", none, moveMessage},
        {xf::ValueField, 2, "0 pt10", none, moveMessage},
        {xf::ValueField, 2, "5mm3", none, moveMessage},
        {xf::ValueField, 2, "1/2in5", none, moveMessage},
        {xf::ValueField, 2, "1e-2in", 0.72, ""},
        {xf::ValueField, 2, "1e1-2", 8, ""},
        {xf::ValueField, 2, "-1/2in", -36, ""},
        {xf::ValueField, 2, "-1 1/2in", -108, ""},
        {xf::ValueField, 2, "1 1/2in", 108, ""},
        {xf::ValueField, 2, "1'-6\"", 1296, ""},
        {xf::ValueField, 2, "2'6\"", 2160, ""},
        {xf::ValueField, 2, "2p6.5", 30.5, ""},
        {xf::ValueField, 2, "30+5", 35, ""},
        {xf::ExtrusionField, 0, "20 pt10", none, extrudeMessage},
        {xf::ExtrusionField, 0, "20 xyz", none, extrudeMessage},
        {xf::ExtrusionField, 0, "3p6pt", 42, ""},
        {xf::ExtrusionField, 0, "3p6pt2", none, extrudeMessage},
        {xf::ExtrusionField, 0, "1e1mm", 10 * 72 / 25.4, ""},
        {xf::ExtrusionField, 0, "-3/4in", -54, ""},
    };
    object();
    ASSERT_TRUE(type(xf::ValueField, "90\r"));
    ASSERT_TRUE(enter(w(xf::ExtrusionField), "7"));
    newAlerts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TransformationRecord before = stored();
        if (c.field == xf::ValueField) {
            ASSERT_TRUE(click(w(c.mode == 1 ? xf::MoveMode : xf::RotateMode)));
            ASSERT_TRUE(click(w(c.mode == 1 ? xf::RotateMode : xf::MoveMode)));
            ASSERT_TRUE(ui().setText(w(xf::ValueField).handle(), c.text));
            ASSERT_TRUE(type(xf::ValueField, "\r"));
        } else {
            ASSERT_TRUE(enter(w(xf::ExtrusionField), c.text));
        }
        expectEntered(c.field, c.mode, c.text, c.amount, c.message, before, true);
    }
}

// Typed key by key, an angle with a unit of length is refused in rotate mode, and a distance with a degree
// sign in move mode and in the extrusion field, each with its field's message; nothing is stored.
TEST_F(XformPanelTest, AnAngleTakesNoLengthAndADistanceNoDegreeSign) {
    const std::string angleMessage = "Please enter a valid angle to rotate.";
    const std::string moveMessage = "Please enter a valid distance to move.";
    const std::string extrudeMessage = "Please enter a valid extrusion distance.";
    const double none = std::nan("");
    struct Case {
        std::size_t field;
        int mode;
        std::string keys;   // typed, then Enter
        double amount;      // degrees or points stored; NaN: refused
        std::string message;
    };
    const Case cases[] = {
        {xf::ValueField, 1, "5in", none, angleMessage},
        {xf::ValueField, 1, "2.5 in", none, angleMessage},
        {xf::ValueField, 1, "1'-6\"", none, angleMessage},
        {xf::ValueField, 1, "12pt", none, angleMessage},
        {xf::ValueField, 1, "3p6", none, angleMessage},
        {xf::ValueField, 1, "1 1/2in", none, angleMessage},
        {xf::ValueField, 1, "45" + kDeg, 45, ""},
        {xf::ValueField, 1, "-1/2", -0.5, ""},
        {xf::ValueField, 1, "30" + kDeg + "+5" + kDeg, 35, ""},
        {xf::ValueField, 1, "1e-2", 0.01, ""},
        {xf::ValueField, 2, "45" + kDeg, none, moveMessage},
        {xf::ValueField, 2, "1/2" + kDeg, none, moveMessage},
        {xf::ValueField, 2, "5in" + kDeg, none, moveMessage},
        {xf::ValueField, 2, "5in", 360, ""},
        {xf::ValueField, 2, "1'-6\"", 1296, ""},
        {xf::ExtrusionField, 0, "20" + kDeg, none, extrudeMessage},
        {xf::ExtrusionField, 0, "3/4in" + kDeg, none, extrudeMessage},
        {xf::ExtrusionField, 0, "20", 20, ""},
    };
    object();
    ASSERT_TRUE(enter(w(xf::ExtrusionField), "7"));
    newAlerts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const TransformationRecord before = stored();
        if (c.field == xf::ValueField) {
            ASSERT_TRUE(click(w(c.mode == 1 ? xf::MoveMode : xf::RotateMode)));
            ASSERT_TRUE(click(w(c.mode == 1 ? xf::RotateMode : xf::MoveMode)));
        }
        ASSERT_TRUE(ui().setText(w(c.field).handle(), ""));
        ASSERT_TRUE(type(c.field, c.keys));
        ASSERT_TRUE(type(c.field, "\r"));
        expectEntered(c.field, c.mode, c.keys, c.amount, c.message, before, false);  // typed: the unit is added
    }
}

// Pasted text is read whole: its letters are units or left over, never the one-key switches of mode and axis.
// A distance pasted in rotate mode becomes a move, an angle pasted in move mode a rotation.
TEST_F(XformPanelTest, PastedTextIsReadWhole) {
    const double none = std::nan("");
    struct Case {
        int mode;             // the mode the paste is made in
        const char* pasted;   // then Enter
        int modeAfter;        // the mode once pasted
        const char* row;      // the row added, "" none
        double amount;        // degrees or points stored; NaN: refused
    };
    const Case cases[] = {
        {1, "5yd", 2, "M X 5yd", 5 * 2592},
        {1, "2in", 2, "M X 2in", 144},
        {1, "1'-6\"", 2, "M X 1'-6\"", 1296},
        {1, "45", 1, "R X 45\xC2\xB0", 45},
        {1, "5z", 1, "", none},
        {1, "3x", 1, "", none},
        {1, "2a", 1, "", none},
        {1, "5=", 1, "", none},
        {2, "1d", 2, "", none},
        {2, "2l", 2, "", none},
        {2, "4r", 2, "", none},
        {2, "45\xC2\xB0", 1, "R X 45\xC2\xB0", 45},
        {2, "12", 2, "M X 12 pt", 12},
    };
    object();
    const double a = 12.5 * M_PI / 180;  // a measured angle and distance an "a", "l" or "d" key would take
    measure({100, 100}, {100 + 100 * std::cos(a), 100 - 100 * std::sin(a)});
    newAlerts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        ASSERT_TRUE(click(w(c.mode == 1 ? xf::MoveMode : xf::RotateMode)));
        ASSERT_TRUE(click(w(c.mode == 1 ? xf::RotateMode : xf::MoveMode)));
        ASSERT_TRUE(click(w(xf::AxisX)));
        const std::size_t before = stored().operations.size();
        ASSERT_TRUE(ui().setText(w(xf::ValueField).handle(), c.pasted));
        EXPECT_EQ(record(w(xf::ValueField)).text, c.pasted);
        EXPECT_EQ(gGlobals.xformOpMode, c.modeAfter);
        EXPECT_EQ(gGlobals.xformAxis, 1);
        ASSERT_TRUE(type(xf::ValueField, "\r"));
        const TransformationRecord after = stored();
        if (std::isnan(c.amount)) {
            EXPECT_EQ(newAlerts(), std::vector<std::string>{c.modeAfter == 1 ? "Please enter a valid angle to rotate."
                                                                              : "Please enter a valid distance to move."});
            EXPECT_EQ(after.operations.size(), before);
            continue;
        }
        EXPECT_EQ(newAlerts(), std::vector<std::string>{});
        ASSERT_EQ(after.operations.size(), before + 1);
        EXPECT_EQ(rows().back(), c.row);
        EXPECT_NEAR(after.operations.back().amount, c.amount, 1e-3);  // stored in single precision
    }
}

// A mode button writes a zero into the value field for the new kind of operation and selects it, so what the
// user types next takes its place; a zero the typing was appended to is refused, never stored as 0.
TEST_F(XformPanelTest, TypingAfterAModeButtonReplacesItsZero) {
    object();
    ASSERT_TRUE(click(w(xf::MoveMode)));
    EXPECT_EQ(record(w(xf::ValueField)).text, "0 pt");
    ASSERT_TRUE(type(xf::ValueField, "10\r"));
    EXPECT_EQ(newAlerts(), std::vector<std::string>{});
    ASSERT_EQ(stored().operations.size(), 1u);
    EXPECT_EQ(stored().operations[0].op, 2);
    EXPECT_EQ(stored().operations[0].amount, 10);
    EXPECT_EQ(rows().back(), "M X 10 pt");

    ASSERT_TRUE(click(w(xf::RotateMode)));
    EXPECT_EQ(record(w(xf::ValueField)).text, "0" + kDeg);
    ASSERT_TRUE(type(xf::ValueField, "-15\r"));
    ASSERT_EQ(stored().operations.size(), 2u);
    EXPECT_EQ(stored().operations[1].op, 1);
    EXPECT_EQ(stored().operations[1].amount, -15);

    // With a row selected the button turns it into a zero of the new kind; typing then sets its amount.
    ASSERT_TRUE(chooseRow(1));
    ASSERT_TRUE(click(w(xf::MoveMode)));
    EXPECT_EQ(stored().operations[1].op, 2);
    ASSERT_TRUE(type(xf::ValueField, "3mm\r"));
    ASSERT_EQ(stored().operations.size(), 2u);
    EXPECT_NEAR(stored().operations[1].amount, 3 * 72 / 25.4, 1e-4);

    // The caret after the zero: "0 pt10" is no distance.
    ASSERT_TRUE(chooseRow(-1));
    ASSERT_TRUE(click(w(xf::RotateMode)));
    ASSERT_TRUE(click(w(xf::MoveMode)));
    ASSERT_TRUE(ui().setText(w(xf::ValueField).handle(), "0 pt"));
    ASSERT_TRUE(type(xf::ValueField, "10\r"));
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"Please enter a valid distance to move."});
    EXPECT_EQ(stored().operations.size(), 2u);
}

TEST_F(XformPanelTest, MovesAreTypedInTheDrawingScale) {
    gGlobals.scaleUnits = "mm";
    gGlobals.scaleFactor = 0.1;  // 1:10
    object();
    ASSERT_TRUE(click(w(xf::MoveMode)));
    ASSERT_TRUE(ui().setText(w(xf::ValueField).handle(), ""));
    ASSERT_TRUE(type(xf::ValueField, "100\r"));
    ASSERT_EQ(stored().operations.size(), 1u);
    EXPECT_NEAR(stored().operations[0].amount, 10 * 72 / 25.4, 1e-5);  // stored in single precision
    EXPECT_EQ(rows()[0].substr(0, 8), "M X 100 ");
    EXPECT_NE(rows()[0].find("mm"), std::string::npos);
    // Text that does not read commits nothing.
    ASSERT_TRUE(ui().setText(w(xf::ValueField).handle(), "zz"));
    ASSERT_TRUE(click(w(xf::AddUpdate)));
    EXPECT_EQ(stored().operations.size(), 1u);
}

// Enter in an emptied value field (or one holding only blanks) ends the editing without an operation of nothing,
// in either mode and with a row selected or not: the list, the object and the undo history stay as they were.
TEST_F(XformPanelTest, EnterInAnEmptyValueFieldMakesNoOperation) {
    object();
    ASSERT_TRUE(type(xf::ValueField, "30\r"));
    const qorhost::UndoHistory* h = session.host().undoHistory();
    ASSERT_NE(h, nullptr);
    const std::size_t steps = h->undoCount();
    const std::vector<std::string> listed = rows();
    ASSERT_EQ(stored().operations.size(), 1u);
    newAlerts();
    for (const bool selected : {false, true}) {
        for (const auto mode : {xf::MoveMode, xf::RotateMode}) {
            for (const char* empty : {"", "  "}) {
                SCOPED_TRACE(std::string(selected ? "row selected, " : "no row, ") +
                             (mode == xf::MoveMode ? "move, \"" : "rotate, \"") + empty + "\"");
                ASSERT_TRUE(click(w(mode)));
                if (selected) {
                    ASSERT_TRUE(chooseRow(0));
                }
                ASSERT_TRUE(ui().setText(w(xf::ValueField).handle(), empty));
                ASSERT_TRUE(type(xf::ValueField, "\r"));
                EXPECT_EQ(rows(), listed);
                ASSERT_EQ(stored().operations.size(), 1u);
                EXPECT_EQ(stored().operations[0].amount, 30);
                EXPECT_EQ(h->undoCount(), steps);
                EXPECT_EQ(newAlerts(), std::vector<std::string>{});
                EXPECT_EQ(record(w(xf::ValueField)).text, empty);
                EXPECT_EQ(w(xf::AddUpdate).text(), "Add");
                EXPECT_EQ(selectedRow(), -1);
            }
        }
    }
    // An amount typed after it is added as usual.
    ASSERT_TRUE(click(w(xf::MoveMode)));
    ASSERT_TRUE(ui().setText(w(xf::ValueField).handle(), ""));
    ASSERT_TRUE(type(xf::ValueField, "5\r"));
    EXPECT_EQ(stored().operations.size(), 2u);
    EXPECT_EQ(h->undoCount(), steps + 1);
}

// ---- extrusion, draw settings and orientation -----------------------------------------------------------

TEST_F(XformPanelTest, ExtrusionIsStoredInPointsAndTheNextAddStillAppends) {
    gGlobals.scaleUnits = "mm";
    gGlobals.scaleFactor = 0.1;
    object();
    ASSERT_TRUE(type(xf::ValueField, "30\r"));
    ASSERT_TRUE(enter(w(xf::ExtrusionField), "50"));
    EXPECT_NEAR(stored().extrusion, 5 * 72 / 25.4, 1e-5);  // stored in single precision
    EXPECT_EQ(stored().extrusionText, record(w(xf::ExtrusionField)).text);
    EXPECT_NE(stored().extrusionText.find("mm"), std::string::npos);
    // The field's "=" toggles the sign and stores nothing.
    ui().setText(w(xf::ExtrusionField).handle(), "20 mm");
    w(xf::ExtrusionField).focus();
    ASSERT_TRUE(type(xf::ExtrusionField, "="));
    EXPECT_EQ(record(w(xf::ExtrusionField)).text, "-20 mm");
    ASSERT_TRUE(type(xf::ExtrusionField, "="));
    EXPECT_EQ(record(w(xf::ExtrusionField)).text, "20 mm");
    EXPECT_NEAR(stored().extrusion, 5 * 72 / 25.4, 1e-5);  // stored in single precision

    // After the extrusion commit, Add appends: operation 0 is not replaced.
    ASSERT_TRUE(ui().setText(w(xf::ValueField).handle(), "60"));
    ASSERT_TRUE(click(w(xf::AddUpdate)));
    ASSERT_EQ(stored().operations.size(), 2u);
    EXPECT_EQ(stored().operations[0].amount, 30);
    EXPECT_EQ(stored().operations[1].amount, 60);

    // An empty field is no extrusion typed: told, as in every length field, and nothing changes. 0 is none.
    newAlerts();
    ASSERT_TRUE(enter(w(xf::ExtrusionField), ""));
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"Please enter a valid extrusion distance."});
    EXPECT_NEAR(stored().extrusion, 5 * 72 / 25.4, 1e-5);
    ASSERT_TRUE(enter(w(xf::ExtrusionField), "0"));
    EXPECT_EQ(stored().extrusion, 0);
}

// Entering the distance in force changes nothing and leaves no undo step; a real change rebuilds the object
// and is an undo step of its own, which takes back that change only.
TEST_F(XformPanelTest, TheExtrusionInForceEnteredAgainLeavesNoUndoStep) {
    object();
    const qorhost::UndoHistory* h = session.host().undoHistory();
    ASSERT_NE(h, nullptr);
    const std::size_t steps = h->undoCount();
    ASSERT_EQ(h->undoText(), "Undo Create Transformations object");
    for (const char* same : {"0", "", "0 mm", "-0", "1e-7"}) {
        ASSERT_TRUE(enter(w(xf::ExtrusionField), same));
        EXPECT_EQ(h->undoCount(), steps) << '"' << same << '"';
        EXPECT_EQ(stored().extrusionText, "") << '"' << same << '"';
        // No extrusion shows as 0; an empty entry is refused, and the field shows the 0 it holds again.
        EXPECT_EQ(record(w(xf::ExtrusionField)).text, "0 pt") << '"' << same << '"';
    }
    ASSERT_TRUE(enter(w(xf::ExtrusionField), "20"));
    EXPECT_EQ(stored().extrusion, 20);
    EXPECT_EQ(stored().extrusionText, "20 pt");
    EXPECT_EQ(h->undoCount(), steps + 1);
    ASSERT_TRUE(enter(w(xf::ExtrusionField), "20pt"));  // the same length written another way
    EXPECT_EQ(h->undoCount(), steps + 1);
    EXPECT_EQ(stored().extrusionText, "20 pt");
    EXPECT_EQ(record(w(xf::ExtrusionField)).text, "20 pt");
    ASSERT_TRUE(session.undo());
    EXPECT_FALSE(rec().art.isEmpty());
    EXPECT_EQ(stored().extrusion, 0);
    EXPECT_EQ(h->undoText(), "Undo Create Transformations object");
    // Undone back to no extrusion, the field shows the 0 it holds again.
    EXPECT_EQ(record(w(xf::ExtrusionField)).text, "0 pt");
}

TEST_F(XformPanelTest, CustomDrawSettingsBoxEmbedsAndADoubleClickRemoves) {
    Art obj = object();
    ASSERT_TRUE(click(w(xf::CustomSettings)));
    EXPECT_TRUE(plugin().hasEmbeddedDrawSettings(obj));
    EXPECT_EQ(picture(w(xf::SettingsIcon)), 17100);
    session.advanceClock(1);
    ASSERT_TRUE(click(w(xf::CustomSettings)));
    EXPECT_FALSE(plugin().hasEmbeddedDrawSettings(obj));
    ASSERT_TRUE(click(w(xf::CustomSettings)));  // on again ...
    ASSERT_TRUE(click(w(xf::CustomSettings)));  // ... and a quick second click: off and removed
    EXPECT_FALSE(plugin().hasEmbeddedDrawSettings(obj));
    EXPECT_FALSE(record(w(xf::CustomSettings)).value);
}

TEST_F(XformPanelTest, OrientationRadiosFollowTheTiltAndApplyToSeveralObjects) {
    Art a = object(0);
    ASSERT_TRUE(click(w(xf::QorLeft)));
    EXPECT_EQ(qor::readTransformationRecord(a).orientation, 5);
    EXPECT_TRUE(record(w(xf::QorTopLeft)).enabled);  // isometric: tilt above 0
    EXPECT_FALSE(record(w(xf::QorBottomLeft)).enabled);
    // A new view refreshes the Projection panel, which refreshes these radios.
    run([&] { plugin().setProjectionFromTiltTurn(0, 45); });
    EXPECT_FALSE(record(w(xf::QorTopLeft)).enabled);
    EXPECT_FALSE(record(w(xf::QorBottomRight)).enabled);
    run([&] { plugin().setProjectionFromTiltTurn(-30, 45); });
    EXPECT_TRUE(record(w(xf::QorBottomRight)).enabled);
    EXPECT_FALSE(record(w(xf::QorTopLeft)).enabled);
    isometric();

    Art b = object(200);
    Art c = object(400);
    run([&] {
        hdi::core::currentDocument()->deselectAll();
        for (Art o : {a, b, c}) o.pluginGroup().editArt().select();
    });
    EXPECT_EQ(plugin().objects.selectedObjects.size(), 3u);
    EXPECT_FALSE(record(w(xf::ValueField)).enabled);
    EXPECT_TRUE(record(w(xf::Right)).enabled);
    EXPECT_TRUE(record(w(xf::Expand)).enabled);
    EXPECT_EQ(x().orientationRadios.chosen(), -1);
    session.queueAlertAnswer(hdi::core::kAlertYes);
    ASSERT_TRUE(click(w(xf::Right)));
    EXPECT_EQ(newAlerts(), (std::vector<std::string>{"Do you want to change the orientation of all selected art?"}));
    for (Art o : {a, b, c}) EXPECT_EQ(qor::readTransformationRecord(o).orientation, 3);
    session.queueAlertAnswer(hdi::core::kAlertNo);
    ASSERT_TRUE(click(w(xf::Top)));
    for (Art o : {a, b, c}) EXPECT_EQ(qor::readTransformationRecord(o).orientation, 3);
}

// A radio chosen while its orientation is already the object's changes nothing: no undo step, and the result
// is not built again. Every radio, each first made the object's (a step of its own) and then chosen again;
// the top and bottom ones in a view that enables them. "Front" comes first, right after Create.
TEST_F(XformPanelTest, TheOrientationInForceChosenAgainLeavesNoUndoStep) {
    const Art obj = object();
    const qorhost::UndoHistory* h = session.host().undoHistory();
    ASSERT_NE(h, nullptr);
    const auto shown = [&] { return obj.pluginGroup().resultArt().firstChild(); };
    struct Case {
        std::size_t radio;
        std::int64_t code;
        double tilt;  // of the document's view
    };
    const Case cases[] = {{xf::Front, 1, 35.26439},   {xf::Left, 2, 35.26439},      {xf::Right, 3, 35.26439},
                          {xf::Top, 4, 35.26439},     {xf::QorLeft, 5, 35.26439},   {xf::QorRight, 6, 35.26439},
                          {xf::QorTopLeft, 7, 35.26439}, {xf::QorTopRight, 8, 35.26439},
                          {xf::QorBottomLeft, 9, -30},   {xf::QorBottomRight, 10, -30}};
    std::int64_t before = qor::kFront;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        if (std::fabs(gGlobals.currentProjection.viewTilt - c.tilt) > 1e-6)
            run([&] { plugin().setProjectionFromTiltTurn(c.tilt, 45); });
        std::size_t steps = h->undoCount();
        if (c.code != before) {
            ASSERT_TRUE(click(w(c.radio))) << ui().lastRefusal();
            EXPECT_EQ(stored().orientation, c.code);
            EXPECT_EQ(h->undoCount(), ++steps);
        }
        const std::string text = h->undoText();
        const Art result = shown();
        ASSERT_FALSE(result.isEmpty());
        ASSERT_TRUE(click(w(c.radio))) << ui().lastRefusal();
        EXPECT_EQ(h->undoCount(), steps);
        EXPECT_EQ(h->undoText(), text);
        EXPECT_EQ(shown(), result) << "built again";
        EXPECT_EQ(stored().orientation, c.code);
        before = c.code;
    }
    // An undo takes back the last change made, not a click that made none.
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(stored().orientation, 9);
}

// An object whose orientation follows the document's view, left unselected while the view changed, still
// shows the former view: choosing its orientation again brings it up to date.
TEST_F(XformPanelTest, TheOrientationChosenAgainRebuildsAnObjectLeftInAFormerView) {
    const Art obj = object();
    ASSERT_TRUE(click(w(xf::QorLeft)));
    EXPECT_NEAR(qor::readArtProjectionTag(obj, gGlobals.currentProjection).tilt, 35.26439, 1e-4);
    run([&] {
        hdi::core::currentDocument()->deselectAll();
        plugin().setProjectionFromTiltTurn(20, 30);
    });
    EXPECT_NEAR(qor::readArtProjectionTag(obj, gGlobals.currentProjection).tilt, 35.26439, 1e-4);
    run([&] { obj.pluginGroup().editArt().select(); });
    ASSERT_EQ(rec().art, obj);
    const std::size_t steps = session.host().undoHistory()->undoCount();
    ASSERT_TRUE(click(w(xf::QorLeft)));
    const qor::ArtProjectionTag tag = qor::readArtProjectionTag(obj, gGlobals.currentProjection);
    EXPECT_NEAR(tag.tilt, 20, 1e-4);
    EXPECT_NEAR(tag.turn, 30, 1e-4);
    EXPECT_EQ(session.host().undoHistory()->undoCount(), steps + 1);
}

// The document keeps the light in single precision. The ramp the object was drawn with is the one an undo
// brings back, bit for bit, although the undo reads the light back from the document and the ramp is made
// again from it; the click after it that changes nothing then leaves no undo step either.
TEST_F(XformPanelTest, AnUndoBringsBackTheRampTheObjectWasDrawnWith) {
    const Art obj = object();
    const auto ramps = [&] {
        std::vector<qorhost::Gradient> out;
        for (const qorhost::Gradient& g : session.document()->gradients())
            if (g.name.ends_with(" ramp")) out.push_back(g);
        return out;
    };
    const std::vector<qorhost::Gradient> made = ramps();
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(made[0].stops.size(), 5u);
    ASSERT_TRUE(click(w(xf::QorLeft)));
    ASSERT_TRUE(session.undo());
    ASSERT_EQ(stored().orientation, qor::kFront);
    EXPECT_EQ(ramps(), made);
    const qorhost::UndoHistory* h = session.host().undoHistory();
    const std::size_t steps = h->undoCount();
    ASSERT_TRUE(click(w(xf::Front)));
    EXPECT_EQ(h->undoCount(), steps);
    EXPECT_EQ(h->undoText(), "Undo Create Transformations object");
    EXPECT_EQ(ramps(), made);
    EXPECT_FALSE(obj.isEmpty());
}

// With several objects selected, an orientation they all have already asks nothing and changes nothing; when
// one of them differs, the question comes and "Yes" gives it the orientation.
TEST_F(XformPanelTest, AnOrientationAllSelectedObjectsHaveAsksNothing) {
    Art a = object(0), b = object(200), c = object(400);
    const auto selectAll = [&] {
        run([&] {
            hdi::core::currentDocument()->deselectAll();
            for (Art o : {a, b, c}) o.pluginGroup().editArt().select();
        });
        ASSERT_EQ(plugin().objects.selectedObjects.size(), 3u);
    };
    selectAll();
    const qorhost::UndoHistory* h = session.host().undoHistory();
    const std::size_t steps = h->undoCount();
    newAlerts();
    ASSERT_TRUE(click(w(xf::Front)));
    EXPECT_TRUE(newAlerts().empty());
    EXPECT_EQ(h->undoCount(), steps);

    run([&] {
        hdi::core::currentDocument()->deselectAll();
        b.pluginGroup().editArt().select();
    });
    ASSERT_TRUE(click(w(xf::Top)));
    selectAll();
    const Art aShown = a.pluginGroup().resultArt().firstChild();
    session.queueAlertAnswer(hdi::core::kAlertYes);
    ASSERT_TRUE(click(w(xf::Front)));
    EXPECT_EQ(newAlerts(), (std::vector<std::string>{"Do you want to change the orientation of all selected art?"}));
    for (Art o : {a, b, c}) EXPECT_EQ(qor::readTransformationRecord(o).orientation, qor::kFront);
    EXPECT_EQ(a.pluginGroup().resultArt().firstChild(), aShown) << "an object that had it is not built again";
}

// ---- the dial -----------------------------------------------------------------------------------------

TEST_F(XformPanelTest, DialStepsFromTheStartValue) {
    object();
    struct Case {
        std::string start;
        double dx;
        std::uint32_t keys;
        double expected;
    };
    const Case cases[] = {
        {"30", 12, 0, 42}, {"30", 12, hdi::core::kAltKey, 31.2}, {"-350", -20, 0, 350}, {"350", 20, 0, 10},
        {"", 7, 0, 7},
        // Shift: steps of 15 degrees, as the tooltip says.
        {"0", 22, hdi::core::kShiftKey, 15}, {"0", 38, hdi::core::kShiftKey, 45}};
    for (const Case& c : cases) {
        ui().setText(w(xf::ValueField).handle(), c.start);
        const auto dial = w(xf::Dial).handle();
        ASSERT_TRUE(ui().mouseDown(dial, 40, 5, c.keys));
        ASSERT_TRUE(ui().mouseDrag(dial, 40 + c.dx, 5, c.keys));
        ASSERT_TRUE(ui().mouseUp(dial, 40 + c.dx, 5, c.keys));
        EXPECT_NEAR(stored().operations.back().amount, c.expected, 1e-5) << c.start << " " << c.dx;
        ASSERT_TRUE(chooseRow(-1));
    }
    // The first step of a drag adds a row; the next ones update it.
    const std::size_t before = stored().operations.size();
    ui().setText(w(xf::ValueField).handle(), "0");
    const auto dial = w(xf::Dial).handle();
    ASSERT_TRUE(ui().mouseDown(dial, 10, 5));
    for (double px : {15, 20, 25}) ASSERT_TRUE(ui().mouseDrag(dial, px, 5));
    ASSERT_TRUE(ui().mouseUp(dial, 25, 5));
    EXPECT_EQ(stored().operations.size(), before + 1);
    EXPECT_EQ(stored().operations.back().amount, 15);
    EXPECT_FALSE(x().dialDragging);

    // In move mode a drag steps a point a pixel from the amount the field holds, fractions and feet and inches
    // included.
    ASSERT_TRUE(chooseRow(-1));
    ASSERT_TRUE(click(w(xf::MoveMode)));
    const std::pair<std::string, double> moves[] = {{"1 1/2in", 118}, {"1'-6\"", 1306}, {"-1/2in", -26}, {"20 mm", 66.69291338582677}};
    for (const auto& [start, expected] : moves) {
        ui().setText(w(xf::ValueField).handle(), start);
        ASSERT_TRUE(ui().mouseDown(dial, 40, 5));
        ASSERT_TRUE(ui().mouseDrag(dial, 50, 5));
        ASSERT_TRUE(ui().mouseUp(dial, 50, 5));
        EXPECT_EQ(stored().operations.back().op, qor::kMoveOp) << start;
        EXPECT_NEAR(stored().operations.back().amount, expected, 1e-4) << start;  // shown to 4 decimals
        ASSERT_TRUE(chooseRow(-1));
    }
}

// Up and Down on the focused value field step a rotation by a degree (Shift ten) within a turn, and a
// length by the ruler unit's step in the unit shown; each step updates the object at once.
TEST_F(XformPanelTest, ArrowKeysStepTheFocusedValueAndCommitIt) {
    object();
    struct Case {
        int mode;  // 1 rotate, 2 move
        std::string start;
        int key;
        std::uint32_t modifiers;
        std::string shown;  // after the key; the same text for a value that does not read
        double amount;      // stored; NaN: unchanged
        std::string told = {};
    };
    const double unchanged = std::nan("");
    const double mm = 72 / 25.4;
    const std::string angles = "The rotation angle must be between -3600" + kDeg + " and 3600" + kDeg + ".";
    const std::string moves = "The distance to move must be between -1000000 pt and 1000000 pt.";
    const Case cases[] = {
        {1, "359.5", qor::kKeyUp, 0, "0.5" + kDeg, 0.5},
        {1, "355" + kDeg, qor::kKeyUp, hdi::core::kShiftKey, "5" + kDeg, 5},
        {1, "-359.5", qor::kKeyDown, 0, "359.5" + kDeg, 359.5},
        {1, "12 " + kDeg, qor::kKeyDown, hdi::core::kShiftKey, "2" + kDeg, 2},
        // Beyond a turn the text steps by the step the drawing turns, as far as the range goes.
        {1, "3599.5", qor::kKeyDown, 0, "3598.5" + kDeg, 3598.5},
        {1, "-3599.5", qor::kKeyUp, hdi::core::kShiftKey, "-3589.5" + kDeg, -3589.5},
        {1, "1/2qq", qor::kKeyUp, 0, "1/2qq", unchanged},
        {2, "10 mm", qor::kKeyUp, 0, "11 mm", 11 * mm},
        {2, "10 mm", qor::kKeyDown, hdi::core::kShiftKey, "0 mm", 0},
        {2, "qq", qor::kKeyUp, 0, "qq", unchanged},
        // A step beyond the range, or from a number too large to read, is told once; the text stays.
        {1, "4000", qor::kKeyUp, 0, "4000", unchanged, angles},
        {1, "3599.5", qor::kKeyUp, 0, "3599.5", unchanged, angles},
        {1, "1e13", qor::kKeyUp, 0, "1e13", unchanged, angles},
        {2, "1e12", qor::kKeyUp, 0, "1e12", unchanged, moves},
        {2, "99999999999999", qor::kKeyDown, 0, "99999999999999", unchanged, moves},
        {2, "-1e13 mm", qor::kKeyUp, 0, "-1e13 mm", unchanged, moves},
    };
    ASSERT_TRUE(type(xf::ValueField, "1\r"));
    newAlerts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        ASSERT_TRUE(chooseRow(0));
        ASSERT_TRUE(click(w(c.mode == 1 ? xf::RotateMode : xf::MoveMode)));
        ASSERT_TRUE(ui().setText(w(xf::ValueField).handle(), c.start));
        const double before = stored().operations[0].amount;
        ASSERT_TRUE(session.pressKey(c.key, c.modifiers));
        EXPECT_EQ(record(w(xf::ValueField)).text, c.shown);
        EXPECT_EQ(newAlerts(), c.told.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.told});
        EXPECT_EQ(stored().operations.size(), 1u);
        if (std::isnan(c.amount)) {
            EXPECT_EQ(stored().operations[0].amount, before);
        } else {
            EXPECT_NEAR(stored().operations[0].amount, c.amount, 1e-5);  // stored in single precision
        }
    }

    // Inch rulers step by an eighth, or by an inch with Shift.
    session.document()->setRulerUnits(qorhost::RulerUnits::Inches);
    ASSERT_TRUE(chooseRow(0));
    ASSERT_TRUE(ui().setText(w(xf::ValueField).handle(), "1 in"));
    ASSERT_TRUE(session.pressKey(qor::kKeyUp));
    EXPECT_EQ(record(w(xf::ValueField)).text, "1.125 in");
    ASSERT_TRUE(session.pressKey(qor::kKeyUp, hdi::core::kShiftKey));
    EXPECT_EQ(record(w(xf::ValueField)).text, "2.125 in");
    EXPECT_NEAR(stored().operations[0].amount, 2.125 * 72, 1e-4);
    session.document()->setRulerUnits(qorhost::RulerUnits::Points);

    // A value typed for a new operation: the first key adds it, the next ones update it.
    ASSERT_TRUE(click(w(xf::RotateMode)));
    ASSERT_TRUE(chooseRow(-1));
    w(xf::ValueField).focus();
    ASSERT_TRUE(type(xf::ValueField, "4"));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(session.pressKey(qor::kKeyUp));
    ASSERT_EQ(stored().operations.size(), 2u);
    EXPECT_EQ(stored().operations[1].amount, 7);
    EXPECT_EQ(record(w(xf::ValueField)).text, "7" + kDeg);
}

// Rows entered with Enter, then one chosen: every arrow key steps that row and every dial drag goes on from its
// value; the row stays selected with the field focused, the other rows stay as they were, nothing is added.
TEST_F(XformPanelTest, TheSelectedRowTakesEveryKeyAndEveryDrag) {
    struct Case {
        std::size_t mode;  // the mode button
        std::vector<std::string> typed;
        int row;
        int key;           // 0: dial drags of +12 px
        int times;
        std::vector<double> amounts;  // stored afterwards
        std::string shown;
        int selected = row;  // afterwards
    };
    const Case cases[] = {
        {xf::RotateMode, {"45\r", "10\r"}, 0, qor::kKeyUp, 3, {48, 10}, "48" + kDeg},
        {xf::RotateMode, {"45\r", "10\r"}, 1, qor::kKeyDown, 2, {45, 8}, "8" + kDeg},
        {xf::MoveMode, {"10\r", "20\r"}, 0, qor::kKeyUp, 3, {13, 20}, "13 pt"},
        {xf::RotateMode, {"45\r"}, 0, 0, 2, {69}, "69" + kDeg},
        {xf::RotateMode, {"45\r", "10\r"}, 0, 0, 2, {69, 10}, "69" + kDeg},
        {xf::MoveMode, {"10\r", "20\r"}, 0, 0, 2, {34, 20}, "34 pt"},
        // No row chosen: the first step adds one, the next ones go on with it.
        {xf::RotateMode, {"45\r"}, -1, 0, 2, {45, 24}, "24" + kDeg, 1},
    };
    double left = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.front() + " row " + std::to_string(c.row) +
                     (c.key == qor::kKeyUp ? " Up" : c.key ? " Down" : " dial"));
        object(left += 200);
        ASSERT_TRUE(click(w(c.mode)));
        ASSERT_TRUE(click(w(xf::AxisZ)));
        for (const std::string& t : c.typed) ASSERT_TRUE(type(xf::ValueField, t));
        ASSERT_TRUE(chooseRow(c.row));
        for (int i = 0; i < c.times; ++i) {
            if (c.key) {
                EXPECT_TRUE(session.pressKey(c.key)) << "key " << i + 1;
                continue;
            }
            const auto dial = w(xf::Dial).handle();
            ASSERT_TRUE(ui().mouseDown(dial, 40, 5));
            ASSERT_TRUE(ui().mouseDrag(dial, 52, 5));
            ASSERT_TRUE(ui().mouseUp(dial, 52, 5));
        }
        std::vector<double> amounts;
        for (const auto& op : stored().operations) {
            amounts.push_back(op.amount);
            EXPECT_EQ(op.axis, 3);
        }
        EXPECT_EQ(amounts, c.amounts);
        EXPECT_EQ(selectedRow(), c.selected);
        EXPECT_EQ(record(w(xf::ValueField)).text, c.shown);
        EXPECT_EQ(record(w(xf::AddUpdate)).text, "Update");
        EXPECT_TRUE(w(xf::ValueField).hasFocus());
        EXPECT_EQ(newAlerts(), std::vector<std::string>{});
    }
}

// A dial drag to a value no operation takes (beyond the rotation's or the move's range) changes nothing: no
// row is added, updated or chosen, the field keeps the text it held, and the range is told once a drag
// however many steps it makes. The next drag is refused the same way, from the same text. With a row chosen,
// that row keeps its operation and stays chosen.
TEST_F(XformPanelTest, ADialDragBeyondTheRangeChangesNoRow) {
    const std::string angles = "The rotation angle must be between -3600" + kDeg + " and 3600" + kDeg + ".";
    const std::string moves = "The distance to move must be between -1000000 pt and 1000000 pt.";
    struct Case {
        std::size_t mode;
        int chosen;  // the row chosen before typing, or -1
        std::string typed;
        std::string told;
    };
    const Case cases[] = {{xf::RotateMode, -1, "5000", angles},
                          {xf::MoveMode, -1, "999995", moves},
                          {xf::RotateMode, 0, "5000", angles},
                          {xf::RotateMode, 1, "-5000", angles}};
    double left = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + " row " + std::to_string(c.chosen));
        object(left += 200);
        ASSERT_TRUE(click(w(xf::AxisZ)));
        for (const char* t : {"45\r", "10\r"}) ASSERT_TRUE(type(xf::ValueField, t));
        if (c.chosen < 0) {
            ASSERT_TRUE(click(w(xf::AxisX)));
            ASSERT_TRUE(click(w(c.mode)));
        } else {
            ASSERT_TRUE(chooseRow(c.chosen));
        }
        ASSERT_TRUE(type(xf::ValueField, c.typed));
        newAlerts();
        const auto dial = w(xf::Dial).handle();
        const double to = c.typed[0] == '-' ? 20 : 60;
        for (int drag = 1; drag <= 2; ++drag) {
            ASSERT_TRUE(ui().mouseDown(dial, 40, 5));
            for (const double px : {(40 + to) / 2, to}) ASSERT_TRUE(ui().mouseDrag(dial, px, 5));
            ASSERT_TRUE(ui().mouseUp(dial, to, 5));
            EXPECT_EQ(newAlerts(), std::vector<std::string>{c.told}) << "drag " << drag;
            EXPECT_EQ(rows(), (std::vector<std::string>{"R Z 45" + kDeg, "R Z 10" + kDeg})) << "drag " << drag;
            EXPECT_EQ(selectedRow(), c.chosen);
            EXPECT_EQ(record(w(xf::ValueField)).text, c.typed);
            EXPECT_EQ(record(w(xf::AddUpdate)).text, c.chosen < 0 ? "Add" : "Update");
        }
        std::vector<double> amounts;
        for (const qor::TransformOp& op : stored().operations) amounts.push_back(op.amount);
        EXPECT_EQ(amounts, (std::vector<double>{45, 10}));
    }
}

// Undo and Redo give the chosen row its former operation back: the value field, the mode and the axis show
// what the row holds again, so that the next key or drag goes on from it.
// A double-click on the box is one change: its second click goes with the step of the first. On an object
// without its own settings the two clicks end where they began and leave no step; on one with them they are
// one step, which Undo takes back whole. Single clicks apart are a step each.
TEST_F(XformPanelTest, ADoubleClickOnTheCustomSettingsBoxIsOneStepOrNone) {
    const qorhost::UndoHistory& h = *session.host().undoHistory();
    const auto saved = [this] { return qorhost::writeNative(*session.document()); };
    for (bool ownSettings : {false, true}) {
        SCOPED_TRACE(ownSettings ? "with its own settings" : "without its own settings");
        const Art obj = object(ownSettings ? 200 : 0);
        if (ownSettings) {
            ASSERT_TRUE(click(w(xf::CustomSettings)));
            ASSERT_TRUE(plugin().hasEmbeddedDrawSettings(obj));
        }
        session.advanceClock(1);
        std::string why;
        ASSERT_TRUE(session.transform("Move", [](qorhost::Document& d) { return qorhost::edits::move(d, 10, 0); }, &why))
            << why;
        const std::size_t steps = h.undoCount();
        const std::string before = saved();
        ASSERT_TRUE(click(w(xf::CustomSettings)));
        ASSERT_TRUE(click(w(xf::CustomSettings)));
        EXPECT_FALSE(plugin().hasEmbeddedDrawSettings(obj));
        EXPECT_FALSE(record(w(xf::CustomSettings)).value);
        EXPECT_EQ(h.undoCount(), steps + (ownSettings ? 1 : 0));
        if (!ownSettings) {
            EXPECT_TRUE(saved() == before) << "the document changed";
            EXPECT_EQ(h.undoText(), "Undo Move");
        } else {
            ASSERT_TRUE(session.undo());
            EXPECT_TRUE(saved() == before);
            EXPECT_TRUE(plugin().hasEmbeddedDrawSettings(obj));
            EXPECT_TRUE(record(w(xf::CustomSettings)).value);
            ASSERT_TRUE(session.redo());
            EXPECT_FALSE(plugin().hasEmbeddedDrawSettings(obj));
        }
        // Undo then takes back the Move, the object as it was before it.
        while (h.undoCount() >= steps) ASSERT_TRUE(session.undo());
        EXPECT_EQ(plugin().hasEmbeddedDrawSettings(obj), ownSettings);
        EXPECT_EQ(record(w(xf::CustomSettings)).value != 0, ownSettings);
        while (h.canRedo()) ASSERT_TRUE(session.redo());
        // Two single clicks: two steps.
        const std::size_t redone = h.undoCount();
        for (int i = 0; i < 2; ++i) {
            session.advanceClock(1);
            ASSERT_TRUE(click(w(xf::CustomSettings)));
        }
        EXPECT_EQ(h.undoCount(), redone + 2);
        session.advanceClock(1);
    }
}

TEST_F(XformPanelTest, UndoAndRedoShowTheChosenRowsOperation) {
    object();
    ASSERT_TRUE(click(w(xf::AxisZ)));
    ASSERT_TRUE(type(xf::ValueField, "45\r"));
    ASSERT_TRUE(chooseRow(0));
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(session.pressKey(qor::kKeyUp));
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(rows(), std::vector<std::string>{"R Z 46" + kDeg});
    EXPECT_EQ(record(w(xf::ValueField)).text, "46" + kDeg);
    // The field keeps the keys it had before Undo and Redo: the next key steps the chosen row again.
    ASSERT_TRUE(session.pressKey(qor::kKeyUp));
    EXPECT_EQ(rows(), std::vector<std::string>{"R Z 47" + kDeg});
    ASSERT_TRUE(session.undo());
    ASSERT_TRUE(session.redo());
    EXPECT_EQ(record(w(xf::ValueField)).text, "47" + kDeg);
    ASSERT_TRUE(session.pressKey(qor::kKeyUp));
    EXPECT_EQ(rows(), std::vector<std::string>{"R Z 48" + kDeg});
    EXPECT_EQ(selectedRow(), 0);
    const auto dial = w(xf::Dial).handle();
    ASSERT_TRUE(ui().mouseDown(dial, 40, 5));
    ASSERT_TRUE(ui().mouseDrag(dial, 52, 5));
    ASSERT_TRUE(ui().mouseUp(dial, 52, 5));
    EXPECT_EQ(stored().operations[0].amount, 60);
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(record(w(xf::ValueField)).text, "48" + kDeg);
    ASSERT_TRUE(session.redo());
    EXPECT_EQ(record(w(xf::ValueField)).text, "60" + kDeg);
    ASSERT_TRUE(session.undo());
    ASSERT_TRUE(session.pressKey(qor::kKeyDown));
    EXPECT_EQ(rows(), std::vector<std::string>{"R Z 47" + kDeg});
    EXPECT_EQ(newAlerts(), std::vector<std::string>{});

    // The row's axis and mode changed by the buttons, then undone.
    ASSERT_TRUE(click(w(xf::AxisX)));
    ASSERT_TRUE(click(w(xf::MoveMode)));
    ASSERT_EQ(rows(), std::vector<std::string>{"M X 0 pt"});
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(rows(), std::vector<std::string>{"R X 47" + kDeg});
    EXPECT_EQ(record(w(xf::ValueField)).text, "47" + kDeg);
    EXPECT_EQ(picture(w(xf::RotateMode)), 13070);
    EXPECT_EQ(picture(w(xf::AxisX)), 13050);
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(rows(), std::vector<std::string>{"R Z 47" + kDeg});
    EXPECT_EQ(picture(w(xf::AxisX)), 13040);
    EXPECT_EQ(picture(w(xf::AxisZ)), 13010);
    ASSERT_TRUE(session.pressKey(qor::kKeyUp));
    EXPECT_EQ(rows(), std::vector<std::string>{"R Z 48" + kDeg});
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(newAlerts(), std::vector<std::string>{});
    // Keys the document held before Undo stay the document's.
    hdi::core::Widget::giveFocusToHost();
    ASSERT_TRUE(session.undo());
    EXPECT_FALSE(session.pressKey(qor::kKeyUp));
    EXPECT_EQ(rows(), std::vector<std::string>{"R Z 47" + kDeg});
}

// Redo gives back the panel as the step left it: the row an operation added and chose, or the row it
// changed, chosen again with its amount in the field and the button "Update"; an operation that left no row
// chosen leaves none.
TEST_F(XformPanelTest, RedoChoosesTheRowTheStepLeftChosen) {
    object();
    const auto dial = w(xf::Dial).handle();
    const auto drag = [&] {
        return ui().mouseDown(dial, 40, 5) && ui().mouseDrag(dial, 52, 5) && ui().mouseUp(dial, 52, 5);
    };
    const auto retype = [&](const std::string& amount) {
        return [this, amount] { return ui().setText(w(xf::ValueField).handle(), "") && type(xf::ValueField, amount + "\r"); };
    };
    struct Case {
        const char* what;
        std::function<void()> before;  // not part of the step
        std::function<bool()> act;
    };
    const Case cases[] = {
        {"dial drag, no row chosen", [&] { ASSERT_TRUE(chooseRow(-1)); }, drag},
        {"dial drag on a row", [&] { ASSERT_TRUE(chooseRow(0)); }, drag},
        {"amount typed on a row", [&] { ASSERT_TRUE(chooseRow(0)); }, retype("30")},
        {"amount typed, no row chosen", [&] { ASSERT_TRUE(chooseRow(-1)); }, retype("25")},
        {"second dial drag, no row chosen", [&] { ASSERT_TRUE(chooseRow(-1)); }, drag},
        {"amount typed and stepped, no row chosen", [&] { ASSERT_TRUE(chooseRow(-1)); },
         [&] {
             return ui().setText(w(xf::ValueField).handle(), "") && type(xf::ValueField, "40") &&
                    session.pressKey(qor::kKeyUp);
         }},
        {"amount typed on the second row", [&] { ASSERT_TRUE(chooseRow(1)); }, retype("7")},
    };
    const auto panel = [&] {
        return std::make_tuple(selectedRow(), record(w(xf::ValueField)).text, record(w(xf::AddUpdate)).text, rows());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        hdi::core::Widget::giveFocusToHost();
        ASSERT_TRUE(c.act()) << ui().lastRefusal();
        const auto after = panel();
        ASSERT_TRUE(session.undo());
        ASSERT_TRUE(session.redo());
        EXPECT_EQ(panel(), after);
        EXPECT_EQ(newAlerts(), std::vector<std::string>{});
    }
}

// With no current object the panel shows nothing of the last one: the button reads as built and the indicator
// tells the settings the document's new objects would take, whether another document became current, a new
// one was made or the object was deselected.
TEST_F(XformPanelTest, WithNoCurrentObjectThePanelShowsNothingOfTheLastOne) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    int n = 0;
    const Case cases[] = {
        {"a new document", [&] { session.newDocument("Other " + std::to_string(++n)); }},
        {"deselected", [&] { run([] { hdi::core::currentDocument()->deselectAll(); }); }},
        {"another document made current", [&] {
             const std::string shown = session.document()->title();
             session.newDocument("Other " + std::to_string(++n));
             ASSERT_TRUE(session.activateDocument(shown));
             run([] { hdi::core::currentDocument()->deselectAll(); });
             ASSERT_TRUE(session.activateDocument("Other " + std::to_string(n)));
         }},
    };
    ASSERT_TRUE(ui().showWindow(plugin().ui.drawSettings.window.handle())) << ui().lastRefusal();
    for (bool documentSettings : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (documentSettings ? ", document settings" : ", default settings"));
            object(300);
            ASSERT_TRUE(click(w(xf::CustomSettings)));
            ASSERT_TRUE(type(xf::ValueField, "45\r"));
            ASSERT_TRUE(chooseRow(0));
            ASSERT_EQ(record(w(xf::AddUpdate)).text, "Update");
            ASSERT_EQ(picture(w(xf::SettingsIcon)), 17100);
            c.act();
            session.flush();
            ASSERT_TRUE(rec().art.isEmpty());
            EXPECT_EQ(record(w(xf::AddUpdate)).text, "Add/Update");
            EXPECT_EQ(picture(w(xf::SettingsIcon)), gGlobals.useDocDrawSettings ? 17080 : 17090);
            EXPECT_EQ(gGlobals.useDocDrawSettings, documentSettings);
            EXPECT_EQ(rows(), std::vector<std::string>{});
            session.advanceClock(1);
        }
        session.queueAlertAnswer(hdi::core::kAlertNo);
        ASSERT_TRUE(ui().chooseFlyout(plugin().ui.drawSettings.window.handle(), "Use default draw settings"));
    }
}

// The keys stay with a field after Undo and Redo only while what it steps is there: a row that Undo takes
// away, or the object of the extrusion, leaves them to the document.
TEST_F(XformPanelTest, TheKeysStayOnlyWithWhatTheFieldStillSteps) {
    object();
    ASSERT_TRUE(click(w(xf::AxisZ)));
    for (const char* t : {"45\r", "10\r"}) ASSERT_TRUE(type(xf::ValueField, t));
    ASSERT_TRUE(chooseRow(1));
    ASSERT_TRUE(session.pressKey(qor::kKeyUp));
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(record(w(xf::ValueField)).text, "10" + kDeg);
    EXPECT_TRUE(w(xf::ValueField).hasFocus());
    ASSERT_TRUE(session.undo());  // the row's Add
    const std::vector<std::string> left{"R Z 45" + kDeg};
    EXPECT_EQ(rows(), left);
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_EQ(record(w(xf::ValueField)).text, "");
    EXPECT_FALSE(session.pressKey(qor::kKeyUp));
    EXPECT_EQ(rows(), left);
    ASSERT_TRUE(session.redo());
    EXPECT_FALSE(session.pressKey(qor::kKeyUp));
    EXPECT_EQ(rows(), (std::vector<std::string>{"R Z 45" + kDeg, "R Z 10" + kDeg}));

    // The extrusion keeps the keys through Undo until Undo takes its object away.
    object(300);
    w(xf::ExtrusionField).focus();
    ASSERT_TRUE(session.pressKey(qor::kKeyUp));
    ASSERT_TRUE(session.undo());
    EXPECT_TRUE(w(xf::ExtrusionField).hasFocus());
    ASSERT_TRUE(session.undo());  // the object's Create
    EXPECT_TRUE(rec().art.isEmpty());
    EXPECT_FALSE(w(xf::ExtrusionField).hasFocus());
    EXPECT_FALSE(session.pressKey(qor::kKeyUp));
}

// Another document made current gets no key of the one before: its object keeps the operations it had.
TEST_F(XformPanelTest, AnotherDocumentMadeCurrentGetsNoKeyOfTheOneBefore) {
    const Art here = object();
    session.newDocument("Second");
    object();
    ASSERT_TRUE(type(xf::ValueField, "45\r"));
    ASSERT_TRUE(chooseRow(0));
    ASSERT_TRUE(session.pressKey(qor::kKeyUp));
    ASSERT_TRUE(session.host().setCurrentDocument(0));
    session.flush();
    ASSERT_EQ(rec().art, here);
    EXPECT_FALSE(w(xf::ValueField).hasFocus());
    EXPECT_FALSE(session.pressKey(qor::kKeyUp));
    EXPECT_EQ(stored().operations.size(), 0u);
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_EQ(newAlerts(), std::vector<std::string>{});
}

TEST_F(XformPanelTest, ArrowKeysStepTheFocusedExtrusionAndKeepItsFocus) {
    object();
    ASSERT_TRUE(type(xf::ValueField, "5"));  // the panel takes the arrow keys
    ASSERT_TRUE(ui().setText(w(xf::ExtrusionField).handle(), "20 mm"));
    w(xf::ExtrusionField).focus();
    ASSERT_TRUE(session.pressKey(qor::kKeyUp));
    ASSERT_TRUE(session.pressKey(qor::kKeyUp, hdi::core::kShiftKey));
    EXPECT_EQ(record(w(xf::ExtrusionField)).text, "31 mm");
    EXPECT_NEAR(stored().extrusion, 31 * 72 / 25.4, 1e-4);
    ASSERT_TRUE(session.pressKey(qor::kKeyDown));
    EXPECT_EQ(record(w(xf::ExtrusionField)).text, "30 mm");
    // Undo keeps the keys with the field.
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(record(w(xf::ExtrusionField)).text, "31 mm");
    ASSERT_TRUE(session.pressKey(qor::kKeyDown));
    EXPECT_EQ(record(w(xf::ExtrusionField)).text, "30 mm");
    // Without the focus the keys are the host's and leave the panel alone.
    hdi::core::Widget::giveFocusToHost();
    EXPECT_FALSE(session.pressKey(qor::kKeyDown));
    EXPECT_EQ(record(w(xf::ExtrusionField)).text, "30 mm");
}

// A length is stepped as the field reads it: in the unit its text names (a bare number in the field's own), by
// the ruler unit's step of that unit, and written back in it. Text the field does not read is left as it is,
// without a message, and the object keeps its move.
TEST_F(XformPanelTest, ArrowKeysStepTheLengthTheFieldReadsInItsUnit) {
    const double cm = 72 / 2.54, mm = 72 / 25.4, metre = 7200 / 2.54;
    const std::uint32_t shift = hdi::core::kShiftKey;
    struct Case {
        std::string start;
        int key;
        std::uint32_t modifiers;
        std::string shown;  // after the key; the same text for a value that does not read
        double points;      // the move stored; NaN: unchanged
        std::string told = {};
    };
    const double unchanged = std::nan("");
    const std::string extrusionRange = "The extrusion distance must be between -1000000 pt and 1000000 pt.";
    const Case cases[] = {
        {"1/2in", qor::kKeyUp, 0, "1.5 in", 108},
        {"1/2in", qor::kKeyDown, 0, "-0.5 in", -36},
        {"-1/2in", qor::kKeyUp, 0, "0.5 in", 36},
        {"1 1/2in", qor::kKeyUp, shift, "11.5 in", 828},
        {"1e1", qor::kKeyUp, 0, "11 pt", 11},  // no unit: the field's own
        {"1e1", qor::kKeyDown, 0, "9 pt", 9},
        {"1e1", qor::kKeyDown, shift, "0 pt", 0},
        {"2.5e1 pt", qor::kKeyUp, 0, "26 pt", 26},
        {"2.5E1PT", qor::kKeyDown, shift, "15 pt", 15},
        {"", qor::kKeyUp, 0, "1 pt", 1},
        // Every unit of the table, and its marks.
        {"2in", qor::kKeyDown, 0, "1 in", 72},
        {"2\"", qor::kKeyUp, 0, "3 in", 216},
        {"2cm", qor::kKeyUp, 0, "3 cm", 3 * cm},
        {"2 mm", qor::kKeyDown, 0, "1 mm", mm},
        {"2m", qor::kKeyUp, shift, "12 m", 12 * metre},
        {"2yd", qor::kKeyUp, 0, "3 yd", 3 * 2592},
        {"2pt", qor::kKeyDown, shift, "-8 pt", -8},
        {"2px", qor::kKeyUp, 0, "3 px", 3},
        {"2ft", qor::kKeyUp, 0, "3 ft", 3 * 864},
        {"2'", qor::kKeyDown, 0, "1 ft", 864},
        {"2fi", qor::kKeyUp, 0, "3\"", 216},
        {"3p6", qor::kKeyUp, 0, "4p6", 54},
        {"3p", qor::kKeyDown, shift, "-7p0", -84},
        // Feet and inches step by the inch.
        {"1'-6\"", qor::kKeyUp, 0, "1' 7\"", 19 * 72},
        {"2' 6 1/2\"", qor::kKeyDown, 0, "2' 5.5\"", 29.5 * 72},
        {"1'-6\"", qor::kKeyDown, shift, "8\"", 8 * 72},
        // Expressions: the unit they name, or the field's own.
        {"10mm+5", qor::kKeyUp, 0, "12.7639 mm", 11 * mm + 5},
        {"12in/2", qor::kKeyDown, 0, "5 in", 360},
        {"1in+1cm", qor::kKeyUp, 0, "101.3465 pt", 72 + cm + 1},
        // What the field refuses is left alone.
        {"20 pt10", qor::kKeyUp, 0, "20 pt10", unchanged},
        {"2.5 3", qor::kKeyUp, 0, "2.5 3", unchanged},
        {"5mm3", qor::kKeyDown, 0, "5mm3", unchanged},
        {"qq", qor::kKeyUp, shift, "qq", unchanged},
    };
    object();
    ASSERT_TRUE(click(w(xf::MoveMode)));
    ASSERT_TRUE(type(xf::ValueField, "7\r"));
    ASSERT_EQ(stored().operations.size(), 1u);
    newAlerts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start + (c.key == qor::kKeyUp ? " Up" : " Down") + (c.modifiers ? " Shift" : ""));
        ASSERT_TRUE(chooseRow(0));
        ASSERT_TRUE(ui().setText(w(xf::ValueField).handle(), c.start));
        const double before = stored().operations[0].amount;
        ASSERT_TRUE(session.pressKey(c.key, c.modifiers));
        EXPECT_EQ(record(w(xf::ValueField)).text, c.shown);
        EXPECT_EQ(newAlerts(), std::vector<std::string>{});
        ASSERT_EQ(stored().operations.size(), 1u);
        EXPECT_EQ(stored().operations[0].op, qor::kMoveOp);
        if (std::isnan(c.points)) {
            EXPECT_EQ(stored().operations[0].amount, before);
        } else {
            // Stored in single precision.
            EXPECT_NEAR(stored().operations[0].amount, c.points, 1e-3 + 1e-7 * std::fabs(c.points));
            EXPECT_EQ(rows()[0], "M X " + c.shown);
        }
    }

    // A step beyond what a move takes is told once, and the move stays as it was.
    ASSERT_TRUE(chooseRow(0));
    ASSERT_TRUE(ui().setText(w(xf::ValueField).handle(), "1000000 pt"));
    const double inForce = stored().operations[0].amount;
    ASSERT_TRUE(session.pressKey(qor::kKeyUp));
    EXPECT_EQ(newAlerts(),
              std::vector<std::string>{"The distance to move must be between -1000000 pt and 1000000 pt."});
    EXPECT_EQ(stored().operations[0].amount, inForce);
    EXPECT_EQ(record(w(xf::ValueField)).text, "1000000 pt");

    // With inch rulers the step is an eighth of the field's unit, a whole one with Shift; a bare number is in
    // inches.
    session.document()->setRulerUnits(qorhost::RulerUnits::Inches);
    const Case inches[] = {
        {"1/2in", qor::kKeyUp, 0, "0.625 in", 45},
        {"1/2in", qor::kKeyUp, shift, "1.5 in", 108},
        {"1e1", qor::kKeyDown, 0, "9.875 in", 9.875 * 72},
        {"1'-6\"", qor::kKeyUp, 0, "1' 6.125\"", 18.125 * 72},
    };
    for (const Case& c : inches) {
        SCOPED_TRACE(c.start + " with inch rulers");
        ASSERT_TRUE(chooseRow(0));
        ASSERT_TRUE(ui().setText(w(xf::ValueField).handle(), c.start));
        ASSERT_TRUE(session.pressKey(c.key, c.modifiers));
        EXPECT_EQ(record(w(xf::ValueField)).text, c.shown);
        EXPECT_NEAR(stored().operations[0].amount, c.points, 1e-3);
    }
    session.document()->setRulerUnits(qorhost::RulerUnits::Points);

    // The extrusion field steps the same way.
    ASSERT_TRUE(chooseRow(-1));
    ASSERT_TRUE(type(xf::ValueField, "5"));  // the panel takes the arrow keys
    const Case extrusions[] = {
        {"1/2in", qor::kKeyUp, 0, "1.5 in", 108},
        {"-1/2in", qor::kKeyUp, 0, "0.5 in", 36},
        {"1e1", qor::kKeyDown, 0, "9 pt", 9},
        {"2' 6 1/2\"", qor::kKeyUp, shift, "3' 4.5\"", 40.5 * 72},
        {"20 pt10", qor::kKeyUp, 0, "20 pt10", unchanged},
        {"5 e2", qor::kKeyDown, 0, "5 e2", unchanged},
        // A step beyond the range, or from a number too large to read, is told once; the text stays.
        {"1000000", qor::kKeyUp, 0, "1000000", unchanged, extrusionRange},
        {"1e12", qor::kKeyUp, 0, "1e12", unchanged, extrusionRange},
        {"-99999999999999", qor::kKeyUp, 0, "-99999999999999", unchanged, extrusionRange},
        {"1e13 in", qor::kKeyDown, 0, "1e13 in", unchanged, extrusionRange},
    };
    for (const Case& c : extrusions) {
        SCOPED_TRACE(c.start + " in the extrusion field");
        ASSERT_TRUE(ui().setText(w(xf::ExtrusionField).handle(), c.start));
        const double before = stored().extrusion;
        ASSERT_TRUE(session.pressKey(c.key, c.modifiers));
        EXPECT_EQ(record(w(xf::ExtrusionField)).text, c.shown);
        EXPECT_EQ(newAlerts(), c.told.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.told});
        if (std::isnan(c.points)) {
            EXPECT_EQ(stored().extrusion, before);
        } else {
            EXPECT_NEAR(stored().extrusion, c.points, 1e-3);
        }
    }
}

// In move mode an axis letter that, with the letters before it, begins or completes a unit after a number is
// typed as text ("5px", "2yd"); it switches the axis only when the next key, or the commit, shows it stands
// alone. Pasted, such texts read as they do typed.
TEST_F(XformPanelTest, AxisLettersOfAUnitAreTypedAsTheUnit) {
    const double none = std::nan("");
    struct Case {
        int axis;            // the axis before the typing: 1 X, 2 Y, 3 Z
        bool paste;          // the text arrives whole
        std::string keys;    // then Enter
        std::string shown;   // the field's text once the keys are typed, before Enter
        std::string row;     // the row the operation shows
        double points;       // NaN: refused
    };
    const Case cases[] = {
        {3, false, "5px", "5px", "M Z 5px", 5},
        {3, false, "5PX", "5PX", "M Z 5PX", 5},
        {3, false, "5 px", "5 px", "M Z 5 px", 5},
        {3, false, "2yd", "2yd", "M Z 2yd", 2 * 2592},
        {3, false, "2 Yd", "2 Yd", "M Z 2 Yd", 2 * 2592},
        {3, false, "1/2yd", "1/2yd", "M Z 1/2yd", 1296},
        // A letter that stands alone switches.
        {3, false, "5y", "5y", "M Y 5 pt", 5},
        {1, false, "5yz", "5", "M Z 5 pt", 5},
        {1, false, "5y5", "55", "M Y 55 pt", 55},
        {1, false, "5yy", "5y", "M Y 5 pt", 5},
        {1, false, "y5", "5", "M Y 5 pt", 5},
        {3, false, "5x", "5", "M X 5 pt", 5},
        {3, false, "5mmx", "5mm", "M X 5mm", 72 / 25.4 * 5},
        {1, false, "5pxz", "5px", "M Z 5px", 5},
        {1, false, "2ydy", "2yd", "M Y 2yd", 2 * 2592},
        // Pasted whole.
        {3, true, "5px", "5px", "M Z 5px", 5},
        {3, true, "2yd", "2yd", "M Z 2yd", 2 * 2592},
        {3, true, "5y", "5y", "", none},
    };
    object();
    const double a = 12.5 * M_PI / 180;  // a measured distance a lone "d" would take
    measure({100, 100}, {100 + 100 * std::cos(a), 100 - 100 * std::sin(a)});
    ASSERT_TRUE(click(w(xf::MoveMode)));
    newAlerts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys + (c.paste ? " pasted" : " typed"));
        ASSERT_TRUE(click(w(c.axis == 1 ? xf::AxisX : c.axis == 2 ? xf::AxisY : xf::AxisZ)));
        ASSERT_TRUE(ui().setText(w(xf::ValueField).handle(), ""));
        const std::size_t before = stored().operations.size();
        if (c.paste) ASSERT_TRUE(ui().setText(w(xf::ValueField).handle(), c.keys));
        else ASSERT_TRUE(type(xf::ValueField, c.keys));
        EXPECT_EQ(record(w(xf::ValueField)).text, c.shown);
        ASSERT_TRUE(type(xf::ValueField, "\r"));
        EXPECT_EQ(gGlobals.xformOpMode, 2);
        if (std::isnan(c.points)) {
            EXPECT_EQ(newAlerts(), std::vector<std::string>{"Please enter a valid distance to move."});
            EXPECT_EQ(stored().operations.size(), before);
            continue;
        }
        EXPECT_EQ(newAlerts(), std::vector<std::string>{});
        ASSERT_EQ(stored().operations.size(), before + 1);
        EXPECT_EQ(rows().back(), c.row);
        EXPECT_NEAR(stored().operations.back().amount, c.points, 1e-3);  // stored in single precision
    }

    // A letter held for a unit makes its switch before whatever takes the field's text next: Add, an axis
    // button (whose own axis then holds), an arrow key, a commit by Tab.
    ASSERT_TRUE(click(w(xf::AxisX)));
    ASSERT_TRUE(ui().setText(w(xf::ValueField).handle(), ""));  // the refused text goes
    ASSERT_TRUE(type(xf::ValueField, "4y"));
    EXPECT_EQ(gGlobals.xformAxis, 1);
    ASSERT_TRUE(click(w(xf::AddUpdate)));
    EXPECT_EQ(rows().back(), "M Y 4 pt");
    ASSERT_TRUE(click(w(xf::AxisX)));
    ASSERT_TRUE(type(xf::ValueField, "6y"));
    ASSERT_TRUE(click(w(xf::AxisZ)));
    EXPECT_EQ(record(w(xf::ValueField)).text, "6");
    ASSERT_TRUE(type(xf::ValueField, "\r"));
    EXPECT_EQ(rows().back(), "M Z 6 pt");
    ASSERT_TRUE(click(w(xf::AxisX)));
    ASSERT_TRUE(type(xf::ValueField, "8y"));
    ASSERT_TRUE(session.pressKey(qor::kKeyUp));
    EXPECT_EQ(rows().back(), "M Y 9 pt");
    ASSERT_TRUE(chooseRow(-1));
    ASSERT_TRUE(click(w(xf::AxisX)));
    ASSERT_TRUE(type(xf::ValueField, "3y"));
    ASSERT_TRUE(ui().pressTab());
    EXPECT_EQ(gGlobals.xformAxis, 2);
    EXPECT_EQ(record(w(xf::ValueField)).text, "3 pt");
    EXPECT_EQ(newAlerts(), std::vector<std::string>{});
}

TEST_F(XformPanelTest, DialDrawsItsPictureOrAFlatBarWhenDisabled) {
    auto pictures = [&] {
        std::vector<int> ids;
        for (const auto& op : ui().render(w(xf::Dial).handle())) ids.push_back(op.imageId);
        return ids;
    };
    EXPECT_EQ(pictures(), (std::vector<int>{0}));  // no object: a flat bar, no picture
    object();
    EXPECT_EQ(pictures(), (std::vector<int>{25040}));
    x().dialDragging = true;
    EXPECT_EQ(pictures(), (std::vector<int>{25042}));
    ASSERT_TRUE(ui().mouseLeave(w(xf::Dial).handle()));
    EXPECT_EQ(pictures(), (std::vector<int>{25040}));
}

// ---- the flyout ---------------------------------------------------------------------------------------

TEST_F(XformPanelTest, CopyAndPasteCarryTheWholeRecord) {
    Art a = object(0);
    ASSERT_TRUE(type(xf::ValueField, "30\r"));
    ASSERT_TRUE(enter(w(xf::ExtrusionField), "20"));
    ASSERT_TRUE(click(w(xf::QorRight)));
    run([&] { ASSERT_TRUE(plugin().setObjectAnchorOffset({5, 6})); });
    const TransformationRecord original = qor::readTransformationRecord(a);
    const auto panel = plugin().ui.transformations.window.handle();
    ASSERT_TRUE(ui().chooseFlyout(panel, "Copy transformations"));

    Art b = object(300);
    ASSERT_TRUE(ui().chooseFlyout(panel, "Paste transformations"));
    TransformationRecord pasted = qor::readTransformationRecord(b);
    EXPECT_EQ(pasted.operations, original.operations);
    EXPECT_EQ(pasted.anchorOffset, original.anchorOffset);
    EXPECT_EQ(pasted.extrusion, original.extrusion);
    EXPECT_EQ(pasted.extrusionText, original.extrusionText);
    EXPECT_EQ(pasted.orientation, 6);
}

// Pasting the object's own record changes nothing: no undo step, and the object is not built again.
TEST_F(XformPanelTest, PastingTheObjectsOwnRecordChangesNothing) {
    const auto panel = plugin().ui.transformations.window.handle();
    Art a = object(0);
    ASSERT_TRUE(type(xf::ValueField, "30\r"));
    ASSERT_TRUE(enter(w(xf::ExtrusionField), "12.3456"));
    ASSERT_TRUE(click(w(xf::QorRight)));
    ASSERT_TRUE(ui().chooseFlyout(panel, "Copy transformations"));
    const qorhost::UndoHistory* h = session.host().undoHistory();
    const std::size_t steps = h->undoCount();
    const Art shown = a.pluginGroup().resultArt().firstChild();
    ASSERT_TRUE(ui().chooseFlyout(panel, "Paste transformations"));
    EXPECT_EQ(h->undoCount(), steps);
    EXPECT_EQ(a.pluginGroup().resultArt().firstChild(), shown);
}

// "Apply tilt and turn to Projection panel" takes the view of the object's tag: a tilt beyond 90 either way
// and a turn above 90 come back by 90; a turn below 0 or a turned Y axis is refused with its reason, and the
// view stays as it was.
TEST_F(XformPanelTest, ApplyTiltAndTurnChecksTheViewOfTheObjectsTag) {
    const Art a = object();
    const auto panel = plugin().ui.transformations.window.handle();
    for (const ApplyViewCase& c : kApplyViewCases) {
        run([&] { plugin().setProjectionFromTiltTurn(35.26439, 45); });
        // Written after the rebuild the new view asked for, which tags the object with that view.
        run([&] {
            qor::Projection tagged = gGlobals.currentProjection;
            tagged.viewTilt = c.tilt;
            tagged.viewTurn = c.turn;
            tagged.viewSpin = c.spin;
            qor::writeArtProjectionTag(a, tagged, 0, true);
        });
        newAlerts();
        ASSERT_TRUE(ui().chooseFlyout(panel, "Apply tilt and turn to Projection panel"));
        expectViewApplied(c);
    }
}

// Applied while its view is the document's already, an object's tilt and turn change nothing: nothing is
// asked, the view keeps its values (not the tag's single-precision ones), and there is no undo step.
TEST_F(XformPanelTest, ApplyingTheViewInForceChangesNothing) {
    const Art obj = object();
    ASSERT_TRUE(click(w(xf::QorLeft)));
    const qor::Projection view = gGlobals.currentProjection;
    ASSERT_NE(static_cast<double>(static_cast<float>(view.viewTilt)), view.viewTilt) << "a tilt the tag rounds";
    const qorhost::UndoHistory* h = session.host().undoHistory();
    const std::size_t steps = h->undoCount();
    const Art shown = obj.pluginGroup().resultArt().firstChild();
    newAlerts();
    session.queueAlertAnswer(hdi::core::kAlertOK);
    const auto panel = plugin().ui.transformations.window.handle();
    ASSERT_TRUE(ui().chooseFlyout(panel, "Apply tilt and turn to Projection panel"));
    EXPECT_TRUE(newAlerts().empty());
    EXPECT_EQ(gGlobals.currentProjection, view);
    EXPECT_EQ(h->undoCount(), steps);
    EXPECT_EQ(obj.pluginGroup().resultArt().firstChild(), shown);
}

// The object's view is the document's as the panels show views, though its tag holds other numbers: turned
// about Z and back (a spin left in the last digits), or on the right face ("Qor Right": a turn of 135, which
// a main projection takes as 45, or 90 at turn 0). Applying it asks nothing and changes nothing. A spin the panels show is
// still refused, after the question.
TEST_F(XformPanelTest, ApplyingTheViewInForceAsThePanelsShowItAsksNothing) {
    struct Case {
        const char* name;
        std::size_t orientation;
        std::vector<const char*> zTurns;
        const char* alert;  // nullptr: nothing asked, nothing changed
    };
    const Case cases[] = {
        {"turned about Z and back", xf::QorLeft, {"90\r", "-90\r"}, nullptr},
        {"four quarter turns about Z", xf::QorLeft, {"90\r", "90\r", "90\r", "90\r"}, nullptr},
        {"on the right face", xf::QorRight, {}, nullptr},
        {"turned about Z", xf::QorLeft, {"20\r"}, "Cannot apply a main projection without a vertical Y axis"},
    };
    const auto panel = plugin().ui.transformations.window.handle();
    const qorhost::UndoHistory* h = session.host().undoHistory();
    // At turn 0 the right face's turn of 90 is that same view: its turns fold onto 0 as 135 folds onto 45.
    const std::pair<double, double> views[] = {{30, 45}, {-20, 45}, {30, 0}, {-30, 0}, {30, 90}, {-30, 90}};
    for (const auto& [tilt, turn] : views) {
        run([&] { plugin().setProjectionFromTiltTurn(tilt, turn); });
        for (const Case& c : cases) {
            // At turn 0 or 90, Z lies in the picture's plane and a turn about it only tilts the view.
            if (c.alert && turn != 45) continue;
            SCOPED_TRACE(std::string(c.name) + " at tilt " + std::to_string(tilt) + ", turn " + std::to_string(turn));
            object();
            ASSERT_TRUE(click(w(c.orientation)));
            ASSERT_TRUE(click(w(xf::RotateMode)));
            ASSERT_TRUE(click(w(xf::AxisZ)));
            for (const char* keys : c.zTurns) ASSERT_TRUE(type(xf::ValueField, keys));
            const qor::Projection view = gGlobals.currentProjection;
            const std::size_t steps = h->undoCount();
            newAlerts();
            session.queueAlertAnswer(hdi::core::kAlertOK);
            ASSERT_TRUE(ui().chooseFlyout(panel, "Apply tilt and turn to Projection panel"));
            const std::vector<std::string> alerts = newAlerts();
            if (c.alert) {
                ASSERT_EQ(alerts.size(), 2u) << (alerts.empty() ? "" : alerts.front());
                EXPECT_EQ(alerts.back(), c.alert);
            } else {
                EXPECT_TRUE(alerts.empty()) << alerts.front();
            }
            EXPECT_EQ(gGlobals.currentProjection, view);
            EXPECT_EQ(h->undoCount(), steps);
        }
    }
}

// Scaling the selected objects by 100 % changes nothing: no undo step, and the object is not built again.
TEST_F(XformPanelTest, ScalingBy100PercentChangesNothing) {
    const Art obj = object(0.1);
    ASSERT_TRUE(enter(w(xf::ExtrusionField), "12.3456"));
    const qorhost::UndoHistory* h = session.host().undoHistory();
    const std::size_t steps = h->undoCount();
    const ArtboardRect bounds = obj.pluginGroup().editArt().bounds();
    const Art shown = obj.pluginGroup().resultArt().firstChild();
    ui().onDialog("", [](qorhost::Interface& u, QorHandle dialog) {
        u.setText(u.findAt(dialog, 30, 45), "100");
        u.pressOK(dialog);
    }, true);
    ASSERT_TRUE(ui().chooseFlyout(plugin().ui.transformations.window.handle(), "Scale Transformations art..."));
    EXPECT_TRUE(ui().unusedOnceScripts().empty());
    EXPECT_EQ(h->undoCount(), steps);
    EXPECT_EQ(obj.pluginGroup().editArt().bounds(), bounds);
    EXPECT_EQ(obj.pluginGroup().resultArt().firstChild(), shown);
}

TEST_F(XformPanelTest, FlyoutEntriesFollowTheCurrentObjectAndPreviewToggles) {
    const auto panel = plugin().ui.transformations.window.handle();
    auto states = [&] {
        std::map<std::string, bool> m;
        for (const auto& e : ui().openFlyout(panel)) m[e.id] = e.enabled;
        return m;
    };
    auto s = states();
    EXPECT_TRUE(s["xformPreview"]);
    EXPECT_FALSE(s["copyXforms"]);
    EXPECT_FALSE(s["scaleXforms"]);
    rectangle(0);
    EXPECT_TRUE(states()["scaleXforms"]);  // a selection is enough to scale
    object(200);
    s = states();
    EXPECT_TRUE(s["copyXforms"]);
    EXPECT_TRUE(s["apply2projection"]);
    EXPECT_FALSE(s["makeAdaptiveMask"]);  // not inside a clipping group
    EXPECT_FALSE(s["clearAdaptiveMask"]);

    const bool before = gGlobals.xformPreview;
    ASSERT_TRUE(ui().chooseFlyout(panel, "Preview Transformations art"));
    EXPECT_EQ(gGlobals.xformPreview, !before);
    bool checked = false;
    for (const auto& e : ui().openFlyout(panel))
        if (e.id == "xformPreview") checked = e.checked;
    EXPECT_EQ(checked, !before);
}

// "Make clipping path adaptive" on an object in a clipping group: the first choice records the clip, one undo
// step, and leaves the clip where it was drawn round what the object shows; chosen again, it changes nothing:
// no undo step, the same clip art, the document as it was. For an object seen flat and one on a projected face.
TEST_F(XformPanelTest, MakingTheClipAdaptiveAgainChangesNothing) {
    const auto panel = plugin().ui.transformations.window.handle();
    const qorhost::UndoHistory* h = session.host().undoHistory();
    auto clipOf = [](const Art& group) {
        for (const Art& c : group.children())
            if (c.hasAttribute(hdi::core::kArtClipMaskAttr)) return c;
        return Art();
    };
    for (const std::size_t face : {xf::Front, xf::QorLeft}) {
        SCOPED_TRACE(face == xf::Front ? "front" : "Qor Left");
        Art obj = object(face == xf::Front ? 0 : 300);
        ASSERT_TRUE(click(w(face)));
        // The user clips the object by a rectangle drawn across what it shows.
        Art group;
        std::vector<hdi::core::ArtboardPoint> drawn;
        run([&] {
            const ArtboardRect shows = obj.pluginGroup().resultArt().bounds();
            group = Art(hdi::core::kGroupArt, hdi::core::kPlaceAbove, obj);
            obj.reorder(hdi::core::kPlaceInsideOnBottom, group);
            Art clip = Art::newRect(ArtboardRect{shows.left + 10, shows.top - 5, shows.right - 20, shows.bottom + 5});
            clip.reorder(hdi::core::kPlaceInsideOnTop, group);
            clip.setAttribute(hdi::core::kArtClipMaskAttr, true);
            group.setGroupClipped(true);
            for (const auto& sp : clip.path().segPoints()) drawn.push_back(sp.p);
            hdi::core::currentDocument()->deselectAll();
            obj.select();
        });
        ASSERT_EQ(rec().art, obj);

        std::size_t steps = h->undoCount();
        ASSERT_TRUE(ui().chooseFlyout(panel, "Make clipping path adaptive"));
        EXPECT_EQ(h->undoCount(), steps + 1);
        const Art clip = clipOf(group);
        ASSERT_FALSE(clip.isEmpty());
        std::vector<hdi::core::ArtboardPoint> now;
        for (const auto& sp : clip.path().segPoints()) now.push_back(sp.p);
        ASSERT_EQ(now.size(), drawn.size());
        for (std::size_t i = 0; i < now.size(); ++i) EXPECT_LT(now[i].distanceTo(drawn[i]), 1e-3) << i;

        steps = h->undoCount();
        const std::string saved = qorhost::writeNative(*session.host().currentDocument());
        ASSERT_TRUE(ui().chooseFlyout(panel, "Make clipping path adaptive"));
        EXPECT_EQ(h->undoCount(), steps);
        EXPECT_EQ(clipOf(group), clip);
        EXPECT_TRUE(qorhost::writeNative(*session.host().currentDocument()) == saved) << "the saved document changed";
    }
}

// A locked (or hidden) clipping path is the user's to keep, and so is a compound one with a locked or hidden
// member (the clip is remade whole): "Make clipping path adaptive" refuses it with a word, and a clip made
// adaptive and locked afterwards is left as it is, with its lock, when the object is rebuilt.
TEST_F(XformPanelTest, ALockedClippingPathIsLeftAsItIs) {
    enum class Kept { Locked, MemberLocked, MemberHidden };
    const auto panel = plugin().ui.transformations.window.handle();
    const qorhost::UndoHistory* h = session.host().undoHistory();
    for (const Kept kept : {Kept::Locked, Kept::MemberLocked, Kept::MemberHidden}) {
        for (const bool adaptiveFirst : {false, true}) {
            SCOPED_TRACE(std::string(kept == Kept::Locked         ? "the clipping path"
                                     : kept == Kept::MemberLocked ? "a member of the compound clipping path"
                                                                  : "a member of the compound clipping path hidden") +
                         (adaptiveFirst ? ", made adaptive, then locked" : ", locked, then made adaptive"));
            Art obj = object(adaptiveFirst ? 300 : 0);
            Art group, clip, member;
            run([&] {
                const ArtboardRect shows = obj.pluginGroup().resultArt().bounds();
                group = Art(hdi::core::kGroupArt, hdi::core::kPlaceAbove, obj);
                obj.reorder(hdi::core::kPlaceInsideOnBottom, group);
                const ArtboardRect outer{shows.left + 10, shows.top - 5, shows.right - 20, shows.bottom + 5};
                clip = Art::newRect(outer);
                if (kept != Kept::Locked) {
                    // A window in the clip: the compound path of the outline and a hole in it.
                    Art compound(hdi::core::kCompoundPathArt, hdi::core::kPlaceAbove, clip);
                    clip.reorder(hdi::core::kPlaceInsideOnTop, compound);
                    member = Art::newRect(ArtboardRect{outer.left + 5, outer.top - 5, outer.left + 15, outer.top - 15});
                    member.reorder(hdi::core::kPlaceInsideOnBottom, compound);
                    clip = compound;
                }
                clip.reorder(hdi::core::kPlaceInsideOnTop, group);
                clip.setAttribute(hdi::core::kArtClipMaskAttr, true);
                group.setGroupClipped(true);
                hdi::core::currentDocument()->deselectAll();
                obj.select();
            });
            ASSERT_EQ(rec().art, obj);
            newAlerts();
            if (adaptiveFirst) {
                ASSERT_TRUE(ui().chooseFlyout(panel, "Make clipping path adaptive"));
                clip = group.firstChild();  // remade at once where the object shows it
                if (kept != Kept::Locked) member = clip.lastChild();
            }
            run([&] {
                if (kept == Kept::Locked) clip.setAttribute(hdi::core::kArtLockedAttr, true);
                if (kept == Kept::MemberLocked) member.setAttribute(hdi::core::kArtLockedAttr, true);
                if (kept == Kept::MemberHidden) member.setAttribute(hdi::core::kArtHiddenAttr, true);
            });
            std::vector<std::vector<hdi::core::ArtboardSegPoint>> drawn;
            std::vector<Art> tree{clip};
            for (const Art& m : clip.children()) tree.push_back(m);
            for (const Art& a : tree)
                if (a.isPath()) drawn.push_back(a.path().segPoints());
            const std::size_t steps = h->undoCount();
            if (!adaptiveFirst) {
                ASSERT_TRUE(ui().chooseFlyout(panel, "Make clipping path adaptive"));
                EXPECT_EQ(newAlerts(), std::vector<std::string>{
                                           "The clipping path is locked or hidden. Unlock and show it to make it adaptive."});
                EXPECT_EQ(h->undoCount(), steps);
                hdi::core::ai::Dictionary mask;
                EXPECT_FALSE(qor::artSubDictionary(group, "mvQorMaskDict", false, mask));
            }
            // A rebuild that would turn the clip with the object.
            ASSERT_TRUE(click(w(xf::QorLeft)));
            EXPECT_EQ(group.firstChild(), clip);
            EXPECT_EQ(clip.children(), std::vector<Art>(tree.begin() + 1, tree.end()));
            EXPECT_TRUE(kept == Kept::Locked         ? clip.isLocked()
                        : kept == Kept::MemberLocked ? member.isLocked()
                                                     : member.isHidden());
            std::vector<std::vector<hdi::core::ArtboardSegPoint>> now;
            for (const Art& a : tree)
                if (a.isPath()) now.push_back(a.path().segPoints());
            EXPECT_EQ(now, drawn);
            EXPECT_TRUE(newAlerts().empty());
        }
    }
}

// ---- Expand to axonometric ----------------------------------------------------------------------------

TEST_F(XformPanelTest, PlacedGroupIsExpandedSelectedAndResizedAsAWhole) {
    gGlobals.scaleRatio = 20;
    Art obj = object(0);
    run([&] { qor::TransformationRecord r = qor::readTransformationRecord(obj); qor::writeTransformationRecord(r, obj); });
    Art path = rectangle(300);
    Art group;
    run([&] {
        group = Art(hdi::core::kGroupArt, hdi::core::kPlaceAbove);
        obj.reorder(hdi::core::kPlaceInsideOnTop, group);
        path.reorder(hdi::core::kPlaceInsideOnTop, group);
        plugin().objects.popArtPlaced = group;
        gGlobals.anchorPoint = group.bounds().center();
    });
    const double widthBefore = group.bounds().width();
    gGlobals.popArtResize = true;
    gGlobals.scaleRatio = 40;  // the art was placed at 1:20 (its object's ratio), the document is 1:40
    run([&] { plugin().onExpandToLeftClicked(); });
    EXPECT_FALSE(qor::isTransformationObject(obj));  // expanded into plain art
    EXPECT_TRUE(plugin().objects.popArtPlaced.isEmpty());
    EXPECT_TRUE(group.isSelected());
    // Everything in the group was scaled by 20 / 40 together.
    EXPECT_LT(group.bounds().width(), widthBefore * 0.75);
    const qorhost::UndoHistory* h = session.host().undoHistory();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->undoText(), "Undo Qor PopArt");

    // A ratio of 0 in the document never divides.
    gGlobals.scaleRatio = 0;
    Art again = rectangle(600);
    run([&] { plugin().objects.popArtPlaced = again; plugin().onExpandToTopLeftClicked(); });
    EXPECT_TRUE(std::isfinite(again.bounds().width()));
}

TEST_F(XformPanelTest, OriginalArtKeepsThePlacedArtAndCancelRemovesIt) {
    Art kept = rectangle(0);
    run([&] { plugin().objects.popArtPlaced = kept; plugin().onKeepOriginalArtClicked(); });
    EXPECT_FALSE(kept.isEmpty());
    EXPECT_TRUE(kept.isSelected());
    EXPECT_TRUE(plugin().objects.popArtPlaced.isEmpty());
    Art dropped = rectangle(200);
    run([&] { plugin().objects.popArtPlaced = dropped; plugin().onExpandDialogCancelled(); });
    EXPECT_TRUE(dropped.isEmpty());
}

}  // namespace
}  // namespace uitest
