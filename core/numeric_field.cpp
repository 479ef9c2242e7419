#include "core/numeric_field.h"

#include "core/document_units.h"
#include "core/drawing_scale.h"
#include "core/field_values.h"
#include "core/global_settings.h"
#include "core/measurement_format.h"
#include "core/measurement_parse.h"
#include "core/measurement_text.h"
#include "core/value_bounds.h"

#include "platform/framework/alerts.h"
#include "platform/framework/ui/popup_menu.h"
#include "platform/framework/ui/text_field.h"
#include "platform/values/text_lines.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace qor {

namespace {

using Syntax = NumericField::Syntax;
using Digits = NumericField::Digits;

bool isLength(const NumericField& f) { return f.syntax == Syntax::Length || f.syntax == Syntax::StrokeWidth; }

RulerUnitsSource unitsOf(const NumericField& f) {
    return [u = f.syntax == Syntax::StrokeWidth ? RulerUnits::Points : f.documentUnits] { return u; };
}

// An average character of the host's interface text is 0.55 of its size: a field's room (fieldRoom) counts
// characters so wide. A text takes as many of them as it has characters, or more where its glyphs are wider
// (digits are), so that what the field shows fits it as the host lays it out and as it draws it.
constexpr double kAverageCharacter = 0.55;
double characters(const std::string& text) {
    return std::max(static_cast<double>(hdi::core::characterCount(text)),
                    hdi::core::textWidth(text, 1) / kAverageCharacter);
}

bool hostWritesComma() {
    const RealToText writer = hostNumberWriter();
    return writer && writer(12.5, 4).find(',') != std::string::npos;
}

std::string fixedText(double v, int decimals) {
    const int size = std::snprintf(nullptr, 0, "%.*f", decimals, v);
    std::string out(static_cast<std::size_t>(std::max(size, 0)) + 1, '\0');
    std::snprintf(out.data(), out.size(), "%.*f", decimals, v);
    out.resize(static_cast<std::size_t>(std::max(size, 0)));
    return out;
}

// The decimals of the shortest fixed text that reads back as the value.
int shortestDecimals(double v) {
    std::array<char, 400> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::fixed);
    if (ec != std::errc{}) return 0;
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t point = text.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// One unit of the last of `decimals` decimals.
double lastPlace(int decimals) { return std::pow(10.0, -std::max(decimals, 0)); }

// A Number or Angle field's value with `decimals` decimals, and what the field writes after it.
std::string numberText(const NumericField& f, double v, int decimals, bool withWritten = true) {
    if (f.wholeWithin > 0) v = snapToInteger(v, f.wholeWithin);
    std::string text = stripTrailingZeros(fixedText(v, decimals));
    if (text.size() > 1 && text.front() == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
    if (f.hostSeparator && hostWritesComma()) std::replace(text.begin(), text.end(), '.', ',');
    return withWritten ? text + f.written : text;
}

// The decimals a Number or Angle field writes a value with.
int numberDecimals(const NumericField& f, double v) {
    int d = f.whole ? 0 : f.decimals;
    if (std::isfinite(v) && v != 0 && !f.whole) {
        if (f.digits == Digits::Exact) d = std::max(d, shortestDecimals(v));
        else if (f.digits == Digits::WhenSmall && std::fabs(v) < lastPlace(f.decimals)) d = shortestDecimals(v);
        if (f.digits == Digits::Exact && d > f.decimals) {
            // The value's own digits when the usual decimals do not give it back.
            double back = 0;
            if (parseFieldNumber(numberText(f, v, f.decimals, false), back) && back == v) d = f.decimals;
        }
    }
    if (f.room > 0)
        while (d > 0 && characters(numberText(f, v, d)) > static_cast<double>(f.room)) --d;
    return d;
}

// The page length one point of a length field's text stands for.
double scaleOf(const NumericField& f) {
    return f.syntax == Syntax::Length && std::isfinite(f.scale) && f.scale > 0 ? f.scale : 1;
}

// A held value as the field's text shows it: a page length at the drawing scale.
double shownOf(const NumericField& f, double v) { return isLength(f) ? v / scaleOf(f) : v; }

// The decimals of a length shown as `shown` (points, at the drawing scale).
int lengthDecimals(const NumericField& f, double shown) {
    int d = 4;
    if (f.room > 0)
        while (d > 0 && characters(formatWithUnitDecimals(shown, f.unit, unitsOf(f), d)) > static_cast<double>(f.room)) --d;
    return d;
}

// The least value the field shows as other than 0 at the size of `v`, as the text shows it.
double leastShown(const NumericField& f, double v) {
    if (isLength(f)) return lastShownPlace(f.unit, unitsOf(f), lengthDecimals(f, shownOf(f, v)));
    return lastPlace(numberDecimals(f, v));
}

std::vector<std::string> typedSuffixes(const NumericField& f) {
    std::vector<std::string> s = f.suffixes;
    if (!f.written.empty()) s.push_back(f.written);
    if (f.syntax == Syntax::Angle) s.emplace_back("\xC2\xB0");
    return s;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The text of a bound without what the field writes after its numbers: the unit of a length ("0 in" is "0").
std::string boundNumber(const NumericField& f, double bound) {
    const std::string text = fieldText(f, bound);
    if (isLength(f)) {
        const std::size_t blank = text.rfind(' ');
        const bool unit = blank != std::string::npos && blank + 1 < text.size() &&
                          std::all_of(text.begin() + static_cast<std::ptrdiff_t>(blank) + 1, text.end(),
                                      [](char c) { return c >= 'a' && c <= 'z'; });
        return unit ? text.substr(0, blank) : text;
    }
    if (f.written.empty() || text.size() < f.written.size() ||
        text.compare(text.size() - f.written.size(), f.written.size(), f.written) != 0)
        return text;
    return text.substr(0, text.size() - f.written.size());
}

}  // namespace

std::size_t fieldRoom(double width, bool smallText) {
    const double perCharacter = kAverageCharacter * (smallText ? 9 : 10);
    // The text starts 3 in and ends a unit inside the right edge.
    return static_cast<std::size_t>(std::max(0.0, std::floor((width - 4) / perCharacter + 1e-9)));
}

bool fitsRoom(const std::string& text, std::size_t room) { return characters(text) <= static_cast<double>(room); }

std::size_t fieldRoom(const hdi::core::TextField& field) { return fieldRoom(field.frame().width(), field.textStyle() == 10); }

std::size_t fieldRoom(const hdi::core::ComboBox& field) { return fieldRoom(field.frame().width(), false); }

namespace {

bool readAsTyped(const NumericField& f, std::string_view text, double& v, std::string& unit);

// Whether a text gives a width back, at the single precision documents and draw settings keep widths in.
bool givesWidthBack(const NumericField& f, const std::string& text, double width) {
    double back = 0;
    std::string unit;
    return readAsTyped(f, text, back, unit) && static_cast<float>(back) == static_cast<float>(width);
}

// A stroke width with the decimals it needs beyond four, when a text of up to eight gives it back and fits the
// field: 0.12345 pt shows as "0.12345 pt", so that its text reads back the width it holds. None otherwise.
std::optional<std::string> widthWithItsDigits(const NumericField& f, double width) {
    const double inUnit = width / (f.unit == "mm" ? pointsPerMillimeter : 1);
    if (!std::isfinite(inUnit) || std::fabs(inUnit) >= 1e9) return std::nullopt;
    for (int d = 5; d <= 8; ++d) {
        std::string text = stripTrailingZeros(fixedText(inUnit, d)) + " " + f.unit;
        if (hostWritesComma()) std::replace(text.begin(), text.end(), '.', ',');
        if (f.room > 0 && characters(text) > static_cast<double>(f.room)) return std::nullopt;
        if (givesWidthBack(f, text, width)) return text;
    }
    return std::nullopt;
}

// Whether a length field's text reads as no length.
bool readsAsZero(const NumericField& f, const std::string& text) {
    double v = 0;
    return parseMeasurement(text, v, f.unit, unitsOf(f)) && v == 0;
}

}  // namespace

std::string fieldText(const NumericField& f, double value) {
    if (isLength(f)) {
        const double shown = shownOf(f, value);
        const int decimals = lengthDecimals(f, shown);
        std::string text = formatWithUnitDecimals(shown, f.unit, unitsOf(f), decimals);
        // A length kept below the least step shown (at a drawing scale that enlarges the page) never shows as 0:
        // with the decimals that show its first digit, where they fit.
        if (f.syntax == Syntax::Length && value != 0 && std::isfinite(value))
            for (int d = std::max(decimals, 4) + 1; d <= 12 && readsAsZero(f, text); ++d) {
                std::string more = formatWithUnitDecimals(shown, f.unit, unitsOf(f), d);
                if (f.room > 0 && characters(more) > static_cast<double>(f.room)) break;
                text = std::move(more);
            }
        if (f.syntax == Syntax::StrokeWidth && value != 0 && std::isfinite(value) && !givesWidthBack(f, text, value))
            if (std::optional<std::string> exact = widthWithItsDigits(f, value)) text = std::move(*exact);
        return text;
    }
    return numberText(f, value, numberDecimals(f, value));
}

namespace {

// Whether a value is too small for the field to hold: below the least its text shows, within the single precision
// records and documents keep values in (0.0001 mm kept as a single is that step, not below it). A length's page length
// counts too: at a drawing scale whose least shown step stands for more than that on the page (1:0.00015, where
// 0.0001 in shown is 48 pt), a length typed below the step is kept as typed, and only one too small to show on the
// page as well is 0.
bool belowLeastShown(const NumericField& f, double v) {
    double least = leastShown(f, v) * (1 - 1e-6);
    if (f.syntax == Syntax::Length) least *= std::min(scaleOf(f), 1.0);
    return std::fabs(v) < least;
}

}  // namespace

double asShown(const NumericField& f, double value) {
    // A count is whole or out of range: it is never rounded to one.
    if (!std::isfinite(value) || value == 0 || f.whole) return value;
    if (belowLeastShown(f, value)) return 0;
    // A value a field shows whole is that whole number (44.99999 shows as 45).
    if (!isLength(f) && f.wholeWithin > 0) value = snapToInteger(value, f.wholeWithin);
    if (value == 0) return 0;
    const std::string text = fieldText(f, value);
    if (f.lowIncluded && std::isfinite(f.low) && text == fieldText(f, f.low)) return f.low;
    if (f.highIncluded && std::isfinite(f.high) && text == fieldText(f, f.high)) return f.high;
    return value;
}

bool withinRange(const NumericField& f, double value) {
    if (!std::isfinite(value)) return false;
    if (f.whole && value != std::trunc(value)) return false;
    const std::string text = fieldText(f, value);
    if (f.lowIncluded ? value < f.low : (value <= f.low || text == fieldText(f, f.low))) return false;
    if (f.highIncluded ? value > f.high : (value >= f.high || text == fieldText(f, f.high))) return false;
    return true;
}

FieldValue fieldValue(const NumericField& f, double value) {
    const double held = asShown(f, value);
    return {held, fieldText(f, held), {}};
}

FieldValue fieldValue(const NumericField& f, double value, const FieldValue& before) {
    FieldValue v = fieldValue(f, value);
    if (v.value == before.value && v.text == before.text) v.typed = before.typed;
    return v;
}

std::string typedWithUnit(const NumericField& f, const std::string& typed) {
    if (!isLength(f) || typed.empty() || !isPlainNumber(typed)) return typed;
    // What the field writes after a number: " pt" after "0" in "0 pt"; nothing in feet and inches.
    const std::string zero = fieldText(f, 0), number = boundNumber(f, 0);
    if (zero.size() <= number.size() || zero.compare(0, number.size(), number) != 0) return typed;
    return typed + zero.substr(number.size());
}

namespace {

// The number a text gives as it stands, before the field's least shown value and its range; false when it gives
// none. `unit`: the unit a stroke width is shown in from then on.
bool readAsTyped(const NumericField& f, std::string_view text, double& v, std::string& unit) {
    unit = f.unit;
    switch (f.syntax) {
    case Syntax::Number: return parseFieldNumber(text, v, typedSuffixes(f));
    case Syntax::Angle: return parseAngle(text, v);
    case Syntax::Length: return parseMeasurement(text, v, f.unit, unitsOf(f));
    case Syntax::StrokeWidth: {
        bool metric = f.unit == "mm";
        if (!parseStrokeWidth(text, v, metric)) return false;
        unit = metric ? "mm" : "pt";
        return true;
    }
    }
    return false;
}

}  // namespace

bool textGivesBack(const NumericField& f, std::string_view text, double value) {
    double v = 0;
    std::string unit;
    return readAsTyped(f, text, v, unit) && v * scaleOf(f) == value;
}

FieldReading readField(const NumericField& f, std::string_view text) {
    FieldReading r;
    double v = 0;
    const bool read = readAsTyped(f, text, v, r.unit);
    std::optional<double> large;
    if (!read) {
        if (isLength(f)) {
            large = lengthTooLargeToRead(text, f.unit, unitsOf(f));
            const std::string typed = lengthUnitOf(text);
            if (large && f.syntax == Syntax::StrokeWidth && (typed == "mm" || typed == "pt")) r.unit = typed;
        } else {
            large = numberTooLargeToRead(text, typedSuffixes(f));
        }
    }
    if (!read && !large) return r;
    NumericField shown = f;
    shown.unit = r.unit;
    // What the text gives is a length at the drawing scale: the field holds the page length it stands for.
    if (read) v *= scaleOf(f);
    v = read ? asShown(shown, v) : *large * scaleOf(f);
    r.typed = v;
    if (read && withinRange(shown, v)) {
        r.outcome = FieldReading::Outcome::Taken;
        r.value = v;
        return r;
    }
    r.outcome = FieldReading::Outcome::OutOfRange;
    r.value = std::clamp(std::isnan(v) ? 0.0 : v, f.low, f.high);
    if (f.whole) r.value = std::clamp(std::trunc(r.value), std::ceil(f.low), std::floor(f.high));
    return r;
}

FieldReading readField(const NumericField& f, std::string_view text, const FieldValue& kept) {
    if (!kept.text.empty() && text == kept.text) {
        FieldReading r;
        r.outcome = FieldReading::Outcome::Taken;
        r.value = r.typed = kept.value;
        r.unit = f.unit;
        return r;
    }
    return readField(f, text);
}

std::string rangeMessage(const NumericField& f) {
    std::string text = f.range;
    if (text.find("{low") != std::string::npos) {
        text = replaced(text, "{low:n}", boundNumber(f, f.low));
        text = replaced(text, "{low}", fieldText(f, f.low));
    }
    if (text.find("{high") != std::string::npos) {
        text = replaced(text, "{high:n}", boundNumber(f, f.high));
        text = replaced(text, "{high}", fieldText(f, f.high));
    }
    return text;
}

std::string problemMessage(const NumericField& f, const FieldReading& reading) {
    switch (reading.outcome) {
    case FieldReading::Outcome::Taken: return {};
    case FieldReading::Outcome::Unreadable: return f.invalid;
    case FieldReading::Outcome::OutOfRange: break;
    }
    NumericField shown = f;
    shown.unit = reading.unit;
    return rangeMessage(shown);
}

bool tellProblem(const NumericField& f, const FieldReading& reading) {
    if (reading.taken()) return true;
    hdi::core::showAlert(problemMessage(f, reading));
    return false;
}

std::optional<double> steppedValue(const NumericField& f, double value, double step) {
    const double v = asShown(f, value + step);
    if (withinRange(f, v)) return v;
    // A value a moved bound left outside the range steps towards it: to the bound, when one step falls short.
    if (std::isfinite(value) && value > f.high && step < 0 && f.highIncluded && v > f.high) return f.high;
    if (std::isfinite(value) && value < f.low && step > 0 && f.lowIncluded && v < f.low) return f.low;
    return std::nullopt;
}

NumericField scaledLengthField(std::size_t room, bool negativeToo, std::string invalid, std::string range) {
    NumericField f;
    f.syntax = Syntax::Length;
    f.unit = scaleUnits();
    f.documentUnits = documentRulerUnits();
    f.scale = drawingScaleFactor();
    f.high = kMaxCoordinate;
    f.low = negativeToo ? -f.high : 0;
    f.room = room;
    f.invalid = std::move(invalid);
    f.range = std::move(range);
    return f;
}

NumericField angleField(std::size_t room, std::string invalid, std::string range) {
    NumericField f;
    f.syntax = Syntax::Angle;
    f.low = -kMaxAngle;
    f.high = kMaxAngle;
    f.decimals = 5;
    f.wholeWithin = 1e-4;
    f.written = "\xC2\xB0";
    f.room = room;
    f.invalid = std::move(invalid);
    f.range = std::move(range);
    return f;
}

}  // namespace qor
