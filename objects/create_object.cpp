// Turning the selection into one transformation object.

#include "core/plugin.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "platform/framework/current_document.h"
#include "platform/framework/illustrator.h"

namespace qor {

using hdi::core::Art;

void Plugin::onCreateTransformationObjectClicked() {
    if (framework_) framework_->setUndoText("Undo Create Transformations object", "Redo Create Transformations Object");
    hdi::core::Illustrator::focusDocumentWindow();
    createTransformationObject();
}

namespace {

// Moves (or copies) one selected entry into the bottom of the edit group; what went in. Groups keep their
// members' order: only the group that ends on top is dissolved, and that keeps it too.
Art takeIntoEditGroup(Art entry, const Art& edit, bool copy) {
    if (copy) return entry.duplicate(hdi::core::kPlaceInsideOnBottom, edit);
    return entry.reorder(hdi::core::kPlaceInsideOnBottom, edit) ? entry : Art();
}

// The group's first member whose selected attribute is set: where the selected art of a partly selected
// group stands.
Art firstSelectedMember(const Art& group) {
    for (const Art& member : group.children())
        if (member.isSelected()) return member;
    return Art();
}

}  // namespace

void Plugin::createTransformationObject() {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc || !doc->hasSelection()) return;
    const bool copy = (hdi::core::Illustrator::modifierKeys() & hdi::core::kAltKey) != 0;
    const std::vector<Art> selected = doc->selectedArt();

    // The object goes above the first selected art; a layer cannot have art placed beside it, so the
    // first entry that is not a layer stands for the selection.
    Art placement;
    for (const Art& a : selected)
        if (!a.isLayerGroup()) {
            placement = a;
            break;
        }
    // Just above the first selected art, not above a partly selected group's top member: the object must not
    // cover what stood above its source.
    while (placement.isGroup() && !placement.isFullySelected()) {
        const Art member = firstSelectedMember(placement);
        if (member.isEmpty()) break;
        placement = member;
    }
    if (placement.isEmpty()) return;

    Art object(hdi::core::kPluginArt, hdi::core::kPlaceAbove, placement);
    if (object.isEmpty()) return;
    const Art edit = object.pluginGroup().editArt();

    for (Art entry : selected) {
        if (entry.isEmpty() || !entry.isSelected() || entry.isLayerGroup()) continue;
        if (entry.isGroup() || entry.isCompoundPath()) {
            if (!entry.isFullySelected()) continue;
            entry.deselect();
            // A clipping group stays one: its clipping path without the group would clip nothing.
            if (entry.childCount() == 1 && !entry.isGroupClipped()) {
                Art member = entry.firstChild();
                member.reorder(hdi::core::kPlaceBelow, entry);
                entry.dispose();
                entry = member;
            }
        }
        takeIntoEditGroup(entry, edit, copy);
    }

    // Nothing taken: no object is left behind with nothing to show.
    if (edit.childCount() == 0) {
        object.dispose();
        return;
    }

    // The group on top is dissolved, its bottom member first so that the members keep their stacking; a
    // clipping group is kept whole, or its clipping would be lost in the result, Expand and Release.
    Art top = edit.firstChild();
    if (top.isGroup() && !top.isGroupClipped()) {
        while (top.childCount() > 0) top.lastChild().reorder(hdi::core::kPlaceBelow, top);
        top.dispose();
    }

    object.select();
    TransformationRecord& r = objects.currentRecord;
    r.art = object;
    r.anchorOffset = {0, 0};
    r.orientation = kFront;
    r.extrusion = 0;
    r.extrusionText.clear();
    r.operations.clear();
    writeTransformationRecord(r, object);

    doc->deselectAll();
    Art(edit).select();
    resetTransformationsPanel();
}

}  // namespace qor
