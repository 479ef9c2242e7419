// The Transformations panel as built: its layout table, flyout, groups and radio group; the refresh that
// fills it from the current record and the reset that empties it; which controls the selection enables.

#include "core/drawing_scale.h"
#include "core/global_settings.h"
#include "core/measurement_format.h"
#include "core/plugin.h"
#include "engine/axis_gizmo.h"
#include "engine/selection.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "ui/caption_fit.h"
#include "ui/interface_state.h"
#include "ui/panel_builders.h"
#include "ui/transformations_panel.h"
#include "ui/ui_common.h"

#include "platform/framework/annotation.h"
#include "platform/framework/ui/checkbox.h"
#include "platform/framework/ui/label.h"
#include "platform/framework/ui/list_view.h"
#include "platform/framework/ui/text_field.h"

#include <array>
#include <cstdio>

namespace qor {

using namespace hdi::core;

namespace {

// Column widths from the inner width 228: a third is (228 - 6) / 3, the three buttons of a row 3 apart, so
// that "Edit Original" fits its button.
constexpr double kGap = 3;
constexpr double kThird = (228.0 - 2 * kGap) / 3.0;
constexpr double kL = 172 + 5;                   // below the list view
constexpr double kR = kL + Button::kDefaultHeight + 12;  // below the "Del" button
// The scale label takes two lines: the drawing scale, and the unit the extrusion field below shows lengths
// in. The rows below it start one line (12) lower than a one-line label would let them.
constexpr double kScaleHeight = 26;
constexpr double kE = kR + 12;
constexpr double kB = kE + 68;
constexpr double kP = kB + 102;

const CustomHandlers kDialHandlers{&Plugin::drawRotationDial, &Plugin::onRotationDialMouseDown,
                                   &Plugin::onRotationDialDrag, &Plugin::onRotationDialMouseUp,
                                   &Plugin::redrawRotationDial, &Plugin::endRotationDialDrag};

using K = WidgetKind;
constexpr unsigned S = xf::Single, M = xf::Multi;

const std::array<WidgetSpec, xf::Count> kTable{{
    {K::TextButton, 6, 6, 228, 0, "Create Transformation Object",
     "Click to convert to object, Alt-click to copy to object", {}, &Plugin::onCreateTransformationObjectClicked},
    {K::TextButton, 6, 32, kThird, 0, "Edit Original", "Click to edit original contents, Esc to exit", {},
     &Plugin::editOriginal, S},
    {K::TextButton, 6 + kThird + kGap, 32, kThird, 0, "Expand", "", {}, &Plugin::onExpandClicked, S},
    {K::TextButton, 6 + 2 * (kThird + kGap), 32, kThird, 0, "Release", "", {}, &Plugin::releaseTransformationObject, S},
    {K::List, 110, 64, 123, 108, "", "", {}, &Plugin::onOperationRowSelected, S},
    {K::TextButton, 110, kL, 38, 0, "Up", "", {}, &Plugin::onMoveOperationUpClicked, S},
    {K::TextButton, 152, kL, 38, 0, "Dn", "", {}, &Plugin::onMoveOperationDownClicked, S},
    {K::TextButton, 194, kL, 39, 0, "Del", "", {}, &Plugin::onDeleteOperationClicked, S},
    // The mode and axis buttons are 2 units apart from where their frames would overlap by 2.
    {K::ImageLabel, 4, 64, 48, 20, "", "", imageFamilySix(13060), &Plugin::onRotateModeClicked, S},
    {K::ImageLabel, 52, 64, 48, 20, "", "", imageFamilySix(13080), &Plugin::onMoveModeClicked, S},
    {K::ImageLabel, 6, 94, 92, 14, "", "", imageFamilySix(13200), nullptr, S, 0, 0, false, nullptr, true, true},
    {K::ImageLabel, 4, 112, 32, 20, "", "", imageFamilySix(13040), &Plugin::onAxisXClicked, S},
    {K::ImageLabel, 36, 112, 32, 20, "", "", imageFamilySix(13020), &Plugin::onAxisYClicked, S},
    {K::ImageLabel, 68, 112, 32, 20, "", "", imageFamilySix(13000), &Plugin::onAxisZClicked, S},
    {K::TextField, 6, 138, 92, 0, "", "", {}, &Plugin::onOperationValueChanged, S},
    {K::Custom, 6, 162, 92, 10, "",
     "Drag this dial to adjust the rotation setting\nAlt-drag for fine control, Shift-drag constrains by 15", {},
     nullptr, S, 0, 0, false, &kDialHandlers},
    {K::TextButton, 6, 177, 92, 0, "Add/Update", "", {}, &Plugin::onAddUpdateClicked, S},
    {K::ImageLabel, 4, kR, 20, 12, "", "Shows whether you're using document or default (global) draw settings",
     imageFamilySix(17090), nullptr, S, 0, 0, false, nullptr, true, true},
    {K::Label, 24, kR, 210, kScaleHeight, "", "", {}, nullptr, S},
    {K::TextField, 110, kE + 18, 110, 0, "", "", {}, &Plugin::onExtrudeDistanceChanged, S},
    {K::Label, 6, kE + 20, 100, 0, "Extrude distance:",
     "Set this distance to something other than 0 to extrude the rotated art\nDouble-click for last measured distance",
     {}, &Plugin::fillObjectExtrusionOnDoubleClick, S},
    {K::Checkbox, 6, kE + 46, 228, 0, "Art has custom draw settings",
     "Choose whether this art has embedded Draw Settings\nthat override the current Draw Settings.\nDouble-click to "
     "reset Draw Settings to current defaults",
     {}, &Plugin::onCustomDrawSettingsToggled, S},
    {K::Box, 6, kB, 228, 90, "Orientation: ", "", {}, nullptr, S},
    {K::Radio, 12, kB + 16, 54, 0, "Front", "", {}, &Plugin::onOrientationFrontChosen, S | M, 0, 1},
    {K::Radio, 66, kB + 16, 54, 0, "Left", "", {}, &Plugin::onOrientationLeftChosen, S | M},
    {K::Radio, 120, kB + 16, 54, 0, "Right", "", {}, &Plugin::onOrientationRightChosen, S | M},
    {K::Radio, 174, kB + 16, 54, 0, "Top", "", {}, &Plugin::onOrientationTopChosen, S | M},
    {K::Radio, 12, kB + 34, 100, 0, "Qor Top-Left", "", {}, &Plugin::onOrientationAxonometricTopLeftChosen, M},
    {K::Radio, 120, kB + 34, 100, 0, "Qor Top-Right", "", {}, &Plugin::onOrientationAxonometricTopRightChosen, M},
    {K::Radio, 12, kB + 52, 100, 0, "Qor Left", "", {}, &Plugin::onOrientationAxonometricLeftChosen, S | M},
    {K::Radio, 120, kB + 52, 100, 0, "Qor Right", "", {}, &Plugin::onOrientationAxonometricRightChosen, S | M},
    {K::Radio, 12, kB + 70, 100, 0, "Qor Bottom-L", "", {}, &Plugin::onOrientationAxonometricBottomLeftChosen, M},
    {K::Radio, 120, kB + 70, 100, 0, "Qor Bottom-R", "", {}, &Plugin::onOrientationAxonometricBottomRightChosen, M},
    {K::Popup, 6, kP, 176, 0, "", "", {}, &Plugin::selectTransformationPreset, S},
    // The preset icons' dark ids run from light + 4, not + 5 as the other pictures of this panel.
    {K::ImageLabel, 190, kP + 4, 20, 13, "", "Click to save the current rotations as a preset",
     ImageIDs(17072, 17074, 17073, 17076, 17078, 17077), &Plugin::saveTransformationPreset, S},
    {K::ImageLabel, 214, kP + 4, 20, 13, "", "Click to delete the current rotation preset",
     ImageIDs(17064, 17066, 17065, 17068, 17070, 17069), &Plugin::deleteTransformationPreset, S},
}};

// Radio rows from Front on, and the codes they write.
constexpr std::array<int, 10> kRadioCodes{1, 2, 3, 4, 7, 8, 5, 6, 9, 10};
// The radio group's order: Front, Left, Right, Top, Qor Left, Qor Right, Qor Top-Left, Qor Top-Right, ...
constexpr std::array<std::size_t, 10> kGroupOrder{xf::Front, xf::Left, xf::Right, xf::Top, xf::QorLeft,
                                                  xf::QorRight, xf::QorTopLeft, xf::QorTopRight,
                                                  xf::QorBottomLeft, xf::QorBottomRight};

const std::array<WidgetSpec, popdlg::Count> kExpandDialog{{
    {K::Checkbox, 20, 20, 240, 0, "Resize to document scale",
     "Scale the art by the drawing scale it was made for, divided by this document's drawing scale", {},
     &Plugin::onResizeToDocumentScaleToggled},
    {K::TextButton, 20, 48, 110, 0, "Top (L)", "", {}, &Plugin::onExpandToTopLeftClicked},
    {K::TextButton, 150, 48, 110, 0, "Top (R)", "", {}, &Plugin::onExpandToTopRightClicked},
    {K::TextButton, 20, 74, 110, 0, "Left", "", {}, &Plugin::onExpandToLeftClicked},
    {K::TextButton, 150, 74, 110, 0, "Right", "", {}, &Plugin::onExpandToRightClicked},
    {K::TextButton, 20, 100, 110, 0, "Auxiliary", "", {}, &Plugin::onExpandToAuxiliaryClicked},
    {K::TextButton, 150, 100, 110, 0, "Original art", "", {}, &Plugin::onKeepOriginalArtClicked},
    {K::TextButton, 150, 132, 110, 0, "Cancel", "", {}, &Plugin::onExpandDialogCancelled},
}};

const std::vector<FlyoutEntry> kFlyout{
    {"xformPreview", "Preview Transformations art"},
    {"**", "-"},
    {"copyXforms", "Copy transformations"},
    {"pasteXforms", "Paste transformations"},
    {"scaleXforms", "Scale Transformations art..."},
    {"***", "-"},
    {"apply2projection", "Apply tilt and turn to Projection panel"},
    {"****", "-"},
    {"makeAdaptiveMask", "Make clipping path adaptive"},
    {"clearAdaptiveMask", "Clear adaptive clipping path"},
};

}  // namespace

std::span<const WidgetSpec> transformationsPanelTable() { return kTable; }
std::span<const WidgetSpec> expandDialogTable() { return kExpandDialog; }

int orientationOfRadio(std::size_t row) { return kRadioCodes.at(row - xf::Front); }

std::size_t radioOfOrientation(std::int64_t code) {
    for (std::size_t i = 0; i < kRadioCodes.size(); ++i)
        if (kRadioCodes[i] == code) return xf::Front + i;
    return xf::Front;
}

std::string operationRowText(int op, int axis, const std::string& amountText) {
    const char* o = op == 1 ? "R " : op == 2 ? "M " : "- ";
    const char* a = axis == 1 ? "X " : axis == 2 ? "Y " : axis == 3 ? "Z " : "- ";
    return std::string(o) + a + amountText;
}

namespace {
// The first n characters of UTF-8 text (continuation bytes never start a character).
std::string firstCharacters(const std::string& text, std::size_t n) {
    std::size_t i = 0, count = 0;
    while (i < text.size()) {
        if (count == n) break;
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        ++count;
    }
    return text.substr(0, i);
}
}  // namespace

OperationRow readOperationRow(const std::string& text) {
    OperationRow r;
    if (text.size() <= 4) return r;
    r.op = text[0] == 'R' ? 1 : 2;
    r.axis = text[2] == 'X' ? 1 : text[2] == 'Y' ? 2 : 3;
    r.amountText = firstCharacters(text.substr(4), 32);
    return r;
}

void buildTransformationsPanel(Plugin& plugin) {
    TransformationsPanelState& x = plugin.xform;
    Panel& panel = plugin.ui.transformations.window;
    x.w = buildWidgets(plugin, panel, kTable);
    for (std::size_t row = 0; row < kTable.size(); ++row) {
        if (kTable[row].groups & xf::Single) x.singleGroup.add(x.w[row]);
        if (kTable[row].groups & xf::Multi) x.multiGroup.add(x.w[row]);
    }
    x[xf::Create].disable();
    x.dialDragging = false;
    as<TextField>(x[xf::ValueField]).setValueChangingCallback(__Callback<Plugin>(&plugin, &Plugin::onOperationValueKey));
    as<TextField>(x[xf::ExtrusionField])
        .setValueChangingCallback(__Callback<Plugin>(&plugin, &Plugin::onExtrudeDistanceKey));
    for (std::size_t row : kGroupOrder) x.orientationRadios.add(as<RadioButton>(x[row]));
    x.orientationRadios.setChosen(0);
    panel.setTabOrder({x[xf::ValueField], x[xf::ExtrusionField]});
    panel.setSize({240, kP + 10});
    panel.setSize({240, kP + 36});

    x.flyout = Flyout(kFlyout);
    x.flyout.setSelectionCallback(__Callback<Plugin>(&plugin, &Plugin::onTransformationsMenuItem));
    x.flyout.setUpdateCallback(__Callback<Plugin>(&plugin, &Plugin::updateTransformationsMenu));
    panel.setFlyout(x.flyout);
    plugin.ui.transformations.flyout = x.flyout;

    plugin.ui.sharedDocumentGroup.setEnabled(false);
    x.singleGroup.setEnabled(false);
    plugin.updateOrientationButtons();
}

void buildExpandDialog(Plugin& plugin) {
    TransformationsPanelState& x = plugin.xform;
    x.expandDialog = ModalDialog("Expand to axonometric", {280, 148});
    x.expandWidgets = buildWidgets(plugin, x.expandDialog, kExpandDialog);
    as<Button>(x.expandWidgets[popdlg::Cancel]).setType(Button::kDefaultButton);
    x.expandDialog.setSize({280, 172});
}

// ---- refresh, reset and enabling ----------------------------------------------------------------------

void Plugin::updateOrientationButtons() {
    if (!xform.built()) return;
    const double tilt = gGlobals.currentProjection.viewTilt;
    // Only objects whose record can be read take an orientation.
    bool some = false;
    for (const Art& object : objects.selectedObjects) some = some || !hasUnreadableRecord(object);
    xform[xf::QorTopLeft].setEnabled(tilt > 0 && some);
    xform[xf::QorTopRight].setEnabled(tilt > 0 && some);
    xform[xf::QorBottomLeft].setEnabled(tilt < 0 && some);
    xform[xf::QorBottomRight].setEnabled(tilt < 0 && some);
}

void Plugin::refreshTransformationsForSelection() {
    if (!xform.built()) return;
    const std::size_t n = documentIsOpen() ? objects.selectedObjects.size() : 0;
    xform[xf::Create].setEnabled(documentIsOpen() && documentHasSelection() && n == 0);
    // One object whose record cannot be read: nothing of it can be edited, only expanded or released.
    const bool unreadable = n == 1 && objects.currentRecord.art.isEmpty() && hasUnreadableRecord(objects.selectedObjects[0]);
    if (n == 1 && !unreadable) annotator.activate();
    enableObjectControls(n == 1 && !unreadable);
    if (n != 1 || unreadable) {
        // No single record is shown: the anchor stays where it is (the last rebuilt object's, or the
        // Shear tool's, which a deselection must not clear).
        const ArtboardPoint anchor = gGlobals.anchorPoint;
        refreshTransformationsPanel();
        gGlobals.anchorPoint = anchor;
    } else {
        refreshTransformationsPanel();
    }
    if (unreadable) {
        xform[xf::Expand].enable();
        xform[xf::Release].enable();
        xform.orientationRadios.setAll(-1);  // its orientation is not known: none is shown
        xform[xf::SettingsLabel].setText(fitCaption("Settings cannot be read", xform[xf::SettingsLabel]));
    }
    if (n >= 2) {
        // Several objects: only their orientation (and Expand) apply to all of them.
        xform.multiGroup.setEnabled(true);
        xform[xf::Expand].enable();
        xform.orientationRadios.setAll(-1);
    }
    updateOrientationButtons();
}

void Plugin::enableObjectControls(bool on) {
    if (!xform.built()) return;
    xform.singleGroup.setEnabled(on && objectBeingEdited().isEmpty());
}

std::string extrusionFieldText(double extrusion, const std::string& extrusionText) {
    return heldLength(extrusionField(), extrusion, extrusionText).text;
}

std::string operationAmountText(int op, double amount, const std::string& amountText) {
    return op == kMoveOp ? heldLength(operationField(false), amount, amountText).text : amountText;
}

void showTransformationLengths(Plugin& plugin) {
    if (!plugin.xform.built() || !documentIsOpen() || plugin.objects.currentRecord.art.isEmpty()) return;
    Widget& value = plugin.xform[xf::ValueField];
    const std::string typed = value.text();
    const bool rowChosen = as<ListView>(plugin.xform[xf::OperationList]).selectedIndex() >= 0;
    plugin.refreshTransformationsPanel();
    if (!rowChosen) value.setText(typed);
}

namespace {
// The draw-settings indicator: the object's own settings, the document's, or the defaults.
void showDrawSettingsSource(TransformationsPanelState& xform, bool own) {
    const int icon = own ? 17100 : gGlobals.useDocDrawSettings ? 17080 : 17090;
    as<Label>(xform[xf::SettingsIcon]).setImages(ImageWithRolloverIDs(imageFamilySix(icon)));
}
}  // namespace

void Plugin::refreshTransformationsPanel() {
    if (!xform.built() || !documentIsOpen()) return;
    if (objects.currentRecord.art.isEmpty()) {
        resetTransformationsPanel();
        return;
    }
    auto list = as<ListView>(xform[xf::OperationList]);
    const int selected = list.selectedIndex();
    list.clearRows();
    for (const TransformOp& op : objects.currentRecord.operations)
        list.appendRow(operationRowText(op.op, op.axis, operationAmountText(op.op, op.amount, op.amountText)));
    if (selected < 0 || !list.setSelectedIndex(selected)) list.setSelectedIndex(-1);
    if (list.selectedIndex() < 0) {
        xform[xf::ValueField].setText("");
        xform[xf::AddUpdate].setText("Add");
    } else {
        xform[xf::AddUpdate].setText("Update");
    }
    const TransformationRecord& r = objects.currentRecord;
    xform[xf::ExtrusionField].setText(extrusionFieldText(r.extrusion, r.extrusionText));
    xform.orientationRadios.setChosen(as<RadioButton>(xform[radioOfOrientation(r.orientation)]));
    updateOrientationButtons();
    updateOperationControls();
    // Two lines: the scale, and the units on a line of their own; a long CADtools scale is cut short.
    xform[xf::SettingsLabel].setText(fitCaption(describeDrawingScale(), xform[xf::SettingsLabel]));
    const bool own = hasEmbeddedDrawSettings();
    showDrawSettingsSource(xform, own);
    as<Checkbox>(xform[xf::CustomSettings]).setChecked(own);
    annotation::invalidateAll();
}

void Plugin::resetTransformationsPanel() {
    gGlobals.xformAxis = 1;
    gGlobals.xformOpMode = 1;
    objects.currentRecord.orientation = kFront;
    if (xform.built()) {
        xform[xf::ValueField].setText("");
        xform[xf::ExtrusionField].setText("");
        auto list = as<ListView>(xform[xf::OperationList]);
        list.clearRows();
        list.setSelectedIndex(-1);
        xform[xf::AddUpdate].setText("Add/Update");  // as built: no operation to add to or update
        xform.orientationRadios.setChosen(0);
        updateOperationControls();
        as<Checkbox>(xform[xf::CustomSettings]).setChecked(false);
        // Nothing of the last object stays: the indicator tells the settings this document's objects take.
        showDrawSettingsSource(xform, false);
        // With no object the label still tells the scale of the document now current, not of the last one.
        xform[xf::SettingsLabel].setText(fitCaption(describeDrawingScale(), xform[xf::SettingsLabel]));
    }
    buildAxisGizmo(lastObjectProjection, kUnsetPoint, nullptr);
    gGlobals.anchorPoint = kUnsetPoint;
}

}  // namespace qor
