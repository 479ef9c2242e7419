// The host's messages and notifications that reach transformation objects, and projecting an object.

#include "core/app_context.h"
#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/plugin.h"
#include "engine/plane_settings.h"
#include "engine/project_art.h"
#include "geometry/plane_transform.h"
#include "geometry/plane_type.h"
#include "objects/draw_settings.h"
#include "objects/object_frame.h"
#include "objects/objects_state.h"
#include "objects/original_edit.h"
#include "objects/record_notice.h"
#include "objects/transformation_record.h"
#include "platform/framework/current_document.h"
#include "platform/framework/message.h"

#include <cmath>

namespace qor {

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;
using hdi::core::TransformMatrix;

namespace {

constexpr std::size_t kSelectionNotifier = 0;


Art messageArt(const hdi::core::Plugin* framework) {
    const hdi::core::Message* m = framework ? framework->currentMessage() : nullptr;
    return m ? Art(static_cast<qorsuite::ArtID>(m->pluginArtId())) : Art();
}

}  // namespace

void Plugin::onPluginGroupUpdate() {
    const AppContextScope context;
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (doc && doc->isInIsolationMode()) return;  // nothing is rebuilt while the user edits in isolation
    rebuildTransformationObject(messageArt(framework_), false);
}

void Plugin::onPluginGroupNotifyEdits() {
    const AppContextScope context;
    (void)messageArt(framework_);
}

void Plugin::onBeforeIsolationModeChanged() {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    // The object whose source is out, whatever is current now: reloads during the edit may have moved on.
    const Art object = objectBeingEdited();
    if (!doc || object.isEmpty() || !doc->isInIsolationMode()) return;
    doc->deselectAll();
    Art container = doc->isolatedArtParent();
    if (container.isEmpty()) return;
    const Art edit = object.pluginGroup().editArt();
    for (Art member : container.children()) member.reorder(hdi::core::kPlaceInsideOnBottom, edit);
    container.dispose();
    returnNotedSource(object);
    notifiers[kSelectionNotifier].enable();
    annotator.activate();
    Art(object).pluginGroup().markDirty();
}

void Plugin::onIsolationModeChanged() {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc) return;
    const bool isolated = doc->isInIsolationMode();
    if (const Art edited = objectBeingEdited(); !edited.isEmpty()) {
        if (isolated) {
            // The plug-in's own edit began: the object's controls wait until its source is back.
            enableObjectControls(false);
            updateOrientationButtons();
            return;
        }
        // The edit ended: the object is current again and rebuilt from the returned source. With all of its
        // source deleted it is removed, as the host removes a group left empty.
        endOriginalEdit(edited);
        doc->deselectAll();
        if (returnNotedSource(edited) == NotedSource::Gone) {
            Art(edited).dispose();
            loadObjectsForSelection();
            refreshTransformationsForSelection();
            return;
        }
        edited.pluginGroup().editArt().select();
        loadObjectsForSelection();
        refreshTransformationsForSelection();
        Art(edited).pluginGroup().markDirty();
        return;
    }
    // An edit undone back into, or one the plug-in was not there to see end.
    settleInterruptedEdits(*this);
    if (isolated && !objectBeingEdited().isEmpty()) return;
    Art object = objects.currentRecord.art;
    if (object.isEmpty()) {
        // An object whose record cannot be read has nothing to edit: the isolation it was given ends at once.
        if (isolated)
            for (const Art& a : doc->isolatedArtParent().children())
                if (isTransformationObject(a) && refuseUnreadableRecord(*this, a)) {
                    doc->exitIsolationMode();
                    return;
                }
        loadSelectedTransformationObjects(true);
        return;
    }
    enableObjectControls(!isolated);
    updateOrientationButtons();
    if (isolated) {
        // Isolated some other way: the source, not the plug-in art, is what the user edits.
        doc->exitIsolationMode();
        editOriginal();
        return;
    }
    object.pluginGroup().editArt().select();
    object.pluginGroup().markDirty();
}

void Plugin::onBeforeExpandCommand() {
    const AppContextScope context;
    objects.popArtPlaced = Art();
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc || !doc->hasSelection()) return;
    std::vector<Art> targets;
    for (const Art& a : doc->selectedArt())
        if (a.isPluginArt() && a.dictionary().containsKey(kObjectRecordKey)) targets.push_back(a);
    for (const Art& object : targets) {
        if (object.isEmpty()) continue;
        if (const auto* undo = undoSuite()) undo->setTransactionFlag(0);
        expandTransformationObject(object);
    }
}

void Plugin::onSymbolSetChanged() {}

void Plugin::loadObjectsForSelection() {
    captureObjectDrawSettings();
    loadSelectedTransformationObjects(false);
    if (objects.selectedObjects.size() == 1) loadEmbeddedDrawSettings();
}

namespace {

// What projecting does to a transformation object: the move that takes its anchor onto its projection, and
// the orientation it is then drawn in.
struct ObjectProjection {
    ArtboardPoint move;
    std::int64_t orientation = kFront;
};

// Placed as the other art of the command is (one owner: the engine's placement): its anchor turned about the
// pin (unset: the anchor itself), then moved as the pin is onto its landing.
ObjectProjection objectProjection(const Art& object, const TransformationRecord& record, int plane,
                                  const Projection& projection, ProjectionPlacement placed) {
    const ArtboardPoint c = object.pluginGroup().editArt().bounds().center() + record.anchorOffset;
    const ArtboardPoint pin = hdi::core::isUnset(placed.pin) ? c : placed.pin;
    ArtboardPoint at = projectPoint(c, pin, plane, projection);
    if (!hdi::core::isUnset(placed.landing)) at = at + (placed.landing - pin);
    return ObjectProjection{at - c, orientationOnFace(plane)};
}

}  // namespace

bool Plugin::projectTransformationObject(Art object, int plane, Projection projection, ArtboardPoint pin) {
    const ProjectionPlacement placed = projectionPlacement(plane, pin, planeSettingsFromGlobals());
    return projectTransformationObject(object, plane, projection, placed);
}

bool Plugin::projectTransformationObject(Art object, int plane, Projection projection, ProjectionPlacement placed) {
    if (!hdi::core::currentDocument() || !isTransformationObject(object)) return false;
    // Its anchor and orientation are in the record: without it the object stays where and as it is.
    if (refuseUnreadableRecord(*this, object)) return false;
    const ObjectProjection p = objectProjection(object, readTransformationRecord(object), plane, projection, placed);
    hdi::core::ai::Dictionary dict;
    if (artSubDictionary(object, kObjectRecordKey, false, dict)) dict.setInteger("objOrientation", p.orientation);
    object.translate(p.move);
    object.pluginGroup().markDirty();
    return true;
}

std::optional<ArtboardRect> Plugin::projectedObjectBox(Art object, int plane, Projection projection,
                                                       ProjectionPlacement placed) {
    if (!isTransformationObject(object) || hasUnreadableRecord(object)) return std::nullopt;
    TransformationRecord record = readTransformationRecord(object);
    const ObjectProjection p = objectProjection(object, record, plane, projection, placed);
    const Art edit = object.pluginGroup().editArt();
    const TransformMatrix move = TransformMatrix::translation(p.move.x, p.move.y);
    std::optional<ArtboardRect> box = edit.transformedBounds(move);
    const auto add = [&box](std::optional<ArtboardRect> b) {
        if (b) box = box ? box->united(*b) : *b;
    };
    record.orientation = p.orientation;
    const ObjectFrame f = computeObjectFrame(record, edit.bounds().center() + p.move, gGlobals.currentProjection,
                                             gGlobals.auxProjection, gGlobals.lightProjection);
    // Depth the rebuild draws (an extrusion, or draw settings in a full rendering) is not foreseen here: the
    // result the object has now goes with the move.
    const bool depth = std::fabs(std::fabs(f.z.zTilt) - 90.0) > 1e-9;
    const bool drawSettings = gGlobals.stylizeProjection || (gGlobals.extrudeInverted && gGlobals.extrudeInvertedCutout) ||
                              object.dictionary().containsKey(kObjectStyleKey);
    if ((record.extrusion != 0 && depth) || (record.extrusion == 0 && gGlobals.xformPreview && drawSettings)) {
        if (const Art result = object.pluginGroup().resultArt(); result.childCount() > 0) add(result.transformedBounds(move));
        return box;
    }
    // The rebuild draws each member of the moved source on the left face of the frame its orientation gives.
    const TransformMatrix drawn = getPlaneTransform(f.z, Left).matrix(f.h) * TransformMatrix::translation(f.g.x, f.g.y);
    for (const Art& member : edit.children()) add(member.transformedBounds(move * drawn));
    return box;
}

}  // namespace qor
