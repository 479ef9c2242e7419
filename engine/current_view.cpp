// Making a view the current one: the projection, the CADtools link it leaves, the Projection panel, the
// document's copy, and the selected transformation objects, which are drawn in the view.

#include "core/document_settings.h"
#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "engine/projection_change.h"
#include "geometry/projection.h"

namespace qor {

namespace {
void makeCurrent(Plugin& plugin, const Projection& p) {
    // The view in force, as the document keeps it, stays as it is: setting it again would only nudge its last
    // digits, write the document and rebuild the selected objects, a step that changes nothing. Nothing
    // changed, so a view kept in step with CADtools stays so; the panel shows it again over what was typed.
    if (mv::sameStoredView(p, gGlobals.currentProjection)) {
        plugin.updateProjectionPanel();
        return;
    }
    const ProjectionRefresh refresh{
        [&plugin] {
            plugin.updateProjectionPanel();
            // The compass buttons stand for the new view's axes: the one lit is the one the angle shown is now.
            plugin.updateExtrudeDirectionButtons();
        },
        [] {
            if (!mv::gPrefs) return;
            mv::gPrefs->writeDocumentData();
            // A new view changes the document's settings record and its objects: an undo step of its own,
            // which the panels' silent mark would otherwise fold into the edit before it.
            if (const AIUndoSuite* undo = undoSuite(); undo && undo->setSilent) undo->setSilent(false);
        },
        [&plugin] { plugin.loadSelectedTransformationObjects(true); },
    };
    makeProjectionCurrent(p, gGlobals.currentProjection, gGlobals.useCADtoolsQor, refresh);
}
}  // namespace

void Plugin::setProjectionFromTiltTurn(double tilt, double turn) { makeCurrent(*this, makeProjection(tilt, turn, 0)); }

void Plugin::setProjectionFromAxes(double xAxis, double zAxis) {
    makeCurrent(*this, makeProjectionFromAxes(xAxis, zAxis));
}

}  // namespace qor
