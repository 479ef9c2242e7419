#include "platform/values/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using hdi::core::wrapAtBlanks;
using Lines = std::vector<std::string>;

TEST(TextLines, CharactersAreCodePoints) {
    const std::string text = "a\xC2\xB0" "b\xE2\x80\xA6";  // a ° b …
    EXPECT_EQ(hdi::core::characterCount(text), 4u);
    EXPECT_EQ(hdi::core::characterOffset(text, 2), 3u);
    EXPECT_EQ(hdi::core::characterOffset(text, 9), text.size());
}

TEST(TextLines, ParagraphsWrapAtTheirLastBlankWithinTheLine) {
    struct Case {
        const char* text;
        std::size_t perLine;
        Lines lines;
    };
    const Case cases[] = {
        {"Ratio 1:4, document ruler units", 12, {"Ratio 1:4,", "document", "ruler units"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},                  // a word longer than the line is cut inside
        {"one\ntwo three", 5, {"one", "two", "three"}},             // a line break starts a paragraph
        {"keep whole", 0, {"keep whole"}},
        {"72\xC2\xB0 and 5\xC2\xB0", 7, {"72\xC2\xB0 and", "5\xC2\xB0"}},  // "°" is one character, not two
    };
    for (const Case& c : cases) EXPECT_EQ(wrapAtBlanks(c.text, c.perLine), c.lines) << c.text;
}
