/*
 * Draws an extrusion as strokes alone, working in a turned frame where depth runs along +x. Each
 * path is rotated into that frame, cleaned, duplicated and joined to its copy by horizontal lines;
 * one rotation of the whole group then turns everything back. The Plugin member runs the same
 * function with the global settings.
 */
#include "engine/outline_extrusion.h"

#include "core/global_settings.h"
#include "core/plugin.h"
#include "engine/extrusion_outline.h"
#include "engine/path_cleanup.h"
#include "platform/framework/current_document.h"

#include <cmath>
#include <vector>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;

Art extrudePathOutline(Art art, double depth, const OutlineExtrusionSettings& settings) {
    std::vector<Art> paths;
    if (art.isPath()) {
        paths.push_back(art);
    } else if (art.isCompoundPath()) {
        // Gathered first, because the loop below takes the members out of the compound path.
        for (const Art& c : art.children())
            if (c.isPath()) paths.push_back(c);
    } else {
        return art;
    }

    const double d = std::fabs(depth);
    const bool flip = settings.working.zTilt < 0.0;
    const bool negative = depth < 0.0;
    const Angle frame = settings.working.zAxis + Angle::degrees(flip ? 180.0 : 0.0);
    const ArtboardPoint origin{0.0, 0.0};
    const hdi::core::PathStyle style = roundStrokeStyle(settings.detailWidth);

    if (auto* doc = hdi::core::currentDocument()) doc->refresh();
    Art group(hdi::core::kGroupArt, hdi::core::kPlaceBelow, art);
    if (group.isEmpty()) return art;
    art.path().setStyle(style);

    for (Art path : paths) {
        path.reorder(hdi::core::kPlaceInsideOnBottom, group);
        path.rotate(-frame, origin);
        // Cleaned before duplicating, so that path and copy have matching anchors for the
        // connecting lines.
        cleanUpPathSegments(path.path(), settings.stepDist);
        Art copy = path.duplicate(hdi::core::kPlaceAbove, path);
        path.path().setStyle(style);
        copy.path().setStyle(style);
        copy.translate(d, 0.0);
        path.reorder(hdi::core::kPlaceInsideOnTop, group);
        copy.reorder(hdi::core::kPlaceInsideOnBottom, group);
        for (const auto& s : copy.path().segPoints())
            Art::newStyledLine(s.p, {s.p.x - d, s.p.y}, style, group);
    }

    // With the Z axis at 30 degrees and depth 50, a negative tilt makes the frame 210; the shift
    // by -50 then leaves the copy at the original place and the path 50 out along 30.
    if (negative != flip) group.translate(-d, 0.0);
    group.rotate(frame, origin);
    return group;
}

// ---- the main object's members ---------------------------------------------------------------------

Art Plugin::extrudePathOutline(Art art, double depth) {
    return qor::extrudePathOutline(art, depth, {gGlobals.workingProjection, gGlobals.stepDist, gGlobals.extrudeDetailWt});
}

}  // namespace qor
