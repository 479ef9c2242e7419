#include "core/field_values.h"

#include "core/document_units.h"
#include "core/drawing_scale.h"
#include "core/measurement_parse.h"
#include "core/measurement_text.h"
#include "core/numeric_field.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace qor {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

RulerUnitsSource fixed(RulerUnits units) {
    return [units] { return units; };
}

}  // namespace

bool readFieldLength(std::string_view text, double& points, std::string_view unitCode,
                     const RulerUnitsSource& documentUnits) {
    NumericField f;
    f.syntax = NumericField::Syntax::Length;
    f.unit = std::string(unitCode);
    f.documentUnits = documentUnits ? documentUnits() : RulerUnits::Points;
    const FieldReading read = readField(f, text);
    if (read.outcome == FieldReading::Outcome::Unreadable || !std::isfinite(read.typed)) return false;
    points = read.typed;
    return true;
}

bool readFieldLength(std::string_view text, double& points, std::string_view unitCode, RulerUnits documentUnits) {
    return readFieldLength(text, points, unitCode, fixed(documentUnits));
}

bool readScaledLength(std::string_view text, double& points) {
    return readFieldLength(text, points, scaleUnits(), documentRulerUnits());
}

bool readStrokeWidth(std::string_view text, double& points, bool& metric) {
    NumericField f;
    f.syntax = NumericField::Syntax::StrokeWidth;
    f.unit = std::string(metric ? "mm" : "pt");
    const FieldReading read = readField(f, text);
    if (read.outcome == FieldReading::Outcome::Unreadable || !std::isfinite(read.typed)) return false;
    points = read.typed;
    metric = read.unit == "mm";
    return true;
}

namespace {
// At most so many decimals, needless zeros dropped, as the host writes them.
std::string withDecimals(double value, int decimals, RealToText realToText) {
    const std::string text = numberToText(value, decimals, realToText);
    return realToText ? text : stripTrailingZeros(text);
}
}  // namespace

std::string numberWithDigitsItNeeds(double value, RealToText realToText) {
    const std::string four = withDecimals(value, 4, realToText);
    double back = 0;
    if (!std::isfinite(value) || (parseFieldNumber(four, back) && back == value)) return four;
    // The shortest fixed text that reads back as the value; a double's fixed text is at most about 330 long.
    std::array<char, 400> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (ec != std::errc{}) return four;
    std::string text(buffer.data(), end);
    if (realToText && realToText(12.5, 4).find(',') != std::string::npos)
        std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string lengthWithDigitsItNeeds(double points, std::string_view unitCode, const RulerUnitsSource& documentUnits) {
    const std::string four = formatWithUnitDecimals(points, unitCode, documentUnits, 4);
    if (!std::isfinite(points)) return four;
    const auto readsBack = [&](const std::string& text, double tolerance) {
        double back = 0;
        return readFieldLength(text, back, unitCode, documentUnits) && std::fabs(back - points) <= tolerance;
    };
    for (double tolerance : {0.0, 8 * std::numeric_limits<double>::epsilon() * std::fabs(points)})
        for (int decimals = 4; decimals <= 20; ++decimals) {
            const std::string text = formatWithUnitDecimals(points, unitCode, documentUnits, decimals);
            if (readsBack(text, tolerance)) return text;
        }
    return four;
}

std::string numberNotShownAsZero(double value, int decimals, RealToText realToText) {
    // Below the last decimal shown, rounding keeps no digit of the value: 0.00005 would show as 0.0001, twice it.
    if (value != 0 && std::fabs(value) < std::pow(10.0, -decimals)) return numberWithDigitsItNeeds(value, realToText);
    return withDecimals(value, decimals, realToText);
}

namespace {

// A text's leading number (blanks before it, "," for the point, an exponent) and what follows it, lower-cased
// with the blanks around it dropped; a number beyond what a double holds is an infinity of its sign. None for a
// text that starts with no number, or with one too close to 0 for a double.
struct LeadingNumber {
    double value = 0;
    bool plus = false;  // written with a "+"
    std::string rest;
};

std::optional<LeadingNumber> leadingNumber(std::string_view text) {
    const std::string t = replaceAll(trimBlanks(text), ",", ".");
    std::size_t i = 0;
    const bool negative = !t.empty() && t[0] == '-';
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) ++i;
    if (!(i < t.size() && (isDigit(t[i]) || (t[i] == '.' && i + 1 < t.size() && isDigit(t[i + 1])))))
        return std::nullopt;
    double x = 0;
    const char* first = t.data() + i;
    const auto [end, ec] = std::from_chars(first, t.data() + t.size(), x, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Beyond a double one way or the other: only a number too large is one, not one too close to 0.
        const std::string_view number(first, static_cast<std::size_t>(end - first));
        const std::size_t e = number.find_first_of("eE");
        if (e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-') return std::nullopt;
        x = std::numeric_limits<double>::infinity();
    } else if (ec != std::errc{}) {
        return std::nullopt;
    }
    return LeadingNumber{negative ? -x : x, !t.empty() && t[0] == '+',
                         lowercaseText(trimBlanks(std::string_view(t).substr(static_cast<std::size_t>(end - t.data()))))};
}

bool beyondReaders(double v) { return std::fabs(v) > kLargestReading; }

}  // namespace

std::optional<double> numberTooLargeToRead(std::string_view text, std::initializer_list<std::string_view> suffixes) {
    return numberTooLargeToRead(text, std::vector<std::string>(suffixes.begin(), suffixes.end()));
}

std::optional<double> numberTooLargeToRead(std::string_view text, const std::vector<std::string>& suffixes) {
    const std::optional<LeadingNumber> n = leadingNumber(text);
    if (!n || !beyondReaders(n->value)) return std::nullopt;
    if (!n->rest.empty() && std::none_of(suffixes.begin(), suffixes.end(),
                                         [&n](const std::string& s) { return n->rest == lowercaseText(s); }))
        return std::nullopt;
    return n->value;
}

std::optional<double> lengthTooLargeToRead(std::string_view text, std::string_view unitCode,
                                           const RulerUnitsSource& documentUnits) {
    // The readers drop one point at the very end ("5 pt.").
    std::string_view t = trimBlanks(text);
    if (!t.empty() && t.back() == '.') t.remove_suffix(1);
    const std::optional<LeadingNumber> n = leadingNumber(t);
    // A "+" leads a bare number only, as the readers take it.
    if (!n || (n->plus && !n->rest.empty())) return std::nullopt;
    std::string unit = n->rest;
    if (unit == "\"") unit = "in";
    else if (unit == "'") unit = "ft";
    else if (unit.empty()) unit = unitCode == "x" ? documentUnitSuffix(documentUnits ? documentUnits() : RulerUnits::Points)
                                                  : unitCode;
    // No unit is smaller than a point: a number too large to read is a length too large as well, whatever its
    // unit, and a readable number may make one in a large unit ("1e12 ft").
    const std::optional<double> perUnit = pointsPerUnit(unit);
    if (!perUnit) return std::nullopt;
    const double points = n->value * *perUnit;
    if (!beyondReaders(points)) return std::nullopt;
    return points;
}

std::optional<double> lengthTooLargeToRead(std::string_view text, std::string_view unitCode, RulerUnits documentUnits) {
    return lengthTooLargeToRead(text, unitCode, fixed(documentUnits));
}

bool readScaledLengthOrTooLarge(std::string_view text, double& points) {
    if (readScaledLength(text, points)) return true;
    const std::optional<double> large = lengthTooLargeToRead(text, scaleUnits(), documentRulerUnits());
    if (large) points = *large;
    return large.has_value();
}

}  // namespace qor
