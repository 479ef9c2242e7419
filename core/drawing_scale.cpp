/*
 * Decides whether CADtools' scale or the plain ratio is in force, words it for labels, and shows
 * page lengths at that scale by dividing them by the factor. The overloads without a settings
 * argument first copy gGlobals into a DrawingScaleSettings, so the decision and the wording work
 * on plain values. The length functions read gGlobals at each call, so a new scale or unit shows
 * in the next text.
 */
#include "core/drawing_scale.h"

#include "core/document_units.h"
#include "core/field_values.h"
#include "core/global_settings.h"
#include "core/value_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace qor {

namespace {

// Numbers as the host writes them with precision 4 (a ratio too small for that with the digits it needs); before
// the suites exist, the default number format.
std::string number(double value, RealToText realToText) {
    if (realToText) return numberNotShownAsZero(value, 4, realToText);
    char buffer[64];
    // Six significant digits at most: 0.00005 gives 5e-05 and 1234567 gives 1.23457e+06.
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

std::string_view unitName(std::string_view code) {
    if (code == "mm") return "millimeters";
    if (code == "cm") return "centimeters";
    if (code == "m") return "meters";
    if (code == "in") return "inches";
    if (code == "ft") return "feet";
    if (code == "fi") return "feet/inches";
    return {};
}

// The tolerance is relative, so factors that differ only by rounding match at any size; near 1/48
// it is about 2e-11. An infinity or NaN matches nothing, which covers 1 / scaleRatio for a ratio
// of 0.
bool sameFactor(double a, double b) {
    return std::isfinite(a) && std::isfinite(b) && std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b));
}

DrawingScaleSettings globalSettings() {
    DrawingScaleSettings s;
    s.cadValid = gGlobals.cadValid;
    s.useCADtoolsScale = gGlobals.useCADtoolsScale;
    s.cadScaleName = gGlobals.cadScaleName;
    s.cadScaleValue1 = gGlobals.cadScaleValue1;
    s.cadScaleUnits1 = gGlobals.cadScaleUnits1;
    s.cadScaleSeparator = gGlobals.cadScaleSeparator;
    s.cadScaleValue2 = gGlobals.cadScaleValue2;
    s.cadScaleUnits2 = gGlobals.cadScaleUnits2;
    s.cadScaleFactor = gGlobals.cadScaleFactor;
    s.scaleFactor = gGlobals.scaleFactor;
    s.scaleRatio = gGlobals.scaleRatio;
    s.scaleUnits = scaleUnits();
    return s;
}

}  // namespace

// With useCADtoolsScale off, a factor of 0.02 from CADtools counts as its scale beside a stored
// ratio of 1, but beside a ratio of 50 it equals 1 / 50 and is told as the ratio.
bool cadScaleInForce(const DrawingScaleSettings& s) {
    if (!s.cadValid) return false;
    if (s.useCADtoolsScale) return true;
    // "Load CADtools projection" adopts the scale too; a factor that is the ratio's is told as the ratio.
    return sameFactor(s.scaleFactor, s.cadScaleFactor) && !sameFactor(s.scaleFactor, 1 / s.scaleRatio);
}

bool cadScaleInForce() { return cadScaleInForce(globalSettings()); }

std::string describeDrawingScale(const DrawingScaleSettings& s, RealToText realToText) {
    std::string text;
    if (cadScaleInForce(s)) {
        text = "CADscale: ";
        if (!s.cadScaleName.empty()) text += s.cadScaleName + ", ";
        text += number(s.cadScaleValue1, realToText) + s.cadScaleUnits1;
        text += s.cadScaleSeparator + number(s.cadScaleValue2, realToText) + s.cadScaleUnits2 + " (1:";
        text += numberToText(1 / s.scaleFactor, 2, realToText) + ")";
    } else {
        // As the Preferences dialog's field shows it, so that the label reads back the ratio in force.
        NumericField field = scaleRatioField();
        field.hostSeparator = false;
        std::string ratio = fieldText(field, s.scaleRatio);
        // Writing 12.5 probes the writer's decimal separator: a comma there turns the ratio's
        // point into one. Without a writer the point stays.
        if (realToText && realToText(12.5, 4).find(',') != std::string::npos)
            std::replace(ratio.begin(), ratio.end(), '.', ',');
        text = "Ratio 1:" + ratio;
    }
    if (s.scaleUnits == "x") {
        text += ", document ruler units";
    } else if (const std::string_view name = unitName(s.scaleUnits); !name.empty()) {
        text += "\nShown as ";
        text += name;
    }
    return text;
}

std::string describeDrawingScale() { return describeDrawingScale(globalSettings()); }

NumericField scaleRatioField() {
    NumericField f;
    f.low = 1 / kMaxRatio;
    f.high = kMaxRatio;
    f.digits = NumericField::Digits::Exact;
    f.room = fieldRoom(kScaleRatioFieldWidth, false);
    f.invalid = "Please enter a valid scale ratio.";
    f.range = "The scale ratio must be a number from {low} to {high}.";
    return f;
}

// No display unit stored means the document's own.
std::string scaleUnits() { return gGlobals.scaleUnits.empty() ? "x" : gGlobals.scaleUnits; }

double drawingScaleFactor() { return isUsableRatio(gGlobals.scaleFactor) ? gGlobals.scaleFactor : 1; }

// At a factor of 1/48, 72 points on the page become 3456 points, shown as 48 inches when the unit
// is "in".
std::string scaledLengthText(double pagePoints) {
    return formatWithUnit(pagePoints / drawingScaleFactor(), scaleUnits(), documentRulerUnits());
}

// Passes documentRulerUnits itself, not its result: the callee takes a source and calls it when it
// needs the ruler units.
std::string scaledLengthTextWithDigitsItNeeds(double pagePoints) {
    return lengthWithDigitsItNeeds(pagePoints / drawingScaleFactor(), scaleUnits(), documentRulerUnits);
}

}  // namespace qor
