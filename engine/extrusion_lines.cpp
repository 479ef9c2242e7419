#include "engine/extrusion_lines.h"

#include "platform/values/number_bounds.h"

#include <algorithm>
#include <cmath>

namespace qor {

namespace {

int truncatedCount(double x) {
    // Non-finite counts (a zero spacing) draw nothing.
    if (!std::isfinite(x) || x <= 0.0) return 0;
    if (x > hdi::core::kMaxRepeatCount) return hdi::core::kMaxRepeatCount + 1;
    // A length that is a whole number of spacings must give that number whatever the rounding of the view's
    // scales: 20.9999999999 lines are 21, or one stack's threads differ from its twin's by a line.
    const double whole = std::round(x);
    return static_cast<int>(std::abs(x - whole) <= 1e-9 * std::max(1.0, x) ? whole : std::floor(x));
}

// More lines than one command draws are spread evenly over the same length instead: the picture keeps its
// extent, and the host is never flooded. `extraGaps` is 1 where the lines stand strictly inside the length.
LineSpacing bounded(LineSpacing s, double length, int extraGaps) {
    if (s.count <= hdi::core::kMaxRepeatCount) return s;
    s.count = hdi::core::kMaxRepeatCount;
    s.spacing = length / (s.count + extraGaps);
    return s;
}

}  // namespace

LineSpacing threadLineSpacing(double strokeWidth, double pitch, double scaleFactor, double zScale,
                              double threadLength) {
    LineSpacing s;
    s.spacing = std::max(2.0 * strokeWidth, scaleFactor * pitch * zScale);
    if (!(s.spacing > 0.0)) return {};
    s.count = truncatedCount(threadLength / s.spacing);
    return bounded(s, threadLength, 0);
}

LineSpacing layerLinesByDivisions(double count, double depth) {
    if (!(count >= 1.0)) return {};
    LineSpacing s;
    s.spacing = depth / count;
    s.count = truncatedCount(count - 1.0);
    return bounded(s, depth, 1);
}

LineSpacing layerLinesByDistance(double distance, double foreshortening, double depth, double minSpacing) {
    LineSpacing s;
    s.spacing = std::max(minSpacing, distance * foreshortening);
    if (!(s.spacing > 0.0)) return {};
    s.count = truncatedCount(depth / s.spacing - 1.0);
    return bounded(s, depth, 1);
}

}  // namespace qor
