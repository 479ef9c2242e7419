#pragma once
// The number bounds (platform/values/number_bounds.h) as the plug-in's readers apply them: lengths with the
// drawing scale in force, and the texts that tell the user what a field takes.

#include "platform/values/number_bounds.h"

#include <string>
#include <string_view>

namespace qor {

using hdi::core::isUsableAngle;
using hdi::core::isUsableCount;
using hdi::core::isUsableRatio;
using hdi::core::isWithinArtboard;
using hdi::core::kMaxAngle;
using hdi::core::kMaxCoordinate;
using hdi::core::kMaxRatio;
using hdi::core::kMaxRepeatCount;

// A length as a field reads it (points, before the drawing scale): within the artboard's bound once the
// scale factor in force is applied, so that a large drawing scale still takes large lengths.
bool isScaledLengthWithinBounds(double typedPoints);

// The largest length a field takes, in the scale units: the bound with the drawing scale undone.
std::string largestScaledLength();
// What a length field takes, in the scale units: "between -352.7778 m and 352.7778 m", or from 0 when
// `negativeToo` is false.
std::string scaledLengthRange(bool negativeToo);
// The same for a length the drawing scale does not apply to (a stroke width), in points.
std::string pointLengthRange();
// "between -360° and 360°".
std::string angleRange();
// A bound written plainly, without exponent: 1000000, 0.000001.
std::string boundText(double v);

// The display unit codes of scaled measurements: "x" (the document's ruler units), "mm", "cm", "m", "in",
// "ft" and "fi".
bool isScaleUnitsCode(std::string_view code);

}  // namespace qor
