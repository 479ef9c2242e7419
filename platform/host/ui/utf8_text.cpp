/*
 * Counting, replacing and splitting all step through the text with charSize, so they agree on
 * where each character starts, even in malformed text.
 */
#include "platform/host/ui/utf8_text.h"

#include <algorithm>

namespace qorhost::utf8 {

namespace {
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// `at` must lie inside the text. A sequence cut short or broken counts as one byte, so a walk
// never passes the end: a final E2 82 makes two characters.
std::size_t charSize(const std::string& s, std::size_t at) {
    const auto c = static_cast<unsigned char>(s[at]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    for (std::size_t k = 1; k < n; ++k)
        if (at + k >= s.size() || !continuation(static_cast<unsigned char>(s[at + k]))) return 1;
    return n;
}

std::size_t byteOffset(const std::string& s, int chars) {
    std::size_t at = 0;
    for (int i = 0; i < chars && at < s.size(); ++i) at += charSize(s, at);
    return at;
}
}  // namespace

int length(const std::string& text) {
    int n = 0;
    for (std::size_t at = 0; at < text.size(); at += charSize(text, at)) ++n;
    return n;
}

// `from` is clamped first because it is the lower bound for `to`. A reversed range becomes a plain
// insertion: from 4, to 2 inserts at 4.
std::string replace(const std::string& text, int from, int to, const std::string& insert) {
    const int n = length(text);
    from = std::clamp(from, 0, n);
    to = std::clamp(to, from, n);
    const std::size_t a = byteOffset(text, from), b = byteOffset(text, to);
    return text.substr(0, a) + insert + text.substr(b);
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = charSize(text, at);
        out.push_back(text.substr(at, n));
        at += n;
    }
    return out;
}

}  // namespace qorhost::utf8
