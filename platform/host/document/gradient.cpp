/*
 * Stores colour stops in ascending position and evaluates the ramp between them. insertStop clamps
 * a stop and finds its place, and colorAt relies on that order to pick the two neighbouring stops,
 * turn the position into a weight and blend colour and opacity with it.
 */
#include "platform/host/document/gradient.h"

#include <algorithm>
#include <cmath>

namespace qorhost {

using hdi::core::ArtColor;

namespace {
// NaN would pass through std::clamp unchanged, so non-finite values, infinities included, take the
// fallback instead of a limit.
double clampTo(double v, double lo, double hi, double fallback) {
    if (!std::isfinite(v)) return fallback;
    return std::clamp(v, lo, hi);
}

double mix(double a, double b, double t) { return a + (b - a) * t; }

// Process colours of one type are mixed channel by channel and keep their type. Other pairs,
// including two spot colours, are converted and come back as RGB.
ArtColor mixColors(const ArtColor& a, const ArtColor& b, double t) {
    if (a.type() == b.type() && a.isProcess()) {
        const auto& x = a.components();
        const auto& y = b.components();
        switch (a.type()) {
            case ArtColor::Type::Gray: return ArtColor::fromGray(mix(x[0], y[0], t));
            case ArtColor::Type::RGB: return ArtColor::fromRGB(mix(x[0], y[0], t), mix(x[1], y[1], t), mix(x[2], y[2], t));
            case ArtColor::Type::Lab: return ArtColor::fromLab({mix(x[0], y[0], t), mix(x[1], y[1], t), mix(x[2], y[2], t)});
            case ArtColor::Type::CMYK:
                return ArtColor::fromCMYK(mix(x[0], y[0], t), mix(x[1], y[1], t), mix(x[2], y[2], t), mix(x[3], y[3], t));
            default:
                break;
        }
    }
    auto p = a.toRGB();
    auto q = b.toRGB();
    return ArtColor::fromRGB(mix(p.r, q.r, t), mix(p.g, q.g, t), mix(p.b, q.b, t));
}
}  // namespace

GradientStop normalizedStop(GradientStop s) {
    s.position = clampTo(s.position, 0.0, 100.0, 0.0);
    s.midpoint = clampTo(s.midpoint, 13.0, 87.0, 50.0);
    s.opacity = clampTo(s.opacity, 0.0, 1.0, 1.0);
    return s;
}

Gradient Gradient::standard(std::string name) {
    Gradient g;
    g.name = std::move(name);
    g.stops.push_back({0.0, 50.0, ArtColor::white(), 1.0});
    g.stops.push_back({100.0, 50.0, ArtColor::black(), 1.0});
    return g;
}

void Gradient::insertStop(GradientStop s) {
    s = normalizedStop(s);
    // upper_bound places a new stop after existing ones at the same position, so equal stops stay
    // in the order of insertion.
    auto it = std::upper_bound(stops.begin(), stops.end(), s.position,
                               [](double pos, const GradientStop& st) { return pos < st.position; });
    stops.insert(it, s);
}

std::pair<ArtColor, double> Gradient::colorAt(double position) const {
    if (stops.empty()) return {ArtColor::black(), 1.0};
    // NaN would fail both end tests below. Infinities are treated alike, so even plus infinity
    // gives the first stop.
    if (!std::isfinite(position)) position = 0.0;
    if (position <= stops.front().position) return {stops.front().color, stops.front().opacity};
    if (position >= stops.back().position) return {stops.back().color, stops.back().opacity};
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        const GradientStop& a = stops[i];
        const GradientStop& b = stops[i + 1];
        if (position > b.position) continue;
        double gap = b.position - a.position;
        if (gap <= 0.0) return {b.color, b.opacity};
        double t = (position - a.position) / gap;
        // The stop list is public and can be filled without normalizedStop, so the midpoint is
        // clamped again. This keeps m away from 0 and 1, which would divide by zero below.
        double m = std::clamp(a.midpoint, 13.0, 87.0) / 100.0;
        // With stops at 0 and 100 and a midpoint of 25, position 25 gives w = 0.5, and position 50
        // gives 0.5 + 0.5 * 0.25 / 0.75, about 0.67.
        double w = t <= m ? 0.5 * t / m : 0.5 + 0.5 * (t - m) / (1.0 - m);
        return {mixColors(a.color, b.color, w), mix(a.opacity, b.opacity, w)};
    }
    return {stops.back().color, stops.back().opacity};
}

}  // namespace qorhost
