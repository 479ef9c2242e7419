#pragma once
// The host's control bar: one strip of controls, with its frame and the range of widths it may take.

#include "platform/framework/ui/window.h"

namespace hdi::core {

class ControlBar : public Window {
public:
    ControlBar() = default;
    ControlBar(const Rect& frame, double minWidth, double maxWidth);

    void setShownCallback(const Callback& callback);
    void setResizeCallback(const Callback& callback);
};

}  // namespace hdi::core
