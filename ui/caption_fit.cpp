/*
 * Shortens a caption to what its label can show: the label overload turns the frame into a width
 * and a line count, and the other wraps the text and marks a cut with an ellipsis.
 */
#include "ui/caption_fit.h"

#include "platform/framework/ui/widget.h"
#include "platform/values/text_lines.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qor {

namespace {

constexpr double kCharacterWidth = 5.5;
constexpr double kFirstLine = 13.5, kLineStep = 12;
constexpr const char* kEllipsis = "\xE2\x80\xA6";

}  // namespace

std::string fitCaption(const std::string& text, double width, int lines) {
    // Held at 1 or more, so that perLine - 1 below cannot wrap around; a width of 120 gives 21
    // characters.
    const std::size_t perLine = static_cast<std::size_t>(std::max(1.0, width / kCharacterWidth));
    const std::vector<std::string> all = hdi::core::wrapAtBlanks(text, perLine);
    if (lines < 1 || all.size() <= static_cast<std::size_t>(lines)) return text;
    std::string out;
    for (int i = 0; i + 1 < lines; ++i) out += all[static_cast<std::size_t>(i)] + "\n";
    std::string last = all[static_cast<std::size_t>(lines - 1)];
    // The cut-off rest is marked after a blank when the line has room for both, else in place of the
    // line's last characters.
    if (hdi::core::characterCount(last) + 2 <= perLine) return out + last + " " + kEllipsis;
    return out + last.substr(0, hdi::core::characterOffset(last, perLine - 1)) + kEllipsis;
}

std::string fitCaption(const std::string& text, const hdi::core::Widget& label) {
    const hdi::core::Rect frame = label.frame();
    // A frame 32 high gives 18.5 / 12 = 1.54, floored to 1, so two lines; one lower than 13.5
    // still counts as one.
    const int lines = 1 + static_cast<int>(std::max(0.0, std::floor((frame.height() - kFirstLine) / kLineStep)));
    return fitCaption(text, frame.width(), lines);
}

}  // namespace qor
