#pragma once
// Drawing inside a custom widget's draw callback, in the widget's coordinates (y downward). Outside a draw
// callback every call does nothing.

#include "platform/values/color.h"
#include "platform/values/point.h"
#include "platform/values/rect.h"

#include <string>
#include <vector>

namespace hdi::pui {

class Drawer {
public:
    static bool isDrawing();
    static void setColor(const core::Color& color);
    static void setLineWidth(double width);
    static void line(const core::Point& from, const core::Point& to);
    static void rect(const core::Rect& r, bool filled = false);
    static void fillRect(const core::Rect& r) { rect(r, true); }
    static void ellipse(const core::Rect& r, bool filled = false);
    static void polygon(const std::vector<core::Point>& points, bool closed, bool filled);
    static void text(const std::string& text, const core::Point& topLeft);
    // A picture of the plug-in's resources by id, made for a display of `scale` (a 2x picture drawn at 2 fills
    // half its pixels in widget units). An id the resources lack draws nothing and gives false.
    static bool image(int id, const core::Point& topLeft, double scale = 1.0);
};

}  // namespace hdi::pui
