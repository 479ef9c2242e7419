// What the fourteen tools share: selecting and deselecting, the face code and its Alt cycle, the gesture
// flags, click versus drag, the double click of the transform tools and the face cube beside the cursor.

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "tools/face_code.h"
#include "tools/shape_tools.h"
#include "tools/tool_events.h"

#include "platform/framework/annotation.h"
#include "platform/framework/current_document.h"

namespace qor {

namespace {
bool usesCrossCursor(Plugin::ToolIndex tool) { return tool == Plugin::kZoneTool || tool == Plugin::kAuxAxisTool; }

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

bool switchesRefPtsOff(Plugin::ToolIndex tool) {
    return tool == Plugin::kRectTool || tool == Plugin::kEllipseTool;
}

bool tiltIsNegative() { return gGlobals.currentProjection.tilt < 0; }

// The deselect variants: what each does beyond the common steps.
struct DeselectVariant {
    bool clearsToolNumber;
    bool arrowCursor;
    bool redraws;
    bool forgetsHitArt;
    bool dropsKeys;
};
constexpr DeselectVariant kQorDeselect{true, false, false, false, true};
constexpr DeselectVariant kFastenerDeselect{true, false, false, true, true};
constexpr DeselectVariant kRectDeselect{true, false, true, false, true};
constexpr DeselectVariant kEllipseDeselect{true, false, true, false, true};
constexpr DeselectVariant kArcDeselect{true, true, true, true, false};
constexpr DeselectVariant kShearDeselect{true, false, true, false, false};
}  // namespace

Plugin::ToolIndex Plugin::toolIndexOf(std::int16_t number) const {
    if (number == 0 || number == hdi::core::kNoToolNumber) return kToolCount;
    for (std::size_t i = 0; i < kToolCount; ++i)
        if (toolNumbers[i] == number) return static_cast<ToolIndex>(i);
    return kToolCount;
}

namespace {

void selectTool(Plugin& p, Plugin::ToolIndex tool) {
    p.cursors[usesCrossCursor(tool) ? kCrossCursor : kCursIso].makeCurrent();
    p.annotator.activate();
    p.currentToolNumber = p.toolNumbers[tool];
    if (keepsAnchor(tool)) {
        gGlobals.toolState = 0;
        gGlobals.anchorPoint = hdi::core::kUnsetPoint;
    }
    if (tool == Plugin::kAuxAxisTool) gGlobals.toolState = 0;
    if (tool == Plugin::kMeasureTool) p.toolFrame.measureAxis = 0;
    p.faceCode = faceCodeOnSelect(tool, p.faceCode);
    p.toolFrame.altLatch = true;
    gGlobals.clearInteractionFlags();
    gGlobals.loadHelpColor();
}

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

// The Alt cycle and face cube of the face tools while hovering.
void trackFace(Plugin& p, Plugin::ToolIndex tool) {
    ToolFrameState& t = p.toolFrame;
    if (gGlobals.altKey) {
        t.altLatch = false;
    } else if (!t.altLatch) {
        t.altLatch = true;
        if (switchesRefPtsOff(tool)) hdi::core::annotation::invalidateAll();
        p.faceCode = faceAfterAltRelease(p.faceCode);
    }
    if (gGlobals.useAuxProjectionForTools) {
        if (tool != Plugin::kShearTool) p.faceCode = 4;
        t.faceIconId = 0;
    } else {
        t.faceIconId = faceCubeImage(p.faceCode, tiltIsNegative());
    }
}

void trackTool(Plugin& p, Plugin::ToolIndex tool) {
    readModifiers();
    if (cyclesFace(tool)) trackFace(p, tool);
}

void toolMouseDown(Plugin& p, Plugin::ToolIndex tool) {
    readModifiers();
    const hdi::core::ArtboardPoint at = snappedPoint(toolPointer(p), gGlobals.snapDist, -1);
    gGlobals.hitPoint = gGlobals.downPoint = gGlobals.currentPoint = at;
    gGlobals.dragged = false;
    gGlobals.mouseDown = true;
    if (tool != Plugin::kZoneTool && tool != Plugin::kAuxAxisTool) p.registerDragKeys();
    if (tool == Plugin::kMeasureTool || tool == Plugin::kFastenerTool) p.registerArrowKeys();
    if (switchesRefPtsOff(tool)) {
        p.savedRefPtsState = gGlobals.useRefPts;
        gGlobals.useRefPts = false;
        p.toolFrame.refPtsSuspended = true;
    }
}

void toolDrag(Plugin& p, Plugin::ToolIndex tool) {
    readModifiers();
    gGlobals.dragged = true;
    gGlobals.mouseDown = false;
    gGlobals.currentPoint = toolPointer(p);
    if (cyclesFace(tool) && !gGlobals.useAuxProjectionForTools)
        p.toolFrame.faceIconId = faceCubeImage(p.faceCode, tiltIsNegative());
    hdi::core::annotation::invalidateAll();
}

// Ends every gesture the same way: back to idle, so nothing is left that stops actions being recorded.
void endGesture(Plugin& p, Plugin::ToolIndex tool) {
    gGlobals.clearInteractionFlags();
    p.unregisterDragKeys();
    keepSettingsChangedByKeys(p);
    p.cursors[usesCrossCursor(tool) ? kCrossCursor : kCursIso].makeCurrent();
    if (cyclesFace(tool)) p.toolFrame.altLatch = true;
    if (switchesRefPtsOff(tool)) {
        gGlobals.useRefPts = p.savedRefPtsState;
        p.toolFrame.refPtsSuspended = false;
    }
}

void toolMouseUp(Plugin& p, Plugin::ToolIndex tool) {
    gGlobals.upPoint = snappedPoint(toolPointer(p), gGlobals.snapDist, -1);
    endGesture(p, tool);
}

}  // namespace

void Plugin::onQorToolSelect() { selectTool(*this, kQorTool); }

// The Rectangle and Ellipse tools: the frame's select, press and face cycle; their hint, drag and release are
// in tools/shape_tools.cpp.
void Plugin::onRectToolSelect() { selectTool(*this, kRectTool); }
void Plugin::onRectToolTrackCursor() {
    trackTool(*this, kRectTool);
    trackShapeTool(*this, kRectTool);
}
void Plugin::onRectToolMouseDown() { toolMouseDown(*this, kRectTool); }
void Plugin::onEllipseToolSelect() { selectTool(*this, kEllipseTool); }
void Plugin::onEllipseToolTrackCursor() {
    trackTool(*this, kEllipseTool);
    trackShapeTool(*this, kEllipseTool);
}
void Plugin::onEllipseToolMouseDown() { toolMouseDown(*this, kEllipseTool); }
void Plugin::onZoneToolSelect() { selectTool(*this, kZoneTool); }
// The Auxiliary Axis tool's own events are in aux_axis_tool.cpp.
void Plugin::onAuxAxisToolSelect() { selectTool(*this, kAuxAxisTool); }
void Plugin::onMeasureToolSelect() {
    selectTool(*this, kMeasureTool);
    updateMeasureInfo(false);
}

// The Fastener tool: the frame's common steps around its own.
void Plugin::onFastenerToolSelect() { selectTool(*this, kFastenerTool); }
void Plugin::onFastenerToolTrackCursor() {
    trackTool(*this, kFastenerTool);
    trackFastenerTool();
}
void Plugin::onFastenerToolMouseDown() {
    toolMouseDown(*this, kFastenerTool);
    fastenerToolMouseDown();
}
void Plugin::onFastenerToolDrag() {
    toolDrag(*this, kFastenerTool);
    fastenerToolDrag();
}
void Plugin::onFastenerToolMouseUp() {
    fastenerToolMouseUp();
    toolMouseUp(*this, kFastenerTool);
}

void Plugin::onQorToolDeselect() { deselectTool(*this, kQorDeselect); }
void Plugin::onFastenerToolDeselect() { deselectTool(*this, kFastenerDeselect); }
void Plugin::onRectToolDeselect() { deselectTool(*this, kRectDeselect); }
void Plugin::onEllipseToolDeselect() { deselectTool(*this, kEllipseDeselect); }
void Plugin::onArcToolDeselect() { deselectTool(*this, kArcDeselect); }
void Plugin::onShearToolDeselect() { deselectTool(*this, kShearDeselect); }

}  // namespace qor
