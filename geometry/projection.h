#pragma once
// One axonometric view: how the model axes X, Y and Z lean out of the screen, how the view is
// turned about them, where each axis is drawn and how much it is foreshortened. A plain value,
// copied everywhere. Angles are degrees; screen directions follow the artboard convention
// (angle a points toward (x + cos a, y - sin a)).

#include "platform/values/angle.h"
#include "platform/values/point.h"

namespace qor {

struct Projection {
    double zTilt = 0.0;   // Z axis out of the screen plane
    double xTilt = 0.0;   // X axis out of the screen plane
    double tilt = 0.0;    // Y axis: the tilt of the view
    double zAngle0 = 0.0;  // the "0" fields hold the values before the last rotation
    double xAngle0 = 0.0;
    double zTurn0 = 0.0;
    double xTurn0 = 0.0;
    double turn0 = 0.0;
    double rotation = 0.0;  // amount of the last rotation about an axis
    double spin = 0.0;      // rotation of the whole view in the screen plane
    double zAngle = 0.0;    // screen angle of Z before spin
    double xAngle = 0.0;    // screen angle of X before spin
    double zTurn = 0.0;
    double xTurn = 0.0;
    double turn = 0.0;  // turn about Y: the turn of the view
    double xScale = 0.0;
    double yScale = 0.0;
    double zScale = 0.0;
    hdi::core::Angle xAxis;  // xAngle + spin
    hdi::core::Angle yAxis;  // spin - 90
    hdi::core::Angle zAxis;  // zAngle + spin
    double viewTilt = 0.0;   // as shown to the user and written into art tags
    double viewTurn = 0.0;
    double viewSpin = 0.0;
    double zTiltCopy = 0.0;
    double xTiltCopy = 0.0;
    double tiltCopy = 0.0;
    hdi::core::ArtboardPoint origin;  // pivot of the last rotation; (2048, 2048) is unset

    bool operator==(const Projection&) const = default;
};

// A screen direction or a spin as it is shown and compared: folded into -180 < a <= 180, so that one view
// reads one way however its angles were reached. An angle that would read as -180 reads as 180.
double shownAngle(double degrees);

// Model axis codes for rotateProjection.
enum ProjectionAxis : int { kAxisX = 1, kAxisY = 2, kAxisZ = 3 };

struct AxisAngles {
    double zAngle = 0.0;
    double xAngle = 0.0;
};

// Turns from axis tilts, with their quadrant rules.
double computeZTurn(double xTilt, double tilt);
double computeYTurn(double zTilt, double xTilt);
double computeXTurn(double zTilt, double xTilt, double tilt);
// Screen angles (before spin) of the Z and X axes.
AxisAngles computeAxisAngles(double zTilt, double xTilt, double tilt, double turn);

// The view of the given tilt, turn and spin. The stored turn is recomputed from the axis tilts.
Projection makeProjection(double tilt, double turn, double spin);
// The view whose X axis is drawn at -|a| and whose Z axis at b (spin 0). Pure: the refresh that
// the plug-in runs after building it is a separate step (see projection_change.h).
Projection makeProjectionFromAxes(double a, double b);
// The straight front view.
Projection makeFrontProjection();
// The record rotated by angle about its X, Y or Z axis (codes 1..3) about pin. The spin is
// corrected so that the rotation axis keeps its screen direction.
Projection rotateProjection(Projection record, int axis, double angle, hdi::core::ArtboardPoint pin);

}  // namespace qor
