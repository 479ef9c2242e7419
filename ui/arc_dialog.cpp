// "Create Arc": an arc of typed start angle, extent and radius on the right, left or top face, starting where
// the Arc tool was clicked and turning clockwise or counter-clockwise. The tool's mouse up then names, styles
// and joins it. No host action is recorded for arcs.

#include "core/document_units.h"
#include "core/drawing_scale.h"
#include "core/field_values.h"
#include "core/global_settings.h"
#include "core/measurement_format.h"
#include "core/measurement_parse.h"
#include "core/numeric_field.h"
#include "core/plugin.h"
#include "core/value_bounds.h"
#include "engine/arc_construction.h"
#include "engine/artboard_reach.h"
#include "engine/edge_on.h"
#include "engine/host_calls.h"
#include "geometry/plane_type.h"
#include "tools/face_code.h"
#include "tools/face_drawing.h"
#include "tools/line_tools_state.h"
#include "tools/tool_frame_state.h"
#include "ui/arc_dialog.h"
#include "ui/axis_dialogs.h"
#include "ui/dialog_state.h"
#include "ui/interface_state.h"

#include "platform/framework/alerts.h"
#include "platform/framework/current_document.h"
#include "platform/framework/ui/label.h"
#include "platform/framework/ui/text_field.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace qor {

using namespace hdi::core;

namespace {

const std::array<WidgetSpec, arcdlg::Count> kArc{{
    {WidgetKind::ImageLabel, 20, 20, 30, 30, "", "Click to change qor plane", ImageIDs(22012), &Plugin::cycleArcPlane},
    {WidgetKind::Label, 56, 20, 238, 48, ""},
    {WidgetKind::Label, 20, 74, 150, 0, "Which axonometric face:"},
    {WidgetKind::Radio, 20, 98, 60, 0, "Left", "", {}, &Plugin::pickArcFace, 0, 0, 1},
    {WidgetKind::Radio, 92, 98, 66, 0, "Top", "", {}, &Plugin::pickArcFace},
    {WidgetKind::Radio, 164, 98, 60, 0, "Right", "", {}, &Plugin::pickArcFace},
    {WidgetKind::Label, 20, 130, 110, 0, "Start angle:"},
    {WidgetKind::TextField, 130, 130, 110, 0, "0\xC2\xB0", "Direction of the angle start, relative to ortho view", {},
     &Plugin::ignoreEvent, 0, 20},
    {WidgetKind::Label, 20, 154, 110, 0, "Arc extent angle:"},
    {WidgetKind::TextField, 130, 154, 110, 0, "90\xC2\xB0", "Degrees of curvature, relative to ortho view", {},
     &Plugin::ignoreEvent, 0, 20},
    {WidgetKind::Label, 20, 178, 110, 0, "Arc radius:"},
    {WidgetKind::TextField, 130, 178, 110, 0, "1 in", "Radius of the arc", {}, &Plugin::ignoreEvent, 0, 20},
    {WidgetKind::Label, 20, 210, 260, 0, "Direction of arc curvature:",
     "Should the arc curve to the left or to the right"},
    {WidgetKind::Radio, 20, 234, 100, 0, "Clockwise", "", {}, &Plugin::ignoreEvent},
    {WidgetKind::Radio, 130, 234, 130, 0, "Counterclockwise", "", {}, &Plugin::ignoreEvent, 0, 0, 1},
}};

// An angle as the fields show it: five decimals at most, no degree sign.
std::string angleText(double degrees) {
    std::string s = formatNumber(degrees, 5, 1e-4);
    const std::string sign = "\xC2\xB0";
    if (s.size() >= sign.size() && s.compare(s.size() - sign.size(), sign.size(), sign) == 0)
        s.erase(s.size() - sign.size());
    return s;
}

bool checked(const Widget& w) { return as<RadioButton>(w).checked(); }

// What the user is told when the typed arc cannot be made. An extent just above 0 or just below a whole turn
// leaves the arc's end on its start.
std::string arcRefusalText(ArcRefusal why) {
    switch (why) {
    case ArcRefusal::HostRefused: return "Cannot create art \xE2\x80\x94 perhaps the current layer is locked.";
    case ArcRefusal::AlongTangent:
    case ArcRefusal::NoSweep: return "The arc extent is too close to 0 or to a whole turn to make an arc.";
    default: return "Cannot create an arc with this start angle, extent and radius.";
    }
}

// The radius: a length typed at the drawing scale, held as the page length, from 0 within the artboard's bound.
NumericField radiusKind(const ArcDialog& d) {
    return scaledLengthField(fieldRoom(as<TextField>(d[arcdlg::RadiusField])), false,
                             "Please enter a valid start angle, arc extent and radius.",
                             "The radius must be between {low} and {high}.");
}

}  // namespace

std::span<const WidgetSpec> arcDialogTable() { return kArc; }

void Plugin::buildArcDialog() {
    ArcDialog& d = arcDialog;
    if (!d.w.empty()) return;
    ModalDialog::ButtonOptions ok(true, true, __Callback<Plugin>(this, &Plugin::createArcFromDialog), "");
    ModalDialog::ButtonOptions cancel(true, true, __Callback<Plugin>(this, &Plugin::ignoreEvent), "");
    d.dialog = ModalDialog("Create Arc", withButtonStrip({300, 240}, kArc[arcdlg::Counterclockwise].bottom()), ok, cancel);
    d.w = buildWidgets(*this, d.dialog, kArc);
    for (std::size_t row : {arcdlg::Left, arcdlg::Top, arcdlg::Right}) d.faces.add(as<RadioButton>(d[row]));
    for (std::size_t row : {arcdlg::Clockwise, arcdlg::Counterclockwise}) d.turn.add(as<RadioButton>(d[row]));
    as<Label>(d[arcdlg::StartLabel]).linkTo(d[arcdlg::StartField]);
    as<Label>(d[arcdlg::ExtentLabel]).linkTo(d[arcdlg::ExtentField]);
    as<Label>(d[arcdlg::RadiusLabel]).linkTo(d[arcdlg::RadiusField]);
    d.dialog.setTabOrder({d[arcdlg::StartField], d[arcdlg::ExtentField], d[arcdlg::RadiusField]});
}

void Plugin::updateArcDialog(bool keepFields) {
    if (arcDialog.w.empty() && ui.built) buildArcDialog();
    ArcDialog& d = arcDialog;
    if (d.w.empty()) return;
    const Projection v = gGlobals.currentProjection;
    const bool below = viewFromBelow();
    const ArtboardPoint origin = gGlobals.upPoint;
    std::string line;
    std::size_t radio;
    if (faceCode >= 1 && faceCode <= 3) {
        radio = arcdlg::Right;
        line = "Using right qor plane\n";
    } else if (faceCode >= 4 && faceCode <= 6) {
        radio = arcdlg::Left;
        line = "Using left qor plane\n";
    } else {
        radio = arcdlg::Top;
        line = below ? "Using bottom qor plane\n" : "Using top qor plane\n";
    }
    d.faces.setChosen(as<RadioButton>(d[radio]));
    as<Label>(d[arcdlg::Picture]).setImages(ImageWithRolloverIDs(ImageIDs(faceCubeImage(faceCode, below))));
    d[arcdlg::Top].setText(below ? "Bottom" : "Top");
    d[arcdlg::Status].setText(line + describeDrawingScale());
    if (keepFields) return;
    const ArtboardPoint ahead = origin.moved(100, lines.hoverTangentAngle);
    const ArtboardPoint flat = flattenOntoFace(ahead, origin, faceProjectPlane(faceCode, below), v);
    const double start = toolFrame.hitArt.isEmpty() ? operationParams.arcStartAngle : origin.angleTo(flat).asDegrees();
    d[arcdlg::StartField].setText(angleText(start));
    d[arcdlg::ExtentField].setText(angleText(operationParams.arcExtent));
    // While the radius follows the cursor (0) the field keeps what it shows, so OK still makes an arc; a length it
    // holds is shown at the drawing scale in force.
    const double radius = operationParams.arcRadius != 0 ? operationParams.arcRadius : d.radius.value;
    if (operationParams.arcRadius != 0 || d[arcdlg::RadiusField].text() == d.radius.text) {
        d.radius = fieldValue(radiusKind(d), radius);
        d[arcdlg::RadiusField].setText(d.radius.text);
    }
}

void Plugin::showArcDialog() {
    // Cancel leaves the tools' face, the turn and the fields as they were.
    if (!arcDialog.w.empty()) DialogState(*this, arcDialogTable(), arcDialog.w).run(arcDialog.dialog);
}

void Plugin::cycleArcPlane() {
    faceCode = nextFace(faceCode);
    updateArcDialog(true);
}

void Plugin::pickArcFace() {
    const ArcDialog& d = arcDialog;
    if (d.w.empty()) return;
    if (checked(d[arcdlg::Left])) faceCode = 4;
    else if (checked(d[arcdlg::Right])) faceCode = 1;
    else if (checked(d[arcdlg::Top])) faceCode = 7;
    updateArcDialog(true);
}

void Plugin::createArcFromDialog() {
    ArcDialog& d = arcDialog;
    if (d.w.empty()) return;
    // The angles are numbers of degrees, with the degree sign the fields show or without it. A negative radius
    // would curve the other way on a smaller circle, and an extent of a whole turn or more closes on itself or
    // wraps round to a shorter arc: neither is the arc typed. The first field that cannot be used is told.
    constexpr const char* kInvalid = "Please enter a valid start angle, arc extent and radius.";
    const auto degrees = [&](std::size_t row, const char* range) {
        NumericField f = angleField(fieldRoom(as<TextField>(d[row])), kInvalid, range);
        f.syntax = NumericField::Syntax::Number;
        return f;
    };
    NumericField extentKind =
        degrees(arcdlg::ExtentField, "The arc extent must be greater than {low} and less than {high}.");
    extentKind.low = -360;
    extentKind.high = 360;
    extentKind.lowIncluded = extentKind.highIncluded = false;
    // A value just short of a whole turn is judged as typed, not as it rounds to one.
    extentKind.wholeWithin = 0;
    const NumericField radius = radiusKind(d);
    const std::pair<NumericField, std::size_t> fields[] = {
        {degrees(arcdlg::StartField, "The start angle must be between {low} and {high}."), arcdlg::StartField},
        {extentKind, arcdlg::ExtentField},
        {radius, arcdlg::RadiusField}};
    double values[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const FieldReading read = fields[i].second == arcdlg::RadiusField
                                      ? readField(radius, d[arcdlg::RadiusField].text(), d.radius)
                                      : readField(fields[i].first, d[fields[i].second].text());
        if (!tellProblem(fields[i].first, read)) {
            gGlobals.arcArt = Art();
            return;
        }
        values[i] = read.value;
    }
    const double h = values[0], extent = values[1];
    const double r = values[2];
    // No extent or no radius makes no arc, and is told; a radius of 0 lets the Arc tool's drag set the radius again.
    if (extent == 0 || r == 0) {
        gGlobals.arcArt = Art();
        operationParams.arcRadius = r;
        showAlert(extent == 0 ? arcRefusalText(ArcRefusal::NoSweep)
                              : "The radius must be greater than " + fieldText(radius, 0) +
                                    " to make an arc; with 0 the Arc tool's drag sets the radius again.");
        return;
    }
    const int plane = faceProjectPlane(faceCode, viewFromBelow());
    // A face seen edge-on would show the arc as a line: nothing is made.
    if (seesFaceEdgeOn(plane, gGlobals.currentProjection)) {
        gGlobals.arcArt = Art();
        showAlert(edgeOnRefusal("create"));
        return;
    }
    // The arc starts where the tool's button went down: on the path it continues, when it was pressed on one.
    const ArtboardPoint origin = gGlobals.hitPoint;
    const bool clockwise = checked(d[arcdlg::Clockwise]);
    const ArtboardPoint centre = origin.moved(r, Angle::degrees(clockwise ? h - 90 : h + 90));
    const ArtboardPoint end = origin.rotated(Angle::degrees(clockwise ? -extent : extent), centre);
    // The turn is the one chosen: a half circle ends straight along the normal, where the side of the target
    // says nothing about the turn.
    ArcRefusal why = ArcRefusal::None;
    Art arc = createArcArt(Angle::degrees(h), origin, end, 0, r,
                           clockwise ? ArcTurn::Clockwise : ArcTurn::Counterclockwise, &why);
    operationParams.arcRadius = r;
    operationParams.arcExtent = extent;
    operationParams.arcStartAngle = h;
    if (arc.isEmpty()) {
        // Nothing was made: no undo step to name.
        gGlobals.arcArt = Art();
        showAlert(arcRefusalText(why));
        return;
    }
    projectOntoFace(arc, plane, gGlobals.currentProjection, origin);
    if (!keepMadeArtOnArtboard({arc}, "Creating the arc")) {
        gGlobals.arcArt = Art();
        return;
    }
    operationParams.planeType = plane;
    gGlobals.arcArt = arc;
    arc.setCenterPointVisible(false);
    if (CurrentDocument* doc = currentDocument()) doc->deselectAll();
    arc.select();
    lines.arcMade = true;
    setUndoRedoTexts("Qor Arc");
}

}  // namespace qor
