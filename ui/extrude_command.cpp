// The one extrusion routine behind the Extrude panel, the Extrude tool, the "Extrude Path" command,
// Transform Again and the playback of recorded extrusions: the last operation's parameters become a
// working projection, the selection is optionally projected first, then extruded, tagged and recorded.

#include "core/global_settings.h"
#include "core/host_actions.h"
#include "core/plugin.h"
#include "engine/host_calls.h"
#include "engine/projection_for_view.h"
#include "engine/projection_tag.h"
#include "engine/selection.h"
#include "geometry/plane_type.h"
#include "platform/framework/current_document.h"

namespace qor {

using hdi::core::Angle;
using hdi::core::ArtboardPoint;

void Plugin::performExtrude(ArtboardPoint pin) {
    OperationParams& op = operationParams;
    if (pin == hdi::core::kUnsetPoint) pin = selectionReferencePoint();
    double depth = op.extrudeDistance;
    const bool facePlane = op.planeType >= TopLeft && op.planeType <= BottomRight;
    gGlobals.workingProjection =
        facePlane ? projectionForView(op.planeType, Angle::degrees(0)) : projectionForView(-1, op.directionAngle);
    if (op.foreshorten) depth *= gGlobals.workingProjection.zScale;
    const std::int32_t plane = op.planeType;
    if (op.projectFirst) projectSelection(Left, false, pin, gGlobals.workingProjection);

    const std::vector<hdi::core::Art> made = extrudeSelection(depth, true, gGlobals.extrudeSeated);
    if (!made.empty()) writeArtProjectionTag(made.front(), gGlobals.workingProjection, op.extrudeDistance, true);
    op.planeType = plane;

    if (op.projectFirst) recordAction(kProjectAction);
    recordAction(kExtrudeAction);
    setUndoRedoTexts("Extrude");
    registerTransformAgain();
}

}  // namespace qor
