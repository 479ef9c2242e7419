#pragma once
// What projecting, flattening and the in-plane commands read of the plug-in's settings. The plug-in fills
// it from its global settings for each command; the commands never change the settings themselves.

#include "core/operation_params.h"
#include "geometry/projection.h"
#include "platform/framework/art.h"
#include "platform/values/point.h"

#include <functional>
#include <optional>
#include <string>

namespace qor {

// The common reference points: the axonometric one and the ortho one of each face.
struct CommonReferencePoints {
    hdi::core::ArtboardPoint axonometric = hdi::core::kUnsetPoint;
    hdi::core::ArtboardPoint topLeft = hdi::core::kUnsetPoint;
    hdi::core::ArtboardPoint topRight = hdi::core::kUnsetPoint;
    hdi::core::ArtboardPoint left = hdi::core::kUnsetPoint;
    hdi::core::ArtboardPoint right = hdi::core::kUnsetPoint;
    hdi::core::ArtboardPoint bottomLeft = hdi::core::kUnsetPoint;
    hdi::core::ArtboardPoint bottomRight = hdi::core::kUnsetPoint;

    // The ortho point of face 1..6 (top left, top right, left, right, bottom left, bottom right);
    // unset for other numbers.
    hdi::core::ArtboardPoint face(int face) const;
};

struct PlaneSettings {
    bool useRefPts = false;       // "useRefPts": pin and move art by the common reference points
    bool copyArt = false;         // "copyArt": always project copies
    bool rotateEllipses = false;  // turn ellipses so that their anchors meet the axes
    bool useAuxProjectionForTools = false;
    CommonReferencePoints refPoints;
    Projection currentProjection;
    Projection workingProjection;  // used by the freeform plane
    Projection auxProjection;      // tags of the auxiliary plane
    // A projection placed as a recording says, in place of the reference points: about its pin (unset: the
    // pin given), moved onto its landing (unset: not moved).
    std::optional<ProjectionPlacement> placement;
    // Whether projecting refuses a result beyond the artboard's bound; off inside a command that checked
    // its own result and flattens only on the way.
    bool checkReach = true;
    // Tells the user why a command refused (a result beyond the artboard's bound); unset: an alert.
    std::function<void(const std::string&)> tellRefusal;
    // Projects a transformation object (art, plane, projection, and the pin and landing the other art of the
    // command takes, so that the object lands with it); unset: such objects are left alone.
    std::function<void(const hdi::core::Art&, int, const Projection&, ProjectionPlacement)> projectTransformationObject;
    // The box round a transformation object (its result and source) as projecting it (art, plane, projection,
    // placement) and rebuilding it will leave it; nothing is changed. Unset or none: the host's box of it mapped.
    std::function<std::optional<hdi::core::ArtboardRect>(const hdi::core::Art&, int, const Projection&,
                                                         ProjectionPlacement)>
        projectedObjectBox;
};

}  // namespace qor

namespace qor {

// The settings as the plug-in's global settings hold them now; transformation objects go to the plug-in.
PlaneSettings planeSettingsFromGlobals();

}  // namespace qor
