#pragma once
// One anchor of a path with its two handles. A retracted handle equals its anchor. The corner flag says
// whether the handles are free (corner) or kept in line (smooth) when the user edits the anchor.

#include "platform/values/point.h"

namespace hdi::core {

template <class P>
struct BasicSegPoint {
    P p;            // anchor
    P in;           // handle of the bezier arriving at the anchor
    P out;          // handle of the bezier leaving the anchor
    bool corner = false;

    constexpr BasicSegPoint() = default;
    constexpr explicit BasicSegPoint(P anchor, bool corner_ = true) : p(anchor), in(anchor), out(anchor), corner(corner_) {}
    constexpr BasicSegPoint(P anchor, P in_, P out_, bool corner_ = false) : p(anchor), in(in_), out(out_), corner(corner_) {}

    bool operator==(const BasicSegPoint&) const = default;

    bool hasInHandle() const { return !(in == p); }
    bool hasOutHandle() const { return !(out == p); }
    void retractHandles() { in = p; out = p; }
    // Moves the anchor together with its handles.
    void offset(P d) { p += d; in += d; out += d; }
    BasicSegPoint offsetBy(P d) const { BasicSegPoint s = *this; s.offset(d); return s; }
    bool equalsWithin(const BasicSegPoint& o, double tol) const {
        return corner == o.corner && p.equalsWithin(o.p, tol) && in.equalsWithin(o.in, tol) && out.equalsWithin(o.out, tol);
    }
};

using ArtboardSegPoint = BasicSegPoint<ArtboardPoint>;
using SegPoint = BasicSegPoint<Point>;

}  // namespace hdi::core
