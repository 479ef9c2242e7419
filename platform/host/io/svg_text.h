#pragma once
// Small scanners and writers for the texts inside SVG attributes (numbers, lists, lengths), independent of
// locale.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorhost::svg {

std::string_view trim(std::string_view s);
// Skips white space and at most one comma.
void skipCommaWsp(std::string_view& s);
// Reads one number of the SVG grammar ("-1.5e3", ".5", "+2") from the front of s and consumes it.
// A number too large for a double reads as an infinity, so callers refuse it as out of range.
std::optional<double> scanNumber(std::string_view& s);
// A whole text that is one number (surrounding white space allowed).
std::optional<double> parseNumber(std::string_view s);
// Numbers separated by white space and/or commas; nothing when any item is not a number.
std::optional<std::vector<double>> parseNumberList(std::string_view s);

// A number as exports write it: rounded to four decimals (a ten-thousandth of a point, far below what shows)
// without trailing zeros, never "-0". A magnitude whose fractional part a double no longer holds (1e15 and
// above) is written whole, as the shortest text that reads back to it.
void appendNumber(std::string& out, double v);
std::string formatNumber(double v);
// The same written at `out`, which has room for kNumberTextSize characters; returns the end.
inline constexpr std::size_t kNumberTextSize = 32;
char* writeNumber(char* out, double v);

}  // namespace qorhost::svg
