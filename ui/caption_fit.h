#pragma once
// Captions of a fixed number of lines, such as the control bar's two-line readouts, whose texts come from
// settings and from other plug-ins and can be of any length.

#include <string>

namespace hdi::core {
class Widget;
}

namespace qor {

// The text as it fits `lines` lines of a caption `width` units wide in the host's caption text, an average
// character taking 5.5 units: wrapped at blanks as the caption wraps it, and when it needs more lines, the
// last line that fits ends in "…" (U+2026). A text that fits is returned as it is.
std::string fitCaption(const std::string& text, double width, int lines);
// The same for a caption label: as wide as its frame, and as many lines as its frame is high (the first
// line takes 13.5 units, each further one 12).
std::string fitCaption(const std::string& text, const hdi::core::Widget& label);

}  // namespace qor
