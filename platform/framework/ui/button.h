#pragma once
// A push button: a titled one, or a picture button (with the pictures shown under the pointer).
// Type 10 is a dialog's default button (Enter), 20 its cancel button (Escape), 30 a plain button.

#include "platform/framework/ui/image_ids.h"
#include "platform/framework/ui/widget.h"

namespace hdi::core {

class Button : public Widget {
public:
    enum Type : int { kDefaultButton = 10, kCancelButton = 20, kPlainButton = 30 };
    static constexpr double kDefaultHeight = 22;

    Button() = default;
    Button(const Point& location, const std::string& title, double width, int type = kPlainButton);
    // A picture button; `style` is the framework's button style code.
    Button(const Rect& frame, const ImageWithRolloverIDs& images, int style = kPlainButton);

    int type() const;
    void setType(int type);
    ImageWithRolloverIDs images() const;
    void setImages(const ImageWithRolloverIDs& images);
    // Draw the pictures alone, without a button's bezel.
    void setImageButtonDisplay(bool on);
    bool imageButtonDisplay() const;

    void setClickCallback(const Callback& callback);
    // A double click runs this, or the click callback when none is set.
    void setDoubleClickCallback(const Callback& callback);
};

}  // namespace hdi::core
