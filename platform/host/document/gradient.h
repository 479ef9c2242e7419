#pragma once
// A document gradient: a named ramp of colour stops, linear or radial.

#include "platform/values/art_color.h"

#include <string>
#include <utility>
#include <vector>

namespace qorhost {

enum class GradientType : int { Linear = 0, Radial = 1 };

struct GradientStop {
    double position = 0.0;  // along the ramp, percent 0..100
    double midpoint = 50.0;  // where the mix with the next stop is half and half, percent 13..87 of the gap
    hdi::core::ArtColor color = hdi::core::ArtColor::black();
    double opacity = 1.0;  // 0..1
    bool operator==(const GradientStop&) const = default;
};

struct Gradient {
    std::string name;
    GradientType type = GradientType::Linear;
    std::vector<GradientStop> stops;  // kept in ascending position

    // A new gradient as the host makes one: white at 0 % to black at 100 %.
    static Gradient standard(std::string name);

    // The colour and opacity at a ramp position (percent). Before the first stop the first stop's
    // colour, after the last the last one's. Between two stops the mix runs linearly from the first to the
    // midpoint (half and half) and on to the second. Stops of one colour kind mix in that kind; otherwise
    // both are mixed as RGB. A gradient without stops gives black.
    std::pair<hdi::core::ArtColor, double> colorAt(double position) const;

    // Stops are inserted so the list stays ordered; positions and midpoints are clamped to their ranges.
    void insertStop(GradientStop s);
    bool operator==(const Gradient&) const = default;
};

// Clamping applied to every stop stored by the host.
GradientStop normalizedStop(GradientStop s);

}  // namespace qorhost
