#pragma once
// Widgets with little behaviour of their own: a titled box around controls, a divider line, a slider, a
// colour well.

#include "platform/framework/ui/widget.h"
#include "platform/values/color.h"

namespace hdi::core {

class Box : public Widget {
public:
    Box() = default;
    Box(const Rect& frame, const std::string& title);
};

class Divider : public Widget {
public:
    Divider() = default;
    Divider(const Point& location, double width);
};

// A slider; its value runs from 0 to 1 unless given another range.
class Slider : public Widget {
public:
    static constexpr double kDefaultHeight = 18;

    Slider() = default;
    Slider(const Point& location, double width, double value = 0);

    double value() const;
    void setValue(double value);
    void setRange(double minimum, double maximum);
    void setValueChangedCallback(const Callback& callback);
};

// A colour well; the user may pick another colour with the host's picker.
class ColorWell : public Widget {
public:
    ColorWell() = default;
    ColorWell(const Rect& frame, const Color& color);

    Color color() const;
    void setColor(const Color& color);
    void setValueChangedCallback(const Callback& callback);
};

}  // namespace hdi::core
