#pragma once
// Moving the selection, and rotating, shearing and scaling it within one face of the axonometric view:
// the art is flattened from the face, transformed in the flat drawing about the pin, and projected back,
// so that a circle drawn on a face turns as a circle on that face.
//
// Each command returns true when it acted; the caller then keeps its arguments in the last-operation
// parameters. Each sets the undo texts and registers the plug-in for the host's Transform Again.

#include "engine/plane_settings.h"
#include "geometry/projection.h"
#include "platform/framework/art.h"
#include "platform/values/point.h"

#include <functional>
#include <string>

namespace qor {

// Moves the selected art by (end - start). A path with only some anchors selected moves those anchors with
// their handles (and is never copied). With copy, a deselected copy of each art moved whole stays behind,
// just below it.
// A refusal is told through `tellRefusal`, or in an alert when it is unset.
bool moveSelection(bool copy, hdi::core::ArtboardPoint dragStart, hdi::core::ArtboardPoint dragEnd,
                   const std::function<void(const std::string&)>& tellRefusal = {});

// The in-plane commands work on faces 7..12 (callers use 8 top, 9 left, 10 right, 12 bottom); with any
// other code the art is transformed in the screen plane. The pin is the anchor point, or the middle of the
// selection while the anchor point is unset. Reference points and always-copy are not used inside. A rotation
// by nothing and a scale of 100 % both ways do nothing (and return false) unless they copy.
bool rotateSelectionInPlane(int plane, double angle, bool copy, const Projection& projection,
                            const PlaneSettings& settings, hdi::core::ArtboardPoint anchorPoint);
// Shears by amount (strictly between -90 and 90, not 0) along the axis angle of the flat drawing, with the
// current projection of the settings, or the auxiliary one when the tools use it.
bool shearSelectionInPlane(int plane, double amount, double axisAngle, bool copy, const PlaneSettings& settings,
                           hdi::core::ArtboardPoint anchorPoint);
// Scales by sx horizontally and sy vertically in the flat drawing; factors of 0 or not numbers do nothing.
bool scaleSelectionInPlane(int plane, double sx, double sy, bool copy, const Projection& projection,
                           const PlaneSettings& settings, hdi::core::ArtboardPoint anchorPoint);

// Shears one art about the pin through rotations and scalings (see shear.h).
void shearArt(hdi::core::Art art, double amount, double axisAngle, hdi::core::ArtboardPoint pin);

}  // namespace qor
