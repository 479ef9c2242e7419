// Shanks, washers and holes: the small parts of a fastener stack, drawn about the origin.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "engine/working_projection.h"
#include "fasteners/fastener_build_state.h"
#include "fasteners/fastener_geometry.h"
#include "fasteners/fastener_panel_state.h"
#include "fasteners/fastener_parts.h"
#include "fasteners/symbol_entry.h"
#include "geometry/projection.h"
#include "platform/framework/alerts.h"

#include <cmath>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;

namespace {

// The ancestor of `art` that is a child of `container`, climbing no higher than a layer; none when `art`
// does not lie inside it.
Art topmostBelow(Art art, const Art& container) {
    // With a path in a group in the container, the path's parent is the group, so the climb goes
    // up once and returns the group. Passing the container itself gives none.
    for (Art a = art; !a.isEmpty() && !a.isLayerGroup(); a = a.parent())
        if (a.parent() == container) return a;
    return Art();
}

}  // namespace

// The split lock washer: the outer ellipse from its front anchor once round, then the inner one the other
// way, the ring opened at the front by w.
SegList lockWasherSegs(double od, double id, double g, double w) {
    SegList outer = ellipseSegs({0, 0}, od, od * g);
    SegList inner = ellipseSegs({0, 0}, id, id * g);
    SegList s;
    // The index runs 1, 2, 3, 0, 1: the front anchor goes in twice, as s[0] and s[4], so that the
    // outer line has two ends to pull apart.
    for (int i = 0; i <= 4; ++i) s.push_back(outer[static_cast<std::size_t>((1 + i) % 4)]);
    // Runs 1, 0, 3, 2, 1 into s[5] to s[9]. The + 8 keeps the left side of % positive: 1 - 4 alone
    // would leave a negative remainder and a huge index after the cast.
    for (int i = 0; i <= 4; ++i) s.push_back(inner[static_cast<std::size_t>((1 - i + 8) % 4)]);
    // The inner ellipse runs backwards: swap its handles.
    for (std::size_t i = 5; i < s.size(); ++i) std::swap(s[i].in, s[i].out);
    // Shifts one end of the cut. The handle on the curved side gets its own move, while the one
    // facing the straight cut edge collapses onto the anchor, which must therefore have moved
    // already.
    const auto corner = [](ArtboardSegPoint& a, ArtboardPoint move, ArtboardPoint handleMove, bool out) {
        a.p += move;
        if (out) {
            a.out += handleMove;
            a.in = a.p;
        } else {
            a.in += handleMove;
            a.out = a.p;
        }
        a.corner = true;
    };
    // s[0] and s[9] shift together, as do s[4] and s[5], so the two cut edges keep their
    // direction. With w = 0.4 the first pair moves by (-0.2, 0.4) and the second by (0.2, -0.4),
    // leaving the ends 0.4 apart in x and 0.8 in y.
    corner(s[0], {-w / 2, w}, {-w / 4, w / 2}, true);
    corner(s[4], {w / 2, -w}, {w / 4, -w / 2}, false);
    corner(s[5], {w / 2, -w}, {w / 4, -w}, true);
    corner(s[9], {-w / 2, w}, {-w / 4, w}, false);
    return s;
}

// The depth is scaled before extruding: zScale 0.5, shankLength 40 and scaleFactor 2 give 40. The
// thread mode and the extrude options are shared through gGlobals, so a return added between
// setting and restoring them would leave them changed for later drawing.
Art Plugin::extrudeFastenerShank(Art section, int plane) {
    WorkingProjectionScope scope(fastenerAxisProjection(axisTilt(FastenerAxisRow::Shank, plane)));
    const double z = gGlobals.workingProjection.zScale;
    const double depth = z * gGlobals.currentPreset.shankLength * gGlobals.scaleFactor;
    // Recorded before the direction is chosen, so it keeps its sign when threadsReversed negates
    // the depth passed on.
    fastenerBuild.shankDepth = depth;
    gGlobals.threadMode = true;
    // Only a bolt uses the preset's thread length; otherwise the thread runs the full depth.
    gGlobals.threadLength = gGlobals.makeBolt ? z * gGlobals.currentPreset.threadLength * gGlobals.scaleFactor : depth;
    const bool layered = gGlobals.extrudeLayered, inv = gGlobals.extrudeInverted,
               invBack = gGlobals.extrudeInvertedBackground;
    gGlobals.extrudeLayered = gGlobals.extrudeInverted = gGlobals.extrudeInvertedBackground = false;
    const bool reversed = gGlobals.threadsReversed;
    Art result = extrudePath(section, Angle::radians(0), reversed ? -depth : depth, false, true, false, reversed);
    gGlobals.threadMode = false;
    gGlobals.extrudeLayered = layered;
    gGlobals.extrudeInverted = inv;
    gGlobals.extrudeInvertedBackground = invBack;
    return result;
}

// Variations 0 to 2 are flat rings, 3 is the lock washer and higher ones come from symbols. The
// result can be empty Art, so a caller has to test it before use.
Art Plugin::buildWasher(double diameter, int variation, int plane, bool seated, bool reversed) {
    gGlobals.symbolNoShank = false;
    // Written as !(diameter > 0) so that a NaN, for which > is false, is refused along with zero
    // and negatives; isfinite adds infinity.
    if (!(diameter > 0) || !std::isfinite(diameter) || variation < 0) return Art();
    const FastenerStyles styles = fastenerStyles(documentPathStyle());
    const FastenerViewFactors vf = fastenerViewFactors(plane, gGlobals.currentProjection, gGlobals.auxProjection);
    const double m = vf.c, g = vf.g;
    const double scale = gGlobals.scaleFactor;
    double partHeight = m * gGlobals.currentPreset.washerThickness;
    const double od = (variation == 1 || variation == 3) ? gGlobals.currentPreset.narrowOD
                      : variation == 2                   ? gGlobals.currentPreset.wideOD
                                                         : gGlobals.currentPreset.regularOD;
    const double id = gGlobals.currentPreset.washerID;

    Art washer, part;
    if (variation <= 2) {
        washer = Art(hdi::core::kCompoundPathArt, hdi::core::kPlaceAbove);
        makePathArt(ellipseSegs({0, 0}, od, od * g), true, styles.face, hdi::core::kPlaceInsideOnBottom, washer);
        Art inner = makePathArt(ellipseSegs({0, 0}, id, id * g), true, styles.face,
                                hdi::core::kPlaceInsideOnBottom, washer);
        // Both ellipses are built in the same direction; turning the inner one round makes it wind
        // against the outer, so that a non-zero fill leaves a hole.
        inner.path().reverse();
        part = washer;
    } else if (variation == 3) {
        washer = makePathArt(lockWasherSegs(od, id, g, 0.4 * m * gGlobals.currentPreset.washerThickness), true, styles.face);
    } else {
        const Art symbol = symbolOfEntry(fasteners.washer1Types.entryAt(variation));
        if (symbol.isEmpty()) return Art();
        bool rev = reversed;
        washer = readFastenerSymbolNotes(symbol, diameter, g, m, rev, part, styles.face);
        if (washer.isEmpty()) return Art();
        partHeight = (std::fabs(washer.bounds().height()) - diameter * m) * scale;
    }

    Art result;
    {
        // The block ends the lives of scope and fill before the result is moved, scaled and
        // recorded.
        WorkingProjectionScope scope(fastenerAxisProjection(axisTilt(FastenerAxisRow::Washer, plane)));
        FillModeForParts fill;
        if (variation == 3) {
            // A symbol's partHeight is worked out from its bounds and can come out zero or
            // negative; such a symbol stays flat.
            result = extrudePath(washer, Angle::radians(0), partHeight, false, true, false, seated);
        } else if (partHeight > 0 && !gGlobals.symbolNoShank) {
            if (part.isEmpty() && washer.isGroup() && washer.childCount() > 0) part = washer.firstChild();
            Art extrusion;
            if (part.isCompoundPath()) {
                // The ring with its hole open: the compound path becomes the solid's front face.
                extrusion = extrudeCompoundPath(part, Angle::radians(0), partHeight, seated);
            } else if (part.isPath()) {
                part.path().setClosed(true);
                extrusion = extrudePath(part, Angle::radians(0), partHeight, false, true, false, seated);
            }
            result = washer;
            if (!extrusion.isEmpty()) {
                if (part == washer) {
                    result = extrusion;  // the washer art itself went into the solid
                } else if (Art top = topmostBelow(extrusion, washer); !top.isEmpty() && washer.childCount() == 1) {
                    // A symbol that was nothing but its extruded part: the solid replaces it.
                    top.reorder(hdi::core::kPlaceAbove, washer);
                    // The solid had to leave the group first, or it would be disposed of with it.
                    washer.dispose();
                    result = top;
                }
            }
        } else {
            result = washer;
        }
        if (result.isEmpty()) result = Art();
    }
    // Checked before the result is touched: an extrusion that failed leaves nothing to move or record.
    if (result.isEmpty()) {
        tellRefusal("Could not understand the current washer symbol");  // once a drag
        return Art();
    }
    // The move comes before the scaling, which multiplies it too: a drawn washer of partHeight 3
    // at scale 2 moves by -3 and ends at -6, matching the 6 recorded below.
    result.translate(0, -partHeight);
    result.scaleUniform(scale, {0, 0});
    fastenerBuild.partHeight = partHeight * scale;
    result.setName("Qor washer");
    writeFastenerDictionary(result, fasteners.washer1Types.entryAt(variation).title, gGlobals.fastenerPresetIndex,
                            kFastenerWasher, variation, diameter, 0);
    return result;
}

// Unlike the washer, the hole is scaled as it is drawn, so nothing is scaled afterwards. The depth
// counts only for a threaded hole: depth 10, vf.c 0.5 and scale 2 extrude by 10. The gGlobals
// flags changed on either path are put back before the end.
Art Plugin::buildHole(double diameter, double depth, int plane) {
    if (!(diameter > 0) || !std::isfinite(diameter)) return Art();
    const FastenerStyles styles = fastenerStyles(documentPathStyle());
    const FastenerViewFactors vf = fastenerViewFactors(plane, gGlobals.currentProjection, gGlobals.auxProjection);
    const double scale = gGlobals.scaleFactor;
    Art ellipse = makePathArt(ellipseSegs({0, 0}, diameter * scale, diameter * scale * vf.g), true, styles.face);
    WorkingProjectionScope scope(fastenerAxisProjection(axisTilt(FastenerAxisRow::Hole, plane)));
    const bool inv = gGlobals.extrudeInverted;
    gGlobals.extrudeInverted = true;
    // The bare ellipse stands in when the extrusion or the projected outline comes back empty.
    Art result = ellipse;
    if (gGlobals.threadedHole) {
        const double d = depth * vf.c * scale;
        gGlobals.threadMode = true;
        gGlobals.threadLength = d;
        const bool invBack = gGlobals.extrudeInvertedBackground;
        gGlobals.extrudeInvertedBackground = true;
        Art made = extrudePath(ellipse, Angle::radians(0), d, false, true, false, false);
        if (!made.isEmpty()) result = made;
        gGlobals.threadMode = false;
        gGlobals.extrudeInvertedBackground = invBack;
    } else {
        // A plain hole is its opening alone, drawn as a projected outline seen from inside.
        const bool stylize = gGlobals.stylizeProjection;
        gGlobals.stylizeProjection = true;
        ellipse.path().setStyle(styles.line);
        const Projection front = makeFrontProjection();
        Art made = applyDrawSettingsToPath(ellipse, front.yAxis, true, front, gGlobals.extrudeApplyWt);
        if (!made.isEmpty()) result = made;
        gGlobals.stylizeProjection = stylize;
    }
    gGlobals.extrudeInverted = inv;
    writeFastenerDictionary(result, "", gGlobals.fastenerPresetIndex, kFastenerHole, 0, diameter, 0);
    return result;
}

}  // namespace qor
