// A compound path extruded as a whole: each member through the path extruder, holes extruded inverted and
// put inside the solid of their outline, and the compound path itself as the front face with its holes
// open. A compound path of several separate outlines is split first and its parts gathered in painter's
// order. Each outline is drawn as it would be drawn alone in the mode chosen: with inverted extrusion on,
// a separate outline is an opening with walls, and a recessed one has its floor. Nothing is left behind
// when a part gives no solid: no empty group, no half-built solid, and the user's paths as they were.

#include "core/global_settings.h"
#include "core/measurement_text.h"
#include "core/plugin.h"
#include "engine/art_tree.h"
#include "engine/extrudable.h"
#include "engine/extrusion_outline.h"
#include "engine/painter_order.h"
#include "engine/path_extrusion.h"
#include "engine/path_geometry.h"
#include "engine/projection_tag.h"
#include "platform/framework/current_document.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::PathStyle;

namespace {

// Restacks a solid's members (its surfaces and the solids of its holes) in painter's order along the
// direction; where overlaps leave them free, by their left edges (reversed for an inverted extrusion) with
// the member reaching furthest along the direction on top.
void orderSolid(Art solid, Angle direction, bool reverse) {
    restackByDepth(solid.children(), direction, {direction, 2, reverse, true});
}

// The way the path extruder builds depth: along the working projection's Z axis, turned round when the
// view looks from below; and whether it moved the front faces by the depth (the back outline then takes
// the place of the path).
Angle depthAxis() {
    const Projection& p = gGlobals.workingProjection;
    return p.zTilt < 0 ? p.zAxis + Angle::degrees(180) : p.zAxis;
}
bool frontMoved(double depth) { return (depth < 0) != (gGlobals.workingProjection.zTilt < 0); }

// Joins the parts (`root`: for each member the free outline heading its part, -1 for none) of free outlines
// whose solids' bounds on the screen overlap: each outline swept by the depth along the Z axis, on the side
// the path extruder builds it. The part is then headed by the first of them.
void joinReachingOutlines(const std::vector<Art>& members, double depth, std::vector<int>& root) {
    const Angle axis = gGlobals.workingProjection.zAxis;
    const double c = axis.cosine(), s = axis.sine();
    struct Reach {
        std::size_t member;
        double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    };
    // Bounds in the frame in which Z runs along +x (y down), from the anchors and handles.
    std::vector<Reach> free;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (root[i] != static_cast<int>(i)) continue;
        Reach r{i};
        for (const hdi::core::ArtboardSegPoint& p : members[i].path().segPoints())
            for (const hdi::core::ArtboardPoint q : {p.p, p.in, p.out}) {
                const double x = q.x * c - q.y * s, y = q.x * s + q.y * c;
                r.left = std::min(r.left, x);
                r.right = std::max(r.right, x);
                r.top = std::min(r.top, y);
                r.bottom = std::max(r.bottom, y);
            }
        (depth < 0 ? r.left : r.right) += depth;
        free.push_back(r);
    }
    std::vector<std::size_t> head(free.size());
    for (std::size_t k = 0; k < free.size(); ++k) head[k] = k;
    auto find = [&](std::size_t k) {
        while (head[k] != k) k = head[k];
        return k;
    };
    for (std::size_t k = 0; k < free.size(); ++k)
        for (std::size_t l = k + 1; l < free.size(); ++l) {
            const Reach &a = free[k], &b = free[l];
            if (a.left >= b.right || b.left >= a.right || a.top >= b.bottom || b.top >= a.bottom) continue;
            const std::size_t hk = find(k), hl = find(l);
            head[std::max(hk, hl)] = std::min(hk, hl);
        }
    std::vector<int> joined(members.size(), -1);
    for (std::size_t k = 0; k < free.size(); ++k) joined[free[k].member] = static_cast<int>(free[find(k)].member);
    for (int& r : root)
        if (r >= 0) r = joined[static_cast<std::size_t>(r)];
}

}  // namespace

Art Plugin::extrudeCompoundGroup(Art art, Angle direction, double depth, bool seated) {
    if (art.isEmpty()) return Art();
    // A path alone is handed over as the driver hands it: the path extruder itself makes an opening of it when
    // inverted extrusion is on (handing it over inverted as well would turn it back into a plain solid).
    if (art.isPath())
        return hasExtrudableOutline(art) ? extrudePath(art, direction, depth, false, true, false, seated) : Art();
    if (art.childCount() == 0) return Art();
    ungroupNestedGroups(art);

    Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove, art);
    group.setName("Qor Compound Group Extrusion");

    const std::vector<Art> members = art.children();
    // A member enclosed by an odd number of members is a hole of the innermost one; by an even number, an
    // outline of its own (a disc standing in a hole is a solid, not a hole in the plate round it).
    const std::vector<PathNesting> nesting = findPathNesting(members);
    int largest = -1;
    for (std::size_t i = 0; i < members.size(); ++i) largest = std::max(largest, nesting[i].parent);
    // Each member belongs to the outline that stands free, outermost round it. Holes and islands nested in
    // one such outline stay in one extrusion, with the compound path as their front face on top of every
    // wall: split into parts painted each whole, an island's front face and the wall of the hole round it
    // would each need to be above the other.
    std::vector<int> root(members.size(), -1);
    for (std::size_t i = 0; i < members.size(); ++i) {
        int r = static_cast<int>(i);
        std::size_t steps = 0;
        for (; nesting[static_cast<std::size_t>(r)].parent >= 0 && steps <= members.size(); ++steps)
            r = nesting[static_cast<std::size_t>(r)].parent;
        // Members that hold each other's first anchors lead round in a circle: no free outline heads them.
        if (members[i].isPath() && steps <= members.size()) root[i] = r;
    }
    // Free outlines whose solids could reach over each other on the screen (a disc standing in the notch of
    // a plate) go into one extrusion too: painted as separate parts, the disc's wall would be painted over the
    // plate's front face or the plate's wall over the disc's. Openings and cut-outs are each clipped to their
    // own outline and never reach over another.
    if (!gGlobals.extrudeInverted) joinReachingOutlines(members, depth, root);
    std::vector<int> parts;  // the first free outline of each part
    std::vector<int> sizes(members.size(), 0);
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (root[i] < 0) continue;
        if (++sizes[static_cast<std::size_t>(root[i])] == 1) parts.push_back(root[i]);
    }

    if (art.isCompoundPath() && !members.empty() && (largest == 0 || largest == 1 || parts.size() == 1)) {
        group.dispose();
        return extrudeCompoundPath(art, direction, depth, seated);
    }

    const ArtProjectionTag tag = readArtProjectionTag(art, gGlobals.workingProjection);
    std::vector<Art> results;
    for (const Art& m : members)
        if (m.isGroup()) results.push_back(extrudeCompoundGroup(m, direction, depth, seated));
    for (const int part : parts) {
        const std::size_t i = static_cast<std::size_t>(part);
        if (sizes[i] != 1 || !hasExtrudableOutline(members[i])) continue;
        // The copy lies outside the compound path, which keeps the face the art lies in.
        const FaceMap face = screenToFace(members[i], gGlobals.workingProjection);
        Art copy = members[i].duplicate(hdi::core::kPlaceAbove, group);
        results.push_back(extrudePathOnFace(*this, copy, depth, false, false, seated, face));
        Art(members[i]).dispose();
    }
    for (const int part : parts) {
        if (sizes[static_cast<std::size_t>(part)] < 2) continue;
        Art cap(hdi::core::kCompoundPathArt, hdi::core::kPlaceInsideOnBottom, group);
        cap.setName("Qor assembled compound cap");
        for (std::size_t j = 0; j < members.size(); ++j)
            if (root[j] == part) Art(members[j]).reorder(hdi::core::kPlaceInsideOnBottom, cap);
        // The part lies where the compound path lies: it keeps the compound's projection tag.
        if (tag.valid)
            writeArtProjectionTag(cap, makeProjection(tag.tilt, tag.turn, tag.spin), tag.depth, tag.foreshorten);
        Art solid = extrudeCompoundPath(cap, direction, depth, seated);
        if (solid.isEmpty()) {
            // No solid: the outline and its holes go back where they were.
            for (Art m = cap.lastChild(); !m.isEmpty(); m = cap.lastChild())
                m.reorder(hdi::core::kPlaceInsideOnTop, art);
            cap.dispose();
        }
        results.push_back(solid);
    }

    std::erase_if(results, [](const Art& r) { return r.isEmpty(); });
    for (Art r : results) r.reorder(hdi::core::kPlaceInsideOnBottom, group);
    restackByDepth(results, direction, {direction, 2, false});
    // Every member now lives in a part: the emptied compound path goes.
    if (art.isCompoundPath() && art.childCount() == 0) art.dispose();

    if (results.size() == 1) {
        Art only = results.front();
        only.reorder(hdi::core::kPlaceAbove, group);
        group.dispose();
        return only;
    }
    if (results.empty()) {
        group.dispose();
        return Art();
    }
    return group;
}

Art Plugin::extrudeCompoundPath(Art art, Angle direction, double depth, bool seated) {
    if (art.isEmpty() || art.firstChild().isEmpty()) return Art();
    const bool inverted = gGlobals.extrudeInverted;
    const PathStyle memberStyle = art.firstChild().path().style();

    const std::vector<Art> members = art.children();
    std::vector<PathStyle> ownStyles;
    for (const Art& m : members) ownStyles.push_back(m.path().style());

    Art extrusion(hdi::core::kGroupArt, hdi::core::kPlaceBelow, art);
    extrusion.setName(inverted ? "Qor Compound Inversion" : "Qor Compound Extrusion");
    Art capGroup(hdi::core::kGroupArt, hdi::core::kPlaceInsideOnTop, extrusion);
    capGroup.setName("Qor compound cap");

    // Each hole belongs to the innermost member round it; a member inside a hole is an outline again.
    const std::vector<PathNesting> nesting = findPathNesting(members);
    // On a face seen edge-on every member is a line on one line, and a member lying within another's span
    // makes a solid the other's wall hides whole: built, its edges would be painted over that wall.
    std::vector<bool> hidden(members.size(), false);
    if (!inverted) {
        auto flat = [](const Art& m) {
            const double length = m.path().length();
            return !(std::fabs(m.path().area()) > 1e-9 * length * length);
        };
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (!members[i].isPath() || !flat(members[i])) continue;
            const hdi::core::ArtboardRect b = members[i].bounds().normalized();
            for (std::size_t j = 0; j < members.size() && !hidden[i]; ++j) {
                if (j == i || !members[j].isPath() || !flat(members[j])) continue;
                const hdi::core::ArtboardRect o = members[j].bounds().normalized();
                const bool within = b.left >= o.left - 1e-6 && b.right <= o.right + 1e-6 && b.top >= o.top - 1e-6 &&
                                    b.bottom <= o.bottom + 1e-6;
                const bool same = std::fabs(b.left - o.left) <= 1e-6 && std::fabs(b.right - o.right) <= 1e-6 &&
                                  std::fabs(b.top - o.top) <= 1e-6 && std::fabs(b.bottom - o.bottom) <= 1e-6;
                hidden[i] = within && (!same || j < i);
            }
        }
    }

    PathStyle capStyle = members.front().path().style();
    bool baseTaken = false;
    // A recessed outline shows its floor, the face its base has: the compound path takes that place for all
    // of its outlines at once, its holes open where their pillars stand.
    const bool recessed = inverted && gGlobals.extrudeInvertedRecessed;
    std::optional<PathStyle> floorStyle;
    std::vector<Art> outlineCaps;  // the front outline copies of the outlines' solids, by solid
    // Takes a solid's front face: its closed base paths give way to the compound path, whose holes stay
    // open, and the first filled one lends the compound its style.
    auto takeBase = [&](Art base, bool outline) {
        base.reorder(hdi::core::kPlaceInsideOnTop, capGroup);
        if (!base.isPath()) return;
        if (outline && !floorStyle) floorStyle = base.path().style();
        if (base.path().style().fill.on) {
            if (!baseTaken) capStyle = base.path().style();
            baseTaken = true;
        }
        if (base.path().isClosed()) base.dispose();
    };

    struct Solid {
        Art art;
        std::size_t member;
    };
    std::vector<Solid> outlines, holeSolids;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (hidden[i] || !hasExtrudableOutline(members[i])) continue;
        // The copy lies outside the compound path, which keeps the face the art lies in.
        const FaceMap face = screenToFace(members[i], gGlobals.workingProjection);
        Art copy = members[i].duplicate(hdi::core::kPlaceBelow, capGroup);
        if (copy.isEmpty()) continue;
        copy.path().setStyle(memberStyle);
        const bool hole = nesting[i].isHole();
        Art result = extrudePathOnFace(*this, copy, depth, hole, true, seated, face);
        (hole ? holeSolids : outlines).push_back({result, i});
        result.reorder(hdi::core::kPlaceBelow, capGroup);

        Art x = result.firstChild();
        if (x.isEmpty()) continue;
        if (x.isGroup() && x.childCount() > 0) {
            if (findNoCase(x.name(), "Qor cap") == 0) {
                x.reorder(hdi::core::kPlaceInsideOnTop, capGroup);
                if (!hole) outlineCaps.push_back(x);
            }
            x = x.firstChild();
            if (x.isGroup() && x.childCount() > 0) x = x.firstChild();
            for (Art y = x; !y.isEmpty();) {
                const Art next = y.nextSibling();
                if (findNoCase(y.name(), "Qor base") >= 0) takeBase(y, !hole);
                y = next;
            }
        } else if (x.isPath() && findNoCase(x.name(), "Qor base") == 0) {
            if (!hole && !floorStyle) floorStyle = x.path().style();
            if (!baseTaken) capStyle = x.path().style();
            baseTaken = true;
            if (x.path().isClosed()) x.dispose();
        }
    }

    std::erase_if(outlines, [](const Solid& s) { return s.art.isEmpty(); });
    if (outlines.empty()) {
        // Without an outline there is no solid: nothing made stays, and the paths keep their styles.
        extrusion.dispose();
        for (std::size_t i = 0; i < members.size(); ++i) Art(members[i]).path().setStyle(ownStyles[i]);
        return Art();
    }

    // Each hole goes inside the solid of the outline that holds it (the first solid when that outline
    // gave none), so that its recess is painted with its own outline.
    std::vector<Art> filled{outlines.front().art};
    for (const Solid& h : holeSolids) {
        if (h.art.isEmpty()) continue;
        Art into = outlines.front().art;
        for (const Solid& o : outlines)
            if (static_cast<int>(o.member) == nesting[h.member].parent) into = o.art;
        Art(h.art).reorder(hdi::core::kPlaceInsideOnBottom, into);
        if (std::find(filled.begin(), filled.end(), into) == filled.end()) filled.push_back(into);
    }
    // The compound path goes where its members' front faces went.
    const Angle axis = depthAxis();
    const hdi::core::ArtboardPoint back = hdi::core::ArtboardPoint{0, 0}.moved(std::fabs(depth), axis);
    if (frontMoved(depth)) art.translate(-back.x, -back.y, kTransformEverything);

    for (const Art& s : filled) orderSolid(s, direction, inverted);
    if (outlines.size() > 1) {
        // An island's solid stands in the hole of another: its walls are in front of the hole's wall but behind
        // the outer walls round it, and where they reach past both no order of whole solids paints them right.
        // The compound path is the front face over them all, or the opening they are seen through.
        std::vector<Art> solids;
        for (const Solid& o : outlines) solids.push_back(o.art);
        restackSolids(solids, direction, {direction, 2, false}, {direction, 2, inverted, true}, art, inverted);
    }

    // A solid's cap group whose base gave way to the compound path leaves nothing behind.
    for (Art c : capGroup.children())
        if (c.isGroup() && c.childCount() == 0) c.dispose();
    if (auto* doc = hdi::core::currentDocument()) doc->refresh();
    art.setName("Qor Compound");
    if (!inverted) {
        if (capGroup.childCount() > 0) art.reorder(hdi::core::kPlaceInsideOnBottom, capGroup);
        else art.reorder(hdi::core::kPlaceBelow, capGroup);
    }
    // A front face's gradient or pattern lies where that face went: the compound path takes the style there.
    if (baseTaken) art.path().setStyle(capStyle);

    Art result = extrusion;
    if (inverted) {
        result = Art(hdi::core::kGroupArt, hdi::core::kPlaceAbove, extrusion);
        result.setName("Qor inverted extrusion");
        extrusion.reorder(hdi::core::kPlaceInsideOnBottom, result);
        capGroup.reorder(hdi::core::kPlaceAbove, extrusion);
        PathStyle clip = capStyle;
        clip.fill.on = gGlobals.extrudeInvertedBackground;
        clip.fill.color = hdi::core::ArtColor::white();
        clip.stroke.on = !gGlobals.extrudeApplyWt;
        // Every member the walls treat as a hole stands as a pillar up to the surface, whichever way it runs:
        // its top is no part of the opening, and the floor is open where the pillar stands on it.
        clip.fill.evenOdd = true;
        if (recessed) {
            // The floor lies at the full depth, behind every wall. The outlines' front edges go down with it,
            // and thin rims stay at the opening, as a recessed path alone draws them.
            Art floor = art.duplicate(hdi::core::kPlaceInsideOnBottom, extrusion);
            PathStyle ground = floorStyle.value_or(capStyle);
            ground.fill.evenOdd = true;
            floor.path().setStyle(ground);
            floor.setName("Qor base");
            floor.translate(back.x, back.y, kTransformEverything);
            for (Art edges : outlineCaps) {
                if (edges.isEmpty() || edges.parent() != capGroup) continue;
                for (const Art& edge : edges.children()) {
                    Art rim = edge.duplicate(hdi::core::kPlaceInsideOnTop, capGroup);
                    trimVariedWidths(rim);
                    rim.path().setStyle(roundStrokeStyle(gGlobals.extrudeDetailWt));
                }
                edges.reorder(hdi::core::kPlaceAbove, floor);
                edges.translate(back.x, back.y);
            }
        }
        art.path().setStyle(clip);
        clipGroupBy(extrusion, art, 3);
    }
    if (capGroup.childCount() == 0) capGroup.dispose();
    return result;
}

}  // namespace qor
