/*
 * Converts between artboard and view coordinates from a zoom, a centre and a size. The setters
 * refuse unusable values and keep the old ones, so the conversions can divide by the zoom without
 * a check.
 */
#include "platform/host/document/document_view.h"

#include <cmath>

namespace qorhost {

using hdi::core::ArtboardPoint;
using hdi::core::Point;

bool DocumentView::setZoom(double z) {
    if (!std::isfinite(z) || z < kMinZoom || z > kMaxZoom) return false;
    zoom_ = z;
    return true;
}

bool DocumentView::setCenter(ArtboardPoint c) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) return false;
    center_ = c;
    return true;
}

bool DocumentView::setSize(hdi::core::Size s) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(s.width > 0) || !(s.height > 0) || !std::isfinite(s.width) || !std::isfinite(s.height)) return false;
    size_ = s;
    return true;
}

// With centre x 306, zoom 2 and width 1200, artboard x 316 lands at (316 - 306) * 2 + 600 = 620.
Point DocumentView::artboardToView(ArtboardPoint p) const {
    return {(p.x - center_.x) * zoom_ + size_.width / 2, (p.y - center_.y) * zoom_ + size_.height / 2};
}

ArtboardPoint DocumentView::viewToArtboard(Point p) const {
    return {(p.x - size_.width / 2) / zoom_ + center_.x, (p.y - size_.height / 2) / zoom_ + center_.y};
}

hdi::core::Rect DocumentView::visibleRect() const { return {0, 0, size_.width, size_.height}; }

// Two opposite corners are enough because views are not rotated.
hdi::core::ArtboardRect DocumentView::visibleArtboardRect() const {
    ArtboardPoint tl = viewToArtboard({0, 0});
    ArtboardPoint br = viewToArtboard({size_.width, size_.height});
    return {tl.x, tl.y, br.x, br.y};
}

}  // namespace qorhost
