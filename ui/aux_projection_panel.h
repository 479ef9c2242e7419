#pragma once
// The Auxiliary Projection panel: its layout table (data, checked by tests), its rows by name, and the
// panel's own texts held by qor::Plugin.

#include "geometry/projection.h"
#include "ui/ui_common.h"
#include "ui/widget_table.h"

#include "platform/framework/ui/popup_menu.h"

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

// The preset value of a view, its spin as the panel shows it: what saving stores and the refresh looks up.
std::string auxPresetValueOf(const Projection& view);
// The popup entry that gives this view when chosen (compared as auxPresetValueOf, so a value stored with its
// spin a whole turn away, or its turn given another way, still names its view): the chosen entry when it
// does, else the first that does; -1 when none does.
int auxPresetIndexOf(const hdi::core::PopupMenu& popup, const Projection& view);

std::span<const WidgetSpec> auxProjectionPanelTable();
void buildAuxProjectionPanel(Plugin& plugin);

// The flyout's entries: id and title; separators have the title "-".
struct AuxFlyoutEntry {
    const char* id;
    const char* title;
};
std::span<const AuxFlyoutEntry> auxFlyoutEntries();

}  // namespace qor
