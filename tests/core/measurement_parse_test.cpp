#include "core/measurement_parse.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using qor::RulerUnits;

namespace {

constexpr double mm = 2.8346456692913384;
constexpr std::optional<double> fails = std::nullopt;

struct Reading {
    std::string text;
    std::string defaultUnit;
    RulerUnits document;
    std::optional<double> points;
};

std::ostream& operator<<(std::ostream& os, const Reading& r) {
    return os << '"' << r.text << "\" default \"" << r.defaultUnit << "\" document " << static_cast<int>(r.document);
}

void expectReading(bool ok, double got, const Reading& r) {
    if (!r.points) {
        EXPECT_FALSE(ok) << r << " read as " << got;
        EXPECT_EQ(got, -999.0) << r << " changed the output of a failed read";
    } else {
        ASSERT_TRUE(ok) << r;
        EXPECT_NEAR(got, *r.points, 1e-9) << r;
    }
}

}  // namespace

TEST(ParseNumber, ReadsPlainNumbersOnly) {
    const std::pair<std::string, std::optional<double>> cases[] = {
        {"3,5", 3.5}, {"", fails}, {"  7", 7}, {"12abc", 12}, {"-.5", -0.5}, {"+2", 2}, {"1e3", 1000},
        {"abc", fails}, {"-", fails}, {".", fails}, {"--5", fails},
        // Values a field must never take.
        {"nan", fails}, {"NaN", fails}, {"inf", fails}, {"-infinity", fails}, {"1e400", fails},
        {"-1e400", fails},
        // Beyond a coordinate at the smallest drawing scale no field takes a number.
        {"1e300", fails}, {"999999999999999999999999999999", fails}, {"-1000000000001", fails},
        {"1000000000000", 1e12}, {"-1e12", -1e12},
    };
    for (const auto& [text, expected] : cases) {
        double v = -999;
        const bool ok = qor::parseNumber(text, v);
        expectReading(ok, v, {text, "", RulerUnits::Points, expected});
    }
}

TEST(ParsePoints, ReadsPointSuffixOrPlainNumber) {
    const std::pair<std::string, std::optional<double>> cases[] = {
        {"12pt", 12}, {"12 pt", 12}, {"12PT", 12}, {"1.5ppttt", 1.5}, {"3,5", 3.5}, {"8 p", 8},
        {"pt", fails}, {"", fails}, {"inf pt", fails},
    };
    for (const auto& [text, expected] : cases) {
        double v = -999;
        const bool ok = qor::parsePoints(text, v);
        expectReading(ok, v, {text, "", RulerUnits::Points, expected});
    }
}

// A plain number typed into a field: the number and, when the field names them, one of its suffixes; nothing
// else may be left over.
TEST(ParseFieldNumber, ReadsTheNumberAndNothingElse) {
    struct Case {
        std::string text;
        std::optional<double> value;
        std::string suffix = "";
    };
    const std::string deg = "\xC2\xB0";
    const Case plain[] = {
        {"15", 15}, {"  -2,5 ", -2.5}, {"+4", 4}, {".5", 0.5}, {"2.5e-1", 0.25}, {"1E3", 1000}, {"-1e-7", -1e-7},
        {"15 qq", fails}, {"15qq", fails}, {"1.2.3", fails}, {"1:48", fails}, {"30+5", fails}, {"1 1/2", fails},
        {"2e", fails}, {"0x10", fails}, {"12pt", fails}, {"45" + deg, fails}, {"", fails}, {" ", fails},
        {"abc", fails}, {"nan", fails}, {"1e300", fails}, {"- 5", fails},
    };
    for (const Case& c : plain) {
        double v = -999;
        const bool ok = qor::parseFieldNumber(c.text, v);
        expectReading(ok, v, {c.text, "", RulerUnits::Points, c.value});
    }
    const Case suffixed[] = {
        {"45" + deg, 45, deg}, {"-90 " + deg, -90, deg}, {"100%", 100, "%"}, {"2 MM", 2, "mm"}, {"0,5pt", 0.5, "pt"},
        {"7", 7, ""}, {"1e1%", 10, "%"},
        {"45" + deg + deg, fails}, {"100%%", fails}, {"2 mm pt", fails}, {"2 in", fails}, {"%", fails},
        {"5 % x", fails}, {"2m", fails},
    };
    for (const Case& c : suffixed) {
        double v = -999;
        std::string found = "unset";
        const bool ok = qor::parseFieldNumber(c.text, v, {deg, "%", "mm", "pt"}, &found);
        expectReading(ok, v, {c.text, "", RulerUnits::Points, c.value});
        if (ok) EXPECT_EQ(found, c.suffix) << c.text;
        else EXPECT_EQ(found, "unset") << c.text;
    }
}

TEST(ParseFraction, ReadsFractionsAndMixedNumbers) {
    const std::pair<std::string, std::optional<double>> cases[] = {
        {"3/4", 0.75}, {"1 1/2", 1.5}, {"1-1/2", 1.5}, {"1  1/4", 1.25}, {"5", 5}, {"2.5", 2.5},
        {"1/0", fails}, {"1 1/0", fails}, {"abc", fails}, {"", fails}, {"nan/2", fails},
        // The sign of the whole number covers its fraction.
        {"-1 1/2", -1.5}, {"-1-1/2", -1.5}, {"-0 1/2", -0.5},
    };
    for (const auto& [text, expected] : cases) {
        double v = -999;
        const bool ok = qor::parseFraction(text, v);
        expectReading(ok, v, {text, "", RulerUnits::Points, expected});
    }
}

TEST(ParseValueWithUnit, ReadsOneValueInItsUnit) {
    const Reading cases[] = {
        {"1.5\"", "mm", RulerUnits::Points, 108},
        {"2 ft 6", "mm", RulerUnits::Points, 2160},
        {"2'6\"", "mm", RulerUnits::Points, 2160},
        {"5'", "mm", RulerUnits::Points, 4320},
        {"3p6", "mm", RulerUnits::Points, 42},
        {"-2p6", "mm", RulerUnits::Points, -30},
        {"-0p6", "mm", RulerUnits::Points, -6},
        {"-0ft6", "mm", RulerUnits::Points, -432},
        {"5 mm", "in", RulerUnits::Points, 14.173228346456692},
        {"5 MM.", "in", RulerUnits::Points, 14.173228346456692},
        {"12,5mm", "in", RulerUnits::Points, 12.5 * mm},
        {"2m", "in", RulerUnits::Points, 5669.291338582677},
        {"3yd", "in", RulerUnits::Points, 7776},
        {"4cm", "in", RulerUnits::Points, 4 * 28.346456692913385},
        {"10px", "in", RulerUnits::Points, 10},
        {"2fi", "mm", RulerUnits::Points, 144},
        {" 7in", "mm", RulerUnits::Points, 504},
        {"45\xC2\xB0", "pt", RulerUnits::Points, fails},  // an angle is no length
        {"+5", "in", RulerUnits::Points, 360},
        // A bare number is in the default unit; "x" is the document's unit.
        {"10", "mm", RulerUnits::Points, 10 * mm},
        {"10", "p", RulerUnits::Points, 120},
        {"10", "x", RulerUnits::Millimeters, 10 * mm},
        {"10", "x", RulerUnits::Inches, 720},
        {"10", "x", RulerUnits::Centimeters, 283.46456692913385},
        {"10", "x", RulerUnits::Feet, 8640},
        {"10", "x", RulerUnits::Picas, 10},
        {"10", "x", RulerUnits::Pixels, 10},
        {"10", "x", RulerUnits::Unknown, 10},
        {"10", "x", RulerUnits::Other, 10},
        {"10", "", RulerUnits::Points, fails},
        {"10", "furlong", RulerUnits::Points, fails},
        {"", "mm", RulerUnits::Points, fails},
        {"5 furlongs", "mm", RulerUnits::Points, fails},
        {"5mm-", "mm", RulerUnits::Points, fails},
        {"+5mm", "in", RulerUnits::Points, fails},
        {"3p..", "in", RulerUnits::Points, fails},
        // Unreadable text is an error in every unit, never 0.
        {"abc", "mm", RulerUnits::Points, fails},
        {"abc", "p", RulerUnits::Points, fails},
        {"abc", "ft", RulerUnits::Points, fails},
        {"abc", "x", RulerUnits::Feet, fails},
        {"-", "ft", RulerUnits::Points, fails},
        {"p6", "mm", RulerUnits::Points, fails},
        {"ft", "ft", RulerUnits::Points, fails},
        {"nan", "mm", RulerUnits::Points, fails},
        {"inf", "p", RulerUnits::Points, fails},
        {"1e400", "mm", RulerUnits::Points, fails},
        {"1" + std::string(400, '0') + "in", "mm", RulerUnits::Points, fails},
        {"1" + std::string(307, '0') + "in", "mm", RulerUnits::Points, fails},  // finite number, infinite length
        // Only picas and feet take a second number (points, inches); anything else left over is no reading.
        {"2ft6in", "mm", RulerUnits::Points, 2160},
        {"3p6pt", "mm", RulerUnits::Points, 42},
        {"20 pt10", "mm", RulerUnits::Points, fails},
        {"5mm3", "in", RulerUnits::Points, fails},
        {"2in6", "mm", RulerUnits::Points, fails},
        {"2cm.5", "mm", RulerUnits::Points, fails},
        {"2ft6mm", "mm", RulerUnits::Points, fails},
        {"2ft6in5", "mm", RulerUnits::Points, fails},
        {"3p6pt2", "mm", RulerUnits::Points, fails},
        {"1.2.3mm", "in", RulerUnits::Points, fails},
        {"1-2mm", "in", RulerUnits::Points, fails},
        {"4\xC2\xB0" "5", "pt", RulerUnits::Points, fails},
        // An exponent is part of its number.
        {"1e1mm", "in", RulerUnits::Points, 10 * mm},
        {"2.5e-1in", "mm", RulerUnits::Points, 18},
        {"1E2", "pt", RulerUnits::Points, 100},
    };
    for (const Reading& r : cases) {
        double v = -999;
        const bool ok = qor::parseValueWithUnit(r.text, v, r.defaultUnit, r.document);
        expectReading(ok, v, r);
    }
}

TEST(ParseMeasurement, ReadsTheFieldSyntax) {
    const Reading cases[] = {
        {"3/4in", "x", RulerUnits::Points, 54},
        {"3 / 4 in", "x", RulerUnits::Points, 54},
        {"3/4", "in", RulerUnits::Points, 54},
        {"1/3in", "mm", RulerUnits::Points, 24},  // exact, not rounded to four decimals first
        {"15", "mm", RulerUnits::Points, 15 * mm},
        {"10mm+5", "mm", RulerUnits::Points, 10 * mm + 5},  // a plain operand of + or - is points
        {"10mm + 5", "mm", RulerUnits::Points, 10 * mm + 5},
        {"12-2", "mm", RulerUnits::Points, 10},
        {"2in*3", "mm", RulerUnits::Points, 432},
        {"12in/2", "mm", RulerUnits::Points, 432},
        {"12in/2,5", "mm", RulerUnits::Points, 345.6},
        {"1 1/2in", "mm", RulerUnits::Points, 108},
        {"1-1/2in", "mm", RulerUnits::Points, 108},
        {"1 1/2", "in", RulerUnits::Points, 108},
        {"2 1/2p", "mm", RulerUnits::Points, 30},
        {"-5", "mm", RulerUnits::Points, -5 * mm},
        {"  -5  ", "mm", RulerUnits::Points, -5 * mm},
        {"-1 1/2in", "mm", RulerUnits::Points, -108},
        {"30\xC2\xB0", "", RulerUnits::Points, 30},
        {"2 ft 6", "x", RulerUnits::Points, 2160},
        {"-2p6", "x", RulerUnits::Points, -30},
        {"10", "x", RulerUnits::Feet, 8640},
        // Not lengths: plain numbers, units ignored.
        {"10", "", RulerUnits::Points, 10},
        {"1 1/2in", "", RulerUnits::Points, 1.5},
        {"1/2", "", RulerUnits::Points, 0.5},
        {"2,5*4", "", RulerUnits::Points, 10},
        {"12in/2", "", RulerUnits::Points, 6},
        // Sums and differences with fractions are expressions, never mixed numbers.
        {"1in + 1/2in", "mm", RulerUnits::Points, 108},
        {"1in+1/2in", "mm", RulerUnits::Points, 108},
        {"10mm - 3/4in", "mm", RulerUnits::Points, 10 * mm - 54},
        {"1 1/2in + 3", "mm", RulerUnits::Points, 111},
        {"1/2in + 1/4in", "mm", RulerUnits::Points, 54},
        {"1-1/2in - 10mm", "mm", RulerUnits::Points, 108 - 10 * mm},
        {"1 - 1/2", "in", RulerUnits::Points, 1 - 36},
        // Feet and inches joined by "-" are one length; the sign leads the whole of it.
        {"1'-6\"", "mm", RulerUnits::Points, 18 * 72},
        {"1ft-6in", "mm", RulerUnits::Points, 18 * 72},
        {"1 FT - 6 IN", "mm", RulerUnits::Points, 18 * 72},
        {"1'-6", "mm", RulerUnits::Points, 18 * 72},
        {"-1'-6\"", "mm", RulerUnits::Points, -18 * 72},
        {"-1ft-6in", "x", RulerUnits::Millimeters, -18 * 72},
        {"2'-6 1/2\"", "mm", RulerUnits::Points, 30.5 * 72},
        {"0'-3/4\"", "mm", RulerUnits::Points, 54},
        {"1.5'-0\"", "mm", RulerUnits::Points, 18 * 72},
        {"1'6\"", "mm", RulerUnits::Points, 18 * 72},
        // A second length after the "-" is still subtracted.
        {"5ft-2ft", "mm", RulerUnits::Points, 3 * 864},
        {"1ft-6mm", "mm", RulerUnits::Points, 864 - 6 * mm},
        {"1in-6in", "mm", RulerUnits::Points, -5 * 72},
        {"1'-6ft", "mm", RulerUnits::Points, -5 * 864},
        // Not a length: plain numbers, as before.
        {"1'-6\"", "", RulerUnits::Points, -5},
        {"1-6in", "mm", RulerUnits::Points, 1 - 6 * 72},
        // Failures.
        {"", "mm", RulerUnits::Points, fails},
        {"   ", "mm", RulerUnits::Points, fails},
        {"abc", "mm", RulerUnits::Points, fails},
        {"abc", "ft", RulerUnits::Points, fails},
        {"abc", "p", RulerUnits::Points, fails},
        {"abc", "x", RulerUnits::Feet, fails},
        {"abc", "", RulerUnits::Points, fails},
        {"1/0", "mm", RulerUnits::Points, fails},
        {"1 1/0in", "mm", RulerUnits::Points, fails},
        {"12in/0", "mm", RulerUnits::Points, fails},
        {"12in/2in", "mm", RulerUnits::Points, fails},
        {"-5+3", "mm", RulerUnits::Points, fails},
        {"-5+3/4", "mm", RulerUnits::Points, fails},
        {"2+3+4", "mm", RulerUnits::Points, fails},
        {"5+", "mm", RulerUnits::Points, fails},
        {"+5", "mm", RulerUnits::Points, fails},
        {"5-", "mm", RulerUnits::Points, fails},
        {"*5", "mm", RulerUnits::Points, fails},
        {"/5", "mm", RulerUnits::Points, fails},
        {"5 + abc", "mm", RulerUnits::Points, fails},
        {"1.5 1/2", "mm", RulerUnits::Points, fails},
        {"1in + 1/2in + 1in", "mm", RulerUnits::Points, fails},
        {"1/2in * 2", "mm", RulerUnits::Points, fails},
        {"1'-6 1/0\"", "mm", RulerUnits::Points, fails},
        {"nan", "mm", RulerUnits::Points, fails},
        {"nan", "", RulerUnits::Points, fails},
        {"inf", "", RulerUnits::Points, fails},
        {"1e400", "", RulerUnits::Points, fails},
        {"1e300*1e300", "", RulerUnits::Points, fails},
        {"1e308+1e308", "", RulerUnits::Points, fails},
        // What a unit or an operator makes of a number counts too: 1e11 m is 2.8e14 points.
        {"1e11 m", "mm", RulerUnits::Points, fails},
        {"1e7*1e7", "", RulerUnits::Points, fails},
        {"99999999999 in", "in", RulerUnits::Points, fails},
        {"1000000000 in", "in", RulerUnits::Points, 7.2e10},
        // A leading "-" is the sign of a fraction.
        {"-1/2in", "mm", RulerUnits::Points, -36},
        {"-3/4in", "mm", RulerUnits::Points, -54},
        {"-1/2", "in", RulerUnits::Points, -36},
        {"-1/2", "", RulerUnits::Points, -0.5},
        {"-1/0in", "mm", RulerUnits::Points, fails},
        // A number with an exponent reads as that number, never as a difference.
        {"1e-7", "", RulerUnits::Points, 1e-7},
        {"1e-2", "", RulerUnits::Points, 0.01},
        {"2.5e+3", "", RulerUnits::Points, 2500},
        {"-1e-2", "", RulerUnits::Points, -0.01},
        {"1e-2+1", "", RulerUnits::Points, 1.01},
        {"1e-2 * 1e2", "", RulerUnits::Points, 1},
        {"1e1-2", "mm", RulerUnits::Points, 8},  // a bare number of "-" is points, exponent or not
        {"2e-1in", "mm", RulerUnits::Points, 14.4},
        {"1e-2in + 1/2in", "mm", RulerUnits::Points, 36.72},
        // Characters left over after a value leave the whole text unread.
        {"15 qq", "", RulerUnits::Points, fails},
        {"15qq", "", RulerUnits::Points, fails},
        {"20 pt10", "mm", RulerUnits::Points, fails},
        {"20 pt10", "", RulerUnits::Points, fails},
        {"1.2.3", "", RulerUnits::Points, fails},
        {"1.2.3", "mm", RulerUnits::Points, fails},
        {"1 5", "", RulerUnits::Points, fails},
        {"2p6", "", RulerUnits::Points, fails},
        {"10mm+5qq", "mm", RulerUnits::Points, fails},
        {"12in/2x", "mm", RulerUnits::Points, fails},
        {"12in/2.5.1", "mm", RulerUnits::Points, fails},
        {"1/2in5", "mm", RulerUnits::Points, fails},
        {"1/2 qq", "", RulerUnits::Points, fails},
        {"1 1/2qq", "", RulerUnits::Points, fails},
        {"1\xC2\xB0" "5", "", RulerUnits::Points, fails},
        {"1\xC2\xB0" "5", "mm", RulerUnits::Points, fails},
        // A text that is no length ignores a unit of length; degree signs end operands.
        {"12pt", "", RulerUnits::Points, 12},
        {"12 pt", "", RulerUnits::Points, 12},
        {"3mm", "", RulerUnits::Points, 3},
        {"30\xC2\xB0+5\xC2\xB0", "", RulerUnits::Points, 35},
        {"30 \xC2\xB0 ", "", RulerUnits::Points, 30},
        // A length never carries a degree sign.
        {"30\xC2\xB0", "mm", RulerUnits::Points, fails},
        {"30\xC2\xB0+5", "pt", RulerUnits::Points, fails},
        {"1/2\xC2\xB0", "in", RulerUnits::Points, fails},
        {"1'-6\"\xC2\xB0", "x", RulerUnits::Points, fails},
        {"2p6.5", "x", RulerUnits::Points, 30.5},
    };
    for (const Reading& r : cases) {
        double v = -999;
        const bool ok = qor::parseMeasurement(r.text, v, r.defaultUnit, r.document);
        expectReading(ok, v, r);
    }
}

// A blank separates: two numbers with only blanks between them are no length in any unit, with any sign, and
// neither is a unit split by a blank. A blank may stand between a number and its unit, and where a length has
// two parts (feet and inches, picas and points, a whole number and a fraction) between those.
TEST(ParseMeasurement, ABlankSeparates) {
    const std::string units[] = {"in", "\"", "fi", "cm", "mm", "m", "yd", "pt", "px", "ft", "'", "p"};
    for (const std::string& unit : units) {
        for (const std::string sign : {"", "-"}) {
            SCOPED_TRACE(sign + " " + unit);
            const std::optional<double> per = [&]() -> std::optional<double> {
                double v = 0;
                return qor::parseMeasurement("1" + unit, v, "mm", RulerUnits::Points) ? std::optional(v) : fails;
            }();
            ASSERT_TRUE(per);
            const double s = sign.empty() ? 1 : -1;
            // Picas take points after them, feet inches; `whole` units and 3 of those.
            const auto withThree = [&](double whole) -> std::optional<double> {
                if (unit == "p") return s * (whole * 12 + 3);
                if (unit == "ft" || unit == "'") return s * (whole * 864 + 3 * 72);
                return fails;
            };
            const Reading cases[] = {
                {sign + "2.5 3" + unit, "mm", RulerUnits::Points, fails},
                {sign + "1 6" + unit, "mm", RulerUnits::Points, fails},
                {sign + "1 6 " + unit, "mm", RulerUnits::Points, fails},
                {sign + "5 e2" + unit, "mm", RulerUnits::Points, fails},
                {sign + "5e2 " + unit, "mm", RulerUnits::Points, s * 500 * *per},
                {sign + "2.5 " + unit, "mm", RulerUnits::Points, s * 2.5 * *per},
                {sign + "2.5 " + unit + " ", "x", RulerUnits::Inches, s * 2.5 * *per},
                {sign + "2.5 " + unit + " 3", "mm", RulerUnits::Points, withThree(2.5)},
                {sign + "2.5 " + unit + " 3 4", "mm", RulerUnits::Points, fails},
                {sign + "1 1/2 " + unit, "mm", RulerUnits::Points, s * 1.5 * *per},
                {sign + "1 1/2 " + unit + " 3", "mm", RulerUnits::Points, withThree(1.5)},
                {"2 " + sign + "3" + unit, "mm", RulerUnits::Points, sign.empty() ? fails : std::optional(2 - 3 * *per)},
            };
            for (const Reading& r : cases) {
                double v = -999;
                const bool ok = qor::parseMeasurement(r.text, v, r.defaultUnit, r.document);
                expectReading(ok, v, r);
            }
        }
    }
    const Reading cases[] = {
        // Bare numbers in the default unit, or in no unit at all.
        {"2.5 3", "mm", RulerUnits::Points, fails},
        {"1 6", "x", RulerUnits::Inches, fails},
        {"5 e2", "pt", RulerUnits::Points, fails},
        {"4 5", "in", RulerUnits::Points, fails},
        {"2 .5", "mm", RulerUnits::Points, fails},
        {"1 000", "mm", RulerUnits::Points, fails},
        {"4 5", "", RulerUnits::Points, fails},
        {"- 5", "mm", RulerUnits::Points, fails},
        {"1,5 2", "mm", RulerUnits::Points, fails},
        {"5 m m", "mm", RulerUnits::Points, fails},
        {"5 p t", "mm", RulerUnits::Points, fails},
        {"  5  ", "pt", RulerUnits::Points, 5},
        {"5 .", "pt", RulerUnits::Points, 5},
        // An operand of an expression is one value too.
        {"2 5+3", "mm", RulerUnits::Points, fails},
        {"3+2 5", "mm", RulerUnits::Points, fails},
        {"1 2*3", "mm", RulerUnits::Points, fails},
        {"2 + 3", "mm", RulerUnits::Points, 5},
        {"2 mm * 3", "in", RulerUnits::Points, 6 * mm},
        // Picas and feet take their second number after a blank, and its unit after another.
        {"3 p 6", "mm", RulerUnits::Points, 42},
        {"3p 6 pt", "mm", RulerUnits::Points, 42},
        {"3p6 pt 2", "mm", RulerUnits::Points, fails},
        {"2 ft 6 in", "mm", RulerUnits::Points, 2160},
        {"2 ft 6 7", "mm", RulerUnits::Points, fails},
        {"2 ft 6 mm", "mm", RulerUnits::Points, fails},
        // Feet and inches after a blank read as they do after "-".
        {"2' 6 1/2\"", "mm", RulerUnits::Points, 30.5 * 72},
        {"2'-6 1/2\"", "mm", RulerUnits::Points, 30.5 * 72},
        {"2'6 1/2\"", "mm", RulerUnits::Points, 30.5 * 72},
        {"-2' 6 1/2\"", "mm", RulerUnits::Points, -30.5 * 72},
        {"2 ft 6 1/2 in", "x", RulerUnits::Millimeters, 30.5 * 72},
        {"2' 6\"", "mm", RulerUnits::Points, 30 * 72},
        {"2' 1/2\"", "mm", RulerUnits::Points, 24.5 * 72},
        {"8' 4.5\"", "mm", RulerUnits::Points, 100.5 * 72},
        {"2' 6 1/2 \"", "mm", RulerUnits::Points, 30.5 * 72},
        {"2' 6 1/2mm", "mm", RulerUnits::Points, fails},
        {"2' 6 1/2\" 3", "mm", RulerUnits::Points, fails},
        {"2' 6 7\"", "mm", RulerUnits::Points, fails},
        // An exponent is part of its number only without a blank.
        {"2.5e1 pt", "mm", RulerUnits::Points, 25},
        {"2.5e 1 pt", "mm", RulerUnits::Points, fails},
        {"2.5 e1pt", "mm", RulerUnits::Points, fails},
    };
    for (const Reading& r : cases) {
        double v = -999;
        const bool ok = qor::parseMeasurement(r.text, v, r.defaultUnit, r.document);
        expectReading(ok, v, r);
    }
    // The reader of one value and the stroke widths hold to the same rule.
    double v = -999;
    EXPECT_FALSE(qor::parseValueWithUnit("2.5 3", v, "mm", RulerUnits::Points));
    EXPECT_FALSE(qor::parseValueWithUnit("1 6 mm", v, "mm", RulerUnits::Points));
    bool metric = false;
    EXPECT_FALSE(qor::parseStrokeWidth("2.5 3", v, metric));
    EXPECT_FALSE(qor::parseStrokeWidth("1 1 pt", v, metric));
    EXPECT_EQ(v, -999);
    ASSERT_TRUE(qor::parseStrokeWidth("1 1/2 pt", v, metric));
    EXPECT_EQ(v, 1.5);
}

// The unit a length is written in, as the text names it.
TEST(LengthUnitOf, NamesTheUnitTheTextIsWrittenIn) {
    const std::pair<std::string, std::string> cases[] = {
        {"1/2in", "in"}, {"2.5e1 pt", "pt"}, {"5\"", "in"}, {"5'", "ft"}, {"5 FT", "ft"}, {"2cm", "cm"},
        {"2 mm", "mm"}, {"2m", "m"}, {"3yd", "yd"}, {"10px", "px"}, {"2fi", "fi"}, {"3p", "p"}, {"3p6", "p"},
        {"3p6pt", "p"}, {"1'-6\"", "fi"}, {"2' 6 1/2\"", "fi"}, {"2 ft 6", "fi"}, {"2ft6in", "fi"},
        {"1in + 1/2in", "in"}, {"10mm+5", "mm"}, {"5ft-2ft", "ft"},
        // None, or more than one.
        {"12", ""}, {"1e1", ""}, {"-2.5E-1", ""}, {"12-2", ""}, {"1in + 2cm", ""}, {"5 qq", ""}, {"", ""},
    };
    for (const auto& [text, unit] : cases) EXPECT_EQ(qor::lengthUnitOf(text), unit) << text;
}

TEST(ParseMeasurement, AsksForTheDocumentUnitOnlyWhenABareNumberNeedsIt) {
    int asked = 0;
    const qor::RulerUnitsSource document = [&] {
        ++asked;
        return RulerUnits::Millimeters;
    };
    double v = 0;
    ASSERT_TRUE(qor::parseMeasurement("2in*3", v, "x", document));
    EXPECT_EQ(asked, 0);
    ASSERT_TRUE(qor::parseMeasurement("10", v, "x", document));
    EXPECT_NEAR(v, 10 * mm, 1e-9);
    EXPECT_EQ(asked, 1);
    // No source at all is "no document open": points.
    ASSERT_TRUE(qor::parseValueWithUnit("10", v, "x", qor::RulerUnitsSource()));
    EXPECT_EQ(v, 10);
}

// An angle takes the field syntax of a text that is no length, and no unit of length at all.
TEST(ParseAngle, ReadsDegreesAndRefusesLengths) {
    const std::pair<std::string, std::optional<double>> cases[] = {
        {"45", 45}, {"45\xC2\xB0", 45}, {" -90 \xC2\xB0", -90}, {"30\xC2\xB0 + 5\xC2\xB0", 35}, {"-1/2", -0.5},
        {"1 1/2", 1.5}, {"1e-2", 0.01}, {"2.5E+3", 2500}, {"2,5", 2.5}, {"90/4", 22.5},
        {"5in", fails}, {"5 cm", fails}, {"5cm", fails}, {"5mm", fails}, {"2m", fails}, {"3yd", fails},
        {"12pt", fails}, {"10px", fails}, {"2p6", fails}, {"1'-6\"", fails}, {"5'", fails}, {"5\"", fails},
        {"1 1/2in", fails}, {"30+5mm", fails}, {"1e", fails}, {"e5", fails}, {"5e", fails}, {"15 qq", fails},
        {"", fails}, {"\xC2\xB0", fails},
    };
    for (const auto& [text, expected] : cases) {
        double v = -999;
        const bool ok = qor::parseAngle(text, v);
        expectReading(ok, v, {text, "", RulerUnits::Points, expected});
    }
}
