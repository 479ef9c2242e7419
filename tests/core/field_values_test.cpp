// The rules between a typed text and the value a field keeps, where the fields' own tests do not reach them:
// every unit a length is shown in, the host's decimal comma, and numbers at the edges of a double.

#include "core/field_values.h"

#include "support/comma_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

using qor::RulerUnits;
using qortest::commaHost;

// A length is 0 exactly when it lies below the least its field shows in the unit shown, one unit of the last of four
// decimals (feet show four decimals of a foot): below it the text would read 0, or more than the length is.
TEST(ReadFieldLength, ALengthThatShowsAsZeroIsZeroInEveryUnit) {
    const struct {
        const char* text;
        const char* unit;
        RulerUnits document;
        double points;
    } cases[] = {
        {"1e-7", "pt", RulerUnits::Points, 0},
        {"-0.00004", "pt", RulerUnits::Points, 0},
        {"0.00006", "pt", RulerUnits::Points, 0},  // would show as "0.0001 pt", more than it is
        {"0.0001", "pt", RulerUnits::Points, 0.0001},
        {"0.00004", "mm", RulerUnits::Points, 0},
        {"0.0001", "mm", RulerUnits::Points, 0.0001 * 72 / 25.4},
        {"0.04 pt", "ft", RulerUnits::Points, 0},       // 0.00005 ft shows as "0 ft"
        {"0.05 pt", "ft", RulerUnits::Points, 0},  // 0.000058 ft
        {"0.0864 pt", "ft", RulerUnits::Points, 0.0864},  // 0.0001 ft
        {"0.00004 pt", "x", RulerUnits::Picas, 0},      // "0p0"
        {"0.0004 pt", "x", RulerUnits::Picas, 0.0004},
        {"0.00004", "fi", RulerUnits::Points, 0},        // a bare number in feet and inches is inches
        {"0.00004 ft", "fi", RulerUnits::Points, 0.00004 * 864},
        {"0.0001 in", "fi", RulerUnits::Points, 0.0072},
        {"0", "in", RulerUnits::Points, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + c.unit);
        double v = -1;
        ASSERT_TRUE(qor::readFieldLength(c.text, v, c.unit, c.document));
        EXPECT_NEAR(v, c.points, 1e-12);
        EXPECT_EQ(v == 0, c.points == 0);
    }
    double v = 5;
    EXPECT_FALSE(qor::readFieldLength("abc", v, "pt", RulerUnits::Points));
    EXPECT_EQ(v, 5);
}

TEST(NumberWithDigitsItNeeds, FourDecimalsWhenTheyGiveTheNumberBackElseAllItsDigits) {
    EXPECT_EQ(qor::numberWithDigitsItNeeds(48, qor::hostRealToText), "48");
    EXPECT_EQ(qor::numberWithDigitsItNeeds(2.5, qor::hostRealToText), "2.5");
    EXPECT_EQ(qor::numberWithDigitsItNeeds(0.00001, qor::hostRealToText), "0.00001");
    EXPECT_EQ(qor::numberWithDigitsItNeeds(3.14159, qor::hostRealToText), "3.14159");
    EXPECT_EQ(qor::numberWithDigitsItNeeds(-1e-7, qor::hostRealToText), "-0.0000001");
    EXPECT_EQ(qor::numberWithDigitsItNeeds(1e6, qor::hostRealToText), "1000000");
    EXPECT_EQ(qor::numberWithDigitsItNeeds(0.00001, commaHost), "0,00001");
    EXPECT_EQ(qor::numberWithDigitsItNeeds(2.5, nullptr), "2.5");
    // A label keeps its four decimals unless they would show a number that is not 0 as 0.
    EXPECT_EQ(qor::numberNotShownAsZero(1.0 / 3, 4, qor::hostRealToText), "0.3333");
    EXPECT_EQ(qor::numberNotShownAsZero(0.00001, 4, commaHost), "0,00001");
    EXPECT_EQ(qor::numberNotShownAsZero(0.004, 2, qor::hostRealToText), "0.004");
    EXPECT_EQ(qor::numberNotShownAsZero(0.014, 2, qor::hostRealToText), "0.01");
    // Rounded up to the last decimal shown, a value below it would show as another (0.0001, twice 0.00005).
    EXPECT_EQ(qor::numberNotShownAsZero(0.00005, 4, qor::hostRealToText), "0.00005");
    EXPECT_EQ(qor::numberNotShownAsZero(-0.007, 2, qor::hostRealToText), "-0.007");
    EXPECT_EQ(qor::numberNotShownAsZero(0.0001, 4, qor::hostRealToText), "0.0001");
    EXPECT_EQ(qor::numberNotShownAsZero(0, 2, qor::hostRealToText), "0");
}

TEST(NumberTooLargeToRead, OnlyAPlainNumberBeyondTheReadersIsOne) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1e13", 1e13},
        {"99999999999999", 99999999999999.0},
        {" -1,5e20 ", -1.5e20},
        {"+1e13", 1e13},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e13\xC2\xB0", 1e13},  // the suffix the field shows
        {"1e12", std::nullopt},   // a number the readers take
        {"1e-400", std::nullopt},  // too close to 0, not too large
        {"1e13 qq", std::nullopt},
        {"1e13in", std::nullopt},
        {"inf", std::nullopt},
        {"1e13+1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(qor::numberTooLargeToRead(c.text, {"\xC2\xB0"}), c.value);
    }
}

// A length beyond the readers, in the unit it names or the field's own: its points, whatever makes it too large,
// the number or its unit.
TEST(LengthTooLargeToRead, APlainNumberWithAUnitOfLengthBeyondTheReadersIsOne) {
    const double inf = std::numeric_limits<double>::infinity();
    const double mm = 72 / 25.4;
    const struct {
        const char* text;
        const char* unit;  // the field's
        RulerUnits document;
        std::optional<double> points;
    } cases[] = {
        {"1e13", "pt", RulerUnits::Points, 1e13},
        {"99999999999999", "mm", RulerUnits::Points, 99999999999999.0 * mm},
        {"-1e13 in", "mm", RulerUnits::Points, -72e13},
        {"1E13PT", "in", RulerUnits::Points, 1e13},
        {"1e13\"", "pt", RulerUnits::Points, 72e13},
        {"1e13 pt.", "pt", RulerUnits::Points, 1e13},
        {"1,5e13", "x", RulerUnits::Centimeters, 1.5e13 * 72 / 2.54},  // the document's unit
        {"1e400 ft", "pt", RulerUnits::Points, inf},
        {"1e12 ft", "pt", RulerUnits::Points, 864e12},  // a readable number in a large unit
        {"1e12", "in", RulerUnits::Points, 72e12},
        {"1e12", "pt", RulerUnits::Points, std::nullopt},  // a length the readers take
        {"1e12 mm", "pt", RulerUnits::Points, 1e12 * mm},
        {"+1e13 pt", "pt", RulerUnits::Points, std::nullopt},  // no length is written with a "+"
        {"+1e13", "pt", RulerUnits::Points, 1e13},
        {"1e13\xC2\xB0", "pt", RulerUnits::Points, std::nullopt},
        {"1e13 qq", "pt", RulerUnits::Points, std::nullopt},
        {"1e13 m m", "pt", RulerUnits::Points, std::nullopt},
        {"1e13+1", "pt", RulerUnits::Points, std::nullopt},
        {"1e-400 in", "pt", RulerUnits::Points, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> points = qor::lengthTooLargeToRead(c.text, c.unit, c.document);
        ASSERT_EQ(points.has_value(), c.points.has_value());
        if (!points) continue;
        if (std::isinf(*c.points)) {
            EXPECT_EQ(*points, *c.points);
        } else {
            EXPECT_NEAR(*points, *c.points, std::fabs(*c.points) * 1e-15);
        }
    }
}
