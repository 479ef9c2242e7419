#pragma once
// One of the seven view zones of a document: index 0 the axonometric view, 1..6 the orthographic views
// (top-left, top-right, left, right, bottom-left, bottom-right). A new record is an undefined zone.

#include "platform/values/point.h"
#include "platform/values/rect.h"

#include <string>

namespace qor {

struct ViewZone {
    bool isEmpty = true;
    int faceType = 0;  // the zone's index 0..6
    std::string name;
    double zoom = 1.0;  // the view's zoom when the zone was defined
    hdi::core::ArtboardRect bounds;
    hdi::core::ArtboardPoint refPt;
    hdi::core::ArtboardPoint auxRefPt;
    hdi::core::ArtboardPoint centerPt;

    bool operator==(const ViewZone&) const = default;
};

// An undefined zone holding its index.
inline ViewZone undefinedZone(int index) {
    ViewZone z;
    z.faceType = index;
    return z;
}

}  // namespace qor
