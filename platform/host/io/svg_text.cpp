#include "platform/host/io/svg_text.h"

#include <charconv>
#include <cmath>

namespace qorhost::svg {
namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

void skipCommaWsp(std::string_view& s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    if (!s.empty() && s.front() == ',') s.remove_prefix(1);
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
}

std::optional<double> scanNumber(std::string_view& s) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::size_t mantissa = i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && isDigit(s[j])) {  // else the 'e' starts a unit such as "em"
            while (j < s.size() && isDigit(s[j])) ++j;
            i = j;
        }
    }
    double v = 0.0;
    auto [end, ec] = std::from_chars(s.data() + mantissa, s.data() + i, v);
    if (ec == std::errc::result_out_of_range) {
        // Tiny values (a negative exponent) underflow to zero; huge ones become infinite and are
        // refused by the caller.
        std::string_view text = s.substr(mantissa, i - mantissa);
        bool tiny = text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos;
        v = tiny ? 0.0 : HUGE_VAL;
    } else if (ec != std::errc() || end != s.data() + i) {
        return std::nullopt;
    }
    s.remove_prefix(i);
    return negative ? -v : v;
}

std::optional<double> parseNumber(std::string_view s) {
    s = trim(s);
    auto v = scanNumber(s);
    if (!v || !s.empty()) return std::nullopt;
    return v;
}

std::optional<std::vector<double>> parseNumberList(std::string_view s) {
    std::vector<double> out;
    s = trim(s);
    while (!s.empty()) {
        auto v = scanNumber(s);
        if (!v) return std::nullopt;
        out.push_back(*v);
        skipCommaWsp(s);
    }
    return out;
}

}  // namespace qorhost::svg
