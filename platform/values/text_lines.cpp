/*
 * Measures and wraps UTF-8 text without a font library. Counting and wrapping treat a character as
 * one non-continuation byte plus the continuation bytes after it, while the width decodes code
 * points and adds up advances in ems. Wrapping asks for the byte offset of the first character
 * past the line, so a cut falls between characters.
 */
#include "platform/values/text_lines.h"

#include <algorithm>
#include <sstream>

namespace hdi::core {

namespace {
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Advance widths of the printable ASCII characters (from the blank on) in the face's 2048 units to the em.
constexpr int kUnitsPerEm = 2048;
constexpr int kAsciiAdvance[95] = {
    651, 821, 942, 1716, 1303, 1946, 1597, 563, 799, 799, 1024, 1716, 651, 739, 651, 690,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690, 690, 1716, 1716, 1716, 1087,
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604, 604, 1343, 1141, 1767, 1532, 1612,
    1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799, 690, 799, 1716, 1024,
    1024, 1255, 1300, 1126, 1300, 1260, 721, 1300, 1298, 569, 569, 1186, 569, 1995, 1298, 1253,
    1300, 1300, 842, 1067, 803, 1298, 1212, 1675, 1212, 1212, 1075, 1303, 690, 1303, 1716,
};

// The code point starting at byte `at`, and the byte after it.
char32_t codePoint(const std::string& s, std::size_t& at) {
    const auto b = static_cast<unsigned char>(s[at++]);
    // The lead byte tells how many continuation bytes should follow. Decoding stops early at the
    // end of the string or at a byte of another kind, so a cut-off sequence neither reads past the
    // end nor swallows the next character.
    int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = more == 3 ? b & 0x07u : more == 2 ? b & 0x0Fu : more == 1 ? b & 0x1Fu : b;
    for (; more > 0 && at < s.size() && continuationByte(s[at]); --more) c = c << 6 | (static_cast<unsigned char>(s[at++]) & 0x3Fu);
    return c;
}

double advance(char32_t c) {
    if (c >= 32 && c < 127) return kAsciiAdvance[c - 32] / double(kUnitsPerEm);
    if (c < 32 || c == 0x7F || (c >= 0x300 && c < 0x370) || c == 0x200B) return 0;  // controls, combining marks
    if (c == 0xB0) return 0.5;
    if (c == 0x2026 || c >= 0x2E80) return 1;  // the ellipsis, and wide characters
    return 0.62;
}
}  // namespace

std::size_t characterCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !continuationByte(c); }));
}

std::size_t characterOffset(const std::string& text, std::size_t n) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        if (continuationByte(text[at])) continue;
        if (seen++ == n) return at;
    }
    return text.size();
}

std::vector<std::string> wrapAtBlanks(const std::string& text, std::size_t perLine) {
    std::vector<std::string> out;
    // An empty text gives no lines and a final newline adds none, but an empty paragraph between
    // others is kept as an empty line.
    std::istringstream paragraphs(text);
    for (std::string p; std::getline(paragraphs, p);) {
        while (perLine && characterCount(p) > perLine) {
            const std::size_t limit = characterOffset(p, perLine);
            // The search includes the blank just past the line, so "aaa bbb" at 3 a line has limit
            // 3, cuts there and gives "aaa" and "bbb".
            std::size_t cut = p.rfind(' ', limit);
            // A cut at 0 would push an empty line, so a paragraph with just a leading blank is cut
            // at the limit instead.
            if (cut == std::string::npos || cut == 0) cut = limit;
            out.push_back(p.substr(0, cut));
            p.erase(0, p[cut] == ' ' ? cut + 1 : cut);
        }
        out.push_back(p);
    }
    return out;
}

}  // namespace hdi::core

namespace hdi::core {

// Two digits at size 12 take 2 * 1303 / 2048 * 12, about 15.27.
double textWidth(const std::string& text, double fontSize) {
    double em = 0;
    for (std::size_t at = 0; at < text.size();) em += advance(codePoint(text, at));
    return em * fontSize;
}

}  // namespace hdi::core
