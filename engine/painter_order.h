#pragma once
// Painter's order of extruded art: what is nearer the viewer paints on top.
//
// Every solid of one extrusion is a prism swept from the plane of its front face along the extrusion
// direction, away from the viewer. Seen on the screen, the point of a solid at a pixel lies some distance t
// behind that plane, measured along the direction: 0 on a front face, and on a side panel the distance from
// the panel's front edge back to the pixel. At a pixel the surface with the smallest t is in front. Where two
// surfaces are equally near (front faces, which share the plane, or side panels swept from one edge), the
// user's stacking decides, so that a detail drawn on top of a plate stays on top of it. Art is compared only
// where it overlaps on the screen; art that does not overlap keeps the order of a stacking key (the bounds
// edge that the extrusion's steps sort by), so that nothing moves without a reason.

#include "platform/framework/art.h"
#include "platform/values/angle.h"

#include <vector>

namespace qor {

// Every transform option the extrusion uses: geometry, children, gradient and pattern fills together.
inline constexpr int kTransformEverything = hdi::core::kTransformObjects | hdi::core::kTransformFillGradients |
                                            hdi::core::kTransformFillPatterns | hdi::core::kTransformChildren;

// Turns every entry about (0, 0) by minus the direction, sorts and restacks the entries of each container by
// the bounds edge of `sortCode` (ascending, or descending with reverse), and turns them back. Returns the
// sorted entries, container by container.
std::vector<hdi::core::Art> restackAlong(const std::vector<hdi::core::Art>& list, hdi::core::Angle direction,
                                         int sortCode = 2, bool reverse = false);

// The order of entries that depth leaves free: a bounds edge read with `along` pointing along +x (the
// codes of sortArtByPosition, ascending or, with reverse, descending), or with code 0 the present stacking.
struct StackingKey {
    hdi::core::Angle along;
    int sortCode = 2;
    bool reverse = false;
    // The entry whose right edge reaches furthest along `along` goes on top of the others.
    bool furthestOnTop = false;
};

// Restacks the entries of each container so that, wherever two of them overlap on the screen, the one
// nearer the viewer along `direction` (the extrusion direction, pointing away from the viewer) paints on
// top; otherwise by the key. Where they share a plane over some of their overlap, the one the user stacked
// higher stays on top, all of it (its side panels too). Side panels are the paths named "Qor panel"; other
// closed paths and compound paths are front faces (left out with sidePanelsOnly); a clipping group counts as
// the opening of its clipping path; lines order nothing. Entries are never moved out of their container.
// Where two entries interlock so that neither can be wholly above the other, the one in front over the larger
// overlap goes on top. Returns the sorted entries, container by container; empty entries, childless groups
// and locked or hidden art (which stays where it is) are left out.
std::vector<hdi::core::Art> restackByDepth(const std::vector<hdi::core::Art>& list, hdi::core::Angle direction,
                                           StackingKey key, bool sidePanelsOnly = false);

// Restacks solids of one extrusion, siblings in one container (each a group of surfaces, the solids of its
// holes among them), so that wherever their members overlap on the screen the nearer paints on top. Solids
// that can each be painted whole are restacked whole, as restackByDepth does with `key`. Solids that interlock
// (an island's wall in front of the wall of the hole round it, yet behind the outer wall of the plate that
// holds the hole) cannot: their members are gathered into the first solid and restacked there together with
// `memberKey`, and the emptied solids are disposed of. Whether they interlock, and the order of the gathered
// members, are judged only where it can show: outside `front`, the front face painted over them all, or with
// `opening` inside it, the clipping path they are seen through. Returns the solids that remain, bottom first.
std::vector<hdi::core::Art> restackSolids(const std::vector<hdi::core::Art>& solids, hdi::core::Angle direction,
                                          StackingKey key, StackingKey memberKey, const hdi::core::Art& front,
                                          bool opening);

}  // namespace qor
