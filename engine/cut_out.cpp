// A cut-out shows a shape as a hole cut into a surface: a drawn copy of the shape, shifted by the depth
// along the depth axis, clipped by the shape's outline, with a second drawn copy on top as the rim.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "engine/art_tree.h"

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::PathStyle;

Art Plugin::cutOutArt(Art art, double depth) {
    if (!art.isEditable()) return Art();
    const bool closedPath = art.isPath() && art.path().isClosed();
    if (!closedPath && !art.isCompoundPath()) return Art();
    // A clipping path goes on clipping its group.
    if (art.hasAttribute(hdi::core::kArtClipMaskAttr)) return Art();
    if (hasAncestorOfType(art, hdi::core::kCompoundPathArt)) return Art();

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
    clipped.setName("Clipped art");
    drawnMask.setName("Mask art");
    mask.setName("Qor clip mask");

    const hdi::core::ArtboardPoint offset = hdi::core::ArtboardPoint{0, 0}.moved(depth, z);
    if (depth > 0) {
        clipped.translate(offset.x, offset.y);
    } else {
        drawnMask.translate(offset.x, offset.y);
        if (mask == spare) spare.translate(offset.x, offset.y);  // as it would inside the mask art
    }

    if (!clipped.isGroup()) {
        Art wrap(hdi::core::kGroupArt, hdi::core::kPlaceAbove, clipped);
        wrap.setName("Clipped art");
        clipped.reorder(hdi::core::kPlaceInsideOnTop, wrap);
        clipped = wrap;
    }

    PathStyle maskStyle = rim;
    maskStyle.fill.on = gGlobals.extrudeInvertedBackground;
    maskStyle.fill.color = hdi::core::ArtColor::white();
    maskStyle.stroke.on = !gGlobals.extrudeApplyWt;
    mask.path().setStyle(maskStyle);

    clipGroupBy(clipped, mask, 3);
    return group;
}

}  // namespace qor
