// Keeping the plug-in's settings, panels and tool feedback in step with the host: documents becoming
// current, closing, ruler units, the selection, the space bar lending the hand tool, and Transform Again.

#include "core/app_context.h"
#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "core/stored_view.h"
#include "engine/edge_on.h"
#include "engine/selection.h"
#include "objects/objects_state.h"
#include "objects/original_edit.h"
#include "ui/interface_state.h"
#include "ui/transformations_panel.h"
#include "ui/ui_common.h"

#include "platform/framework/alerts.h"
#include "platform/framework/annotation.h"
#include "platform/framework/current_document.h"
#include "platform/framework/ui/checkbox.h"
#include "platform/framework/ui/list_view.h"

#include <optional>

namespace qor {

namespace {
// Undo and Redo give the objects back as the step held them: while the plug-in takes that up, no refresh
// draws them anew with settings they were not drawn with.
class KeepRestoredArt {
public:
    KeepRestoredArt(bool& flag, bool on) : flag_(flag) { flag_ = on; }
    ~KeepRestoredArt() { flag_ = false; }
    KeepRestoredArt(const KeepRestoredArt&) = delete;
    KeepRestoredArt& operator=(const KeepRestoredArt&) = delete;

private:
    bool& flag_;
};
}  // namespace

// Another document became current, or the current one was replaced (opened, reverted, undone into): its
// own settings replace the previous document's, and the view is rebuilt from its tilt and turn.
void Plugin::onDocumentChanged() {
    gGlobals.clearInteractionFlags();
    const hdi::core::CurrentDocument* current = hdi::core::currentDocument();
    const qorsuite::DocID document = current ? current->id() : 0;
    const bool undoOrRedo = document != 0 && document == ui.shownDocument;
    if (undoOrRedo) rememberChosenRow(*this, document);
    // The Measure tool's arc centre was clicked in the document shown before: another document forgets it;
    // Undo and Redo keep it, as the host's own edits do, whatever the panels' refreshes do to the anchor.
    const std::optional<hdi::core::ArtboardPoint> measuredAbout = measureCentre();
    if (measuredAbout && !undoOrRedo) setMeasureCentre(std::nullopt);
    ui.shownDocument = document;
    const KeepRestoredArt restored(objects.keepRestoredArt, undoOrRedo);
    // The panels' refresh hands the keys to the document. After Undo or Redo a Transformations field that held
    // them keeps them, so that the next key steps what it shows again; another document gets no key of this one.
    std::optional<std::size_t> keyField;
    if (undoOrRedo && xform.built())
        for (std::size_t row : {xf::ValueField, xf::ExtrusionField})
            if (xform[row].hasFocus()) keyField = row;
    // An object saved while its source was out for Edit Original gets its source back before anything loads it.
    settleInterruptedEdits(*this);
    if (mv::gPrefs) {
        mv::gPrefs->loadPrefs();
        mv::gPrefs->readDocumentData();
    }
    // Undo and Redo keep what no document holds, as the host's own edits do: the auxiliary view turned with
    // its flyout, and below the Extrude panel's tick.
    if (!undoOrRedo) gGlobals.auxProjection = gGlobals.currentProjection;
    if (gGlobals.scaleRatio > 0) gGlobals.scaleFactor = 1 / gGlobals.scaleRatio;
    if (gGlobals.useCADtoolsQor || gGlobals.useCADtoolsScale) {
        if (syncWithCadPlugin(false) && gGlobals.useCADtoolsScale && ui.built)
            gGlobals.scaleFactor = gGlobals.cadScaleFactor;
    }
    // Rebuilding the view it already shows is no view of the user's: a CADtools view stays in step.
    const bool followCadView = gGlobals.useCADtoolsQor;
    // Built again the way the document's view was set, so that a view set by its axes keeps them exactly. A
    // view the document stores that no setting builds as stored (the default isometric view's rounded scales)
    // stays as it is: its record, and the objects drawn in it, stay as they are.
    const mv::StoredViewSetting view = mv::storedViewSetting(gGlobals.currentProjection);
    if (!view.keepsRecord && mv::gPrefs && mv::gPrefs->documentGaveView()) updateProjectionPanel();
    else if (view.byAxes) setProjectionFromAxes(view.first, view.second);
    else setProjectionFromTiltTurn(view.first, view.second);
    gGlobals.useCADtoolsQor = followCadView;
    std::optional<hdi::core::Checkbox> projectTick;
    if (!ui.extrude.w.empty()) projectTick = as<hdi::core::Checkbox>(ui.extrude[extr::ProjectBox]);
    const bool projectTicked = projectTick && projectTick->checked();
    updateExtrudePanel();
    if (undoOrRedo && projectTick) projectTick->setChecked(projectTicked);
    updateDrawSettingsPanel();
    updateFastenerPanel();
    updateControlBar();
    refreshPanelsForDocument();
    // The new document's selected objects are drawn in its view and with its settings; its selection is
    // heard unless its object's source is out in isolation mode.
    updateSelectionNotifierForDocument();
    if (findSelectedTransformationObject().isEmpty()) resetTransformationsPanel();
    else refreshTransformationsPanel();
    // Another document's objects are drawn with its settings. After Undo and Redo only the objects whose
    // drawing for a setting no step takes back was lost are drawn again.
    loadSelectedTransformationObjects(true);
    if (undoOrRedo) {
        for (const hdi::core::Art& object : objects.selectedObjects) followRestoredObject(object);
        redrawObjectsUndoTookBack();
    }
    refreshTransformationsForSelection();
    if (undoOrRedo) chooseRememberedRow(*this, document);
    // The chosen row may hold another operation now (Undo, Redo): the field, mode and axis show what it holds,
    // so that the next key or drag goes on from it.
    showSelectedOperation(*this);
    // The Draw Settings panel shows the new current object's own settings, not the last document's.
    captureObjectDrawSettings();
    if (!objects.currentRecord.art.isEmpty()) loadEmbeddedDrawSettings();
    updateDrawSettingsPanel();
    reloadPresetPopups();
    // The keys stay only with what is still there to step: the chosen row, or the object's extrusion.
    const bool stillThere = keyField == xf::ValueField
                                ? as<hdi::core::ListView>(xform[xf::OperationList]).selectedIndex() >= 0
                                : !objects.currentRecord.art.isEmpty();
    if (keyField && stillThere && xform[*keyField].enabled() && xform[*keyField].visible()) xform[*keyField].focus();
    if (measuredAbout && undoOrRedo) setMeasureCentre(measuredAbout);
}

void Plugin::onDocumentAboutToClose() {
    forgetSettingRedraws();
    refreshPanelsForDocument();
    // The closing document's preset lists must not be carried over to the next one.
    if (mv::gPrefs) {
        mv::gPrefs->auxPopMenuData.clear();
        mv::gPrefs->xformPopMenuData.clear();
    }
}

// With the last document gone the settings fall back to the preferences, and the panels empty.
void Plugin::onDocumentClosed() {
    if (!documentIsOpen() && mv::gPrefs) mv::gPrefs->loadPrefs();
    refreshPanelsForDocument();
    updateControlBar();
}

// Lengths are shown in the ruler units: every shown length is written again.
void Plugin::onRulerUnitChanged() {
    updateExtrudePanel();
    updateMeasureInfo(true);
    updateDrawSettingsPanel();
    updateAuxProjectionInfo();
    showTransformationLengths(*this);
    if (mv::gPrefs) mv::gPrefs->updateDrawSettingsWidgets();
}

void Plugin::onSelectionChanged() {
    const AppContextScope context;
    expandPlacedAxonometricArt();
    // A transform tool's anchor belongs to the art it was set for.
    if ((tools[kRotateTool].isSelected() || tools[kScaleTool].isSelected()) && documentIsOpen() &&
        !documentHasSelection())
        gGlobals.anchorPoint = hdi::core::kUnsetPoint;
    loadObjectsForSelection();
    refreshTransformationsForSelection();
    updateDrawSettingsPanel();
}

void Plugin::onToolSuspended() {
    if (toolIndexOf(currentToolNumber) == kZoneTool) return;
    hdi::core::annotation::invalidateAll();
    if (gGlobals.useRefPts || gGlobals.alwaysShowRefPts) return;
    if (tools[kQorTool].isSelected() || tools[kZoneTool].isSelected() ||
        toolIndexOf(currentToolNumber) == kExtrudeTool)
        return;
    annotator.deactivate();
}

void Plugin::onToolResumed() {
    const ToolIndex tool = toolIndexOf(currentToolNumber);
    const bool drawsFeedback = tool != kToolCount && tool != kFastenerTool && tool != kTangentTool;
    if (drawsFeedback || gGlobals.alwaysShowRefPts) {
        annotator.activate();
        hdi::core::annotation::invalidateAll();
    }
    // The view may have changed under the hand tool: the single selected object is drawn again (an object
    // whose source is out in isolation mode is rebuilt when its edit ends).
    hdi::core::Art object = findSelectedTransformationObject();
    if (object.isEmpty() || isBeingEdited(object)) return;
    annotator.activate();
    hdi::core::annotation::invalidateAll();
    object.pluginGroup().markDirty();
}

void Plugin::onTransformAgain() {
    const AppContextScope context;
    const Projection projection = gGlobals.currentProjection;
    const OperationParams& op = operationParams;
    if (tools[kExtrudeTool].isSelected()) {
        performExtrude(hdi::core::kUnsetPoint);
    } else if (tools[kQorTool].isSelected()) {
        moveSelection(op.duplicate);
    } else if (tools[kScaleTool].isSelected()) {
        // A repeat the engine refused (nothing selected, a face seen edge-on) is not recorded; the face is told.
        if (scaleSelectionInPlane(op.planeType, op.scaleHorizontal, op.scaleVertical, op.duplicate, projection))
            recordAction(3);
        else if (documentHasSelection() && seesFaceEdgeOn(op.planeType, projection))
            hdi::core::showAlert(edgeOnRefusal("scale"));
    } else if (tools[kRotateTool].isSelected()) {
        if (rotateSelectionInPlane(op.planeType, op.rotationAngle, op.duplicate, projection))
            recordAction(4);
        else if (documentHasSelection() && seesFaceEdgeOn(op.planeType, projection))
            hdi::core::showAlert(edgeOnRefusal("rotate"));
    }
}

}  // namespace qor
