#include "engine/angle_snap.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>

namespace qor {

using hdi::core::Angle;

namespace {
double intoHalfTurns(double a) {
    while (a > 180.0) a -= 360.0;
    while (a < -180.0) a += 360.0;
    return a;
}
}  // namespace

Angle keepAngleWithin90(Angle reference, Angle angle) {
    return angle.equalsWithin(reference, Angle::degrees(90)) ? angle : angle + Angle::degrees(180);
}

double snapAngleToGrid(double a, double b, double s, double t) {
    if (s == 0.0 || t == 0.0) return a;
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(s) || !std::isfinite(t)) return a;
    // A grid is the same whichever way it is stepped; walking it downward would never end.
    s = std::fabs(s);
    const double h = std::fabs(t) / 2;
    const double angle = intoHalfTurns(a);
    const double start = intoHalfTurns(b) - 360.0;
    // The first grid line from start whose band holds the angle: found directly rather than by stepping, so a
    // tiny step costs nothing. The line before the computed one is tried too, against rounding.
    const double first = std::ceil((angle - h - start) / s);
    double g = 0;
    bool found = false;
    for (double m = std::max(0.0, first - 1); m <= first + 1 && !found; ++m) {
        g = start + m * s;
        if (g > angle + 360.0) break;
        found = g - h <= angle && angle <= g + h;
    }
    if (!found) return a;
    if (g > 180.0) g -= 360.0;
    else if (g < -180.0) g += 360.0;
    return g == -180.0 ? 180.0 : g;
}

bool isDrawnScale(double scale) {
    // A scale this small stands for a tilt within 0.0001 degrees of end-on; rounding leaves about 1e-8.
    return std::fabs(scale) > 1e-6;
}

Angle snapAngleToAxis(Angle angle, const Projection& p) {
    struct Axis {
        Angle direction;
        double scale;
    };
    const Axis axes[] = {{p.xAxis, p.xScale}, {p.zAxis, p.zScale}, {p.yAxis, p.yScale}};  // the order ties are won in
    // A record whose scales were never set draws no axis: each then counts as drawn.
    const bool anyDrawn =
        std::any_of(std::begin(axes), std::end(axes), [](const Axis& a) { return isDrawnScale(a.scale); });
    const Angle* best = nullptr;
    double bestDiff = 0;
    for (const Axis& axis : axes) {
        if (anyDrawn && !isDrawnScale(axis.scale)) continue;
        double d = axis.direction.smallestDifference(angle).asDegrees();
        if (d > 90.0) d = 180.0 - d;
        if (!best || d < bestDiff) best = &axis.direction, bestDiff = d;
    }
    const Angle axis = Angle::degrees(best->asDegrees());
    return axis.smallestDifference(angle).asDegrees() < 90.0 ? axis : axis + Angle::degrees(180);
}

Angle snapAngleToRightAngle(Angle angle) {
    for (double r : {0.0, 90.0, 180.0, 270.0})
        if (angle.equalsWithin(Angle::degrees(r), Angle::degrees(45))) return Angle::degrees(r);
    return Angle::degrees(0);
}

}  // namespace qor
