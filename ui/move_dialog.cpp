// The Axonometric Move dialog: a distance and an angle measured on the flattened face (or the horizontal and
// vertical offsets, kept in step with them both ways), turned into a vector on the chosen face and handed
// to the engine's move.

#include "core/drawing_scale.h"
#include "core/field_values.h"
#include "core/global_settings.h"
#include "core/host_actions.h"
#include "core/measurement_format.h"
#include "core/measurement_parse.h"
#include "core/numeric_field.h"
#include "core/plugin.h"
#include "core/value_bounds.h"
#include "engine/edge_on.h"
#include "engine/host_calls.h"
#include "engine/selection.h"
#include "geometry/plane_transform.h"
#include "geometry/plane_type.h"
#include "tools/face_code.h"
#include "ui/axis_dialogs.h"
#include "ui/played_dialog.h"
#include "ui/ui_common.h"

#include "platform/framework/alerts.h"
#include "platform/framework/ui/checkbox.h"
#include "platform/framework/ui/label.h"
#include "platform/framework/ui/text_field.h"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace qor {

using namespace hdi::core;

namespace {

const std::array<WidgetSpec, movedlg::Count> kMove{{
    {WidgetKind::ImageLabel, 20, 20, 30, 30, "", "Click to change qor plane", ImageIDs(22012), &Plugin::cycleMovePlane},
    {WidgetKind::Label, 56, 20, 238, 48, ""},
    {WidgetKind::Label, 20, 74, 150, 0, "Which axonometric face:"},
    {WidgetKind::Radio, 20, 98, 60, 0, "Left", "", {}, &Plugin::pickMoveFace, 0, 0, 1},
    {WidgetKind::Radio, 92, 98, 66, 0, "Top", "", {}, &Plugin::pickMoveFace},
    {WidgetKind::Radio, 164, 98, 60, 0, "Right", "", {}, &Plugin::pickMoveFace},
    {WidgetKind::Label, 20, 130, 110, 0, "Horizontal:"},
    {WidgetKind::TextField, 130, 130, 110, 0, "0", "Horizontal distance to move", {}, &Plugin::convertMoveOffsetsToPolar},
    {WidgetKind::Label, 20, 154, 110, 0, "Vertical:"},
    {WidgetKind::TextField, 130, 154, 110, 0, "0", "Vertical distance to move", {}, &Plugin::onMoveVerticalChanged},
    {WidgetKind::Label, 20, 186, 110, 0, "Distance:"},
    {WidgetKind::TextField, 130, 186, 110, 0, "0", "Distance to move at specified angle", {},
     &Plugin::convertMovePolarToOffsets},
    {WidgetKind::Label, 20, 210, 260, 0, "Angle:", "Angle to move as measured on flattened view", {},
     &Plugin::ignoreEvent},
    {WidgetKind::TextField, 130, 210, 110, 0, "0", "Angle to move at specified distance", {},
     &Plugin::onMoveAngleChanged},
    {WidgetKind::Checkbox, 20, 242, 120, 0, "Move a copy", "", {}, &Plugin::ignoreEvent},
}};

// The four fields: distances in the drawing scale's units and an angle in degrees, each within its bound.
NumericField distanceKind(const Widget& field) {
    return scaledLengthField(field, "Please enter a valid distance to move.",
                             "The distance to move must be between {low} and {high}.");
}
NumericField angleKind(const Widget& field) {
    return angleField(fieldRoom(as<TextField>(field)), "Please enter a valid angle to move.",
                      "The angle to move must be between {low} and {high}.");
}

FieldReading readLength(const Widget& field) { return readField(distanceKind(field), field.text()); }
FieldReading readAngle(const Widget& field) { return readField(angleKind(field), field.text()); }

bool readLength(const Widget& field, double& out) {
    const FieldReading read = readLength(field);
    if (read.taken()) out = read.value;
    return read.taken();
}
bool readAngle(const Widget& field, double& out) {
    const FieldReading read = readAngle(field);
    if (read.taken()) out = read.value;
    return read.taken();
}

std::string lengthText(double v) { return formatWithUnit(v, scaleUnits(), documentRulerUnits()); }

constexpr double kDegree = std::numbers::pi / 180;

// An offset within rounding of 0 is shown as 0.
double cleaned(double x) { return std::fabs(x) < 1e-10 ? 0.0 : x; }

}  // namespace

std::span<const WidgetSpec> moveDialogTable() { return kMove; }

void buildMoveDialog(Plugin& plugin) {
    FaceDialog& d = plugin.axisDialogs.move;
    ModalDialog::ButtonOptions ok(true, true, __Callback<Plugin>(&plugin, &Plugin::moveFromDialog), "");
    ModalDialog::ButtonOptions cancel(true, true, __Callback<Plugin>(&plugin, &Plugin::ignoreEvent), "");
    d.dialog = ModalDialog("Axonometric Move", withButtonStrip({300, 264}, kMove[movedlg::Copy].bottom()), ok, cancel);
    d.w = buildWidgets(plugin, d.dialog, kMove);
    for (std::size_t row : {movedlg::Left, movedlg::Top, movedlg::Right}) d.radios.add(as<RadioButton>(d.w[row]));
    for (std::size_t row : {movedlg::HorizontalLabel, movedlg::VerticalLabel, movedlg::DistanceLabel, movedlg::AngleLabel})
        as<Label>(d[row]).linkTo(d[row + 1]);
    d.dialog.setTabOrder(
        {d[movedlg::HorizontalField], d[movedlg::VerticalField], d[movedlg::DistanceField], d[movedlg::AngleField]});
}

void Plugin::updateMoveDialog() {
    FaceDialog& d = axisDialogs.move;
    if (d.w.empty()) return;
    const bool below = viewFromBelow();
    const char* line;
    std::size_t on;
    if (faceCode >= 1 && faceCode <= 3) {
        on = movedlg::Right;
        line = "Using right qor plane\n";
    } else if (faceCode >= 4 && faceCode <= 6) {
        on = movedlg::Left;
        line = "Using left qor plane\n";
    } else {
        on = movedlg::Top;
        line = below ? "Using Bottom qor plane\n" : "Using top qor plane\n";
    }
    for (std::size_t row : {movedlg::Left, movedlg::Top, movedlg::Right}) as<RadioButton>(d[row]).setChecked(row == on);
    as<Label>(d[movedlg::Picture]).setImages(ImageWithRolloverIDs(ImageIDs(faceCubeImage(faceCode, below))));
    d[movedlg::Top].setText(below ? "Bottom" : "Top");
    d[movedlg::Status].setText(std::string(line) + describeDrawingScale());
}

void Plugin::cycleMovePlane() {
    faceCode = nextFace(faceCode);
    updateMoveDialog();
}

void Plugin::pickMoveFace() {
    const FaceDialog& d = axisDialogs.move;
    if (as<RadioButton>(d[movedlg::Left]).checked()) faceCode = 4;
    else if (as<RadioButton>(d[movedlg::Right]).checked()) faceCode = 1;
    else if (as<RadioButton>(d[movedlg::Top]).checked()) faceCode = 7;
    updateMoveDialog();
}

namespace {

constexpr std::uint32_t bit(std::size_t row) { return std::uint32_t{1} << row; }

// An unreadable entry is told once and goes back to what the other pair of fields says, so that neither the
// next conversion nor OK reads it again; it stays marked until the user enters that field again, and OK
// moves nothing meanwhile: the values stay as they were. A conversion writes the other pair from values
// the user gave, which clears that pair's marks too.
void offsetsToPolar(FaceDialog& d, std::size_t entered) {
    const FieldReading hField = readLength(d[movedlg::HorizontalField]), vField = readLength(d[movedlg::VerticalField]);
    const bool hRead = hField.taken(), vRead = vField.taken();
    const double h = hField.value, v = vField.value;
    if (!hRead || !vRead) {
        showAlert(problemMessage(distanceKind(d[movedlg::HorizontalField]), hRead ? vField : hField));
        if (!hRead) d.refusedRows |= bit(movedlg::HorizontalField);
        if (!vRead) d.refusedRows |= bit(movedlg::VerticalField);
        double dist = 0, a = 0;
        if (readLength(d[movedlg::DistanceField], dist) && readAngle(d[movedlg::AngleField], a)) {
            if (!hRead) d[movedlg::HorizontalField].setText(lengthText(cleaned(dist * std::cos(a * kDegree))));
            if (!vRead) d[movedlg::VerticalField].setText(lengthText(cleaned(-dist * std::sin(a * kDegree))));
        }
        return;
    }
    d.refusedRows &= ~bit(entered);
    if (!(d.refusedRows & (bit(movedlg::HorizontalField) | bit(movedlg::VerticalField))))
        d.refusedRows &= ~(bit(movedlg::DistanceField) | bit(movedlg::AngleField));
    // Screen angles turn counter-clockwise while y grows downward.
    const double angle = -std::atan2(v, h) / kDegree;
    d[movedlg::AngleField].setText(formatNumber(angle, 5, 1e-4));
    d[movedlg::HorizontalField].setText(lengthText(h));
    d[movedlg::VerticalField].setText(lengthText(v));
    d[movedlg::DistanceField].setText(lengthText(std::hypot(h, v)));
}

void polarToOffsets(FaceDialog& d, std::size_t entered) {
    const FieldReading distEntry = readLength(d[movedlg::DistanceField]), angleEntry = readAngle(d[movedlg::AngleField]);
    const bool distRead = distEntry.taken(), angleRead = angleEntry.taken();
    const double dist = distEntry.value, a = angleEntry.value;
    if (!distRead || !angleRead) {
        showAlert(distRead ? problemMessage(angleKind(d[movedlg::AngleField]), angleEntry)
                           : problemMessage(distanceKind(d[movedlg::DistanceField]), distEntry));
        if (!distRead) d.refusedRows |= bit(movedlg::DistanceField);
        if (!angleRead) d.refusedRows |= bit(movedlg::AngleField);
        double h = 0, v = 0;
        if (readLength(d[movedlg::HorizontalField], h) && readLength(d[movedlg::VerticalField], v)) {
            if (!distRead) d[movedlg::DistanceField].setText(lengthText(std::hypot(h, v)));
            if (!angleRead) d[movedlg::AngleField].setText(formatNumber(-std::atan2(v, h) / kDegree, 5, 1e-4));
        }
        return;
    }
    d.refusedRows &= ~bit(entered);
    if (!(d.refusedRows & (bit(movedlg::DistanceField) | bit(movedlg::AngleField))))
        d.refusedRows &= ~(bit(movedlg::HorizontalField) | bit(movedlg::VerticalField));
    const double h = dist * std::cos(a * kDegree), v = -dist * std::sin(a * kDegree);
    d[movedlg::AngleField].setText(formatNumber(a, 5, 1e-4));
    d[movedlg::DistanceField].setText(lengthText(dist));
    d[movedlg::HorizontalField].setText(lengthText(cleaned(h)));
    d[movedlg::VerticalField].setText(lengthText(cleaned(v)));
}

}  // namespace

void Plugin::convertMoveOffsetsToPolar() { offsetsToPolar(axisDialogs.move, movedlg::HorizontalField); }
void Plugin::onMoveVerticalChanged() { offsetsToPolar(axisDialogs.move, movedlg::VerticalField); }
void Plugin::convertMovePolarToOffsets() { polarToOffsets(axisDialogs.move, movedlg::DistanceField); }
void Plugin::onMoveAngleChanged() { polarToOffsets(axisDialogs.move, movedlg::AngleField); }

void Plugin::moveFromDialog() {
    const FaceDialog& d = axisDialogs.move;
    if (!documentHasSelection()) {
        showAlert("Please select art to move.");
        return;
    }
    // A refused entry was told when it was made: the fields show values the user did not give.
    if (d.refusedRows) return;
    double dist = 0, a = 0;
    if (const std::optional<double> played = d.playedValue(movedlg::DistanceField)) {
        dist = *played;
    } else if (const FieldReading read = readLength(d[movedlg::DistanceField]);
               tellProblem(distanceKind(d[movedlg::DistanceField]), read)) {
        dist = read.value;
    } else {
        return;
    }
    if (const std::optional<double> played = d.playedValue(movedlg::AngleField)) {
        a = *played;
    } else if (const FieldReading read = readAngle(d[movedlg::AngleField]);
               tellProblem(angleKind(d[movedlg::AngleField]), read)) {
        a = read.value;
    } else {
        return;
    }
    // Typed lengths are in the drawing's scale: multiplied by the scale factor, as the Extrude panel does.
    const double onPaper = dist * gGlobals.scaleFactor;
    const ArtboardPoint flat{onPaper * std::cos(a * kDegree), -onPaper * std::sin(a * kDegree)};
    const int plane = faceProjectPlane(faceCode, viewFromBelow());
    const ArtboardPoint origin(0, 0);
    gGlobals.downPoint = origin;
    gGlobals.dragPoint = projectPoint(flat, origin, plane, gGlobals.currentProjection);
    const bool copy = as<Checkbox>(d[movedlg::Copy]).checked();
    // A move by nothing changes nothing: nothing to record, no undo step. (A copy in place is something.)
    if (dist == 0 && !copy) return;
    // A move along the line of sight shows as none, though rounding may leave a trace of it.
    if (dist != 0 && showsAsNothing(flat, gGlobals.dragPoint - origin)) {
        showAlert(edgeOnRefusal("move"));
        return;
    }
    // The move keeps the vector it made on the artboard, so that the recorded action replays this move. The
    // engine tells a move beyond the artboard's bound itself.
    if (!moveSelection(copy)) return;
    operationParams.moveFace = faceOf(faceCode);
    numericDialogApplied = true;
    recordAction(kMoveAction);
    setUndoRedoTexts("Qor Move");
}

void Plugin::playMoveDialog(std::optional<ArtboardPoint> vector, std::int32_t face, bool copy) {
    FaceDialog& d = axisDialogs.move;
    if (d.w.empty()) {
        runNumericDialog(NumericDialog::Move);
        return;
    }
    PlayedDialogScope scope(*this,
                            {d[movedlg::HorizontalField], d[movedlg::VerticalField], d[movedlg::DistanceField],
                             d[movedlg::AngleField]},
                            {d[movedlg::Copy]});
    // The face the move was recorded on, else the one in force. The fields show the recorded vector as the
    // flat distance and angle on that face, which OK projects back onto it: a face the view shows edge-on
    // cannot hold the vector, another face then shows it.
    std::int32_t shownFace = face == 1 || face == 4 || face == 7 ? face : faceCode;
    std::optional<PlaneTransform> flatten;
    if (vector) {
        for (std::int32_t f : {shownFace, std::int32_t{4}, std::int32_t{1}, std::int32_t{7}}) {
            const int plane = faceProjectPlane(f, viewFromBelow());
            if (seesFaceEdgeOn(plane, gGlobals.currentProjection)) continue;
            flatten = exactFlattenTransform(gGlobals.currentProjection, plane);
            if (flatten) {
                shownFace = f;
                break;
            }
        }
    }
    const ArtboardPoint origin(0, 0);
    gGlobals.downPoint = origin;
    gGlobals.dragPoint = vector ? origin + *vector : origin;
    operationParams.duplicate = copy;
    faceCode = shownFace;
    updateMoveDialog();
    as<Checkbox>(d[movedlg::Copy]).setChecked(copy);

    FaceDialog::Played played{shownFace, faceProjectPlane(shownFace, viewFromBelow()), {}};
    if (vector && flatten) {
        const ArtboardPoint flat = applyPlaneTransform(*vector, origin, *flatten);
        const double f = gGlobals.scaleFactor;
        const double dist = std::hypot(flat.x, flat.y) / f;
        const double angle = dist == 0 ? 0.0 : -std::atan2(flat.y, flat.x) / kDegree + 0.0;
        d[movedlg::HorizontalField].setText(lengthText(cleaned(flat.x / f)));
        d[movedlg::VerticalField].setText(lengthText(cleaned(flat.y / f)));
        d[movedlg::DistanceField].setText(lengthText(dist));
        d[movedlg::AngleField].setText(formatNumber(angle, 5, 1e-4));
        played.values = {{movedlg::DistanceField, d[movedlg::DistanceField].text(), dist},
                         {movedlg::AngleField, d[movedlg::AngleField].text(), angle}};
    }
    d.played = played;
    scope.run(NumericDialog::Move);
    d.played.reset();
}

}  // namespace qor
