// Numbers in SVG text: exports write four decimals exactly as C's printf rounds them, and reading gives the
// double nearest to the text, as strtod does.
#include "platform/host/io/svg_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

using namespace qorhost::svg;

namespace {

// Four decimals by printf, trailing zeros dropped, never "-0"; whole magnitudes from 1e15 on in their
// shortest form.
std::string printfFourDecimals(double v) {
    char buf[64];
    // From 1e15 on, and for infinities and NaN, the fixed form is skipped. What stays below needs
    // at most 22 characters (sign, 16 digits, point, four decimals), so buf cannot overflow.
    if (!std::isfinite(v) || std::fabs(v) >= 1e15) {
        // to_chars writes no terminating zero, so the string must be built up to the returned end.
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, end);
    }
    double r = std::round(v * 10000.0) / 10000.0;
    // Negative zero equals 0, so this assignment clears its sign: -0.00004 scales to -0.4, rounds
    // to -0 and would otherwise print as "-0".
    if (r == 0) r = 0;
    std::snprintf(buf, sizeof buf, "%.4f", r);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    // The "%.4f" format puts a point in the text, which stops the loop above before it reaches
    // whole digits: "100.0000" shrinks to "100." and then to "100".
    if (s.back() == '.') s.pop_back();
    return s;
}

TEST(SvgNumbers, FourDecimalsAsPrintfRoundsThem) {
    struct Row {
        double value;
        const char* text;
    };
    const Row rows[] = {{0, "0"},           {-0.0, "0"},          {-0.00004, "0"},        {0.00005, "0.0001"},
                        {-0.00005, "-0.0001"}, {0.00015, "0.0001"} /* 1.4999...e-4 in binary */, {1.23456, "1.2346"},    {-1.23456, "-1.2346"},
                        {0.1, "0.1"},         {2.5, "2.5"},          {-42, "-42"},           {99.99995, "100"},
                        {0.0042, "0.0042"},    {1200.012, "1200.012"}, {123456789.5, "123456789.5"},
                        {999999999.99999, "1000000000"}, {1234567890.123456, "1234567890.1235"},
                        {-98765432109.87654, "-98765432109.8765"}, {1e15, "1e+15"}, {-2.5e20, "-2.5e+20"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value);
        EXPECT_EQ(formatNumber(r.value), r.text);
        // Holding the helper to the same literals lets the next test use it as the reference.
        EXPECT_EQ(printfFourDecimals(r.value), r.text);
    }
}

// Every magnitude from a millionth to just below 1e15, and values a hair either side of a half
// ten-thousandth, where rounding turns.
TEST(SvgNumbers, TheSameTextAsPrintfAtEveryMagnitude) {
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    int differences = 0;
    for (int e = -6; e < 15; ++e) {
        for (int i = 0; i < 4000; ++i) {
            double v = mantissa(random) * std::pow(10.0, e) * (i % 2 ? -1 : 1);
            // Moves every fourth value onto a rounding boundary: 1.23456 scales to 12345.6, rounds
            // to 12346 and becomes 1.23465.
            if (i % 4 == 2) v = (std::round(v * 10000.0) + 0.5) / 10000.0;
            if (i % 8 == 3) v = std::nextafter(v, 0.0);
            // The count goes up only on a mismatch, and just the first nine are printed; the check
            // after the loops still fails on the total.
            if (formatNumber(v) != printfFourDecimals(v) && ++differences < 10)
                ADD_FAILURE() << std::hexfloat << v << ": " << formatNumber(v) << " vs " << printfFourDecimals(v);
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST(SvgNumbers, ReadingGivesTheNearestDouble) {
    std::mt19937_64 random(7);
    char text[64];
    for (int i = 0; i < 200000; ++i) {
        const int whole = static_cast<int>(random() % 10), fraction = static_cast<int>(random() % 12);
        std::string s = i % 3 ? "" : "-";
        for (int k = 0; k < whole; ++k) s += static_cast<char>('0' + random() % 10);
        if (fraction > 0 || whole == 0) s += '.';
        // With no whole digits at least one decimal is written even when fraction is 0, since a
        // lone "." is no number.
        for (int k = 0; k < fraction || (whole == 0 && k == 0); ++k) s += static_cast<char>('0' + random() % 10);
        if (i % 5 == 4) s += "e" + std::to_string(static_cast<int>(random() % 40) - 20);
        std::snprintf(text, sizeof text, "%s", s.c_str());
        std::string_view rest = s;
        const auto v = scanNumber(rest);
        ASSERT_TRUE(v) << s;
        ASSERT_TRUE(rest.empty()) << s;
        const double want = std::strtod(text, nullptr);
        ASSERT_EQ(*v, want) << s;
        // Equality treats 0.0 and -0.0 as the same, so the sign needs its own check.
        ASSERT_EQ(std::signbit(*v), std::signbit(want)) << s;
    }
    // Forms the random texts cannot produce, such as a leading plus, more digits than a double
    // holds, and both ends of its range.
    for (const char* s : {"1.", "-0", "+.5", "0000000000000000001.5", "12345678901234567890", "0.1234567890123456789",
                          "1.7976931348623157e308", "4.9e-324"}) {
        std::string_view rest = s;
        EXPECT_EQ(scanNumber(rest), std::strtod(s, nullptr)) << s;
        EXPECT_TRUE(rest.empty()) << s;
    }
}

}  // namespace
