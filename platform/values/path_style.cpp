#include "platform/values/path_style.h"

#include <utility>

namespace hdi::core {

PathStyle PathStyle::standard() {
    PathStyle s;
    s.fill.on = true;
    s.fill.color = ArtColor::white();
    s.stroke.on = true;
    return s;
}

PathStyle PathStyle::strokeOnly(ArtColor color, double width, StrokeCap cap, StrokeJoin join) {
    PathStyle s;
    s.stroke.on = true;
    s.stroke.color = std::move(color);
    s.stroke.width = width;
    s.stroke.cap = cap;
    s.stroke.join = join;
    return s;
}

}  // namespace hdi::core
