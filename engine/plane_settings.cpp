/*
 * Copies the global settings into a PlaneSettings value, so a command works from a snapshot, while
 * the callbacks look up gPlugin each time they run. Placement and checkReach keep their defaults,
 * for the caller to change.
 */
#include "engine/plane_settings.h"

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"

#include "platform/framework/alerts.h"

namespace qor {

PlaneSettings planeSettingsFromGlobals() {
    const mvGlobals& g = gGlobals;
    PlaneSettings s;
    s.useRefPts = g.useRefPts;
    s.copyArt = g.copyArt;
    s.rotateEllipses = g.rotateEllipses;
    s.useAuxProjectionForTools = g.useAuxProjectionForTools;
    // Filled by position, so the order must match CommonReferencePoints: the axonometric point,
    // then faces 1 to 6.
    s.refPoints = {g.commonQorPt, g.commonTopLeftPt, g.commonTopRightPt, g.commonLeftPt,
                   g.commonRightPt, g.commonBottomLeftPt, g.commonBottomRightPt};
    s.currentProjection = g.currentProjection;
    s.workingProjection = g.workingProjection;
    s.auxProjection = g.auxProjection;
    s.tellRefusal = [](const std::string& text) {
        if (gPlugin) gPlugin->tellRefusal(text);
        else hdi::core::showAlert(text);
    };
    s.projectTransformationObject = [](const hdi::core::Art& art, int plane, const Projection& projection,
                                       ProjectionPlacement placed) {
        if (gPlugin) gPlugin->projectTransformationObject(art, plane, projection, placed);
    };
    s.projectedObjectBox = [](const hdi::core::Art& art, int plane, const Projection& projection,
                              ProjectionPlacement placed) -> std::optional<hdi::core::ArtboardRect> {
        // None is a valid answer: flattenedBox then goes on to measure the art by its other means.
        if (!gPlugin) return std::nullopt;
        return gPlugin->projectedObjectBox(art, plane, projection, placed);
    };
    return s;
}

}  // namespace qor
