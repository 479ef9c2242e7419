// What the fourteen tools share: selecting and deselecting, the face code and its Alt cycle, the face cube
// beside the cursor, the press that starts a gesture and the steps that end it.

#include "tools/tool_frame.h"

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "tools/face_code.h"
#include "tools/shape_tools.h"
#include "tools/tool_events.h"
#include "tools/tool_frame_state.h"

#include "platform/framework/alerts.h"
#include "platform/framework/annotation.h"
#include "platform/framework/current_document.h"

#include <algorithm>

namespace qor {

namespace {
bool usesCrossCursor(Plugin::ToolIndex tool) { return tool == Plugin::kZoneTool || tool == Plugin::kAuxAxisTool; }

// These tools start from an unset anchor at each select. The transform tools fill an unset anchor
// from the selection and leave a set one alone, so an anchor left by another tool would otherwise
// stay in use.
bool keepsAnchor(Plugin::ToolIndex tool) {
    switch (tool) {
    case Plugin::kRectTool:
    case Plugin::kEllipseTool:
    case Plugin::kScaleTool:
    case Plugin::kRotateTool:
    case Plugin::kShearTool:
    case Plugin::kMeasureTool:
        return true;
    default:
        return false;
    }
}

// Asked by both pressTool and endGesture: a tool named here has its reference points held off at
// the press and given back at the end, so both must go by the same answer.
bool switchesRefPtsOff(Plugin::ToolIndex tool) {
    return tool == Plugin::kRectTool || tool == Plugin::kEllipseTool;
}

// Redraw at the Alt release itself; the transform tools redraw at the end of their hover.
bool redrawsOnAltRelease(Plugin::ToolIndex tool) { return switchesRefPtsOff(tool) || tool == Plugin::kArcTool; }

// The deselect variants: what each does beyond the common steps.
struct DeselectVariant {
    bool clearsToolNumber;
    // False gives the cross cursor, not the one that was there before.
    bool arrowCursor;
    bool redraws;
    bool forgetsHitArt;
    bool dropsKeys;
};
// The initialisers are positional, in the order of the fields above, so a field added or moved
// there shifts the meaning of these rows.
constexpr DeselectVariant kQorDeselect{true, false, false, false, true};
constexpr DeselectVariant kFastenerDeselect{true, false, false, true, true};
constexpr DeselectVariant kRectDeselect{true, false, true, false, true};
constexpr DeselectVariant kEllipseDeselect{true, false, true, false, true};
// The one variant that leaves the arrow cursor. Like Shear it does not touch the drag keys here;
// endGesture drops them.
constexpr DeselectVariant kArcDeselect{true, true, true, true, false};
constexpr DeselectVariant kShearDeselect{true, false, true, false, false};

void deselectTool(Plugin& p, const DeselectVariant& v) {
    if (v.clearsToolNumber) p.currentToolNumber = 0;
    p.cursors[v.arrowCursor ? kArrowCursor : kCrossCursor].makeCurrent();
    if (v.redraws) hdi::core::annotation::invalidateAll();
    if (v.forgetsHitArt) p.toolFrame.hitArt = hdi::core::Art();
    // The arrow keys stay only with a stepping field that has the focus.
    if (v.dropsKeys) p.unregisterDragKeys();
    // During deselect the host's current tool is still the one being put away.
    const bool keepsAnnotator = p.tools[Plugin::kQorTool].isSelected() || p.tools[Plugin::kZoneTool].isSelected() ||
                                p.tools[Plugin::kExtrudeTool].isSelected();
    if (gGlobals.useRefPts || gGlobals.alwaysShowRefPts || keepsAnnotator)
        p.annotator.activate();
    else
        p.annotator.deactivate();
}
}  // namespace

Plugin::ToolIndex Plugin::toolIndexOf(std::int16_t number) const {
    // A deselect leaves 0 in currentToolNumber, so 0 is ruled out before the search; otherwise it
    // would match a slot that holds 0.
    if (number == 0 || number == hdi::core::kNoToolNumber) return kToolCount;
    for (std::size_t i = 0; i < kToolCount; ++i)
        if (toolNumbers[i] == number) return static_cast<ToolIndex>(i);
    // kToolCount means no tool and lies one past the last slot, so a caller checks for it before
    // using the result as an index.
    return kToolCount;
}

void selectTool(Plugin& p, Plugin::ToolIndex tool) {
    p.cursors[usesCrossCursor(tool) ? kCrossCursor : kCursIso].makeCurrent();
    p.annotator.activate();
    p.currentToolNumber = p.toolNumbers[tool];
    if (keepsAnchor(tool)) {
        // 0 also withdraws an anchor set by a click, which the transform tools mark with 1.
        gGlobals.toolState = 0;
        gGlobals.anchorPoint = hdi::core::kUnsetPoint;
    }
    if (tool == Plugin::kAuxAxisTool || tool == Plugin::kArcTool) gGlobals.toolState = 0;
    if (tool == Plugin::kMeasureTool) p.toolFrame.measureAxis = 0;
    if (tool == Plugin::kArcTool) {
        p.toolFrame.hitArt = hdi::core::Art();
        gGlobals.tangentAngle = hdi::core::Angle::radians(0);
    }
    p.faceCode = faceCodeOnSelect(tool, p.faceCode);
    // Were the latch left false by the previous tool, the first hover with Alt up would count as a
    // release and step the face.
    p.toolFrame.altLatch = true;
    p.toolFrame.hintReadout.clear();
    gGlobals.clearInteractionFlags();
    gGlobals.loadHelpColor();
}

bool trackFace(Plugin& p, Plugin::ToolIndex tool) {
    readModifiers();
    // Tools without a face cycle still get fresh modifiers, but their latch, face code and cube
    // are left alone.
    if (!cyclesFace(tool)) return false;
    const std::int32_t before = p.faceCode;
    ToolFrameState& t = p.toolFrame;
    if (gGlobals.altKey) {
        // An Alt press only opens the latch; the face stays. The first event with Alt up finds the
        // latch false, sets it and steps the face once, and later events find it true and do
        // nothing. The step therefore waits for the next event after the release.
        t.altLatch = false;
    } else if (!t.altLatch) {
        t.altLatch = true;
        if (redrawsOnAltRelease(tool)) hdi::core::annotation::invalidateAll();
        p.faceCode = faceAfterAltRelease(p.faceCode);
    }
    // Comes after the Alt step so that it overrides it: from face 4 an Alt release steps away and
    // is put back to 4, and the result is false because nothing changed in the end.
    if (gGlobals.useAuxProjectionForTools && tool != Plugin::kShearTool) p.faceCode = 4;
    if (tool == Plugin::kShearTool)
        t.faceIconId = 0;
    else
        showFaceCube(p);
    return p.faceCode != before;
}

void showFaceCube(Plugin& p) {
    p.toolFrame.faceIconId = gGlobals.useAuxProjectionForTools ? 0 : faceCubeImage(p.faceCode, viewFromBelow());
}

void pressTool(Plugin& p, Plugin::ToolIndex tool) {
    // Held before anything else in the press, so that a refusal told by a later step already falls
    // under the once-only rule.
    holdRefusals(p);
    readModifiers();
    const hdi::core::ArtboardPoint at = snappedPoint(toolPointer(p), snapTolerance(), -1);
    // All three points start equal, so a release with no drag event between measures no distance
    // and counts as a click.
    gGlobals.hitPoint = gGlobals.downPoint = gGlobals.currentPoint = at;
    // The transform tools' drags turn both flags round, and their mouse up repeats the
    // transformation only when dragged is set. A press without a drag thus changes no art.
    gGlobals.dragged = false;
    gGlobals.mouseDown = true;
    if (tool != Plugin::kZoneTool && tool != Plugin::kAuxAxisTool) p.registerDragKeys();
    if (tool == Plugin::kMeasureTool || tool == Plugin::kFastenerTool) p.registerArrowKeys();
    if (switchesRefPtsOff(tool)) holdRefPtsOff(p);
}

// Ends every gesture the same way: back to idle, so nothing is left that stops actions being recorded.
void endGesture(Plugin& p, Plugin::ToolIndex tool) {
    // May run without a pressTool before it: the transform tools skip the press when nothing is
    // selected, yet their mouse up still ends the gesture. Each step here has to be harmless when
    // there is nothing to undo, and so does dropping the drag keys twice.
    releaseRefusals(p);
    gGlobals.clearInteractionFlags();
    p.unregisterDragKeys();
    // Written after the drag keys are dropped, so the settings are final by then.
    keepSettingsChangedByKeys(p);
    p.cursors[usesCrossCursor(tool) ? kCrossCursor : kCursIso].makeCurrent();
    if (cyclesFace(tool)) p.toolFrame.altLatch = true;
    if (switchesRefPtsOff(tool)) giveRefPtsBack(p);
}

void holdRefusals(Plugin& p) {
    p.toolFrame.holdingRefusals = true;
    // Starting from an empty list lets a refusal told in an earlier gesture be told again in this
    // one.
    p.toolFrame.refusalsTold.clear();
}

void releaseRefusals(Plugin& p) {
    p.toolFrame.holdingRefusals = false;
    p.toolFrame.refusalsTold.clear();
}

void Plugin::tellRefusal(const std::string& text) {
    ToolFrameState& t = toolFrame;
    if (t.holdingRefusals) {
        // Compared by the whole text, so two messages that differ in a single character are both
        // shown. Outside a gesture the list is not consulted and every refusal raises an alert.
        if (std::find(t.refusalsTold.begin(), t.refusalsTold.end(), text) != t.refusalsTold.end()) return;
        t.refusalsTold.push_back(text);
    }
    hdi::core::showAlert(text);
}

void holdRefPtsOff(Plugin&) { gGlobals.holdRefPtsOff(); }

void giveRefPtsBack(Plugin&) { gGlobals.giveRefPtsBack(); }

// Belongs after endGesture, which sets the latch again for the face tools and would cancel the
// pending step. With the latch open, the next trackFace with Alt up applies faceAfterAltRelease to
// the stepped-back code.
void keepFaceAfterAltDrag(Plugin& p) {
    p.faceCode = faceBeforeAltRelease(p.faceCode);
    p.toolFrame.altLatch = false;
}

// ---- the select callbacks of the fourteen tools -----------------------------------------------------

void Plugin::onQorToolSelect() { selectTool(*this, kQorTool); }
void Plugin::onLineToolSelect() { selectTool(*this, kLineTool); }
void Plugin::onFastenerToolSelect() { selectTool(*this, kFastenerTool); }
void Plugin::onTangentToolSelect() { selectTool(*this, kTangentTool); }
void Plugin::onExtrudeToolSelect() { selectTool(*this, kExtrudeTool); }
void Plugin::onMeasureToolSelect() {
    selectTool(*this, kMeasureTool);
    // Follows selectTool so that the readout is built from the axis and anchor just reset.
    updateMeasureInfo(false);
}
void Plugin::onRectToolSelect() { selectTool(*this, kRectTool); }
void Plugin::onEllipseToolSelect() { selectTool(*this, kEllipseTool); }
void Plugin::onArcToolSelect() { selectTool(*this, kArcTool); }
void Plugin::onScaleToolSelect() { selectTool(*this, kScaleTool); }
void Plugin::onRotateToolSelect() { selectTool(*this, kRotateTool); }
void Plugin::onShearToolSelect() { selectTool(*this, kShearTool); }
void Plugin::onAuxAxisToolSelect() { selectTool(*this, kAuxAxisTool); }
void Plugin::onZoneToolSelect() { selectTool(*this, kZoneTool); }

// ---- the six deselect callbacks ------------------------------------------------------------------------

void Plugin::onQorToolDeselect() { deselectTool(*this, kQorDeselect); }
void Plugin::onFastenerToolDeselect() { deselectTool(*this, kFastenerDeselect); }
void Plugin::onRectToolDeselect() { deselectTool(*this, kRectDeselect); }
void Plugin::onEllipseToolDeselect() { deselectTool(*this, kEllipseDeselect); }
void Plugin::onArcToolDeselect() { deselectTool(*this, kArcDeselect); }
void Plugin::onShearToolDeselect() { deselectTool(*this, kShearDeselect); }

// ---- the Rectangle and Ellipse tools' frame part (their hint, drag and release: tools/shape_tools.cpp) ---

void Plugin::onRectToolTrackCursor() {
    // The face and its cube are settled first, so trackShapeTool works with the current face code.
    // The result can be ignored because trackFace itself asks for the redraw at the Alt release.
    trackFace(*this, kRectTool);
    trackShapeTool(*this, kRectTool);
}
void Plugin::onRectToolMouseDown() { pressTool(*this, kRectTool); }
void Plugin::onEllipseToolTrackCursor() {
    trackFace(*this, kEllipseTool);
    trackShapeTool(*this, kEllipseTool);
}
void Plugin::onEllipseToolMouseDown() { pressTool(*this, kEllipseTool); }

// ---- the Fastener tool: the frame's common steps around its own ----------------------------------------

void Plugin::onFastenerToolTrackCursor() {
    readModifiers();
    trackFastenerTool();
}
void Plugin::onFastenerToolMouseDown() {
    // The common press comes first, so the tool's own part finds the snapped press point and the
    // gesture flags in place.
    pressTool(*this, kFastenerTool);
    fastenerToolMouseDown();
}
void Plugin::onFastenerToolDrag() {
    readModifiers();
    // The drag follows the raw pointer; only the press and the release point are snapped.
    gGlobals.currentPoint = toolPointer(*this);
    hdi::core::annotation::invalidateAll();
    fastenerToolDrag();
}
void Plugin::onFastenerToolMouseUp() {
    // Runs before endGesture, while the flags, keys and held refusals of the gesture still stand.
    // upPoint is set only afterwards, so during this call it does not yet hold this release.
    fastenerToolMouseUp();
    gGlobals.upPoint = snappedPoint(toolPointer(*this), snapTolerance(), -1);
    endGesture(*this, kFastenerTool);
}

}  // namespace qor
