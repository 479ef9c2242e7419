#pragma once
// The builders of each window, called by Plugin::buildInterface in the order of construction, and the
// layout tables they build from (kept as data so that tests can check them).

#include "ui/widget_table.h"

#include <cstddef>
#include <span>

namespace qor {

class Plugin;

void buildControlBar(Plugin& plugin);
void buildProjectionPanel(Plugin& plugin);
void buildDrawSettingsPanel(Plugin& plugin);
void buildDrawSettingsFlyout(Plugin& plugin);
void buildExtrudePanel(Plugin& plugin);

std::span<const WidgetSpec> controlBarTable();
std::span<const WidgetSpec> projectionPanelTable();
std::span<const WidgetSpec> drawSettingsPanelTable();
std::span<const WidgetSpec> extrudePanelTable();

// The panels of the plug-in as the host lists them.
struct PanelSpec {
    const char* title;
    double width, height;
    hdi::core::ImageIDs icon;
    bool refreshWhenShown;  // shown callback: Plugin::refreshPanelsForDocument
    bool optionFlags;       // the framework's two panel option flags
};
// Rows of the panel table.
enum PanelRow : std::size_t {
    kProjectionPanel, kDrawSettingsPanel, kExtrudePanel, kFastenersPanel, kTransformationsPanel, kAuxProjectionPanel,
    kLightingPanel, kInformationPanel
};
std::span<const PanelSpec> panelTable();
// Makes the panel of that row of the panel table.
hdi::core::Panel makePanel(Plugin& plugin, PanelRow row);

}  // namespace qor
