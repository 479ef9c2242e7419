#include "engine/extrusion_lines.h"

#include <algorithm>
#include <cmath>

namespace qor {

namespace {

int truncatedCount(double x) {
    // Huge or non-finite counts (a zero spacing) draw nothing rather than flood the document.
    if (!std::isfinite(x) || x <= 0.0) return 0;
    return x > 1e6 ? 0 : static_cast<int>(x);
}

}  // namespace

LineSpacing threadLineSpacing(double strokeWidth, double pitch, double scaleFactor, double zScale,
                              double threadLength) {
    LineSpacing s;
    s.spacing = std::max(2.0 * strokeWidth, scaleFactor * pitch * zScale);
    if (!(s.spacing > 0.0)) return {};
    s.count = truncatedCount(threadLength / s.spacing);
    return s;
}

LineSpacing layerLinesByDivisions(double count, double depth) {
    if (!(count >= 1.0)) return {};
    LineSpacing s;
    s.spacing = depth / count;
    s.count = truncatedCount(count - 1.0);
    return s;
}

LineSpacing layerLinesByDistance(double distance, double foreshortening, double depth, double minSpacing) {
    LineSpacing s;
    s.spacing = std::max(minSpacing, distance * foreshortening);
    if (!(s.spacing > 0.0)) return {};
    s.count = truncatedCount(depth / s.spacing - 1.0);
    return s;
}

}  // namespace qor
