/*
 * Both variables are assigned before a callback runs, so a refresh step that reads the current
 * projection finds the new record, not the old one.
 */
#include "engine/projection_change.h"

namespace qor {

void makeProjectionCurrent(const Projection& record, Projection& current, bool& useCADtoolsQor,
                           const ProjectionRefresh& refresh) {
    current = record;
    useCADtoolsQor = false;
    if (refresh.updateProjectionPanel) refresh.updateProjectionPanel();
    if (refresh.writeDocumentData) refresh.writeDocumentData();
    if (refresh.reloadSelectedTransformationObjects) refresh.reloadSelectedTransformationObjects();
}

}  // namespace qor
