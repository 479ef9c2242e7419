#pragma once
// A widget the plug-in draws itself (through hdi::pui::Drawer inside the draw callback) and that takes
// the mouse: down, drag, up, enter and leave. During a mouse callback mousePoint() is where the pointer is
// and mouseDownPoint() where the button went down, in the widget's coordinates.

#include "platform/framework/ui/widget.h"

#include <cstdint>

namespace hdi::core {

class CustomWidget : public Widget {
public:
    CustomWidget() = default;
    explicit CustomWidget(const Rect& frame);

    Point mousePoint() const;
    Point mouseDownPoint() const;
    std::uint32_t mouseModifiers() const;

    void setDrawCallback(const Callback& callback);
    void setMouseDownCallback(const Callback& callback);
    void setDragCallback(const Callback& callback);
    void setMouseUpCallback(const Callback& callback);
    void setMouseEnterCallback(const Callback& callback);
    void setMouseLeaveCallback(const Callback& callback);
};

}  // namespace hdi::core
