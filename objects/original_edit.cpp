#include "objects/original_edit.h"

#include "core/plugin.h"
#include "engine/art_tree.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "platform/framework/ai_dictionary.h"
#include "platform/framework/current_document.h"

#include <algorithm>
#include <utility>

namespace qor {

using hdi::core::Art;
using hdi::core::ai::Array;
using hdi::core::ai::Dictionary;

namespace {

// Where art stands in the document: its place among its siblings at each level, from the top level down.
std::vector<int> stackingPlace(const Art& art) {
    std::vector<int> place;
    for (Art a = art; !a.isEmpty(); a = a.parent()) {
        int index = 0;
        for (Art s = a.previousSibling(); !s.isEmpty(); s = s.previousSibling()) ++index;
        place.push_back(index);
    }
    std::reverse(place.begin(), place.end());
    return place;
}

bool isInside(const Art& art, const Art& container) {
    if (container.isEmpty()) return false;
    for (Art a = art.parent(); !a.isEmpty(); a = a.parent())
        if (a == container) return true;
    return false;
}

// The noted art still in the document and loose: not inside any object (its own included), not holding the
// object, not a layer.
std::vector<Art> notedArt(const Art& object) {
    std::vector<Art> out;
    Dictionary d;
    Array list;
    if (!artSubDictionary(object, kObjectRecordKey, false, d) || !d.getArray(kEditSourceKey, list)) return out;
    for (int i = 0; i < list.size(); ++i) {
        Art a;
        if (!list.getArt(i, a) || a.isEmpty() || a.isLayerGroup() || a == object) continue;
        if (hasAncestorOfType(a, hdi::core::kPluginArt) || isInside(object, a)) continue;
        out.push_back(a);
    }
    return out;
}

// The art that stands between the object and the art noted above it: what the edit held, when the
// document was saved during it (its isolated art is kept in the source's place). None when the art noted
// above is gone or no longer above the object, or the note is older than that part of it.
std::vector<Art> artOfTheEdit(const Art& object) {
    std::vector<Art> out;
    Dictionary d;
    Array above;
    if (!artSubDictionary(object, kObjectRecordKey, false, d) || !d.getArray(kEditAboveKey, above)) return out;
    Art ceiling;
    if (above.size() > 0 && (!above.getArt(0, ceiling) || ceiling.isEmpty())) return out;
    Art a = object.previousSibling();
    for (; !a.isEmpty() && a != ceiling; a = a.previousSibling()) out.push_back(a);
    if (a != ceiling) out.clear();
    return out;
}

// What goes back for the noted art: the source stood beside the object, so a noted item that the user
// grouped during the edit goes back with its group, at the object's level; top-most first.
std::vector<Art> artToReturn(const Art& object, const std::vector<Art>& noted) {
    const Art level = object.parent();
    std::vector<std::pair<std::vector<int>, Art>> found;
    for (const Art& a : noted) {
        Art top = a;
        while (!top.parent().isEmpty() && top.parent() != level && !top.parent().isLayerGroup()) top = top.parent();
        if (top.parent() != level || isInside(object, top)) top = a;
        found.emplace_back(stackingPlace(top), top);
    }
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Art> out;
    for (const auto& [place, a] : found)
        if (out.empty() || out.back() != a) out.push_back(a);
    return out;
}

void clearSourceNote(const Art& object) {
    Dictionary d;
    if (!artSubDictionary(object, kObjectRecordKey, false, d)) return;
    d.remove(kEditSourceKey);
    d.remove(kEditAboveKey);
}

}  // namespace

void noteSourceOut(const Art& object, const std::vector<Art>& source, const Art& above) {
    Dictionary d;
    if (!artSubDictionary(object, kObjectRecordKey, true, d)) return;
    Array list;
    for (const Art& a : source) list.appendEntry(a);
    d.setArray(kEditSourceKey, list);
    Array ceiling;
    if (!above.isEmpty()) ceiling.appendEntry(above);
    d.setArray(kEditAboveKey, ceiling);
}

bool hasSourceNote(const Art& object) {
    Dictionary d;
    return artSubDictionary(object, kObjectRecordKey, false, d) && d.containsKey(kEditSourceKey);
}

NotedSource returnNotedSource(const Art& object) {
    if (object.isEmpty() || !hasSourceNote(object)) return NotedSource::Returned;
    std::vector<Art> noted = notedArt(object);
    const Art edit = object.pluginGroup().editArt();
    if (const hdi::core::CurrentDocument* doc = hdi::core::currentDocument(); doc && doc->isInIsolationMode()) {
        const Art container = doc->isolatedArtParent();
        if (std::any_of(noted.begin(), noted.end(), [&](const Art& a) { return isInside(a, container); }))
            return NotedSource::StillOut;
        // Nothing to give back while isolating (all of it deleted in the edit, which undo may still bring
        // back): the edit is not over until isolation ends.
        if (noted.empty() && edit.childCount() == 0) return NotedSource::StillOut;
    } else {
        for (const Art& a : artOfTheEdit(object))
            if (std::find(noted.begin(), noted.end(), a) == noted.end()) noted.push_back(a);
    }
    for (Art a : artToReturn(object, noted)) a.reorder(hdi::core::kPlaceInsideOnBottom, edit);
    if (edit.childCount() == 0) return NotedSource::Gone;
    clearSourceNote(object);
    return NotedSource::Returned;
}

void settleInterruptedEdits(Plugin& plugin) {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc) return;
    for (Art object : doc->matchingArt({hdi::core::MatchArtSpec(qorsuite::kMatchPluginArt, 0)})) {
        if (!isTransformationObject(object) || !hasSourceNote(object) || plugin.isBeingEdited(object)) continue;
        switch (returnNotedSource(object)) {
            case NotedSource::StillOut:
                // Undone back into the edit, or the plug-in started again during it: leaving isolation puts
                // the source back. One edit a document.
                if (!plugin.objectBeingEdited().isEmpty()) break;
                plugin.objects.originalEdits.push_back({object, doc->id()});
                plugin.updateSelectionNotifierForDocument();
                plugin.objects.currentRecord = readTransformationRecord(object);
                plugin.enableObjectControls(false);
                plugin.updateOrientationButtons();
                break;
            case NotedSource::Returned: object.pluginGroup().markDirty(); break;
            case NotedSource::Gone: object.dispose(); break;
        }
    }
}

}  // namespace qor
