/*
 * Checks typed lengths against the artboard bound and words the limits for messages. A typed
 * length is multiplied by the drawing scale factor to be tested, and the bound is divided by it to
 * be shown, so test and text agree. The factor is asked for at each use, so a changed scale counts
 * at once.
 */
#include "core/value_bounds.h"

#include "core/document_units.h"
#include "core/drawing_scale.h"
#include "core/global_settings.h"
#include "core/measurement_format.h"

#include <cmath>
#include <cstdio>

namespace qor {

namespace {
double factor() { return drawingScaleFactor(); }
}  // namespace

bool isScaledLengthWithinBounds(double typedPoints) {
    return std::isfinite(typedPoints) && isWithinArtboard(typedPoints * factor());
}

std::string largestScaledLength() {
    return formatWithUnit(kMaxCoordinate / factor(), scaleUnits(), documentRulerUnits());
}

std::string scaledLengthRange(bool negativeToo) {
    const std::string largest = largestScaledLength();
    const std::string least = negativeToo ? formatWithUnit(-kMaxCoordinate / factor(), scaleUnits(), documentRulerUnits())
                                          : formatWithUnit(0, scaleUnits(), documentRulerUnits());
    return "between " + least + " and " + largest;
}

std::string pointLengthRange() { return "between 0 pt and " + boundText(kMaxCoordinate) + " pt"; }

std::string angleRange() {
    return "between -" + boundText(kMaxAngle) + "\xC2\xB0 and " + boundText(kMaxAngle) + "\xC2\xB0";
}

std::string boundText(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", v);
    // 360 prints as "360.000000"; zeros go only as far as the dot, then the dot goes, leaving
    // "360" with its own zero.
    std::string s = buffer;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

bool isScaleUnitsCode(std::string_view code) {
    for (std::string_view c : {"x", "mm", "cm", "m", "in", "ft", "fi"})
        if (code == c) return true;
    return false;
}

}  // namespace qor
