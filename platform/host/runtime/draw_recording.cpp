/*
 * Stamps each drawing call with the state in force when it is added, so a later change of colour,
 * line width or font leaves the recorded operations as they were.
 */
#include "platform/host/runtime/draw_recording.h"

#include <algorithm>

namespace qorhost {

void DrawRecording::add(DrawOp op) {
    op.r = r_, op.g = g_, op.b = b_, op.opacity = opacity_;
    op.lineWidth = lineWidth_;
    op.fontKind = fontKind_;
    op.fontSize = fontSize_;
    op.source = source_;
    op.owner = owner_;
    ops_.push_back(std::move(op));
}

double DrawRecording::measureText(const std::string& text) const {
    std::size_t longest = 0, current = 0;
    for (unsigned char c : text) {
        if (c == '\n' || c == '\r') {
            longest = std::max(longest, current);
            current = 0;
        } else if ((c & 0xC0) != 0x80) {  // count code points, not bytes
            ++current;
        }
    }
    longest = std::max(longest, current);
    // At font size 10, "ab\nabcd" gives 0.6 * 10 * 4 = 24.
    return 0.6 * fontSize_ * static_cast<double>(longest);
}

}  // namespace qorhost
