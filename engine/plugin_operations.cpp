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

bool Plugin::projectSelection(int plane, bool copy, hdi::core::ArtboardPoint pin, Projection projection) {
    if (!qor::projectSelection(plane, copy, pin, projection, planeSettingsFromGlobals())) return false;
    operationParams.planeType = plane;
    operationParams.duplicate = copy;
    return true;
}

bool Plugin::projectOntoFreePlane(hdi::core::Angle direction, bool copy) {
    gGlobals.workingProjection = projectionForView(Freeform, direction);
    if (!projectSelection(Freeform, copy, hdi::core::kUnsetPoint, gGlobals.currentProjection)) return false;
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

bool Plugin::scaleSelectionInPlane(int plane, double sx, double sy, bool copy, Projection projection) {
    if (!qor::scaleSelectionInPlane(plane, sx, sy, copy, projection, planeSettingsFromGlobals(),
                                    gGlobals.anchorPoint))
        return false;
    operationParams.planeType = plane;
    operationParams.scaleHorizontal = sx;
    operationParams.scaleVertical = sy;
    operationParams.duplicate = copy;
    return true;
}

bool Plugin::rotateSelectionInPlane(int plane, double angle, bool copy, Projection projection) {
    if (!qor::rotateSelectionInPlane(plane, angle, copy, projection, planeSettingsFromGlobals(), gGlobals.anchorPoint))
        return false;
    operationParams.planeType = plane;
    operationParams.rotationAngle = angle;
    operationParams.duplicate = copy;
    return true;
}

bool Plugin::shearSelectionInPlane(int plane, double amount, double axisAngle, bool copy) {
    if (!qor::shearSelectionInPlane(plane, amount, axisAngle, copy, planeSettingsFromGlobals(), gGlobals.anchorPoint))
        return false;
    operationParams.planeType = plane;
    operationParams.shearAngle = amount;
    operationParams.shearAxisAngle = axisAngle;
    operationParams.duplicate = copy;
    return true;
}

}  // namespace qor
