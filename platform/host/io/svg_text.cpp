#include "platform/host/io/svg_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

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
    std::size_t digits = 0, fractionDigits = 0;
    std::uint64_t whole = 0;  // the digits as one integer, while it is exact
    while (i < s.size() && isDigit(s[i])) whole = whole * 10 + static_cast<unsigned>(s[i++] - '0'), ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) whole = whole * 10 + static_cast<unsigned>(s[i++] - '0'), ++digits, ++fractionDigits;
    }
    if (digits == 0) return std::nullopt;
    bool exponent = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && isDigit(s[j])) {  // else the 'e' starts a unit such as "em"
            while (j < s.size() && isDigit(s[j])) ++j;
            i = j;
            exponent = true;
        }
    }
    // Up to 15 digits and no exponent, the digits and the power of ten are exact doubles, so one division
    // rounds exactly as reading the text would.
    if (!exponent && digits <= 15) {
        static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double v = static_cast<double>(whole) / kPowers[fractionDigits];
        s.remove_prefix(i);
        return negative ? -v : v;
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

char* writeNumber(char* out, double v) {
    char* const limit = out + kNumberTextSize;
    if (!std::isfinite(v) || std::fabs(v) >= 1e15) {
        const auto [end, ec] = std::to_chars(out, limit, v);
        if (ec == std::errc()) return end;
        *out = '0';
        return out + 1;
    }
    const double units = std::round(v * 10000.0);  // ten-thousandths
    if (std::fabs(units) < 1e13) {
        // Below 1e9 the rounded value lies within a millionth of units / 10000, so its four decimals are
        // the digits of `units`: written from the integer, without formatting a double.
        auto n = static_cast<long long>(units);
        if (n < 0) {
            *out++ = '-';
            n = -n;
        } else if (n == 0) {
            *out = '0';
            return out + 1;
        }
        out = std::to_chars(out, limit, n / 10000).ptr;
        int fraction = static_cast<int>(n % 10000);
        if (fraction == 0) return out;
        int digits = 4;
        while (fraction % 10 == 0) fraction /= 10, --digits;
        *out = '.';
        for (int i = digits; i > 0; --i, fraction /= 10) out[i] = static_cast<char>('0' + fraction % 10);
        return out + digits + 1;
    }
    const auto [end, ec] = std::to_chars(out, limit, units / 10000.0, std::chars_format::fixed, 4);
    if (ec != std::errc()) return out;
    char* last = end;
    while (last[-1] == '0') --last;
    if (last[-1] == '.') --last;
    return last;
}

void appendNumber(std::string& out, double v) {
    char buf[kNumberTextSize];
    out.append(buf, writeNumber(buf, v));
}

std::string formatNumber(double v) {
    std::string s;
    appendNumber(s, v);
    return s;
}

}  // namespace qorhost::svg
