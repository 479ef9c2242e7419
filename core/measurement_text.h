#pragma once
// Small text helpers shared by the measurement parsers and by callers that read texts from
// documents, preferences and symbol notes. Texts are UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace qor {

// Lower-cases ASCII and the common Latin, Greek and Cyrillic capitals; other bytes pass unchanged. The
// framework offers no UTF-8 lower-casing of its own.
std::string lowercaseText(std::string_view text);

// True when every character is one of "0123456789-,." (so true for an empty text).
bool isPlainNumber(std::string_view text);

// Replaces every occurrence of `from`, scanning on after each inserted text (never re-searched).
// An empty `from` leaves the text unchanged.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

// Byte position of the first case-insensitive occurrence of `pattern`, or -1.
int findNoCase(std::string_view text, std::string_view pattern);

// Pieces between delimiters; a trailing carriage return is removed from each piece; an empty text gives
// no piece and a delimiter at the very end gives no empty last piece.
std::vector<std::string> splitString(std::string_view text, char delimiter);

// For a text holding a line feed: drops the line feeds at its end (never its first character), then
// those at its start. A text without a line feed comes back unchanged.
std::string trimNewlines(std::string_view text);

}  // namespace qor
