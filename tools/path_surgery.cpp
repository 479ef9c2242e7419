#include "tools/path_surgery.h"

#include <cmath>
#include <vector>

namespace qor {

using hdi::core::Art;
using hdi::core::ArtboardSegPoint;
using hdi::core::Bezier;

namespace {
constexpr double kEndTolerance = 1e-4;

void writeAll(Art::Path p, const std::vector<ArtboardSegPoint>& segs) {
    if (static_cast<int>(segs.size()) < p.segmentCount()) p.setSegmentCount(static_cast<int>(segs.size()));
    p.setSegPoints(segs);
}
}  // namespace

PathPlace snappedPlace(double position, int bezierCount) {
    PathPlace at{static_cast<int>(std::floor(position)), position - std::floor(position)};
    if (at.t > 1 - kEndTolerance) at = {at.bezier + 1, 0.0};
    if (at.t < kEndTolerance) at.t = 0;
    if (at.bezier >= bezierCount && bezierCount > 0) at = {bezierCount - 1, 1.0};
    if (at.bezier < 0) at = {0, 0.0};
    return at;
}

int anchorAtPlace(const Art& path, PathPlace place) {
    if (!path.isPath()) return -1;
    Art::Path p = path.path();
    const int beziers = p.bezierCount(), anchors = p.segmentCount();
    if (place.bezier < 0 || place.bezier >= beziers) return -1;
    if (place.t <= kEndTolerance) return place.bezier;
    if (place.t >= 1 - kEndTolerance) return (place.bezier + 1) % anchors;
    std::vector<ArtboardSegPoint> segs = p.segPoints();
    const int i = place.bezier, j = (i + 1) % anchors;
    const auto [first, second] = Bezier::fromSegPoints(segs[i], segs[j]).split(place.t);
    segs[i].out = first.p1;
    segs[j].in = second.p2;
    ArtboardSegPoint mid(first.p3, first.p2, second.p1, false);
    segs.insert(segs.begin() + i + 1, mid);
    writeAll(p, segs);
    return i + 1;
}

void retractInHandle(const Art& path, int anchor) {
    if (!path.isPath()) return;
    std::vector<ArtboardSegPoint> segs = path.path().segPoints();
    if (anchor < 0 || anchor >= static_cast<int>(segs.size())) return;
    segs[anchor].in = segs[anchor].p;
    segs[anchor].corner = true;
    path.path().setSegPoints(segs);
}

void retractOutHandle(const Art& path, int anchor) {
    if (!path.isPath()) return;
    std::vector<ArtboardSegPoint> segs = path.path().segPoints();
    if (anchor < 0 || anchor >= static_cast<int>(segs.size())) return;
    segs[anchor].out = segs[anchor].p;
    segs[anchor].corner = true;
    path.path().setSegPoints(segs);
}

void dropLastAnchor(const Art& path) {
    if (!path.isPath() || path.path().segmentCount() < 2) return;
    path.path().setSegmentCount(path.path().segmentCount() - 1);
}

void appendAnchors(const Art& target, const Art& source) {
    if (!target.isPath() || !source.isPath()) return;
    const std::vector<ArtboardSegPoint> more = source.path().segPoints();
    target.path().setSegPoints(more, target.path().segmentCount());
}

}  // namespace qor
