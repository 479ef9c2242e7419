// The draw settings on flat projected art: no depth, but the fill of the fill mode and, with widths
// applied, the outline redrawn in pieces, the outline width on the side seen along a direction and the
// detail width on the other. A compound path becomes a group in which every member is drawn on its own,
// holes inverted, over the compound path that keeps the fill with its holes open.

#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/plugin.h"
#include "engine/art_tree.h"
#include "engine/painter_order.h"
#include "engine/path_geometry.h"
#include "engine/projection_tag.h"
#include "engine/shading.h"
#include "platform/framework/current_document.h"

#include <cmath>
#include <vector>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardSegPoint;
using hdi::core::ArtColor;
using hdi::core::Bezier;
using hdi::core::PathStyle;

namespace {

PathStyle strokeStyle(double width) {
    return PathStyle::strokeOnly(ArtColor::black(), width, hdi::core::StrokeCap::Round, hdi::core::StrokeJoin::Round);
}

bool hasVisibleFill(const PathStyle& s) { return s.fill.on && !s.fill.color.isNone(); }

enum class Facing { Upper, Lower };

// Upper: the tangent points up the screen (quadrants 1 and 2) or along the direction.
Facing facingOf(Angle tangent) {
    if (classifyAxisDirection(tangent) == 0) return Facing::Upper;
    const int q = tangent.quadrant();
    return q == 1 || q == 2 ? Facing::Upper : Facing::Lower;
}

// The width points of a detail piece whose end meets the silhouette on a curve.
void setVariedWidths(const Art& piece, bool invert) {
    const auto* suite = beautifulStrokesSuite();
    if (!suite || !suite->setCenteredWidthAtFraction) return;
    const auto p = piece.path();
    const int beziers = p.bezierCount();
    if (beziers == 0) return;
    Angle start, end;
    pathEndTangents(piece, start, end);
    auto nearAxis = [](Angle a) { return std::fabs(a.wrappedToQuarterTurns().asDegrees()) < 5.0; };
    const double o = gGlobals.extrudeOutlineWt, d = gGlobals.extrudeDetailWt;
    struct Point { double fraction, width; int option; };
    auto put = [&](std::initializer_list<Point> points) {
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

// The fill a flat face gets from the fill mode: 0 none, 1 white, 2 its own colour, 3 shaded.
void fillByMode(Plugin& plugin, PathStyle& style, bool shade) {
    const ArtColor own = style.fill.color;
    const bool visible = hasVisibleFill(style);
    switch (gGlobals.extrudeFillMode) {
        case 0: style.fill.on = false; break;
        case 1:
            style.fill.on = true;
            style.fill.color = ArtColor::white();
            break;
        case 3:
            if (visible && shade) {
                plugin.makeRampSwatch(own, true, false);
                style.fill.color = shadeFaceColor(own, 0, 0, 0, false);
            }
            break;
        default: break;
    }
}

}  // namespace

Art Plugin::applyDrawSettingsToPath(Art art, Angle direction, bool invert, Projection projection, bool applyWidths) {
    if (!art.isPath()) return art;
    const PathStyle own = art.path().style();
    if (!hasVisibleFill(own) && !applyWidths) return art;

    const PathStyle detail = strokeStyle(gGlobals.extrudeDetailWt);
    const PathStyle outline = strokeStyle(gGlobals.extrudeOutlineWt);
    PathStyle face = own;
    if (applyWidths) face.stroke.on = false;
    art.path().setStyle(detail);
    if (!art.path().isClosed()) return art;

    if (direction.equalsWithin(projection.yAxis, Angle::degrees(0.01))) direction = direction + Angle::degrees(180);
    const hdi::core::ArtboardPoint origin{0, 0};
    art.rotate(Angle::degrees(0) - direction, origin, kTransformEverything);
    cleanUpPathSegments(art.path(), true);

    Art copy = art.duplicate(hdi::core::kPlaceAbove, art);
    openPathAtSegment(copy, 0);
    Art group(hdi::core::kGroupArt, hdi::core::kPlaceBelow, art);
    art.reorder(hdi::core::kPlaceInsideOnTop, group);
    copy.reorder(hdi::core::kPlaceInsideOnTop, group);
    group.setName(invert ? "Qor Inversion" : "Qor Projection");
    art.setName("Qor base");
    copy.setName("Qor path");

    auto styleFor = [&](Facing f) { return (f == Facing::Upper) != invert ? detail : outline; };
    auto firstFacing = [](const Art& piece) {
        const auto s = piece.path().segPoints();
        return s.size() < 2 ? Facing::Lower : facingOf(Bezier::fromSegPoints(s[0], s[1]).tangentAt(0.05));
    };
    auto finish = [&](const Art& piece) {
        if (!applyWidths) {
            Art(piece).dispose();
        } else if (gGlobals.useVariedWidth && piece.path().style().stroke.width == detail.stroke.width) {
            qor::setVariedWidths(piece, invert);  // not the Draw Settings panel's handler of that name
        }
    };
    Facing current = firstFacing(copy);
    if (applyWidths) copy.path().setStyle(styleFor(current));

    for (int i = 1;;) {
        const std::vector<ArtboardSegPoint> s = copy.path().segPoints();
        const int n = static_cast<int>(s.size());
        if (i >= n) break;
        const bool last = i == n - 1;
        Facing next = current;
        bool continues = false;
        if (!last) {
            const Bezier b = Bezier::fromSegPoints(s[i], s[i + 1]);
            if (b.length() < 0.05) {
                ++i;
                continue;
            }
            Angle t0 = b.tangentAt(0);
            if (t0 == Angle::degrees(180)) t0 = b.tangentAt(0.0001);
            const Angle before = Bezier::fromSegPoints(s[i - 1], s[i]).tangentAt(1);
            next = facingOf(b.tangentAt(0.05));
            if (classifyAxisDirection(t0) == 0 && b.isStraight()) next = Facing::Upper;
            continues = n >= 3 && t0.smallestDifference(before) < Angle::degrees(5) && classifyAxisDirection(t0) != 0 &&
                        classifyAxisDirection(before) != 0 && next == current;
        }
        if (continues) {
            ++i;
            continue;
        }
        if (last) {
            finish(copy);
            break;
        }
        Art rest = openPathAtSegment(copy, i);
        finish(copy);
        if (rest.isEmpty()) break;
        rest.deselect();
        copy = rest;
        if (applyWidths) copy.path().setStyle(styleFor(next));
        current = next;
        i = 1;
    }

    face.fill = own.fill;
    fillByMode(*this, face, !invert);
    art.path().setStyle(face);
    group.rotate(direction, origin, kTransformEverything);
    return group;
}

std::vector<Art> Plugin::applyDrawSettingsToArtList(const std::vector<Art>& list, Angle direction, Projection projection) {
    std::vector<Art> results;
    if (!gGlobals.stylizeProjection && !(gGlobals.extrudeInverted && gGlobals.extrudeInvertedCutout)) return results;
    const bool applyWidths = gGlobals.extrudeApplyWt;

    for (Art a : list) {
        // Whether the art shows its centre point is no reason to leave it plain: new art shows it.
        if (a.isEmpty() || a.isGroup() || a.isPluginArt()) continue;
        if (a.isPath()) {
            if (a.parent().isCompoundPath()) continue;
            results.push_back(applyDrawSettingsToPath(a, direction, false, projection, applyWidths));
            continue;
        }
        if (!a.isCompoundPath() || a.childCount() == 0) continue;
        Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove, a);
        group.setName("Qor Compound Projection");
        const std::vector<Art> members = a.children();
        for (const Art& m : members) {
            if (!m.isPath()) continue;
            const bool hole = !findEnclosingPath(m, members).isEmpty();
            Art copy = m.duplicate(hdi::core::kPlaceInsideOnTop, group);
            Art drawn = applyDrawSettingsToPath(copy, direction, hole, projection, applyWidths);
            drawn.reorder(hdi::core::kPlaceInsideOnTop, group);
            // The compound path below keeps the fill with its holes open; a filled member face on top
            // would paint over its holes.
            for (Art part : drawn.children())
                if (part.name().rfind("Qor base", 0) == 0) {
                    PathStyle s = part.path().style();
                    s.fill.on = false;
                    part.path().setStyle(s);
                }
        }
        a.setName("Qor Compound");
        a.reorder(hdi::core::kPlaceInsideOnBottom, group);
        if (gGlobals.extrudeFillMode == 0 && applyWidths) {
            a.dispose();
        } else {
            PathStyle s = a.path().style();
            s.stroke.on = !applyWidths;
            fillByMode(*this, s, true);
            a.path().setStyle(s);
        }
        results.push_back(group);
    }

    if (auto* doc = hdi::core::currentDocument()) doc->refresh();
    restackAlong(results, direction);
    for (Art r : results) r.select();
    if (!results.empty()) writeArtProjectionTag(results.front(), projection, 0, true);
    return results;
}

Art Plugin::applyDrawSettingsToArt(Art art, Angle direction, Projection projection) {
    const std::vector<Art> results = applyDrawSettingsToArtList({art}, direction, projection);
    return results.empty() ? Art() : results.front();
}

std::vector<Art> Plugin::applyDrawSettingsToSelection(Angle direction, Projection projection) {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc || !doc->hasSelection()) return {};
    std::vector<Art> kept;
    int objectDepth = -1;  // while positive: the depth of the transformation object being left out
    for (const Art& a : doc->selectedArt()) {
        const int depth = countArtDepth(a);
        if (objectDepth > 0 && depth > objectDepth) continue;
        objectDepth = -1;
        if (a.isPluginArt()) {
            objectDepth = depth;
            continue;
        }
        if (!a.hasAttribute(hdi::core::kArtSelectedAttr) || a.isGroup()) continue;
        kept.push_back(a);
    }
    return applyDrawSettingsToArtList(kept, direction, projection);
}

}  // namespace qor
