// Making a view the current one: the projection, the CADtools link it leaves, the Projection panel, the
// document's copy, and the selected transformation objects, which are drawn in the view.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "engine/projection_change.h"
#include "geometry/projection.h"

namespace qor {

namespace {
void makeCurrent(Plugin& plugin, const Projection& p) {
    const ProjectionRefresh refresh{
        [&plugin] { plugin.updateProjectionPanel(); },
        [] {
            if (mv::gPrefs) mv::gPrefs->writeDocumentData();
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
