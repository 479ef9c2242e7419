// Making a view the current one: the projection, the CADtools link it leaves, and the document's copy.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "geometry/projection.h"

namespace qor {

namespace {
void makeCurrent(Plugin& plugin, const Projection& p) {
    gGlobals.currentProjection = p;
    // A view chosen here is no longer the one CADtools supplied.
    gGlobals.useCADtoolsQor = false;
    plugin.updateProjectionPanel();
    if (mv::gPrefs) mv::gPrefs->writeDocumentData();
}
}  // namespace

void Plugin::setProjectionFromTiltTurn(double tilt, double turn) { makeCurrent(*this, makeProjection(tilt, turn, 0)); }

void Plugin::setProjectionFromAxes(double xAxis, double zAxis) {
    makeCurrent(*this, makeProjectionFromAxes(xAxis, zAxis));
}

}  // namespace qor
