#pragma once
// Rectangles by their edges: left <= right, top <= bottom (y grows downward) once normalized.

#include "platform/values/point.h"

#include <algorithm>

namespace hdi::core {

template <class P>
struct BasicRect {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;

    constexpr BasicRect() = default;
    constexpr BasicRect(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {}
    static BasicRect fromOriginSize(P origin, Size s) { return {origin.x, origin.y, origin.x + s.width, origin.y + s.height}; }

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    P origin() const { return {left, top}; }
    P center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    Size size() const { return {width(), height()}; }
    bool isEmpty() const { return width() <= 0 || height() <= 0; }
    BasicRect normalized() const {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }
    // Edges included; a rectangle with its edges out of order (a drag up or to the left) still contains.
    bool contains(P p) const {
        const BasicRect n = normalized();
        return p.x >= n.left && p.x <= n.right && p.y >= n.top && p.y <= n.bottom;
    }
    BasicRect united(const BasicRect& o) const {
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    BasicRect inset(double dx, double dy) const { return {left + dx, top + dy, right - dx, bottom - dy}; }
    BasicRect grown(double d) const { return inset(-d, -d); }
    // Shared area or touching edges count; rectangles are compared with their edges put in order.
    bool intersects(const BasicRect& o) const {
        const BasicRect a = normalized(), b = o.normalized();
        return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
    }
    bool operator==(const BasicRect&) const = default;
};

using ArtboardRect = BasicRect<ArtboardPoint>;
using Rect = BasicRect<Point>;

}  // namespace hdi::core
