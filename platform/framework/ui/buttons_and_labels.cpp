// Buttons and labels.

#include "platform/framework/ui/button.h"
#include "platform/framework/ui/label.h"
#include "platform/framework/ui/ui_internal.h"

#include <algorithm>

namespace hdi::core {

using internal::liveSuite;

namespace {

// Sends both picture sets as two arrays with their lengths. Since list() gives ten ids, zeros
// included, each id keeps the position that says its theme and scale. Without a live suite the
// call has no effect.
void putImages(const std::shared_ptr<internal::WidgetState>& s, const ImageWithRolloverIDs& images) {
    const auto* ws = liveSuite(s);
    if (!ws) return;
    const std::vector<int> n = images.normal.list(), r = images.rollover.list();
    ws->setImages(s->handle, n.data(), static_cast<std::int32_t>(n.size()), r.data(), static_cast<std::int32_t>(r.size()));
}

ImageWithRolloverIDs readImages(const std::shared_ptr<internal::WidgetState>& s) {
    const auto* ws = liveSuite(s);
    if (!ws) return {};
    // Ten slots match both the capacity passed to the host below and the size of ImageIDs.
    std::vector<int> n(10), r(10);
    // The count the host returns is clamped before it is used as a size: -1 becomes 0 and 12
    // becomes 10, so resize never grows the buffer. After a count of 6, fromList leaves the last
    // four ids at 0.
    n.resize(static_cast<std::size_t>(std::clamp(ws->images(s->handle, false, n.data(), 10), 0, 10)));
    r.resize(static_cast<std::size_t>(std::clamp(ws->images(s->handle, true, r.data(), 10), 0, 10)));
    return ImageWithRolloverIDs(ImageIDs::fromList(n), ImageIDs::fromList(r));
}

}  // namespace

Button::Button(const Point& location, const std::string& title, double width, int type)
    : Widget(kQorButtonWidget, Rect::fromOriginSize(location, {width, kDefaultHeight}), title) {
    setType(type);
}

// The style code goes through setType, so type() reads it back just as it does for a titled
// button. The title stays empty, and the body runs after the Widget base has been built, which
// both setters rely on.
Button::Button(const Rect& frame, const ImageWithRolloverIDs& images, int style) : Widget(kQorButtonWidget, frame, "") {
    setType(style);
    setImages(images);
}

int Button::type() const { return style(kQorButtonType); }
void Button::setType(int type) { setStyle(kQorButtonType, type); }
ImageWithRolloverIDs Button::images() const { return readImages(s_); }
void Button::setImages(const ImageWithRolloverIDs& images) { putImages(s_, images); }
// Stored as 1 or 0, while the getter below takes any nonzero value as on.
void Button::setImageButtonDisplay(bool on) { setStyle(kQorImageButtonDisplay, on ? 1 : 0); }
bool Button::imageButtonDisplay() const { return style(kQorImageButtonDisplay) != 0; }
void Button::setClickCallback(const Callback& callback) { setCallback(kQorClickEvent, callback); }
void Button::setDoubleClickCallback(const Callback& callback) { setCallback(kQorDoubleClickEvent, callback); }

// A height of 0 or less becomes 16, one line. Only a height above 16 also turns on the multi-line
// style: 40 gives several lines, while 16 or 12 keeps the given height and a single line.
Label::Label(const Point& location, const std::string& text, double width, double height)
    : Widget(kQorLabelWidget, Rect::fromOriginSize(location, {width, height > 0 ? height : kDefaultHeight}), text) {
    if (height > kDefaultHeight) setStyle(kQorMultiLine, 1);
}

Label::Label(const Rect& frame, const ImageWithRolloverIDs& images, bool actsAsButton)
    : Widget(kQorLabelWidget, frame, "") {
    setImages(images);
    setActsAsButton(actsAsButton);
}

int Label::textStyle() const { return style(kQorTextStyle); }
void Label::setTextStyle(int code) { setStyle(kQorTextStyle, code); }
bool Label::actsAsButton() const { return style(kQorLabelActsAsButton) != 0; }
void Label::setActsAsButton(bool on) { setStyle(kQorLabelActsAsButton, on ? 1 : 0); }
ImageWithRolloverIDs Label::images() const { return readImages(s_); }
void Label::setImages(const ImageWithRolloverIDs& images) { putImages(s_, images); }

// Hands the host both handles, this label's first. Liveness is checked for the label alone, and
// without a live suite no link is made.
void Label::linkTo(const Widget& field) {
    if (const auto* ws = liveSuite(s_)) ws->linkLabel(s_->handle, field.handle());
}

void Label::setClickCallback(const Callback& callback) { setCallback(kQorClickEvent, callback); }
void Label::setDoubleClickCallback(const Callback& callback) { setCallback(kQorDoubleClickEvent, callback); }

}  // namespace hdi::core
