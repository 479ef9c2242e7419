#pragma once
// Outlines of fastener parts as anchor lists, built in the design frame before they become paths.

#include "platform/framework/art.h"
#include "platform/values/bezier.h"
#include "platform/values/path_style.h"
#include "platform/values/segpoint.h"

#include <functional>
#include <vector>

namespace qor {

using SegList = std::vector<hdi::core::ArtboardSegPoint>;

// The circle constant for quarter arcs.
inline constexpr double kCircleHandle = 0.5522847498307935;

// Four anchors: right, front (largest y), left, back; quarter n runs from anchor n.
SegList ellipseSegs(hdi::core::ArtboardPoint centre, double width, double height);
// The curve from anchor n to the next (closed lists wrap).
hdi::core::Bezier segBezier(const SegList& s, int n);
hdi::core::Bezier reversedBezier(const hdi::core::Bezier& b);
// A bezier whose end points are moved onto a and b, its handles moved with them.
hdi::core::Bezier withEnds(hdi::core::Bezier b, hdi::core::ArtboardPoint a, hdi::core::ArtboardPoint z);
// Chains curves into anchors: each curve starts where the one before ended. A closed chain's last curve
// ends at the first anchor.
SegList chainBeziers(const std::vector<hdi::core::Bezier>& pieces, bool closed);
// Every anchor and handle mapped.
SegList mapSegs(SegList s, const std::function<hdi::core::ArtboardPoint(hdi::core::ArtboardPoint)>& f);
// Splits curve n at parameter t, adding an anchor after anchor n.
void splitSegs(SegList& s, bool closed, int n, double t);

// The area of a closed outline, its curves flattened finely enough (64 chords a curve) for clipping detail
// lines to it; a point inside has a non-zero winding number.
class OutlineArea {
public:
    explicit OutlineArea(const SegList& closedOutline);
    bool contains(hdi::core::ArtboardPoint p) const;

private:
    std::vector<hdi::core::ArtboardPoint> polygon_;
};

// The runs of a path that lie inside a region, each curve split where it crosses the region's edge (found
// by sampling `inside` and bisecting between samples that differ). A path wholly inside comes back as one
// run with `whole` set (a closed path stays closed); one wholly outside gives no run.
std::vector<SegList> clipInside(const SegList& s, bool closed,
                                const std::function<bool(hdi::core::ArtboardPoint)>& inside, bool& whole);

// The split lock washer in the design frame: the outer ellipse from its front anchor once round, then the
// inner one the other way, the ring opened at its front by w.
SegList lockWasherSegs(double od, double id, double g, double w);

// A path from the anchors, styled, at the paint order relative to the art (none: above all art).
hdi::core::Art makePathArt(const SegList& s, bool closed, const hdi::core::PathStyle& style,
                           hdi::core::PaintOrder order = hdi::core::kPlaceAbove,
                           const hdi::core::Art& relative = hdi::core::Art());

}  // namespace qor
