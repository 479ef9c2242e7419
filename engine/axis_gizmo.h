#pragma once
// The axis gizmo of the current transformation object: a line through the object's anchor along the model
// axis the Transformations panel edits, as the object's projection draws it, and the ring a circle about that
// axis makes when the axis leans far enough out of the screen. Built into qor::Plugin's six gizmo lists
// (qor::Plugin::buildAxisGizmo), which the plug-in's annotator draws.

#include "platform/framework/art.h"
#include "platform/values/point.h"
#include "platform/values/segpoint.h"

#include <array>

namespace qor {

// What the gizmo needs of the current transformation object: its plug-in art and the two offsets of its
// record (artboard vectors from the centre of its source art).
struct GizmoObject {
    hdi::core::Art art;
    hdi::core::ArtboardPoint anchorOffset;
    hdi::core::ArtboardPoint moveOffset;
};

// Handle length of a quarter circle, per radius.
inline constexpr double kGizmoKappa = 0.5522847498307935;
// An axis that leans out of the screen by no more than this (degrees) gets no ring.
inline constexpr double kGizmoRingMinTilt = 2;
// The ring's radius and the half-length of an unforeshortened axis line, per pixel of screen height.
inline constexpr double kGizmoSizePerScreenHeight = 0.1;

// The unit circle the rings are made from: a closed loop of four cubic arcs, the fifth point repeating the first.
std::array<hdi::core::SegPoint, 5> gizmoUnitCircle();

}  // namespace qor
