#pragma once
// The fill and stroke of a path. Cap and join codes are the platform's: 100, 110 (round), 120.

#include "platform/values/art_color.h"

#include <vector>

namespace hdi::core {

enum class StrokeCap : int { Butt = 100, Round = 110, Projecting = 120 };
enum class StrokeJoin : int { Miter = 100, Round = 110, Bevel = 120 };

// Dash lengths alternate on and off, in points; no lengths is a solid line.
struct DashStyle {
    std::vector<double> dashes;
    double offset = 0.0;

    static DashStyle solid() { return {}; }
    bool isSolid() const { return dashes.empty(); }
    bool operator==(const DashStyle&) const = default;
};

struct FillStyle {
    bool on = false;
    ArtColor color;
    bool overprint = false;
    bool evenOdd = false;  // else non-zero winding
    bool operator==(const FillStyle&) const = default;
};

struct StrokeStyle {
    bool on = false;
    ArtColor color = ArtColor::black();
    bool overprint = false;
    double width = 1.0;
    StrokeCap cap = StrokeCap::Butt;
    StrokeJoin join = StrokeJoin::Miter;
    double miterLimit = 4.0;
    DashStyle dash;
    bool operator==(const StrokeStyle&) const = default;
};

struct PathStyle {
    FillStyle fill;
    StrokeStyle stroke;

    // No fill and no stroke (a black 1 pt butt-capped mitred solid stroke once switched on).
    PathStyle() = default;
    // What a new document gives new art: a white fill and a black 1 pt stroke.
    static PathStyle standard();
    // The stroke only, fill off: the usual style of drawn lines.
    static PathStyle strokeOnly(ArtColor color, double width, StrokeCap cap = StrokeCap::Butt,
                                StrokeJoin join = StrokeJoin::Miter);

    bool operator==(const PathStyle&) const = default;
};

}  // namespace hdi::core
