// The Rectangle and Ellipse tools. The select, the press and the hover's face cycle are the tool frame's;
// here are the hint, the drag and the release. Drags are provisional: the host takes back each drag event's
// shape before the next event and before the release, so every event builds the shape anew from the press,
// and the release builds the final one once more.

#include "tools/shape_tools.h"

#include "core/document_units.h"
#include "core/drawing_scale.h"
#include "core/field_values.h"
#include "core/global_settings.h"
#include "core/host_actions.h"
#include "core/measurement_format.h"
#include "core/plugin.h"
#include "engine/artboard_reach.h"
#include "engine/edge_on.h"
#include "engine/host_calls.h"
#include "engine/plane_settings.h"
#include "engine/plane_tag_projection.h"
#include "engine/project_art.h"
#include "engine/projection_for_view.h"
#include "engine/projection_tag.h"
#include "geometry/plane_type.h"
#include "tools/face_code.h"
#include "tools/face_drawing.h"
#include "tools/tool_events.h"
#include "tools/tool_frame.h"
#include "tools/tool_frame_state.h"

#include "platform/framework/annotation.h"
#include "platform/framework/current_document.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace qor {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;

ArtboardRect flatShapeRect(ArtboardPoint start, ArtboardPoint end, bool shift, bool alt) {
    if (shift) {
        const double dx = end.x - start.x, dy = end.y - start.y;
        const double side = std::max(std::fabs(dx), std::fabs(dy));
        // Quadrants counter-clockwise on screen from the positive x axis (y grows downward): 1 up right,
        // 2 up left, 3 down left, 4 down right.
        constexpr double kPi = std::numbers::pi;
        double a = std::atan2(-dy, dx);
        if (a < 0) a += 2 * kPi;
        const int quadrant = a < kPi / 2 ? 1 : a < kPi ? 2 : a < 3 * kPi / 2 ? 3 : 4;
        const double sx = quadrant == 1 || quadrant == 4 ? 1 : -1;
        const double sy = quadrant == 3 || quadrant == 4 ? 1 : -1;
        end = {start.x + sx * side, start.y + sy * side};
    }
    const ArtboardPoint from = alt ? ArtboardPoint{2 * start.x - end.x, 2 * start.y - end.y} : start;
    return {from.x, from.y, end.x, end.y};
}

namespace {

struct ShapeTool {
    const char* hintFirst;
    const char* hintLast;
    const char* bottomLine;
    bool rectangle;
    int action;
    const char* undoName;
    Plugin::NumericDialog dialog;
    const char* doing;  // in the message of a shape beyond the artboard's bound
};

constexpr ShapeTool kRectangleShape{"Drag to draw a rectangle on the indicated plane\nPress ",
                                   "\nClick to create rectangle or box numerically", "Creating Bottom face", true,
                                   kRectangleAction, "Qor Rectangle", Plugin::NumericDialog::Rectangle,
                                   "Creating the rectangle"};
constexpr ShapeTool kEllipseShape{"Drag to draw an ellipse on the indicated plane\nPress ",
                                 "\nClick to create ellipse or cylinder numerically", "Creating bottom face", false,
                                 kEllipseAction, "Qor Ellipse", Plugin::NumericDialog::Ellipse,
                                 "Creating the ellipse"};

const ShapeTool& shapeTool(Plugin::ToolIndex tool) { return tool == Plugin::kRectTool ? kRectangleShape : kEllipseShape; }

const char* faceLine(const ShapeTool& t, std::int32_t face) {
    if (face >= 1 && face <= 3) return "Creating right face";
    if (face >= 4 && face <= 6) return "Creating left face";
    return viewFromBelow() ? t.bottomLine : "Creating top face";
}

std::string lengthReadout(double points) { return scaledLengthText(points); }

bool finite(ArtboardPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// A drag along an edge of the face gives a shape with a side a length field holds as 0: no rectangle or ellipse,
// and one the dialogs and a played action could not make again. Nothing is drawn.
bool flatOnFace(const ArtboardRect& r) {
    const NumericField side = scaledLengthField(0, true, {}, {});
    return asShown(side, r.width()) == 0 || asShown(side, r.height()) == 0;
}

// One drag event, or the final pass of the release when the gesture flags are clear. The shape made, or none.
Art dragShape(Plugin& p, const ShapeTool& t) {
    p.cursors[kArrowCursor].makeCurrent();
    gGlobals.currentPoint = snappedPoint(toolPointer(p), snapTolerance(), -1);
    readModifiers();
    const Projection projection = gGlobals.useAuxProjectionForTools ? gGlobals.auxProjection : gGlobals.currentProjection;
    const ArtboardPoint start = gGlobals.downPoint;
    const int plane = faceProjectPlane(p.faceCode, viewFromBelow());
    const ArtboardPoint flatEnd = flattenOntoFace(gGlobals.currentPoint, start, plane, projection);
    ToolFrameState& frame = p.toolFrame;
    frame.hintText = faceLine(t, p.faceCode);
    showFaceCube(p);

    const ArtboardRect r = flatShapeRect(start, flatEnd, gGlobals.shiftKey, gGlobals.altKey);
    // A face seen edge-on would show the shape as a line: none is drawn, the readout says why and the release
    // tells it.
    const bool edgeOn = seesFaceEdgeOn(plane, projection);
    if (edgeOn) frame.hintText += "\n" + edgeOnRefusal("create");
    Art path;
    if (finite(flatEnd) && !edgeOn) {
        frame.hintText += "\n" + lengthReadout(r.width()) + "W x " + lengthReadout(r.height()) + "H";
        if (!flatOnFace(r)) path = t.rectangle ? Art::newRect(r) : Art::newEllipse(r.center(), r.width(), r.height());
    }
    const bool live = gGlobals.dragged || gGlobals.mouseDown;
    ArtboardRect flat;
    if (!path.isEmpty()) {
        flat = path.bounds();
        projectArt(path, plane, projection, start, true, planeSettingsFromGlobals());
        // A shape beyond the bound is taken back, the drag's preview as the release's (told once a gesture).
        if (!keepMadeArtOnArtboard({path}, t.doing, [&p](const std::string& text) { p.tellRefusal(text); }))
            path = Art();
    }
    if (!path.isEmpty()) {
        // Only a finished shape is kept as the last one: a drag that ends as a click must leave the dialog the
        // sizes of the shape drawn before, not those of the jitter.
        if (!live) {
            OperationParams& op = p.operationParams;
            (t.rectangle ? op.boxWidth : op.cylinderWidth) = flat.width();
            (t.rectangle ? op.boxHeight : op.cylinderHeight) = flat.height();
            (t.rectangle ? op.boxDepth : op.cylinderDepth) = 0;
            op.location = path.bounds().center();
            op.planeType = plane;
            op.shapeReversed = (r.width() < 0 ? 1 : 0) | (r.height() < 0 ? 2 : 0);
        }
    }
    if (live) {
        gGlobals.dragged = true;
        gGlobals.mouseDown = false;
        hdi::core::annotation::invalidateAll();
        return path;
    }
    gGlobals.lastDrawnArt = path;
    // The tag names the face the shape lies on, as projecting and the shape dialogs leave it: the extrusion
    // reads its face from it.
    if (!path.isEmpty())
        writeArtProjectionTag(path, tagProjectionForPlane(projection, plane, gGlobals.auxProjection), 0, true);
    if (edgeOn) p.tellRefusal(edgeOnRefusal("create"));
    return path;
}

// The draw settings on the shape just drawn on the face of p.faceCode, projected onto `view`.
void styleDrawnShape(Plugin& p, int view) {
    const Projection& current = gGlobals.useAuxProjectionForTools ? gGlobals.auxProjection : gGlobals.currentProjection;
    Angle direction = current.yAxis;
    if (p.faceCode >= 1 && p.faceCode <= 3)
        direction = current.xAxis;
    else if (p.faceCode >= 4 && p.faceCode <= 6)
        direction = current.zAxis + Angle::degrees(180);
    gGlobals.workingProjection = projectionForView(view, Angle::radians(0));
    const Projection working = gGlobals.workingProjection;
    gGlobals.lastDrawnArt =
        p.applyDrawSettingsToPath(gGlobals.lastDrawnArt, direction, false, working, gGlobals.extrudeApplyWt);
    if (!gGlobals.lastDrawnArt.isEmpty()) gGlobals.lastDrawnArt.select();
}

// What follows the final shape of a drag, and a drag's recording played: nothing else selected, the undo step
// named, the draw settings applied when asked (the result then selected), and the record of how it was made.
void finishDrawnShape(Plugin& p, const ShapeTool& t, int view, bool styled) {
    if (hdi::core::CurrentDocument* doc = hdi::core::currentDocument()) doc->deselectAll();
    setUndoRedoTexts(t.undoName);
    if (styled) styleDrawnShape(p, view);
    OperationParams& op = p.operationParams;
    op.shapeDragged = true;
    op.drawSettingsApplied = styled;
    p.recordAction(t.action);
}

void releaseShape(Plugin& p, Plugin::ToolIndex tool) {
    const ShapeTool& t = shapeTool(tool);
    p.unregisterDragKeys();
    gGlobals.upPoint = snappedPoint(toolPointer(p), snapTolerance(), -1);
    p.toolFrame.altLatch = true;
    if (t.rectangle)
        p.updateRectangleDialog(false);
    else
        p.updateEllipseDialog();

    if (releaseIsClick(gGlobals.downPoint, gGlobals.currentPoint, ClickTest::EachAxis)) {
        gGlobals.clearInteractionFlags();
        // The dialog still runs without the reference points, as the drag would have.
        p.runNumericDialog(t.dialog);
    } else if (gGlobals.dragged) {
        gGlobals.clearInteractionFlags();
        // The final shape first, so that what is recorded is what was drawn, and nothing when nothing was.
        const Art path = dragShape(p, t);
        const bool fromCentre = gGlobals.altKey;
        if (!path.isEmpty())
            finishDrawnShape(p, t, faceProjectPlane(p.faceCode, viewFromBelow()), gGlobals.stylizeProjection);
        if (fromCentre) keepFaceAfterAltDrag(p);
    }
    gGlobals.clearInteractionFlags();
    releaseRefusals(p);
    keepSettingsChangedByKeys(p);
    giveRefPtsBack(p);
    p.tools[tool].resetMouseState();
    hdi::core::annotation::invalidateAll();
    p.cursors[kArrowCursor].makeCurrent();
    gGlobals.toolState = 0;
}

}  // namespace

void trackShapeTool(Plugin& p, Plugin::ToolIndex tool) {
    const ShapeTool& t = shapeTool(tool);
    p.cursors[kCursIso].makeCurrent();
    p.toolFrame.hintText = std::string(t.hintFirst) + "Alt" + " to toggle axonometric planes" + t.hintLast;
}

bool Plugin::finishDraggedShape(NumericDialog which, Art path, int plane, std::int32_t reversed, bool styled) {
    const ShapeTool& t = which == NumericDialog::Rectangle ? kRectangleShape : kEllipseShape;
    const Projection projection = gGlobals.useAuxProjectionForTools ? gGlobals.auxProjection : gGlobals.currentProjection;
    // The drag projected its flat shape about the press; about the shape's middle, which is where the drag's
    // shape landed, the same map gives the same shape.
    const ArtboardPoint location = path.bounds().center();
    // The drag switches the reference points off.
    PlaneSettings settings = planeSettingsFromGlobals();
    settings.useRefPts = false;
    projectArt(path, plane, projection, location, true, settings);
    if (!keepMadeArtOnArtboard({path}, t.doing, [this](const std::string& text) { tellRefusal(text); })) return false;
    writeArtProjectionTag(path, tagProjectionForPlane(projection, plane, gGlobals.auxProjection), 0, true);
    gGlobals.lastDrawnArt = path;
    OperationParams& op = operationParams;
    op.location = path.bounds().center();
    op.planeType = plane;
    op.shapeReversed = reversed;
    finishDrawnShape(*this, t, plane, styled);
    return true;
}

void Plugin::onRectToolDrag() { dragShape(*this, kRectangleShape); }
void Plugin::onEllipseToolDrag() { dragShape(*this, kEllipseShape); }
void Plugin::onRectToolMouseUp() { releaseShape(*this, kRectTool); }
void Plugin::onEllipseToolMouseUp() { releaseShape(*this, kEllipseTool); }

}  // namespace qor
