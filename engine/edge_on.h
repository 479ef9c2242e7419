#pragma once
// A face the view shows edge-on, and a direction that lies in a face: one rule with one tolerance, asked by
// every command that makes art on a face or changes art within one (the drawing tools and their dialogs, the
// in-plane transforms, the Axonometric Move, the Measure tool, the extrusions). A face so seen has no flat
// drawing to show: such a command refuses with its message and changes nothing.

#include "geometry/projection.h"
#include "platform/values/angle.h"
#include "platform/values/point.h"

#include <string>
#include <string_view>

namespace qor {

// How small a flat length may show and still count: the sine of a ten-thousandth of a degree, the finest step
// an angle is shown in. A face seen within that of edge-on is edge-on; a direction within that of a face lies
// in it.
inline constexpr double kEdgeOnTolerance = 1.7453292519943295e-6;

// Whether the view shows the face of a plane code (flattening 1..6 or projecting 7..12) edge-on: its map takes
// some flat direction to (almost) nothing. False for the codes of no face.
bool seesFaceEdgeOn(int plane, const Projection& projection);

// Whether a flat shift shows as (almost) nothing once a face's map has taken it: it runs along the line of sight.
bool showsAsNothing(hdi::core::ArtboardPoint flat, hdi::core::ArtboardPoint shown);

// "Cannot <verb> art on this face using this projection."
std::string edgeOnRefusal(std::string_view verb);

// Whether the depth axis (Z) of `along` lies in the left face of `face`: a view whose left face is the face art
// lies on (as the art's projection tag gives it). Extruded along it, the art makes a solid of no depth.
bool liesInFace(const Projection& along, const Projection& face);

// Whether a free direction, drawn on the page at `drawn`, lies in the left face of `face`. A free direction is
// no axis of the view: the extrusion moves the art along it on the page, a direction seen obliquely that holds
// no depth of its own. It lies in the face only where the page shows it along one of the face's own two axes,
// and not along the face's depth axis too (a level view draws a side face's depth axis level with one of its
// own), which would read it as running out of the face.
bool freeDirectionLiesInFace(hdi::core::Angle drawn, const Projection& face);

// Whether extruding the selection along the depth axis of `along` would make a solid of no depth of some art:
// a path or compound path whose projection tag (its own or its container's) gives a face that holds the axis.
// `free`: the depth axis stands for a free direction (a turn that draws it as asked), judged as such. Art
// without a tag tells nothing; tags are only read, a stale one is left for the extrusion to drop.
bool extrusionLiesInSelectedFace(const Projection& along, bool free);
inline constexpr const char* kExtrudeInOwnFace = "Cannot extrude art along a direction that lies in its own face.";

}  // namespace qor
