// Edit Original, the Expand button and Release.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "engine/art_tree.h"
#include "objects/objects_state.h"
#include "objects/original_edit.h"
#include "objects/transformation_record.h"
#include "platform/framework/current_document.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace qor {

using hdi::core::Art;

namespace {
constexpr std::size_t kSelectionNotifier = 0;  // Art Selection Changed, first of the notifiers

// Where one piece of an object's source stood when the object took it.
struct SourcePlace {
    Art art, parent, below;
    bool belowRecorded = false;
};

// The places recorded when the object was made; none once the object stands in another group or layer than
// the one it was made in: the user moved it there, and its art goes with it.
std::vector<SourcePlace> sourcePlaces(const Art& object) {
    std::vector<SourcePlace> out;
    hdi::core::ai::Dictionary d;
    hdi::core::ai::Array list;
    Art madeIn;
    if (!artSubDictionary(object, kSourcePlacesKey, false, d) || !d.getArt("objectParent", madeIn) ||
        madeIn != object.parent() || !d.getArray("pieces", list))
        return out;
    for (int i = 0; i < list.size(); ++i) {
        hdi::core::ai::Dictionary e;
        SourcePlace p;
        if (!list.getDictionary(i, e) || !e.getArt("art", p.art) || !e.getArt("parent", p.parent)) continue;
        p.belowRecorded = e.containsKey("below");
        if (p.belowRecorded && !e.getArt("below", p.below)) continue;
        out.push_back(p);
    }
    return out;
}

// Puts the member back where it stood: just above the art that stood below it, or at the bottom of its group or
// layer. False when that place is gone: the group removed, locked, hidden or taken into an object, or the art
// below moved away.
bool putBack(Art member, const SourcePlace& place) {
    const Art& parent = place.parent;
    if (parent.isEmpty() || !parent.isEditable() || parent.isPluginArt() || hasAncestorOfType(parent, hdi::core::kPluginArt))
        return false;
    if (!place.belowRecorded) return member.reorder(hdi::core::kPlaceInsideOnBottom, parent);
    if (place.below.isEmpty() || place.below.parent() != parent) return false;
    return member.reorder(hdi::core::kPlaceAbove, place.below);
}

}  // namespace

Art Plugin::objectBeingEdited() const {
    const hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc) return Art();
    for (const auto& edit : objects.originalEdits)
        if (edit.document == doc->id() && !edit.object.isEmpty()) return edit.object;
    return Art();
}

bool Plugin::isBeingEdited(const Art& object) const {
    if (object.isEmpty()) return false;
    for (const auto& edit : objects.originalEdits)
        if (edit.object == object) return true;
    return false;
}

void Plugin::endOriginalEdit(const Art& object) {
    std::erase_if(objects.originalEdits, [&](const auto& edit) { return edit.object == object || edit.object.isEmpty(); });
}

void Plugin::forgetOriginalEdits() { objects.originalEdits.clear(); }

void Plugin::updateSelectionNotifierForDocument() {
    if (objectBeingEdited().isEmpty()) notifiers[kSelectionNotifier].enable();
    else notifiers[kSelectionNotifier].disable();
}

void Plugin::editOriginal() {
    const Art object = objects.currentRecord.art;
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc || object.isEmpty() || !object.isPluginArt()) return;
    // One edit a document: a second one would take the place of the edit in progress, whose source is out.
    if (!objectBeingEdited().isEmpty()) return;
    notifiers[kSelectionNotifier].disable();
    // The tools' rule: the annotator stays for reference points and for the tools that draw with it.
    const bool keepAnnotator = gGlobals.useRefPts || gGlobals.alwaysShowRefPts ||
                               (currentToolNumber != 0 && (currentToolNumber == toolNumbers[kQorTool] ||
                                                           currentToolNumber == toolNumbers[kZoneTool] ||
                                                           currentToolNumber == toolNumbers[kExtrudeTool]));
    if (!keepAnnotator) annotator.deactivate();
    doc->deselectAll();
    Art group(hdi::core::kGroupArt, hdi::core::kPlaceAbove, object);
    if (group.isEmpty()) {
        notifiers[kSelectionNotifier].enable();
        return;
    }
    const Art edit = object.pluginGroup().editArt();
    for (Art member : edit.children()) member.reorder(hdi::core::kPlaceInsideOnBottom, group);
    const Art above = group.previousSibling();
    // Known before the host reports the isolation, so that its handler sees the plug-in's own edit.
    objects.originalEdits.push_back({object, doc->id()});
    if (!doc->enterIsolationMode(group, true)) {
        // Refused (already isolating something else): the source goes straight back into its object.
        endOriginalEdit(object);
        for (Art member : group.children()) member.reorder(hdi::core::kPlaceInsideOnBottom, edit);
        group.dispose();
        notifiers[kSelectionNotifier].enable();
        return;
    }
    const std::vector<Art> source = group.children();
    for (Art member : source) member.reorder(hdi::core::kPlaceAbove, group);
    group.dispose();
    // The document knows the source is out, whether or not the plug-in is there when the edit ends.
    noteSourceOut(object, source, above);
}

void Plugin::onExpandClicked() {
    if (framework_) framework_->setUndoText("Undo Expand Qor Transformations Art", "Can't Undo");
    if (!objects.currentRecord.art.isEmpty()) {
        expandTransformationObject(objects.currentRecord.art);
        return;
    }
    const std::vector<Art> list = objects.selectedObjects;
    for (const Art& object : list) expandTransformationObject(object);
}

void Plugin::releaseTransformationObject() {
    // An object whose record cannot be read is never current; selected alone, it can still be released.
    const bool unreadableAlone = objects.currentRecord.art.isEmpty() && objects.selectedObjects.size() == 1 &&
                                 hasUnreadableRecord(objects.selectedObjects[0]);
    const Art object = unreadableAlone ? objects.selectedObjects[0] : objects.currentRecord.art;
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc || object.isEmpty() || !object.isPluginArt()) return;
    doc->deselectAll();
    const Art edit = object.pluginGroup().editArt();
    // By id: an object may hold thousands of pieces.
    std::unordered_map<qorsuite::ArtID, SourcePlace> places;
    for (const SourcePlace& p : sourcePlaces(object)) places.emplace(p.art.id(), p);
    // Top member first, each back where it stood, or just above the object (below those placed before): the
    // stacking is kept.
    for (Art member : edit.children()) {
        const auto place = places.find(member.id());
        if (place == places.end() || !putBack(member, place->second)) member.reorder(hdi::core::kPlaceAbove, object);
        member.select();
    }
    Art(object).dispose();
    objects.currentRecord.operations.clear();
    resetTransformationsPanel();
}

}  // namespace qor
