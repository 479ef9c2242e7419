// Up and Down on the Transformations panel's operation value and extrusion fields: a rotation steps by a
// degree (Shift ten), wrapping within a turn; a length steps by the ruler unit's step in the unit the field
// shows. Each step is committed at once, so the object follows the key; text the field does not read is left
// as it is, without a word. A step that would leave the field's range, or a number too large to read, is told
// with the range once and leaves the text as it was: the text written would be one the field refuses.

#include "core/document_units.h"
#include "core/drawing_scale.h"
#include "core/field_values.h"
#include "core/global_settings.h"
#include "core/measurement_format.h"
#include "core/measurement_parse.h"
#include "core/measurement_text.h"
#include "core/numeric_field.h"
#include "core/plugin.h"
#include "core/value_bounds.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "tools/drag_keys.h"
#include "ui/transformations_panel.h"
#include "ui/ui_common.h"

#include "platform/framework/alerts.h"
#include "platform/framework/illustrator.h"
#include "platform/framework/ui/text_field.h"

#include <cmath>
#include <string>

namespace qor {

using namespace hdi::core;

namespace {

// The unit a length field's text is written in, as formatWithUnit takes it (a code and the document units
// it may stand for), and its size in points: the unit the text names, or the field's own for a text that
// names none. Feet and inches step by the inch.
struct FieldUnit {
    std::string code;
    RulerUnits document;
    double points;
};

FieldUnit fieldUnitOf(const std::string& text) {
    const RulerUnits document = documentRulerUnits();
    std::string code = lengthUnitOf(text);
    if (code.empty()) code = scaleUnits();
    if (code == "px") return {"x", RulerUnits::Pixels, 1};
    if (code == "p") return {"x", RulerUnits::Picas, pointsPerPica};
    if (code == "x" || code.empty()) {
        switch (document) {
        case RulerUnits::Inches: return {"in", document, pointsPerInch};
        case RulerUnits::Centimeters: return {"cm", document, pointsPerCentimeter};
        case RulerUnits::Millimeters: return {"mm", document, pointsPerMillimeter};
        case RulerUnits::Picas: return {"x", document, pointsPerPica};
        case RulerUnits::Feet:
        case RulerUnits::Unknown: return {"ft", document, pointsPerFoot};
        case RulerUnits::Pixels:
        case RulerUnits::Points:
        case RulerUnits::Other: return {"x", document, 1};
        }
    }
    return {code, document, pointsPerUnit(code).value_or(1)};
}

// The length a field's text gives, as the field reads it, stepped by the ruler unit's step of the field's unit
// and written back in that unit: "1/2in" steps to "1.5 in", "1e1" to "11 pt". False for text the field does
// not read, which the key then leaves alone.
bool steppedLength(const std::string& text, bool shift, bool up, double& stepped, std::string& out) {
    double v = 0;
    if (!readOperationAmount(false, text, v)) return false;
    const FieldUnit unit = fieldUnitOf(text);
    const double d = distanceStep(documentRulerUnits() == RulerUnits::Inches, shift) * unit.points;
    // The step is the unit's as the text shows it, at the drawing scale; the field holds the page length.
    const double shown = v / drawingScaleFactor();
    const double steppedShown = up ? shown + d : shown - d;
    stepped = steppedShown * drawingScaleFactor();
    out = formatWithUnit(steppedShown, unit.code, unit.document);
    return true;
}

// The length step of a field as its range takes it: false, with the range told by `tellRange`, for a text too
// large to read or a step that leaves the range; false without a word for a text the field does not read.
bool stepWithinRange(const NumericField& kind, const std::string& text, bool shift, bool up, std::string& out) {
    const FieldReading read = readField(kind, text);
    double stepped = 0;
    if (!(read.outcome == FieldReading::Outcome::OutOfRange && !std::isfinite(read.typed))) {
        if (!steppedLength(text, shift, up, stepped, out)) return false;
        if (withinRange(kind, asShown(kind, stepped))) return true;
    }
    showAlert(rangeMessage(kind));
    return false;
}

}  // namespace

bool Plugin::nudgeTransformationsField(bool up) {
    if (!xform.built()) return false;
    const bool shift = (Illustrator::modifierKeys() & kShiftKey) != 0;
    auto value = as<TextField>(xform[xf::ValueField]);
    if (value.hasFocus()) {
        settleHeldUnitLetter();
        if (value.text().find_first_not_of(" \t") == std::string::npos) value.setText("0");
        std::string text;
        if (gGlobals.xformOpMode == 1) {
            double v = 0;
            if (!readOperationAmount(true, value.text(), v)) {
                if (operationAmountTooLarge(true, value.text())) tellOperationAmountRange(true);
                return true;
            }
            const double stepped = nudgedRotation(v, shift, up);
            if (!withinRange(operationField(true), asShown(operationField(true), stepped))) {
                tellOperationAmountRange(true);
                return true;
            }
            text = formatNumber(stepped, 5, 1e-4);
        } else if (!stepWithinRange(operationField(false), value.text(), shift, up, text)) {
            return true;
        }
        value.setText(text);
        settleSteppedOperationValue(*this);
        // A step beyond what a move takes was told, as Enter tells it, and commits nothing.
        if (gGlobals.xformOpMode == 2 && !readField(operationField(false), value.text()).taken()) return true;
        const std::size_t operations = objects.currentRecord.operations.size();
        commitTransformOp(false);
        // A value typed for a new operation became that operation: the next step updates it rather than
        // adding another, as the dial does.
        selectAddedOperation(*this, operations);
        return true;
    }
    auto distance = as<TextField>(xform[xf::ExtrusionField]);
    if (distance.hasFocus()) {
        if (distance.text().empty()) distance.setText("0");
        std::string text;
        if (!stepWithinRange(extrusionField(), distance.text(), shift, up, text)) return true;
        distance.setText(text);
        onExtrudeDistanceChanged();
        // Committing hands the focus to the document; the field keeps it so that the next key steps again.
        distance.focus();
        return true;
    }
    return false;
}

}  // namespace qor
