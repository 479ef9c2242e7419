/*
 * Thin wrappers that turn calls on simple controls into calls on the host's widget suite. Each
 * constructor has the Widget base create the host widget, then applies a starting value or colour
 * through the same setter that callers use. No value is cached here: getters ask the host each
 * time and fall back to a default when the handle is empty.
 */
#include "platform/framework/ui/simple_widgets.h"

#include "platform/framework/ui/ui_internal.h"

namespace hdi::core {

using internal::liveSuite;

Box::Box(const Rect& frame, const std::string& title) : Widget(kQorBoxWidget, frame, title) {}

Divider::Divider(const Point& location, double width)
    : Widget(kQorDividerWidget, Rect::fromOriginSize(location, {width, 2}), "") {}

Slider::Slider(const Point& location, double width, double value)
    : Widget(kQorSliderWidget, Rect::fromOriginSize(location, {width, kDefaultHeight}), "") {
    // Set while the slider still has its initial range. For another range, call setRange() first
    // and then setValue().
    setValue(value);
}

double Slider::value() const {
    const auto* ws = liveSuite(s_);
    // An empty handle reads 0, the same as a slider standing at 0; isEmpty() tells them apart.
    return ws ? ws->value(s_->handle) : 0.0;
}

void Slider::setValue(double value) {
    if (const auto* ws = liveSuite(s_)) ws->setValue(s_->handle, value);
}

void Slider::setRange(double minimum, double maximum) {
    if (const auto* ws = liveSuite(s_)) ws->setRange(s_->handle, minimum, maximum);
}

void Slider::setValueChangedCallback(const Callback& callback) { setCallback(kQorValueChangedEvent, callback); }

ColorWell::ColorWell(const Rect& frame, const Color& color) : Widget(kQorColorWellWidget, frame, "") { setColor(color); }

Color ColorWell::color() const {
    QorUiColor c;
    const auto* ws = liveSuite(s_);
    if (!ws || ws->color(s_->handle, &c) != kQorNoErr) return {};
    return {c.r, c.g, c.b, c.opacity};
}

void ColorWell::setColor(const Color& color) {
    // Clamping here covers the constructor as well, so color() can differ from the colour that was
    // passed in.
    const Color c = color.clamped();
    if (const auto* ws = liveSuite(s_)) ws->setColor(s_->handle, QorUiColor{c.r, c.g, c.b, c.opacity});
}

void ColorWell::setValueChangedCallback(const Callback& callback) { setCallback(kQorValueChangedEvent, callback); }

}  // namespace hdi::core
