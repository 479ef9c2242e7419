#pragma once
// The base of every window and widget: a handle to the host's widget. Copies share one widget; an empty
// handle (default made, destroyed, or made without a host) reads empty values and ignores every call.
// A widget added to a window belongs to the window and lives as long as it; a window, or a widget in no
// window, is destroyed with its last handle. Frames are interface units from the top-left of the window's
// content, y downward.

#include "platform/framework/callback.h"
#include "platform/values/point.h"
#include "platform/values/rect.h"
#include "platform/suites/runtime/handles.h"

#include <memory>
#include <string>

namespace hdi::core {

namespace internal {
struct WidgetState;
struct WidgetAccess;
}

class Widget {
public:
    Widget() = default;
    Widget(const Widget&) = default;
    Widget(Widget&&) noexcept = default;
    Widget& operator=(const Widget& o);
    Widget& operator=(Widget&& o) noexcept;
    virtual ~Widget();

    bool isEmpty() const;
    QorHandle handle() const;
    bool operator==(const Widget& o) const { return handle() == o.handle(); }

    Rect frame() const;
    void setFrame(const Rect& frame);
    Point location() const { return frame().origin(); }
    void setLocation(const Point& topLeft);
    Size size() const { return frame().size(); }
    void setSize(const Size& size);
    void setWidth(double width);
    void setHeight(double height);

    // The title of a window or button, the caption of a label, the contents of a field.
    std::string text() const;
    void setText(const std::string& text);
    std::string tooltip() const;
    void setTooltip(const std::string& text);

    bool enabled() const;
    void setEnabled(bool enabled);
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    bool visible() const;
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // Asks for the widget to be drawn again.
    void update();

    // Keyboard focus. The focus callback runs when the widget gains or loses it (hasFocus() tells which),
    // whether the user or the plug-in moved it.
    void focus();
    void giveUpFocus();
    bool hasFocus() const;
    void setFocusCallback(const Callback& callback);
    // Gives the keyboard focus back to the host's document window.
    static void giveFocusToHost();

    // Destroys the host's widget (a window with everything in it); every handle to it reads empty.
    void destroy();

protected:
    friend struct internal::WidgetAccess;
    Widget(int kind, const Rect& frame, const std::string& text);
    void setCallback(int event, const Callback& callback);
    void setStyle(int style, int value);
    int style(int style) const;

    std::shared_ptr<internal::WidgetState> s_;
};

}  // namespace hdi::core
