#include "engine/path_start.h"

namespace qor {

using hdi::core::Art;
using hdi::core::ArtboardSegPoint;

Art rotatePathStart(const Art& art, int n) {
    if (!art.isPath()) return Art();
    Art::Path path = art.path();
    const int beziers = path.bezierCount();
    if (path.isClosed()) {
        const int anchors = path.segmentCount();
        if (n < 0 || n >= anchors) return Art();
        const std::vector<ArtboardSegPoint> pts = path.segPoints(0, anchors);
        std::vector<ArtboardSegPoint> open;
        open.reserve(pts.size() + 1);
        for (int i = 0; i <= anchors; ++i) open.push_back(pts[static_cast<std::size_t>((n + i) % anchors)]);
        path.setClosed(false);
        Art(art).setCenterPointVisible(false);
        path.setSegmentCount(static_cast<int>(open.size()));
        path.setSegPoints(open);
        path.setBezierCount(beziers);
        return Art();
    }
    if (n <= 0 || n >= beziers) return Art();
    Art rest = art.duplicate(hdi::core::kPlaceAbove, art);
    if (rest.isEmpty()) return Art();
    const std::vector<ArtboardSegPoint> tail = rest.path().segPoints(n, beziers + 1 - n);
    rest.path().setSegmentCount(static_cast<int>(tail.size()));
    rest.path().setSegPoints(tail);
    path.setBezierCount(n);
    Art(art).select();
    rest.select();
    return rest;
}

}  // namespace qor
