// Cancel closes a dialog without effect: whatever its controls set as they were clicked (the tools' face, the
// turn of an arc, the kind of primitive, the resize of a placed symbol, the drawing scale and the CADtools
// links of the Preferences) is as it was before the dialog opened, and so are the document and what the dialog
// shows next.

#include "panels_fixture.h"

#include "core/prefs.h"
#include "ui/arc_dialog.h"
#include "ui/axis_dialogs.h"
#include "ui/shapes_state.h"
#include "ui/transformations_panel.h"
#include "ui/widget_table.h"

#include "platform/framework/current_document.h"
#include "platform/framework/ui/checkbox.h"
#include "platform/host/document/document.h"
#include "platform/host/io/native_format.h"
#include "platform/host/runtime/host_edits.h"
#include "platform/host/ui/interface.h"

#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::Widget;
using uitest::PanelsTest;

// The axis tools' rows pass this as the modifiers of both the press and the release; the shape and
// arc rows click with 0.
constexpr std::uint32_t kAlt = 2;

// The text of every field and the state of every box and radio of a dialog.
std::string shown(const std::vector<Widget>& fields, const std::vector<Widget>& toggles) {
    // Fields come first, then toggles, each in the order given, so two readings of one dialog
    // compare as plain strings. Fields "7" and "12 pt" with one box on and one off read "[7][12
    // pt]+-". The brackets keep neighbouring fields apart: "1" and "23" do not read like "12" and
    // "3".
    std::ostringstream out;
    for (const Widget& w : fields) out << "[" << w.text() << "]";
    // Radios are read through Checkbox too, so one list can mix boxes and radios.
    for (const Widget& w : toggles) out << (qor::as<hdi::core::Checkbox>(w).checked() ? "+" : "-");
    return out.str();
}

// The same for a dialog built from a table.
std::string shownByTable(std::span<const qor::WidgetSpec> table, const std::vector<Widget>& widgets) {
    std::vector<Widget> fields, toggles;
    // A row's index is also its widget's index. The loop stops at the shorter of the two lists, so
    // a dialog without widgets gives an empty text instead of a read past the end.
    for (std::size_t row = 0; row < table.size() && row < widgets.size(); ++row) {
        if (table[row].kind == qor::WidgetKind::TextField) fields.push_back(widgets[row]);
        // Rows of other kinds are left out, so a difference in them would not show in the text.
        if (table[row].kind == qor::WidgetKind::Checkbox || table[row].kind == qor::WidgetKind::Radio)
            toggles.push_back(widgets[row]);
    }
    return shown(fields, toggles);
}

// Clicks the first of the radios that is off.
void clickAnOtherRadio(qorhost::Interface& u, const std::vector<Widget>& radios) {
    // Clicking a radio that is already on would change nothing, so the one clicked depends on the
    // state found: of Left, Top and Right, Top is clicked when Left is on, and Left otherwise.
    // With no radio off, nothing is clicked.
    for (const Widget& r : radios)
        if (!qor::as<hdi::core::RadioButton>(r).checked()) {
            EXPECT_TRUE(u.click(r.handle())) << u.lastRefusal();
            // Stops after one click: going on would click the next radio that is off and move the
            // choice again.
            return;
        }
}

class DialogCancelTest : public PanelsTest {
protected:
    // Work done directly on hdi::core objects, rather than through the session, is run as an event
    // of the host.
    void run(const std::function<void()>& f) { session.host().runEvent(f); }
    void selectSquare() {
        // Deselecting first leaves the new 40 by 40 square as the whole selection. Each call makes
        // another square, which does no harm to the comparison because the document is recorded
        // after the row's preparation.
        run([] {
            hdi::core::currentDocument()->deselectAll();
            Art::newRect(hdi::core::ArtboardRect{200, 200, 240, 240}).select();
        });
    }
    qor::FaceDialog& axis(const char* title) {
        // Returns the plug-in's own dialog by reference, so changes and readings reach the same
        // object. A title that matches none of the three named here gives the move dialog.
        auto& a = plugin().axisDialogs;
        const std::string t = title;
        return t == "Scale Art on Axis" ? a.scale : t == "Rotate Art on Axis" ? a.rotate : t == "Shear Art on Axis" ? a.shear : a.move;
    }
};

// Each row prepares its state, notes the settings and the document, opens its dialog and lets the
// handler change the controls and cancel. Settings, controls and document are then read again and
// must match the earlier readings. All rows share one session, so each takes its own "before"
// rather than relying on fixed values.
TEST_F(DialogCancelTest, CancelLeavesEverythingAsItWasBeforeTheDialogOpened) {
    struct Row {
        // The handler is registered under this title, and the axis and move rows also find their
        // dialog by it.
        const char* title;
        std::function<void()> prepare;                               // the selection, the tool hovering
        std::function<void()> open;                                  // the producer: a tool's click, a menu, the host
        std::function<void(qorhost::Interface&, QorHandle)> change;  // what the user does before Cancel
        std::function<std::string()> settings;                       // what the dialog's controls may set
        std::function<std::string()> controls;                       // what the dialog shows
        const char* cancel = nullptr;                                // the Cancel button's title, when not the framework's
    };
    // For the rows using this, the face code is the only setting compared; other controls, such as
    // the arc's turn, are compared through what the dialog shows.
    const auto face = [this] { return "face " + std::to_string(plugin().faceCode); };
    const auto toolRow = [&](const char* title, const char* tool, bool selection, ArtboardPoint at,
                             std::uint32_t modifiers, std::function<void(qorhost::Interface&, QorHandle)> change,
                             std::function<std::string()> controls) {
        // The lambdas run long after this helper has returned, so they copy its parameters instead
        // of referring to them.
        return Row{title,
                   [=, this] {
                       if (selection) selectSquare();
                       ASSERT_TRUE(session.selectTool(tool));
                       // Hovering belongs to the preparation, so whatever it alters is already in
                       // place when the settings and the document are recorded.
                       session.hover(at);
                   },
                   [=, this] {
                       session.advanceClock(1);
                       // Press and release at the same point make a click, not a drag.
                       session.mouseDown(at, modifiers);
                       session.mouseUp(at, modifiers);
                   },
                   std::move(change), face, std::move(controls)};
    };
    const auto axisRow = [&](const char* title, const char* tool, std::span<const qor::WidgetSpec> table) {
        return toolRow(
            title, tool, true, {300, 300}, kAlt,
            [=, this](qorhost::Interface& u, QorHandle) {
                qor::FaceDialog& d = axis(title);
                clickAnOtherRadio(u, {d[qor::axisdlg::Left], d[qor::axisdlg::Top], d[qor::axisdlg::Right]});
                EXPECT_TRUE(u.enterText(d[qor::axisdlg::FirstField].handle(), "7"));
                // A click flips the box, so it differs from its opening state whichever that was.
                EXPECT_TRUE(u.click(d[qor::axisdlg::Copy].handle()));
            },
            [=, this] { return shownByTable(table, axis(title).w); });
    };
    const auto shapeRow = [&](const char* title, const char* tool, qor::ShapeDialog& d) {
        return toolRow(
            title, tool, false, {320, 320}, 0,
            [&d](qorhost::Interface& u, QorHandle) {
                // The dialog belongs to the plug-in, not to this helper, so a reference to it
                // still holds when the row runs.
                clickAnOtherRadio(u, {d.leftRadio, d.topRadio, d.rightRadio});
                EXPECT_TRUE(u.enterText(d.widthField.handle(), "33 pt"));
            },
            [&d] { return shown({d.widthField, d.heightField, d.depthField}, {d.leftRadio, d.topRadio, d.rightRadio}); });
    };
    qor::PrimitiveDialog& primitive = plugin().primitiveDialog;
    // Fetched once, before any dialog has opened, and copied into the row's lambdas.
    const Widget resizeBox = plugin().xform.expandWidgets[qor::popdlg::Resize];
    mv::mvPrefs& prefs = *mv::gPrefs;
    const auto nothing = [] {};
    // Two rows share this: the same dialog is reached from the menu and from a tool's options, and
    // only the way of opening differs.
    const auto prefsRow = [&](std::function<void()> open) {
        return Row{"Quorvane Preferences", nothing, std::move(open),
                   [&prefs](qorhost::Interface& u, QorHandle) {
                       EXPECT_TRUE(u.enterText(prefs.scaleRatioField.handle(), "48"));
                       EXPECT_TRUE(u.choose(prefs.scaleUnitsPopup.handle(), "Feet"));
                       EXPECT_TRUE(u.click(prefs.cadViewBox.handle()));
                       EXPECT_TRUE(u.click(prefs.cadScaleBox.handle()));
                   },
                   [] {
                       std::ostringstream out;
                       // A flag that is off adds nothing; with both on the text ends in " CAD view
                       // CAD scale".
                       out << "1:" << gGlobals.scaleRatio << " x" << gGlobals.scaleFactor << " " << gGlobals.scaleUnits
                           << (gGlobals.useCADtoolsQor ? " CAD view" : "")
                           << (gGlobals.useCADtoolsScale ? " CAD scale" : "");
                       return out.str();
                   },
                   [&prefs] {
                       // The popup is neither a field nor a toggle, so its choice is appended
                       // separately.
                       return shown({prefs.scaleRatioField}, {prefs.cadViewBox, prefs.cadScaleBox}) +
                              prefs.scaleUnitsPopup.chosenID();
                   }};
    };
    const std::vector<Row> rows = {
        axisRow("Scale Art on Axis", "QorScaleTool", qor::scaleDialogTable()),
        axisRow("Rotate Art on Axis", "QorRotateTool", qor::rotateDialogTable()),
        axisRow("Shear Art on Axis", "QorShearTool", qor::shearDialogTable()),
        {"Axonometric Move", [this] { selectSquare(); },
         [this] { ASSERT_EQ(session.invokeMenu("Axonometric Move..."), qorhost::Session::MenuResult::Invoked); },
         [this](qorhost::Interface& u, QorHandle) {
             qor::FaceDialog& d = axis("Axonometric Move");
             clickAnOtherRadio(u, {d[qor::movedlg::Left], d[qor::movedlg::Top], d[qor::movedlg::Right]});
             EXPECT_TRUE(u.enterText(d[qor::movedlg::DistanceField].handle(), "12 pt"));
             EXPECT_TRUE(u.click(d[qor::movedlg::Copy].handle()));
         },
         face, [this] { return shownByTable(qor::moveDialogTable(), axis("Axonometric Move").w); }},
        shapeRow("Create Rectangle/Box", "QorRectTool", plugin().rectangleDialog),
        shapeRow("Create Ellipse/Cylinder", "QorEllipseTool", plugin().ellipseDialog),
        toolRow(
            "Create Arc", "QorArcTool", false, {340, 340}, 0,
            [this](qorhost::Interface& u, QorHandle) {
                qor::ArcDialog& d = plugin().arcDialog;
                clickAnOtherRadio(u, {d[qor::arcdlg::Left], d[qor::arcdlg::Top], d[qor::arcdlg::Right]});
                // The turn is a second radio group and needs its own call; one list of all five
                // radios would get a single click.
                clickAnOtherRadio(u, {d[qor::arcdlg::Clockwise], d[qor::arcdlg::Counterclockwise]});
                EXPECT_TRUE(u.enterText(d[qor::arcdlg::ExtentField].handle(), "45"));
            },
            [this] { return shownByTable(qor::arcDialogTable(), plugin().arcDialog.w); }),
        {"Create Primitive Object", nothing,
         [this] { ASSERT_EQ(session.invokeMenu("Axonometric Primitive..."), qorhost::Session::MenuResult::Invoked); },
         [&primitive](qorhost::Interface& u, QorHandle) {
             clickAnOtherRadio(u, {primitive.radios.begin(), primitive.radios.end()});
             EXPECT_TRUE(u.setText(primitive.sizeField.handle(), "50 pt"));
         },
         [this] { return "kind " + std::to_string(plugin().primitiveKind); },
         [&primitive] { return shown({primitive.sizeField}, {primitive.radios.begin(), primitive.radios.end()}); }},
        // The placement selects the instance alone: nothing selected before, so that the document compares.
        {"Expand to axonometric", [this] { run([] { hdi::core::currentDocument()->deselectAll(); }); },
         [this] {
             // The document is recorded before this edit, so after Cancel the placed instance must
             // be gone as well.
             std::string why;
             ASSERT_TRUE(session.edit("Place Symbol", [](qorhost::Document& d) {
                 return qorhost::edits::placeSymbol(d, "Qor PopArt Plate", nullptr, {400, 400});
             }, &why)) << why;
         },
         [resizeBox](qorhost::Interface& u, QorHandle) { EXPECT_TRUE(u.click(resizeBox.handle())); },
         [] { return std::string(gGlobals.popArtResize ? "resized" : "as made"); },
         [resizeBox] { return shown(std::vector<Widget>{}, {resizeBox}); }, "Cancel"},
        prefsRow([this] {
            ASSERT_EQ(session.invokeMenu("Quorvane...", "Morvain Plugins"), qorhost::Session::MenuResult::Invoked);
        }),
        // The host runs a tool's options without a word to the plug-in before.
        prefsRow([this] { ASSERT_EQ(session.openToolOptions("Qor Line Tool"), qorhost::Session::ToolOptions::Opened); }),
    };
    // The symbol must exist before the loop, since the placement row asks for it by name; the
    // comparison makes sure it was given exactly that name.
    run([this] {
        hdi::core::currentDocument()->deselectAll();
        const Art plate = Art::newRect(hdi::core::ArtboardRect{0, 100, 80, 140});
        ASSERT_EQ(session.document()->newSymbol("Qor PopArt Plate", plate.id()), "Qor PopArt Plate");
    });
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        r.prepare();
        const std::string settings = r.settings();
        std::string opened, changed, changedSettings, document;
        int runs = 0;
        ui().onDialog(r.title, [&](qorhost::Interface& u, QorHandle d) {
            ++runs;
            // Read before any change: this is the state the dialog must show again after Cancel.
            opened = r.controls();
            r.change(u, d);
            // Both readings are taken before Cancel, while the changes still stand.
            changed = r.controls();
            changedSettings = r.settings();
            if (r.cancel) EXPECT_TRUE(u.pressButton(d, r.cancel)) << u.lastRefusal();
            else EXPECT_TRUE(u.pressCancel(d));
        }, true);
        // Recorded after the preparation and before opening, so anything that opening the dialog
        // adds to the document must be undone too.
        document = qorhost::writeNative(*session.document());
        r.open();
        // A failed ASSERT inside a row's lambda leaves only that lambda; a dialog that never came
        // up, or came up twice, ends the test here.
        ASSERT_EQ(runs, 1);
        // Without this, a change that had no effect would let the comparisons below pass without
        // proving anything.
        EXPECT_NE(changed, opened) << "the change shows in the dialog";
        EXPECT_EQ(r.settings(), settings) << "as the dialog changed it: " << changedSettings;
        EXPECT_EQ(r.controls(), opened);
        EXPECT_EQ(qorhost::writeNative(*session.document()), document) << "the document as it was before";
        EXPECT_TRUE(ui().failures().empty());
        // Cleared so that one row's failures are not counted against the next.
        ui().clearFailures();
    }
    // Nothing the Preferences dialog showed reached the file either.
    EXPECT_EQ(storedPreference("scaleRatio"), "real \"scaleRatio\" 1");
    // The Preferences rows typed 48 and clicked this box, yet the stored values must still be 1
    // and false.
    EXPECT_EQ(storedPreference("useCADtoolsScale"), "bool \"useCADtoolsScale\" false");
}

}  // namespace
