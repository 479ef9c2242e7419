#pragma once
// Reading lengths, angles and plain numbers typed into fields or stored as text.
//
// Lengths come out in points (1/72 inch); the drawing scale is the caller's business. Every reader
// returns false for text it cannot read, including texts that would give NaN, an infinity or a number
// larger than any field takes (a coordinate at the smallest drawing scale, 1e12), and then leaves `out`
// unchanged. The bound of each field, with the drawing scale applied, is the caller's (core/value_bounds.h).
//
// The default unit says what a bare number is in: "x" is the document's ruler unit, the empty text means
// "not a length", anything else is a unit suffix ("mm", "in", "ft", "p", ...).
//
// parseValueWithUnit and parseMeasurement read what a user types into a field: a number may carry an
// exponent ("2.5e-1in"), and characters left over after a value's number and unit leave the whole text
// unread ("20 pt10", "15 qq", "1.2.3"). parseFieldNumber reads a plain number typed into a field with the
// same care. parseNumber and parsePoints, which read stored texts, ignore what follows the number.

#include "core/measurement_units.h"

#include "platform/values/number_bounds.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

// No field takes a number larger than a coordinate at the smallest drawing scale; anything beyond is not a
// reading of what the user meant (and keeps 1e300 from reaching any reader).
inline constexpr double kLargestReading = hdi::core::kMaxCoordinate * hdi::core::kMaxRatio;

// A plain number: "," counts as the decimal point; leading blanks are skipped and trailing characters
// ignored ("12abc" is 12).
bool parseNumber(std::string_view text, double& out);

// "12pt", "12 pt" or a plain number.
bool parsePoints(std::string_view text, double& out);

// A plain number typed into a field, and nothing else: blanks around it are allowed, "," counts as the decimal
// point and an exponent is part of the number ("2.5e-1"). One of `suffixes` may follow it, after blanks or
// not and compared without case, as the field shows its value ("45°", "100%", "2 mm"); `suffix` then
// receives the one found, and the empty text when there is none. Any other text left over leaves the whole
// text unread ("15 qq", "1.2.3", "1:48", "30+5").
bool parseFieldNumber(std::string_view text, double& out, std::initializer_list<std::string_view> suffixes = {},
                      std::string* suffix = nullptr);
bool parseFieldNumber(std::string_view text, double& out, const std::vector<std::string>& suffixes,
                      std::string* suffix = nullptr);

// An angle typed into a field, in degrees: the syntax of parseMeasurement for a text that is no length, with
// degree signs where operands end ("45°", "30° + 5°", "-1/2", "1e-2"). A unit of length, the inch mark or
// the apostrophe makes it no angle ("5in", "5cm", "1'-6\"", "12pt").
bool parseAngle(std::string_view text, double& out);

// "3/4", a mixed number ("1 1/2", "1-1/2") or a plain number. A minus sign on the whole number covers
// the fraction: "-1 1/2" is -1.5. A zero divisor fails.
bool parseFraction(std::string_view text, double& out);

// One number with an optional unit suffix: "5 mm", "1.5\"", "2 ft 6", "2'6\"", "3p6", "-2p6". Only picas and
// feet take a second number, in points or inches ("3p6pt", "2ft6in"); a degree sign makes it no length. Blanks
// may stand between the parts, never inside a number or a unit ("2.5 3", "5 m m" are no length).
bool parseValueWithUnit(std::string_view text, double& out, std::string_view defaultUnit, RulerUnits documentUnits);
bool parseValueWithUnit(std::string_view text, double& out, std::string_view defaultUnit,
                        const RulerUnitsSource& documentUnits);

// The full field syntax: a value with a unit, a fraction or mixed number ("3/4in", "1 1/2in"), or two
// values joined by one of "+", "-", "*", "/" ("10mm+5", "2in*3", "12in/2", "1in + 1/2in").
// A plain-number operand of "+" or "-" counts as points, so "10mm+5" is 10 mm plus 5 pt; a leading
// minus sign counts as an operator, so "-5+3" fails. A "-" between a feet part and an inch part is the
// separator of one length: "1'-6\"", "1ft-6in" and "1'-6" are 18 inches, "-1'-6\"" is -18 inches. With an
// empty default unit the operands are numbers, each of which may carry a unit of length that is ignored
// ("12pt", "1 1/2in"). A leading "-" is the sign of a fraction ("-1/2in"), the "+" or "-" of an exponent is
// part of its number ("1e-7"). A degree sign is allowed where an operand ends ("30° + 5°") in a text that is no
// length, and makes a length unreadable ("45°" with a default unit). A blank separates and is never dropped:
// two numbers with only a blank between them are no reading ("2.5 3", "1 6", "5 e2"), but a whole number and
// its fraction ("1 1/2in"), a number and its unit ("5 mm") and feet and inches ("2' 6 1/2\"", "2 ft 6") are.
bool parseMeasurement(std::string_view text, double& out, std::string_view defaultUnit, RulerUnits documentUnits);
bool parseMeasurement(std::string_view text, double& out, std::string_view defaultUnit,
                      const RulerUnitsSource& documentUnits);

// The unit a length text is written in, the way the text names it: "in", "cm", "mm", "m", "yd", "pt", "px",
// "ft", "fi" (feet and inches: "1'-6\"", "2 ft 6", "2' 6 1/2\"") or "p" (picas: "3p", "3p6"). Empty when
// it names none ("12", "1e1", "12-2") or more than one ("1in + 2cm"). Marks count as "in" and "ft".
std::string lengthUnitOf(std::string_view text);

// A stroke width typed into a field that shows it in millimetres when `metric` is on, else in points: the
// syntax of parseMeasurement ("1 1/2pt", "1/2in", "30+5"), a bare number in the unit shown. A text ending in
// "mm" or "pt" switches `metric` to that unit; a text that cannot be read changes neither output.
bool parseStrokeWidth(std::string_view text, double& points, bool& metric);

}  // namespace qor
