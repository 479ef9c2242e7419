// The one extrusion routine behind the Extrude panel, the Extrude tool, the "Extrude Path" command,
// Transform Again and the playback of recorded extrusions: the last operation's parameters become a
// working projection, the selection is optionally projected first, then extruded, tagged and recorded.

#include "core/global_settings.h"
#include "core/host_actions.h"
#include "core/plugin.h"
#include "engine/artboard_reach.h"
#include "engine/edge_on.h"
#include "engine/extrudable.h"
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
    double depth = op.extrudeDistance;
    const bool facePlane = op.planeType >= TopLeft && op.planeType <= BottomRight;
    gGlobals.workingProjection =
        facePlane ? projectionForView(op.planeType, Angle::degrees(0)) : projectionForView(-1, op.directionAngle);
    if (op.foreshorten) depth *= gGlobals.workingProjection.zScale;
    // No depth builds no solid: the art is not projected first either, and nothing is recorded.
    if (!extrudesAtDepth(depth, true)) return;
    // Along a direction in the art's own face the solid would have no depth, a sheet lying on the face. Art
    // projected first lies square to the direction.
    if (!op.projectFirst && extrusionLiesInSelectedFace(gGlobals.workingProjection, !facePlane)) {
        tellRefusal(kExtrudeInOwnFace);
        return;
    }
    const std::int32_t plane = op.planeType;
    // A projection asked for and refused (the engine has told why) leaves the art as it was: extruding it
    // where it lies would make a solid the user did not ask for. An unset pin turns it about the middle of the
    // selection, and its recording says so, so that a playback on other art turns about that art's middle.
    const bool projected = op.projectFirst && projectSelection(Left, false, pin, gGlobals.workingProjection);
    if (op.projectFirst && !projected) return;

    const std::vector<hdi::core::Art> made = extrudeSelection(depth, true, gGlobals.extrudeSeated);
    op.planeType = plane;
    // A solid reaching beyond the bound takes the projection before it back with it: nothing is recorded.
    if (!keepMadeArtOnArtboard(made, "Extruding", [this](const std::string& text) { tellRefusal(text); })) return;
    const bool extruded = extrudedCount(made) > 0;
    if (extruded) writeArtProjectionTag(made.front(), gGlobals.workingProjection, op.extrudeDistance, true);

    // Only what happened is recorded and named for undo: a projection that went first stays the
    // projection's own step when nothing was extruded after it.
    if (projected) recordAction(kProjectAction);
    if (!extruded) return;
    recordAction(kExtrudeAction);
    setUndoRedoTexts("Extrude");
    registerTransformAgain();
}

void Plugin::onExtrudePathMenu() {
    hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
    if (!doc || !doc->hasSelection()) return;
    performExtrude(hdi::core::kUnsetPoint);
}

}  // namespace qor
