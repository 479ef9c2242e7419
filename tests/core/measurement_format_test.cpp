/*
 * Pins down the text written for lengths, angles and plain numbers, mostly as tables of input and
 * expected string. formatWithUnit, numberToText and formatNumber take a writer that turns a real
 * number into text: hostRealToText writes a decimal point, commaHost a comma, and nullptr selects
 * built-in fixed notation. One test feeds the text from formatWithUnit to parseMeasurement, so a
 * change to the written form has to stay readable there. The tests share only constants and can
 * run in any order.
 */
#include "core/measurement_format.h"
#include "core/measurement_parse.h"

#include "support/comma_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using qor::RulerUnits;

namespace {

using qortest::commaHost;

const std::string inch = "\"";
// The UTF-8 bytes of the degree sign, as escapes so that the expected text does not hang on the
// encoding of the source.
const std::string degree = "\xC2\xB0";

}  // namespace

TEST(HostRealToText, WritesAtMostThePrecisionWithoutNeedlessZeros) {
    EXPECT_EQ(qor::hostRealToText(29, 4), "29");
    EXPECT_EQ(qor::hostRealToText(48, 2), "48");
    EXPECT_EQ(qor::hostRealToText(2.5, 4), "2.5");
    EXPECT_EQ(qor::hostRealToText(1.0 / 3, 4), "0.3333");
    EXPECT_EQ(qor::hostRealToText(2.99996, 4), "3");
    // 12.25 is exact in binary, so one decimal is a true tie and goes to the even digit: -12.2,
    // not -12.3.
    EXPECT_EQ(qor::hostRealToText(-12.25, 1), "-12.2");
}

TEST(FormatWithUnit, WritesLengthsInTheirUnits) {
    struct Case {
        double points;
        std::string unit;
        // Picks the unit in the rows whose code is "x" or empty; the rows with a named unit all
        // pass Points.
        RulerUnits document;
        qor::RealToText host;
        std::string expected;
    };
    const auto host = qor::hostRealToText;
    // 7200 points are 100 inches, so 8' 4". 863 points are 11.9861 inches and stay inches, while
    // 863.5 become 1' 0". 35.99999 points leave 11.99999 after two picas, which rounds to 12 and
    // must carry to 3p0 instead of showing 2p12.
    const Case cases[] = {
        {72, "in", RulerUnits::Points, host, "1 in"},
        {72, inch, RulerUnits::Points, host, "1 in"},
        {36, "mm", RulerUnits::Points, host, "12.7 mm"},
        {0, "pt", RulerUnits::Points, host, "0 pt"},
        {-0.0, "pt", RulerUnits::Points, host, "0 pt"},
        {2834.6456692913384, "m", RulerUnits::Points, host, "1 m"},
        {2592, "yd", RulerUnits::Points, host, "1 yd"},
        {28.346456692913385, "cm", RulerUnits::Points, host, "1 cm"},
        {1296, "ft", RulerUnits::Points, host, "1.5 ft"},
        {1.0 / 3, "pt", RulerUnits::Points, host, "0.3333 pt"},
        {72, "px", RulerUnits::Points, host, "72 pt"},  // not a display code: points
        {100, "zz", RulerUnits::Points, host, "100 pt"},
        {-7200, "fi", RulerUnits::Points, host, "-8' 4" + inch},
        {7200, "fi", RulerUnits::Points, host, "8' 4" + inch},
        {863, "fi", RulerUnits::Points, host, "11.9861" + inch},
        {863.5, "fi", RulerUnits::Points, host, "1' 0" + inch},  // 11.993 inches carry
        {-432, "fi", RulerUnits::Points, host, "-6" + inch},
        // The document's unit.
        {72, "x", RulerUnits::Inches, host, "1 in"},
        {72, "", RulerUnits::Inches, host, "1 in"},
        {36, "x", RulerUnits::Millimeters, host, "12.7 mm"},
        {56.69291338582677, "x", RulerUnits::Centimeters, host, "2 cm"},
        {10, "x", RulerUnits::Points, host, "10 pt"},
        {10, "x", RulerUnits::Pixels, host, "10 px"},
        {864, "x", RulerUnits::Feet, host, "1 ft"},
        {864, "x", RulerUnits::Unknown, host, "1 ft"},
        {72.5, "x", RulerUnits::Other, host, "72.5"},
        {30.5, "x", RulerUnits::Picas, host, "2p6.5"},
        {24, "x", RulerUnits::Picas, host, "2p0"},
        {35.99999, "x", RulerUnits::Picas, host, "3p0"},
        // Negative picas carry one leading sign so that they read back.
        {-30.5, "x", RulerUnits::Picas, host, "-2p6.5"},
        {-6, "x", RulerUnits::Picas, host, "-0p6"},
        // A value that rounds to zero never shows a sign.
        {-0.00001, "pt", RulerUnits::Points, host, "0 pt"},
        {-0.001, "in", RulerUnits::Points, host, "0 in"},
        {-0.00001, "x", RulerUnits::Picas, host, "0p0"},
        {-0.001, "fi", RulerUnits::Points, host, "0" + inch},
        // The host's decimal separator.
        {36, "mm", RulerUnits::Points, commaHost, "12,7 mm"},
        {30.5, "x", RulerUnits::Picas, commaHost, "2p6,5"},
        {-7236, "fi", RulerUnits::Points, commaHost, "-8' 4,5" + inch},
        {36, "mm", RulerUnits::Points, nullptr, "12.7 mm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qor::formatWithUnit(c.points, c.unit, c.document, c.host), c.expected)
            << c.points << " in \"" << c.unit << "\" document " << static_cast<int>(c.document);
}

TEST(FormatWithUnit, ReadsBackInEveryUnit) {
    struct Shown {
        std::string code;
        RulerUnits document;
        double resolution;  // points of the last written decimal
    };
    // Four decimals of a unit, in points: 1e-4 in is 72e-4. Feet and inches get 0.02 in, or 1.44
    // points, because of the carry: 863.5 comes back as 864. An Unknown document is written in
    // feet and so has their resolution.
    const Shown units[] = {
        {"pt", RulerUnits::Points, 1e-4}, {"in", RulerUnits::Points, 72e-4}, {"ft", RulerUnits::Points, 864e-4},
        {"mm", RulerUnits::Points, 2.835e-4}, {"cm", RulerUnits::Points, 28.35e-4}, {"m", RulerUnits::Points, 2835e-4},
        {"yd", RulerUnits::Points, 2592e-4}, {"fi", RulerUnits::Points, 1.44},  // 11.99+ inches carry
        {"x", RulerUnits::Picas, 1e-4}, {"x", RulerUnits::Pixels, 1e-4}, {"x", RulerUnits::Unknown, 864e-4},
        {"x", RulerUnits::Other, 1e-4}, {"x", RulerUnits::Millimeters, 2.835e-4},
    };
    // 863 and 863.5 lie on either side of the carry to a foot, -6 has no whole pica to hold its
    // sign, and 0.00001 rounds to zero.
    const double values[] = {0, 1, -1, 6, -6, 30.5, -30.5, 72, -72, 863, 863.5, -863.5, 7200, -7200,
                             1234.5678, -1234.5678, 0.00001, -0.00001, 1e7, -1e7};
    for (const qor::RealToText host : {qor::RealToText(qor::hostRealToText), qor::RealToText(commaHost)})
        for (const Shown& u : units)
            for (const double v : values) {
                const std::string text = qor::formatWithUnit(v, u.code, u.document, host);
                double back = 0;
                // Stops at the first unread text, since back would hold no reading to compare. The
                // default "x" matters for text without a unit, as an Other document gives.
                ASSERT_TRUE(qor::parseMeasurement(text, back, "x", u.document)) << v << " written as " << text;
                // Rounding moves a value by half a step at most; 1e-9 leaves room for
                // floating-point error.
                EXPECT_NEAR(back, v, u.resolution / 2 + 1e-9) << v << " written as " << text;
            }
}

TEST(NumberToText, FollowsTheHostOrFallsBackToFixedNotation) {
    const auto host = qor::hostRealToText;
    EXPECT_EQ(qor::numberToText(1.0 / 3, 2, nullptr), "0.33");
    // Without a writer the requested decimals stay, zeros included; the host gives 48 for the same
    // call.
    EXPECT_EQ(qor::numberToText(48, 2, nullptr), "48.00");
    EXPECT_EQ(qor::numberToText(1.0 / 3, 12, nullptr), "0.33333333");
    EXPECT_EQ(qor::numberToText(1234.5, -1, nullptr), "1234.5");
    EXPECT_EQ(qor::numberToText(48, 2, host), "48");
    EXPECT_EQ(qor::numberToText(1.0 / 3, 9, host), "0.3333");
    // As an unsigned 16-bit number -1 is 65535, which ends in the same four decimals as 9.
    EXPECT_EQ(qor::numberToText(1.0 / 3, -1, host), "0.3333");
    EXPECT_EQ(qor::numberToText(1.0 / 3, 65537, host), "0.3");  // read as an unsigned 16-bit number: 1
    EXPECT_EQ(qor::numberToText(2.5, 2, commaHost), "2,5");
    EXPECT_EQ(qor::numberToText(-0.001, 2, host), "0");
    EXPECT_EQ(qor::numberToText(-0.001, 2, nullptr), "0.00");
    EXPECT_EQ(qor::numberToText(-0.25, 2, host), "-0.25");
}

TEST(FormatNumber, WritesAnglesWithTheDegreeSign) {
    const auto host = qor::hostRealToText;
    // 44.99999 lies within the tolerance of 45 and becomes 45. The nullptr row loses the zeros
    // that five fixed decimals would leave, 30.25000.
    const std::tuple<double, int, double, qor::RealToText, std::string> cases[] = {
        {44.99999, 5, 1e-4, host, "45" + degree},
        {30.25, 5, 1e-4, host, "30.25" + degree},
        {90, 5, 0, host, "90" + degree},
        {-120.5, 5, 1e-4, host, "-120.5" + degree},
        {-0.000001, 5, 0, host, "0" + degree},
        {-0.00004, 5, 1e-4, host, "0" + degree},
        {30.25, 5, 1e-4, commaHost, "30,25" + degree},
        {100, 5, 0, commaHost, "100" + degree},
        {30.25, 5, 0, nullptr, "30.25" + degree},
    };
    for (const auto& [value, precision, tolerance, writer, expected] : cases)
        EXPECT_EQ(qor::formatNumber(value, precision, tolerance, writer), expected) << value;
}

TEST(StripTrailingZeros, DropsOnlyNeedlessZeros) {
    // Zeros go only after a separator, so 100 keeps its own. A separator with nothing left behind
    // it goes too: "3.000" becomes "3".
    const std::pair<std::string, std::string> cases[] = {
        {"100", "100"}, {"2.500", "2.5"}, {"3.000", "3"}, {"0.000", "0"}, {"4,250", "4,25"}, {"", ""}, {".", ""},
        {"0", "0"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(qor::stripTrailingZeros(text), expected) << text;
}

TEST(SnapToInteger, SnapsOnlyWithinTolerance) {
    EXPECT_EQ(qor::snapToInteger(2.99995, 0.0001), 3);
    EXPECT_EQ(qor::snapToInteger(-2.99995, 0.0001), -3);
    EXPECT_EQ(qor::snapToInteger(2.9, 0.0001), 2.9);
    EXPECT_EQ(qor::snapToInteger(7.00004, 0.0001), 7);
    // The distance equals the tolerance here, so the bound itself still snaps.
    EXPECT_EQ(qor::snapToInteger(0.5, 0.5), 1);  // halves away from zero
    EXPECT_EQ(qor::snapToInteger(-0.5, 0.5), -1);
}
