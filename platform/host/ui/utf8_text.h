#pragma once
// Character positions in UTF-8 texts, as a text field counts them (one per code point).

#include <string>
#include <vector>

namespace qorhost::utf8 {

int length(const std::string& text);
// The text with the characters [from, to) replaced by `insert` (positions clamped to the text).
std::string replace(const std::string& text, int from, int to, const std::string& insert);
// One string per character; a malformed byte stands alone.
std::vector<std::string> split(const std::string& text);

}  // namespace qorhost::utf8
