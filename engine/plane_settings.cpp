#include "engine/plane_settings.h"

#include "core/global_settings.h"

namespace qor {

PlaneSettings planeSettingsFromGlobals() {
    const mvGlobals& g = gGlobals;
    PlaneSettings s;
    s.useRefPts = g.useRefPts;
    s.copyArt = g.copyArt;
    s.rotateEllipses = g.rotateEllipses;
    s.useAuxProjectionForTools = g.useAuxProjectionForTools;
    s.refPoints = {g.commonQorPt, g.commonTopLeftPt, g.commonTopRightPt, g.commonLeftPt,
                   g.commonRightPt, g.commonBottomLeftPt, g.commonBottomRightPt};
    s.currentProjection = g.currentProjection;
    s.workingProjection = g.workingProjection;
    s.auxProjection = g.auxProjection;
    return s;
}

}  // namespace qor
