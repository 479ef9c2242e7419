// Making a view the current one: the projection, the CADtools link it leaves, the Projection panel, the
// document's copy, and the selected transformation objects, which are drawn in the view.

#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "engine/projection_change.h"
#include "geometry/projection.h"

namespace qor {

namespace {
void makeCurrent(Plugin& plugin, const Projection& p) {
    const bool newView = !(p == gGlobals.currentProjection);
    const ProjectionRefresh refresh{
        [&plugin] { plugin.updateProjectionPanel(); },
        [newView] {
            if (!mv::gPrefs) return;
            mv::gPrefs->writeDocumentData();
            // A new view changes the document's settings record and its objects: an undo step of its own,
            // which the panels' silent mark would otherwise fold into the edit before it.
            if (const AIUndoSuite* undo = undoSuite(); newView && undo && undo->setSilent) undo->setSilent(false);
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
