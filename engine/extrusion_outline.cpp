#include "engine/extrusion_outline.h"

#include "core/host_suites.h"
#include "engine/path_geometry.h"
#include "engine/projection_tag.h"
#include "geometry/plane_transform.h"
#include "geometry/plane_type.h"

#include <cmath>
#include <initializer_list>

namespace qor {

using hdi::core::Angle;
using hdi::core::ArtboardSegPoint;
using hdi::core::Bezier;

hdi::core::PathStyle roundStrokeStyle(double width) {
    return hdi::core::PathStyle::strokeOnly(hdi::core::ArtColor::black(), width, hdi::core::StrokeCap::Round,
                                            hdi::core::StrokeJoin::Round);
}

Facing facingOf(Angle tangent) {
    // Straight up the screen is as upper as any direction of quadrants 1 and 2. The framework's quadrant test
    // puts an exact axis direction in no quadrant; taken as it stands, a side exactly square to the depth axis
    // (a vertical edge extruded at 0 degrees) would face the other way, and the wrong wall would be dropped.
    const int q = tangent.quadrant();
    const bool up = q == 1 || q == 2 || (q == 0 && tangent.sine() > 0.5);
    return up ? Facing::Upper : Facing::Lower;
}

Facing firstFacing(const std::vector<ArtboardSegPoint>& segs) {
    if (segs.size() < 2) return Facing::Lower;
    const Angle t = Bezier::fromSegPoints(segs[0], segs[1]).tangentAt(0.05);
    return classifyAxisDirection(t) == 0 ? Facing::Upper : facingOf(t);
}

namespace {

// The map from the flat drawing of the left face (X and Y) of a view onto the screen, inverted; none for a
// face seen edge-on.
FaceMap flattening(const Projection& view) {
    const hdi::core::TransformMatrix onto = getPlaneTransform(view, Left).matrix({0, 0});
    if (!(std::fabs(onto.determinant()) > 1e-9)) return std::nullopt;
    return onto.inverse();
}

// A handle lying on its anchor: the curve leaves or reaches the anchor with no direction of its own.
bool retracted(hdi::core::ArtboardPoint handle, hdi::core::ArtboardPoint anchor) { return handle.distanceTo(anchor) < 1e-6; }

// Whether the beziers meet at a corner anchor: two straight segments, or a curve whose handle there is
// retracted. On a face seen edge-on, where every angle of the face shows as none, the anchor is all that
// tells a corner.
bool cornerBetween(const Bezier& before, const Bezier& after) {
    const bool lineBefore = before.isStraight(), lineAfter = after.isStraight();
    if (lineBefore && lineAfter) return true;
    return (!lineBefore && retracted(before.p2, before.p3)) || (!lineAfter && retracted(after.p1, after.p0));
}

// The smallest difference between two directions once the map has taken them onto the face.
Angle bendOnFace(Angle a, Angle b, const hdi::core::TransformMatrix& toFace) {
    auto onFace = [&](Angle t) {
        const hdi::core::ArtboardPoint v = toFace.applyToVector({t.cosine(), -t.sine()});
        return Angle::radians(std::atan2(-v.y, v.x));
    };
    return onFace(a).smallestDifference(onFace(b));
}

}  // namespace

FaceMap screenToFace(const hdi::core::Art& art, const Projection& fallback) {
    // A transformation object builds its result in its own view (the fallback): the tag it holds is that of
    // the result it last built.
    for (hdi::core::Art a = art; !a.isEmpty() && !a.isLayerGroup() && !a.isPluginArt(); a = a.parent()) {
        const ArtProjectionTag tag = readArtProjectionTag(a, fallback);
        if (tag.valid) return flattening(makeProjection(tag.tilt, tag.turn, tag.spin));
    }
    return flattening(fallback);
}

FaceMap frameToFace(const FaceMap& toFace, Angle into) {
    if (!toFace) return std::nullopt;
    return hdi::core::TransformMatrix::rotation(Angle::degrees(0) - into) * *toFace;
}

std::vector<OutlineCut> backOutlineCuts(const std::vector<ArtboardSegPoint>& segs, bool everySegment,
                                        double topEdge, const FaceMap& toFace) {
    std::vector<OutlineCut> cuts;
    const int total = static_cast<int>(segs.size());
    if (total < 2) return cuts;
    Facing current = firstFacing(segs);
    bool touchedTop = false;
    int start = 0;  // the anchor the current piece starts at
    Bezier previous = Bezier::fromSegPoints(segs[0], segs[1]);  // the last bezier not passed over
    Angle previousEnd = previous.tangentAt(1);
    for (int g = 1; g < total; ++g) {
        const bool last = g == total - 1;
        Facing next = current;
        bool smooth = false;
        if (!last) {
            const Bezier b = Bezier::fromSegPoints(segs[g], segs[g + 1]);
            if (b.length() < 0.05) continue;
            Angle t0 = b.tangentAt(0);
            if (t0 == Angle::degrees(180)) t0 = b.tangentAt(0.0001);
            next = facingOf(b.tangentAt(0.05));
            if (classifyAxisDirection(t0) == 0 && b.isStraight()) next = Facing::Upper;
            if (std::fabs(segs[g].p.y - topEdge) <= 0.01) touchedTop = true;
            const bool bends = toFace ? bendOnFace(t0, previousEnd, *toFace) >= Angle::degrees(5)
                                      : cornerBetween(previous, b) || t0.smallestDifference(previousEnd) >= Angle::degrees(5);
            smooth = total - start >= 3 && !bends && classifyAxisDirection(t0) != 0 &&
                     classifyAxisDirection(previousEnd) != 0 && next == current;
            previous = b;
            previousEnd = b.tangentAt(1);
        }
        if (smooth && !everySegment) continue;
        cuts.push_back({g, last, current, next, touchedTop});
        current = next;
        start = g;
    }
    return cuts;
}

void applyVariedWidths(const hdi::core::Art& piece, bool invert, double outlineWidth, double detailWidth) {
    const auto* suite = beautifulStrokesSuite();
    if (!suite || !suite->setCenteredWidthAtFraction || !piece.isPath()) return;
    const auto p = piece.path();
    const int beziers = p.bezierCount();
    if (beziers == 0) return;
    Angle start, end;
    pathEndTangents(piece, start, end);
    const auto nearAxis = [](Angle a) { return std::fabs(a.wrappedToQuarterTurns().asDegrees()) < 5.0; };
    const double o = outlineWidth, d = detailWidth;
    struct Point {
        double fraction, width;
        int option;
    };
    const auto put = [&](std::initializer_list<Point> points) {
        for (const Point& w : points) suite->setCenteredWidthAtFraction(piece.id(), w.fraction, w.width, w.option);
    };
    if (nearAxis(start) && !p.bezier(0).isStraight()) {
        if (invert) put({{0, o, 16}, {0.2, d, 1}, {0.5, d, 0}});
        else put({{0, o, 16}, {0.08, d, 16}, {0.5, d, 0}});
    }
    if (nearAxis(end) && !p.bezier(beziers - 1).isStraight()) {
        if (invert) put({{0.5, d, 0}, {0.8, d, 4}, {1, o, 16}});
        else put({{0.5, d, 0}, {0.92, d, 16}, {1, o, 16}});
    }
}

void trimVariedWidths(const hdi::core::Art& line) {
    const auto* strokes = beautifulStrokesSuite();
    const auto* arrays = arraySuite();
    if (!strokes || !arrays || !strokes->getWidthProfile || !strokes->setWidthProfile) return;
    qorsuite::ai::ArrayHandle fractions = 0, widths = 0;
    if (arrays->newArray(&fractions) != kQorNoErr) return;
    if (arrays->newArray(&widths) != kQorNoErr) {
        arrays->disposeArray(fractions);
        return;
    }
    int count = 0;
    if (strokes->getWidthProfile(line.id(), fractions, widths) == kQorNoErr && arrays->count(fractions, &count) == kQorNoErr &&
        count > 2) {
        double f0 = 0, w0 = 0, f1 = 0, w1 = 0;
        arrays->getReal(fractions, 0, &f0);
        arrays->getReal(widths, 0, &w0);
        arrays->getReal(fractions, count - 1, &f1);
        arrays->getReal(widths, count - 1, &w1);
        arrays->clear(fractions);
        arrays->clear(widths);
        arrays->setReal(fractions, 0, f0);
        arrays->setReal(fractions, 1, f1);
        arrays->setReal(widths, 0, w0);
        arrays->setReal(widths, 1, w1);
        strokes->setWidthProfile(line.id(), fractions, widths);
    }
    arrays->disposeArray(fractions);
    arrays->disposeArray(widths);
}

}  // namespace qor
