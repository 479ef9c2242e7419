// The Lighting panel: the light's tilt and turn relative to the view and its three intensities, the five
// shades they give the current fill colour, saving those shades as a gradient swatch, and where the light
// settings live (the document or the preferences).

#include "ui/lighting_panel.h"

#include "core/field_values.h"
#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/measurement_format.h"
#include "core/measurement_parse.h"
#include "core/numeric_field.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "engine/shading.h"
#include "geometry/projection.h"
#include "ui/interface_state.h"
#include "ui/panel_builders.h"
#include "ui/shapes_state.h"
#include "ui/ui_common.h"

#include "platform/framework/alerts.h"
#include "platform/framework/current_document.h"
#include "platform/framework/illustrator.h"

#include <array>
#include <cmath>
#include <optional>

#ifndef QOR_DEVELOPMENT_MACHINE_ID
#define QOR_DEVELOPMENT_MACHINE_ID ""
#endif

namespace qor {

using namespace hdi::core;
using qorsuite::ai::HostColor;
using qorsuite::ai::HostGradientStop;

const char* const kLightingHelpText =
    "Lighting help:\n\n"
    "Tilt and Turn are relative to the user's view as set in the Projection panel. Positive values would move "
    "the light up and to the right, negative values down or to the left."
    "\n\nLight Intensity affects values lighter than the base color, where 0 changes nothing and 1 lightens the "
    "color on surfaces angled sharply toward the light source."
    "\n\nAmbient Light lightens shadow areas.\n\n"
    "Backlight lightens surfaces opposite the light source to simulate light reflected from the background."
    "\n\nClick the \"Reset to defaults\" button to restore default settings."
    "\n\nThe \"Rebuild gradient\" button will generate five shades of the current default color which can be used "
    "to tint and shade extruded path art. The five color wells will also preview the results of changes to the "
    "light intensity, ambient light, and backlight. The second color represents the base color, which the "
    "gradient name is based on"
    "\n\nThe \"Save gradient\" button is used when you have changed your shading settings or modified your "
    "generated shades using the color pickers in the color well controls. The gradient will overwrite the "
    "gradient ramp for the base color (in the second color well) and will be used in subsequent shading of "
    "extruded art."
    "\n\nSee the online documentation for more information.";

std::string developmentMachineID() { return QOR_DEVELOPMENT_MACHINE_ID; }

bool isDevelopmentMachine(const std::string& machineID, const std::string& configuredID) {
    return !configuredID.empty() && machineID == configuredID;
}

void updateLightProjection() {
    // The light and the view as the document keeps them: a light typed into the panel and the same light read
    // back from the document shade the faces alike, bit for bit.
    const Projection& view = gGlobals.currentProjection;
    const Projection p = makeProjection(atStoredPrecision(gGlobals.lightTilt) + atStoredPrecision(view.viewTilt),
                                        atStoredPrecision(view.viewTurn) - atStoredPrecision(gGlobals.lightTurn), 0);
    gGlobals.shadeProjection = p;
    gGlobals.lightProjection = p;
}

namespace {

constexpr double kFactory[5] = {20, -30, 0.9, 0.9, 0.15};
constexpr double kCaptionHeight = Label::kDefaultHeight;

ImageWithRolloverIDs globePicture() { return ImageWithRolloverIDs(ImageIDs(17090, 17092, 17091, 17095, 17097, 17096)); }
ImageWithRolloverIDs documentPicture() {
    return ImageWithRolloverIDs(ImageIDs(17080, 17082, 17081, 17085, 17087, 17086));
}

// The selected transformation objects are rebuilt, so that their extrusions take the new shading.
void markSelectedTransformationObjects(Plugin& plugin) { plugin.loadSelectedTransformationObjects(true); }

// After the user changed the light. Kept in the document, the light and the objects it shades anew are one
// undo step; kept in the preferences, where Undo cannot take it back, the objects follow it in no step.
void redrawForChangedLight(Plugin& plugin) {
    if (gGlobals.useDocLightSettings) markSelectedTransformationObjects(plugin);
    else plugin.redrawSelectedObjectsForPreference();
}

void setFactoryLight() {
    gGlobals.lightTilt = kFactory[0];
    gGlobals.lightTurn = kFactory[1];
    gGlobals.lightIntensity = kFactory[2];
    gGlobals.ambientIntensity = kFactory[3];
    gGlobals.backLightIntensity = kFactory[4];
}

// The five fields, 40 units wide: the angles in whole degrees with the degree sign, the intensities with two
// decimals, each a value below them with the digits it needs as far as the field has room (a tilt of 0.3 is no
// level light); a number beyond the bounds is brought to them with the field's message.
struct LightRow {
    TextField* field;
    double* value;
    NumericField spec;
};

NumericField lightField(const TextField& field, bool angle, double low, double high, const char* invalid,
                        const char* range) {
    NumericField f;
    f.syntax = angle ? NumericField::Syntax::Angle : NumericField::Syntax::Number;
    f.low = low;
    f.high = high;
    f.clamps = true;
    f.decimals = angle ? 0 : 2;
    f.digits = NumericField::Digits::WhenSmall;
    f.wholeWithin = angle ? 0.0001 : 0;
    f.written = angle ? "\xC2\xB0" : "";
    f.room = fieldRoom(field);
    f.invalid = invalid;
    f.range = range;
    return f;
}

std::array<LightRow, 5> lightRows(LightingWidgets& L) {
    return {{{&L.lightTiltField, &gGlobals.lightTilt,
              lightField(L.lightTiltField, true, -90, 90, "Please enter a valid light tilt.",
                         "Light Tilt must be between {low:n} and {high:n}")},
             {&L.lightTurnField, &gGlobals.lightTurn,
              lightField(L.lightTurnField, true, -90, 90, "Please enter a valid light turn.",
                         "Light Turn must be between {low:n} and {high:n}")},
             {&L.lightIntensityField, &gGlobals.lightIntensity,
              lightField(L.lightIntensityField, false, 0, 1, "Please enter a valid light intensity.",
                         "Light Intensity must be between {low} and {high}")},
             {&L.ambientLightField, &gGlobals.ambientIntensity,
              lightField(L.ambientLightField, false, 0, 1, "Please enter a valid ambient light.",
                         "Ambient Light must be between {low} and {high}")},
             {&L.backLightField, &gGlobals.backLightIntensity,
              lightField(L.backLightField, false, 0, 1, "Please enter a valid backlight.",
                         "Light Backlight must be between {low} and {high}")}}};
}

// Each field shows its value, which is taken as the field holds it: a value that arrived too small to show is 0.
void showLightFields(LightingWidgets& L) {
    for (const LightRow& r : lightRows(L)) {
        const FieldValue shown = fieldValue(r.spec, *r.value);
        *r.value = shown.value;
        r.field->setText(shown.text);
    }
}

// A stop colour read back for a well: gray stays gray, otherwise CMYK in a CMYK document and RGB elsewhere.
ArtColor wellColourOf(const HostColor& c) {
    if (c.kind == qorsuite::ai::HostColorKind::Gradient || c.kind == qorsuite::ai::HostColorKind::Pattern)
        return ArtColor::lightGray();
    const ArtColor colour = fromHostProcessColor(c);
    if (colour.isGray()) return colour;
    const CurrentDocument* doc = currentDocument();
    if (doc && !doc->isEmpty() && doc->colorModel() == CurrentDocument::CMYKColorModel) return colour.asCMYK();
    return colour.asRGB();
}

}  // namespace

void Plugin::buildLightingPanel() {
    auto& p = ui.lighting;
    LightingWidgets& L = lighting;
    auto bind = [this](void (Plugin::*h)()) { return __Callback<Plugin>(this, h); };
    auto add = [&](const Widget& w, bool inGroup = true) {
        p.window.addWidget(w);
        if (inGroup) p.group.add(w);
    };
    const double xs[5] = {6, 51, 96, 141, 186};
    for (int i = 0; i < 5; ++i) {
        const ArtColor initial = ArtColor::fromGray(i * 0.25);
        L.wellColours[i] = initial;
        L.shadeWells[i] = ColorWell(Rect::fromOriginSize({xs[i], 6}, {i == 4 ? 47.0 : 45.0, 18}), initial.toColor());
        L.shadeWells[i].setValueChangedCallback(bind(&Plugin::ignoreEvent));
        add(L.shadeWells[i]);
    }
    L.rebuildShadesButton = Button({6, 32}, "Rebuild from fill", 106);
    L.rebuildShadesButton.setClickCallback(bind(&Plugin::rebuildShadesFromFill));
    add(L.rebuildShadesButton);
    L.saveSwatchButton = Button({122, 32}, "Save gradient swatch", 112);
    L.saveSwatchButton.setClickCallback(bind(&Plugin::saveGradientSwatch));
    add(L.saveSwatchButton);
    L.divider = Divider({6, 64}, 228);
    add(L.divider);
    L.lightSettingsIndicator = Label(Rect::fromOriginSize({4, 78}, {20, 12}), globePicture(), false);
    L.lightSettingsIndicator.setTooltip("Shows whether you're using document or global settings");
    add(L.lightSettingsIndicator);
    L.lightSettingsLabel = Label({24, 78}, "", 210);
    add(L.lightSettingsLabel, false);

    struct Row {
        const char* caption;
        double y;
        Slider* slider;
        TextField* field;
    };
    const Row rows[5] = {{"Light tilt:", 112, &L.lightTiltSlider, &L.lightTiltField},
                         {"Light turn:", 146, &L.lightTurnSlider, &L.lightTurnField},
                         {"Light intensity:", 180, &L.lightIntensitySlider, &L.lightIntensityField},
                         {"Ambient light:", 214, &L.ambientLightSlider, &L.ambientLightField},
                         {"Backlight:", 248, &L.backLightSlider, &L.backLightField}};
    for (const Row& r : rows) {
        // A caption of one line stands right above its slider: 10 units above it, it would run 6 units into
        // the slider.
        add(Label({6, r.y - kCaptionHeight}, r.caption, 182));
        *r.slider = Slider({6, r.y}, 182, 0.5);
        r.slider->setValueChangedCallback(bind(&Plugin::applyLightSlider));
        add(*r.slider);
        *r.field = TextField({194, r.y}, 40);
        r.field->setValueChangedCallback(bind(&Plugin::applyLightField));
        add(*r.field);
    }
    p.window.setTabOrder({L.lightTiltField, L.lightTurnField, L.lightIntensityField, L.ambientLightField,
                          L.backLightField});

    // The machine identifier is only compared, never written anywhere.
    L.developmentControls = isDevelopmentMachine(Illustrator::machineID(), developmentMachineID());
    if (L.developmentControls) {
        L.rangeColorWell = ColorWell(Rect::fromOriginSize({6, 280}, {45, 18}), ArtColor::fromGray(0.5).toColor());
        L.rangeColorWell.setValueChangedCallback(bind(&Plugin::ignoreEvent));
        add(L.rangeColorWell);
        add(Label({6, 314 - kCaptionHeight}, "Light range:", 228));
        L.lightRangeSlider = Slider({6, 314}, 228, 0.5);
        L.lightRangeSlider.setValueChangedCallback(bind(&Plugin::applyRangeColor));
        add(L.lightRangeSlider);
        add(Label({6, 348 - kCaptionHeight}, "Shadow range:", 228));
        L.shadowRangeSlider = Slider({6, 348}, 228, 0.5);
        L.shadowRangeSlider.setValueChangedCallback(bind(&Plugin::ignoreEvent));
        add(L.shadowRangeSlider);
    }
    p.window.setSize({240, L.developmentControls ? 378.0 : 278.0});

    p.flyout = Flyout({{"useLocalLightSettings", "Use document light settings"},
                       {"useGlobalLightSettings", "Use default light settings"},
                       {"-1", "-", false},
                       {"overwriteGlobalSettings", "Save current settings as default settings"},
                       {"resetDefaultValues", "Reset to plugin factory defaults"},
                       {"-2", "-", false},
                       {"lightHelp", "Light panel help"}});
    p.flyout.setSelectionCallback(bind(&Plugin::onLightingFlyout));
    p.flyout.setUpdateCallback(bind(&Plugin::updateLightingFlyout));
    p.window.setFlyout(p.flyout);
    p.group.setEnabled(documentIsOpen());
    updateLightsPanel();
}

void Plugin::updateLightsPanel() {
    LightingWidgets& L = lighting;
    if (L.lightTiltField.isEmpty()) return;
    markUndoSilent();
    L.lightSettingsIndicator.setImages(gGlobals.useDocLightSettings ? documentPicture() : globePicture());
    // A tilt too small to show is the level light the field would show, which counts as never set.
    gGlobals.lightTilt = asShown(lightRows(L)[0].spec, gGlobals.lightTilt);
    if (gGlobals.lightTilt == 0) {
        // A level light counts as never set.
        setFactoryLight();
        updateLightsPanel();
        updateLightProjection();
        markSelectedTransformationObjects(*this);
        savePreferences();
    }
    L.lightSettingsLabel.setText(gGlobals.useDocLightSettings ? "Using document light settings"
                                                              : "Using default light settings");
    updateLightSliders();
    showLightFields(L);
    updateLightProjection();
    markSelectedTransformationObjects(*this);
}

void Plugin::updateLightSliders() {
    LightingWidgets& L = lighting;
    if (L.lightTiltSlider.isEmpty()) return;
    markUndoSilent();
    L.lightTiltSlider.setValue((gGlobals.lightTilt + 90) / 180);
    L.lightTurnSlider.setValue((gGlobals.lightTurn + 90) / 180);
    L.lightIntensitySlider.setValue(gGlobals.lightIntensity);
    L.ambientLightSlider.setValue(gGlobals.ambientIntensity);
    L.backLightSlider.setValue(gGlobals.backLightIntensity);
    rebuildShadesFromFill();
    updateLightProjection();
    markSelectedTransformationObjects(*this);
}

void Plugin::applyLightSlider() {
    markUndoSilent();
    LightingWidgets& L = lighting;
    // The angles read as typed ones do: whole degrees with the degree sign.
    gGlobals.lightTilt = std::round(L.lightTiltSlider.value() * 180 - 90);
    gGlobals.lightTurn = std::round(L.lightTurnSlider.value() * 180 - 90);
    // Taken as the document keeps them, so that reading them back changes nothing.
    gGlobals.lightIntensity = atStoredPrecision(L.lightIntensitySlider.value());
    gGlobals.ambientIntensity = atStoredPrecision(L.ambientLightSlider.value());
    gGlobals.backLightIntensity = atStoredPrecision(L.backLightSlider.value());
    showLightFields(L);
    rebuildShadesFromFill();
    savePreferences();
    updateLightProjection();
    redrawForChangedLight(*this);
}

void Plugin::applyLightField() {
    markUndoSilent();
    LightingWidgets& L = lighting;
    for (const LightRow& r : lightRows(L)) {
        // A field that still shows the value in force keeps it as the slider or the typed text set it: a commit in
        // one field changes no other (a tilt of 12.4 shown as "12°", an intensity of 0.4537 shown as "0.45").
        // A refused text leaves the value in force, which the field shows again.
        const FieldReading read = readField(r.spec, r.field->text(), fieldValue(r.spec, *r.value));
        tellProblem(r.spec, read);
        // As the document keeps it: a light read back from the document is then this very light.
        if (read.outcome != FieldReading::Outcome::Unreadable) *r.value = atStoredPrecision(read.value);
        const FieldValue shown = fieldValue(r.spec, *r.value);
        *r.value = shown.value;
        r.field->setText(shown.text);
    }
    updateLightSliders();
    savePreferences();
    updateLightProjection();
    redrawForChangedLight(*this);
}

void Plugin::rebuildShadesFromFill() {
    LightingWidgets& L = lighting;
    if (L.shadeWells[1].isEmpty()) return;
    // The ramp is a setting: an object it shades anew is a change of its own, made by the object's rebuild.
    markUndoSilent();
    ArtColor base = ArtColor::lightGray();
    if (documentIsOpen()) {
        const FillStyle fill = currentDocument()->currentPathStyle().fill;
        if (!fill.on || fill.color.isNone() || fill.color.isGradient()) return;
        if (!fill.color.isPattern()) base = fill.color;
    }
    L.wellColours[1] = base;
    L.shadeWells[1].setColor(base.toColor());
    const qorsuite::ai::GradientHandle ramp = makeRampSwatch(base, false, true);
    const auto* gs = gradientSuite();
    static constexpr int kStopOfWell[5] = {0, -1, 2, 3, 4};
    for (int i : {0, 2, 3, 4}) {
        HostGradientStop stop;
        ArtColor c = ArtColor::lightGray();
        if (gs && ramp != 0 && gs->getStop(ramp, kStopOfWell[i], &stop) == kQorNoErr) c = wellColourOf(stop.color);
        L.wellColours[i] = c;
        L.shadeWells[i].setColor(c.toColor());
    }
    updateLightProjection();
    markSelectedTransformationObjects(*this);
    if (L.developmentControls) {
        L.rangeColorWell.setColor(L.shadeWells[1].color());
        L.lightRangeSlider.setValue(base.toLab().L);
    }
}

namespace {

// A well's colour as the swatch takes it: what the plug-in put there, or the user's pick as RGB.
ArtColor colourInWell(const LightingWidgets& L, int i) {
    const Color shown = L.shadeWells[i].color();
    if (shown.equalsWithin(L.wellColours[i].toColor(), 1e-9)) return L.wellColours[i];
    return ArtColor::fromColor(shown);
}

}  // namespace

void Plugin::saveGradientSwatch() {
    if (!documentIsOpen()) return;
    LightingWidgets& L = lighting;
    const ArtColor base = colourInWell(L, 1);
    makeRampSwatch(base, true, true);
    const auto* gs = gradientSuite();
    const auto* list = swatchListSuite();
    const auto* groups = swatchGroupSuite();
    const qorsuite::ai::GradientHandle ramp = gGlobals.currentRamp;
    if (!gs || !list || !groups || ramp == 0) return;
    std::string name;
    gs->getName(ramp, &name);
    for (int i = 0; i < 5; ++i) {
        HostGradientStop stop;
        if (gs->getStop(ramp, i, &stop) != kQorNoErr) continue;
        stop.color = toHostColor(colourInWell(L, i));
        gs->setStop(ramp, i, stop);
    }
    HostColor gradient;
    gradient.kind = qorsuite::ai::HostColorKind::Gradient;
    gradient.gradient.gradient = ramp;
    gradient.gradient.originX = gradient.gradient.originY = 0;
    gradient.gradient.angle = 0;
    gradient.gradient.length = 100;
    gradient.gradient.highlightAngle = gradient.gradient.highlightLength = 0;
    qorsuite::ai::SwatchListHandle swatches = 0;
    qorsuite::ai::SwatchGroupHandle group = 0;
    qorsuite::ai::SwatchHandle swatch = 0;
    if (list->documentSwatchList(&swatches) != kQorNoErr ||
        groups->findGroupByName(swatches, kRampSwatchGroupName, &group) != kQorNoErr ||
        groups->findSwatchByName(group, name, &swatch) != kQorNoErr)
        return;
    list->setSwatchColor(swatch, gradient);
    CurrentDocument* doc = currentDocument();
    PathStyle style = doc->currentPathStyle();
    style.fill.on = true;
    style.fill.color = base;
    doc->setCurrentPathStyle(style);
    updateLightProjection();
    markSelectedTransformationObjects(*this);
}

void Plugin::applyRangeColor() {
    LightingWidgets& L = lighting;
    if (!L.developmentControls) return;
    LabComponents lab = ArtColor::fromColor(L.rangeColorWell.color()).toLab();
    lab.L = L.lightRangeSlider.value();
    L.rangeColorWell.setColor(ArtColor::fromLab(lab).toColor());
    L.rangeColorWell.update();
}

void Plugin::onLightingFlyout() {
    markUndoSilent();
    const std::string id = ui.lighting.flyout.chosenID();
    auto refreshAndSave = [this] {
        updateLightsPanel();
        savePreferences();
    };
    if (id == "useLocalLightSettings") {
        gGlobals.useDocLightSettings = true;
        if (mv::gPrefs) mv::gPrefs->readDocumentData();
        refreshAndSave();
    } else if (id == "useGlobalLightSettings") {
        if (documentIsOpen()) {
            const int answer = askYesNoCancel("Do you want to also delete light settings stored in the document?");
            if (answer == kAlertCancel) return;
            if (answer == kAlertYes && mv::gPrefs) mv::gPrefs->removeDocumentLightSettings();
        }
        gGlobals.useDocLightSettings = false;
        refreshAndSave();
    } else if (id == "overwriteGlobalSettings") {
        // The light in force becomes the default light; the panel goes on using the document's.
        if (!gGlobals.useDocLightSettings) return;
        if (mv::gPrefs) mv::gPrefs->saveAsDefaults(mv::kLightKey);
    } else if (id == "resetDefaultValues") {
        if (confirmAlert("Change current light settings to \xE2\x80\x98" "factory\xE2\x80\x99 defaults? This is not "
                         "the same as loading default light settings.") != kAlertOK)
            return;
        setFactoryLight();
        refreshAndSave();
        redrawForChangedLight(*this);
    } else if (id == "lightHelp") {
        showAlert(kLightingHelpText);
    }
}

void Plugin::updateLightingFlyout() {
    Flyout& f = ui.lighting.flyout;
    const bool open = documentIsOpen();
    f.setEntryEnabled("overwriteGlobalSettings", gGlobals.useDocLightSettings && open);
    f.setEntryEnabled("resetDefaultValues", open);
    f.setEntryChecked("useLocalLightSettings", gGlobals.useDocLightSettings);
    f.setEntryChecked("useGlobalLightSettings", !gGlobals.useDocLightSettings);
    f.update();
}

}  // namespace qor
