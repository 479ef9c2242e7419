#pragma once
// A view onto a document: the zoom (1 = 100 %), the artboard point shown at the centre of the view, and the
// view's size in pixels. View coordinates are pixels from the view's top-left corner, y downward, like the
// artboard.

#include "platform/values/point.h"
#include "platform/values/rect.h"

namespace qorhost {

class DocumentView {
public:
    static constexpr double kMinZoom = 0.0313;
    static constexpr double kMaxZoom = 640.0;

    double zoom() const { return zoom_; }
    // Refuses zooms outside kMinZoom..kMaxZoom and non-finite values (keeps the current one).
    bool setZoom(double z);
    hdi::core::ArtboardPoint center() const { return center_; }
    bool setCenter(hdi::core::ArtboardPoint c);  // non-finite refused
    hdi::core::Size size() const { return size_; }
    bool setSize(hdi::core::Size s);  // both sides must be > 0
    // The view's rotation, degrees. This host never rotates views.
    double rotation() const { return 0.0; }

    hdi::core::Point artboardToView(hdi::core::ArtboardPoint p) const;
    hdi::core::ArtboardPoint viewToArtboard(hdi::core::Point p) const;
    // The visible rectangle, in view coordinates (0, 0, width, height) and in artboard coordinates.
    hdi::core::Rect visibleRect() const;
    hdi::core::ArtboardRect visibleArtboardRect() const;

    bool operator==(const DocumentView&) const = default;

private:
    double zoom_ = 1.0;
    hdi::core::ArtboardPoint center_{306.0, 396.0};  // the middle of a US letter page
    hdi::core::Size size_{1200.0, 800.0};
};

}  // namespace qorhost
