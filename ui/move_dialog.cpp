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

// A field as it reads: the value it holds while it shows the text written for it (a length the page length it
// stands for), else its text.
FieldReading readLength(const FaceDialog& d, std::size_t row) {
    const auto kept = d.held.find(row);
    return readField(distanceKind(d[row]), d[row].text(), kept == d.held.end() ? FieldValue{} : kept->second);
}
FieldReading readAngle(const FaceDialog& d, std::size_t row) {
    const auto kept = d.held.find(row);
    return readField(angleKind(d[row]), d[row].text(), kept == d.held.end() ? FieldValue{} : kept->second);
}

bool readLength(const FaceDialog& d, std::size_t row, double& out) {
    const FieldReading read = readLength(d, row);
    if (read.taken()) out = read.value;
    return read.taken();
}
bool readAngle(const FaceDialog& d, std::size_t row, double& out) {
    const FieldReading read = readAngle(d, row);
    if (read.taken()) out = read.value;
    return read.taken();
}

// Writes a value into a field, which holds it: a length given as the page length, shown at the drawing scale.
void showLength(FaceDialog& d, std::size_t row, double page) {
    FieldValue& v = d.held[row];
    v = fieldValue(distanceKind(d[row]), page, v);
    d[row].setText(v.text);
}
void showAngle(FaceDialog& d, std::size_t row, double degrees) {
    const FieldValue& v = d.held[row] = fieldValue(angleKind(d[row]), degrees);
    d[row].setText(v.text);
}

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
    // The lengths the fields hold, shown at the drawing scale and in the units now in force.
    for (std::size_t row : {movedlg::HorizontalField, movedlg::VerticalField, movedlg::DistanceField})
        if (const auto kept = d.held.find(row); kept != d.held.end() && d[row].text() == kept->second.text)
            showLength(d, row, kept->second.value);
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
    const FieldReading hField = readLength(d, movedlg::HorizontalField), vField = readLength(d, movedlg::VerticalField);
    const bool hRead = hField.taken(), vRead = vField.taken();
    const double h = hField.value, v = vField.value;
    if (!hRead || !vRead) {
        showAlert(problemMessage(distanceKind(d[movedlg::HorizontalField]), hRead ? vField : hField));
        if (!hRead) d.refusedRows |= bit(movedlg::HorizontalField);
        if (!vRead) d.refusedRows |= bit(movedlg::VerticalField);
        double dist = 0, a = 0;
        if (readLength(d, movedlg::DistanceField, dist) && readAngle(d, movedlg::AngleField, a)) {
            if (!hRead) showLength(d, movedlg::HorizontalField, cleaned(dist * std::cos(a * kDegree)));
            if (!vRead) showLength(d, movedlg::VerticalField, cleaned(-dist * std::sin(a * kDegree)));
        }
        return;
    }
    d.refusedRows &= ~bit(entered);
    if (!(d.refusedRows & (bit(movedlg::HorizontalField) | bit(movedlg::VerticalField))))
        d.refusedRows &= ~(bit(movedlg::DistanceField) | bit(movedlg::AngleField));
    // Screen angles turn counter-clockwise while y grows downward.
    const double angle = -std::atan2(v, h) / kDegree;
    showAngle(d, movedlg::AngleField, angle);
    showLength(d, movedlg::HorizontalField, h);
    showLength(d, movedlg::VerticalField, v);
    showLength(d, movedlg::DistanceField, std::hypot(h, v));
}

void polarToOffsets(FaceDialog& d, std::size_t entered) {
    // The distance as typed, kept for the recorded move while the field shows it as written for it.
    const std::string typed = d[movedlg::DistanceField].text();
    const bool retyped = entered == movedlg::DistanceField && typed != d.held[movedlg::DistanceField].text;
    const FieldReading distEntry = readLength(d, movedlg::DistanceField), angleEntry = readAngle(d, movedlg::AngleField);
    const bool distRead = distEntry.taken(), angleRead = angleEntry.taken();
    const double dist = distEntry.value, a = angleEntry.value;
    if (!distRead || !angleRead) {
        showAlert(distRead ? problemMessage(angleKind(d[movedlg::AngleField]), angleEntry)
                           : problemMessage(distanceKind(d[movedlg::DistanceField]), distEntry));
        if (!distRead) d.refusedRows |= bit(movedlg::DistanceField);
        if (!angleRead) d.refusedRows |= bit(movedlg::AngleField);
        double h = 0, v = 0;
        if (readLength(d, movedlg::HorizontalField, h) && readLength(d, movedlg::VerticalField, v)) {
            if (!distRead) showLength(d, movedlg::DistanceField, std::hypot(h, v));
            if (!angleRead) showAngle(d, movedlg::AngleField, -std::atan2(v, h) / kDegree);
        }
        return;
    }
    d.refusedRows &= ~bit(entered);
    if (!(d.refusedRows & (bit(movedlg::DistanceField) | bit(movedlg::AngleField))))
        d.refusedRows &= ~(bit(movedlg::HorizontalField) | bit(movedlg::VerticalField));
    showAngle(d, movedlg::AngleField, a);
    showLength(d, movedlg::DistanceField, dist);
    if (retyped) d.held[movedlg::DistanceField].typed = typed;
    showLength(d, movedlg::HorizontalField, cleaned(dist * std::cos(a * kDegree)));
    showLength(d, movedlg::VerticalField, cleaned(-dist * std::sin(a * kDegree)));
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
    if (const FieldReading read = readLength(d, movedlg::DistanceField);
        tellProblem(distanceKind(d[movedlg::DistanceField]), read)) {
        dist = read.value;
    } else {
        return;
    }
    if (const FieldReading read = readAngle(d, movedlg::AngleField); tellProblem(angleKind(d[movedlg::AngleField]), read)) {
        a = read.value;
    } else {
        return;
    }
    // The distance is the page length the text stands for at the drawing scale.
    const double onPaper = dist;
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
    const auto distance = d.held.find(movedlg::DistanceField);
    operationParams.moveDistanceText =
        recordedLengthText(distanceKind(d[movedlg::DistanceField]),
                           distance == d.held.end() ? FieldValue{} : distance->second, d[movedlg::DistanceField].text());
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
    // A cancelled playback puts the fields' texts back, and with them what they held.
    const std::map<std::size_t, FieldValue> held = d.held;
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
        const double dist = std::hypot(flat.x, flat.y);
        const double angle = dist == 0 ? 0.0 : -std::atan2(flat.y, flat.x) / kDegree + 0.0;
        showLength(d, movedlg::HorizontalField, cleaned(flat.x));
        showLength(d, movedlg::VerticalField, cleaned(flat.y));
        showLength(d, movedlg::DistanceField, dist);
        showAngle(d, movedlg::AngleField, angle);
    }
    d.played = played;
    if (!scope.run(NumericDialog::Move)) d.held = held;
    d.played.reset();
}

}  // namespace qor
