// Text fields and text views.

#include "platform/framework/ui/text_field.h"
#include "platform/framework/ui/ui_internal.h"

namespace hdi::core {

using internal::liveSuite;

TextField::TextField(const Point& location, double width, const std::string& text)
    : Widget(kQorTextFieldWidget, Rect::fromOriginSize(location, {width, kDefaultHeight}), text) {}

void TextField::selectRange(int start, int end) {
    // The range is passed on as given, and the host limits it to the text. selectAll() relies on
    // that, since it asks for 0 to 1073741824.
    if (const auto* ws = liveSuite(s_)) ws->selectText(s_->handle, start, end);
}

int TextField::selectionStart() const {
    std::int32_t a = 0, b = 0;
    const auto* ws = liveSuite(s_);
    // The host reports both ends in one call and the other one is dropped. On failure both getters
    // return 0, which reads like a caret at the start of the text.
    return ws && ws->selection(s_->handle, &a, &b) == kQorNoErr ? a : 0;
}

int TextField::selectionEnd() const {
    std::int32_t a = 0, b = 0;
    const auto* ws = liveSuite(s_);
    return ws && ws->selection(s_->handle, &a, &b) == kQorNoErr ? b : 0;
}

std::string TextField::lastChange() const {
    const auto* ws = liveSuite(s_);
    const char* t = ws ? ws->lastChange(s_->handle) : nullptr;
    // Copied into a string, so the result does not depend on the host's buffer; null becomes an
    // empty string.
    return t ? t : "";
}

int TextField::textStyle() const { return style(kQorTextStyle); }
void TextField::setTextStyle(int code) { setStyle(kQorTextStyle, code); }
void TextField::setValueChangingCallback(const Callback& callback) { setCallback(kQorValueChangingEvent, callback); }
void TextField::setValueChangedCallback(const Callback& callback) { setCallback(kQorValueChangedEvent, callback); }

TextView::TextView(const Rect& frame, const std::string& text, bool option)
    : TextField(kQorTextViewWidget, frame, text) {
    // Creation takes only a kind, a frame and a text, so the styles have to follow once the widget
    // exists.
    setStyle(kQorMultiLine, 1);
    setStyle(kQorViewOptions, option ? 1 : 0);
}

// An empty handle reads style 0 and so gives false.
bool TextView::option() const { return style(kQorViewOptions) != 0; }

}  // namespace hdi::core
