#include "tools/drawn_axes.h"

#include <cmath>
#include <utility>

namespace qor {

using hdi::core::Angle;

bool isDrawnScale(double scale) { return std::fabs(scale) > 1e-9; }

bool sameDirection(Angle a, Angle b) { return std::fabs((a - b).normalizedSigned().asDegrees()) < 1e-9; }
bool sameLine(Angle a, Angle b) { return sameDirection(a, b) || sameDirection(a + Angle::pi, b); }

Angle nearestDrawnAxis(Angle s, const Projection& p) {
    const std::pair<Angle, double> axes[] = {{p.xAxis, p.xScale}, {p.zAxis, p.zScale}, {p.yAxis, p.yScale}};
    Angle best;
    double bestDiff = 1e300;
    for (const auto& [axis, scale] : axes) {
        if (!isDrawnScale(scale)) continue;
        for (const Angle way : {axis, axis + Angle::pi}) {
            const double diff = way.smallestDifference(s).asDegrees();
            if (diff < bestDiff) best = way, bestDiff = diff;
        }
    }
    return best;
}

}  // namespace qor
