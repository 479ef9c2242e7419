#pragma once
// The one kind of numeric field. Every field of the plug-in that takes a number (a length, a width, an angle, a
// count, a ratio) is described by a NumericField and reads, bounds, shows and steps its number through the
// functions below, so that no field keeps a rule of its own:
// - text that gives no number is told with the field's "valid" message; a number out of the field's range,
//   however long (one too long for the readers included), with its range message, and is then refused or, in a
//   field that clamps, brought to the bound; nothing changes without a word;
// - the field shows a value with the decimals it has room for within its width; a value below the least one it
//   can show is 0 (refused where 0 is), whichever way the value arrives (typed, stepped, stored), unless it is a
//   length whose page length the unit shows: at a drawing scale whose least shown step stands for more, the length
//   typed is kept and shown with the field's decimals (0.0000833 in at 1:0.00015 is 40 pt, shown "0.0001 in");
// - the range message names the bounds as the field shows them, and a bound typed as shown is that bound.

#include "core/measurement_units.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hdi::core {
class TextField;
class ComboBox;
}  // namespace hdi::core

namespace qor {

struct NumericField {
    enum class Syntax {
        Number,       // a plain number, one of `suffixes` (or `written`) allowed after it
        Angle,        // degrees, with fractions, one operator and degree signs (parseAngle)
        Length,       // a length in points (parseMeasurement), a bare number in `unit`
        StrokeWidth,  // a width in points shown in `unit` ("mm" or "pt"); a unit typed switches it
    };
    // How a Number or Angle field writes its value.
    enum class Digits {
        Decimals,   // at most `decimals` decimals
        WhenSmall,  // so, but a value below the last of them with the digits it needs
        Exact,      // the shortest text that gives the value back
    };

    Syntax syntax = Syntax::Number;
    std::vector<std::string> suffixes;  // Number: what may follow the number as typed ("px")
    std::string unit;                   // Length: a display unit code (formatWithUnit's); StrokeWidth: "mm" or "pt"
    RulerUnits documentUnits = RulerUnits::Points;  // Length: the document's units, for the unit "x"
    // Length: the page length one point of the text stands for (the drawing scale's factor). The field holds, bounds
    // and reads page lengths; its text shows them divided by this.
    double scale = 1;
    bool whole = false;                 // a count: a number with a fraction is out of range

    // The range, in what the field reads (points for lengths and widths); each bound kept or not.
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    bool lowIncluded = true, highIncluded = true;
    bool clamps = false;  // a number out of range is brought to the nearest bound (told all the same)

    int decimals = 4;
    Digits digits = Digits::Decimals;
    double wholeWithin = 0;     // Number and Angle: shown whole within this distance of a whole number
    std::string written;        // Number and Angle: written after the number ("°", "%"), and taken when typed
    bool hostSeparator = true;  // Number and Angle: the host's decimal separator (else ".")
    std::size_t room = 0;       // characters the field shows (fieldRoom); 0: no limit

    std::string invalid;  // for text that gives no number
    // For a number out of range: "{low}" and "{high}" stand for the bounds as the field shows them, "{low:n}" and
    // "{high:n}" for the same without what the field writes after its numbers.
    std::string range;
};

// What a field holds: its value and the text written for it. While the field still shows that text it reads as
// that value, whatever digits the text leaves out (a length the page length it stands for, whatever drawing scale
// or units the text was written at: a field holding a length writes it again when they change).
struct FieldValue {
    double value = 0;
    std::string text;
    // The text the user typed for the value, which the field then wrote as it shows it ("0.000375" shown as
    // "0.0004 in"): what a recorded action shows. Empty for a value the plug-in wrote.
    std::string typed;
};

struct FieldReading {
    enum class Outcome { Taken, Unreadable, OutOfRange };
    Outcome outcome = Outcome::Unreadable;
    // Taken: the value as the field holds it. OutOfRange: the bound nearest to the number typed (what a field
    // that clamps takes).
    double value = 0;
    // The number the text gives, as the field holds it, before its range: an infinity for one too long to read.
    double typed = 0;
    // StrokeWidth: the unit the width is shown in from then on ("mm" or "pt").
    std::string unit;
    bool taken() const { return outcome == Outcome::Taken; }
};

// The characters a field `width` units wide shows from its left margin to its right edge, in the small text
// (text style 10) or the regular one: average characters of the host's face, a text taking as many as its width.
std::size_t fieldRoom(double width, bool smallText);
std::size_t fieldRoom(const hdi::core::TextField& field);
std::size_t fieldRoom(const hdi::core::ComboBox& field);

// Whether a text fits a field's room (fieldRoom): as the host lays it out and as it draws its glyphs.
bool fitsRoom(const std::string& text, std::size_t room);

// The text the field shows for a value.
std::string fieldText(const NumericField& f, double value);
// The value the field holds for a value that arrives: one below the least it shows is 0 (a length only when its page
// length is below that as well), one shown as a bound the field keeps is that bound. Anything else is kept as it is.
double asShown(const NumericField& f, double value);
// Whether the field takes a value as it holds it (asShown): within its bounds, and not shown as a bound it
// excludes.
bool withinRange(const NumericField& f, double value);
// A value for the field: as it holds it (asShown), with its text.
FieldValue fieldValue(const NumericField& f, double value);
// The same for a field that held `before`: the text typed for it is kept while the value and its text stay the same
// (a field written again at the same drawing scale and units).
FieldValue fieldValue(const NumericField& f, double value, const FieldValue& before);
// A text typed into a length field as a recorded action keeps it: a bare number with the field's unit written after
// it ("0.000375" in inches is "0.000375 in"); any other text as typed.
std::string typedWithUnit(const NumericField& f, const std::string& typed);

// What a text typed into the field gives.
FieldReading readField(const NumericField& f, std::string_view text);
// The same for a field that holds `kept`: its text reads as its value.
FieldReading readField(const NumericField& f, std::string_view text, const FieldValue& kept);

// Whether a text, read as it stands (before the least value the field shows and its range), gives exactly
// `value`: a text that does not is written again as the field shows the value it holds.
bool textGivesBack(const NumericField& f, std::string_view text, double value);

// The range message with the bounds filled in.
std::string rangeMessage(const NumericField& f);
// The message for a reading that was not taken (the "valid" one or the range one); empty for one taken.
std::string problemMessage(const NumericField& f, const FieldReading& reading);
// Tells the user, with an alert, why a reading was not taken; true when it was.
bool tellProblem(const NumericField& f, const FieldReading& reading);

// The value one step from `value` (the step signed), as the field holds it; none when it would leave the range.
std::optional<double> steppedValue(const NumericField& f, double value, double step);

// Builders of the kinds most fields are.
// A length typed at the drawing scale in force and in its units (`scaleUnits`), held as the page length it stands
// for, within the artboard's bound: between minus and plus that bound, or from 0 when `negativeToo` is false.
NumericField scaledLengthField(std::size_t room, bool negativeToo, std::string invalid, std::string range);
// An angle in degrees within the angle bound, shown with five decimals, whole within 0.0001, with the degree sign.
NumericField angleField(std::size_t room, std::string invalid, std::string range);

}  // namespace qor
