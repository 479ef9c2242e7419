// The Transformations panel's extrusion field, custom draw settings, orientation radios, rotation dial and
// flyout menu.

#include "core/drawing_scale.h"
#include "core/field_values.h"
#include "core/global_settings.h"
#include "core/measurement_format.h"
#include "core/measurement_parse.h"
#include "core/measurement_text.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "core/value_bounds.h"
#include "engine/host_calls.h"
#include "engine/projection_tag.h"
#include "engine/selection.h"
#include "objects/draw_settings.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "tools/measure_state.h"
#include "ui/interface_state.h"
#include "ui/transformations_panel.h"
#include "ui/ui_common.h"

#include "platform/framework/alerts.h"
#include "platform/framework/current_document.h"
#include "platform/framework/illustrator.h"
#include "platform/framework/ui/checkbox.h"
#include "platform/framework/ui/custom_widget.h"
#include "platform/framework/ui/drawer.h"
#include "platform/framework/ui/list_view.h"
#include "platform/framework/ui/text_field.h"

#include <cmath>
#include <utility>
#include <vector>

namespace qor {

using namespace hdi::core;
using hdi::pui::Drawer;

namespace {

// Halves away from zero.
double roundHalfAway(double v) { return std::round(v); }

// int(v + 5) / 10 * 10, truncating both times.
double truncatedTens(double v) { return static_cast<double>(static_cast<long long>(v + 5) / 10 * 10); }

// The main projection the object's view gives is the document's view already, as the panels show views:
// applying it would change nothing. A main projection takes a turn t + 90 as t, so a turn of 90 (the right face
// at turn 0) is the view at turn 0 as well.
bool viewInForce(const ArtProjectionTag& tag, const Projection& view) {
    const MainProjectionView main = mainProjectionView(tag.tilt, tag.turn, tag.spin);
    const bool sameTurn = sameShownAngle(main.turn, view.viewTurn) ||
                          (sameShownAngle(main.turn, 90) && sameShownAngle(view.viewTurn, 0));
    return main.refusal.empty() && sameShownAngle(main.tilt, view.viewTilt) && sameTurn &&
           sameShownAngle(view.viewSpin, 0);
}

}  // namespace

// ---- extrusion -------------------------------------------------------------------------------------------

void tellExtrusionRange() { showAlert(rangeMessage(extrusionField())); }

void Plugin::onExtrudeDistanceKey() {
    auto field = as<TextField>(xform[xf::ExtrusionField]);
    if (!field.hasFocus() || field.lastChange() != "=") return;
    const std::string text = toggledSign(field.text());
    std::string out;
    for (char c : text)
        if (c != '=') out += c;
    field.setText(out);
}

void Plugin::onExtrudeDistanceChanged() {
    auto field = as<TextField>(xform[xf::ExtrusionField]);
    std::string text = field.text();
    // No row is left selected: the value field was not loaded from one, so the next Add appends.
    as<ListView>(xform[xf::OperationList]).setSelectedIndex(-1);
    // What cannot be an extrusion (an empty text too: 0 is typed as 0) is told and changes nothing; the field shows
    // the object's extrusion again. A length too large to read is one beyond the range.
    TransformationRecord& r = objects.currentRecord;
    const NumericField kind = extrusionField();
    // The field holds the object's extrusion, or a measured distance written into it, while it shows its text.
    const FieldValue held = xform.heldExtrusion.text == text ? xform.heldExtrusion
                                                              : heldLength(kind, r.extrusion, r.extrusionText);
    const FieldReading read = readField(kind, text, held);
    if (!tellProblem(kind, read)) {
        field.setText(extrusionFieldText(r.extrusion, r.extrusionText));
        return;
    }
    const double v = read.value;
    // A bare number is written with its unit, and a text that does not give back the length the field holds (one
    // too small to show, one at a bound) is written as the field shows that length.
    if (text != held.text && (isPlainNumber(text) || !textGivesBack(kind, text, v))) {
        text = fieldText(kind, v);
        field.setText(text);
    }
    Widget::giveFocusToHost();
    const double extrusion = v;
    // The distance in force entered again (however it is written) changes nothing: the object is neither written
    // nor rebuilt, and the field shows what the record holds. The record keeps its reals in single precision.
    if (static_cast<float>(extrusion) == static_cast<float>(r.extrusion)) {
        field.setText(extrusionFieldText(r.extrusion, r.extrusionText));
        return;
    }
    r.extrusion = extrusion;
    r.extrusionText = text;
    writeTransformationRecord(r, r.art);
}

void Plugin::fillObjectExtrusionOnDoubleClick() {
    auto field = as<TextField>(xform[xf::ExtrusionField]);
    if (!isDoubleClick()) {
        field.selectRange(0, 64);
        return;
    }
    // The length measured along the face, not its text: the field holds it whole, shown at the drawing scale.
    if (const std::optional<double> page = measuredLength(measure, true)) {
        xform.heldExtrusion = fieldValue(extrusionField(), *page);
        field.setText(xform.heldExtrusion.text);
    }
}

// ---- custom draw settings --------------------------------------------------------------------------------

void Plugin::onCustomDrawSettingsToggled() {
    Widget::giveFocusToHost();
    auto box = as<Checkbox>(xform[xf::CustomSettings]);
    const bool on = box.checked();
    const Art object = objects.currentRecord.art;
    const ClickStep click = clickStep(box);
    const bool second = isDoubleClick();
    // The settings the object is drawn with: its own, as it keeps them, or the active ones.
    const auto drawnWith = [&] {
        DrawSettings set;
        if (!object.isEmpty()) readEmbeddedDrawSettings(object, set);
        return set;
    };
    const DrawSettings before = drawnWith();
    if (second) {
        box.setChecked(false);
        removeEmbeddedDrawSettings();
        captureObjectDrawSettings();
    } else if (on) {
        captureObjectDrawSettings();
        saveEmbeddedDrawSettings();
    } else {
        removeEmbeddedDrawSettings();
    }
    // Drawn with the settings it showed already, it would only get new art: a change nobody sees.
    if (!object.isEmpty() &&
        (drawnWith() != before || !recordInForce(readTransformationRecord(object), object)))
        rebuildTransformationObject(object, gGlobals.xformPreview);
    refreshTransformationsPanel();
    updateDrawSettingsPanel();
    settleClickStep(*this, click, second);
}

// ---- orientation -----------------------------------------------------------------------------------------

void Plugin::chooseOrientation(int code) {
    Widget::giveFocusToHost();
    objects.currentRecord.orientation = code;
    writeTransformationRecord(objects.currentRecord, objects.currentRecord.art);
    if (objects.selectedObjects.size() > 1) applyOrientationToSelection(code);
}

void Plugin::onOrientationFrontChosen() { chooseOrientation(1); }
void Plugin::onOrientationLeftChosen() { chooseOrientation(2); }
void Plugin::onOrientationRightChosen() { chooseOrientation(3); }
void Plugin::onOrientationTopChosen() { chooseOrientation(4); }
void Plugin::onOrientationAxonometricLeftChosen() { chooseOrientation(5); }
void Plugin::onOrientationAxonometricRightChosen() { chooseOrientation(6); }
void Plugin::onOrientationAxonometricTopLeftChosen() { chooseOrientation(7); }
void Plugin::onOrientationAxonometricTopRightChosen() { chooseOrientation(8); }
void Plugin::onOrientationAxonometricBottomLeftChosen() { chooseOrientation(9); }
void Plugin::onOrientationAxonometricBottomRightChosen() { chooseOrientation(10); }

void Plugin::applyOrientationToSelection(int code) {
    if (objects.selectedObjects.size() < 2) return;
    // Objects that show this orientation already are left alone; when all of them do, there is nothing to ask.
    std::vector<std::pair<Art, TransformationRecord>> changed;
    for (Art object : objects.selectedObjects) {
        if (hasUnreadableRecord(object)) continue;  // its record is never written over
        TransformationRecord r = readTransformationRecord(object);
        r.orientation = code;
        if (!recordInForce(r, object)) changed.emplace_back(object, std::move(r));
    }
    if (changed.empty() || !askQuestion("Do you want to change the orientation of all selected art?")) return;
    for (const auto& [object, r] : changed) writeTransformationRecord(r, object);
}

// ---- the rotation dial -----------------------------------------------------------------------------------

void Plugin::drawRotationDial() {
    const auto dial = as<CustomWidget>(xform[xf::Dial]);
    if (!xform[xf::ValueField].enabled()) {
        Drawer::setColor(Color::gray(0.5));
        Drawer::fillRect(Rect::fromOriginSize({0, 0}, {92, 10}));
        return;
    }
    const bool on = xform.dialDragging || (Illustrator::mouseButtons() != 0 && dial.hasFocus());
    if (ui.transformations.window.displayScale() < 2) Drawer::image(on ? 25042 : 25040, {0, 0}, 1);
    else Drawer::image(on ? 25043 : 25041, {0, 0}, 2);
}

void Plugin::onRotationDialMouseDown() {
    auto field = as<TextField>(xform[xf::ValueField]);
    if (!field.enabled()) return;
    settleHeldUnitLetter();
    field.focus();
    double v = 0;
    // The amount as a commit reads it: a fraction or feet and inches steps from its length, not from 0.
    const bool read = readOperationAmount(gGlobals.xformOpMode == 1, field.text(), v);
    xform.dialStartValue = read ? v : 0;
    xform.dialStartText = field.text();
    xform.dialStartRow = as<ListView>(xform[xf::OperationList]).selectedIndex();
    xform.dialStepped = xform.dialAway = false;
    xform.dialDragging = true;
    xform.dialRangeTold = false;
    xform[xf::Dial].update();
}

void Plugin::onRotationDialDrag() {
    auto field = as<TextField>(xform[xf::ValueField]);
    if (!field.enabled() || Illustrator::mouseButtons() == 0) return;
    const auto dial = as<CustomWidget>(xform[xf::Dial]);
    const std::uint32_t keys = dial.mouseModifiers() | Illustrator::modifierKeys();
    double d = roundHalfAway(dial.mousePoint().x - dial.mouseDownPoint().x);
    if (keys & kAltKey) d *= 0.1;
    double v = xform.dialStartValue + d;
    std::string text;
    if (gGlobals.xformOpMode == 1) {
        if (v < -360) v += 720;
        if (v > 360) v -= 360;
        if (keys & kShiftKey) {
            // Steps of 15 degrees, as the dial's tooltip promises.
            v = roundHalfAway(v / 15) * 15;
            text = hostRealToText(v, 4);
        } else {
            text = formatNumber(v, 5, 1e-4);
        }
    } else {
        // A move steps a point a pixel as the field shows it, at the drawing scale; the field holds the page length.
        const double factor = drawingScaleFactor();
        double shown = xform.dialStartValue / factor + d;
        if (keys & kShiftKey) {
            const RulerUnits units = documentRulerUnits();
            if (units == RulerUnits::Inches) shown = roundHalfAway(shown / 18) * 18;
            else if (units == RulerUnits::Centimeters || units == RulerUnits::Millimeters)
                shown = roundHalfAway(shown / 28.34645652770996) * 28.34645652770996;
            else shown = truncatedTens(shown);
        }
        v = shown * factor;
        text = formatWithUnit(shown, "", documentRulerUnits());
    }
    // A step beyond what an operation takes changes nothing: the field keeps what it showed, no row is added
    // or chosen, and the range is told once for the whole drag; the next step tries again from the start.
    const bool rotate = gGlobals.xformOpMode == 1;
    double amount = 0;
    if (!readOperationAmount(rotate, text, amount) || !(rotate ? isUsableAngle(amount) : isWithinArtboard(amount))) {
        if (!std::exchange(xform.dialRangeTold, true)) tellOperationAmountRange(rotate);
        return;
    }
    xform.dialStepped = true;
    xform.dialAway = v != xform.dialStartValue;
    field.setText(text);
    settleSteppedOperationValue(*this);
    const std::size_t operations = objects.currentRecord.operations.size();
    commitTransformOp(false);
    // The next steps of this drag update the operation just added, and the next drag goes on from its value.
    selectAddedOperation(*this, operations);
}

void Plugin::onRotationDialMouseUp() {
    if (!xform[xf::ValueField].enabled()) return;
    if (xform.dialDragging && xform.dialStepped && !xform.dialAway && !objects.currentRecord.art.isEmpty()) {
        // Back where it began: nothing changed, and Undo is not spent on it.
        takeBackCurrentChanges();
        objects.currentRecord = readTransformationRecord(objects.currentRecord.art);
        as<ListView>(xform[xf::OperationList]).setSelectedIndex(xform.dialStartRow);
        refreshTransformationsPanel();
        xform[xf::ValueField].setText(xform.dialStartText);
    }
    xform.dialDragging = false;
    xform[xf::Dial].update();
}

void Plugin::redrawRotationDial() { xform[xf::Dial].update(); }

void Plugin::endRotationDialDrag() {
    if (xform.dialDragging && xform[xf::ValueField].enabled()) {
        xform.dialDragging = false;
        xform[xf::Dial].update();
    }
}

// ---- the flyout ------------------------------------------------------------------------------------------

void Plugin::onTransformationsMenuItem() {
    const std::string id = xform.flyout.chosenID();
    const Art current = objects.currentRecord.art;
    if (id == "xformPreview") {
        markUndoSilent();
        gGlobals.xformPreview = !gGlobals.xformPreview;
        savePreferences();
        redrawSelectedObjectsForPreference();
    } else if (id == "copyXforms") {
        objects.copiedRecord = current.isEmpty() ? TransformationRecord{} : readTransformationRecord(current);
    } else if (id == "pasteXforms") {
        if (!current.isEmpty()) writeTransformationRecord(objects.copiedRecord, current);
    } else if (id == "scaleXforms") {
        scaleTransformationObjects();
    } else if (id == "apply2projection") {
        if (current.isEmpty()) return;
        const ArtProjectionTag tag = readArtProjectionTag(current, gGlobals.currentProjection);
        if (viewInForce(tag, gGlobals.currentProjection)) return;
        const std::int64_t o = objects.currentRecord.orientation;
        if (o >= 5 && o <= 8 &&
            confirmAlert("Applying this orientation to the document projection will cause this object's orientation "
                         "to change because it is based in part on the document projection you are about to change. "
                         "Do you wish to continue?") != kAlertOK)
            return;
        const ViewSetByHand byHand;
        double tilt = tag.tilt, turn = tag.turn;
        if (mainProjectionTiltTurn(tag.spin, tilt, turn)) setProjectionFromTiltTurn(tilt, turn);
    } else if (id == "makeAdaptiveMask") {
        makeAdaptiveMask(current);
        rebuildAdaptiveMask(current);
    } else if (id == "clearAdaptiveMask") {
        ai::Dictionary d;
        if (artSubDictionary(current.parent(), "mvQorMaskDict", false, d)) current.parent().dictionary().remove("mvQorMaskDict");
        if (artSubDictionary(current, "mvQorMaskDict", false, d)) current.dictionary().remove("mvQorMaskDict");
    }
}

void Plugin::updateTransformationsMenu() {
    if (!ui.transformations.window.visible()) return;
    Flyout& f = xform.flyout;
    const Art current = objects.currentRecord.art;
    // An object whose source is out in isolation mode takes no commands until its edit ends.
    const bool has = !current.isEmpty() && !isBeingEdited(current);
    for (const FlyoutEntry& e : f.entries())
        if (!e.isSeparator()) f.setEntryEnabled(e.id, has);
    f.setEntryEnabled("xformPreview", true);
    f.setEntryChecked("xformPreview", gGlobals.xformPreview);
    const Art parent = has ? current.parent() : Art();
    f.setEntryEnabled("makeAdaptiveMask", has && parent.isGroup() && parent.isGroupClipped());
    ai::Dictionary d;
    f.setEntryEnabled("clearAdaptiveMask", has && artSubDictionary(current, "mvQorMaskDict", false, d));
    f.setEntryEnabled("scaleXforms", documentHasSelection());
    f.update();
}


}  // namespace qor
