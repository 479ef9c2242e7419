// "Expand to axonometric": a placed symbol instance of axonometric art is replaced by a copy of its art,
// and the dialog asks onto which face of the current view it is expanded.

#include "core/app_context.h"
#include "core/global_settings.h"
#include "core/measurement_text.h"
#include "core/plugin.h"
#include "engine/host_calls.h"
#include "engine/plane_settings.h"
#include "engine/project_art.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "ui/transformations_panel.h"
#include "ui/ui_common.h"

#include "platform/framework/current_document.h"
#include "platform/framework/ui/checkbox.h"

namespace qor {

using namespace hdi::core;

namespace {

// Looks at the art itself and its direct children only: an object nested in a group inside the
// group is not found.
bool holdsTransformationObject(const Art& art) {
    if (isTransformationObject(art)) return true;
    if (!art.isGroup()) return false;
    for (const Art& c : art.children())
        if (isTransformationObject(c)) return true;
    return false;
}

std::int64_t orientationForView(int view) { return view == 13 ? kAuxiliary : orientationOnFace(view); }

// A scale ratio of zero or less counts as 1, so popArtToView can divide by the result.
double documentRatio() { return gGlobals.scaleRatio > 0 ? gGlobals.scaleRatio : 1; }

}  // namespace

// Swaps the first matching symbol instance in the selection for a copy of its art, then shows the
// dialog. The copy waits in popArtPlaced for whichever button handler runs next. False means no
// dialog was shown.
bool Plugin::expandPlacedAxonometricArt() {
    CurrentDocument* doc = currentDocument();
    if (!doc || !doc->hasSelection() || !xform.built()) return false;
    Art instance;
    for (const Art& a : doc->selectedArt()) {
        if (a.artType() != kSymbolArt) continue;
        if (findNoCase(a.name(), "Qor PopArt") >= 0 || holdsTransformationObject(a.symbolArt())) {
            instance = a;
            break;
        }
    }
    if (instance.isEmpty()) return false;
    const ArtboardPoint centre = instance.bounds().center();
    // The instance is the reference for the copy's place in the stacking order, and its centre was
    // read above, so both steps must come before it is disposed.
    Art copy = instance.symbolArt().duplicate(kPlaceAbove, instance);
    instance.dispose();
    if (copy.isEmpty()) return false;
    const ArtboardPoint c = copy.bounds().center();
    // Shifts the copy so its centre falls on the instance's: with centres at (100, 50) and (10,
    // 20) it moves by (90, 30).
    copy.translate(centre.x - c.x, centre.y - c.y);
    // A group around a single item is unwrapped, so a lone transformation object is itself what
    // popArtToView tests. The child is moved out first because disposing the group would take it
    // along.
    if (copy.isGroup() && copy.childCount() == 1) {
        Art only = copy.firstChild();
        only.reorder(kPlaceAbove, copy);
        copy.dispose();
        copy = only;
    }
    // popArtItem projects plain art about this point, so it has to be set before a face is chosen.
    gGlobals.anchorPoint = centre;
    doc->deselectAll();
    copy.select();
    objects.popArtPlaced = copy;
    // Kept so that onExpandDialogCancelled can restore the setting.
    xform.popArtResizeAtOpen = gGlobals.popArtResize;
    as<Checkbox>(xform.expandWidgets[popdlg::Resize]).setChecked(gGlobals.popArtResize);
    xform.expandDialog.show();
    return true;
}

void Plugin::onExpandToTopLeftClicked() { xform.expandDialog.dismiss(); popArtToView(7); }
void Plugin::onExpandToTopRightClicked() { xform.expandDialog.dismiss(); popArtToView(8); }
void Plugin::onExpandToLeftClicked() { xform.expandDialog.dismiss(); popArtToView(9); }
void Plugin::onExpandToRightClicked() { xform.expandDialog.dismiss(); popArtToView(10); }
void Plugin::onExpandToAuxiliaryClicked() { xform.expandDialog.dismiss(); popArtToView(13); }

void Plugin::onResizeToDocumentScaleToggled() {
    gGlobals.popArtResize = as<Checkbox>(xform.expandWidgets[popdlg::Resize]).checked();
}

void Plugin::onKeepOriginalArtClicked() {
    xform.expandDialog.dismiss();
    objects.popArtPlaced.select();
    // Only the handle is cleared; the art stays in the document, selected.
    objects.popArtPlaced = Art();
}

void Plugin::onExpandDialogCancelled() {
    xform.expandDialog.dismiss();
    // Nothing the dialog showed stays changed.
    gGlobals.popArtResize = xform.popArtResizeAtOpen;
    as<Checkbox>(xform.expandWidgets[popdlg::Resize]).setChecked(gGlobals.popArtResize);
    objects.popArtPlaced.dispose();
    objects.popArtPlaced = Art();
}

void Plugin::popArtToView(int view) {
    CurrentDocument* doc = currentDocument();
    if (!doc || objects.popArtPlaced.isEmpty()) return;
    // The dialog's buttons run inside its event loop.
    const AppContextScope context;
    xform.popArtRatio = documentRatio();
    // A placed object is replaced by its expansion, which the expansion leaves in popArtPlaced; a placed
    // group stays itself. Either way what stands after expanding is what gets selected and resized.
    const Art placed = objects.popArtPlaced;
    // Asked before popArtItem runs, since expanding can replace the object.
    const bool placedIsObject = isTransformationObject(placed);
    popArtItem(placed, view);
    Art result = placedIsObject ? objects.popArtPlaced : placed;
    doc->refresh();
    doc->deselectAll();
    const ArtboardPoint centre = doc->currentView().center();
    if (!result.isEmpty()) {
        result.select();
        const double ratio = xform.popArtRatio > 0 ? xform.popArtRatio : 1;
        // An object stored at ratio 48 in a document at 24 is scaled by 2 about the centre of the
        // view. When no object supplied a positive ratio, popArtRatio is still the document's own
        // and the factor is 1.
        if (gGlobals.popArtResize) result.scaleUniform(ratio / documentRatio(), centre);
    }
    objects.popArtPlaced = Art();
    objects.currentRecord.art = Art();
}

// Walks the placed art recursively: transformation objects are expanded, groups are entered, and
// other art is projected onto the face. Plugin art of another kind is left as it is.
void Plugin::popArtItem(Art art, int view) {
    if (art.isEmpty()) return;
    if (art.isPluginArt()) {
        if (!isTransformationObject(art)) return;
        const double stored = readObjectScaleRatio(art);
        // With several objects in a group, the last positive ratio read decides the resize of the
        // whole.
        if (stored > 0) xform.popArtRatio = stored;
        // Expanding rebuilds the selected object, which moves the anchor point onto the object; the rest of
        // the placed art is still projected about the centre it was placed at.
        const ArtboardPoint pin = gGlobals.anchorPoint;
        popTransformationObject(art, view);
        gGlobals.anchorPoint = pin;
        return;
    }
    if (art.isGroup()) {
        for (const Art& c : art.children()) popArtItem(c, view);
        return;
    }
    const Art parent = art.parent();
    // Art directly inside a clipped group is not projected; only the immediate parent is checked.
    if (parent.isGroup() && parent.isGroupClipped()) return;
    if (view != 7 && view != 8 && view != 9 && view != 10 && view != 13) return;
    PlaneSettings settings;
    settings.currentProjection = gGlobals.currentProjection;
    settings.workingProjection = gGlobals.currentProjection;
    settings.auxProjection = gGlobals.auxProjection;
    projectArt(art, view, gGlobals.currentProjection, gGlobals.anchorPoint, true, settings);
}

void Plugin::popTransformationObject(Art art, int view) {
    if (!art.isPluginArt()) return;
    TransformationRecord r = readTransformationRecord(art);
    // The expansion is handed only the art, so the chosen face must be written into its record
    // first.
    r.orientation = orientationForView(view);
    writeTransformationRecord(r, art);
    const Art left = expandTransformationObject(art);
    // An expansion that returns nothing leaves the earlier handle. Within a group each expanded
    // object overwrites it, which is why popArtToView holds its own handle to a placed group.
    objects.popArtPlaced = left.isEmpty() ? objects.popArtPlaced : left;
    setUndoRedoTexts("Qor PopArt");
}

}  // namespace qor
