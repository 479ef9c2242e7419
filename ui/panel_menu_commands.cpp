// The Window menu's items for the control bar and the panels, and "Extrude Path".

#include "core/global_settings.h"
#include "core/plugin.h"
#include "ui/interface_state.h"

namespace qor {

namespace {
// Shows the window when hidden, hides it when shown.
void toggle(hdi::core::Widget& window) { window.setVisible(!window.visible()); }
}  // namespace

void Plugin::showAllPanels() {
    if (gGlobals.showLightOptions) ui.lighting.window.show();
    for (hdi::core::Panel* panel : {&ui.information.window, &ui.auxProjection.window, &ui.transformations.window,
                                    &ui.extrude.window, &fastenersPanel(), &ui.drawSettings.window,
                                    &ui.projection.window})
        panel->show();
    ui.controlBar.window.show();
}

void Plugin::toggleControlBar() { toggle(ui.controlBar.window); }
void Plugin::toggleProjectionPanel() { toggle(ui.projection.window); }
void Plugin::toggleDrawSettingsPanel() { toggle(ui.drawSettings.window); }
void Plugin::toggleFastenersPanel() { toggle(fastenersPanel()); }
void Plugin::toggleExtrudePanel() { toggle(ui.extrude.window); }
void Plugin::toggleTransformationsPanel() { toggle(ui.transformations.window); }
void Plugin::toggleAuxProjectionPanel() { toggle(ui.auxProjection.window); }
void Plugin::toggleLightingPanel() { toggle(ui.lighting.window); }
void Plugin::toggleInformationPanel() { toggle(ui.information.window); }

}  // namespace qor
