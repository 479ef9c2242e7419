/*
 * Turns a projection and a face code into a rotation, a scaling and a second rotation about a pin
 * point, which either project a flat drawing onto a face or flatten it again. getPlaneTransform()
 * picks the angles and scales; matrix() and applyPlaneTransform() carry out the same steps in the
 * same order, one as a matrix and one on a single point, so they must change together. Nothing is
 * stored between calls.
 */
#include "geometry/plane_transform.h"

#include "geometry/plane_type.h"
#include "geometry/projection_trig.h"

#include <cmath>

namespace qor {

using hdi::core::Angle;
using hdi::core::ArtboardPoint;
using hdi::core::TransformMatrix;

// Takes off a single turn: 450 becomes 90, but 800 becomes 440. Exactly 360 or -360 stays.
double foldRotationOnce(double degrees) {
    if (degrees > 360.0) return degrees - 360.0;
    if (degrees < -360.0) return degrees + 360.0;
    return degrees;
}

// The pin is moved to the origin first and back last, so it stays where it is under any angles and
// scales.
TransformMatrix PlaneTransform::matrix(ArtboardPoint pin) const {
    return TransformMatrix::translation(-pin.x, -pin.y) * TransformMatrix::rotation(Angle::degrees(r1)) *
           TransformMatrix::scaling(sx, sy) * TransformMatrix::rotation(Angle::degrees(r2)) *
           TransformMatrix::translation(pin.x, pin.y);
}

std::optional<PlaneTransform> PlaneTransform::inverse() const {
    // A zero scale squashes the drawing onto a line, which cannot be undone.
    if (sx == 0.0 || sy == 0.0 || !std::isfinite(sx) || !std::isfinite(sy)) return std::nullopt;
    // Undoing runs backwards, so the angles swap places as well as signs: {30, 1, 0.5, -45}
    // becomes {45, 1, 2, -30}.
    return PlaneTransform{-r2, 1.0 / sx, 1.0 / sy, -r1};
}

// Projecting codes shrink by a sine, and the Ortho codes stretch by the matching cosecant with the
// angles reversed. With tilt 30, turn 30 and no spin, TopLeft is {-60, 1, 0.5, 0} and OrthoTopLeft
// {0, 1, 2, 60}.
PlaneTransform getPlaneTransform(const Projection& p, int code) {
    PlaneTransform t;
    switch (code) {
        case OrthoTopLeft: t = {-p.spin, 1, cscDegrees(p.tilt), 90 - p.turn}; break;
        case OrthoTopRight: t = {-p.spin, 1, cscDegrees(p.tilt), -p.turn}; break;
        case OrthoLeft: t = {-p.zAngle - p.spin, cscDegrees(p.zTilt), 1, 90 - p.zTurn}; break;
        case OrthoRight: t = {-p.xAngle - p.spin, cscDegrees(p.xTilt), 1, -p.xTurn}; break;
        // Each flattening code undoes its face's projecting code exactly, the bottom faces as the others.
        case OrthoBottomLeft: t = {-p.spin, 1, std::fabs(cscDegrees(p.tilt)), p.turn - 90}; break;
        case OrthoBottomRight: t = {-p.spin, 1, std::fabs(cscDegrees(p.tilt)), p.turn}; break;
        case TopLeft: t = {p.turn - 90, 1, sinDegrees(p.tilt), p.spin}; break;
        case TopRight: t = {p.turn, 1, sinDegrees(p.tilt), p.spin}; break;
        case Left: t = {p.zTurn - 90, sinDegrees(p.zTilt), 1, p.zAngle + p.spin}; break;
        case Right: t = {p.xTurn, sinDegrees(p.xTilt), 1, p.xAngle + p.spin}; break;
        // The absolute value keeps a negative tilt from mirroring the face.
        case BottomLeft: t = {90 - p.turn, 1, std::fabs(sinDegrees(p.tilt)), p.spin}; break;
        case BottomRight: t = {-p.turn, 1, std::fabs(sinDegrees(p.tilt)), p.spin}; break;
        default: return t;
    }
    t.r1 = foldRotationOnce(t.r1);
    t.r2 = foldRotationOnce(t.r2);
    return t;
}

std::optional<PlaneTransform> exactFlattenTransform(const Projection& projection, int projectCode) {
    // Relies on the projecting codes being numbered without other codes between TopLeft and
    // BottomRight.
    if (projectCode < TopLeft || projectCode > BottomRight) return std::nullopt;
    return getPlaneTransform(projection, projectCode).inverse();
}

// Refuses views within a degree of edge-on or face-on, where the flattening scale grows without
// limit or a face vanishes; exactly 1 and 89 are still accepted.
bool cannotFlattenFrom(int flattenCode, const Projection& p) {
    const double tilt = std::fabs(p.viewTilt);
    switch (flattenCode) {
        case OrthoLeft:
        case OrthoRight: return p.viewTurn < 1 || p.viewTurn > 89 || tilt > 89;
        case OrthoTopLeft:
        case OrthoTopRight:
        case OrthoBottomLeft:
        case OrthoBottomRight: return tilt < 1 || tilt > 89;
        default: return false;
    }
}

ArtboardPoint applyPlaneTransform(ArtboardPoint point, ArtboardPoint pin, const PlaneTransform& t) {
    const ArtboardPoint origin{0, 0};
    ArtboardPoint d = (point - pin).rotated(Angle::degrees(t.r1), origin);
    // Scaling between the two rotations makes it act along the face's own axes.
    d = ArtboardPoint{d.x * t.sx, d.y * t.sy}.rotated(Angle::degrees(t.r2), origin);
    return d + pin;
}

ArtboardPoint projectPoint(ArtboardPoint point, ArtboardPoint pin, int code, const Projection& projection) {
    return applyPlaneTransform(point, pin, getPlaneTransform(projection, code));
}

hdi::core::Point offsetPointPolar(hdi::core::Point p, double distance, double angleDegrees) {
    // Subtracting the sine makes positive angles go towards smaller y: distance 10 at 90 degrees
    // moves (0, 0) to (0, -10).
    return {p.x + distance * cosDegrees(angleDegrees), p.y - distance * sinDegrees(angleDegrees)};
}

}  // namespace qor
