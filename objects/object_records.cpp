// The main object's side of the records: the stored scale ratio, the anchor and move offsets, scaling the
// selected objects, the draw-settings sets, and finding the selected objects.

#include "core/document_values.h"
#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/numeric_field.h"
#include "core/plugin.h"
#include "core/value_bounds.h"
#include "engine/art_tree.h"
#include "engine/selection.h"
#include "objects/objects_state.h"
#include "objects/record_notice.h"
#include "objects/transformation_record.h"
#include "platform/framework/alerts.h"
#include "platform/framework/annotation.h"
#include "platform/framework/current_document.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace qor {

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ai::Dictionary;

namespace {

bool isPluginArtOfDocument(const Art& art) {
    return hdi::core::currentDocument() && !art.isEmpty() && art.isPluginArt();
}

// The percentage of the scale prompt: a number, with the percent sign or without it, and nothing more, within the
// ratios a scale may have.
NumericField percentageField() {
    NumericField f;
    f.suffixes = {"%"};
    f.low = 100 / hdi::core::kMaxRatio;
    f.high = 100 * hdi::core::kMaxRatio;
    f.invalid = "Please enter a valid percentage.";
    f.range = "Please enter a percentage from {low} to {high}.";
    return f;
}

}  // namespace

bool refuseUnreadableRecord(Plugin& plugin, const Art& object) {
    if (!hasUnreadableRecord(object)) return false;
    const hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    const std::string once = "record:" + std::to_string(doc ? doc->id() : 0);
    for (const std::string& r : plugin.objects.reportedProblems)
        if (r == once) return true;
    plugin.objects.reportedProblems.push_back(once);
    hdi::core::showAlert(kUnreadableRecordMessage);
    return true;
}

double Plugin::readObjectScaleRatio(Art object) {
    const double current = gGlobals.scaleRatio;
    if (!hdi::core::currentDocument()) return current;
    if (object.isEmpty()) object = objects.currentRecord.art;
    if (object.isEmpty()) return current;
    Dictionary d;
    if (!artSubDictionary(object, kObjectRecordKey, false, d)) return current;
    double ratio = 0.0;
    if (!getDocumentNumber(d, "scaleRatio", ratio)) {
        d.setReal("scaleRatio", current);
        return current;
    }
    // A ratio is a divisor of the document's: only one within the ratio bound means one.
    return hdi::core::isUsableRatio(ratio) ? ratio : current;
}

bool Plugin::setObjectAnchorOffset(ArtboardPoint offset) {
    const Art object = objects.currentRecord.art;
    if (!writeRecordOffset(object, RecordOffset::Anchor, offset)) return false;
    Art(object).pluginGroup().markDirty();
    hdi::core::annotation::invalidateAll();
    objects.currentRecord.anchorOffset = offset;
    return true;
}

bool Plugin::setObjectMoveOffset(ArtboardPoint offset) {
    const Art object = objects.currentRecord.art;
    if (!writeRecordOffset(object, RecordOffset::Move, offset)) return false;
    hdi::core::annotation::invalidateAll();
    objects.currentRecord.moveOffset = offset;
    return true;
}

void Plugin::scaleTransformationObjects() {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc || !doc->hasSelection()) return;
    const std::string answer = askForText("Scale selected Transformations art ( % )", "");
    if (answer.empty()) return;  // cancelled
    const NumericField kind = percentageField();
    const FieldReading read = readField(kind, answer);
    if (!tellProblem(kind, read)) return;
    const double percent = read.value;
    // 100 % changes nothing: the objects are neither scaled nor built again.
    if (percent == 100) return;
    const double d = percent * 0.01;
    const ArtboardPoint anchor = selectionReferencePoint();
    std::vector<Art> targets;
    for (const SelectedPiece& piece : selectedPieces())
        for (const Art& art : partsToChange(piece.art)) targets.push_back(art);
    // An object whose record cannot be read would be scaled without its record: nothing is scaled.
    for (const Art& art : targets)
        if (refuseUnreadableRecord(*this, art)) return;
    // Nothing is scaled unless all of it stays on the artboard: the art and what the records hold.
    const auto scaled = [&](ArtboardPoint p) { return anchor + (p - anchor) * d; };
    for (const Art& art : targets) {
        const hdi::core::ArtboardRect b = art.bounds();
        bool fits = hdi::core::isWithinArtboard(scaled(b.origin())) &&
                    hdi::core::isWithinArtboard(scaled({b.right, b.bottom}));
        if (fits && isTransformationObject(art)) {
            const TransformationRecord r = readTransformationRecord(art);
            fits = hdi::core::isWithinArtboard(r.anchorOffset * d) && hdi::core::isWithinArtboard(r.extrusion * d);
            for (const TransformOp& op : r.operations)
                if (op.op == kMoveOp) fits = fits && hdi::core::isWithinArtboard(op.amount * d);
        }
        if (!fits) {
            hdi::core::showAlert("Scaling by " + boundText(percent) + "% would take the art beyond " +
                      boundText(hdi::core::kMaxCoordinate) + " pt from the origin.");
            return;
        }
    }
    gGlobals.anchorPoint = anchor;
    for (Art art : targets) {
        art.scaleUniform(d, gGlobals.anchorPoint, 0);
        if (!isTransformationObject(art)) continue;
        TransformationRecord r = readTransformationRecord(art);
        for (TransformOp& op : r.operations)
            if (op.op == kMoveOp) op.amount *= d;
        r.anchorOffset = r.anchorOffset * d;
        r.extrusion *= d;
        writeTransformationRecord(r, art);
        art.pluginGroup().markDirty();
    }
}

// ---- draw settings sets --------------------------------------------------------------------------------

void Plugin::captureObjectDrawSettings() { objects.objectSet = DrawSettings(); }
void Plugin::backupDrawSettings() { objects.backupSet = DrawSettings(); }
void Plugin::applyObjectDrawSettings() { objects.objectSet.makeActive(); }
void Plugin::restoreDrawSettings() { objects.backupSet.makeActive(); }

bool Plugin::loadEmbeddedDrawSettings(Art object) {
    if (!hdi::core::currentDocument()) return false;
    if (object.isEmpty()) object = objects.currentRecord.art;
    if (!isPluginArtOfDocument(object)) return false;
    return readEmbeddedDrawSettings(object, objects.objectSet);
}

void Plugin::saveEmbeddedDrawSettings() {
    const Art object = objects.currentRecord.art;
    if (!isPluginArtOfDocument(object)) return;
    writeEmbeddedDrawSettings(object, objects.objectSet);
}

void Plugin::removeEmbeddedDrawSettings() {
    const Art object = objects.currentRecord.art;
    if (!isPluginArtOfDocument(object)) return;
    object.dictionary().remove(kObjectStyleKey);
}

bool Plugin::hasEmbeddedDrawSettings(Art object) const {
    if (object.isEmpty()) object = objects.currentRecord.art;
    if (!isPluginArtOfDocument(object)) return false;
    return object.dictionary().containsKey(kObjectStyleKey);
}

// ---- the selected objects --------------------------------------------------------------------------------

namespace {
std::vector<Art> selectedPluginArt() {
    std::vector<Art> out;
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc || !doc->hasSelection()) return out;
    for (const Art& a : doc->selectedArt())
        if (a.isPluginArt()) out.push_back(a);
    return out;
}
}  // namespace

// While the current document's object has its source out in isolation mode, that object stays current:
// the panels keep showing it, and nothing here lists it, marks it or lets another object take its place.
Art Plugin::findSelectedTransformationObject() {
    if (const Art edited = objectBeingEdited(); !edited.isEmpty()) {
        if (objects.currentRecord.art != edited) objects.currentRecord = readTransformationRecord(edited);
        return edited;
    }
    Art found;
    int count = 0;
    for (const Art& a : selectedPluginArt()) {
        if (!a.isSelected() || !isTransformationObject(a)) continue;
        ++count;
        found = a;
    }
    // Another object's record must not be shown under this one's handle; an object whose record cannot be
    // read is never current, so no control writes over what is left of its record.
    if (count != 1 || refuseUnreadableRecord(*this, found)) objects.currentRecord.art = Art();
    else if (found != objects.currentRecord.art) objects.currentRecord = readTransformationRecord(found);
    return objects.currentRecord.art;
}

void Plugin::loadSelectedTransformationObjects(bool markDirty) {
    markDirty = markDirty && !objects.keepRestoredArt;
    const Art edited = objectBeingEdited();
    objects.selectedObjects.clear();
    objects.currentRecord.art = Art();
    for (Art a : selectedPluginArt()) {
        if (!isTransformationObject(a) || isBeingEdited(a)) continue;
        // Listed (Expand and Release take it), but never rebuilt: its stored result is all it has.
        const bool unreadable = refuseUnreadableRecord(*this, a);
        if (a.isSelected()) objects.selectedObjects.push_back(a);
        if (markDirty && !unreadable && !a.isLocked() && !a.isHidden()) a.pluginGroup().markDirty();
    }
    if (!edited.isEmpty()) objects.currentRecord = readTransformationRecord(edited);
    else if (objects.selectedObjects.size() == 1 && !hasUnreadableRecord(objects.selectedObjects[0]))
        objects.currentRecord = readTransformationRecord(objects.selectedObjects[0]);
}

void Plugin::redrawSelectedObjectsForPreference() {
    loadSelectedTransformationObjects(true);
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (doc && !doc->isInIsolationMode()) {
        // The redraw joins the last step; in a history without one it stays, as the setting does.
        const std::int32_t steps = undoStepCount();
        for (Art object : objects.selectedObjects) {
            if (!object.pluginGroup().isDirty()) continue;
            rebuildTransformationObject(object, false);
            auto& redraws = objects.settingRedraws;
            std::erase_if(redraws, [&](const auto& r) { return r.object == object && r.document == doc->id(); });
            redraws.push_back({object, doc->id(), steps});
        }
    }
    // A rebuild that redraws makes its step one of its own; this one goes with the step before, as the
    // preference does. The host's update of the objects still marked finds them drawn so already.
    if (const AIUndoSuite* undo = undoSuite(); undo && undo->setSilent) undo->setSilent(true);
}

void Plugin::redrawObjectsUndoTookBack() {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc || doc->isInIsolationMode()) return;
    const std::int32_t steps = undoStepCount();
    for (const auto& r : objects.settingRedraws) {
        const Art object = r.object;
        if (r.document != doc->id() || steps >= r.steps || !isTransformationObject(object) || object.isLocked() ||
            object.isHidden())
            continue;
        rebuildTransformationObject(object, false);
    }
}

void Plugin::forgetSettingRedraws() {
    if (hdi::core::CurrentDocument* doc = hdi::core::currentDocument())
        std::erase_if(objects.settingRedraws, [&](const auto& r) { return r.document == doc->id(); });
}

}  // namespace qor
