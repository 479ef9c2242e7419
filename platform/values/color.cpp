#include "platform/values/color.h"

#include <algorithm>
#include <cmath>

namespace hdi::core {

namespace {
double unit(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }
}  // namespace

Color Color::clamped() const { return {unit(r), unit(g), unit(b), unit(opacity)}; }

bool Color::equalsWithin(const Color& o, double tol) const {
    return std::fabs(r - o.r) <= tol && std::fabs(g - o.g) <= tol && std::fabs(b - o.b) <= tol &&
           std::fabs(opacity - o.opacity) <= tol;
}

}  // namespace hdi::core
