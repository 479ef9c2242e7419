/*
 * Checks string helpers on literal input, each test on its own with no shared state: number
 * characters, replacement, caseless search, splitting and newline trimming, with the edge cases in
 * empty input, end separators and multi-byte text.
 */
#include "core/measurement_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(MeasurementText, PlainNumberCharacters) {
    EXPECT_TRUE(qor::isPlainNumber("-1,5"));
    EXPECT_TRUE(qor::isPlainNumber("12.25"));
    // Only the characters are judged, so a text with no digit at all can pass.
    EXPECT_TRUE(qor::isPlainNumber(""));
    EXPECT_FALSE(qor::isPlainNumber("5mm"));
    EXPECT_FALSE(qor::isPlainNumber(" 5"));
    EXPECT_FALSE(qor::isPlainNumber("1e5"));
}

TEST(MeasurementText, ReplaceAllNeverSearchesInsertedText) {
    EXPECT_EQ(qor::replaceAll("aa", "a", "aa"), "aaaa");
    EXPECT_EQ(qor::replaceAll("a-b-c", "-", ""), "abc");
    EXPECT_EQ(qor::replaceAll("xyzxyz", "yz", "Y"), "xYxY");
    // An empty search text matches nowhere and leaves the input as it is.
    EXPECT_EQ(qor::replaceAll("abc", "", "z"), "abc");
    EXPECT_EQ(qor::replaceAll("5\xC2\xB0", "\xC2\xB0", ""), "5");
}

TEST(MeasurementText, FindNoCase) {
    EXPECT_EQ(qor::findNoCase("Qor Extrusion", "EXTRU"), 4);
    EXPECT_EQ(qor::findNoCase("abc", "d"), -1);
    EXPECT_EQ(qor::findNoCase("abc", ""), 0);
    // Non-ASCII capitals, with byte positions of the original text.
    EXPECT_EQ(qor::findNoCase("Größe ÄRGER", "ärger"), 8);
    // The first letter takes two bytes in UTF-8, so a match at the second letter is at 2, not 1.
    EXPECT_EQ(qor::findNoCase("ΣΧΉΜΑ", "χήμα"), 2);
    EXPECT_EQ(qor::findNoCase("ПРОЕКЦИЯ", "проекция"), 0);
    EXPECT_EQ(qor::lowercaseText("ÀÉÎÕÜ ŁŹŸ"), "àéîõü łźÿ");
}

TEST(MeasurementText, SplitString) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(qor::splitString("a,,b,", ','), (Pieces{"a", "", "b"}));
    EXPECT_EQ(qor::splitString("", ','), Pieces{});
    // The "\r" before each "\n" is dropped too, and the final separator adds no empty piece.
    EXPECT_EQ(qor::splitString("one\r\ntwo\r\n", '\n'), (Pieces{"one", "two"}));
    EXPECT_EQ(qor::splitString(",x", ','), (Pieces{"", "x"}));
    EXPECT_EQ(qor::splitString("solo", ','), Pieces{"solo"});
}

TEST(MeasurementText, TrimNewlines) {
    EXPECT_EQ(qor::trimNewlines("\n\nabc\n\n"), "abc");
    EXPECT_EQ(qor::trimNewlines("a\nb\n"), "a\nb");
    EXPECT_EQ(qor::trimNewlines("  abc  "), "  abc  ");
    EXPECT_EQ(qor::trimNewlines("\n"), "");
    // Unlike splitString, trimming leaves the "\r".
    EXPECT_EQ(qor::trimNewlines("x\r\n"), "x\r");
}
