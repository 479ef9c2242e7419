#pragma once
// A label: a caption (one or several lines), or a picture that may act as a button. Either may take clicks.

#include "platform/framework/ui/image_ids.h"
#include "platform/framework/ui/widget.h"

namespace hdi::core {

class Label : public Widget {
public:
    static constexpr double kDefaultHeight = 16;

    Label() = default;
    // A caption; a height of 0 gives one line.
    Label(const Point& location, const std::string& text, double width, double height = 0);
    // A picture; actsAsButton is the label's style flag.
    Label(const Rect& frame, const ImageWithRolloverIDs& images, bool actsAsButton = true);

    // The framework's text style code (10: the small caption).
    int textStyle() const;
    void setTextStyle(int code);
    bool actsAsButton() const;
    void setActsAsButton(bool on);
    ImageWithRolloverIDs images() const;
    void setImages(const ImageWithRolloverIDs& images);
    // The field this caption names (a click on the caption reaches the field's user).
    void linkTo(const Widget& field);

    void setClickCallback(const Callback& callback);
    void setDoubleClickCallback(const Callback& callback);
};

}  // namespace hdi::core
