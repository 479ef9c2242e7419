#pragma once
// The Auxiliary Projection panel: its layout table (data, checked by tests), its rows by name, and the
// panel's own texts held by qor::Plugin.

#include "ui/ui_common.h"
#include "ui/widget_table.h"

#include <span>
#include <string>

namespace qor {

namespace auxp {
enum : std::size_t {
    Preview, Evaluate, Project, Flatten, ScaleLabel, DistanceField, Extrude, Foreshorten, Move, ToolsBox,
    InfoLabel, PresetPopup, SavePreset, DeletePreset, Count
};
}

struct AuxProjectionPanelState {
    // The line shown above the angles: what the last Evaluate found.
    std::string auxInfoNote;
    // A transformation preset value that rebuilds the projection the last Evaluate found along an axis.
    std::string evaluatedTransformValue;
    // The distance field's value in force (typed points, before the drawing scale) and the text it shows.
    ShownLength distance;
};

std::span<const WidgetSpec> auxProjectionPanelTable();
void buildAuxProjectionPanel(Plugin& plugin);

// The flyout's entries: id and title; separators have the title "-".
struct AuxFlyoutEntry {
    const char* id;
    const char* title;
};
std::span<const AuxFlyoutEntry> auxFlyoutEntries();

}  // namespace qor
