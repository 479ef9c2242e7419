#pragma once
// A document's view: zoom, scroll position and the conversion between artboard and view coordinates.
// An empty view (no document) gives zoom 1 and converts points unchanged.

#include "platform/values/point.h"
#include "platform/values/rect.h"
#include "platform/suites/document_values.h"

namespace hdi::core {

class DocumentView {
public:
    DocumentView() = default;
    explicit DocumentView(qorsuite::DocID doc) : doc_(doc) {}

    bool isEmpty() const;
    double zoom() const;
    void setZoom(double zoom);
    // The artboard point shown at the middle of the view.
    ArtboardPoint center() const;
    void setCenter(ArtboardPoint p);
    void scrollTo(ArtboardPoint p) { setCenter(p); }
    Rect bounds() const;                 // the view in view pixels
    ArtboardRect artboardBounds() const; // the visible part of the artboard
    Point artboardToView(ArtboardPoint p) const;
    ArtboardPoint viewToArtboard(Point p) const;

private:
    qorsuite::DocID doc_ = 0;
};

}  // namespace hdi::core
