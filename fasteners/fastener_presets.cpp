// The size table's rows in the Presets tree, the current preset and its label.

#include "core/drawing_scale.h"
#include "core/field_values.h"
#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "core/value_bounds.h"
#include "fasteners/fastener_panel_state.h"

namespace qor {

namespace {

// Opens the branch of `group` and closes the other two.
void showGroup(hdi::core::HierarchicalView& tree, std::int32_t group) {
    for (std::int32_t g = 1; g <= 3; ++g) {
        if (g == group) tree.expand({fastenerGroupId(g)});
        else tree.collapse({fastenerGroupId(g)});
    }
    tree.update();
}

void selectInTree(hdi::core::HierarchicalView& tree, const std::string& groupId, const std::string& size) {
    if (tree.selectPath({groupId, size})) tree.update();
}

}  // namespace

void Plugin::loadFastenerPresets() {
    FastenerLibraryState& f = fasteners;
    if (f.rows.empty()) f.rows = parseFastenerSizeTable(f.sizeTableText);

    std::vector<hdi::core::TreeEntry> groups;
    for (std::int32_t g = 1; g <= 3; ++g) groups.push_back({fastenerGroupId(g), fastenerGroupTitle(g)});
    for (FastenerSpec& row : f.rows)
        if (row.group >= 1 && row.group <= 3)
            groups[static_cast<std::size_t>(row.group - 1)].children.push_back({row.size, row.size, &row});
    f.presetTree.setEntries(groups);
    f.presetTree.update();

    if (f.rows.empty()) return;
    // The index is the one source of the choice: an index the table does not have falls back to the
    // default, and the saved group-and-size text is rewritten from the row, so an edited preferences file
    // can never show one preset while the builders draw another.
    std::int32_t n = gGlobals.fastenerPresetIndex;
    if (n < 0 || static_cast<std::size_t>(n) >= f.rows.size()) n = kDefaultFastenerPresetIndex;
    if (static_cast<std::size_t>(n) >= f.rows.size()) n = 0;
    gGlobals.fastenerPresetIndex = n;
    currentFastenerPreset = &f.rows[static_cast<std::size_t>(n)];
    const FastenerSpec& row = *currentFastenerPreset;
    const std::string groupId = fastenerGroupId(row.group);
    gGlobals.fastenerPreset = groupId + "\t" + row.size;

    showGroup(f.presetTree, row.group);
    f.presetLabel.setText(fastenerPresetLabel(groupId, row.size, describeDrawingScale()));
    selectInTree(f.presetTree, groupId, row.size);
    checkFastenerLibrary();
}

void Plugin::applyFastenerPreset() {
    // A length the box would show as 0, from the preferences file as from the box, is 0: the default length.
    if (asShown(shankLengthField(*this), gGlobals.fastenerLength) == 0) gGlobals.fastenerLength = kDefaultShankLength;
    if (currentFastenerPreset) gGlobals.currentPreset = convertFastenerSpec(*currentFastenerPreset, gGlobals.fastenerLength);
    else applyThreadLengthRule(gGlobals.currentPreset, gGlobals.fastenerLength);
}

void Plugin::selectFastenerPreset(std::int32_t n) {
    FastenerLibraryState& f = fasteners;
    if (n < 0 || static_cast<std::size_t>(n) >= f.rows.size()) return;
    gGlobals.fastenerPresetIndex = n;
    currentFastenerPreset = &f.rows[static_cast<std::size_t>(n)];
    applyFastenerPreset();
    const std::int32_t group = currentFastenerPreset->group;
    showGroup(f.presetTree, group);
    const std::string groupId = fastenerGroupId(group);
    selectInTree(f.presetTree, groupId, gGlobals.currentPreset.size);
    gGlobals.fastenerPreset = groupId + "\t" + gGlobals.currentPreset.size;
    f.presetLabel.setText(fastenerPresetLabel(groupId, gGlobals.currentPreset.size, describeDrawingScale()));
    savePreferences();
}

void Plugin::stepFastenerSize(int step) {
    const auto& rows = fasteners.rows;
    const std::int32_t at = gGlobals.fastenerPresetIndex;
    const std::int32_t to = at + step;
    if (at < 0 || to < 0 || static_cast<std::size_t>(at) >= rows.size() || static_cast<std::size_t>(to) >= rows.size())
        return;
    if (rows[static_cast<std::size_t>(to)].group != rows[static_cast<std::size_t>(at)].group) return;
    selectFastenerPreset(to);
}

void Plugin::onFastenerPresetChosen() {
    FastenerLibraryState& f = fasteners;
    const hdi::core::TreeEntry entry = f.presetTree.selectedEntry();
    if (entry.isEmpty() || !entry.userData) return;
    currentFastenerPreset = static_cast<const FastenerSpec*>(entry.userData);
    const std::vector<std::string> path = f.presetTree.selectedPath();
    if (path.size() < 2) {
        f.presetLabel.setText(noFastenerPresetLabel(describeDrawingScale()));
        return;
    }
    f.presetLabel.setText(fastenerPresetLabel(path[0], path[1], describeDrawingScale()));
    applyFastenerPreset();
    updateFastenerPanel();
    gGlobals.fastenerPreset = path[0] + "\t" + path[1];
    gGlobals.fastenerPresetIndex = currentFastenerPreset->index;
    savePreferences();
}

void Plugin::updateFastenerPresetLabel() {
    FastenerLibraryState& f = fasteners;
    if (!currentFastenerPreset) {
        f.presetLabel.setText(noFastenerPresetLabel(describeDrawingScale()));
        return;
    }
    const std::int32_t group = currentFastenerPreset->group;
    showGroup(f.presetTree, group);
    const std::string groupId = fastenerGroupId(group);
    selectInTree(f.presetTree, groupId, gGlobals.currentPreset.size);
    // The ratio the fasteners are drawn at: CADtools' while its scale is in force, as every scale label says.
    const bool cadScale = cadScaleInForce() && isUsableRatio(gGlobals.scaleFactor);
    const double ratio = cadScale ? 1 / gGlobals.scaleFactor : gGlobals.scaleRatio;
    f.presetLabel.setText(fastenerPresetScaleLabel(groupId, gGlobals.currentPreset.size, numberNotShownAsZero(ratio)));
}

}  // namespace qor
