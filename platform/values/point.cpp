#include "platform/values/point.h"

#include <cmath>

namespace hdi::core {

template <class Tag>
double BasicPoint<Tag>::distanceTo(BasicPoint o) const { return std::hypot(o.x - x, o.y - y); }

template <class Tag>
Angle BasicPoint<Tag>::angleTo(BasicPoint o) const { return Angle::arcTangent2(y - o.y, o.x - x); }

template <class Tag>
BasicPoint<Tag> BasicPoint<Tag>::moved(double d, Angle a) const { return {x + d * a.cosine(), y - d * a.sine()}; }

template <class Tag>
BasicPoint<Tag> BasicPoint<Tag>::rotated(Angle a, BasicPoint pin) const {
    // y is flipped, so a counter-clockwise screen turn is a clockwise turn in these coordinates.
    const double c = a.cosine(), s = a.sine();
    const double dx = x - pin.x, dy = y - pin.y;
    return {pin.x + dx * c + dy * s, pin.y - dx * s + dy * c};
}

template <class Tag>
bool BasicPoint<Tag>::equalsWithin(BasicPoint o, double tol) const {
    return std::fabs(x - o.x) <= tol && std::fabs(y - o.y) <= tol;
}

template struct BasicPoint<ArtboardTag>;
template struct BasicPoint<ViewTag>;

}  // namespace hdi::core
