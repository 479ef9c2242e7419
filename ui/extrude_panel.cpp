// The Extrude panel: a distance and an angle typed (or picked with six compass buttons at the current
// projection's axis directions), then Extrude turns the selection into a solid through performExtrude and
// Move moves it. The fields are the panel's state: the buttons read them on every press.

#include "core/drawing_scale.h"
#include "core/field_values.h"
#include "core/global_settings.h"
#include "core/host_actions.h"
#include "core/measurement_format.h"
#include "core/measurement_parse.h"
#include "core/numeric_field.h"
#include "core/plugin.h"
#include "core/value_bounds.h"
#include "engine/extrudable.h"
#include "engine/projection_for_view.h"
#include "engine/selection.h"
#include "geometry/projection_trig.h"
#include "tools/measure_state.h"
#include "ui/caption_fit.h"
#include "ui/interface_state.h"
#include "ui/panel_builders.h"
#include "ui/ui_common.h"

#include "platform/framework/alerts.h"
#include "platform/framework/illustrator.h"
#include "platform/framework/ui/checkbox.h"
#include "platform/framework/ui/label.h"
#include "platform/framework/ui/text_field.h"

#include <array>
#include <cmath>

namespace qor {

using namespace hdi::core;

namespace {

// The Extrude tool's drag shows points for a host unit that has no suffix here.
RulerUnits rulerUnits() {
    const RulerUnits u = documentRulerUnits();
    return u == RulerUnits::Other ? RulerUnits::Points : u;
}

// Button n shows ids 28000 + 20(n-1): the picture (light, dark) then its rollover; lit, the first ten
// come from 29000 + 10(n-1).
ImageWithRolloverIDs compassImages(int n, bool lit) {
    const int base = 28000 + 20 * (n - 1);
    std::vector<int> normal, over, hilite;
    for (int i = 0; i < 10; ++i) {
        normal.push_back(base + i);
        over.push_back(base + 10 + i);
        hilite.push_back(29000 + 10 * (n - 1) + i);
    }
    return {ImageIDs::fromList(lit ? hilite : normal), ImageIDs::fromList(over)};
}

WidgetSpec compass(int n, double x, double y, Handler h) {
    return {WidgetKind::ImageLabel, x, y, 26, 24, "", "", compassImages(n, false).normal, h};
}

const std::array<WidgetSpec, extr::Count> kExtrude{{
    {WidgetKind::TextField, 6, 3, 90, 0, "18", "", {}, &Plugin::applyExtrudeDistanceField},
    {WidgetKind::Label, 102, 6, 132, 0, "Distance to extrude", "Double-click for last measured distance", {},
     &Plugin::fillExtrudeDistanceOnDoubleClick},
    {WidgetKind::Checkbox, 6, 30, 228, 0, "Foreshorten distance along axis",
     "Choose whether the distance should be foreshortened to match the axis angle.", {},
     &Plugin::onExtrudeForeshortenChecked},
    {WidgetKind::ImageLabel, 4, 48, 20, 12, "", "Shows whether you're using document or global settings",
     ImageIDs(17090, 17092, 17091, 17095, 17097, 17096), nullptr, 0, 0, 0, false, nullptr, true, true},
    {WidgetKind::Label, 24, 48, 210, 40, "", "Double-click to open Preferences\ndialog to change document scale", {},
     &Plugin::openPreferencesOnDoubleClick},
    compass(1, 6, 90, &Plugin::pickExtrudeDirection1),
    compass(2, 32, 90, &Plugin::pickExtrudeDirection2),
    compass(3, 58, 90, &Plugin::pickExtrudeDirection3),
    compass(4, 6, 114, &Plugin::pickExtrudeDirection4),
    compass(5, 32, 114, &Plugin::pickExtrudeDirection5),
    compass(6, 58, 114, &Plugin::pickExtrudeDirection6),
    {WidgetKind::TextField, 94, 104, 64, 0, "-90\xC2\xB0", "", {}, &Plugin::applyExtrudeAngleField},
    {WidgetKind::Label, 164, 106, 48, 0, "Angle", "Double-click for last measured angle", {},
     &Plugin::fillExtrudeAngleOnDoubleClick},
    {WidgetKind::Checkbox, 6, 146, 228, 0, "Project ortho art to axonometric",
     "Choose whether to project orthographic to axonometric before extruding it", {}, &Plugin::onProjectOrthoArtChecked},
    {WidgetKind::TextButton, 6, 170, 106, 0, "Move", "", {}, &Plugin::moveFromExtrudePanel},
    {WidgetKind::TextButton, 118, 170, 106, 0, "Extrude", "Extrude selected art by a given distance and angle", {},
     &Plugin::extrudeFromPanel},
}};

// The angle field's degrees: a number, with the degree sign the field shows or without it, within the angle bound.
// `verb` names what the button or field does with it: "extrude" or "move".
NumericField angleField(const InterfaceState& ui, const std::string& verb) {
    NumericField f = qor::angleField(fieldRoom(as<TextField>(ui.extrude[extr::AngleField])),
                                     "Please enter a valid angle to " + verb + ".",
                                     "The angle to " + verb + " must be between {low} and {high}.");
    f.syntax = NumericField::Syntax::Number;
    return f;
}

// The distance field's length, in the drawing scale's units, within the artboard's bound once the scale applies.
NumericField distanceField(const InterfaceState& ui, const std::string& verb) {
    return scaledLengthField(ui.extrude[extr::DistanceField], "Please enter a valid distance to " + verb + ".",
                             "The distance to " + verb + " must be between {low} and {high}.");
}

bool readAngle(const InterfaceState& ui, double& a) {
    const FieldReading read = readField(angleField(ui, "extrude"), ui.extrude[extr::AngleField].text());
    a = read.value;
    return read.taken();
}

bool readDistance(const InterfaceState& ui, double& d) {
    const FieldReading read =
        readField(distanceField(ui, "extrude"), ui.extrude[extr::DistanceField].text(), ui.extrudeDistance);
    d = read.value;
    return read.taken();
}

// The two fields as the buttons read them: what cannot be used is told with the button's own words
// (`verb`: "extrude" or "move") and nothing happens.
bool readAngleAndDistance(const InterfaceState& ui, const char* verb, double& a, double& d) {
    const NumericField angle = angleField(ui, verb);
    const FieldReading angleRead = readField(angle, ui.extrude[extr::AngleField].text());
    if (!tellProblem(angle, angleRead)) return false;
    const NumericField distance = distanceField(ui, verb);
    const FieldReading distanceRead = readField(distance, ui.extrude[extr::DistanceField].text(), ui.extrudeDistance);
    if (!tellProblem(distance, distanceRead)) return false;
    a = angleRead.value;
    d = distanceRead.value;
    return true;
}

// The direction and plane a compass button stands for, and the direction that lights it.
struct Preset {
    Angle angle;
    int plane;
    Angle lit;
};

Preset presetFor(int n) {
    const Projection& p = gGlobals.currentProjection;
    const bool below = p.viewTilt < 0;
    const Angle half = Angle::degrees(180);
    const Angle x = p.xAxis, y = p.yAxis, z = p.zAxis;
    switch (n) {
        case 1: return below ? Preset{z + half, 9, z + half} : Preset{x + half, 10, x + half};
        case 2: return {Angle::degrees(90), below ? 8 : 12, y + half};
        case 3: return below ? Preset{x, 10, x} : Preset{z, 9, z};
        case 4: return below ? Preset{x + half, 10, x + half} : Preset{z + half, 9, z + half};
        case 5: return {Angle::degrees(-90), below ? 12 : 8, y};
        default: return below ? Preset{z, 9, z} : Preset{x, 10, x};
    }
}

const Angle kTolerance = Angle::degrees(0.01);

bool sameDirection(Angle a, Angle b) { return a.equalsWithin(b, kTolerance); }

// Whether q lies along the axis, either way.
bool alongAxis(Angle q, Angle axis) { return sameDirection(q, axis) || sameDirection(q + Angle::degrees(180), axis); }

// A free direction is taken the other way round below the horizontal (quadrants 3 and 4); in a view from below,
// which draws the mirror of the view from above, above it, so that its free plane is the mirror of that one.
bool takenTheOtherWay(Angle q, bool fromBelow) { return fromBelow ? q.sine() > 0 : q.sine() < 0; }

// The face an extrusion along a screen direction runs from, with the depth d given the sign that makes it
// go that way and, along no axis, the direction it is stored with.
struct Direction {
    Angle angle;
    int plane;
    double depth;
};

Direction directionOfAngle(Angle q, double d) {
    const Projection& p = gGlobals.currentProjection;
    const bool below = p.viewTilt < 0;
    const Angle half = Angle::degrees(180);
    // A face takes a positive depth into the solid behind it: the left face (9) along Z, the right face (10)
    // against X, the top face (7) down the Y axis and the bottom face (11), the one seen from below, up it.
    // The depth is negated when the angle asks for the other sense, so the solid goes where the field points
    // from above and from below alike, also when an axis lies level on the screen. An axis seen end-on (Y in
    // a plan view) is drawn as a point: the direction it is given says nothing to match.
    const auto onAxis = [&q](Angle axis, double scale) { return std::fabs(scale) > 1e-9 && alongAxis(q, axis); };
    if (onAxis(p.yAxis, p.yScale))
        return {q, below ? 11 : 7, sameDirection(q, below ? p.yAxis + half : p.yAxis) ? d : -d};
    if (onAxis(p.xAxis, p.xScale)) return {q, 10, sameDirection(q, p.xAxis + half) ? d : -d};
    if (onAxis(p.zAxis, p.zScale)) return {q, 9, sameDirection(q, p.zAxis) ? d : -d};
    if (takenTheOtherWay(q, below)) return {q + half, -1, -d};
    return {q, -1, d};
}

// The angle text a compass button writes: its preset angle brought into -180..180, whole within 1e-4.
std::string buttonAngleText(int n) {
    double v = presetFor(n).angle.normalizedSigned().asDegrees();
    if (std::fabs(v - std::round(v)) < 1e-4) v = std::round(v);
    return formatNumber(v, 4, 1e-4);
}

// The angle text of a compass button's face: the button's own direction, or turned round the opposite
// button's (buttons 2 and 5 face each other along Y, each at a half turn from the other).
std::string pickAngleText(int n, bool reversed) { return buttonAngleText(reversed ? 7 - n : n); }

// The compass button whose face the field's angle stands for: the one pressed last, while the field still
// shows the angle it wrote and the view has not moved the button to another angle.
int pickedButton(const InterfaceState& ui) {
    const InterfaceState::CompassPick& pick = ui.extrudeCompass;
    if (pick.button < 1 || pick.button > 6) return 0;
    const std::string shown = ui.extrude[extr::AngleField].text();
    return shown == pick.angleText && shown == pickAngleText(pick.button, pick.reversed) ? pick.button : 0;
}

// A compass button's direction (turned round when reversed), with the depth d given the sign that runs the
// face's Z axis, where a positive depth goes on the screen, along that direction. A face whose Z axis is seen
// end-on goes nowhere on the screen; the angle is then taken as a typed one.
Direction directionOfButton(int n, double d, bool reversed = false) {
    const Preset p = presetFor(n);
    const Angle angle = (reversed ? p.angle + Angle::degrees(180) : p.angle).normalizedSigned();
    const Projection shading = gGlobals.shadeProjection;
    const Projection face = projectionForView(p.plane, Angle::degrees(0));
    gGlobals.shadeProjection = shading;
    if (std::fabs(face.zScale) <= 1e-9) return directionOfAngle(angle, d);
    return {angle, p.plane, face.zAxis.smallestDifference(angle).asDegrees() > 90 ? -d : d};
}

}  // namespace

std::span<const WidgetSpec> extrudePanelTable() { return kExtrude; }

void buildExtrudePanel(Plugin& plugin) {
    auto& e = plugin.ui.extrude;
    e.window = makePanel(plugin, kExtrudePanel);
    e.w = buildWidgets(plugin, e.window, kExtrude);
    for (const Widget& w : e.w) e.group.add(w);
    e.window.setTabOrder({e[extr::DistanceField], e[extr::AngleField]});
    e.window.setSize({240, e[extr::ExtrudeButton].frame().bottom + 10});
    OperationParams& op = plugin.operationParams;
    op.extrudeDistance = 18;
    op.directionAngle = gGlobals.currentProjection.zAxis;
    e[extr::AngleField].setText(formatNumber(op.directionAngle.asDegrees(), 5, 1e-4));
    plugin.updateExtrudePanel();
}

void Plugin::showExtrudeToolDrag(double depth, double zScale, double angle) {
    auto& e = ui.extrude;
    if (e.w.empty()) return;
    hdi::core::Checkbox box;
    static_cast<hdi::core::Widget&>(box) = e[extr::ProjectBox];
    box.setChecked(operationParams.projectFirst);
    hdi::core::Checkbox fore;
    static_cast<hdi::core::Widget&>(fore) = e[extr::Foreshorten];
    // The page length the drag stands for (along the axis when foreshortened), shown at the drawing scale.
    const double page = fore.checked() ? std::fabs(depth / zScale) : std::fabs(depth);
    showLength(e[extr::DistanceField], ui.extrudeDistance, page, rulerUnits());
    e[extr::AngleField].setText(formatNumber(angle, 5, 1e-4));
    // The tool's angle is its own face's: no compass button's any more.
    ui.extrudeCompass = {};
    updateExtrudePanel();
}

void Plugin::updateExtrudePanel() {
    auto& e = ui.extrude;
    if (e.w.empty()) return;
    // A CADtools scale too long for the label's lines is cut short.
    e[extr::ScaleLabel].setText(fitCaption(describeDrawingScale(), e[extr::ScaleLabel]));
    double d = 0;
    if (readDistance(ui, d)) showLength(e[extr::DistanceField], ui.extrudeDistance, d);
    double a = 0;
    if (readAngle(ui, a))
        e[extr::AngleField].setText(formatNumber(Angle::degrees(a).normalizedSigned().asDegrees(), 5, 1e-4));
    updateExtrudeDirectionButtons();
    as<Checkbox>(e[extr::ProjectBox]).setChecked(operationParams.projectFirst);
    e.window.update();
}

void Plugin::updateExtrudeDirectionButtons() {
    auto& e = ui.extrude;
    if (e.w.empty()) return;
    double a = 0;
    const bool read = readAngle(ui, a);
    // Of two buttons along one direction, the one pressed is the one whose face Extrude takes; a button turned
    // round lights the button of the direction the field shows.
    int picked = pickedButton(ui);
    if (picked && ui.extrudeCompass.reversed) picked = 7 - picked;
    for (int n = 1; n <= 6; ++n) {
        const bool lit = picked ? n == picked : read && sameDirection(Angle::degrees(a), presetFor(n).lit);
        as<Label>(e[extr::Compass1 + static_cast<std::size_t>(n - 1)]).setImages(compassImages(n, lit));
    }
}

void Plugin::setExtrudeDirection(int n) {
    const std::string text = buttonAngleText(n);
    ui.extrude[extr::AngleField].setText(text);
    ui.extrudeCompass = {n, text, false};
    // "Extrude Path", Transform Again and a click of the Extrude tool repeat the direction set here with the
    // last depth, whose sign was left by whatever extrusion came before.
    OperationParams& op = operationParams;
    const Direction dir = directionOfButton(n, std::fabs(op.extrudeDistance));
    op.directionAngle = dir.angle;
    op.planeType = dir.plane;
    op.extrudeDistance = dir.depth;
    updateExtrudeDirectionButtons();
}

void Plugin::pickExtrudeDirection1() { setExtrudeDirection(1); }
void Plugin::pickExtrudeDirection2() { setExtrudeDirection(2); }
void Plugin::pickExtrudeDirection3() { setExtrudeDirection(3); }
void Plugin::pickExtrudeDirection4() { setExtrudeDirection(4); }
void Plugin::pickExtrudeDirection5() { setExtrudeDirection(5); }
void Plugin::pickExtrudeDirection6() { setExtrudeDirection(6); }

void Plugin::applyExtrudeDistanceField() {
    auto& e = ui.extrude;
    const NumericField kind = distanceField(ui, "extrude");
    const std::string typed = e[extr::DistanceField].text();
    const FieldReading read = readField(kind, typed, ui.extrudeDistance);
    // What cannot be a distance is told, and the field shows the distance it holds again.
    if (!tellProblem(kind, read)) {
        showLength(e[extr::DistanceField], ui.extrudeDistance, kind, ui.extrudeDistance.value);
        return;
    }
    double x = read.value;
    // No distance changes nothing; a distance too small to show is none, and the field then shows the 0 it holds.
    if (x == 0) {
        if (!textGivesBack(kind, e[extr::DistanceField].text(), 0))
            showLength(e[extr::DistanceField], ui.extrudeDistance, kind, 0);
        return;
    }
    if (x < 0) {
        x = -x;
        double a = 0;
        // The other way along a compass button's face keeps that face, also where another axis shares the
        // angle. Buttons 1 and 6, and 3 and 4, share a face: the opposite button is that face the other way.
        // Buttons 2 and 5 lay the art on faces of their own (bottom and top): the art stays on the button's
        // face and only the depth runs the other way, along the opposite button's angle.
        if (const int picked = pickedButton(ui)) {
            InterfaceState::CompassPick pick = ui.extrudeCompass;
            if (picked == 2 || picked == 5) pick.reversed = !pick.reversed;
            else pick = {7 - picked, "", false};
            pick.angleText = pickAngleText(pick.button, pick.reversed);
            e[extr::AngleField].setText(pick.angleText);
            ui.extrudeCompass = pick;
        } else if (readAngle(ui, a) && isUsableAngle(a)) {
            // A half turn added to an angle at the bound turns back a whole turn: the same direction, still one
            // the field takes.
            e[extr::AngleField].setText(formatNumber(a + 180 > kMaxAngle ? a - 180 : a + 180, 5, 1e-4));
            // The other way round is no compass button's face any more.
            ui.extrudeCompass = {};
        }
        // The lit compass button follows the turned angle.
        updateExtrudeDirectionButtons();
        showLength(e[extr::DistanceField], ui.extrudeDistance, kind, x);
        return;
    }
    showTypedLength(e[extr::DistanceField], ui.extrudeDistance, kind, x, typed);
}

void Plugin::applyExtrudeAngleField() {
    auto& e = ui.extrude;
    const NumericField kind = angleField(ui, "extrude");
    const FieldReading read = readField(kind, e[extr::AngleField].text());
    if (!tellProblem(kind, read)) return;
    double x = read.value;
    if (std::fabs(x - std::trunc(x)) < 0.001) x = std::trunc(x);
    // The angle as the field shows it, which is what its text reads back.
    const std::string text = fieldText(kind, x);
    x = readField(kind, text).value;
    // Another angle typed is the user's new choice; the compass button's own text, entered again, keeps its face.
    if (text != ui.extrudeCompass.angleText) ui.extrudeCompass = {};
    e[extr::AngleField].setText(text);
    operationParams.directionAngle = Angle::degrees(x);
    updateExtrudeDirectionButtons();
}

namespace {
// A click on a caption selects its field's text; a double click fills the field (not applied). True when
// the field was filled.
bool fillOnDoubleClick(Plugin& p, std::size_t fieldRow, const std::string& text) {
    TextField field = as<TextField>(p.ui.extrude[fieldRow]);
    if (!p.isDoubleClick()) {
        field.selectRange(0, 64);
        return false;
    }
    if (text.empty()) return false;
    field.setText(text);
    return true;
}
}  // namespace

void Plugin::fillExtrudeDistanceOnDoubleClick() {
    TextField field = as<TextField>(ui.extrude[extr::DistanceField]);
    if (!isDoubleClick()) {
        field.selectRange(0, 64);
        return;
    }
    // The length measured, not its text: the field holds it whole and shows it at the drawing scale in force.
    const bool foreshorten = as<Checkbox>(ui.extrude[extr::Foreshorten]).checked();
    if (const std::optional<double> page = measuredLength(measure, foreshorten))
        showLength(field, ui.extrudeDistance, *page);
}

void Plugin::fillExtrudeAngleOnDoubleClick() {
    // A measured angle is the user's new choice, even where it reads as the compass button's.
    if (fillOnDoubleClick(*this, extr::AngleField, measure.angles[kOrthoValue])) ui.extrudeCompass = {};
}

// The boxes toggle themselves; the buttons read them.
void Plugin::onProjectOrthoArtChecked() {}
void Plugin::onExtrudeForeshortenChecked() {}

void Plugin::extrudeFromPanel() {
    if (!documentIsOpen() || !documentHasSelection()) return;
    auto& e = ui.extrude;
    writeDocumentSettings();
    double a = 0, d = 0;
    if (!readAngleAndDistance(ui, "extrude", a, d)) return;
    if (!extrudesAtDepth(d, true)) {
        showAlert("Please enter a valid distance to extrude.");
        return;
    }
    OperationParams& op = operationParams;
    op.projectFirst = as<Checkbox>(e[extr::ProjectBox]).checked();
    op.foreshorten = as<Checkbox>(e[extr::Foreshorten]).checked();

    const int picked = pickedButton(ui);
    const Direction dir =
        picked ? directionOfButton(picked, d, ui.extrudeCompass.reversed) : directionOfAngle(Angle::degrees(a), d);
    op.planeType = dir.plane;
    op.directionAngle = dir.angle;
    op.extrudeDistance = dir.depth;

    const bool copyArt = gGlobals.copyArt, useRefPts = gGlobals.useRefPts;
    if (Illustrator::modifierKeys() & kAltKey) gGlobals.copyArt = !gGlobals.copyArt;
    gGlobals.useRefPts = false;
    performExtrude(kUnsetPoint);
    gGlobals.copyArt = copyArt;
    gGlobals.useRefPts = useRefPts;
}

void Plugin::moveFromExtrudePanel() {
    if (!documentIsOpen() || !documentHasSelection()) return;
    auto& e = ui.extrude;
    double a = 0, d = 0;
    if (!readAngleAndDistance(ui, "move", a, d)) return;
    const Projection& p = gGlobals.currentProjection;
    // A compass button's axis is foreshortened as that axis, also where another axis shares its angle.
    const int picked = pickedButton(ui);
    const int pickedPlane = picked ? presetFor(picked).plane : 0;
    const double pickedScale = std::fabs(pickedPlane == 10 ? p.xScale : pickedPlane == 9 ? p.zScale : p.yScale);
    if (as<Checkbox>(e[extr::Foreshorten]).checked()) {
        if (picked && pickedScale > 1e-9) {
            d *= pickedScale;
        } else if (a != 90 && a != -90) {
            const double t = p.tilt;
            double h = atanDegrees(cscDegrees(t) * tanDegrees(a));
            if ((a > 90 && a < 270) || (a > -270 && a < -90)) h += 180;
            d *= cosDegrees(asinDegrees(sinDegrees(h) * cosDegrees(t)));
        } else {
            d *= p.yScale;
        }
    }
    const ArtboardPoint start = selectionReferencePoint();
    const Angle dir = Angle::degrees(a);
    gGlobals.downPoint = start;
    gGlobals.dragPoint = {start.x + d * dir.cosine(), start.y - d * dir.sine()};
    OperationParams& op = operationParams;
    op.moveDistance = d;
    op.directionAngle = dir;
    op.planeType = -1;
    op.duplicate = (Illustrator::modifierKeys() & kAltKey) != 0;
    moveSelection(op.duplicate);
    op.moveDistanceText = recordedLengthText(distanceField(ui, "move"), ui.extrudeDistance, e[extr::DistanceField].text());
    recordAction(kMoveAction);
}

}  // namespace qor
