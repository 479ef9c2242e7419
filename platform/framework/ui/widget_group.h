#pragma once
// Widgets enabled, shown or moved together. Moving the group to a point moves every member by the offset
// between that point and the group's origin (the top-left of the members' union).

#include "platform/framework/ui/widget.h"

#include <vector>

namespace hdi::core {

class WidgetGroup {
public:
    void add(const Widget& widget);
    bool remove(const Widget& widget);
    const std::vector<Widget>& widgets() const { return widgets_; }
    std::size_t size() const { return widgets_.size(); }

    void setEnabled(bool enabled);
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    // The union of the members' frames (empty without members).
    Rect bounds() const;
    void moveTo(const Point& origin);

private:
    std::vector<Widget> widgets_;
};

}  // namespace hdi::core
