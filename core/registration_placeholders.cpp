// Callbacks that start-up binds but whose work belongs to the panels, the menu commands, the transformation
// objects and the dialogs. Until each of those lands, its callbacks here do nothing. Each owner replaces its
// lines with the real members.

#include "core/global_settings.h"
#include "core/plugin.h"

namespace qor {

void Plugin::defineAxonometricZone() {}
void Plugin::defineLeftZone() {}
void Plugin::defineRightZone() {}
void Plugin::defineTopLeftZone() {}
void Plugin::defineTopRightZone() {}
void Plugin::defineBottomLeftZone() {}
void Plugin::defineBottomRightZone() {}
void Plugin::clearViewZones() {}
void Plugin::toggleFastenersPanel() {}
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
