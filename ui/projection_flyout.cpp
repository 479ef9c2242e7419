// The Projection panel's flyout: reference primitives, turning the selection to or from an axis direction,
// the two panel layouts, adopting the CADtools view or scale, and the maker's support and documentation
// pages in the help panel.

#include "ui/projection_flyout.h"

#include "core/about.h"
#include "core/base_prefs.h"
#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/plugin.h"
#include "engine/host_calls.h"
#include "engine/selection.h"
#include "ui/interface_state.h"
#include "ui/ui_common.h"

#include "platform/framework/alerts.h"

namespace qor {

using namespace hdi::core;

namespace {

// Turned to the axis about the middle of its box, the art lies along the axis with the middle of its box
// along the axis where that was: turning back about that point returns it exactly, however asymmetric it is,
// whenever it is turned back (after a save, or selected anew).
void rotateSelectionBy(Angle axis, bool forward) {
    if (!documentIsOpen() || !documentHasSelection()) return;
    const ArtboardPoint pin = selectionCentreAlong(forward ? Angle::degrees(0) : axis);
    rotateSelectedArt(forward ? axis : Angle::degrees(-axis.asDegrees()), pin);
}

void showHelpPage(const char* path) {
    const std::string url = std::string(mv::mvBasePrefs::kSite) + path;
    if (mv::gAbout && mv::About::isWebAddress(url)) mv::gAbout->showPage(url);
}

}  // namespace

void rotateSelectionByXAxisAngle(bool forward) { rotateSelectionBy(gGlobals.currentProjection.xAxis, forward); }
void rotateSelectionByZAxisAngle(bool forward) { rotateSelectionBy(gGlobals.currentProjection.zAxis, forward); }

void Plugin::buildProjectionFlyout() {
    Flyout& f = ui.projection.flyout;
    f = Flyout(std::vector<FlyoutEntry>{
             {"cube", "Create cube primitive"},
             {"cylinder", "Create cylinder primitive"},
             {"***", "-"},
             {"5", "Rotate selection to X"},
             {"6", "Rotate selection to Z"},
             {"7", "Unrotate selection from X"},
             {"8", "Unrotate selection from Z"},
             {"****", "-"},
             {"panelRegular", "Panel Normal View"},
             {"panelCompact", "Panel Compact View"},
             {"*****", "-"},
             {"loadCTQor", "Load CADtools projection"},
             {"loadCTScale", "Load CADtools scale"},
             {"******", "-"},
             {"support", "Online Support"},
             {"docs", "Online Documentation"}});
    f.setSelectionCallback(__Callback<Plugin>(this, &Plugin::onProjectionFlyout));
    ui.projection.window.setFlyout(f);
    buildCadStatusWindow();
}

void Plugin::onProjectionFlyout() {
    const std::string id = ui.projection.flyout.chosenID();
    // Only the entries that change settings or show a page leave no undo step; the primitives and the
    // rotations change art and must stay undoable under their own texts.
    const bool changesArt = id == "cube" || id == "cylinder" || id == "5" || id == "6" || id == "7" || id == "8";
    if (!changesArt) markUndoSilent();
    if (id == "cube") {
        if (createCubePrimitive()) setUndoRedoTexts("Qor Primitive Cube");
    } else if (id == "cylinder") {
        primitiveKind = 3;
        const bool built = createCylinderPrimitive();
        // The redo text is spelt as the host has always shown it.
        if (const AIUndoSuite* u = undoSuite(); built && u && u->setUndoText)
            u->setUndoText("Undo Qor Primitive Cylinder", "Redo Qor Primitive Cyliinder");
    } else if (id == "5" || id == "7") {
        rotateSelectionByXAxisAngle(id == "5");
        setUndoRedoTexts("Qor Rotate from X");
    } else if (id == "6" || id == "8") {
        rotateSelectionByZAxisAngle(id == "6");
        setUndoRedoTexts("Qor Rotate from Z");
    } else if (id == "panelRegular" || id == "panelCompact") {
        setCompactProjectionPanel(id == "panelCompact");
    } else if (id == "loadCTQor" || id == "loadCTScale") {
        const bool view = id == "loadCTQor";
        bool& chosen = view ? gGlobals.useCADtoolsQor : gGlobals.useCADtoolsScale;
        const bool before = chosen;
        chosen = true;
        if (!syncWithCadPlugin(true)) {
            // A load that took nothing leaves the choice as it was; a CADtools that cannot be found has turned
            // both choices off, as it told.
            if (chosen) chosen = before;
            showAlert(view ? "Could not get CADtools qor settings." : "Could not get CADtools scale settings.");
        }
    } else if (id == "support") {
        showHelpPage("/support/");
    } else if (id == "docs") {
        showHelpPage("/documentation/quorvane-docs/");
    }
}

}  // namespace qor
