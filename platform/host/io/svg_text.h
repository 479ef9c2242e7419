#pragma once
// Small scanners for the texts inside SVG attributes (numbers, lists, lengths), independent of locale.

#include <optional>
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

}  // namespace qorhost::svg
