#pragma once
// A one-line text field. The changing callback runs on every change the user makes (each key typed, a paste;
// lastChange() gives the text that change brought in, "\r" for Enter); the changed callback runs when the
// user commits the entry (Enter, Tab, leaving the field).

#include "platform/framework/ui/widget.h"

namespace hdi::core {

class TextField : public Widget {
public:
    static constexpr double kDefaultHeight = 22;

    TextField() = default;
    TextField(const Point& location, double width, const std::string& text = {});

    // Selects characters [start, end) (clamped to the text).
    void selectRange(int start, int end);
    void selectAll() { selectRange(0, 1 << 30); }
    int selectionStart() const;
    int selectionEnd() const;
    std::string lastChange() const;
    int textStyle() const;
    void setTextStyle(int code);

    void setValueChangingCallback(const Callback& callback);
    void setValueChangedCallback(const Callback& callback);

protected:
    TextField(int kind, const Rect& frame, const std::string& text) : Widget(kind, frame, text) {}
};

// A field of several lines; Enter starts a new line.
class TextView : public TextField {
public:
    TextView() = default;
    TextView(const Rect& frame, const std::string& text = {}, bool option = false);
    bool option() const;
};

}  // namespace hdi::core
