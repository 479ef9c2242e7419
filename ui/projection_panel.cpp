// The Projection panel: preview and dials, the face buttons, the turn and tilt fields, the two axis
// fields, the option toggles and the presets; its regular and compact layouts and its refresh.

#include "core/global_settings.h"
#include "core/measurement_parse.h"
#include "core/numeric_field.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "tools/measure_state.h"
#include "ui/interface_state.h"
#include "ui/lighting_panel.h"
#include "ui/panel_builders.h"
#include "ui/ui_common.h"

#include "platform/framework/alerts.h"
#include "platform/framework/ui/button.h"
#include "platform/framework/ui/label.h"
#include "platform/framework/ui/text_field.h"
#include "platform/values/text_lines.h"

#include <array>
#include <cmath>

namespace qor {

using namespace hdi::core;

namespace {

constexpr unsigned R = proj::Regular, C = proj::Compact;

const CustomHandlers kPreviewHandlers{&Plugin::drawProjectionPreview};
const CustomHandlers kTiltDialHandlers{&Plugin::drawTiltDial, &Plugin::onTiltDialDown, &Plugin::onTiltDialDrag,
                                       &Plugin::onTiltDialUp, &Plugin::onTiltDialEnter, &Plugin::onTiltDialLeave};
const CustomHandlers kTurnDialHandlers{&Plugin::drawTurnDial, &Plugin::onTurnDialDown, &Plugin::onTurnDialDrag,
                                       &Plugin::onTurnDialUp, &Plugin::onTurnDialEnter, &Plugin::onTurnDialLeave};

const ImageIDs kProjectTopLeft(24016, 24018, 24017, 24020, 24022, 24021);
const ImageIDs kProjectTopRight(24024, 24026, 24025, 24028, 24030, 24029);
const ImageIDs kProjectLeft(24000, 24002, 24001, 24004, 24006, 24005);
const ImageIDs kProjectRight(24008, 24010, 24009, 24012, 24014, 24013);

constexpr const char* kTopLeftTip = "Click to project selected art to top/left plane, shift-click to unproject (flatten)";
constexpr const char* kTopRightTip = "Click to project selected art to top/right plane, shift click to unproject (flatten)";

WidgetSpec custom(double x, double y, double w, double h, const char* tip, const CustomHandlers& handlers) {
    WidgetSpec s{WidgetKind::Custom, x, y, w, h, "", tip};
    s.custom = &handlers;
    s.groups = R;
    return s;
}
WidgetSpec faceButton(double x, double y, double h, const char* tip, const ImageIDs& images, Handler handler) {
    WidgetSpec s{WidgetKind::ImageButton, x, y, 28, h, "", tip, images, handler, R | C};
    s.doubleClick = true;
    return s;
}
WidgetSpec caption(double x, double y, double w, const char* text, const char* tip = "", Handler h = nullptr) {
    WidgetSpec s{WidgetKind::Label, x, y, w, 0, text, tip, {}, h, R};
    s.textStyle = 10;
    return s;
}
WidgetSpec field(double x, double y, const char* tip, Handler h) {
    WidgetSpec s{WidgetKind::TextField, x, y, 65, 0, "", tip, {}, h, R};
    s.textStyle = 10;
    return s;
}
WidgetSpec toggle(double x, const char* tip, ImageIDs images, Handler h) {
    return {WidgetKind::ImageLabel, x, 139, 26, 26, "", tip, images, h, R | C};
}
WidgetSpec compactReadout() {
    WidgetSpec s{WidgetKind::Label, 86, 85, 148, 40, "", "", {}, nullptr, C};
    s.visible = false;
    return s;
}

constexpr double kReadoutFontSize = 10;  // the host's caption text

// Whether a line fits the readout's width: as the host wraps its captions (an average character 0.55 of the size)
// and as it draws the line's glyphs.
bool fitsReadout(const std::string& line, double width) {
    return 0.55 * kReadoutFontSize * static_cast<double>(hdi::core::characterCount(line)) <= width &&
           hdi::core::textWidth(line, kReadoutFontSize) <= width;
}

// One line of the compact readout, "A: a,  B: b", fitted to the readout's width: the numbers as the fields show
// them when the line fits, else with fewer decimals, down to whole numbers.
std::string readoutLine(const char* a, const std::string& first, const char* b, const std::string& second,
                        double width) {
    const auto line = [&](const std::string& x, const std::string& y) { return a + x + ",  " + b + y; };
    std::string text = line(first, second);
    double x = 0, y = 0;
    const bool numbers = parseNumber(first, x) && parseNumber(second, y);
    for (int decimals = 4; numbers && decimals >= 0 && !fitsReadout(text, width); --decimals)
        text = line(first.empty() ? first : fieldNumber(x, decimals), second.empty() ? second : fieldNumber(y, decimals));
    return text;
}

// The compact layout's two-line readout of the axes and the view; where the label cannot hold all the digits the
// fields show, the whole readout is its tooltip.
void showCompactReadout(WindowWidgets<Panel>& p) {
    Widget& readout = p.w[proj::CompactReadout];
    const double width = readout.frame().width();
    const std::string axes = readoutLine("X: ", p.w[proj::LeftField].text(), "Z: ", p.w[proj::RightField].text(), width);
    const std::string view = readoutLine("Tilt: ", p.w[proj::TiltField].text(), "Turn: ", p.w[proj::TurnField].text(), width);
    const std::string whole = "X: " + p.w[proj::LeftField].text() + ",  Z: " + p.w[proj::RightField].text() + "\nTilt: " +
                              p.w[proj::TiltField].text() + ",  Turn: " + p.w[proj::TurnField].text();
    readout.setText(axes + "\n" + view);
    readout.setTooltip(axes + "\n" + view == whole ? "" : whole);
}

const std::array<WidgetSpec, proj::Count> kProjection{{
    custom(6, 6, 62, 62, "", kPreviewHandlers),
    custom(67, 6, 10, 62, "Drag this dial to adjust the tilt setting", kTiltDialHandlers),
    custom(6, 67, 62, 10, "Drag this dial to adjust the turn setting", kTurnDialHandlers),
    {WidgetKind::Box, 6, 85, 70, 85, "Projection", "", {}, nullptr, R | C},
    faceButton(12, 99, 28, kTopLeftTip, kProjectTopLeft, &Plugin::projectTopLeftButton),
    faceButton(43, 99, 28, kTopRightTip, kProjectTopRight, &Plugin::projectTopRightButton),
    faceButton(12, 130, 34, "Click to project selected art to left plane, shift-click to unproject (flatten)",
               kProjectLeft, &Plugin::projectLeftButton),
    faceButton(43, 130, 34, "Click to project selected art to right plane, shift-click to unproject (flatten)",
               kProjectRight, &Plugin::projectRightButton),
    {WidgetKind::Box, 86, 4, 148, 56, "Spatial (3D)", "", {}, nullptr, R},
    caption(90, 20, 56, "Turn"),
    caption(160, 20, 56, "Tilt"),
    field(92, 34, "Enter a value for the turn setting", &Plugin::applyTurnField),
    // The tooltip keeps the maker's spelling.
    field(162, 34, "Enter a vlue for the tilt setting", &Plugin::applyTiltField),
    {WidgetKind::Box, 86, 64, 148, 56, "Axes (2D)", "", {}, nullptr, R},
    caption(90, 78, 50, "Left", "Double-click for last measured angle", &Plugin::fillLeftAxisOnDoubleClick),
    caption(160, 78, 50, "Right", "Double-click for last measured angle", &Plugin::fillRightAxisOnDoubleClick),
    field(92, 92, "Enter a value for the left axis", &Plugin::onLeftAxisField),
    field(162, 92, "Enter a value for the right axis", &Plugin::onRightAxisField),
    compactReadout(),
    {WidgetKind::Box, 86, 124, 148, 46, "Options", "", {}, nullptr, R | C},
    toggle(94, "Click to enable/disable use of reference points when projecting", imageFamily(23040, 23050),
           &Plugin::toggleUseReferencePoints),
    toggle(129, "Click to enable/disable 'Always copy when projecting' option", imageFamily(23000, 23010),
           &Plugin::toggleAlwaysCopy),
    toggle(164, "Click to enable/disable 'Rotate ellipses when projecting' option", imageFamily(23080, 23090),
           &Plugin::toggleRotateEllipses),
    toggle(199, "Click to enable/disable Draw Settings to projected art", imageFamily(23120, 23125),
           &Plugin::toggleDrawSettingsToProjectedArt),
    {WidgetKind::Popup, 6, 184, 176, 0, "", "", {}, &Plugin::selectProjectionPreset, R},
    {WidgetKind::ImageLabel, 190, 188, 20, 13, "", "Click to save the current projection as a preset",
     ImageIDs(17072, 17074, 17073, 17076, 17078, 17077), &Plugin::saveProjectionPreset, R},
    {WidgetKind::ImageLabel, 214, 188, 20, 13, "", "Click to delete the current projection preset",
     ImageIDs(17064, 17066, 17065, 17068, 17070, 17069), &Plugin::deleteProjectionPreset, R},
}};

// The four fields: angles in degrees, the turn and tilt with five decimals, the axis angles with four (negative
// for a view from below), each brought into its range with its message.
NumericField viewField(const Widget& widget, double low, double high, int decimals, const char* invalid,
                       const char* range) {
    NumericField f;
    f.syntax = NumericField::Syntax::Angle;
    f.low = low;
    f.high = high;
    f.clamps = true;
    f.decimals = decimals;
    f.wholeWithin = 1e-4;
    f.hostSeparator = false;
    f.room = fieldRoom(as<TextField>(widget));
    f.invalid = invalid;
    f.range = range;
    return f;
}

NumericField turnField(const Plugin& p) {
    return viewField(p.ui.projection[proj::TurnField], 0, 90, 5, "Invalid entry for Turn value",
                     "Turn value must be between {low} and {high}");
}
NumericField tiltField(const Plugin& p) {
    return viewField(p.ui.projection[proj::TiltField], -89, 89, 5, "Invalid entry for tilt value",
                     "Tilt value must be between {low} and {high}");
}
NumericField axisField(const Plugin& p, bool left) {
    return left ? viewField(p.ui.projection[proj::LeftField], -88, 88, 4, "Invalid entry for X axis",
                            "X axis angle must be between {low} and {high}")
                : viewField(p.ui.projection[proj::RightField], -88, 88, 4, "Invalid entry for Z axis",
                            "Z axis angle must be between {low} and {high}");
}

// A field's entry: the value it holds, brought into its range with the range message; false after the "valid"
// message for text that gives no number.
bool readEntry(const NumericField& f, const Widget& field, double& value) {
    const FieldReading read = readField(f, field.text());
    if (read.outcome == FieldReading::Outcome::Unreadable) {
        tellProblem(f, read);
        return false;
    }
    if (!read.taken()) tellProblem(f, read);
    value = read.value;
    return true;
}

// The texts of the four fields for the current projection; the axis fields are empty for a view whose axes
// they cannot set.
struct FieldTexts {
    std::string tilt, turn, left, right;
};
FieldTexts fieldTexts(const Plugin& p) {
    const Projection& v = gGlobals.currentProjection;
    FieldTexts t{fieldText(tiltField(p), v.viewTilt),
                 fieldText(turnField(p), gGlobals.useClockwiseTurn ? 90 - v.viewTurn : v.viewTurn), "", ""};
    if (proj::axisFieldsShown(v.viewTilt, v.viewTurn)) {
        t.left = fieldText(axisField(p, true), -v.xAxis.normalizedSigned().asDegrees());
        t.right = fieldText(axisField(p, false), v.zAxis.normalizedSigned().asDegrees());
    }
    return t;
}

// The four fields from the current projection: also after a refused entry, so that they show the values
// in force again.
void showProjectionFields(Plugin& p) {
    std::vector<Widget>& w = p.ui.projection.w;
    const FieldTexts t = fieldTexts(p);
    w[proj::TiltField].setText(t.tilt);
    w[proj::TurnField].setText(t.turn);
    w[proj::LeftField].setText(t.left);
    w[proj::RightField].setText(t.right);
}

// Whether a value typed is the one a field shows for the view in force. The view, which may hold more digits
// than the field shows, then stays as it is: a value entered again changes nothing.
bool isShownValue(const NumericField& f, double typed, const std::string& shown) {
    return !shown.empty() && textGivesBack(f, shown, typed);
}

// After a value entered again: the focus back to the host and the fields as they were.
void keepView(Plugin& plugin) {
    Widget::giveFocusToHost();
    showProjectionFields(plugin);
}

}  // namespace

std::span<const WidgetSpec> projectionPanelTable() { return kProjection; }

void buildProjectionPanel(Plugin& plugin) {
    InterfaceState& ui = plugin.ui;
    auto& p = ui.projection;
    p.window = makePanel(plugin, kProjectionPanel);
    p.w = buildWidgets(plugin, p.window, kProjection);
    for (std::size_t i = 0; i < kProjection.size(); ++i) {
        if (kProjection[i].groups & proj::Regular) {
            ui.projectionRegularGroup.add(p.w[i]);
            ui.sharedDocumentGroup.add(p.w[i]);
        }
        if (kProjection[i].groups & proj::Compact) ui.projectionCompactGroup.add(p.w[i]);
    }
    as<Label>(p[proj::TurnCaption]).linkTo(p[proj::TurnField]);
    as<Label>(p[proj::TiltCaption]).linkTo(p[proj::TiltField]);
    p.window.setTabOrder({p[proj::TurnField], p[proj::TiltField], p[proj::LeftField], p[proj::RightField]});
    ui.projectionRegularGroup.disable();
    ui.sharedDocumentGroup.disable();
    p.flyout = Flyout();
    p.window.setFlyout(p.flyout);
    plugin.fillProjectionPresetPopup();
}

void Plugin::setCompactProjectionPanel(bool compact) {
    auto& p = ui.projection;
    gGlobals.compactProjPanel = compact;
    p.flyout.setEntryChecked("panelCompact", compact);
    p.flyout.setEntryChecked("panelRegular", !compact);
    savePreferences();
    if (p.w.empty()) return;
    if (compact) {
        ui.projectionRegularGroup.hide();
        p.w[proj::CompactReadout].show();
        ui.projectionCompactGroup.show();
        ui.projectionCompactGroup.moveTo(ui.compactBoxOrigin);
        p.window.setSize({240, 104});
    } else {
        p.w[proj::CompactReadout].hide();
        ui.projectionRegularGroup.show();
        ui.projectionCompactGroup.moveTo(ui.regularBoxOrigin);
        p.window.setSize(ui.regularPanelSize);
    }
}

void Plugin::updateProjectionPanel() {
    auto& p = ui.projection;
    if (p.w.empty()) return;
    markUndoSilent();
    const Projection& v = gGlobals.currentProjection;
    updateLightProjection();
    showProjectionFields(*this);
    setAlwaysCopyIcon(gGlobals.copyArt);
    setReferencePointsIcon(gGlobals.refPtsSetting());
    setRotateEllipsesIcon(gGlobals.rotateEllipses);
    setStrokeWidthsIcon(gGlobals.stylizeProjection);

    // Seen from below, the side buttons take the first row and the bottom faces the second.
    Button topLeft = as<Button>(p.w[proj::TopLeftButton]), topRight = as<Button>(p.w[proj::TopRightButton]);
    Button left = as<Button>(p.w[proj::LeftButton]), right = as<Button>(p.w[proj::RightButton]);
    const double f = std::min(topLeft.frame().top, left.frame().top);
    if (v.tilt >= 0) {
        topLeft.setLocation({12, f});
        topLeft.setImages(ImageWithRolloverIDs(kProjectTopLeft));
        topLeft.setTooltip("Click to project selected art to top/Left plane, shift click to unproject (flatten)");
        topRight.setLocation({43, f});
        topRight.setImages(ImageWithRolloverIDs(kProjectTopRight));
        topRight.setTooltip(kTopRightTip);
        left.setLocation({12, f + 31});
        left.setImages(ImageWithRolloverIDs(kProjectLeft));
        right.setLocation({43, f + 31});
        right.setImages(ImageWithRolloverIDs(kProjectRight));
    } else {
        left.setLocation({12, f});
        left.setImages(ImageWithRolloverIDs(kProjectRight));
        right.setLocation({43, f});
        right.setImages(ImageWithRolloverIDs(kProjectLeft));
        topLeft.setLocation({12, f + 37});
        topLeft.setImages(ImageWithRolloverIDs(kProjectTopRight));
        topLeft.setTooltip("Click to project selected art to bottom/left plane, shift click to unproject (flatten)");
        topRight.setLocation({43, f + 37});
        topRight.setImages(ImageWithRolloverIDs(kProjectTopLeft));
        topRight.setTooltip("Click to project selected art to bottom/right plane, shift click to unproject (flatten)");
    }
    p.w[proj::Preview].update();
    selectMatchingProjectionPreset();
    showCompactReadout(p);
    updateOrientationButtons();
    updateControlBar();
}

// A value the field holds already (it may show fewer digits than the view holds) keeps the view as it is: a value
// entered again changes nothing. A value the field shows as 0 or 90 is that level or upright view.
void Plugin::applyTurnField() {
    markUndoSilent();
    const ViewSetByHand byHand;
    double value = 0;
    if (!readEntry(turnField(*this), ui.projection[proj::TurnField], value)) {
        showProjectionFields(*this);
        return;
    }
    if (isShownValue(turnField(*this), value, fieldTexts(*this).turn)) return keepView(*this);
    if (gGlobals.useClockwiseTurn) value = 90 - value;
    Widget::giveFocusToHost();
    setProjectionFromTiltTurn(gGlobals.currentProjection.tilt, value);
}

void Plugin::applyTiltField() {
    markUndoSilent();
    const ViewSetByHand byHand;
    double value = 0;
    if (!readEntry(tiltField(*this), ui.projection[proj::TiltField], value)) {
        showProjectionFields(*this);
        return;
    }
    if (isShownValue(tiltField(*this), value, fieldTexts(*this).tilt)) return keepView(*this);
    Widget::giveFocusToHost();
    setProjectionFromTiltTurn(value, gGlobals.currentProjection.turn0);
}

namespace {
// An axis angle the fields show as 0 (they show four decimals).
constexpr double kFlatAxis = 0.00005;

// One axis field sets its axis and keeps the other; the two never add up to more than 89 degrees.
bool applyAxisField(Plugin& plugin, bool leftField) {
    const ViewSetByHand byHand;
    const Widget& field = plugin.ui.projection[leftField ? proj::LeftField : proj::RightField];
    // Beyond 88 either way the angle is 88 (with the message), the entered one wins over the other axis; one shown
    // as 0 is the level view.
    const NumericField spec = axisField(plugin, leftField);
    const FieldReading read = readField(spec, field.text());
    if (read.outcome == FieldReading::Outcome::Unreadable) {
        tellProblem(spec, read);
        showProjectionFields(plugin);
        return false;
    }
    double b = read.value;
    if (isShownValue(spec, b, leftField ? fieldTexts(plugin).left : fieldTexts(plugin).right)) {
        showProjectionFields(plugin);
        return true;
    }
    const Projection& current = gGlobals.currentProjection;
    double a = std::fabs(leftField ? current.zAngle0 : current.xAngle0);
    if (b == 0) {
        plugin.setProjectionFromTiltTurn(0, current.viewTurn);
        return true;
    }
    // With the other axis flat on the screen (a front view, a turn of 0 or 90) no axonometric view has
    // this pair: it would fold the view into a line. The view stays as it is.
    if (a < kFlatAxis) {
        showAlert(leftField ? "Cannot set the X axis while the Z axis lies at 0\xC2\xB0: set the tilt and turn first."
                            : "Cannot set the Z axis while the X axis lies at 0\xC2\xB0: set the tilt and turn first.");
        showProjectionFields(plugin);
        return false;
    }
    tellProblem(spec, read);
    const bool below = b < 0;
    if (below) b = -b;
    if (b > 89 - a) a = 89 - b;
    const double x = leftField ? b : a, z = leftField ? a : b;
    if (!below) {
        plugin.setProjectionFromAxes(x, z);
    } else {
        // The same axes seen from below; the view in force stays until the new one is set.
        const Projection above = makeProjectionFromAxes(x, z);
        plugin.setProjectionFromTiltTurn(-above.viewTilt, above.viewTurn);
    }
    return true;
}

// A click on an axis caption selects its field's text; a double click puts the last measured angle in it,
// folded into the first quadrant, without committing it.
void fillAxisOnDoubleClick(Plugin& plugin, std::size_t fieldRow) {
    TextField field = as<TextField>(plugin.ui.projection[fieldRow]);
    if (!plugin.isDoubleClick()) {
        field.selectRange(0, 64);
        return;
    }
    std::string text = plugin.measure.angles[kOrthoValue];
    if (text.empty()) return;
    for (char& c : text)
        if (c == ',') c = '.';
    double a = 0;
    if (!parseNumber(text, a)) return;
    const double n = std::fmod(std::fmod(a, 360) + 360, 360);
    double folded = n;
    if (n > 90 && n <= 180) folded = 180 - n;
    else if (n > 180 && n <= 270) folded = n - 180;
    else if (n > 270) folded = 360 - n;
    if (folded > 0 && folded < 90) field.setText(fieldText(turnField(plugin), folded));
}
}  // namespace

bool Plugin::applyLeftAxisField() { return applyAxisField(*this, true); }
bool Plugin::applyRightAxisField() { return applyAxisField(*this, false); }

void Plugin::onLeftAxisField() {
    if (applyLeftAxisField()) Widget::giveFocusToHost();
}
void Plugin::onRightAxisField() {
    if (applyRightAxisField()) Widget::giveFocusToHost();
}

void Plugin::fillLeftAxisOnDoubleClick() { fillAxisOnDoubleClick(*this, proj::LeftField); }
void Plugin::fillRightAxisOnDoubleClick() { fillAxisOnDoubleClick(*this, proj::RightField); }

}  // namespace qor
