/*
 * Folds case in UTF-8 text and offers stateless helpers to search, replace, split and trim it.
 * Case folding goes through lowercaseText, which decodes two-byte characters, asks lowerTwoByte
 * for the small letter and writes it back in place. findNoCase relies on this keeping the byte
 * length. The other helpers work on plain bytes and return new strings.
 */
#include "core/measurement_text.h"

#include <cstdint>

namespace qor {

namespace {

// Lower-case code point of a two-byte UTF-8 capital, or 0 when it has none here. Every mapping stays
// within two bytes, so byte positions in a lower-cased text match the original's.
std::uint32_t lowerTwoByte(std::uint32_t c) {
    // 0xD7 is the multiplication sign and 0x3A2 is unassigned, so neither may be shifted.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c == 0x386) return 0x3AC;  // Greek capitals with tonos
    if (c >= 0x388 && c <= 0x38A) return c + 0x25;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 0x3F;
    // In these ranges capitals and small letters alternate; here the capital is even, in the next
    // test odd. 0x130 is left out because its small letter is the one-byte "i", which would change
    // the length.
    if (c >= 0x100 && c <= 0x137 && c % 2 == 0 && c != 0x130) return c + 1;
    if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && c % 2 == 1) return c + 1;
    if (c >= 0x14A && c <= 0x177 && c % 2 == 0) return c + 1;
    if (c == 0x178) return 0xFF;
    return 0;
}

}  // namespace

std::string lowercaseText(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(out[i]);
        if (b0 >= 'A' && b0 <= 'Z') {
            out[i] = static_cast<char>(b0 + ('a' - 'A'));
        } else if ((b0 & 0xE0) == 0xC0 && i + 1 < out.size() &&
                   (static_cast<unsigned char>(out[i + 1]) & 0xC0) == 0x80) {
            // "É" is C3 89, which decodes to 0xC9; its small letter 0xE9 is written back as C3 A9.
            const std::uint32_t c = ((b0 & 0x1Fu) << 6) | (static_cast<unsigned char>(out[i + 1]) & 0x3Fu);
            if (const std::uint32_t l = lowerTwoByte(c)) {
                out[i] = static_cast<char>(0xC0 | (l >> 6));
                out[i + 1] = static_cast<char>(0x80 | (l & 0x3F));
            }
            ++i;
        }
    }
    return out;
}

bool isPlainNumber(std::string_view text) {
    return text.find_first_not_of("0123456789-,.") == std::string_view::npos;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern matches at every position without advancing `pos`, so the loop below would
    // never end.
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, pos)) {
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

int findNoCase(std::string_view text, std::string_view pattern) {
    // Both sides are folded, and since folding keeps byte positions, the hit is also valid in the
    // original `text`.
    const std::size_t hit = lowercaseText(text).find(lowercaseText(pattern));
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

std::vector<std::string> splitString(std::string_view text, char delimiter) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(delimiter, start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
        pieces.emplace_back(piece);
        // Steps past the delimiter, or past the end after the last piece, which stops the loop:
        // "a,,b," gives "a", "" and "b".
        start = end + 1;
    }
    return pieces;
}

std::string trimNewlines(std::string_view text) {
    if (text.find('\n') == std::string_view::npos) return std::string(text);
    while (text.size() > 1 && text.back() == '\n') text.remove_suffix(1);
    while (!text.empty() && text.front() == '\n') text.remove_prefix(1);
    return std::string(text);
}

}  // namespace qor
