// The selection commands that the tools, panels, dialogs and played-back actions run through the main
// object: the engine does the work with the plug-in's settings, and what was done is kept in the
// last-operation parameters.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "engine/in_plane.h"
#include "engine/plane_settings.h"
#include "engine/project_art.h"
#include "engine/projection_for_view.h"
#include "engine/selection.h"
#include "geometry/plane_type.h"

#include <cmath>

namespace qor {

hdi::core::ArtboardPoint Plugin::selectionCentre() const { return selectionReferencePoint(); }

bool Plugin::projectSelection(int plane, bool copy, hdi::core::ArtboardPoint pin, Projection projection,
                              std::optional<ProjectionPlacement> placed) {
    PlaneSettings s = planeSettingsFromGlobals();
    if (placed) {
        // Where a recording says: the reference points and "Always copy" in force now play no part.
        s.useRefPts = false;
        s.copyArt = false;
        s.placement = placed;
    }
    // Asked before anything moves: an unset pin stands for the middle of the selection as it lies.
    const ProjectionPlacement where = projectionPlacement(plane, pin, s);
    if (!qor::projectSelection(plane, copy, pin, projection, s)) return false;
    OperationParams& op = operationParams;
    op.planeType = plane;
    // What was done: copies made by "Always copy" too.
    op.duplicate = copy || s.copyArt;
    op.projectPlacement = where;
    op.drawSettingsApplied = false;
    return true;
}

bool Plugin::projectOntoFreePlane(hdi::core::Angle direction, bool copy, std::optional<ProjectionPlacement> placed) {
    gGlobals.workingProjection = projectionForView(Freeform, direction);
    if (!projectSelection(Freeform, copy, hdi::core::kUnsetPoint, gGlobals.currentProjection, placed)) return false;
    operationParams.directionAngle = direction;
    return true;
}

bool Plugin::moveSelection(bool copy) {
    const hdi::core::ArtboardPoint from = gGlobals.downPoint, to = gGlobals.dragPoint;
    if (!qor::moveSelection(copy, from, to, [this](const std::string& text) { tellRefusal(text); })) return false;
    const hdi::core::ArtboardPoint v = to - from;
    operationParams.moveDistance = std::hypot(v.x, v.y);
    operationParams.moveDistanceText.clear();  // a move typed in a field says so itself, after this
    // Screen angles turn counter-clockwise while y grows downward.
    operationParams.directionAngle = hdi::core::Angle::radians(std::atan2(-v.y, v.x));
    operationParams.duplicate = copy;
    operationParams.moveFace = 0;  // a move on a face says so itself, after this
    return true;
}

namespace {

// The anchor an in-plane command turns about, as its record keeps it: the middle of the selection as such
// (unset), so that played on other art it turns about that art's middle; any other point as it is. Asked
// before the art moves.
hdi::core::ArtboardPoint anchorAsRecorded() {
    const hdi::core::ArtboardPoint a = gGlobals.anchorPoint;
    if (hdi::core::isUnset(a) || a == selectionReferencePoint()) return hdi::core::kUnsetPoint;
    return a;
}

}  // namespace

bool Plugin::scaleSelectionInPlane(int plane, double sx, double sy, bool copy, Projection projection) {
    const hdi::core::ArtboardPoint anchor = anchorAsRecorded();
    if (!qor::scaleSelectionInPlane(plane, sx, sy, copy, projection, planeSettingsFromGlobals(),
                                    gGlobals.anchorPoint))
        return false;
    operationParams.transformAnchor = anchor;
    operationParams.planeType = plane;
    operationParams.scaleHorizontal = sx;
    operationParams.scaleVertical = sy;
    operationParams.duplicate = copy;
    return true;
}

bool Plugin::rotateSelectionInPlane(int plane, double angle, bool copy, Projection projection) {
    const hdi::core::ArtboardPoint anchor = anchorAsRecorded();
    if (!qor::rotateSelectionInPlane(plane, angle, copy, projection, planeSettingsFromGlobals(), gGlobals.anchorPoint))
        return false;
    operationParams.transformAnchor = anchor;
    operationParams.planeType = plane;
    operationParams.rotationAngle = angle;
    operationParams.duplicate = copy;
    return true;
}

bool Plugin::shearSelectionInPlane(int plane, double amount, double axisAngle, bool copy) {
    const hdi::core::ArtboardPoint anchor = anchorAsRecorded();
    if (!qor::shearSelectionInPlane(plane, amount, axisAngle, copy, planeSettingsFromGlobals(), gGlobals.anchorPoint))
        return false;
    operationParams.transformAnchor = anchor;
    operationParams.planeType = plane;
    operationParams.shearAngle = amount;
    operationParams.shearAxisAngle = axisAngle;
    operationParams.duplicate = copy;
    return true;
}

}  // namespace qor
