// Replays the fuzzer's checks over tricky inputs and a fixed-seed stream of random ones.
#include "fuzz/measurement_fuzz.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Every default unit and document unit for one text.
void checkEverySetting(const std::string& text) {
    for (int selector = 0; selector < 72; ++selector) {
        // Building the string from a count and a char makes selector 0 a real NUL byte in front of
        // the text, not an empty string.
        const std::string input = std::string(1, static_cast<char>(selector)) + text;
        const std::string problem = qor::fuzzing::checkMeasurementInput(input);
        // A fatal assertion returns from this helper only: the remaining selectors of this text
        // are skipped, while the caller goes on to the next text.
        ASSERT_TRUE(problem.empty()) << problem << " (selector " << selector << ")";
    }
}

}  // namespace

TEST(MeasurementFuzz, TrickyInputs) {
    // Among these, 1e308*10 overflows a double, 4.9e-324/2 halves the smallest one, and the lone
    // \xC2 and \xB0 are the two halves of a degree sign.
    const std::string tricky[] = {
        "", " ", "-", "+", "/", "*", ".", ",", "°", "\xC2", "\xB0", "'", "\"", "p", "ft", "in", "-0", "-0p0", "-0p6",
        "0p-6", "-2p-6.5", "1/", "/1", "1//2", "1 /2", "1/ 2", "1 1/", "1 1/0", "0/0", "1-1/2-1/4", "--1", "1--1",
        "1++1", "1**2", "1e", "1e-", "1e+", "1e308*10", "1e308+1e308", "-1e308-1e308", "1e-320", "1e-400",
        "4.9e-324/2", "1e308/0.1", "nan", "-nan", "inf", "-inf", "infinity", "NAN(0x1)", "0x1p3", "0x", "1,2,3",
        "1..2", ".5.5in", "1 1 1/2", "1 - 1/2 - 1/4", "1in + 1/2in", "10mm - 3/4in", "1.5 1/2", "1,5 1/2",
        "-3/4in", "2'", "2''", "2'6\"", "'6", "\"6", "6'\"", "5 ft 6 ft", "3p6p", "p6", "12ptpt", "1 1/2 + 1/2 - 1",
        "99999999999999999999999999999999999999999in", std::string(300, '9') + "mm", std::string(200, '-'),
        std::string(100, '/'), std::string(64, '1') + "+" + std::string(70, '2'), "\n\n5\n", "5\r", "\t5\tmm",
        "ΣΧΉΜΑ", "İ5", "5\0mm",
    };
    for (const std::string& text : tricky) checkEverySetting(text);
}

TEST(MeasurementFuzz, RandomInputsFromAFixedSeed) {
    static const char* const pieces[] = {
        "0", "1", "2", "5", "9", "12", "0.5", ".", ",", " ", "  ", "-", "+", "*", "/", "in", "mm", "cm", "m", "yd",
        "pt", "px", "ft", "fi", "p", "'", "\"", "\xC2\xB0", "e", "e5", "nan", "inf", "x", "\n", "\t", "\xC3\x84",
    };
    // The standard fixes the generator's numbers but not how the distributions use them, so a
    // failing round repeats with the same library and may differ under another.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 4000; ++round) {
        // The selector byte, drawn from all 256 values and so reaching beyond the 72 tried above.
        std::string input(1, static_cast<char>(byte(random)));
        const int n = length(random);
        for (int i = 0; i < n; ++i) {
            // Rounds 3, 7, 11 and so on take arbitrary bytes; the others join pieces of the
            // syntax, which come closer to readable measurements.
            if (round % 4 == 3)
                input += static_cast<char>(byte(random));  // raw bytes too
            else
                input += pieces[piece(random)];
        }
        const std::string problem = qor::fuzzing::checkMeasurementInput(input);
        ASSERT_TRUE(problem.empty()) << problem << " (round " << round << ")";
    }
}
