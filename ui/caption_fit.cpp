#include "ui/caption_fit.h"

#include "platform/framework/ui/widget.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qor {

namespace {

constexpr double kCharacterWidth = 5.5;
constexpr double kFirstLine = 13.5, kLineStep = 12;
constexpr const char* kEllipsis = "\xE2\x80\xA6";

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters (code points) of a UTF-8 text.
std::size_t characters(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !continuationByte(c); }));
}

// The byte offset of character `n` (the text's size when it has fewer).
std::size_t offsetOf(const std::string& s, std::size_t n) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < s.size(); ++at) {
        if (continuationByte(s[at])) continue;
        if (seen++ == n) return at;
    }
    return s.size();
}

// The lines a caption shows: each paragraph cut at its last blank within the line, or within a word that
// is longer than the line.
std::vector<std::string> wrapped(const std::string& text, std::size_t perLine) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string p = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        while (characters(p) > perLine) {
            const std::size_t limit = offsetOf(p, perLine);
            std::size_t cut = p.rfind(' ', limit);
            if (cut == std::string::npos || cut == 0) cut = limit;
            out.push_back(p.substr(0, cut));
            p.erase(0, p[cut] == ' ' ? cut + 1 : cut);
        }
        out.push_back(p);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace

std::string fitCaption(const std::string& text, double width, int lines) {
    const std::size_t perLine = static_cast<std::size_t>(std::max(1.0, width / kCharacterWidth));
    const std::vector<std::string> all = wrapped(text, perLine);
    if (lines < 1 || all.size() <= static_cast<std::size_t>(lines)) return text;
    std::string out;
    for (int i = 0; i + 1 < lines; ++i) out += all[static_cast<std::size_t>(i)] + "\n";
    std::string last = all[static_cast<std::size_t>(lines - 1)];
    // The cut-off rest is marked after a blank when the line has room for both, else in place of the
    // line's last characters.
    if (characters(last) + 2 <= perLine) return out + last + " " + kEllipsis;
    return out + last.substr(0, offsetOf(last, perLine - 1)) + kEllipsis;
}

std::string fitCaption(const std::string& text, const hdi::core::Widget& label) {
    const hdi::core::Rect frame = label.frame();
    const int lines = 1 + static_cast<int>(std::max(0.0, std::floor((frame.height() - kFirstLine) / kLineStep)));
    return fitCaption(text, frame.width(), lines);
}

}  // namespace qor
