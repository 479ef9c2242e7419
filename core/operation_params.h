#pragma once
// The parameters of the last axonometric operation of each kind. Tools, dialogs, Transform Again and the
// host actions read and write the fields directly; nothing stores the record, so it lasts until the host quits.

#include "platform/values/angle.h"
#include "platform/values/point.h"

#include <cstdint>
#include <string>

namespace qor {

// Where a projection placed the art: turned about `pin` (unset: the middle of the selection), then moved so
// that the pin landed on `landing` (unset: not moved), as the common reference points or a tool's press
// decided.
struct ProjectionPlacement {
    hdi::core::ArtboardPoint pin = hdi::core::kUnsetPoint;
    hdi::core::ArtboardPoint landing = hdi::core::kUnsetPoint;
    bool operator==(const ProjectionPlacement&) const = default;
};

struct OperationParams {
    double moveDistance = 0.0;  // the page length of the last move
    // The last move's distance as the user typed it (the text of the field it was typed in), which its recorded
    // action shows; empty for a move made otherwise, whose action shows the page length at the drawing scale.
    std::string moveDistanceText;
    double scaleHorizontal = 0.0;
    double scaleVertical = 0.0;
    double rotationAngle = 0.0;
    // Every shear writes these before it reads them; zero keeps a dialog shown before the first shear sane.
    double shearAngle = 0.0;
    double shearAxisAngle = 0.0;
    double extrudeDistance = 0.0;
    hdi::core::Angle directionAngle;  // screen direction of the last move or extrusion
    // The face the last move was made on in the Move dialog (1 right, 4 left, 7 top), so that its recorded
    // action opens the dialog on that face again; 0 when the last move was not made on a face.
    std::int32_t moveFace = 0;
    bool duplicate = false;
    bool projectFirst = false;
    ProjectionPlacement projectPlacement;  // of the last projection
    // Whether the last projection, rectangle or ellipse had the draw settings applied to it.
    bool drawSettingsApplied = false;
    // The anchor the last scale, rotation or shear turned about; unset: the middle of the selection.
    hdi::core::ArtboardPoint transformAnchor = hdi::core::kUnsetPoint;
    // How the last rectangle or ellipse was made: dragged with its tool (else typed into its dialog), and
    // which of its sides the drag drew reversed, right to left (1) or bottom to top (2).
    bool shapeDragged = false;
    std::int32_t shapeReversed = 0;
    bool foreshorten = false;
    hdi::core::ArtboardPoint location;  // where the last rectangle/box or ellipse/cylinder went
    double boxWidth = 0.0;
    double boxHeight = 0.0;
    double boxDepth = 0.0;  // 0: a flat rectangle
    double cylinderWidth = 0.0;
    double cylinderHeight = 0.0;
    double cylinderDepth = 0.0;  // 0: a flat ellipse
    std::int32_t planeType = 0;  // a plane code (project, flatten, auxiliary...)
    std::int32_t primitiveKind = 0;  // 0 none, 1 cube, 2/3/4 cylinder on the left/top/right face
    double primitiveSize = 0.0;
    double arcRadius = 0.0;
    double arcExtent = 0.0;
    double arcStartAngle = 0.0;
};

// Start-up values: every field that has one except the location, which keeps its value. The direction
// starts along the current view's Z axis.
void applyStartValues(OperationParams& params, hdi::core::Angle zAxisDirection);

}  // namespace qor
