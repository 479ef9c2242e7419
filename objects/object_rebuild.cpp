// Rebuilding a transformation object's result from its source and record, and expanding it into plain art.

#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/plugin.h"
#include "engine/art_tree.h"
#include "engine/painter_order.h"
#include "engine/plane_settings.h"
#include "engine/project_art.h"
#include "engine/projection_tag.h"
#include "engine/selection.h"
#include "engine/working_projection.h"
#include "geometry/plane_type.h"
#include "objects/object_frame.h"
#include "objects/objects_state.h"
#include "objects/original_edit.h"
#include "objects/record_notice.h"
#include "objects/transformation_record.h"
#include "platform/framework/current_document.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;

namespace {

// The object's embedded draw settings made active for the scope's length (the active ones when it has
// none); the active values are the same afterwards. Local sets, so that the panel's object and backup
// sets are never overwritten by a rebuild of some other object.
class ObjectDrawSettingsScope {
public:
    explicit ObjectDrawSettingsScope(const Art& object) {
        DrawSettings embedded;
        if (readEmbeddedDrawSettings(object, embedded)) embedded.makeActive();
    }
    ~ObjectDrawSettingsScope() { saved_.makeActive(); }
    ObjectDrawSettingsScope(const ObjectDrawSettingsScope&) = delete;
    ObjectDrawSettingsScope& operator=(const ObjectDrawSettingsScope&) = delete;

private:
    DrawSettings saved_;
};

// A Z axis pointing straight at the viewer shows no depth.
bool showsDepth(const Projection& z) { return std::fabs(std::fabs(z.zTilt) - 90.0) > 1e-9; }

Angle depthFacing(const Projection& z) { return Angle::degrees(z.zAxis.asDegrees() + 180.0); }

// The direction the extrusion runs in: the Z axis, turned round for a view from below.
Angle extrusionDirection(const Projection& z) { return z.zTilt < 0 ? z.zAxis + Angle::degrees(180) : z.zAxis; }

ObjectFrame frameOf(const Art& object, const TransformationRecord& record) {
    const Art edit = object.pluginGroup().editArt();
    return computeObjectFrame(record, edit.bounds().center(), gGlobals.currentProjection, gGlobals.auxProjection,
                              gGlobals.lightProjection);
}

// The parts of a copy of the source that the object turns and moves: locked and hidden art of the source stays
// where it stands, unchanged, as every command leaves it.
bool leftAsItIs(const Art& art) { return art.isLocked() || art.isHidden(); }
std::vector<Art> partsTurned(const Art& copy) { return leftAsItIs(copy) ? std::vector<Art>{} : partsToChange(copy); }

// The quick form's depth: an open path loses its fill, and a copy of each path or compound path, behind it
// when the depth runs the way the Z axis leans, carries the outline extrusion. Inside a group each member
// gets its own; a clipping path stays the one clipping path it is.
void addOutlineExtrusions(Plugin& plugin, Art art, double depth, bool behind) {
    if (art.isGroup()) {
        for (const Art& member : art.children()) addOutlineExtrusions(plugin, member, depth, behind);
        return;
    }
    if (leftAsItIs(art) || holdsLockedOrHidden(art) || art.hasAttribute(hdi::core::kArtClipMaskAttr) ||
        (!art.isPath() && !art.isCompoundPath()))
        return;
    if (art.isPath() && !art.path().isClosed()) {
        hdi::core::PathStyle style = art.path().style();
        style.fill.on = false;
        art.path().setStyle(style);
    }
    Art outline = art.duplicate(behind ? hdi::core::kPlaceBelow : hdi::core::kPlaceAbove, art);
    plugin.extrudePathOutline(outline, depth);
    // A compound path's members went into the outline's group: the emptied copy shows nothing.
    if (outline.isCompoundPath() && outline.childCount() == 0) outline.dispose();
}

// An object whose record cannot be read expands to the result it was saved with, which is plain art already.
Art expandStoredResult(Plugin& plugin, Art object) {
    plugin.objects.popArtPlaced = Art();
    const Art result = object.pluginGroup().resultArt();
    if (result.childCount() == 0) return Art();
    Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove, object);
    if (group.isEmpty()) return Art();
    for (const Art& member : result.children()) member.duplicate(hdi::core::kPlaceInsideOnBottom, group);
    if (object == plugin.objects.currentRecord.art) {
        plugin.objects.currentRecord.operations.clear();
        plugin.resetTransformationsPanel();
    }
    group.select();
    plugin.objects.popArtPlaced = group;
    if (group.childCount() == 1) {
        Art only = group.firstChild();
        only.reorder(hdi::core::kPlaceBelow, group);
        group.dispose();
        plugin.objects.popArtPlaced = only;
    }
    object.dispose();
    if (hdi::core::CurrentDocument* doc = hdi::core::currentDocument()) doc->refresh();
    return plugin.objects.popArtPlaced;
}

// What a result shows, art by art in paint order: kinds, structure, attributes (the selection aside), paths,
// styles and the ramps of their gradients. Names and notes show nothing; art of any other kind is taken as
// showing something new each time.
class ResultPicture {
public:
    explicit ResultPicture(const Art& result) { add(result.children()); }
    bool operator==(const ResultPicture& o) const { return !opaque_ && !o.opaque_ && items_ == o.items_; }

private:
    struct Stop {
        double position, midpoint, opacity;
        int kind;
        double c[4];
        bool operator==(const Stop&) const = default;
    };
    struct Item {
        int type = 0, attributes = 0, members = 0;
        bool clipped = false, closed = false;
        std::vector<hdi::core::ArtboardSegPoint> points;
        hdi::core::PathStyle style;
        std::vector<qorsuite::WidthPoint> widths;
        std::vector<Stop> fillRamp, strokeRamp;
        bool operator==(const Item&) const = default;
    };

    static std::vector<Stop> ramp(const hdi::core::ArtColor& colour) {
        std::vector<Stop> out;
        const auto* gs = gradientSuite();
        qorsuite::ai::GradientHandle g = 0;
        if (!gs || !colour.isGradient() || gs->findByName(colour.gradientColor().gradient, &g) != kQorNoErr) return out;
        int n = 0;
        gs->countStops(g, &n);
        for (int i = 0; i < n; ++i) {
            qorsuite::ai::HostGradientStop s;
            gs->getStop(g, i, &s);
            out.push_back({s.position, s.midpoint, s.opacity, static_cast<int>(s.color.kind),
                           {s.color.c[0], s.color.c[1], s.color.c[2], s.color.c[3]}});
        }
        return out;
    }

    void add(const std::vector<Art>& list) {
        constexpr int kSelection = hdi::core::kArtSelectedAttr | hdi::core::kArtFullySelectedAttr;
        for (const Art& a : list) {
            Item item;
            item.type = a.artType();
            item.attributes = a.attributes() & ~kSelection;
            if (a.isPath()) {
                const Art::Path p = a.path();
                item.closed = p.isClosed();
                item.points = p.segPoints();
                item.style = p.style();
                item.widths = p.widthProfile();
                item.fillRamp = ramp(item.style.fill.color);
                item.strokeRamp = ramp(item.style.stroke.color);
                items_.push_back(std::move(item));
            } else if (a.isGroup() || a.isCompoundPath()) {
                item.clipped = a.isGroup() && a.isGroupClipped();
                const std::vector<Art> members = a.children();
                item.members = static_cast<int>(members.size());
                items_.push_back(std::move(item));
                add(members);
            } else {
                opaque_ = true;
            }
        }
    }

    std::vector<Item> items_;
    bool opaque_ = false;
};

// While the step is marked silent (a handler that changed only a setting), a rebuild that changes what the
// object shows lifts the mark: that is a change of the art, an undo step of its own. One that shows the same
// leaves the mark; a step not marked needs no look.
class RedrawnArtIsAStep {
public:
    explicit RedrawnArtIsAStep(const Art& result) : result_(result) {
        const AIUndoSuite* undo = undoSuite();
        if (undo && undo->isSilent && undo->setSilent && undo->isSilent()) before_.emplace(result);
    }
    ~RedrawnArtIsAStep() {
        if (before_ && !(ResultPicture(result_) == *before_)) undoSuite()->setSilent(false);
    }
    RedrawnArtIsAStep(const RedrawnArtIsAStep&) = delete;
    RedrawnArtIsAStep& operator=(const RedrawnArtIsAStep&) = delete;

private:
    Art result_;
    std::optional<ResultPicture> before_;
};

}  // namespace

void Plugin::rebuildTransformationObject(Art object, bool full) {
    // While its source is out in isolation mode the result is all the object shows: it is rebuilt once the
    // source is back.
    if (object.isEmpty() || !object.isPluginArt() || isBeingEdited(object)) return;
    // Asked for from inside another rebuild (the host's update of a marked object, when a rebuild asks it to
    // bring the document up to date): the object being rebuilt is drawn from what holds now already; another
    // one is drawn once this rebuild is done.
    if (!objects.rebuilding.isEmpty()) {
        if (object != objects.rebuilding &&
            std::find(objects.rebuildsAfter.begin(), objects.rebuildsAfter.end(), object) == objects.rebuildsAfter.end())
            objects.rebuildsAfter.push_back(object);
        return;
    }
    objects.rebuilding = object;
    buildObjectResult(object, full);
    objects.rebuilding = Art();
    while (!objects.rebuildsAfter.empty()) {
        const Art next = objects.rebuildsAfter.front();
        objects.rebuildsAfter.erase(objects.rebuildsAfter.begin());
        objects.rebuilding = next;
        buildObjectResult(next, false);
        objects.rebuilding = Art();
    }
}

void Plugin::buildObjectResult(Art object, bool full) {
    if (object.isEmpty() || !object.isPluginArt() || isBeingEdited(object)) return;
    // A source noted as out whose edit the plug-in did not see end goes back first; while it is still out, or
    // when none of it is left, the last result stays rather than being replaced by nothing.
    if (returnNotedSource(object) != NotedSource::Returned) return;
    // Without a record to build from, the result the object was saved with stays as it is.
    if (refuseUnreadableRecord(*this, object)) return;
    if (object.parent().isGroupClipped()) rebuildAdaptiveMask(object);

    const Art result = object.pluginGroup().resultArt();
    const RedrawnArtIsAStep redrawn(result);
    // Bottom first: each goes from the end of its group, none moving the others.
    while (result.childCount() > 0) result.lastChild().dispose();
    const Art edit = object.pluginGroup().editArt();
    if (edit.childCount() == 0) return;

    const TransformationRecord record = readTransformationRecord(object);
    const ObjectFrame f = frameOf(object, record);
    const bool selected = object.isSelected();
    // Only the selected object's moves are shown; another object's rebuild leaves them as they were.
    if (selected) objects.objectMovePath = f.movePath;

    gGlobals.shadeProjection = f.w;
    const bool fullRendering = full || gGlobals.xformPreview;
    {
        WorkingProjectionScope working(f.z);
        for (const Art& member : edit.children()) {
            Art dup = member.duplicate(hdi::core::kPlaceInsideOnBottom, result);
            if (dup.isEmpty()) continue;
            dup.expand(1, 8);
            for (Art part : partsTurned(dup)) {
                projectArtToLeftPlane(part, f.z, f.h);
                part.translate(f.g);
            }
            if (leftAsItIs(dup)) continue;
            if (fullRendering && record.extrusion == 0) {
                ObjectDrawSettingsScope settings(object);
                applyDrawSettingsToArt(dup, depthFacing(f.z), gGlobals.workingProjection);
            } else if (record.extrusion != 0 && showsDepth(f.z)) {
                const double depth = record.extrusion * f.z.zScale;
                if (fullRendering) {
                    ObjectDrawSettingsScope settings(object);
                    extrudeArtTree(dup, depth, gGlobals.extrudeSeated);
                } else {
                    const bool sameSign = (f.z.zTilt > 0 && record.extrusion > 0) || (f.z.zTilt < 0 && record.extrusion < 0);
                    addOutlineExtrusions(*this, dup, depth, sameSign);
                }
            }
        }
        // Each member was extruded on its own: the solids of different members are put in painter's
        // order together, the source's stacking kept where they do not overlap.
        if (fullRendering && record.extrusion != 0 && showsDepth(f.z))
            restackByDepth(result.children(), extrusionDirection(f.z), {f.z.yAxis, 0, false});
    }

    writeArtProjectionTag(object, f.z, record.extrusion, true);
    if (selected) {
        lastObjectProjection = f.z;
        // The move offset belongs to the object rebuilt, whichever object is current.
        if (object == objects.currentRecord.art) setObjectMoveOffset(f.g);
        else writeRecordOffset(object, RecordOffset::Move, f.g);
        gGlobals.anchorPoint = f.h + f.g;
    }
    if (hdi::core::CurrentDocument* doc = hdi::core::currentDocument()) doc->refresh();
}

void Plugin::followRestoredObject(Art object) {
    if (object.isEmpty() || !object.isPluginArt() || !object.isSelected() || isBeingEdited(object) ||
        hasUnreadableRecord(object))
        return;
    const ObjectFrame f = frameOf(object, readTransformationRecord(object));
    objects.objectMovePath = f.movePath;
    lastObjectProjection = f.z;
    gGlobals.anchorPoint = f.h + f.g;
}

Art Plugin::expandTransformationObject(Art object) {
    if (object.isEmpty() || !object.isPluginArt()) return Art();
    if (hasUnreadableRecord(object)) return expandStoredResult(*this, object);
    if (object.dictionary().containsKey("mvQorMaskDict")) rebuildAdaptiveMask(object);
    const Art edit = object.pluginGroup().editArt();
    if (edit.childCount() == 0) return Art();
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    objects.popArtPlaced = Art();

    const TransformationRecord record = readTransformationRecord(object);
    const ObjectFrame f = frameOf(object, record);
    gGlobals.shadeProjection = f.w;
    WorkingProjectionScope working(f.z);

    Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove, object);
    if (group.isEmpty()) return Art();
    std::vector<Art> duplicates;
    for (const Art& member : edit.children()) {
        Art dup = member.duplicate(hdi::core::kPlaceInsideOnBottom, group);
        if (!dup.isEmpty()) duplicates.push_back(dup);
    }
    if (doc) doc->refresh();
    objects.currentRecord.operations.clear();
    resetTransformationsPanel();

    const bool savedRefPts = gGlobals.useRefPts, savedCopyArt = gGlobals.copyArt;
    gGlobals.useRefPts = false;
    gGlobals.copyArt = false;
    const PlaneSettings settings = planeSettingsFromGlobals();
    for (Art dup : duplicates) {
        dup.expand(1, 8);
        if (leftAsItIs(dup)) continue;
        projectPiece(dup, Left, f.z, f.h, settings);
        for (Art part : partsTurned(dup)) part.translate(f.g);
        ObjectDrawSettingsScope drawSettings(object);
        if (record.extrusion == 0) {
            // The settings the preview drew with: the object's own when it has them.
            const Art drawn = applyDrawSettingsToArt(dup, depthFacing(f.z), gGlobals.workingProjection);
            writeArtProjectionTag(drawn.isEmpty() ? dup : drawn, f.z, 0, true);
        } else if (showsDepth(f.z)) {
            const Art made = extrudeArtTree(dup, record.extrusion * f.z.zScale, gGlobals.extrudeSeated);
            if (!made.isEmpty()) writeArtProjectionTag(made, f.z, record.extrusion, true);
        }
    }

    group.select();
    if (group.childCount() == 1) {
        Art only = group.firstChild();
        only.reorder(hdi::core::kPlaceBelow, group);
        group.dispose();
        objects.popArtPlaced = only;
    } else if (group.childCount() > 1) {
        if (doc) doc->refresh();
        // Painter's order along the extrusion; members that do not overlap by their right edges along Z's Y axis.
        restackByDepth(group.children(), extrusionDirection(f.z), {f.z.yAxis, 4, false});
        writeArtProjectionTag(group, f.z, record.extrusion, true);
        objects.popArtPlaced = group;
    } else {
        objects.popArtPlaced = group;
    }
    object.dispose();
    gGlobals.useRefPts = savedRefPts;
    gGlobals.copyArt = savedCopyArt;
    return objects.popArtPlaced;
}

}  // namespace qor
