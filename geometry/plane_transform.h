#pragma once
// The affine map of each plane code: rotate by r1, scale by (sx, sy) along the screen axes, rotate by r2,
// all about one pin. Rotations follow the screen convention (positive turns counter-clockwise on screen).

#include "geometry/projection.h"
#include "platform/values/point.h"
#include "platform/values/transform_matrix.h"

#include <optional>

namespace qor {

struct PlaneTransform {
    double r1 = 0.0;  // degrees
    double sx = 1.0;
    double sy = 1.0;
    double r2 = 0.0;  // degrees

    bool operator==(const PlaneTransform&) const = default;

    // The map about pin as one matrix (applied left to right: to the pin's frame, r1, scale, r2, back).
    hdi::core::TransformMatrix matrix(hdi::core::ArtboardPoint pin) const;
    // The map that undoes this one exactly; none when a scale factor is 0 (a face seen edge-on).
    std::optional<PlaneTransform> inverse() const;
    bool isIdentity() const { return r1 == 0.0 && sx == 1.0 && sy == 1.0 && r2 == 0.0; }
};

// Folds a rotation once: above 360 subtract 360, below -360 add 360 (exactly 360 stays).
double foldRotationOnce(double degrees);

// The map of codes 1..12; the identity for every other code. Each flattening code 1..6 undoes the
// projecting code of its face (7..12).
PlaneTransform getPlaneTransform(const Projection& projection, int code);

// The map that undoes the projecting map of face code 7..12 exactly: that of the flattening code of the
// same face (1..6). None for other codes or when the face is seen edge-on.
std::optional<PlaneTransform> exactFlattenTransform(const Projection& projection, int projectCode);

// Whether the view cannot take art off the face of a flattening code (1..6): a side face at a turn below 1 or
// above 89, or with the view looking within a degree of straight down or up; the top and bottom faces seen
// within a degree of edge-on (a tilt between -1 and 1) or of straight down or up. Every other code: false.
bool cannotFlattenFrom(int flattenCode, const Projection& projection);

// The point mapped by the plane code about pin.
hdi::core::ArtboardPoint projectPoint(hdi::core::ArtboardPoint point, hdi::core::ArtboardPoint pin, int code,
                                      const Projection& projection);
// The point mapped by an explicit plane transform about pin.
hdi::core::ArtboardPoint applyPlaneTransform(hdi::core::ArtboardPoint point, hdi::core::ArtboardPoint pin,
                                             const PlaneTransform& t);

// A view point moved by a distance along a screen angle (degrees).
hdi::core::Point offsetPointPolar(hdi::core::Point viewPoint, double distance, double angleDegrees);

}  // namespace qor
