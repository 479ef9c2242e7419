#pragma once
// What the main object keeps for the fastener library: the size table text and its rows, and the
// Fasteners panel with its widgets, flyout and groups. Empty handles until the panel is built.

#include "core/numeric_field.h"
#include "fasteners/size_table.h"
#include "platform/framework/ui/button.h"
#include "platform/framework/ui/checkbox.h"
#include "platform/framework/ui/flyout.h"
#include "platform/framework/ui/hierarchical_view.h"
#include "platform/framework/ui/label.h"
#include "platform/framework/ui/panel.h"
#include "platform/framework/ui/popup_menu.h"
#include "platform/framework/ui/radio_button_group.h"
#include "platform/framework/ui/simple_widgets.h"
#include "platform/framework/ui/widget_group.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qor {

// The shank length as the panel's box takes and shows it, in inches or millimetres by the preset: from 0 (the
// default length) to the artboard's bound once the drawing scale applies. The Fastener tool's keys step it too.
class Plugin;
NumericField shankLengthField(const Plugin& p);

// The built-in entries of the type popups; a library's symbols follow them after a separator entry "-".
inline constexpr int kBuiltInScrewTypes = 6, kBuiltInBoltTypes = 2, kBuiltInWasherTypes = 4, kBuiltInNutTypes = 5;

struct FastenerLibraryState {
    // A copy of the built-in table, taken when the main object is made.
    std::string sizeTableText{builtInFastenerSizeTable()};
    // Row n is the row with index n; filled once and never changed, so pointers into it stay valid.
    std::vector<FastenerSpec> rows;

    hdi::core::Panel panel;
    hdi::core::Label presetLabel;
    hdi::core::Checkbox screwBox, boltBox, washer1Box, washer2Box, nutBox, holeBox, threadedBox;
    hdi::core::PopupMenu screwTypes, boltTypes, washer1Types, washer2Types, nutTypes;
    hdi::core::Label shankLengthLabel;
    hdi::core::ComboBox shankLengthBox;
    hdi::core::Checkbox seatedBox, coarseBox, reversedBox, flowLinesBox;
    hdi::core::Label spacingLabel;
    hdi::core::RadioButton tightRadio, mediumRadio, looseRadio;
    hdi::core::RadioButton leftRadio, topRadio, rightRadio, auxRadio;
    hdi::core::RadioButtonGroup spacingRadios, facingRadios;
    hdi::core::Button createButton;
    hdi::core::Box presetsBox;
    hdi::core::HierarchicalView presetTree;
    hdi::core::Flyout flyout;
    // Every widget of the panel: enabled only while a document is open.
    hdi::core::WidgetGroup widgets;
    std::uint64_t refreshCallback = 0;  // the one-shot refresh after start-up; 0 once it ran

    // What the last look into the symbol library's folder found: the names of the library files read, and of those
    // the host could not read.
    std::vector<std::string> librariesRead;
    std::vector<std::string> unreadableLibraries;
};

// Why a library type (a saved choice, a fastener's record) has no entry in the popups: the library is not
// installed, a library file cannot be read, or the library (named) has no symbol of that name (or fewer symbols of
// its kind, "screw", "bolt", "washer" or "nut", for a choice known by its place only).
std::string missingLibraryTypeReason(const FastenerLibraryState& f, std::string_view kind, const std::string& name);

// Why a saved choice of a library type goes back to its default: as missingLibraryTypeReason, the type named.
std::string savedTypeReason(const FastenerLibraryState& f, std::string_view kind, const std::string& name);

// A type chosen in a popup is kept by its place and, for a library symbol, by its name beside it (empty for a
// built-in type): the name the popup's entry at `variation` gives. A place the popup has no entry for yet (the
// library not loaded) leaves the name as it is.
void keepLibraryTypeName(const hdi::core::PopupMenu& popup, int builtIn, int variation, std::string& name);

}  // namespace qor
