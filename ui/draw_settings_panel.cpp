// The Draw Settings panel: how solids and projected art are drawn. It shows and edits one of three sets:
// the current transformation object's own settings, the document's, or the defaults in the preferences,
// and its flyout switches between the last two, saves the defaults, and copies and pastes a whole set.

#include "core/drawing_scale.h"
#include "core/field_values.h"
#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/measurement_format.h"
#include "core/measurement_parse.h"
#include "core/numeric_field.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "core/value_bounds.h"
#include "objects/objects_state.h"
#include "tools/measure_state.h"
#include "ui/interface_state.h"
#include "ui/panel_builders.h"
#include "ui/ui_common.h"

#include "platform/framework/alerts.h"
#include "platform/framework/ui/checkbox.h"
#include "platform/framework/ui/label.h"
#include "platform/framework/ui/text_field.h"

#include <array>
#include <cmath>

namespace qor {

using namespace hdi::core;

namespace {

constexpr double kPointsPerMillimetre = 2.8346456692913384;

WidgetSpec box(double x, double y, double w, const char* text, const char* tip, Handler h, int state = 0) {
    WidgetSpec s{WidgetKind::Checkbox, x, y, w, 0, text, tip, {}, h};
    s.state = state;
    return s;
}
WidgetSpec radio(double x, double y, double w, const char* text, const char* tip, Handler h, int state = 0) {
    WidgetSpec s{WidgetKind::Radio, x, y, w, 0, text, tip, {}, h};
    s.state = state;
    return s;
}
WidgetSpec field(double x, double y, const char* tip, Handler h) {
    return {WidgetKind::TextField, x, y, 90, 0, "", tip, {}, h};
}

const ImageIDs kGlobeIcon(17090, 17092, 17091, 17095, 17097, 17096);
const ImageIDs kDocIcon(17080, 17082, 17081, 17085, 17087, 17086);
const ImageIDs kObjectIcon(17100, 17102, 17101, 17105, 17107, 17106);

std::array<WidgetSpec, draw::Count> makeTable() {
    return {{
        {WidgetKind::ImageLabel, 4, 6, 20, 12, "", "Shows whether you're using document or global settings", kGlobeIcon,
         nullptr, 0, 0, 0, false, nullptr, true, true},
        {WidgetKind::Label, 24, 6, 210, 0, "", "Double-click to open Preferences\ndialog to change document scale", {},
         &Plugin::openPreferencesOnDoubleClick},
        {WidgetKind::Box, 6, 30, 228, 55, "Fill method"},
        radio(14, 46, 100, "None", "", &Plugin::setFillNone, 1),
        radio(87.33, 46, 100, "Object color", "", &Plugin::setFillObjectColor),
        radio(14, 64, 135, "White", "", &Plugin::setFillWhite),
        radio(87.33, 64, 135, "Shaded object color", "", &Plugin::setFillShadedColor),
        box(6, 96, 228, "Apply stroke widths to new art", "Choose whether to automatically apply line weights to new art.",
            &Plugin::setApplyStrokeWidths),
        field(144, 115, "", &Plugin::applyOutlineWidthField),
        {WidgetKind::Label, 24, 118, 120, 0, "Outline stroke width"},
        field(144, 137, "", &Plugin::applyDetailWidthField),
        {WidgetKind::Label, 24, 140, 120, 0, "Detail stroke width"},
        box(24, 162, 210, "Apply varied widths to curves",
            "Choose whether to automatically apply varied widths to strokes with detail width.", &Plugin::setVariedWidths),
        box(24, 184, 228, "Seated against another surface", "Choose whether to draw art's back surface with detail width.",
            &Plugin::setSeated),
        box(6, 206, 228, "Extrude hidden faces", "Choose whether to extrude faces that are hidden from view",
            &Plugin::setExtrudeHiddenFaces),
        box(6, 228, 228, "Invert extruded art", "Choose whether to extrude art as \xE2\x80\x9Choles\xE2\x80\x9D",
            &Plugin::setInvertExtrusion),
        {WidgetKind::Box, 24, 246, 210, 72, "Invert mode "},
        radio(32, 262, 200, "Open", "Extruded as a hole", &Plugin::setInvertOpen, 1),
        radio(32, 280, 200, "Recessed", "Extrude as a recessed area", &Plugin::setInvertRecessed),
        radio(32, 298, 200, "Cutout", "Extrude as a surface floating behind a cutout opening", &Plugin::setInvertCutout),
        box(24, 324, 228, "Add white background behind art",
            "Add a white background to art extruded as \xE2\x80\x9Choles\xE2\x80\x9D", &Plugin::setWhiteBackground),
        box(6, 346, 228, "Layered", "", &Plugin::setLayered),
        radio(24, 368, 200, "Layer by divisions", "Divide the extruded art into \xE2\x80\x9Clayers\xE2\x80\x9D",
              &Plugin::setLayerByDivisions),
        field(144, 365, "Number of equal \xE2\x80\x9Clayers\xE2\x80\x9D to divide the extruded art into",
              &Plugin::applyLayerCountField),
        radio(24, 390, 200, "Layer by distance",
              "Divide the extruded art into \xE2\x80\x9Clayers\xE2\x80\x9D of this\ndistance, (will be foreshortened per "
              "the projection)",
              &Plugin::setLayerByDistance),
        field(144, 387, "Depth of \xE2\x80\x9Clayers\xE2\x80\x9D to extrude\n(will be foreshortened)",
              &Plugin::applyLayerDistanceField),
        box(24, 412, 228, "Foreshorten distance along axis",
            "Choose whether the distance should be foreshortened to match the axis angle.", &Plugin::setForeshortenLayers),
        box(6, 434, 228, "Extrude separate segments", "Choose whether to extrude each path segment as a separate panel",
            &Plugin::setSeparateSegments),
        box(6, 456, 228, "Automatically concatenate lines",
            "To override this setting, press Control before releasing the mouse when drawing.", &Plugin::setAutoConcatenate),
    }};
}

const std::array<WidgetSpec, draw::Count>& table() {
    static const std::array<WidgetSpec, draw::Count> t = makeTable();
    return t;
}

const std::array<FlyoutEntry, 6> kFlyout{{
    {"useLocalDrawSettings", "Use document draw settings"},
    {"useGlobalDrawSettings", "Use default draw settings"},
    {"overwriteGlobalSettings", "Save current draw settings as default settings"},
    {"drawSettingsSeparator", "-", false},
    {"copyDrawSettings", "Copy draw settings"},
    {"pasteDrawSettings", "Paste draw settings"},
}};

Checkbox checkbox(Plugin& p, std::size_t row) { return as<Checkbox>(p.ui.drawSettings[row]); }
bool stateOf(Plugin& p, std::size_t row) { return checkbox(p, row).state() == 1; }

// Whether the panel edits the current transformation object's own settings.
bool objectCase(const Plugin& p) { return p.hasEmbeddedDrawSettings(); }

// The object copy goes into the current object, which is drawn again with it. Kept in the object, a changed
// setting is the user's change to it: an undo step of its own, whether or not the object then looks different.
void objectSettingsChanged(Plugin& p) {
    const Art object = p.objects.currentRecord.art;
    DrawSettings before, after;
    const bool had = readEmbeddedDrawSettings(object, before);
    p.saveEmbeddedDrawSettings();
    p.rebuildTransformationObject(object, gGlobals.xformPreview);
    if (readEmbeddedDrawSettings(object, after) && (!had || after != before))
        if (const AIUndoSuite* undo = undoSuite(); undo && undo->setSilent) undo->setSilent(false);
}

// The selected objects are drawn again with the changed active settings: with the settings kept in the
// document, by the host's update, a step of its own when they show the change; with them in the preferences,
// where Undo cannot take them back, at once and in no step.
void markSelectedObjectsForRebuild(Plugin& p) {
    if (gGlobals.useDocDrawSettings) p.loadSelectedTransformationObjects(true);
    else p.redrawSelectedObjectsForPreference();
}

// The settings without a key live in this session only, neither in the document nor in the preferences, so
// Undo cannot take them back: the selected objects are drawn with them at once, in no step of their own.
void redrawSelectedObjectsForSessionSetting(Plugin& p) { p.redrawSelectedObjectsForPreference(); }

// Which settings are in force is itself a preference: the selected objects are drawn with those now in force
// at once, in no step of their own.
void redrawSelectedObjectsForSettingsSwitch(Plugin& p) { p.redrawSelectedObjectsForPreference(); }

// The two width fields: a width in the unit in use, from 0 to the bound.
NumericField widthField(const Plugin& p, std::size_t row, bool metric) {
    NumericField f;
    f.syntax = NumericField::Syntax::StrokeWidth;
    f.unit = metric ? "mm" : "pt";
    f.low = 0;
    f.high = kMaxCoordinate;
    f.room = fieldRoom(as<TextField>(p.ui.drawSettings[row]));
    f.invalid = "Please enter a valid stroke width.";
    f.range = "Stroke widths must be between {low} and {high}.";
    return f;
}

// The layer distance, in the drawing scale's units: above 0, within the bound once the drawing scale applies.
NumericField layerDistanceField(const Plugin& p) {
    NumericField f = scaledLengthField(fieldRoom(as<TextField>(p.ui.drawSettings[draw::LayerDepthField])), false,
                                       "Please enter a valid layer distance.",
                                       "The layer distance must be above {low:n} and at most {high}.");
    f.lowIncluded = false;
    return f;
}

// The number of layers: a whole number, at least one, no more than one command can draw.
NumericField layerCountField(const Plugin& p) {
    NumericField f;
    f.whole = true;
    f.low = 1;
    f.high = kMaxRepeatCount;
    f.decimals = 0;
    f.room = fieldRoom(as<TextField>(p.ui.drawSettings[draw::CountField]));
    f.invalid = "Please enter a valid number of layers.";
    f.range = "The number of layers must be a whole number from {low} to {high}.";
    return f;
}


// A setting of the sixteen, in the record and in the settings object.
template <class T>
struct Setting {
    T DrawSettings::*inRecord;
    T mvGlobals::*inGlobals;
};

template <class T>
T& inForce(Plugin& p, Setting<T> s) {
    return objectCase(p) ? p.objects.objectSet.*s.inRecord : gGlobals.*s.inGlobals;
}

// A plain check box of the sixteen: the object case writes the object; otherwise the active value changes,
// the selected objects are rebuilt and, for settings with a preference key, the preferences are saved.
void plainCheckbox(Plugin& p, std::size_t row, Setting<bool> setting, bool save) {
    markUndoSilent();
    inForce(p, setting) = stateOf(p, row);
    if (objectCase(p)) {
        objectSettingsChanged(p);
    } else if (save) {
        markSelectedObjectsForRebuild(p);
        savePreferences();
    } else {
        redrawSelectedObjectsForSessionSetting(p);
    }
    p.updateDrawSettingsPanel();
}

void setFill(Plugin& p, int mode) {
    markUndoSilent();
    gGlobals.extrudeFillMode = mode;
    markSelectedObjectsForRebuild(p);
    p.updateDrawSettingsPanel();
    savePreferences();
}

void setInvertMode(Plugin& p, bool cutout, bool recessed) {
    markUndoSilent();
    gGlobals.extrudeInvertedCutout = cutout;
    gGlobals.extrudeInvertedRecessed = recessed;
    if (objectCase(p)) {
        p.objects.objectSet.extrudeInvertedCutout = cutout;
        p.objects.objectSet.extrudeInvertedRecessed = recessed;
        objectSettingsChanged(p);
    } else {
        redrawSelectedObjectsForSessionSetting(p);
    }
    p.updateDrawSettingsPanel();
}

// Both width fields: a unit named after the number switches the shown unit, a bare number is in the unit
// shown. A width that cannot be one is told, and neither the width nor the unit changes.
void applyWidthField(Plugin& p, std::size_t row, Setting<double> setting) {
    markUndoSilent();
    const NumericField f = widthField(p, row, gGlobals.useMetricStrokes);
    double& width = inForce(p, setting);
    const FieldReading read = readField(f, p.ui.drawSettings[row].text(), fieldValue(f, width));
    if (tellProblem(f, read)) {
        gGlobals.useMetricStrokes = read.unit == "mm";
        // As the document keeps it, so that the width read back from it draws what this one draws.
        const double w = atStoredPrecision(read.value);
        if (p.lineStrokeWeight == width) p.lineStrokeWeight = w;
        width = w;
        if (objectCase(p)) {
            objectSettingsChanged(p);
        } else {
            markSelectedObjectsForRebuild(p);
            savePreferences();
        }
    }
    p.updateDrawSettingsPanel();
}

}  // namespace

std::span<const WidgetSpec> drawSettingsPanelTable() { return table(); }

void buildDrawSettingsPanel(Plugin& plugin) {
    InterfaceState& ui = plugin.ui;
    auto& d = ui.drawSettings;
    d.window = makePanel(plugin, kDrawSettingsPanel);
    d.window.setSize({240, 478});
    d.w = buildWidgets(plugin, d.window, table());
    // These boxes are built with their settings; the others start unchecked.
    for (const auto& [row, on] : {std::pair{draw::ApplyWidths, gGlobals.extrudeApplyWt},
                                  std::pair{draw::VariedWidths, gGlobals.useVariedWidth},
                                  std::pair{draw::Seated, gGlobals.extrudeSeated},
                                  std::pair{draw::Layered, gGlobals.extrudeLayered}})
        as<Checkbox>(d[row]).setChecked(on);
    for (const Widget& w : d.w) d.group.add(w);
    for (std::size_t r : {draw::FillNone, draw::FillObject, draw::FillWhite, draw::FillShaded})
        ui.fillRadios.add(as<RadioButton>(d[r]));
    for (std::size_t r : {draw::InvertOpen, draw::InvertRecessed, draw::InvertCutout})
        ui.invertRadios.add(as<RadioButton>(d[r]));
    for (std::size_t r : {draw::ByDivisions, draw::ByDistance}) ui.layerRadios.add(as<RadioButton>(d[r]));
    for (std::size_t r : {draw::OutlineField, draw::DetailField}) as<Label>(d[r + 1]).linkTo(d[r]);
    d.window.setTabOrder({d[draw::OutlineField], d[draw::DetailField], d[draw::CountField], d[draw::LayerDepthField]});
}

void buildDrawSettingsFlyout(Plugin& plugin) {
    auto& d = plugin.ui.drawSettings;
    d.flyout = Flyout(std::vector<FlyoutEntry>(kFlyout.begin(), kFlyout.end()));
    d.flyout.setSelectionCallback(__Callback<Plugin>(&plugin, &Plugin::onDrawSettingsFlyout));
    d.flyout.setUpdateCallback(__Callback<Plugin>(&plugin, &Plugin::updateDrawSettingsFlyout));
    d.window.setFlyout(d.flyout);
}

void Plugin::updateDrawSettingsPanel() {
    auto& d = ui.drawSettings;
    if (d.w.empty()) return;
    const bool object = objectCase(*this);
    Label icon = as<Label>(d[draw::SettingsIcon]);
    if (object) {
        objects.backupSet = DrawSettings();
        objects.objectSet.makeActive();
        d[draw::SettingsLabel].setText("Using object draw settings");
        icon.setImages(ImageWithRolloverIDs(kObjectIcon));
    } else if (gGlobals.useDocDrawSettings) {
        d[draw::SettingsLabel].setText("Using document draw settings");
        icon.setImages(ImageWithRolloverIDs(kDocIcon));
    } else {
        d[draw::SettingsLabel].setText("Using default (global) draw settings");
        icon.setImages(ImageWithRolloverIDs(kGlobeIcon));
    }
    const std::size_t fills[] = {draw::FillNone, draw::FillWhite, draw::FillObject, draw::FillShaded};
    for (int mode = 0; mode < 4; ++mode)
        checkbox(*this, fills[mode]).setState(gGlobals.extrudeFillMode == mode ? 1 : 0);
    const std::pair<std::size_t, bool> boxes[] = {
        {draw::HiddenFaces, gGlobals.extrudeBackFaces},
        {draw::Invert, gGlobals.extrudeInverted},
        {draw::WhiteBackground, gGlobals.extrudeInvertedBackground},
        {draw::Layered, gGlobals.extrudeLayered},
        {draw::ForeshortenLayers, gGlobals.extrudeLayeredForeshortened},
        {draw::SeparateSegments, gGlobals.extrudeSeparateSegments},
        {draw::ApplyWidths, gGlobals.extrudeApplyWt},
        {draw::VariedWidths, gGlobals.useVariedWidth},
        {draw::Seated, gGlobals.extrudeSeated},
        {draw::Concatenate, gGlobals.autoConcatLines},
    };
    for (const auto& [row, on] : boxes) checkbox(*this, row).setState(on ? 1 : 0);
    const std::size_t mode = gGlobals.extrudeInvertedCutout     ? draw::InvertCutout
                             : gGlobals.extrudeInvertedRecessed ? draw::InvertRecessed
                                                                : draw::InvertOpen;
    for (std::size_t r : {draw::InvertOpen, draw::InvertRecessed, draw::InvertCutout}) checkbox(*this, r).setState(r == mode);
    checkbox(*this, draw::ByDivisions).setState(gGlobals.extrudeLayeredInterpolated ? 1 : 0);
    checkbox(*this, draw::ByDistance).setState(gGlobals.extrudeLayeredInterpolated ? 0 : 1);
    // Each as its field shows it: a value that arrived too small to show is 0, as the field holds it.
    d[draw::LayerDepthField].setText(fieldText(layerDistanceField(*this), gGlobals.extrudeLayeredDist));
    d[draw::CountField].setText(fieldText(layerCountField(*this), gGlobals.extrudeLayeredCount));
    for (auto [row, width] : {std::pair{draw::OutlineField, &gGlobals.extrudeOutlineWt},
                              std::pair{draw::DetailField, &gGlobals.extrudeDetailWt}}) {
        const FieldValue shown = fieldValue(widthField(*this, row, gGlobals.useMetricStrokes), *width);
        *width = shown.value;
        d[row].setText(shown.text);
    }
    const bool open = documentIsOpen();
    auto enable = [&](std::initializer_list<std::size_t> rows, bool on) {
        for (std::size_t r : rows) d.w[r].setEnabled(open && on);
    };
    enable({draw::OutlineLabel, draw::OutlineField, draw::DetailLabel, draw::DetailField, draw::VariedWidths, draw::Seated},
           gGlobals.extrudeApplyWt);
    enable({draw::InvertOpen, draw::InvertRecessed, draw::InvertCutout, draw::WhiteBackground}, gGlobals.extrudeInverted);
    enable({draw::ByDivisions, draw::ByDistance, draw::CountField, draw::LayerDepthField, draw::ForeshortenLayers},
           gGlobals.extrudeLayered);
    if (object) objects.backupSet.makeActive();
}

void Plugin::setFillNone() { setFill(*this, 0); }
void Plugin::setFillWhite() { setFill(*this, 1); }
void Plugin::setFillObjectColor() { setFill(*this, 2); }
void Plugin::setFillShadedColor() { setFill(*this, 3); }

void Plugin::setApplyStrokeWidths() {
    if (!objectCase(*this)) setStrokeWidthsIcon(gGlobals.stylizeProjection);
    plainCheckbox(*this, draw::ApplyWidths, {&DrawSettings::extrudeApplyWt, &mvGlobals::extrudeApplyWt}, true);
}
void Plugin::setVariedWidths() {
    plainCheckbox(*this, draw::VariedWidths, {&DrawSettings::useVariedWidth, &mvGlobals::useVariedWidth}, true);
}
void Plugin::setSeated() {
    plainCheckbox(*this, draw::Seated, {&DrawSettings::extrudeSeated, &mvGlobals::extrudeSeated}, false);
}
void Plugin::setLayered() {
    plainCheckbox(*this, draw::Layered, {&DrawSettings::extrudeLayered, &mvGlobals::extrudeLayered}, false);
}
void Plugin::setExtrudeHiddenFaces() {
    plainCheckbox(*this, draw::HiddenFaces, {&DrawSettings::extrudeBackFaces, &mvGlobals::extrudeBackFaces}, true);
}
void Plugin::setInvertExtrusion() {
    plainCheckbox(*this, draw::Invert, {&DrawSettings::extrudeInverted, &mvGlobals::extrudeInverted}, false);
}
void Plugin::setWhiteBackground() {
    plainCheckbox(*this, draw::WhiteBackground,
                  {&DrawSettings::extrudeInvertedBackground, &mvGlobals::extrudeInvertedBackground}, false);
}
void Plugin::setSeparateSegments() {
    plainCheckbox(*this, draw::SeparateSegments,
                  {&DrawSettings::extrudeSeparateSegments, &mvGlobals::extrudeSeparateSegments}, true);
}

void Plugin::setAutoConcatenate() {
    markUndoSilent();
    gGlobals.autoConcatLines = stateOf(*this, draw::Concatenate);
    markSelectedObjectsForRebuild(*this);
    savePreferences();
    updateDrawSettingsPanel();
}

void Plugin::setInvertOpen() { setInvertMode(*this, false, false); }
void Plugin::setInvertRecessed() { setInvertMode(*this, false, true); }
void Plugin::setInvertCutout() { setInvertMode(*this, true, false); }

void Plugin::setLayerByDivisions() {
    markUndoSilent();
    const bool s = stateOf(*this, draw::ByDivisions);
    if (objectCase(*this)) {
        objects.objectSet.extrudeLayeredInterpolated = s;
        objectSettingsChanged(*this);
    } else {
        ui.drawSettings[draw::CountField].focus();
        gGlobals.extrudeLayered = true;
        gGlobals.extrudeLayeredInterpolated = true;
        checkbox(*this, draw::Layered).setState(1);
        redrawSelectedObjectsForSessionSetting(*this);
    }
    updateDrawSettingsPanel();
}

void Plugin::setLayerByDistance() {
    markUndoSilent();
    const ClickStep click = clickStep(ui.drawSettings[draw::ByDistance]);
    const bool second = isDoubleClick();
    if (second) {
        const bool foreshortened = objectCase(*this) ? objects.objectSet.extrudeLayeredForeshortened
                                                     : gGlobals.extrudeLayeredForeshortened;
        // The length measured, not its text: the field holds it whole, shown at the drawing scale.
        const std::optional<double> page = measuredLength(measure, foreshortened);
        if (!page) return;
        ui.layerDistance = fieldValue(layerDistanceField(*this), *page);
        ui.drawSettings[draw::LayerDepthField].setText(ui.layerDistance.text);
        applyLayerDistanceField();
        if (!objectCase(*this)) redrawSelectedObjectsForSessionSetting(*this);
    } else if (objectCase(*this)) {
        objects.objectSet.extrudeLayered = true;
        objects.objectSet.extrudeLayeredInterpolated = false;
        objectSettingsChanged(*this);
    } else {
        gGlobals.extrudeLayeredInterpolated = false;
        TextField depth = as<TextField>(ui.drawSettings[draw::LayerDepthField]);
        depth.focus();
        depth.selectRange(0, 64);
        gGlobals.extrudeLayered = true;
        checkbox(*this, draw::Layered).setState(1);
        redrawSelectedObjectsForSessionSetting(*this);
    }
    updateDrawSettingsPanel();
    settleClickStep(*this, click, second);
}

namespace {
// Layering settings that turn layering on: the object's copy in the object case, else the active ones.
void setLayering(Plugin& p, bool interpolated, auto&& change) {
    if (objectCase(p)) {
        DrawSettings& o = p.objects.objectSet;
        change(o.extrudeLayeredDist, o.extrudeLayeredCount, o.extrudeLayeredForeshortened);
        o.extrudeLayered = true;
        o.extrudeLayeredInterpolated = interpolated;
        objectSettingsChanged(p);
    } else {
        change(gGlobals.extrudeLayeredDist, gGlobals.extrudeLayeredCount, gGlobals.extrudeLayeredForeshortened);
        gGlobals.extrudeLayered = true;
        gGlobals.extrudeLayeredInterpolated = interpolated;
        redrawSelectedObjectsForSessionSetting(p);
    }
}
}  // namespace

void Plugin::applyLayerDistanceField() {
    markUndoSilent();
    const NumericField f = layerDistanceField(*this);
    const std::string text = ui.drawSettings[draw::LayerDepthField].text();
    // The field holds the distance in force, or the measured one written into it, while it shows its text.
    const FieldReading read =
        readField(f, text, text == ui.layerDistance.text ? ui.layerDistance : fieldValue(f, gGlobals.extrudeLayeredDist));
    if (!tellProblem(f, read)) {
        updateDrawSettingsPanel();
        return;
    }
    // As an object keeps it, so that flat art and an object drawn with this distance are alike.
    const double x = read.value;
    setLayering(*this, false, [&](double& dist, double&, bool&) { dist = atStoredPrecision(x); });
    checkbox(*this, draw::ByDistance).setState(1);
    updateDrawSettingsPanel();
}

void Plugin::setForeshortenLayers() {
    markUndoSilent();
    const bool s = stateOf(*this, draw::ForeshortenLayers);
    setLayering(*this, false, [&](double&, double&, bool& foreshortened) { foreshortened = s; });
    checkbox(*this, draw::ByDistance).setState(1);
    updateDrawSettingsPanel();
}

void Plugin::applyLayerCountField() {
    markUndoSilent();
    const NumericField f = layerCountField(*this);
    const FieldReading read = readField(f, ui.drawSettings[draw::CountField].text());
    if (!tellProblem(f, read)) {
        updateDrawSettingsPanel();
        return;
    }
    const double n = read.value;
    setLayering(*this, true, [&](double&, double& count, bool&) { count = n; });
    checkbox(*this, draw::ByDivisions).setState(1);
    checkbox(*this, draw::Layered).setState(1);
    updateDrawSettingsPanel();
}

void Plugin::applyOutlineWidthField() {
    applyWidthField(*this, draw::OutlineField, {&DrawSettings::extrudeOutlineWt, &mvGlobals::extrudeOutlineWt});
}
void Plugin::applyDetailWidthField() {
    applyWidthField(*this, draw::DetailField, {&DrawSettings::extrudeDetailWt, &mvGlobals::extrudeDetailWt});
}

void Plugin::updateDrawSettingsFlyout() {
    Flyout& f = ui.drawSettings.flyout;
    const bool open = documentIsOpen();
    f.setEntryEnabled("useLocalDrawSettings", open);
    f.setEntryChecked("useLocalDrawSettings", gGlobals.useDocDrawSettings);
    f.setEntryEnabled("useGlobalDrawSettings", open);
    f.setEntryChecked("useGlobalDrawSettings", !gGlobals.useDocDrawSettings);
    f.setEntryEnabled("overwriteGlobalSettings", open && gGlobals.useDocDrawSettings);
    f.setEntryEnabled("copyDrawSettings", open);
    f.setEntryEnabled("pasteDrawSettings", open);
}

void Plugin::onDrawSettingsFlyout() {
    markUndoSilent();
    const std::string id = ui.drawSettings.flyout.chosenID();
    if (id == "useLocalDrawSettings") {
        gGlobals.useDocDrawSettings = true;
        if (mv::gPrefs) mv::gPrefs->readDocumentData();
        redrawSelectedObjectsForSettingsSwitch(*this);
        updateDrawSettingsPanel();
        savePreferences();
    } else if (id == "useGlobalDrawSettings") {
        if (documentIsOpen()) {
            const int answer = askYesNoCancel("Do you want to also delete draw settings stored in the document?");
            if (answer == kAlertCancel) return;
            if (answer == kAlertYes && mv::gPrefs) mv::gPrefs->removeDocumentDrawSettings();
        }
        // The draw values alone come back to their defaults: the document's view, drawing scale (its own or the
        // CAD link's) and light stay in force.
        gGlobals.useDocDrawSettings = false;
        if (mv::gPrefs) mv::gPrefs->loadDrawDefaults();
        gGlobals.extrudeSeated = gGlobals.extrudeLayered = gGlobals.extrudeInverted = false;
        gGlobals.extrudeInvertedBackground = gGlobals.extrudeInvertedCutout = gGlobals.extrudeInvertedRecessed = false;
        gGlobals.extrudeLayeredInterpolated = false;
        gGlobals.extrudeLayeredDist = 6;
        gGlobals.extrudeLayeredCount = 4;
        redrawSelectedObjectsForSettingsSwitch(*this);
        updateDrawSettingsPanel();
        savePreferences();
    } else if (id == "overwriteGlobalSettings") {
        // The draw settings in force become the defaults; the panel goes on using the document's.
        if (!gGlobals.useDocDrawSettings) return;
        if (mv::gPrefs) mv::gPrefs->saveAsDefaults(mv::kDocDrawKey);
        updateDrawSettingsPanel();
    } else if (id == "copyDrawSettings") {
        if (objectCase(*this)) {
            objects.clipboardSet = objects.objectSet;
        } else {
            objects.backupSet = DrawSettings();
            objects.clipboardSet = objects.backupSet;
        }
    } else if (id == "pasteDrawSettings") {
        if (objectCase(*this)) {
            objects.objectSet = objects.clipboardSet;
            objectSettingsChanged(*this);
        } else {
            // The pasted set becomes the active one, as after any change of the active settings.
            objects.backupSet = objects.clipboardSet;
            objects.clipboardSet.makeActive();
            markSelectedObjectsForRebuild(*this);
            savePreferences();
        }
        updateDrawSettingsPanel();
    }
}

}  // namespace qor
