/*
 * Turns reply text into a typed answer, orders versions and filters outside text for display.
 * parseUpdateReply trims the body, picks out the unsupported marks, then has readNumbers take the
 * leading numbers and accepts the rest only as a tag; a failed test returns the reply still marked
 * Invalid. versionParts uses the same reader but must use up the whole text. Both yield the part
 * lists compareVersions works on, and no state is kept between calls.
 */
#include "core/update_reply.h"

namespace mv {

namespace {

constexpr std::size_t kMaxReply = 64;
// Nine digits give at most 999999999, which fits even a 32-bit long, so readNumbers can't
// overflow.
constexpr std::size_t kMaxDigits = 9;
constexpr std::size_t kMaxTag = 12;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string_view trimmed(std::string_view s) {
    // A UTF-8 byte order mark some servers put first.
    if (s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Reads "N(.N)*" from the front of s; returns the characters used, 0 when there is no version.
std::size_t readNumbers(std::string_view s, std::vector<long>& parts) {
    std::size_t i = 0;
    for (;;) {
        const std::size_t start = i;
        long value = 0;
        while (i < s.size() && isDigit(s[i]) && i - start < kMaxDigits) value = value * 10 + (s[i++] - '0');
        // Parts read before the failure stay in the list: "1.1234567890" returns 0 with {1} in it,
        // so callers must discard parts on 0.
        if (i == start || (i < s.size() && isDigit(s[i]))) return 0;  // no digits, or too many
        parts.push_back(value);
        // A dot is taken only with a digit behind it: "25." returns 2 and leaves the dot to the
        // caller.
        if (i < s.size() && s[i] == '.' && i + 1 < s.size() && isDigit(s[i + 1])) {
            ++i;
            continue;
        }
        return i;
    }
}

}  // namespace

std::vector<long> versionParts(std::string_view version) {
    std::vector<long> parts;
    if (readNumbers(version, parts) != version.size()) parts.clear();
    return parts;
}

UpdateReply parseUpdateReply(std::string_view body) {
    UpdateReply reply;
    const std::string_view s = trimmed(body);
    if (s.empty() || s.size() > kMaxReply) return reply;
    // Tested before readNumbers, which would refuse the minus sign.
    if (s == "-1" || s == "-1.0") {
        reply.kind = UpdateReply::Kind::Unsupported;
        reply.text = std::string(s);
        return reply;
    }
    std::vector<long> parts;
    const std::size_t used = readNumbers(s, parts);
    if (used == 0) return reply;
    const std::string_view tag = s.substr(used);
    if (!tag.empty()) {
        if (tag.size() > kMaxTag || !isLetter(tag.front())) return reply;
        for (char c : tag)
            if (!isLetter(c) && !isDigit(c)) return reply;
    }
    reply.text = std::string(s);
    bool allZero = true;
    for (long p : parts) allZero = allZero && p == 0;
    reply.kind = allZero ? UpdateReply::Kind::NotListed : UpdateReply::Kind::Version;
    reply.parts = std::move(parts);
    return reply;
}

int compareVersions(const std::vector<long>& a, const std::vector<long>& b) {
    const std::size_t n = a.size() > b.size() ? a.size() : b.size();
    // The shorter list is padded with zeros, so {3} equals {3, 0}.
    for (std::size_t i = 0; i < n; ++i) {
        const long x = i < a.size() ? a[i] : 0;
        const long y = i < b.size() ? b[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

namespace {

// The length of the well-formed UTF-8 character at the start of `text`, 0 when there is none: no overlong
// forms, no surrogates, nothing beyond U+10FFFF.
std::size_t characterLength(std::string_view text) {
    // Needs a non-empty text. The cast matters where char is signed: bytes from 0x80 up would
    // otherwise compare as negative.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(0);
    if (c < 0x80) return 1;
    std::size_t len = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (c >= 0xC2 && c <= 0xDF) len = 2;
    else if (c >= 0xE0 && c <= 0xEF) len = 3, low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
    else if (c >= 0xF0 && c <= 0xF4) len = 4, low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
    // The length test stands before byte(1), so a character cut off at the end is never read past.
    if (len == 0 || len > text.size() || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < len; ++k)
        if ((byte(k) & 0xC0) != 0x80) return 0;
    return len;
}

}  // namespace

std::string displayableText(std::string_view text, std::size_t maxBytes) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t len = characterLength(text.substr(i));
        if (len == 0) {
            // Only one byte is skipped, so reading picks up at the next good character: E2 82 41
            // loses two bytes and keeps "A".
            ++i;
            continue;
        }
        // Besides the ASCII controls this catches C2 80 to C2 9F, the controls U+0080 to U+009F.
        const bool control = len == 1 ? (c < 0x20 || c == 0x7F)
                                      : (len == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);
        if (!control) {
            if (out.size() + len > maxBytes) break;
            out.append(text.substr(i, len));
        }
        i += len;
    }
    return out;
}

}  // namespace mv
