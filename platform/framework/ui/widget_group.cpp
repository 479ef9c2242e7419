/*
 * Keeps a duplicate-free list of non-empty widgets and passes each group-wide change on to its
 * members one by one; moving goes through bounds(), whose origin gives the offset shared by the
 * members.
 */
#include "platform/framework/ui/widget_group.h"

#include <algorithm>

namespace hdi::core {

void WidgetGroup::add(const Widget& widget) {
    if (widget.isEmpty()) return;
    if (std::find(widgets_.begin(), widgets_.end(), widget) == widgets_.end()) widgets_.push_back(widget);
}

bool WidgetGroup::remove(const Widget& widget) { return std::erase(widgets_, widget) > 0; }

void WidgetGroup::setEnabled(bool enabled) {
    for (Widget& w : widgets_) w.setEnabled(enabled);
}

void WidgetGroup::setVisible(bool visible) {
    for (Widget& w : widgets_) w.setVisible(visible);
}

Rect WidgetGroup::bounds() const {
    bool any = false;
    Rect u;
    for (const Widget& w : widgets_) {
        if (w.isEmpty()) continue;
        const Rect f = w.frame().normalized();
        // The first frame is taken as it stands, so the default Rect never enters the union.
        u = any ? u.united(f) : f;
        any = true;
    }
    return u;
}

void WidgetGroup::moveTo(const Point& origin) {
    const Rect b = bounds();
    const Point offset = origin - b.origin();
    for (Widget& w : widgets_)
        if (!w.isEmpty()) w.setLocation(w.location() + offset);
}

}  // namespace hdi::core
