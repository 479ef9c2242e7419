#include "platform/values/text_lines.h"

#include <algorithm>
#include <sstream>

namespace hdi::core {

namespace {
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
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
    std::istringstream paragraphs(text);
    for (std::string p; std::getline(paragraphs, p);) {
        while (perLine && characterCount(p) > perLine) {
            const std::size_t limit = characterOffset(p, perLine);
            std::size_t cut = p.rfind(' ', limit);
            if (cut == std::string::npos || cut == 0) cut = limit;
            out.push_back(p.substr(0, cut));
            p.erase(0, p[cut] == ' ' ? cut + 1 : cut);
        }
        out.push_back(p);
    }
    return out;
}

}  // namespace hdi::core
