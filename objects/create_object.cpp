// Turning the selection into one transformation object.

#include "core/plugin.h"
#include "engine/selection.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "platform/framework/current_document.h"
#include "platform/framework/illustrator.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qor {

using hdi::core::Art;

void Plugin::onCreateTransformationObjectClicked() {
    if (framework_) framework_->setUndoText("Undo Create Transformations object", "Redo Create Transformations Object");
    hdi::core::Illustrator::focusDocumentWindow();
    createTransformationObject();
}

namespace {

// Where each piece taken from the document stood: its container and the first art below it there that was not
// taken (none: the bottom of the container). Release puts the source back there, so that art taken out of
// several groups goes back into each, in its order.
void recordSourcePlaces(const Art& object, const std::vector<SelectedPiece>& pieces) {
    hdi::core::ai::Dictionary places;
    if (!artSubDictionary(object, kSourcePlacesKey, true, places)) return;
    // By id: a selection may be thousands of pieces, each standing above a run of others taken with it. A run
    // is walked once, its pieces all learning the art below it.
    std::unordered_set<qorsuite::ArtID> passedOver{object.id()};
    for (const SelectedPiece& piece : pieces) passedOver.insert(piece.art.id());
    std::unordered_map<qorsuite::ArtID, Art> belowOf;
    std::vector<qorsuite::ArtID> run;
    hdi::core::ai::Array list;
    for (const SelectedPiece& piece : pieces) {
        run.clear();
        Art below;
        for (Art at = piece.art;;) {
            if (const auto known = belowOf.find(at.id()); known != belowOf.end()) {
                below = known->second;
                break;
            }
            run.push_back(at.id());
            const Art next = at.nextSibling();
            if (next.isEmpty() || !passedOver.contains(next.id())) {
                below = next;
                break;
            }
            at = next;
        }
        for (qorsuite::ArtID id : run) belowOf.emplace(id, below);
        hdi::core::ai::Dictionary place;
        place.setArt("art", piece.art);
        place.setArt("parent", piece.art.parent());
        if (!below.isEmpty()) place.setArt("below", below);
        list.appendEntry(place);
    }
    places.setArt("objectParent", object.parent());
    places.setArray("pieces", list);
}

// Moves (or copies) one selected piece into the bottom of the edit group; what went in. A copy holds only
// what was selected (a group's locked and hidden members stay out of it).
Art takeIntoEditGroup(Art entry, const Art& edit, bool copy) {
    if (copy) return duplicatePiece(entry, hdi::core::kPlaceInsideOnBottom, edit);
    return entry.reorder(hdi::core::kPlaceInsideOnBottom, edit) ? entry : Art();
}

}  // namespace

// The selected art goes into the object as the user sees it, its groups and compound paths whole, so that
// Release gives it back as it was.
void Plugin::createTransformationObject() {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc || !doc->hasSelection()) return;
    const bool copy = (hdi::core::Illustrator::modifierKeys() & hdi::core::kAltKey) != 0;
    const std::vector<SelectedPiece> pieces = selectedPieces();
    // Just above the first selected piece (a member of a partly selected group stands for itself): the object
    // must not cover what stood above its source.
    if (pieces.empty()) return;
    Art object(hdi::core::kPluginArt, hdi::core::kPlaceAbove, pieces.front().art);
    if (object.isEmpty()) return;
    const Art edit = object.pluginGroup().editArt();

    // A copy leaves the selection where it is: its art has no place to go back to.
    if (!copy) recordSourcePlaces(object, pieces);
    for (const SelectedPiece& piece : pieces) takeIntoEditGroup(piece.art, edit, copy);

    // Nothing taken: no object is left behind with nothing to show.
    if (edit.childCount() == 0) {
        object.dispose();
        return;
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
