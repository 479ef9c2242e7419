#pragma once
// What every window (panel, control bar, modal or floating dialog) does: hold widgets, a title, a size, a
// tab order for its fields.

#include "platform/framework/ui/widget.h"

#include <vector>

namespace hdi::core {

class Window : public Widget {
public:
    Window() = default;

    // The window holds the widget from now on (a widget is in one window at a time).
    bool addWidget(const Widget& widget);
    std::string title() const { return text(); }
    void setTitle(const std::string& title) { setText(title); }
    // The order in which Tab moves through the window's fields.
    void setTabOrder(const std::vector<Widget>& widgets);
    // The user may not make the window smaller or larger than these (0: no limit).
    void setMinimumSize(const Size& size);
    void setMaximumSize(const Size& size);
    // Interface pixels per unit on the window's screen.
    double displayScale() const;

    // Whether the host's interface uses its dark theme.
    static bool isDarkInterface();

protected:
    Window(int kind, const Rect& frame, const std::string& title) : Widget(kind, frame, title) {}
};

}  // namespace hdi::core
