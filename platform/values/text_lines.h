#pragma once
// Lines of a UTF-8 text as a caption shows them: characters are code points, each paragraph is cut at its
// last blank within the line, or inside a word that is longer than the line.

#include <cstddef>
#include <string>
#include <vector>

namespace hdi::core {

std::size_t characterCount(const std::string& text);
// The byte offset of character `n`; the text's size when it has no more.
std::size_t characterOffset(const std::string& text, std::size_t n);
// The text's lines at `perLine` characters a line; 0 keeps each paragraph whole.
std::vector<std::string> wrapAtBlanks(const std::string& text, std::size_t perLine);

// The width a line of text takes at a font size in the face the host draws its interface in (DejaVu Sans, as the
// stand-in's pictures are drawn), from the face's advance widths. The host wraps captions by an average
// character of 0.55 of the size; a line's glyphs may be wider than that (digits are 0.64 of it).
double textWidth(const std::string& text, double fontSize);

}  // namespace hdi::core
