// Keeping the plug-in's settings in step with the document the host shows.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "ui/ui_common.h"

namespace qor {

// Another document became current, or the current one was replaced (opened, reverted, undone into): its
// own settings replace the previous document's, and the view is rebuilt from its tilt and turn.
void Plugin::onDocumentChanged() {
    gGlobals.clearInteractionFlags();
    if (mv::gPrefs) {
        mv::gPrefs->loadPrefs();
        mv::gPrefs->readDocumentData();
    }
    gGlobals.auxProjection = gGlobals.currentProjection;
    if (gGlobals.scaleRatio > 0) gGlobals.scaleFactor = 1 / gGlobals.scaleRatio;
    setProjectionFromTiltTurn(gGlobals.currentProjection.viewTilt, gGlobals.currentProjection.viewTurn);
    refreshPanelsForDocument();
    updateExtrudePanel();
    updateControlBar();
}

// With the last document gone the settings fall back to the preferences, and the panels empty.
void Plugin::onDocumentClosed() {
    if (!documentIsOpen() && mv::gPrefs) mv::gPrefs->loadPrefs();
    refreshPanelsForDocument();
    updateControlBar();
}

}  // namespace qor
