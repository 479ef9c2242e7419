// The Scale, Rotate and Shear Art on Axis dialogs: a face chosen by three radios (shared by the three
// dialogs, so they always agree) or by clicking the face cube, plain numbers typed, and OK transforming the
// selection within that face about the tool's anchor. Also running the numeric dialogs and building them.

#include "core/field_values.h"
#include "core/global_settings.h"
#include "core/host_actions.h"
#include "core/measurement_format.h"
#include "core/measurement_parse.h"
#include "core/numeric_field.h"
#include "core/plugin.h"
#include "core/value_bounds.h"
#include "engine/edge_on.h"
#include "engine/selection.h"
#include "geometry/plane_type.h"
#include "geometry/projection_trig.h"
#include "tools/face_code.h"
#include "ui/axis_dialogs.h"
#include "ui/dialog_state.h"
#include "ui/played_dialog.h"
#include "ui/ui_common.h"

#include "platform/framework/alerts.h"
#include "platform/framework/ui/checkbox.h"
#include "platform/framework/ui/label.h"
#include "platform/framework/ui/text_field.h"

#include <array>
#include <cmath>
#include <string_view>

namespace qor {

using namespace hdi::core;

namespace {

constexpr const char* kFaceTip = "Click to change qor plane";

WidgetSpec picture(double x, double y, Handler h) {
    return {WidgetKind::ImageLabel, x, y, 30, 30, "", kFaceTip, ImageIDs(22012), h};
}

// The rows every axis dialog shares, then its own.
#define QOR_FACE_ROWS(cycle)                                                                           \
    picture(20, 23, cycle), {WidgetKind::Label, 64, 20, 150, 0, "Which axonometric face:"},             \
        {WidgetKind::Radio, 64, 44, 60, 0, "Left", "", {}, &Plugin::pickAxisFaceLeft, 0, 0, 1},         \
        {WidgetKind::Radio, 136, 44, 66, 0, "Top", "", {}, &Plugin::pickAxisFaceTop},                   \
        {WidgetKind::Radio, 208, 44, 60, 0, "Right", "", {}, &Plugin::pickAxisFaceRight}

// Fields commit nothing by themselves: OK reads them.
const std::array<WidgetSpec, axisdlg::Count> kScale{{
    QOR_FACE_ROWS(&Plugin::cycleScalePlane),
    {WidgetKind::Label, 20, 76, 110, 0, "Horizontal scale:"},
    {WidgetKind::TextField, 130, 76, 110, 0, "100%", "", {}, &Plugin::ignoreEvent},
    {WidgetKind::Checkbox, 20, 132, 120, 0, "Scale a copy", "", {}, &Plugin::ignoreEvent},
    {WidgetKind::Label, 20, 100, 110, 0, "Vertical scale:"},
    {WidgetKind::TextField, 130, 100, 110, 0, "100%", "", {}, &Plugin::ignoreEvent},
}};

const std::array<WidgetSpec, axisdlg::Copy + 1> kRotate{{
    QOR_FACE_ROWS(&Plugin::cycleRotatePlane),
    {WidgetKind::Label, 20, 76, 100, 0, "Rotation angle:"},
    {WidgetKind::TextField, 120, 76, 60, 0, "0", "", {}, &Plugin::ignoreEvent},
    {WidgetKind::Checkbox, 20, 108, 120, 0, "Rotate a copy", "", {}, &Plugin::ignoreEvent},
}};

const std::array<WidgetSpec, axisdlg::Count> kShear{{
    QOR_FACE_ROWS(&Plugin::cycleShearPlane),
    {WidgetKind::Label, 20, 76, 92, 0, "Shear amount:"},
    {WidgetKind::TextField, 112, 76, 50, 0, "0", "", {}, &Plugin::ignoreEvent},
    {WidgetKind::Checkbox, 20, 108, 120, 0, "Shear a copy", "", {}, &Plugin::ignoreEvent},
    {WidgetKind::Label, 180, 76, 68, 0, "Shear axis:"},
    {WidgetKind::TextField, 252, 76, 50, 0, "0", "", {}, &Plugin::ignoreEvent},
}};
#undef QOR_FACE_ROWS

void buildFaceDialog(Plugin& plugin, FaceDialog& d, const char* title, Size size, std::span<const WidgetSpec> table,
                     Handler ok, std::size_t left, std::size_t right) {
    ModalDialog::ButtonOptions okButton(true, true, __Callback<Plugin>(&plugin, ok), "");
    ModalDialog::ButtonOptions cancel(true, true, __Callback<Plugin>(&plugin, &Plugin::ignoreEvent), "");
    d.dialog = ModalDialog(title, withButtonStrip(size, table[axisdlg::Copy].bottom()), okButton, cancel);
    d.w = buildWidgets(plugin, d.dialog, table);
    for (std::size_t row = left; row <= right; ++row) d.radios.add(as<RadioButton>(d.w[row]));
}

// Whether the third radio stands for the bottom face: while the view is seen from below, as in the tools; in
// a played dialog whose recorded plane lies on the top or bottom face, where that plane lies, since OK acts
// on it.
bool topIsBottom(const FaceDialog& d) {
    if (d.played && d.played->face == 7) return isBottomPlane(d.played->plane);
    return viewFromBelow();
}

// Radio states and pictures of one dialog from the face code; a code that names no radio leaves all off.
void showFace(FaceDialog& d, std::size_t left, std::size_t top, std::size_t right, std::int32_t code) {
    as<RadioButton>(d[left]).setChecked(code == 4);
    as<RadioButton>(d[right]).setChecked(code == 1);
    as<RadioButton>(d[top]).setChecked(code == 7);
    d[top].setText(topIsBottom(d) ? "Bottom" : "Top");
}

void showCube(FaceDialog& d, std::size_t row, std::int32_t code) {
    const bool below = faceOf(code) == 7 ? topIsBottom(d) : viewFromBelow();
    as<Label>(d[row]).setImages(ImageWithRolloverIDs(ImageIDs(faceCubeImage(code, below))));
}

// The face the OK handlers act on: the first radio on, in the order Left, Right, Top (0 for none), and its
// plane, the one the tools use for that face (the bottom face's while the view is seen from below). A played
// dialog keeps the recorded plane while the face shown for it stays chosen, so that OK does what playing
// without the dialog does: on the face recorded whatever the view now, or in the screen plane when no face
// was shown.
struct ChosenFace {
    std::int32_t face;
    int plane;
    bool chosen;
};
ChosenFace chosenFace(const FaceDialog& d) {
    std::int32_t face = 0;
    if (as<RadioButton>(d[axisdlg::Left]).checked()) face = 4;
    else if (as<RadioButton>(d[axisdlg::Right]).checked()) face = 1;
    else if (as<RadioButton>(d[axisdlg::Top]).checked()) face = 7;
    if (d.played && face == d.played->face) return {face, d.played->plane, true};
    return {face, face ? faceProjectPlane(face, viewFromBelow()) : 0, face != 0};
}

// The engine refuses with nothing selected, on a face the projection shows edge-on, or when the result would
// leave the artboard's bound (which it tells itself); `verb` names the dialog's operation.
void tellWhyRefused(const char* verb, int plane, const Projection& projection) {
    const bool onFace = plane >= TopLeft && plane <= BottomRight;
    if (!documentHasSelection()) showAlert(std::string("Please select art to ") + verb + ".");
    else if (onFace && seesFaceEdgeOn(plane, projection)) showAlert(edgeOnRefusal(verb));
}

// The fields: plain numbers with the sign the field shows after them ("%" for a scale, "°" for an angle) or
// without. A scale is a factor of the ratio bound either way (beyond it the art collapses to a point or leaves the
// artboard), in percent with two decimals, or the digits a smaller one needs.
NumericField scaleKind(const FaceDialog& d, std::size_t row) {
    NumericField f;
    f.low = 100 / kMaxRatio;
    f.high = 100 * kMaxRatio;
    f.decimals = 2;
    f.digits = NumericField::Digits::WhenSmall;
    f.written = "%";
    f.room = fieldRoom(as<TextField>(d[row]));
    f.invalid = "Please enter a valid scale.";
    f.range = "The scale must be between {low} and {high}.";
    return f;
}

NumericField degreesKind(const FaceDialog& d, std::size_t row, const char* invalid, const char* range) {
    NumericField f = angleField(fieldRoom(as<TextField>(d[row])), invalid, range);
    f.syntax = NumericField::Syntax::Number;
    return f;
}

NumericField rotationKind(const FaceDialog& d) {
    return degreesKind(d, axisdlg::FirstField, "Please enter a valid angle to rotate.",
                       "The rotation angle must be between {low} and {high}.");
}

// Less than a quarter turn either way: a shear of 90 degrees has no finite result.
NumericField shearKind(const FaceDialog& d) {
    NumericField f = degreesKind(d, axisdlg::FirstField, "Please enter a valid shear amount.",
                                 "Shear Amout must be between {low:n} and {high:n}.");
    f.low = -90;
    f.high = 90;
    f.lowIncluded = f.highIncluded = false;
    return f;
}

NumericField shearAxisKind(const FaceDialog& d) {
    return degreesKind(d, axisdlg::SecondField, "Cannot determine an angle for the shear axis.",
                       "The shear axis must be between {low} and {high}.");
}

// A field's number as its kind takes it, or the value a played action put there; false after the field's message.
bool fieldNumber(const FaceDialog& d, std::size_t row, const NumericField& kind, double& out) {
    if (const std::optional<double> played = d.playedValue(row)) {
        out = *played;
        return true;
    }
    const FieldReading read = readField(kind, d[row].text());
    if (!tellProblem(kind, read)) return false;
    out = read.value;
    return true;
}

}  // namespace

std::optional<double> FaceDialog::playedValue(std::size_t row) const {
    if (!played || row >= w.size()) return std::nullopt;
    for (const PlayedValue& v : played->values)
        if (v.row == row && v.text == w[row].text()) return v.value;
    return std::nullopt;
}

std::span<const WidgetSpec> scaleDialogTable() { return kScale; }
std::span<const WidgetSpec> rotateDialogTable() { return kRotate; }
std::span<const WidgetSpec> shearDialogTable() { return kShear; }

void buildAxisDialogs(Plugin& plugin) {
    AxisDialogs& a = plugin.axisDialogs;
    buildFaceDialog(plugin, a.scale, "Scale Art on Axis", {324, 132}, kScale, &Plugin::scaleFromDialog, axisdlg::Left,
                    axisdlg::Right);
    buildFaceDialog(plugin, a.rotate, "Rotate Art on Axis", {324, 108}, kRotate, &Plugin::rotateFromDialog,
                    axisdlg::Left, axisdlg::Right);
    buildFaceDialog(plugin, a.shear, "Shear Art on Axis", {324, 108}, kShear, &Plugin::shearFromDialog, axisdlg::Left,
                    axisdlg::Right);
    for (FaceDialog* d : {&a.scale, &a.rotate, &a.shear}) {
        as<Label>((*d)[axisdlg::FirstLabel]).linkTo((*d)[axisdlg::FirstField]);
        if (d->w.size() > axisdlg::SecondField)
            as<Label>((*d)[axisdlg::SecondLabel]).linkTo((*d)[axisdlg::SecondField]);
    }
    a.scale.dialog.setTabOrder({a.scale[axisdlg::FirstField], a.scale[axisdlg::SecondField]});
    a.rotate.dialog.setTabOrder({a.rotate[axisdlg::FirstField]});
    a.shear.dialog.setTabOrder({a.shear[axisdlg::FirstField], a.shear[axisdlg::SecondField]});
    buildMoveDialog(plugin);
}

bool Plugin::runNumericDialog(NumericDialog which) {
    lastNumericDialog = which;
    numericDialogApplied = false;
    FaceDialog* d = nullptr;
    switch (which) {
        case NumericDialog::Scale: d = &axisDialogs.scale; break;
        case NumericDialog::Rotate: d = &axisDialogs.rotate; break;
        case NumericDialog::Shear: d = &axisDialogs.shear; break;
        case NumericDialog::Move:
            d = &axisDialogs.move;
            d->refusedRows = 0;
            break;
        default: runShapeDialog(which); return numericDialogApplied;
    }
    if (d && !d->w.empty()) {
        // A face clicked in the dialog is the tools' face only once OK takes it: Cancel leaves it, and what the
        // dialog shows, as they were.
        const std::span<const WidgetSpec> table = which == NumericDialog::Scale    ? scaleDialogTable()
                                                  : which == NumericDialog::Rotate ? rotateDialogTable()
                                                  : which == NumericDialog::Shear  ? shearDialogTable()
                                                                                   : moveDialogTable();
        DialogState(*this, table, d->w).run(d->dialog);
    }
    return numericDialogApplied;
}

bool Plugin::hasSelectionToPlayOn(const char* verb) {
    if (documentHasSelection()) return true;
    showAlert(std::string("Please select art to ") + verb + ".");
    return false;
}

void Plugin::tellWhyPlayedRefused(const char* verb, int plane, const Projection& projection) {
    tellWhyRefused(verb, plane, projection);
}

void Plugin::playAxisDialog(NumericDialog which, int plane, double first, double second, bool copy,
                            ArtboardPoint anchor) {
    FaceDialog& d = which == NumericDialog::Scale ? axisDialogs.scale
                    : which == NumericDialog::Rotate ? axisDialogs.rotate
                                                     : axisDialogs.shear;
    if (d.w.empty()) {
        runNumericDialog(which);
        return;
    }
    std::vector<Widget> fields{d[axisdlg::FirstField]};
    if (d.w.size() > axisdlg::SecondField) fields.push_back(d[axisdlg::SecondField]);
    PlayedDialogScope scope(*this, fields, {d[axisdlg::Copy]});

    OperationParams& op = operationParams;
    FaceDialog::Played played{faceCodeOfPlane(plane), plane, {}};
    if (which == NumericDialog::Scale) {
        op.scaleHorizontal = first;
        op.scaleVertical = second;
    } else if (which == NumericDialog::Rotate) {
        op.rotationAngle = first;
    } else {
        op.shearAngle = first;
        op.shearAxisAngle = second;
    }
    op.planeType = plane;
    op.duplicate = copy;
    faceCode = played.face ? played.face : kFaceNone;
    // About the recorded anchor, or the middle of the selection, as the playback without the dialog: not
    // about an anchor a tool left.
    gGlobals.anchorPoint = isUnset(anchor) ? selectionCentre() : anchor;
    // The dialog shows the recorded face as it is played (the top or the bottom one).
    d.played = played;
    // The fields round what they show: each still showing it gives the recorded value (a scale's factor).
    std::vector<FaceDialog::PlayedValue>& values = d.played->values;
    if (which == NumericDialog::Scale) {
        updateScaleDialog(false);
        values.push_back({axisdlg::FirstField, d[axisdlg::FirstField].text(), first});
        values.push_back({axisdlg::SecondField, d[axisdlg::SecondField].text(), second});
    } else if (which == NumericDialog::Rotate) {
        updateRotateDialog(false);
        values.push_back({axisdlg::FirstField, d[axisdlg::FirstField].text(), first});
    } else {
        updateShearDialog(false);
        values.push_back({axisdlg::FirstField, d[axisdlg::FirstField].text(), first});
        values.push_back({axisdlg::SecondField, d[axisdlg::SecondField].text(), second});
    }
    scope.run(which);
    d.played.reset();
}

// ---- updaters ----------------------------------------------------------------------------------------

void Plugin::updateScaleDialog(bool keepValues) {
    FaceDialog& d = axisDialogs.scale;
    if (d.w.empty()) return;
    if (!keepValues) {
        const OperationParams& op = operationParams;
        // A scale too small for two decimals shows the digits it needs: "0%" would be no scale.
        d[axisdlg::FirstField].setText(fieldText(scaleKind(d, axisdlg::FirstField), op.scaleHorizontal * 100));
        d[axisdlg::SecondField].setText(fieldText(scaleKind(d, axisdlg::SecondField), op.scaleVertical * 100));
        as<Checkbox>(d[axisdlg::Copy]).setChecked(op.duplicate);
    }
    showFace(d, axisdlg::Left, axisdlg::Top, axisdlg::Right, faceCode);
    showCube(d, axisdlg::Picture, faceCode);
}

void Plugin::updateRotateDialog(bool keepValues) {
    FaceDialog& d = axisDialogs.rotate;
    if (d.w.empty()) return;
    if (!keepValues) d[axisdlg::FirstField].setText(fieldText(rotationKind(d), operationParams.rotationAngle));
    showFace(d, axisdlg::Left, axisdlg::Top, axisdlg::Right, faceCode);
    as<Checkbox>(d[axisdlg::Copy]).setChecked(operationParams.duplicate);
    showCube(d, axisdlg::Picture, faceCode);
}

void Plugin::updateShearDialog(bool keepValues) {
    FaceDialog& d = axisDialogs.shear;
    if (d.w.empty()) return;
    if (!keepValues) {
        const OperationParams& op = operationParams;
        d[axisdlg::FirstField].setText(fieldText(shearKind(d), op.shearAngle));
        d[axisdlg::SecondField].setText(fieldText(shearAxisKind(d), op.shearAxisAngle));
        as<Checkbox>(d[axisdlg::Copy]).setChecked(op.duplicate);
    }
    showFace(d, axisdlg::Left, axisdlg::Top, axisdlg::Right, faceCode);
    showCube(d, axisdlg::Picture, faceCode);
}

// ---- face choice -------------------------------------------------------------------------------------

void Plugin::cycleScalePlane() {
    faceCode = nextFace(faceCode);
    updateScaleDialog(true);
}
void Plugin::cycleRotatePlane() {
    faceCode = nextFace(faceCode);
    updateRotateDialog(true);
}
void Plugin::cycleShearPlane() {
    faceCode = nextFace(faceCode);
    updateShearDialog(true);
}

namespace {
void pickAxisFace(Plugin& p, std::int32_t code) {
    p.faceCode = code;
    p.updateShearDialog(true);
    p.updateScaleDialog(true);
    p.updateRotateDialog(true);
}
}  // namespace

void Plugin::pickAxisFaceLeft() { pickAxisFace(*this, 4); }
void Plugin::pickAxisFaceRight() { pickAxisFace(*this, 1); }
void Plugin::pickAxisFaceTop() { pickAxisFace(*this, 7); }

// ---- OK --------------------------------------------------------------------------------------------------
// A face-less dialog or an unreadable field transforms nothing and records nothing: a recorded action would
// replay an operation the user never saw happen.

void Plugin::scaleFromDialog() {
    const FaceDialog& d = axisDialogs.scale;
    const bool copy = as<Checkbox>(d[axisdlg::Copy]).checked();
    // A percentage read as the factor its digits stand for ("33.333" gives the double nearest 0.33333), as a
    // recording of it reads back; a played field still showing its recorded text gives the recorded factor.
    const auto factor = [&d](std::size_t row, double& f) {
        if (const std::optional<double> played = d.playedValue(row)) {
            f = *played;
            return true;
        }
        double percent = 0;
        if (!fieldNumber(d, row, scaleKind(d, row), percent)) return false;
        f = factorOfPercent(percent);
        return true;
    };
    double h = 0, v = 0;
    if (!factor(axisdlg::FirstField, h) || !factor(axisdlg::SecondField, v)) return;
    const ChosenFace face = chosenFace(d);
    if (!face.chosen) {
        showAlert("Cannot determine which axis to scale on.");
        return;
    }
    if (!scaleSelectionInPlane(face.plane, h, v, copy, gGlobals.currentProjection)) {
        tellWhyRefused("scale", face.plane, gGlobals.currentProjection);
        return;
    }
    if (face.face) faceCode = face.face;
    operationParams.planeType = face.plane;
    gGlobals.anchorPoint = kUnsetPoint;
    gGlobals.clearInteractionFlags();
    operationParams.scaleHorizontal = h;
    operationParams.scaleVertical = v;
    operationParams.duplicate = copy;
    numericDialogApplied = true;
    recordAction(kScaleAction);
}

void Plugin::rotateFromDialog() {
    const FaceDialog& d = axisDialogs.rotate;
    const bool copy = as<Checkbox>(d[axisdlg::Copy]).checked();
    double a = 0;
    if (!fieldNumber(d, axisdlg::FirstField, rotationKind(d), a)) return;
    a = foldedRotation(a);
    const ChosenFace face = chosenFace(d);
    if (!face.chosen) {
        showAlert("Cannot determine which axis to rotate on.");
        return;
    }
    if (!rotateSelectionInPlane(face.plane, a, copy, gGlobals.currentProjection)) {
        tellWhyRefused("rotate", face.plane, gGlobals.currentProjection);
        return;
    }
    if (face.face) faceCode = face.face;
    operationParams.planeType = face.plane;
    gGlobals.anchorPoint = kUnsetPoint;
    gGlobals.clearInteractionFlags();
    operationParams.rotationAngle = a;
    operationParams.duplicate = copy;
    numericDialogApplied = true;
    recordAction(kRotateAction);
}

void Plugin::shearFromDialog() {
    const FaceDialog& d = axisDialogs.shear;
    const bool copy = as<Checkbox>(d[axisdlg::Copy]).checked();
    double s = 0, x = 0;
    if (!fieldNumber(d, axisdlg::FirstField, shearKind(d), s) || !fieldNumber(d, axisdlg::SecondField, shearAxisKind(d), x))
        return;
    const ChosenFace face = chosenFace(d);
    if (!face.chosen) {
        showAlert("Cannot determine which axis to shear on.");
        return;
    }
    // A shear of 0 leaves the art as it is: there is nothing to do, and nothing to record.
    if (s == 0) return;
    if (!shearSelectionInPlane(face.plane, s, x, copy)) {
        tellWhyRefused("shear", face.plane,
                    gGlobals.useAuxProjectionForTools ? gGlobals.auxProjection : gGlobals.currentProjection);
        return;
    }
    operationParams.planeType = face.plane;
    operationParams.shearAngle = s;
    operationParams.shearAxisAngle = x;
    operationParams.duplicate = copy;
    gGlobals.clearInteractionFlags();
    numericDialogApplied = true;
    recordAction(kShearAction);
}

}  // namespace qor
