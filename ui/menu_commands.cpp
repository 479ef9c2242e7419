// The menu updater, the go-to-view commands, the reference-points toggle, "Axonometric Move..." and the
// documentation item.

#include "core/about.h"
#include "core/base_prefs.h"
#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "engine/selection.h"
#include "engine/view_zones.h"
#include "tools/tool_frame_state.h"
#include "ui/interface_state.h"
#include "ui/ui_common.h"

#include "platform/framework/annotation.h"
#include "platform/framework/current_document.h"

namespace qor {

// Works every state out afresh on each call, so nothing carries over from the last one: ticks
// follow window visibility, enabling follows the document and selection, and one title follows a
// setting.
void Plugin::updateMenus() {
    const bool open = documentIsOpen();
    // The selection is asked for only with a document open, so the two items enabled by this flag
    // need no separate test of `open`.
    const bool selection = open && documentHasSelection();
    const struct {
        MenuSlot item;
        const hdi::core::Widget* window;
    } checks[] = {
        {kControlItem, &ui.controlBar.window},         {kProjectionItem, &ui.projection.window},
        {kExtrudeItem, &ui.extrude.window},            {kDrawSettingsItem, &ui.drawSettings.window},
        {kTransformationsItem, &ui.transformations.window}, {kAuxProjectionItem, &ui.auxProjection.window},
        {kInformationItem, &ui.information.window},
    };
    for (const auto& c : checks) menuItems[c.item].setChecked(c.window->visible());
    const MenuSlot needDocument[] = {
        kProjectToLeftItem, kProjectToRightItem, kProjectToTopLeftItem, kProjectToTopRightItem,
        kProjectToBottomLeftItem, kProjectToBottomRightItem, kUnprojectFromLeftItem, kUnprojectFromRightItem,
        kUnprojectFromTopLeftItem, kUnprojectFromTopRightItem, kUnprojectFromBottomLeftItem,
        kUnprojectFromBottomRightItem, kPrimitiveItem, kAxonometricViewItem, kLeftViewItem, kRightViewItem,
        kTopLeftViewItem, kTopRightViewItem, kBottomLeftViewItem, kBottomRightViewItem,
        kDefineAxonometricZoneItem, kDefineLeftZoneItem, kDefineRightZoneItem, kDefineTopLeftZoneItem,
        kDefineTopRightZoneItem, kDefineBottomLeftZoneItem, kDefineBottomRightZoneItem, kClearViewZonesItem,
    };
    for (MenuSlot s : needDocument) menuItems[s].setEnabled(open);
    menuItems[kExtrudePathItem].setEnabled(selection);
    menuItems[kMoveItem].setEnabled(selection);
    // The title names what choosing the item will do next, so it reads "Hide" while the points are
    // shown.
    menuItems[kReferencePointsItem].setText(gGlobals.alwaysShowRefPts ? "Hide Qor Reference Points"
                                                                      : "Show Qor Reference Points");
}

// Centers the view on the middle of the zone's bounds if it has any, else on its common point. An
// unset common point ends the command even when bounds exist.
void Plugin::goToView(int zone) {
    hdi::core::ArtboardPoint mvGlobals::*member = commonPointOfZone(zone);
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!member || !doc) return;
    const hdi::core::ArtboardPoint common = gGlobals.*member;
    if (hdi::core::isUnset(common)) return;
    const std::size_t z = static_cast<std::size_t>(zone);
    // The size test has to come first, as it guards the indexing; a negative zone turns into a
    // huge index and fails it too.
    const bool hasZone = z < gGlobals.viewZones.size() && !gGlobals.viewZones[z].isEmpty;
    doc->currentView().setCenter(hasZone ? gGlobals.viewZones[z].bounds.center() : common);
}

// These numbers index `viewZones` and choose the common point, so they must keep to that order,
// not the menu's: 1 and 2 are the top views, 3 and 4 left and right.
void Plugin::goToAxonometricView() { goToView(0); }
void Plugin::goToLeftView() { goToView(3); }
void Plugin::goToRightView() { goToView(4); }
void Plugin::goToTopLeftView() { goToView(1); }
void Plugin::goToTopRightView() { goToView(2); }
void Plugin::goToBottomLeftView() { goToView(5); }
void Plugin::goToBottomRightView() { goToView(6); }

void Plugin::toggleReferencePoints() {
    markUndoSilent();
    // Worked out once, before the setter runs, so that the setter and the flag receive the same
    // value.
    const bool show = !gGlobals.alwaysShowRefPts;
    gGlobals.setRefPtsSetting(show);
    gGlobals.alwaysShowRefPts = show;
    savePreferences();
    hdi::core::annotation::invalidateAll();
    updateControlBar();
}

void Plugin::openMoveDialog() {
    if (!documentIsOpen() || !documentHasSelection()) return;
    // The face the Measure tool last measured on: its left face is the move's left, its right the right.
    const std::int32_t axis = toolFrame.measureAxis;
    // Saved because the dialog's radio buttons and picture write `faceCode` directly.
    const std::int32_t toolsFace = faceCode;
    // Axis 1 gives 4, a left face code; axis 3 gives 1, a right one; other values give 7, shown as
    // top, or as bottom from below.
    faceCode = axis == 1 ? 4 : axis == 3 ? 1 : 7;
    // Reads `faceCode`, so it must follow the assignment; it returns at once while the dialog has
    // no widgets.
    updateMoveDialog();
    // A move not made leaves the tools' face as it was before the dialog opened on the measured one.
    if (!runNumericDialog(NumericDialog::Move)) faceCode = toolsFace;
}

void Plugin::openDocumentation() {
    if (mv::gAbout) mv::gAbout->showPage(std::string(mv::mvBasePrefs::kSite) + "/documentation/quorvane-docs/");
}

// For controls that need no action when used: the Move dialog's copy checkbox, for one, is read
// only on OK.
void Plugin::ignoreEvent() {}

}  // namespace qor
