#include "core/measurement_parse.h"

#include "core/measurement_text.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace qor {

namespace {

constexpr std::string_view degreeSign = "\xC2\xB0";
constexpr std::size_t maxRightOperand = 64;
bool readable(double v) { return std::isfinite(v) && std::fabs(v) <= kLargestReading; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isSpace(char c) { return isBlank(c) || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Reads a decimal number from the start of `s` the way "%lf" does in the C locale (leading white space
// skipped, an optional sign, trailing characters left), except that NaN, infinities, hexadecimal and
// out-of-range numbers are not numbers. Returns the characters used, 0 when none was read.
std::size_t scanNumber(std::string_view s, double& value) {
    std::size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const bool startsNumber =
        i < s.size() && (isDigit(s[i]) || (s[i] == '.' && i + 1 < s.size() && isDigit(s[i + 1])));
    if (!startsNumber) return 0;
    double x = 0;
    const auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), x, std::chars_format::general);
    if (ec != std::errc{} || !readable(x)) return 0;
    value = negative ? -x : x;
    return static_cast<std::size_t>(end - s.data());
}

bool store(double value, double& out) {
    if (!readable(value)) return false;
    out = value;
    return true;
}

RulerUnits unitsOf(const RulerUnitsSource& source) { return source ? source() : RulerUnits::Points; }

// What follows the number of a length: a unit word, and after picas or feet a second number with an optional
// unit of its own ("ft 6 in", "p6pt"). Blanks may stand between these parts, never inside one.
struct UnitText {
    std::string unit;
    std::optional<double> second;
    std::string secondUnit;
};

std::size_t skipBlanks(std::string_view s, std::size_t i) {
    while (i < s.size() && isBlank(s[i])) ++i;
    return i;
}

std::size_t wordEnd(std::string_view s, std::size_t i) {
    while (i < s.size() && !isBlank(s[i]) && !isDigit(s[i]) && s[i] != '.') ++i;
    return i;
}

// Reads the unit part of a normalized text (see normalizeValueText). A blank separates: a number after a blank
// with no unit before it is a second number where none belongs ("2.5 3", "1 6"), and a word split by a blank is
// no unit ("5 m m", "5 e2").
bool readUnitText(std::string_view s, UnitText& u) {
    std::size_t i = skipBlanks(s, 0);
    std::size_t end = wordEnd(s, i);
    u.unit = s.substr(i, end - i);
    i = skipBlanks(s, end);
    if (i == s.size()) return true;
    if (u.unit.empty() || !(isDigit(s[i]) || s[i] == '.')) return false;
    double second = 0;
    const std::size_t used = scanNumber(s.substr(i), second);
    if (used == 0) return false;
    u.second = second;
    i = skipBlanks(s, i + used);
    end = i;
    while (end < s.size() && !isBlank(s[end])) ++end;
    u.secondUnit = s.substr(i, end - i);
    return skipBlanks(s, end) == s.size();
}

// Combines a number already read with the unit part that followed it. Only picas and feet take a second
// number: points after picas ("3p6", "3p6pt"), inches after feet ("2ft6", "2ft6in"). Anything else after the
// unit leaves the text unreadable ("20pt10").
bool applyUnit(double first, const UnitText& u, std::string_view defaultUnit, const RulerUnitsSource& units,
               double& out) {
    std::string unit = u.unit;
    if (unit.empty())
        unit = defaultUnit == "x" ? std::string(documentUnitSuffix(unitsOf(units))) : std::string(defaultUnit);
    if (u.second) {
        const bool picas = unit == "p";
        if (!picas && unit != "ft") return false;
        if (!(u.secondUnit.empty() || u.secondUnit == (picas ? "pt" : "in"))) return false;
    }
    if (unit == "p" || unit == "ft" || unit == "'") {
        const double major = first * (unit == "p" ? pointsPerPica : pointsPerFoot);
        const double minor = u.second.value_or(0) * (unit == "p" ? 1.0 : pointsPerInch);
        // The sign of the whole number covers the second one, "-0p6" included.
        return store(std::signbit(first) ? major - minor : major + minor, out);
    }
    const std::optional<double> factor = pointsPerUnit(unit);
    return factor && store(first * *factor, out);
}

// Lower-cases, spells the inch mark and apostrophe as "in" and "ft", makes "," the decimal point and drops the
// blanks at either end and one "." at the very end. Blanks inside stay: they separate.
std::string normalizeValueText(std::string_view text) {
    std::string t = lowercaseText(text);
    for (char& c : t)
        if (c == '\t') c = ' ';
    t = replaceAll(t, "\"", "in");
    t = replaceAll(t, "'", "ft");
    t = replaceAll(t, ",", ".");
    std::string_view kept = trimBlanks(t);
    if (!kept.empty() && kept.back() == '.') kept.remove_suffix(1);
    return std::string(trimBlanks(kept));
}

bool hasDegreeSign(std::string_view text) { return text.find(degreeSign) != std::string_view::npos; }

// A length never carries a degree sign: "45°" in a distance field is an angle typed in the wrong place.
bool valueWithUnit(std::string_view text, double& out, std::string_view defaultUnit, const RulerUnitsSource& units) {
    if (text.empty() || hasDegreeSign(text)) return false;
    const std::string t = normalizeValueText(text);
    const std::string_view all = t;
    double first = 0;
    const std::size_t used = scanNumber(all, first);
    if (used == 0) return false;
    // A "+" leads a bare number only ("+5"): no length is written with one.
    if (all.front() == '+' && used != all.size()) return false;
    UnitText u;
    return readUnitText(all.substr(used), u) && applyUnit(first, u, defaultUnit, units, out);
}

// A whole text that is one number and nothing else: "12", "-1,5", "2.5e3". Blanks around it are allowed.
bool bareNumber(std::string_view text, double& out) {
    const std::string t = replaceAll(trimBlanks(text), ",", ".");
    double v = 0;
    if (t.empty() || scanNumber(t, v) != t.size()) return false;
    out = v;
    return true;
}

// A number in a text that is no length: a unit of length after it is allowed and ignored ("12pt", the inch
// mark), anything else leaves it unreadable ("15 qq", "1.2.3", "2p6").
bool numberIgnoringUnit(std::string_view text, double& out) {
    const std::string t = replaceAll(lowercaseText(trimBlanks(text)), ",", ".");
    double v = 0;
    const std::size_t used = scanNumber(t, v);
    if (used == 0) return false;
    const std::string_view unit = trimBlanks(std::string_view(t).substr(used));
    if (!unit.empty() && !pointsPerUnit(unit)) return false;
    out = v;
    return true;
}

// A value computed from a fraction, followed by the raw text of its unit.
bool fractionWithUnit(double value, std::string_view unitText, std::string_view defaultUnit,
                      const RulerUnitsSource& units, double& out) {
    if (defaultUnit.empty()) {
        // Not a length: a unit of length is ignored, any other text is left over.
        const std::string unit = lowercaseText(trimBlanks(unitText));
        return (unit.empty() || pointsPerUnit(unit)) && store(value, out);
    }
    UnitText u;
    return readUnitText(normalizeValueText(unitText), u) && applyUnit(value, u, defaultUnit, units, out);
}

std::size_t digitRun(std::string_view s, std::size_t i) {
    while (i < s.size() && isDigit(s[i])) ++i;
    return i;
}

// An unsigned decimal number ("3", "1.5", "1,5", ".5") at i; returns its end, or i when there is none.
std::size_t decimalRun(std::string_view s, std::size_t i, double& value) {
    std::size_t end = digitRun(s, i);
    const bool whole = end > i;
    if (end < s.size() && (s[end] == '.' || s[end] == ',')) {
        const std::size_t fracEnd = digitRun(s, end + 1);
        if (!whole && fracEnd == end + 1) return i;
        end = fracEnd;
    } else if (!whole) {
        return i;
    }
    std::string digits(s.substr(i, end - i));
    for (char& c : digits)
        if (c == ',') c = '.';
    return scanNumber(digits, value) == digits.size() ? end : i;
}

enum class FractionMatch { None, Bad, Good };

struct FractionText {
    double value = 0;
    std::string_view unit;
};

// The unit after a fraction: empty, or text with no operator that does not start with a number.
bool isFractionUnit(std::string_view rest) {
    rest = trimBlanks(rest);
    if (rest.find_first_of("+-*/") != std::string_view::npos) return false;
    return rest.empty() || (!isDigit(rest.front()) && rest.front() != '.' && rest.front() != ',');
}

// "N/D unit" with N and D unsigned decimals, or "-N/D unit" when a sign is allowed.
FractionMatch matchFraction(std::string_view s, bool allowSign, FractionText& f) {
    double n = 0, d = 0;
    std::size_t i = skipBlanks(s, 0);
    const bool negative = allowSign && i < s.size() && s[i] == '-';
    if (negative) ++i;
    std::size_t end = decimalRun(s, i, n);
    if (end == i) return FractionMatch::None;
    i = skipBlanks(s, end);
    if (i >= s.size() || s[i] != '/') return FractionMatch::None;
    i = skipBlanks(s, i + 1);
    end = decimalRun(s, i, d);
    if (end == i || !isFractionUnit(s.substr(end))) return FractionMatch::None;
    if (d == 0) return FractionMatch::Bad;
    f = {negative ? -n / d : n / d, s.substr(end)};
    return FractionMatch::Good;
}

// "[-]W N/D unit" or "[-]W-N/D unit" with W, N and D whole numbers. A decimal whole part ("1.5 1/2")
// is a malformed mixed number, never a sum of its digits.
FractionMatch matchMixed(std::string_view s, bool allowSign, FractionText& f) {
    std::size_t i = skipBlanks(s, 0);
    const bool negative = allowSign && i < s.size() && s[i] == '-';
    if (negative) ++i;
    double whole = 0;
    std::size_t end = decimalRun(s, i, whole);
    if (end == i) return FractionMatch::None;
    const bool decimalWhole = digitRun(s, i) != end;
    i = end;
    if (i < s.size() && s[i] == '-') {
        ++i;
    } else {
        const std::size_t afterBlanks = skipBlanks(s, i);
        if (afterBlanks == i) return FractionMatch::None;
        i = afterBlanks;
    }
    const std::size_t numEnd = digitRun(s, i);
    if (numEnd == i) return FractionMatch::None;
    std::size_t j = skipBlanks(s, numEnd);
    if (j >= s.size() || s[j] != '/') return FractionMatch::None;
    j = skipBlanks(s, j + 1);
    const std::size_t denEnd = digitRun(s, j);
    if (denEnd == j || !isFractionUnit(s.substr(denEnd))) return FractionMatch::None;
    double num = 0, den = 0;
    if (decimalWhole || decimalRun(s, i, num) != numEnd || decimalRun(s, j, den) != denEnd || den == 0)
        return FractionMatch::Bad;
    const double magnitude = whole + num / den;
    f = {negative ? -magnitude : magnitude, s.substr(denEnd)};
    return FractionMatch::Good;
}

// The inch part of a feet-and-inches length: a number, fraction or mixed number, with the inch mark, "in"
// or no unit.
bool isInchUnit(std::string_view unit) {
    unit = trimBlanks(unit);
    return unit.empty() || unit == "in" || unit == "\"";
}

std::optional<double> inchPart(std::string_view s) {
    FractionText f;
    if (matchMixed(s, false, f) == FractionMatch::Good || matchFraction(s, false, f) == FractionMatch::Good)
        return isInchUnit(f.unit) ? std::optional<double>(f.value) : std::nullopt;
    const std::size_t at = skipBlanks(s, 0);
    double v = 0;
    const std::size_t end = decimalRun(s, at, v);
    if (end == at || !isInchUnit(s.substr(end))) return std::nullopt;
    return v;
}

// "1'-6\"", "1ft-6in", "-1'-6 1/2\"", "2' 6 1/2\"": feet, then inches after a "-", a blank or nothing, are one
// length the way builders write it, the "-" a separator and not a subtraction. A leading sign covers both
// parts. None when the text is not one.
std::optional<double> feetAndInches(std::string_view text) {
    const std::string lower = lowercaseText(text);
    const std::string_view s = lower;
    std::size_t i = 0;
    const bool negative = !s.empty() && s.front() == '-';
    if (negative) ++i;
    double feet = 0;
    const std::size_t feetEnd = decimalRun(s, i, feet);
    if (feetEnd == i) return std::nullopt;
    i = skipBlanks(s, feetEnd);
    if (s.substr(i, 1) == "'") i += 1;
    else if (s.substr(i, 2) == "ft") i += 2;
    else return std::nullopt;
    i = skipBlanks(s, i);
    if (i < s.size() && s[i] == '-') ++i;
    const std::optional<double> inches = inchPart(s.substr(i));
    if (!inches) return std::nullopt;
    const double magnitude = feet * pointsPerFoot + *inches * pointsPerInch;
    return negative ? -magnitude : magnitude;
}

// Whether the "+" or "-" at i is the sign of an exponent ("1e-7", "2.5E+3"): part of a number, no operator.
bool isExponentSign(std::string_view s, std::size_t i) {
    return (s[i] == '+' || s[i] == '-') && i >= 2 && (s[i - 1] == 'e' || s[i - 1] == 'E') &&
           (isDigit(s[i - 2]) || s[i - 2] == '.') && i + 1 < s.size() && isDigit(s[i + 1]);
}

bool isOperatorAt(std::string_view s, std::size_t i) {
    return (s[i] == '+' || s[i] == '-' || s[i] == '*' || s[i] == '/') && !isExponentSign(s, i);
}

std::size_t findOperator(std::string_view s, char op, std::size_t from = 0) {
    for (std::size_t i = from; i < s.size(); ++i)
        if (s[i] == op && !isExponentSign(s, i)) return i;
    return std::string_view::npos;
}

bool hasOperator(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i)
        if (isOperatorAt(s, i)) return true;
    return false;
}

// The text without the degree signs that end an operand ("30°", "30° + 5°"). A degree sign anywhere else
// stays, so that "1°5" does not read as 15.
std::string withoutClosingDegrees(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, degreeSign.size()) == degreeSign) {
            const std::size_t next = skipBlanks(text, i + degreeSign.size());
            if (next == text.size() || isOperatorAt(text, next)) {
                i += degreeSign.size();
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// An operand of an expression: a bare number (points for a length), or a value with its unit; with an empty
// default unit a number whose unit of length is ignored.
bool readOperand(std::string_view operand, std::string_view defaultUnit, const RulerUnitsSource& units, double& out) {
    const std::string_view s = trimBlanks(operand);
    if (s.empty()) return false;
    if (bareNumber(s, out)) return true;
    if (defaultUnit.empty()) return numberIgnoringUnit(s, out);
    return valueWithUnit(s, out, defaultUnit, units);
}

// One operand of a sum or difference that holds a fraction somewhere: a fraction or mixed number with its
// unit, a plain number (points) or a value with a unit. No sign and no other operator.
bool readTerm(std::string_view operand, std::string_view defaultUnit, const RulerUnitsSource& units, double& out) {
    const std::string_view s = trimBlanks(operand);
    if (s.empty()) return false;
    FractionText f;
    if (matchMixed(s, false, f) == FractionMatch::Good || matchFraction(s, false, f) == FractionMatch::Good)
        return fractionWithUnit(f.value, f.unit, defaultUnit, units, out);
    if (hasOperator(s)) return false;
    return readOperand(s, defaultUnit, units, out);
}

// "1in + 1/2in", "10mm - 3/4in", "1 1/2in + 3": a sum or difference whose operands are fractions or mixed
// numbers. The operator is the first "+" or "-" that leaves two readable operands.
bool sumWithFractions(std::string_view t, std::string_view defaultUnit, const RulerUnitsSource& units, double& out) {
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
        if ((t[i] != '+' && t[i] != '-') || isExponentSign(t, i)) continue;
        const std::string_view left = t.substr(0, i);
        const std::string_view right = t.substr(i + 1, maxRightOperand);
        if (left.find('/') == std::string_view::npos && right.find('/') == std::string_view::npos) continue;
        double a = 0, b = 0;
        if (readTerm(left, defaultUnit, units, a) && readTerm(right, defaultUnit, units, b))
            return store(t[i] == '+' ? a + b : a - b, out);
    }
    return false;
}

bool measurement(std::string_view text, double& out, std::string_view defaultUnit, const RulerUnitsSource& units) {
    if (!defaultUnit.empty() && hasDegreeSign(text)) return false;
    const std::string stripped = withoutClosingDegrees(text);
    const std::string_view t = trimBlanks(stripped);
    if (t.empty()) return false;

    if (!defaultUnit.empty())
        if (const std::optional<double> length = feetAndInches(t)) return store(*length, out);

    // A fraction or mixed number; a leading "-" is its sign ("-1/2in", "-1 1/2in").
    FractionText f;
    FractionMatch whole = matchMixed(t, true, f);
    if (whole == FractionMatch::None) whole = matchFraction(t, true, f);
    switch (whole) {
    case FractionMatch::Good: return fractionWithUnit(f.value, f.unit, defaultUnit, units, out);
    case FractionMatch::Bad: return false;
    case FractionMatch::None: break;
    }

    std::size_t operators = 0;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (isOperatorAt(t, i)) ++operators;
    if (operators > 1) return sumWithFractions(t, defaultUnit, units, out);

    const std::size_t plus = findOperator(t, '+');
    const std::size_t minus = findOperator(t, '-', 1);
    const std::size_t slash = findOperator(t, '/');
    const std::size_t star = findOperator(t, '*');
    const std::size_t at = plus != std::string_view::npos    ? plus
                           : minus != std::string_view::npos ? minus
                           : slash != std::string_view::npos ? slash
                                                             : star;
    if (at == std::string_view::npos) {
        if (defaultUnit.empty()) return numberIgnoringUnit(t, out);
        return valueWithUnit(t, out, defaultUnit, units);
    }
    if (at == 0 || at + 1 == t.size()) return false;
    const std::string_view left = t.substr(0, at);
    const std::string_view right = t.substr(at + 1, maxRightOperand);

    if (t[at] == '/') {
        if (isPlainNumber(trimBlanks(left))) {
            switch (matchFraction(t, false, f)) {
            case FractionMatch::Good: return fractionWithUnit(f.value, f.unit, defaultUnit, units, out);
            default: return false;
            }
        }
        double a = 0, b = 0;
        if (!readOperand(left, defaultUnit, units, a)) return false;
        if (!bareNumber(right, b) || b == 0) return false;
        return store(a / b, out);
    }
    double a = 0, b = 0;
    if (!readOperand(left, defaultUnit, units, a) || !readOperand(right, defaultUnit, units, b)) return false;
    switch (t[at]) {
    case '+': return store(a + b, out);
    case '-': return store(a - b, out);
    default: return store(a * b, out);
    }
}

// Whether the "e" at i is the exponent of a number ("1e-7", "2.5E3"): a digit or point before it, a digit
// after it or after its sign.
bool isExponentMark(std::string_view s, std::size_t i) {
    if (i == 0 || (s[i] != 'e' && s[i] != 'E') || !(isDigit(s[i - 1]) || s[i - 1] == '.')) return false;
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    return j < s.size() && isDigit(s[j]);
}

// Letters, the inch mark and the apostrophe are units of length (or no unit at all) in an angle.
bool hasLengthMark(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if ((letter && !isExponentMark(s, i)) || c == '"' || c == '\'') return true;
    }
    return false;
}

RulerUnitsSource fixedUnits(RulerUnits units) {
    return [units] { return units; };
}

}  // namespace

bool parseNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    const std::string t = replaceAll(text, ",", ".");
    double v = 0;
    if (scanNumber(t, v) == 0) return false;
    out = v;
    return true;
}

bool parsePoints(std::string_view text, double& out) {
    if (text.empty()) return false;
    const std::string lower = lowercaseText(text);
    const std::string_view t = lower;
    double v = 0;
    if (const std::size_t used = scanNumber(t, v)) {
        std::size_t i = skipBlanks(t, used);
        const std::size_t pStart = i;
        while (i < t.size() && t[i] == 'p') ++i;
        const std::size_t tStart = i;
        while (i < t.size() && t[i] == 't') ++i;
        if (i > tStart && tStart > pStart && i == t.size()) {
            out = v;
            return true;
        }
    }
    return parseNumber(text, out);
}

bool parseFieldNumber(std::string_view text, double& out, std::initializer_list<std::string_view> suffixes,
                      std::string* suffix) {
    return parseFieldNumber(text, out, std::vector<std::string>(suffixes.begin(), suffixes.end()), suffix);
}

bool parseFieldNumber(std::string_view text, double& out, const std::vector<std::string>& suffixes,
                      std::string* suffix) {
    const std::string t = replaceAll(trimBlanks(text), ",", ".");
    double v = 0;
    const std::size_t used = scanNumber(t, v);
    if (used == 0) return false;
    const std::string rest = lowercaseText(trimBlanks(std::string_view(t).substr(used)));
    std::string found;
    if (!rest.empty()) {
        for (const std::string& s : suffixes)
            if (rest == lowercaseText(s)) found = s;
        if (found.empty()) return false;
    }
    if (suffix) *suffix = found;
    out = v;
    return true;
}

bool parseAngle(std::string_view text, double& out) {
    return !hasLengthMark(text) && measurement(text, out, "", fixedUnits(RulerUnits::Points));
}

bool parseFraction(std::string_view text, double& out) {
    double a = 0;
    const std::size_t aEnd = scanNumber(text, a);
    if (aEnd == 0) return false;
    const std::string_view r1 = text.substr(aEnd);
    if (r1.empty()) return store(a, out);
    double b = 0;
    const std::size_t bEnd = scanNumber(r1.substr(1), b);
    if (r1.front() == '/') {
        if (bEnd == 0 || b == 0) return false;
        return store(a / b, out);
    }
    if ((isBlank(r1.front()) || r1.front() == '-') && bEnd != 0) {
        const std::string_view r2 = r1.substr(1 + bEnd);
        if (!r2.empty() && r2.front() == '/') {
            double c = 0;
            if (scanNumber(r2.substr(1), c) == 0 || c == 0) return false;
            return store(std::signbit(a) ? a - b / c : a + b / c, out);
        }
    }
    return store(a, out);
}

bool parseValueWithUnit(std::string_view text, double& out, std::string_view defaultUnit, RulerUnits documentUnits) {
    return valueWithUnit(text, out, defaultUnit, fixedUnits(documentUnits));
}

bool parseValueWithUnit(std::string_view text, double& out, std::string_view defaultUnit,
                        const RulerUnitsSource& documentUnits) {
    return valueWithUnit(text, out, defaultUnit, documentUnits);
}

bool parseMeasurement(std::string_view text, double& out, std::string_view defaultUnit, RulerUnits documentUnits) {
    return measurement(text, out, defaultUnit, fixedUnits(documentUnits));
}

bool parseMeasurement(std::string_view text, double& out, std::string_view defaultUnit,
                      const RulerUnitsSource& documentUnits) {
    return measurement(text, out, defaultUnit, documentUnits);
}

std::string lengthUnitOf(std::string_view text) {
    const std::string t = lowercaseText(text);
    std::vector<std::string> words;
    bool digitAfterFirstWord = false;
    for (std::size_t i = 0; i < t.size();) {
        const char c = t[i];
        if (c == '"' || c == '\'') {
            words.emplace_back(c == '"' ? "in" : "ft");
            ++i;
        } else if (c >= 'a' && c <= 'z' && !isExponentMark(t, i)) {
            const std::size_t start = i;
            while (i < t.size() && t[i] >= 'a' && t[i] <= 'z') ++i;
            words.push_back(t.substr(start, i - start));
        } else {
            if (isDigit(c) && words.size() == 1) digitAfterFirstWord = true;
            ++i;
        }
    }
    if (words.empty()) return {};
    const std::string& first = words.front();
    // Feet with their inches, picas with their points: one length in two parts.
    if (first == "ft" && ((words.size() == 1 && digitAfterFirstWord) || (words.size() == 2 && words[1] == "in")))
        return "fi";
    if (first == "p" && (words.size() == 1 || (words.size() == 2 && words[1] == "pt"))) return "p";
    for (const std::string& w : words)
        if (w != first) return {};
    return pointsPerUnit(first) ? first : std::string();
}

bool parseStrokeWidth(std::string_view text, double& points, bool& metric) {
    double v = 0;
    if (!parseMeasurement(text, v, metric ? "mm" : "pt", RulerUnits::Points)) return false;
    const std::string t = lowercaseText(trimBlanks(text));
    if (t.ends_with("mm")) metric = true;
    else if (t.ends_with("pt")) metric = false;
    points = v;
    return true;
}

}  // namespace qor
