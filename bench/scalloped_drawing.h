#pragma once
// The benchmarks' drawing at document scale: closed paths of cubic segments on a square grid, all in one
// group of the current layer, filled and stroked.

#include "platform/host/document/document.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace qorbench {

// A closed path round (cx, cy) of `segments` cubic segments, each bulging outwards between two anchors on a
// circle of radius 5 and meeting its neighbours at a corner, so that every segment makes a panel of its own.
inline std::vector<hdi::core::ArtboardSegPoint> scallopedPath(double cx, double cy, int segments) {
    using hdi::core::ArtboardPoint;
    constexpr double r = 5, bulge = 0.3;
    std::vector<ArtboardPoint> p;
    for (int k = 0; k < segments; ++k) {
        const double a = 2 * std::numbers::pi * k / segments;
        p.push_back({cx + r * std::cos(a), cy - r * std::sin(a)});
    }
    std::vector<hdi::core::ArtboardSegPoint> s(p.size());
    for (std::size_t k = 0; k < p.size(); ++k) {
        const ArtboardPoint a = p[k], b = p[(k + 1) % p.size()];
        // Outwards is to the right of a -> b for points running counter-clockwise on the screen.
        const ArtboardPoint out{(a.y - b.y) * bulge, (b.x - a.x) * bulge};
        s[k].p = a;
        s[k].out = {a.x + (b.x - a.x) / 3 + out.x, a.y + (b.y - a.y) / 3 + out.y};
        s[(k + 1) % p.size()].in = {b.x - (b.x - a.x) / 3 + out.x, b.y - (b.y - a.y) / 3 + out.y};
        s[k].corner = true;
    }
    return s;
}

// One group in the current layer holding `paths` such paths on a square grid, filled and stroked.
inline qorhost::ArtId addGroupOfPaths(qorhost::Document& doc, int paths, int segments) {
    hdi::core::PathStyle style = hdi::core::PathStyle::standard();
    style.fill.on = true;
    style.fill.color = hdi::core::ArtColor::fromRGB(0.8, 0.8, 0.8);
    style.stroke.on = true;
    style.stroke.color = hdi::core::ArtColor::fromRGB(0, 0, 0);
    style.stroke.width = 1;
    doc.setCurrentStyle(style);
    const qorhost::ArtId group = doc.newArt(qorhost::ArtKind::Group, qorhost::PaintOrder::InsideOnTop, doc.currentLayer());
    const int columns = static_cast<int>(std::ceil(std::sqrt(paths)));
    for (int i = 0; i < paths; ++i)
        doc.newPath(scallopedPath(20 + (i % columns) * 12.0, 20 + (i / columns) * 12.0, segments), true,
                    qorhost::PaintOrder::InsideOnBottom, group);
    return group;
}

}  // namespace qorbench
