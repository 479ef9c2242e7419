#pragma once
// The Transformations panel and the "Expand to axonometric" dialog: their layout tables (data, checked by
// tests), the rows of the panel by name, and the panel's own working state held by qor::Plugin.

#include "core/numeric_field.h"
#include "objects/transformation_record.h"
#include "ui/widget_table.h"

#include "platform/framework/art.h"
#include "platform/framework/ui/checkbox.h"
#include "platform/framework/ui/flyout.h"
#include "platform/framework/ui/modal_dialog.h"
#include "platform/framework/ui/panel.h"
#include "platform/framework/ui/radio_button_group.h"
#include "platform/framework/ui/widget_group.h"
#include "platform/suites/document_values.h"

#include <span>
#include <string>
#include <vector>

namespace qor {

namespace xf {
enum : std::size_t {
    Create, EditOriginal, Expand, Release, OperationList, Up, Down, Delete, RotateMode, MoveMode, AxisLegend,
    AxisX, AxisY, AxisZ, ValueField, Dial, AddUpdate, SettingsIcon, SettingsLabel, ExtrusionField,
    ExtrusionLabel, CustomSettings, OrientationBox, Front, Left, Right, Top, QorTopLeft, QorTopRight, QorLeft,
    QorRight, QorBottomLeft, QorBottomRight, PresetPopup, SavePreset, DeletePreset, Count
};
// Group bits of the table: the single-object controls and the orientation radios.
enum : unsigned { Single = 1, Multi = 2 };
}  // namespace xf

namespace popdlg {
enum : std::size_t { Resize, TopLeft, TopRight, Left, Right, Auxiliary, OriginalArt, Cancel, Count };
}

// A letter typed into the value field in move mode that is also an axis switch and begins a unit with the text
// before it ("5" then the "y" of "yd"): it stays in the text, where it was typed, and switches only when the
// next key shows it stands alone. `text` is the field's text with it.
struct HeldUnitLetter {
    std::string letter;
    std::string text;
    std::size_t at = 0;
};

struct TransformationsPanelState {
    std::vector<hdi::core::Widget> w;  // by row of the layout table
    hdi::core::Flyout flyout;
    hdi::core::WidgetGroup singleGroup;  // every control of one object
    hdi::core::WidgetGroup multiGroup;   // the ten orientation radios
    hdi::core::RadioButtonGroup orientationRadios;  // Front, Left, Right, Top, Qor Left, Qor Right, ...
    // The "m" that switched the value field from rotate to move mode, held back until the next key shows
    // whether it begins a unit ("mm"), and the field's text while it is held.
    std::string heldModeLetter;
    std::string textWithoutHeldLetter;
    HeldUnitLetter heldUnitLetter;
    // The move amount (a page length) behind the value field's text when a row's amount or a measured distance
    // was written into it, which the field reads as while it still shows that text.
    FieldValue heldAmount;
    // The same for the extrusion field, after a measured distance was written into it.
    FieldValue heldExtrusion;
    // Set while the arrow keys or the dial write the value field and settle it: the last key the user typed
    // into the field (an Enter that ended an earlier edit) is not theirs and ends nothing.
    bool valueStepped = false;
    // The rotation dial. A drag that ends on the value it began with is taken back whole: the row, the field
    // and the object as they were when it began.
    double dialStartValue = 0;
    std::string dialStartText;
    int dialStartRow = -1;
    bool dialDragging = false;
    // A drag's steps beyond what an operation takes tell the range once a drag.
    bool dialRangeTold = false;
    bool dialStepped = false;  // the drag has written the value at least once
    bool dialAway = false;     // its last step left another value than it began with
    // The row the panel showed chosen with each list of operations of an object, as each Undo or Redo found
    // it: a later Undo or Redo back to that list chooses that row again (a row the dial or the arrow keys added
    // and chose is gone after Undo, and would be back unchosen after Redo). The last ones only.
    struct ChosenRow {
        qorsuite::DocID document = 0;
        hdi::core::Art object;
        std::vector<TransformOp> operations;
        int row = -1;
    };
    std::vector<ChosenRow> chosenRows;
    // The "Expand to axonometric" dialog and the art placed for it.
    hdi::core::ModalDialog expandDialog;
    std::vector<hdi::core::Widget> expandWidgets;
    double popArtRatio = 1;
    // "Resize to document scale" as the Expand dialog opened: Cancel puts it back.
    bool popArtResizeAtOpen = false;

    hdi::core::Widget& operator[](std::size_t row) { return w.at(row); }
    const hdi::core::Widget& operator[](std::size_t row) const { return w.at(row); }
    bool built() const { return w.size() == xf::Count; }
};

std::span<const WidgetSpec> transformationsPanelTable();
std::span<const WidgetSpec> expandDialogTable();
// The orientation code each radio row writes, from row Front on (table order).
int orientationOfRadio(std::size_t row);
// The radio row that shows an orientation code (codes outside 1..10 show Front).
std::size_t radioOfOrientation(std::int64_t code);

// What the extrude distance field shows for a record's extrusion (points of the document) and its text: the text
// while it still reads as the extrusion at the drawing scale in force, else the extrusion as the field shows it
// ("0 pt" for none).
std::string extrusionFieldText(double extrusion, const std::string& extrusionText);
// What a row's amount shows: a move's text while it still reads as its amount at the drawing scale in force, else
// the amount as the value field shows it; a rotation's text.
std::string operationAmountText(int op, double amount, const std::string& amountText);
// The current object's lengths (its move rows and its extrusion) shown again at the drawing scale and in the units now
// in force; a value being typed for a new row stays.
void showTransformationLengths(Plugin& plugin);

void buildTransformationsPanel(Plugin& plugin);
void buildExpandDialog(Plugin& plugin);

// A row of the operations list read back: operation code, axis and amount text (at most 32 characters).
struct OperationRow {
    int op = 2;
    int axis = 3;
    std::string amountText;
};
std::string operationRowText(int op, int axis, const std::string& amountText);
OperationRow readOperationRow(const std::string& text);

// The value field in rotate or move mode and the extrusion field, as numeric fields.
NumericField operationField(bool rotate);
NumericField extrusionField();
// The value field's text as an amount: degrees in rotate mode, the page length it stands for in move mode.
// False for text that is no amount, characters left over after the value included.
bool readOperationAmount(bool rotate, const std::string& text, double& v);
// Whether the value field's text is one number too large for the readers (degrees, or a length in the units the
// field takes): an amount all the same, beyond what an operation takes.
bool operationAmountTooLarge(bool rotate, const std::string& text);
// Tells what an operation's amount must be: the rotation angle's range, or the distance to move's.
void tellOperationAmountRange(bool rotate);
// Tells what the extrusion distance must be.
void tellExtrusionRange();
// The value field's text, written by the arrow keys or the dial, settled as the field's own change settles it,
// without ending the editing of the selected row.
void settleSteppedOperationValue(Plugin& plugin);
// After the arrow keys or the dial committed with no row selected: the row they added (the record held
// `operationsBefore` operations before the commit) becomes the selected one, shown in the value field, so that
// the next step updates it and the next drag goes on from its value. A commit that added nothing selects nothing.
void selectAddedOperation(Plugin& plugin, std::size_t operationsBefore);
// The selected row's operation loaded again into the mode, the axis and the value field, after the record
// changed under it (Undo, Redo, another document).
void showSelectedOperation(Plugin& plugin);
// Before Undo or Redo changes the record: the row the panel shows chosen with the current object's operations.
void rememberChosenRow(Plugin& plugin, qorsuite::DocID document);
// After it: the row remembered with the operations the record holds now chosen again (or none).
void chooseRememberedRow(Plugin& plugin, qorsuite::DocID document);

}  // namespace qor
