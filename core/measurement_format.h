#pragma once
// Writing numbers, lengths and angles for fields, readouts, host actions and presets.
//
// Numbers go through the host's real-to-text conversion so that they follow its decimal separator.
// Lengths are given in points; the drawing scale is the caller's business. No text written here ever
// reads "-0": a value that rounds to zero is written without a sign.

#include "core/measurement_units.h"

#include <string>
#include <string_view>

namespace qor {

// The host's real-to-text conversion: at most `precision` decimals, trailing zeros dropped (29 gives
// "29", 2.5 gives "2.5"). A null pointer stands for "the host suites are not acquired yet".
using RealToText = std::string (*)(double value, int precision);

// The conversion as the host performs it with its "." separator.
std::string hostRealToText(double value, int precision);

// The conversion the formatters use when the caller names none: the one switch between the plug-in's
// texts and the host. It gives hostRealToText; wired to the platform it gives the user suite's
// real-to-text once start-up has acquired it, and null before.
RealToText hostNumberWriter();

// A plain number with at most `precision` decimals. With the host conversion: min(precision, 4), the
// precision read as an unsigned 16-bit number (so a negative one means 4). Without it: fixed notation
// with min(precision, 8) decimals, or the default number format for a negative precision.
std::string numberToText(double value, int precision, RealToText realToText = hostNumberWriter());

// A length in a display unit with its suffix ("1 in", "12.7 mm", "2p6.5", "8' 4\""). Unit codes: "" and
// "x" the document's ruler unit; "pt", "in" (or the inch mark), "ft", "mm", "cm", "m", "yd", "fi" (feet
// and inches); any other code points. Up to 4 decimals; the host's decimal separator.
std::string formatWithUnit(double points, std::string_view unitCode, RulerUnits documentUnits,
                           RealToText realToText = hostNumberWriter());
std::string formatWithUnit(double points, std::string_view unitCode, const RulerUnitsSource& documentUnits,
                           RealToText realToText = hostNumberWriter());

// The same with at most `decimals` decimals (0 to 4 for a field with no room for four; up to 20 for a text that
// must read back as the length).
std::string formatWithUnitDecimals(double points, std::string_view unitCode, const RulerUnitsSource& documentUnits,
                                   int decimals, RealToText realToText = hostNumberWriter());
// One unit of the last decimal a length shows in the unit with `decimals` decimals, in points: the least length
// it shows as other than 0 (0.0001 mm, 0.0001 in for feet and inches, 0.0001 pt for picas).
double lastShownPlace(std::string_view unitCode, const RulerUnitsSource& documentUnits, int decimals = 4);

// An angle text ending in the degree sign: snapped to a whole number within `tolerance` (when not 0),
// written by the host with `precision`, needless zeros dropped. Angle fields use (5, 0.0001).
std::string formatNumber(double value, int precision, double tolerance,
                         RealToText realToText = hostNumberWriter());

// Drops the "0"s at the end of a text holding "." or "," (never its first character), then a separator
// left at the end: "2.500" gives "2.5", "3.000" gives "3", "100" stays.
std::string stripTrailingZeros(std::string_view text);

// The nearest whole number (halves away from zero) when the value lies within `tolerance` of it.
double snapToInteger(double value, double tolerance);

}  // namespace qor
