// Callbacks that start-up binds but whose work belongs to the tools, the panels, the menu commands, the
// transformation objects and the dialogs. Until each of those lands, its callbacks here do only what the
// rest of the plug-in relies on: a tool keeps the current tool number and the gesture flags honest, and
// everything else does nothing. Each owner replaces its lines with the real members.

#include "core/global_settings.h"
#include "core/plugin.h"

namespace qor {

void Plugin::noteToolSelected(ToolIndex tool) { currentToolNumber = toolNumbers[tool]; }

void Plugin::noteToolDeselected() {
    currentToolNumber = 0;
    unregisterDragKeys();
}

namespace {
void gestureBegins() {
    gGlobals.mouseDown = true;
    gGlobals.dragged = false;
}
void gestureDrags() { gGlobals.dragged = true; }
void gestureEnds() {
    gGlobals.mouseDown = false;
    gGlobals.dragged = false;
}
}  // namespace

#define QOR_PLACEHOLDER_TOOL(Name, slot)                              \
    void Plugin::on##Name##ToolSelect() { noteToolSelected(slot); }   \
    void Plugin::on##Name##ToolTrackCursor() {}                       \
    void Plugin::on##Name##ToolMouseDown() { gestureBegins(); }       \
    void Plugin::on##Name##ToolDrag() { gestureDrags(); }             \
    void Plugin::on##Name##ToolMouseUp() { gestureEnds(); }

QOR_PLACEHOLDER_TOOL(Qor, kQorTool)
QOR_PLACEHOLDER_TOOL(Line, kLineTool)
QOR_PLACEHOLDER_TOOL(Tangent, kTangentTool)
QOR_PLACEHOLDER_TOOL(Extrude, kExtrudeTool)
QOR_PLACEHOLDER_TOOL(Measure, kMeasureTool)
QOR_PLACEHOLDER_TOOL(Rect, kRectTool)
QOR_PLACEHOLDER_TOOL(Ellipse, kEllipseTool)
QOR_PLACEHOLDER_TOOL(Arc, kArcTool)
QOR_PLACEHOLDER_TOOL(Scale, kScaleTool)
QOR_PLACEHOLDER_TOOL(Rotate, kRotateTool)
QOR_PLACEHOLDER_TOOL(Shear, kShearTool)
QOR_PLACEHOLDER_TOOL(AuxAxis, kAuxAxisTool)
QOR_PLACEHOLDER_TOOL(Zone, kZoneTool)
#undef QOR_PLACEHOLDER_TOOL

void Plugin::onFastenerToolSelect() { noteToolSelected(kFastenerTool); }

void Plugin::onQorToolDeselect() { noteToolDeselected(); }
void Plugin::onFastenerToolDeselect() { noteToolDeselected(); }
void Plugin::onRectToolDeselect() { noteToolDeselected(); }
void Plugin::onEllipseToolDeselect() { noteToolDeselected(); }
void Plugin::onArcToolDeselect() { noteToolDeselected(); }
void Plugin::onShearToolDeselect() { noteToolDeselected(); }
void Plugin::drawAnnotations() {}

void Plugin::defineAxonometricZone() {}
void Plugin::defineLeftZone() {}
void Plugin::defineRightZone() {}
void Plugin::defineTopLeftZone() {}
void Plugin::defineTopRightZone() {}
void Plugin::defineBottomLeftZone() {}
void Plugin::defineBottomRightZone() {}
void Plugin::clearViewZones() {}
void Plugin::showAllPanels() {}
void Plugin::toggleControlBar() {}
void Plugin::toggleProjectionPanel() {}
void Plugin::toggleDrawSettingsPanel() {}
void Plugin::toggleFastenersPanel() {}
void Plugin::toggleExtrudePanel() {}
void Plugin::toggleTransformationsPanel() {}
void Plugin::toggleAuxProjectionPanel() {}
void Plugin::toggleLightingPanel() {}
void Plugin::toggleInformationPanel() {}
void Plugin::extrudeSelectionFromMenu() {}
void Plugin::openMoveDialog() {}
void Plugin::goToAxonometricView() {}
void Plugin::goToLeftView() {}
void Plugin::goToRightView() {}
void Plugin::goToTopLeftView() {}
void Plugin::goToTopRightView() {}
void Plugin::goToBottomLeftView() {}
void Plugin::goToBottomRightView() {}
void Plugin::toggleReferencePoints() {}
void Plugin::openPrimitiveDialog() {}
void Plugin::openDocumentation() {}
void Plugin::updateMenus() {}
void Plugin::ignoreEvent() {}

void Plugin::onDocumentClosed() {}
void Plugin::onDocumentAboutToClose() {}
void Plugin::onRulerUnitChanged() {}
void Plugin::onSelectionChanged() {}
void Plugin::onBeforeIsolationModeChanged() {}
void Plugin::onIsolationModeChanged() {}
void Plugin::onToolSuspended() {}
void Plugin::onToolResumed() {}
void Plugin::onBeforeExpandCommand() {}
void Plugin::onSymbolSetChanged() {}
void Plugin::onTransformAgain() {}
void Plugin::onPluginGroupUpdate() {}
void Plugin::onPluginGroupNotifyEdits() {}

// The numeric dialogs are built with the panels; until then running one only notes which was asked for.
void Plugin::updateScaleDialog(bool) {}
void Plugin::updateRotateDialog(bool) {}
void Plugin::updateShearDialog(bool) {}
void Plugin::updateMoveDialog() {}
void Plugin::updateRectangleDialog(bool) {}
void Plugin::updateEllipseDialog() {}
void Plugin::createRectangleFromDialog() {}
void Plugin::createEllipseFromDialog() {}
void Plugin::runNumericDialog(NumericDialog which) { lastNumericDialog = which; }

// The extrusion comes with the extrusion driver.
void Plugin::performExtrude(hdi::core::ArtboardPoint) {}

// Styling projected art comes with the draw settings; until then the face buttons' call changes nothing.
void Plugin::applyDrawSettingsToSelection(std::vector<hdi::core::Art>&, hdi::core::Angle, Projection) {}

}  // namespace qor
