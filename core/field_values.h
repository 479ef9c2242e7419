#pragma once
// The readings beneath the numeric field kind (core/numeric_field.h), which owns the rules: what a typed length or
// width gives as a field holds it, numbers too large for the readers, and numbers for labels.
//
// Lengths and stroke widths are shown with four decimals of the field's unit, far below anything drawn: a
// length below the least that shows would read "0 pt" (or twice what it is) while the field held something else,
// so it is taken as 0, and refused wherever 0 is (a length typed at a drawing scale that enlarges the page is kept
// while its page length shows). A number too large for the readers (13 digits and more) is a
// number all the same, beyond every field's range.

#include "core/measurement_format.h"
#include "core/measurement_units.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

// A length typed into a field that shows it in `unitCode` (parseMeasurement with that default unit), as a length
// field (core/numeric_field.h) holds it before its range: a length the field would show as 0 is 0. False for a
// text that does not read.
bool readFieldLength(std::string_view text, double& points, std::string_view unitCode,
                     const RulerUnitsSource& documentUnits);
bool readFieldLength(std::string_view text, double& points, std::string_view unitCode, RulerUnits documentUnits);

// A length in the drawing scale's units (before the drawing scale is applied), as the length fields read it.
bool readScaledLength(std::string_view text, double& points);

// A stroke width typed into a width field (parseStrokeWidth); a width that shows as 0 in the unit it is then shown
// in is 0. A text that does not read changes neither output.
bool readStrokeWidth(std::string_view text, double& points, bool& metric);

// A number as a field shows it: with four decimals when they give it back, else with the digits it needs (the
// shortest text that gives it back), never with an exponent; the host's decimal separator.
std::string numberWithDigitsItNeeds(double value, RealToText realToText = hostNumberWriter());

// A length as a recording keeps it in `unitCode` (formatWithUnit's unit codes): with four decimals when they read
// back as the length (readFieldLength), else with the fewest more that do, or, where no text in the unit gives
// back the very same double, that come within a few units of its last place.
std::string lengthWithDigitsItNeeds(double points, std::string_view unitCode, const RulerUnitsSource& documentUnits);

// A number as a label or a field shows it, with at most `decimals` decimals (numberToText), or with the digits it
// needs where the value lies below the last decimal shown, which would show it as 0 or as another number (a
// drawing scale of 1 : 0.00001 or 1 : 0.00005, a scale of 0.001%).
std::string numberNotShownAsZero(double value, int decimals = 4, RealToText realToText = hostNumberWriter());

// A text that is one plain number (blanks around it, "," for the point, an exponent, one of `suffixes` after it)
// too large for the readers, which refuse it: that number, or an infinity of its sign beyond what a double holds.
// None for any other text, a readable number included.
std::optional<double> numberTooLargeToRead(std::string_view text, std::initializer_list<std::string_view> suffixes = {});
std::optional<double> numberTooLargeToRead(std::string_view text, const std::vector<std::string>& suffixes);

// A text that is one plain number with a unit of length after it, or none (the field's `unitCode` then), whose
// length is too large for the readers: that length in points, or an infinity of its sign. No unit is smaller than
// a point, so such a length lies beyond every length field's range. None for any other text, a readable length
// included.
std::optional<double> lengthTooLargeToRead(std::string_view text, std::string_view unitCode,
                                           const RulerUnitsSource& documentUnits);
std::optional<double> lengthTooLargeToRead(std::string_view text, std::string_view unitCode, RulerUnits documentUnits);

// readScaledLength, or else the length too large to read that the text gives (lengthTooLargeToRead), for a field
// whose range handling then tells it as beyond its range. False for a text that gives no length.
bool readScaledLengthOrTooLarge(std::string_view text, double& points);

}  // namespace qor
