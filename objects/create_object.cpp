// Turning the selection into one transformation object.

#include "core/plugin.h"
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

// Moves (or copies) one selected entry into the bottom of the edit group; what went in.
Art takeIntoEditGroup(Art entry, const Art& edit, bool copy) {
    Art taken = entry;
    if (copy) taken = entry.duplicate(hdi::core::kPlaceInsideOnBottom, edit);
    else if (!entry.reorder(hdi::core::kPlaceInsideOnBottom, edit)) return Art();
    if (taken.isGroup()) {
        // Reversed here; the group that ends on top is dissolved below, which reverses it back.
        for (Art member : taken.children()) member.reorder(hdi::core::kPlaceInsideOnTop, taken);
    }
    return taken;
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
    while (placement.isGroup() && !placement.isFullySelected() && placement.childCount() > 0)
        placement = placement.firstChild();
    if (placement.isEmpty()) return;

    Art object(hdi::core::kPluginArt, hdi::core::kPlaceAbove, placement);
    if (object.isEmpty()) return;
    const Art edit = object.pluginGroup().editArt();

    for (Art entry : selected) {
        if (entry.isEmpty() || !entry.isSelected() || entry.isLayerGroup()) continue;
        if (entry.isGroup() || entry.isCompoundPath()) {
            if (!entry.isFullySelected()) continue;
            entry.deselect();
            if (entry.childCount() == 1) {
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

    Art top = edit.firstChild();
    if (top.isGroup()) {
        while (top.childCount() > 0) top.firstChild().reorder(hdi::core::kPlaceBelow, top);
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
