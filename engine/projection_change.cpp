#include "engine/projection_change.h"

namespace qor {

void refreshAfterProjectionChange(const ProjectionRefresh& refresh) {
    if (refresh.updateProjectionPanel) refresh.updateProjectionPanel();
    if (refresh.writeDocumentData) refresh.writeDocumentData();
    if (refresh.reloadSelectedTransformationObjects) refresh.reloadSelectedTransformationObjects();
}

Projection makeProjectionFromAxesAndRefresh(double a, double b, const ProjectionRefresh& refresh) {
    const Projection p = makeProjectionFromAxes(a, b);
    refreshAfterProjectionChange(refresh);
    return p;
}

void makeProjectionCurrent(const Projection& record, Projection& current, bool& useCADtoolsQor,
                           const ProjectionRefresh& refresh) {
    current = record;
    useCADtoolsQor = false;
    refreshAfterProjectionChange(refresh);
}

}  // namespace qor
