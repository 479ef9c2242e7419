// Projecting flat art onto a face of the view and flattening it back, from the four face buttons (shared
// by the Projection panel and the control bar) and from the twelve menu commands. The engine does the
// work; these handlers choose the plane, the pin and the copy flag, refuse a view that cannot be
// flattened, and record the host action.

#include "core/global_settings.h"
#include "core/host_actions.h"
#include "core/plugin.h"
#include "geometry/plane_transform.h"
#include "geometry/plane_type.h"
#include "engine/projection_for_view.h"
#include "engine/plane_settings.h"
#include "engine/project_art.h"
#include "engine/selection.h"
#include "platform/framework/alerts.h"
#include "platform/framework/illustrator.h"

#include <vector>

namespace qor {

namespace {

using hdi::core::Angle;
using hdi::core::ArtboardPoint;
using CommonPoint = ArtboardPoint mvGlobals::*;

constexpr const char* kCannotFlatten = "Cannot flatten art using this projection";

// The depth direction of a face, along which its projected art is extruded.
enum class Depth { Y, X, ZFacingLeft };

Angle depthDirection(Depth d, const Projection& p) {
    switch (d) {
        case Depth::Y: return p.yAxis;
        case Depth::X: return p.xAxis;
        case Depth::ZFacingLeft: {
            const Angle z = p.zAxis.normalized();
            const double deg = z.asDegrees();
            return deg >= 90 && deg <= 270 ? z : (z + Angle::degrees(180)).normalized();
        }
    }
    return p.zAxis;
}

struct FaceButton {
    int flattenAbove, flattenBelow;  // by the sign of the view's tilt
    int projectAbove, projectBelow;
    CommonPoint commonAbove, commonBelow;
};

constexpr FaceButton kTopLeftButton{OrthoTopLeft, OrthoBottomLeft, TopLeft, BottomLeft,
                                    &mvGlobals::commonTopLeftPt, &mvGlobals::commonBottomLeftPt};
constexpr FaceButton kTopRightButton{OrthoTopRight, OrthoBottomRight, TopRight, BottomRight,
                                     &mvGlobals::commonTopRightPt, &mvGlobals::commonBottomRightPt};
constexpr FaceButton kLeftButton{OrthoLeft, OrthoLeft, Left, Left, &mvGlobals::commonLeftPt, &mvGlobals::commonLeftPt};
constexpr FaceButton kRightButton{OrthoRight, OrthoRight, Right, Right,
                                  &mvGlobals::commonRightPt, &mvGlobals::commonRightPt};

void readModifierKeys() {
    const std::uint32_t keys = hdi::core::Illustrator::modifierKeys();
    gGlobals.shiftKey = (keys & hdi::core::kShiftKey) != 0;
    gGlobals.altKey = (keys & hdi::core::kAltKey) != 0;
    // The tools read Ctrl from either flag.
    gGlobals.ctrlKey = gGlobals.commandKey = (keys & hdi::core::kCtrlKey) != 0;
}


// The face buttons' depth along which a face's projected art gets the draw settings.
Depth depthOfPlane(int plane) {
    switch (plane) {
        case Left: return Depth::ZFacingLeft;
        case Right: return Depth::X;
        default: return Depth::Y;
    }
}

// Projects or flattens the selection, with the draw settings applied after when `styled`, and records the
// action: also with nothing selected, naming the face asked for, so that the action acts on whatever is
// selected when it is played; a projection the engine refused (the art would collapse or leave the artboard)
// is not recorded. True when the art was projected.
bool projectAndRecord(Plugin& plugin, int plane, bool copy, ArtboardPoint pin, const Projection& p, bool styled) {
    OperationParams& op = plugin.operationParams;
    if (!documentHasSelection()) {
        op.planeType = plane;
        op.duplicate = copy || gGlobals.copyArt;
        op.projectPlacement = projectionPlacement(plane, pin, planeSettingsFromGlobals());
        op.drawSettingsApplied = styled;
        plugin.recordAction(kProjectAction);
        return false;
    }
    if (!plugin.projectSelection(plane, copy, pin, p)) return false;
    if (styled) plugin.applyDrawSettingsToProjected(plane);
    plugin.recordAction(kProjectAction);
    return true;
}

void runFaceButton(Plugin& plugin, const FaceButton& b) {
    readModifierKeys();
    const Projection p = gGlobals.currentProjection;
    const bool above = p.viewTilt >= 0;
    ArtboardPoint pin = hdi::core::kUnsetPoint;
    if (gGlobals.shiftKey) {
        const int plane = above ? b.flattenAbove : b.flattenBelow;
        if (cannotFlattenFrom(plane, p)) {
            hdi::core::showAlert(kCannotFlatten);
            return;
        }
        if (gGlobals.useRefPts) pin = gGlobals.commonQorPt;
        projectAndRecord(plugin, plane, gGlobals.altKey, pin, p, false);
    } else {
        const int plane = above ? b.projectAbove : b.projectBelow;
        if (gGlobals.useRefPts) pin = gGlobals.*(above ? b.commonAbove : b.commonBelow);
        // Art a refused projection left where it was keeps its strokes too.
        projectAndRecord(plugin, plane, gGlobals.altKey, pin, p, gGlobals.stylizeProjection);
    }
    hdi::core::Illustrator::focusDocumentWindow();
}

// The menu commands name their face: no modifier keys, no draw settings, no focus change.
void runMenuCommand(Plugin& plugin, int plane, CommonPoint common) {
    const Projection p = gGlobals.currentProjection;
    if (cannotFlattenFrom(plane, p)) {
        hdi::core::showAlert(kCannotFlatten);
        return;
    }
    const ArtboardPoint pin = gGlobals.useRefPts ? gGlobals.*common : hdi::core::kUnsetPoint;
    projectAndRecord(plugin, plane, gGlobals.copyArt, pin, p, false);
}

}  // namespace

void Plugin::applyDrawSettingsToProjected(int plane) {
    const Projection p = gGlobals.currentProjection;
    gGlobals.workingProjection = projectionForView(plane, Angle::degrees(0));
    // Asked for by the caller (a face button with the setting on, or its recording played): whatever the
    // setting holds now.
    const bool stylize = gGlobals.stylizeProjection;
    gGlobals.stylizeProjection = true;
    applyDrawSettingsToSelection(depthDirection(depthOfPlane(plane), p), gGlobals.workingProjection);
    gGlobals.stylizeProjection = stylize;
    operationParams.drawSettingsApplied = true;
}

void Plugin::projectLeftButton() { runFaceButton(*this, kLeftButton); }
void Plugin::projectTopLeftButton() { runFaceButton(*this, kTopLeftButton); }
void Plugin::projectTopRightButton() { runFaceButton(*this, kTopRightButton); }
void Plugin::projectRightButton() { runFaceButton(*this, kRightButton); }

void Plugin::projectToLeft() { runMenuCommand(*this, Left, &mvGlobals::commonLeftPt); }
void Plugin::projectToRight() { runMenuCommand(*this, Right, &mvGlobals::commonRightPt); }
void Plugin::projectToTopLeft() { runMenuCommand(*this, TopLeft, &mvGlobals::commonTopLeftPt); }
void Plugin::projectToTopRight() { runMenuCommand(*this, TopRight, &mvGlobals::commonTopRightPt); }
void Plugin::projectToBottomLeft() { runMenuCommand(*this, BottomLeft, &mvGlobals::commonBottomLeftPt); }
void Plugin::projectToBottomRight() { runMenuCommand(*this, BottomRight, &mvGlobals::commonBottomRightPt); }
void Plugin::unprojectFromLeft() { runMenuCommand(*this, OrthoLeft, &mvGlobals::commonQorPt); }
void Plugin::unprojectFromRight() { runMenuCommand(*this, OrthoRight, &mvGlobals::commonQorPt); }
void Plugin::unprojectFromTopLeft() { runMenuCommand(*this, OrthoTopLeft, &mvGlobals::commonQorPt); }
void Plugin::unprojectFromTopRight() { runMenuCommand(*this, OrthoTopRight, &mvGlobals::commonQorPt); }
void Plugin::unprojectFromBottomLeft() { runMenuCommand(*this, OrthoBottomLeft, &mvGlobals::commonQorPt); }
void Plugin::unprojectFromBottomRight() { runMenuCommand(*this, OrthoBottomRight, &mvGlobals::commonQorPt); }

}  // namespace qor
