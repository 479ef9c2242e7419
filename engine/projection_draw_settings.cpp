// The draw settings on flat projected art: no depth, but the fill of the fill mode and, with widths
// applied, the outline redrawn in pieces, the outline width on the side seen along a direction and the
// detail width on the other. A compound path becomes a group in which every member is drawn on its own,
// holes inverted, over the compound path that keeps the fill with its holes open.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "engine/art_tree.h"
#include "engine/extrusion_outline.h"
#include "engine/painter_order.h"
#include "engine/path_geometry.h"
#include "engine/projection_tag.h"
#include "engine/selection.h"
#include "engine/shading.h"
#include "platform/framework/current_document.h"

#include <functional>
#include <limits>
#include <vector>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardSegPoint;
using hdi::core::ArtColor;
using hdi::core::PathStyle;

namespace {

bool hasVisibleFill(const PathStyle& s) { return s.fill.on && !s.fill.color.isNone(); }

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

// One path drawn with the settings; `toFace` takes screen directions onto the face it lies in.
Art drawPathOnFace(Plugin& plugin, Art art, Angle direction, bool invert, const Projection& projection, bool applyWidths,
                   const FaceMap& toFace) {
    if (!art.isPath()) return art;
    const PathStyle own = art.path().style();
    if (!hasVisibleFill(own) && !applyWidths) return art;

    const PathStyle detail = roundStrokeStyle(gGlobals.extrudeDetailWt);
    const PathStyle outline = roundStrokeStyle(gGlobals.extrudeOutlineWt);
    PathStyle face = own;
    if (applyWidths) face.stroke.on = false;
    art.path().setStyle(detail);
    if (!art.path().isClosed()) return art;

    if (direction.equalsWithin(projection.yAxis, Angle::degrees(0.01))) direction = direction + Angle::degrees(180);
    const hdi::core::ArtboardPoint origin{0, 0};
    art.rotate(Angle::degrees(0) - direction, origin, kTransformEverything);
    plugin.cleanUpPathSegments(art.path(), true);

    Art copy = art.duplicate(hdi::core::kPlaceAbove, art);
    openPathAtSegment(copy, 0);
    Art group(hdi::core::kGroupArt, hdi::core::kPlaceBelow, art);
    art.reorder(hdi::core::kPlaceInsideOnTop, group);
    copy.reorder(hdi::core::kPlaceInsideOnTop, group);
    group.setName(invert ? "Qor Inversion" : "Qor Projection");
    art.setName("Qor base");
    copy.setName("Qor path");

    auto styleFor = [&](Facing f) { return (f == Facing::Upper) != invert ? detail : outline; };
    auto finish = [&](const Art& piece) {
        if (!applyWidths) {
            Art(piece).dispose();
        } else if (gGlobals.useVariedWidth && piece.path().style().stroke.width == detail.stroke.width) {
            applyVariedWidths(piece, invert, gGlobals.extrudeOutlineWt, gGlobals.extrudeDetailWt);
        }
    };
    const std::vector<ArtboardSegPoint> segs = copy.path().segPoints();
    if (applyWidths) copy.path().setStyle(styleFor(firstFacing(segs)));
    const double noTopEdge = -std::numeric_limits<double>::infinity();
    int start = 0;  // the anchor of the whole outline the copy now starts at
    const FaceMap bends = frameToFace(toFace, Angle::degrees(0) - direction);
    for (const OutlineCut& cut : backOutlineCuts(segs, false, noTopEdge, bends)) {
        if (cut.last) {
            finish(copy);
            break;
        }
        Art rest = openPathAtSegment(copy, cut.anchor - start);
        finish(copy);
        if (rest.isEmpty()) break;
        rest.deselect();
        copy = rest;
        if (applyWidths) copy.path().setStyle(styleFor(cut.after));
        start = cut.anchor;
    }

    face.fill = own.fill;
    // A gradient or pattern fill is placed on the artboard: it turns into this frame with the path, else
    // turning the group back would carry it off the face.
    face.fill.color.setFillMatrix(face.fill.color.fillMatrix() * hdi::core::TransformMatrix::rotation(Angle::degrees(0) - direction, origin));
    fillByMode(plugin, face, !invert);
    art.path().setStyle(face);
    group.rotate(direction, origin, kTransformEverything);
    return group;
}

}  // namespace

Art Plugin::applyDrawSettingsToPath(Art art, Angle direction, bool invert, Projection projection, bool applyWidths) {
    return drawPathOnFace(*this, art, direction, invert, projection, applyWidths, screenToFace(art, projection));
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
        // Drawn as one shape in one style: a locked or hidden member leaves the compound path as it is.
        if (!a.isCompoundPath() || a.childCount() == 0 || holdsLockedOrHidden(a)) continue;
        Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove, a);
        group.setName("Qor Compound Projection");
        const std::vector<Art> members = a.children();
        const std::vector<PathNesting> nesting = findPathNesting(members);
        for (std::size_t i = 0; i < members.size(); ++i) {
            const Art& m = members[i];
            if (!m.isPath()) continue;
            const bool hole = nesting[i].isHole();
            // The copy lies outside the compound path, which keeps the face the art lies in.
            const FaceMap face = screenToFace(m, projection);
            Art copy = m.duplicate(hdi::core::kPlaceInsideOnTop, group);
            Art drawn = drawPathOnFace(*this, copy, direction, hole, projection, applyWidths, face);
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
    // Each path and compound path of the pieces, a group's members included (its locked and hidden ones left
    // as they are); transformation objects draw themselves.
    std::vector<Art> kept;
    const std::function<void(const Art&)> take = [&](const Art& a) {
        if (a.isPluginArt()) return;
        if (!a.isGroup()) {
            kept.push_back(a);
            return;
        }
        for (const Art& m : a.children())
            if (!m.isLocked() && !m.isHidden()) take(m);
    };
    for (const SelectedPiece& piece : selectedPieces()) take(piece.art);
    return applyDrawSettingsToArtList(kept, direction, projection);
}

}  // namespace qor
