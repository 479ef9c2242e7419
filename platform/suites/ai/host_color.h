#pragma once
// The host's own colour record, as the host's gradient, swatch and path style suites take it.
// Host page coordinates: x as on the artboard, y grows upward (y = -artboard y).

#include <cstdint>
#include <vector>

namespace qorsuite::ai {

using GradientHandle = std::uint64_t;  // 0 none
using SwatchGroupHandle = std::uint64_t;
using SwatchHandle = std::uint64_t;
using SwatchListHandle = std::uint64_t;

enum class HostColorKind : int { None = 0, Gray = 1, CMYK = 2, RGB = 3, Gradient = 4, Pattern = 5 };

struct HostGradientFill {
    GradientHandle gradient = 0;
    double originX = 0.0, originY = 0.0;  // host page coordinates
    double angle = 0.0;                   // degrees, counter-clockwise
    double length = 100.0;
    double highlightAngle = 0.0;
    double highlightLength = 0.0;
    double matrix[6] = {1, 0, 0, 1, 0, 0};  // a b c d tx ty (host page coordinates)
};

struct HostColor {
    HostColorKind kind = HostColorKind::None;
    // Gray: c[0] is the ink amount (0 white, 1 black). CMYK: c[0..3]. RGB: c[0..2].
    double c[4] = {0, 0, 0, 0};
    HostGradientFill gradient;   // kind Gradient
    std::uint64_t pattern = 0;   // kind Pattern

    static HostColor gray(double g) { HostColor h; h.kind = HostColorKind::Gray; h.c[0] = g; return h; }
    static HostColor rgb(double r, double g, double b) { HostColor h; h.kind = HostColorKind::RGB; h.c[0] = r; h.c[1] = g; h.c[2] = b; return h; }
    static HostColor cmyk(double c_, double m, double y, double k) {
        HostColor h; h.kind = HostColorKind::CMYK; h.c[0] = c_; h.c[1] = m; h.c[2] = y; h.c[3] = k; return h;
    }
};

// One stop of a gradient ramp: where (percent), the midpoint to the next stop (percent), colour, opacity.
struct HostGradientStop {
    double position = 0.0;
    double midpoint = 50.0;
    HostColor color;
    double opacity = 1.0;
};

// A path's fill and stroke in host terms.
struct HostPathStyle {
    bool fillOn = false;
    HostColor fillColor;
    bool fillOverprint = false;
    bool evenOdd = false;
    bool strokeOn = false;
    HostColor strokeColor;
    bool strokeOverprint = false;
    double strokeWidth = 1.0;
    int cap = 100;    // 100 butt, 110 round, 120 projecting
    int join = 100;   // 100 miter, 110 round, 120 bevel
    double miterLimit = 4.0;
    std::vector<double> dashes;
    double dashOffset = 0.0;
};

}  // namespace qorsuite::ai
