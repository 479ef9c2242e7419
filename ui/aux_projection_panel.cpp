// The Auxiliary Projection panel: a second projection kept beside the document's current one, shown as an
// axis preview and a text of axis directions and angles. Its buttons project, flatten, extrude and move the
// selection with it; its flyout turns it by quarter and half turns or hands its tilt and turn to the
// Projection panel.

#include "ui/aux_projection_panel.h"

#include "core/drawing_scale.h"
#include "core/global_settings.h"
#include "core/host_actions.h"
#include "core/measurement_format.h"
#include "core/measurement_parse.h"
#include "core/numeric_field.h"
#include "core/plugin.h"
#include "core/value_bounds.h"
#include "engine/artboard_reach.h"
#include "engine/edge_on.h"
#include "engine/extrudable.h"
#include "engine/host_calls.h"
#include "engine/projection_tag.h"
#include "engine/selection.h"
#include "engine/working_projection.h"
#include "geometry/plane_transform.h"
#include "geometry/plane_type.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "ui/caption_fit.h"
#include "ui/interface_state.h"
#include "ui/panel_builders.h"
#include "ui/preset_text.h"
#include "ui/ui_common.h"

#include "platform/framework/alerts.h"
#include "platform/framework/illustrator.h"
#include "platform/framework/ui/checkbox.h"
#include "platform/framework/ui/clipboard_data.h"
#include "platform/framework/ui/drawer.h"
#include "platform/framework/ui/label.h"
#include "platform/framework/ui/popup_menu.h"
#include "platform/framework/ui/text_field.h"

#include <array>
#include <cmath>

namespace qor {

using namespace hdi::core;
using hdi::pui::Drawer;

namespace {

using K = WidgetKind;

const CustomHandlers kPreviewHandlers{&Plugin::drawAuxProjectionPreview};

// The information text's height (six lines of the caption text) and the preset row 2 below it.
constexpr double kInfoHeight = 74;
constexpr double kPresetRow = 208 + kInfoHeight + 2;

const std::array<WidgetSpec, auxp::Count> kTable{{
    {K::Custom, 6, 6, 82, 66, "", "", {}, nullptr, 0, 0, 0, false, &kPreviewHandlers},
    {K::TextButton, 98, 6, 130, 0, "Evaluate",
     "Determine a selected path's orientation\nAlt click to apply current projection tag to selected art\nShift "
     "click to override projection tag when evaluating",
     {}, &Plugin::evaluateArtProjection},
    {K::TextButton, 98, 30, 130, 0, "Project", "Project selected art to the panel's orientation", {},
     &Plugin::projectWithAuxProjection},
    {K::TextButton, 98, 54, 130, 0, "Flatten", "Project selected qor art to orthographic", {},
     &Plugin::flattenWithAuxProjection},
    {K::Label, 6, 84, 228, 40, "", "Double-click to open Preferences\ndialog to change document scale", {},
     &Plugin::openPreferencesOnDoubleClick},
    {K::TextField, 6, 128, 80, 0, "0", "", {}, &Plugin::applyAuxDistanceField},
    {K::TextButton, 98, 128, 130, 0, "Extrude", "Extrude selected art at this projection", {},
     &Plugin::extrudeWithAuxProjection},
    {K::Checkbox, 6, 152, 80, 0, "Foreshorten",
     "Choose whether the distance should be foreshortened to match the axis angle.", {},
     &Plugin::onAuxForeshortenChecked},
    {K::TextButton, 98, 152, 130, 0, "Move", "Move selected art at this projection, Alt click to move a copy", {},
     &Plugin::moveWithAuxProjection},
    {K::Checkbox, 6, 180, 228, 0, "Use Auxiliary projection for Qor tools",
     "Choose whether to constrain Qor tools to this panel's angles.", {}, &Plugin::setUseAuxProjectionForTools},
    // Bound to the double click when built. Six lines: the note and the two lines of angles each wrap to two
    // when long ("Rotation undetermined, refine with Axis tool", angles such as -123.45678).
    {K::Label, 6, 208, 228, kInfoHeight, "", "Double-click to copy this text to the clipboard.", {}, nullptr},
    {K::Popup, 6, kPresetRow, 176, 0, "", "", {}, &Plugin::selectAuxProjectionPreset},
    {K::ImageLabel, 190, kPresetRow + 4, 20, 13, "", "Click to save the current rotations as a preset",
     ImageIDs(17072, 17074, 17073, 17076, 17078, 17077), &Plugin::saveAuxProjectionPreset},
    {K::ImageLabel, 214, kPresetRow + 4, 20, 13, "", "Click to delete the current rotation preset",
     ImageIDs(17064, 17066, 17065, 17068, 17070, 17069), &Plugin::deleteAuxProjectionPreset},
}};

const std::array<AuxFlyoutEntry, 15> kFlyout{{
    {"apply2projection", "Apply to Projection panel"},
    {"-1", "-"},
    {"auxFlipZ", "Reverse all axes"},
    // The framework keeps entry ids apart, separators included.
    {"-4", "-"},
    {"auxRotate90z", "Rotate 90\xC2\xB0 on Z axis"},
    {"auxRotate-90z", "Rotate -90\xC2\xB0 on Z axis"},
    {"auxRotate180z", "Rotate 180\xC2\xB0 on Z axis"},
    {"-2", "-"},
    {"auxRotate90y", "Rotate 90\xC2\xB0 on Y axis"},
    {"auxRotate-90y", "Rotate -90\xC2\xB0 on Y axis"},
    {"auxRotate180y", "Rotate 180\xC2\xB0 on Y axis"},
    {"-3", "-"},
    {"auxRotate90x", "Rotate 90\xC2\xB0 on X axis"},
    {"auxRotate-90x", "Rotate -90\xC2\xB0 on X axis"},
    {"auxRotate180x", "Rotate 180\xC2\xB0 on X axis"},
}};

std::string f(double v) { return formatNumber(v, 5, 0.0001); }

// The distance field as the field itself and each button tell what it cannot take.
NumericField distanceField(const Plugin& p, const char* invalid, const char* range) {
    return scaledLengthField(p.ui.auxProjection[auxp::DistanceField], invalid, range);
}
NumericField distanceField(const Plugin& p) {
    return distanceField(p, "Please enter a valid distance.", "The distance must be between {low} and {high}.");
}

// The distance typed in the panel, the page length it stands for, as the field of `kind` reads it.
FieldReading readDistance(const Plugin& p, const NumericField& kind) {
    return readField(kind, p.ui.auxProjection[auxp::DistanceField].text(), p.auxPanel.distance);
}

// Switches copying and reference points off for the life of a panel command.
struct PlainSettings {
    bool copyArt = gGlobals.copyArt, useRefPts = gGlobals.useRefPts;
    PlainSettings() {
        gGlobals.copyArt = false;
        gGlobals.useRefPts = false;
    }
    ~PlainSettings() {
        gGlobals.copyArt = copyArt;
        gGlobals.useRefPts = useRefPts;
    }
    PlainSettings(const PlainSettings&) = delete;
    PlainSettings& operator=(const PlainSettings&) = delete;
};

bool altHeld() { return (Illustrator::modifierKeys() & kAltKey) != 0; }

// The point p moved k units along the screen direction of an axis (widget coordinates, y downward).
Point m(Point p, double k, Angle axis) { return offsetPointPolar(p, k, axis.asDegrees()); }

void arrowHead(Point tip, Angle axis) {
    Drawer::polygon({tip, m(tip, 5, axis + Angle::degrees(200)), m(tip, 5, axis + Angle::degrees(160))}, true, true);
}

}  // namespace

std::string auxPresetValueOf(const Projection& view) {
    return auxProjectionPresetValue(shownAngle(view.viewTilt), shownAngle(view.viewTurn), shownAngle(view.viewSpin));
}

namespace {
// Whether choosing a preset of this value gives `view`: a plain auxiliary value whose angles, as choosing
// builds the view from them and the panel shows them, are the view's.
bool givesView(const std::string& value, const Projection& view) {
    PresetValue v;
    if (!parsePresetValue(value, v)) return false;
    const std::size_t bar = value.find('|');
    const std::string plain = auxProjectionPresetValue(0, 0, 0);
    if (bar == std::string::npos || value.substr(bar) != plain.substr(plain.find('|'))) return false;
    const std::string_view part = std::string_view(value).substr(0, bar);
    const std::size_t t1 = part.find('~'), t2 = part.find('~', t1 + 1);
    const Projection chosen = makeProjection(v.tilt, v.turn, shownAngle(v.spin));
    const auto names = [](std::string_view text, double a, double b) {
        return presetAngleNames(text, shownAngle(a), shownAngle(b));
    };
    return names(part.substr(0, t1), chosen.viewTilt, view.viewTilt) &&
           names(part.substr(t1 + 1, t2 - t1 - 1), chosen.viewTurn, view.viewTurn) &&
           names(part.substr(t2 + 1), chosen.viewSpin, view.viewSpin);
}
}  // namespace

int auxPresetIndexOf(const PopupMenu& popup, const Projection& view) {
    // Of two presets of one view, the one just chosen stays.
    const int chosen = popup.chosenIndex();
    if (chosen >= 0 && chosen < popup.entryCount() && givesView(popup.entryAt(chosen).id, view)) return chosen;
    const std::vector<PopupEntry> entries = popup.entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (givesView(entries[i].id, view)) return static_cast<int>(i);
    return -1;
}

std::span<const WidgetSpec> auxProjectionPanelTable() { return kTable; }
std::span<const AuxFlyoutEntry> auxFlyoutEntries() { return kFlyout; }

void buildAuxProjectionPanel(Plugin& plugin) {
    auto& a = plugin.ui.auxProjection;
    a.window = makePanel(plugin, kAuxProjectionPanel);
    a.w = buildWidgets(plugin, a.window, kTable);
    as<Label>(a[auxp::InfoLabel]).setDoubleClickCallback(__Callback<Plugin>(&plugin, &Plugin::copyAuxInfoToClipboard));
    as<TextField>(a[auxp::DistanceField]).setValueChangingCallback(__Callback<Plugin>(&plugin, &Plugin::ignoreEvent));
    for (const Widget& w : a.w) plugin.ui.sharedDocumentGroup.add(w);
    a.window.setTabOrder({a[auxp::DistanceField]});
    a.window.setSize({240, kPresetRow + 34});

    std::vector<FlyoutEntry> entries;
    for (const AuxFlyoutEntry& e : kFlyout) entries.push_back(FlyoutEntry{e.id, e.title, e.title[0] != '-', false});
    a.flyout = Flyout(entries);
    a.flyout.setSelectionCallback(__Callback<Plugin>(&plugin, &Plugin::onAuxFlyout));
    a.window.setFlyout(a.flyout);
}

void Plugin::updateAuxProjectionInfo() {
    auto& a = ui.auxProjection;
    if (a.w.size() != auxp::Count) return;
    const Projection& p = gGlobals.auxProjection;
    // Directions and angles in one range: the same view reads the same however it was reached.
    const auto shown = [](double degrees) { return f(shownAngle(degrees)); };
    a[auxp::InfoLabel].setText(auxPanel.auxInfoNote + "\nX: " + shown(p.xAxis.asDegrees()) + ", Y: " +
                               shown(p.yAxis.asDegrees()) + ", Z: " + shown(p.zAxis.asDegrees()) + "\nTilt: " +
                               shown(p.viewTilt) + ", Turn: " + shown(p.viewTurn) + ", Spin: " + shown(p.viewSpin));
    a[auxp::Preview].update();

    const NumericField kind = distanceField(*this);
    if (const FieldReading read = readDistance(*this, kind); read.taken())
        showLength(a[auxp::DistanceField], auxPanel.distance, kind, read.value);

    PopupMenu popup = as<PopupMenu>(a[auxp::PresetPopup]);
    const int preset = auxPresetIndexOf(popup, p);
    if (preset >= 0 && popup.setChosenIndex(preset)) popup.removeBlankEntry();
    else popup.showBlankEntry();
    popup.update();
    // A CADtools scale too long for the label's lines is cut short.
    a[auxp::ScaleLabel].setText(fitCaption(describeDrawingScale(), a[auxp::ScaleLabel]));
}

void Plugin::syncAuxToolsCheckbox() {
    if (ui.auxProjection.w.size() == auxp::Count)
        as<Checkbox>(ui.auxProjection[auxp::ToolsBox]).setChecked(gGlobals.useAuxProjectionForTools);
}

// ---- project, flatten, extrude, move ----------------------------------------------------------------------

namespace {
void projectOrFlatten(Plugin& p, bool project) {
    if (!documentIsOpen() || !documentHasSelection()) return;
    if (!p.objects.currentRecord.art.isEmpty()) {
        showAlert(project ? "Cannot project an Qor Transformations object" : "Cannot flatten an Qor Transformations object");
        return;
    }
    const Projection aux = gGlobals.auxProjection;
    // Its left face seen within a degree of edge-on (its Z axis that near the page) has no flat drawing to give.
    if (!project && std::fabs(aux.zTilt) < 1) {
        showAlert("Cannot flatten art using this projection");
        return;
    }
    const PlainSettings plain;
    // The engine's own pin: flattening then pins where projecting back returns the art, and the other way round.
    if (!p.projectSelection(project ? Left : OrthoLeft, altHeld(), hdi::core::kUnsetPoint, aux)) return;
    for (const Art& path : selectedPathHandles(false)) {
        if (project) writeArtProjectionTag(path, aux, 0, true);
        else removeArtProjectionTag(path);
    }
}
}  // namespace

void Plugin::projectWithAuxProjection() { projectOrFlatten(*this, true); }
void Plugin::flattenWithAuxProjection() { projectOrFlatten(*this, false); }

// A length that does not read, or lies beyond the artboard's bound, is told and the field shows the distance
// in force again (reading it as 0 would silently drop the one the user had).
void Plugin::applyAuxDistanceField() {
    Widget& field = ui.auxProjection[auxp::DistanceField];
    const NumericField kind = distanceField(*this);
    const std::string typed = field.text();
    const FieldReading read = readField(kind, typed, auxPanel.distance);
    if (tellProblem(kind, read)) showTypedLength(field, auxPanel.distance, kind, read.value, typed);
    else showLength(field, auxPanel.distance, kind, auxPanel.distance.value);
}

void Plugin::extrudeWithAuxProjection() {
    if (!documentIsOpen() || !documentHasSelection()) return;
    auto& a = ui.auxProjection;
    const NumericField kind = distanceField(*this, "Please enter a valid distance to extrude.",
                                            "The distance to extrude must be between {low} and {high}.");
    const FieldReading read = readDistance(*this, kind);
    if (!tellProblem(kind, read)) return;
    double d = read.value;
    if (d == 0) return;
    const Projection aux = gGlobals.auxProjection;
    if (extrusionLiesInSelectedFace(aux, false)) {
        showAlert(kExtrudeInOwnFace);
        return;
    }
    const bool foreshorten = as<Checkbox>(a[auxp::Foreshorten]).checked();
    double depth = d;
    if (foreshorten) depth *= aux.zScale;

    std::vector<Art> made;
    {
        const WorkingProjectionScope working(aux);
        const bool copyArt = gGlobals.copyArt;
        gGlobals.copyArt = false;
        made = extrudeSelection(depth, true, false);
        gGlobals.copyArt = copyArt;
        if (!keepMadeArtOnArtboard(made, "Extruding")) return;
        for (const Art& art : made)
            if (art.isPath()) writeArtProjectionTag(art, aux, depth, foreshorten);
    }
    if (extrudedCount(made) > 0) setUndoRedoTexts("Extrude");
}

void Plugin::moveWithAuxProjection() {
    if (!documentIsOpen() || !documentHasSelection()) return;
    auto& a = ui.auxProjection;
    const bool copy = altHeld();
    const NumericField kind = distanceField(*this, "Please enter a valid distance to move.",
                                            "The distance to move must be between {low} and {high}.");
    const FieldReading read = readDistance(*this, kind);
    if (!tellProblem(kind, read)) return;
    double d = read.value;
    if (d == 0) return;
    const Projection& aux = gGlobals.auxProjection;
    if (as<Checkbox>(a[auxp::Foreshorten]).checked()) d *= aux.zScale;
    // A positive distance moves the art along the Z axis, the way the panel's Extrude builds the same depth,
    // whichever way the axis points on the screen: a view from below moves the mirror of the view from above.
    const ArtboardPoint start = selectionReferencePoint();
    gGlobals.downPoint = start;
    gGlobals.dragPoint = start.moved(d, aux.zAxis);
    operationParams.planeType = -1;
    if (!moveSelection(copy)) return;
    operationParams.moveDistanceText = recordedLengthText(kind, auxPanel.distance, a[auxp::DistanceField].text());
    recordAction(kMoveAction);
}

// The boxes toggle themselves; the buttons read Foreshorten, the tools read the other through the setting.
void Plugin::onAuxForeshortenChecked() {}

void Plugin::setUseAuxProjectionForTools() {
    gGlobals.useAuxProjectionForTools = as<Checkbox>(ui.auxProjection[auxp::ToolsBox]).checked();
}

void Plugin::copyAuxInfoToClipboard() {
    ClipboardData(ui.auxProjection[auxp::InfoLabel].text()).copyToClipboard();
    showAlert("This text has been copied to the clipboard");
}

// ---- flyout -----------------------------------------------------------------------------------------------

void Plugin::onAuxFlyout() {
    markUndoSilent();
    const std::string id = ui.auxProjection.flyout.chosenID();
    Projection& aux = gGlobals.auxProjection;
    struct Turn {
        const char* id;
        int axis;
        double angle;
    };
    static constexpr Turn kTurns[] = {
        {"auxRotate90z", kAxisZ, 90},  {"auxRotate-90z", kAxisZ, -90}, {"auxRotate180z", kAxisZ, 180},
        {"auxRotate90y", kAxisY, 90},  {"auxRotate-90y", kAxisY, -90}, {"auxRotate180y", kAxisY, 180},
        {"auxRotate90x", kAxisX, 90},  {"auxRotate-90x", kAxisX, -90}, {"auxRotate180x", kAxisX, 180},
    };
    if (id == "auxFlipZ") {
        // Kept in the shown range, so that reversing twice gives back the same spin.
        aux = makeProjection(aux.viewTilt, aux.viewTurn, shownAngle(aux.viewSpin + 180));
        updateAuxProjectionInfo();
        return;
    }
    for (const Turn& t : kTurns) {
        if (id != t.id) continue;
        aux = rotateProjection(aux, t.axis, t.angle, kUnsetPoint);
        updateAuxProjectionInfo();
        return;
    }
    if (id != "apply2projection") return;
    double t = aux.viewTilt, u = aux.viewTurn;
    if (!mainProjectionTiltTurn(aux.viewSpin, t, u)) return;
    const ViewSetByHand byHand;
    setProjectionFromTiltTurn(t, u);
}

// ---- preview ----------------------------------------------------------------------------------------------

void Plugin::drawAuxProjectionPreview() {
    if (!documentIsOpen()) return;
    const Projection& p = gGlobals.auxProjection;
    const double xs = p.xScale, ys = p.yScale, zs = p.zScale;
    const Angle X = p.xAxis, Y = p.yAxis, Z = p.zAxis;
    const Point o{40, 32};
    const Point f1 = m(m(o, -15 * ys, Y), -15 * xs, X);
    const Point f2 = m(f1, 30 * ys, Y);
    const Point f3 = m(f2, 30 * xs, X);
    const Point f4 = m(f3, -30 * ys, Y);
    const Color red{1, 0, 0}, green{0, 0.6, 0}, blue{0, 0, 1, 0.5};

    Drawer::setColor(red);
    Drawer::line(m(o, 32 * zs, Z), m(o, 4 * zs, Z));
    arrowHead(m(o, 32 * zs, Z), Z);
    const double g = Window::isDarkInterface() ? 0.75 : 0.25;
    Drawer::setColor(Color::gray(g, 0.5));
    Drawer::polygon({f1, f2, f3, f4, f1}, true, true);
    Drawer::setColor(Color::gray(g, 1));
    Drawer::polygon({f1, f2, f3, f4, f1}, true, false);
    Drawer::setColor(green);
    Drawer::polygon({m(o, -32 * ys, Y), m(o, 32 * ys, Y)}, false, false);
    arrowHead(m(o, 32 * ys, Y), Y);
    Drawer::setColor(blue);
    Drawer::polygon({m(o, -32 * xs, X), m(o, 32 * xs, X)}, false, false);
    arrowHead(m(o, 32 * xs, X), X);
    Drawer::setColor(red);
    Drawer::line(o, m(o, -32 * zs, Z));
}

}  // namespace qor
