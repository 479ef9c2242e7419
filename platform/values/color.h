#pragma once
// A colour for drawing feedback on the screen (annotator, custom widgets, help text): red, green, blue
// and opacity, each 0..1. Gray levels here are lightness: gray(0.25) is a dark gray, gray(0.75) a light one.

namespace hdi::core {

struct Color {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double opacity = 1.0;

    constexpr Color() = default;
    constexpr Color(double r_, double g_, double b_, double opacity_ = 1.0) : r(r_), g(g_), b(b_), opacity(opacity_) {}

    static constexpr Color gray(double level, double opacity = 1.0) { return {level, level, level, opacity}; }
    static constexpr Color black() { return {0, 0, 0}; }
    static constexpr Color white() { return {1, 1, 1}; }
    static constexpr Color red() { return {1, 0, 0}; }
    static constexpr Color green() { return {0, 1, 0}; }
    static constexpr Color blue() { return {0, 0, 1}; }
    static constexpr Color transparent() { return {0, 0, 0, 0}; }

    constexpr Color withOpacity(double o) const { return {r, g, b, o}; }
    // Components brought into 0..1 (NaN becomes 0).
    Color clamped() const;
    bool operator==(const Color&) const = default;
    bool equalsWithin(const Color& o, double tol) const;
};

}  // namespace hdi::core
