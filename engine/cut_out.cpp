// A cut-out shows a shape as a hole cut into a surface: a drawn copy of the shape, shifted by the depth
// along the depth axis, clipped by the shape's outline, with a second drawn copy on top as the rim.
// A compound path of several separate outlines is cut out outline by outline (each with its holes), so that
// each is drawn as it would be alone: cut out whole, the shifted copy of one outline would show through the
// opening of its neighbour.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "engine/art_tree.h"
#include "engine/painter_order.h"
#include "engine/path_geometry.h"
#include "engine/selection.h"

#include <vector>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::PathStyle;

namespace {

// The separate outlines of a compound path whose members are all closed paths, each with its holes (the
// members it holds directly); empty when the compound path is one outline or holds anything else. A member
// standing in a hole is an outline of its own, cut out over the floor round it.
std::vector<std::vector<Art>> separateOutlines(const Art& compound) {
    const std::vector<Art> members = compound.children();
    for (const Art& m : members)
        if (!m.isPath() || !m.path().isClosed()) return {};
    const std::vector<PathNesting> nesting = findPathNesting(members);
    std::vector<std::vector<Art>> outlines;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!nesting[i].isOutline()) continue;
        std::vector<Art> outline{members[i]};
        for (std::size_t j = 0; j < members.size(); ++j)
            if (nesting[j].isHole() && nesting[j].parent == static_cast<int>(i)) outline.push_back(members[j]);
        outlines.push_back(outline);
    }
    // Members that are neither (holes of one another) leave no plain set of outlines: cut out whole.
    std::size_t placed = 0;
    for (const auto& o : outlines) placed += o.size();
    if (outlines.size() < 2 || placed != members.size()) return {};
    return outlines;
}

}  // namespace

Art Plugin::cutOutArt(Art art, double depth) {
    if (!art.isEditable() || holdsLockedOrHidden(art)) return Art();
    const bool closedPath = art.isPath() && art.path().isClosed();
    if (!closedPath && !art.isCompoundPath()) return Art();
    // A clipping path goes on clipping its group.
    if (art.hasAttribute(hdi::core::kArtClipMaskAttr)) return Art();
    if (hasAncestorOfType(art, hdi::core::kCompoundPathArt)) return Art();

    if (art.isCompoundPath()) {
        const auto outlines = separateOutlines(art);
        if (!outlines.empty()) {
            Art whole(hdi::core::kGroupArt, hdi::core::kPlaceAbove, art);
            whole.setName("Qor Compound Group Extrusion");
            const PathStyle style = art.path().style();
            std::vector<Art> parts;
            for (const std::vector<Art>& outline : outlines) {
                Art part;
                if (outline.size() == 1) {
                    part = outline.front();
                    part.reorder(hdi::core::kPlaceInsideOnTop, whole);
                } else {
                    part = Art(hdi::core::kCompoundPathArt, hdi::core::kPlaceInsideOnTop, whole);
                    for (Art m : outline) m.reorder(hdi::core::kPlaceInsideOnBottom, part);
                }
                // The members take the look of the compound path they leave.
                part.path().setStyle(style);
                parts.push_back(part);
            }
            art.dispose();
            for (const Art& part : parts) cutOutArt(part, depth);
            return whole;
        }
    }

    Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove, art);
    if (group.isEmpty()) return Art();
    group.setName("Qor Cutout Art");
    art.reorder(hdi::core::kPlaceInsideOnTop, group);
    Art mask = art.duplicate(hdi::core::kPlaceAbove, art);
    const PathStyle rim = art.path().style();
    // The draw settings may dispose of a compound path that would show nothing (no fill, widths applied);
    // the clipping path is then made from this spare.
    Art spare = art.duplicate(hdi::core::kPlaceAbove, art);

    const Angle z = gGlobals.workingProjection.zAxis;
    Art clipped = applyDrawSettingsToArt(art, z + Angle::degrees(180), gGlobals.workingProjection);
    Art drawnMask = applyDrawSettingsToArt(mask, z, gGlobals.workingProjection);
    if (clipped.isEmpty()) clipped = art;
    if (drawnMask.isEmpty()) drawnMask = mask;
    if (mask.isEmpty()) mask = spare;
    else spare.dispose();

    clipped.reorder(hdi::core::kPlaceInsideOnBottom, group);
    drawnMask.reorder(hdi::core::kPlaceInsideOnTop, group);
    drawnMask.setName("Mask art");
    mask.setName("Qor clip mask");

    const hdi::core::ArtboardPoint offset = hdi::core::ArtboardPoint{0, 0}.moved(depth, z);
    // The shifted copy is the shape drawn again further back: a gradient or pattern fill goes with it.
    if (depth > 0) {
        clipped.translate(offset.x, offset.y, kTransformEverything);
    } else {
        drawnMask.translate(offset.x, offset.y, kTransformEverything);
        if (mask == spare) spare.translate(offset.x, offset.y);  // as it would inside the mask art
    }

    // Only the clipping group is named so: a path wrapped in it keeps its own name, and the group is not
    // left to be told apart as "Clipped art 2".
    if (!clipped.isGroup()) {
        Art wrap(hdi::core::kGroupArt, hdi::core::kPlaceAbove, clipped);
        clipped.reorder(hdi::core::kPlaceInsideOnTop, wrap);
        clipped = wrap;
    }
    clipped.setName("Clipped art");

    PathStyle maskStyle = rim;
    maskStyle.fill.on = gGlobals.extrudeInvertedBackground;
    maskStyle.fill.color = hdi::core::ArtColor::white();
    maskStyle.stroke.on = !gGlobals.extrudeApplyWt;
    mask.path().setStyle(maskStyle);

    clipGroupBy(clipped, mask, 3);
    // Without widths the drawn copy is the clipping path alone, now in the clipping group: nothing is left
    // of the mask art.
    if (drawnMask != mask && drawnMask.isGroup() && drawnMask.childCount() == 0) drawnMask.dispose();
    return group;
}

}  // namespace qor
