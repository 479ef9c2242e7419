// "Create Rectangle/Box" and "Create Ellipse/Cylinder": a shape of typed sizes centred on the tool's click
// point (or a played-back location) on the right, left or top face, extruded into a box or cylinder when a
// depth is given, else styled with the draw settings. The playback of the recorded actions fills the same
// dialogs and runs the same OK handlers.

#include "core/drawing_scale.h"
#include "core/field_values.h"
#include "core/global_settings.h"
#include "core/host_actions.h"
#include "core/measurement_format.h"
#include "core/numeric_field.h"
#include "core/plugin.h"
#include "core/value_bounds.h"
#include "engine/artboard_reach.h"
#include "engine/edge_on.h"
#include "engine/host_calls.h"
#include "engine/plane_settings.h"
#include "engine/project_art.h"
#include "engine/projection_for_view.h"
#include "geometry/plane_type.h"
#include "tools/face_code.h"
#include "ui/dialog_state.h"
#include "ui/played_dialog.h"
#include "ui/shapes_state.h"
#include "ui/ui_common.h"
#include "ui/widget_table.h"

#include "platform/framework/alerts.h"
#include "platform/framework/current_document.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace qor {

using namespace hdi::core;

namespace {

struct ShapeKind {
    const char* title;
    double sideRadioWidth;
    Handler cycle, pick, ok;
    const char* noPathAlert;
    int action;
    const char* undoName;
    const char* flatDoing;  // in the message of a shape beyond the artboard's bound, flat or extruded
    const char* solidDoing;
};

const ShapeKind kRectangle{"Create Rectangle/Box", 66, &Plugin::cycleRectanglePlane, &Plugin::pickRectangleFace,
                           &Plugin::createRectangleFromDialog,
                           "Cannot create art \xE2\x80\x94 perhaps the current layer is locked.", kRectangleAction,
                           "Qor Rectangle", "Creating the rectangle", "Creating the box"};
const ShapeKind kEllipse{"Create Ellipse/Cylinder", 60, &Plugin::cycleEllipsePlane, &Plugin::pickEllipseFace,
                         &Plugin::createEllipseFromDialog, "Cannot create art \xE2\x80\x94 perhaps the layer is locked.",
                         kEllipseAction, "Qor Ellipse", "Creating the ellipse", "Creating the cylinder"};

void buildShapeDialog(Plugin& plugin, ShapeDialog& d, const ShapeKind& kind) {
    ModalDialog::ButtonOptions ok(true, true, __Callback<Plugin>(&plugin, kind.ok), "");
    ModalDialog::ButtonOptions cancel(true, true, __Callback<Plugin>(&plugin, &Plugin::ignoreEvent), "");
    // The depth row ends at 200: the dialog grows to show OK and Cancel below it.
    d.dialog = ModalDialog(kind.title, withButtonStrip({300, 204}, 200), ok, cancel);
    d.facePicture = Label(Rect::fromOriginSize({20, 20}, {30, 30}), ImageWithRolloverIDs(ImageIDs(22012)), true);
    d.facePicture.setTooltip("Click to change qor plane");
    d.facePicture.setClickCallback(__Callback<Plugin>(&plugin, kind.cycle));
    d.dialog.addWidget(d.facePicture);
    d.status = Label({56, 20}, "", 238, 48);
    d.dialog.addWidget(d.status);
    d.dialog.addWidget(Label({20, 74}, "Which axonometric face:", 150));
    d.leftRadio = RadioButton({20, 98}, "Left", kind.sideRadioWidth, 1);
    d.topRadio = RadioButton({92, 98}, "Top", 66, 0);
    d.rightRadio = RadioButton({164, 98}, "Right", kind.sideRadioWidth, 0);
    for (RadioButton* r : {&d.leftRadio, &d.topRadio, &d.rightRadio}) {
        r->setClickCallback(__Callback<Plugin>(&plugin, kind.pick));
        d.faces.add(*r);
        d.dialog.addWidget(*r);
    }
    struct Row {
        const char* caption;
        double y;
        TextField* field;
        const char* text;
    };
    for (const Row& row : {Row{"Horizontal size:", 130, &d.widthField, "100"},
                           Row{"Vertical size:", 154, &d.heightField, "100"},
                           Row{"Extrude depth:", 178, &d.depthField, "0"}}) {
        Label caption({20, row.y}, row.caption, 110);
        *row.field = TextField({130, row.y}, 110, row.text);
        row.field->setTextStyle(20);
        caption.linkTo(*row.field);
        d.dialog.addWidget(caption);
        d.dialog.addWidget(*row.field);
    }
    d.dialog.setTabOrder({d.widthField, d.heightField, d.depthField});
}

// The plane OK projects the shape onto: the one the tools use for the face (the bottom face's while the view
// is seen from below), or the recorded one while a played action's face stays chosen.
int shapePlane(const ShapeDialog& d, std::int32_t faceCode) {
    if (d.played && faceOf(faceCode) == d.played->face) return d.played->plane;
    return faceProjectPlane(faceCode, viewFromBelow());
}

// A width or height: above 0, within the artboard's bound.
NumericField sideKind(const TextField& field, const char* name) {
    NumericField f = scaledLengthField(fieldRoom(field), false, std::string("Please enter a valid ") + name + " size.",
                                       std::string("The ") + name + " size must be above {low:n} and at most {high}.");
    f.lowIncluded = false;
    return f;
}
NumericField depthKind(const TextField& field) {
    return scaledLengthField(fieldRoom(field), true, "Please enter a valid extrude depth.",
                             "The extrude depth must be between {low} and {high}.");
}

// A size field as it reads, the page length it holds while it shows the text written for it; false after its
// message for one it does not take.
bool fieldSize(const NumericField& kind, const TextField& field, const FieldValue& held, double& size) {
    const FieldReading read = readField(kind, field.text(), held);
    if (!tellProblem(kind, read)) return false;
    size = read.value;
    return true;
}

// The three sizes, the first that cannot be used told with its message: a shape needs a width and a height
// above 0; a depth of 0 or below gives a flat shape.
bool readSizes(const ShapeDialog& d, double& w, double& h, double& depth) {
    return fieldSize(sideKind(d.widthField, "horizontal"), d.widthField, d.width, w) &&
           fieldSize(sideKind(d.heightField, "vertical"), d.heightField, d.height, h) &&
           fieldSize(depthKind(d.depthField), d.depthField, d.depth, depth);
}

// Writes a page length into a size field, which holds it.
void showSize(TextField& field, FieldValue& held, const NumericField& kind, double page) {
    held = fieldValue(kind, page);
    field.setText(held.text);
}

// The face controls, the status line and (unless kept) the size fields from faceCode and the stored sizes.
void updateShapeDialog(ShapeDialog& d, std::int32_t faceCode, bool keepFields, double w, double h, double depth) {
    if (d.dialog.isEmpty()) return;
    // The third radio names the face it stands for: the one OK would use with it chosen.
    const bool below = isBottomPlane(shapePlane(d, 7));
    const bool belowShown = faceOf(faceCode) == 7 ? below : viewFromBelow();
    std::string line;
    if (faceCode >= 1 && faceCode <= 3) {
        d.faces.setChosen(d.rightRadio);
        line = "Using right qor plane\n";
    } else if (faceCode >= 4 && faceCode <= 6) {
        d.faces.setChosen(d.leftRadio);
        line = "Using left qor plane\n";
    } else {
        d.faces.setChosen(d.topRadio);
        line = below ? "Using bottom qor plane\n" : "Using top qor plane\n";
    }
    d.facePicture.setImages(ImageWithRolloverIDs(ImageIDs(faceCubeImage(faceCode, belowShown))));
    d.topRadio.setText(below ? "Bottom" : "Top");
    d.status.setText(line + describeDrawingScale());
    const struct {
        TextField& field;
        FieldValue& held;
        NumericField kind;
        double stored;
    } fields[] = {{d.widthField, d.width, sideKind(d.widthField, "horizontal"), w},
                  {d.heightField, d.height, sideKind(d.heightField, "vertical"), h},
                  {d.depthField, d.depth, depthKind(d.depthField), depth}};
    for (const auto& f : fields) {
        // Kept sizes stay what they stand for: a length the field holds is shown at the drawing scale in force.
        if (keepFields && f.field.text() != f.held.text) continue;
        showSize(f.field, f.held, f.kind, keepFields ? f.held.value : f.stored);
    }
}

std::int32_t chosenFace(const ShapeDialog& d, std::int32_t current) {
    if (d.leftRadio.checked()) return 4;
    if (d.rightRadio.checked()) return 1;
    if (d.topRadio.checked()) return 7;
    return current;
}

}  // namespace

void Plugin::buildShapeDialogs() {
    buildShapeDialog(*this, rectangleDialog, kRectangle);
    buildShapeDialog(*this, ellipseDialog, kEllipse);
}

void Plugin::updateRectangleDialog(bool keepSizes) {
    const OperationParams& op = operationParams;
    updateShapeDialog(rectangleDialog, faceCode, keepSizes, op.boxWidth, op.boxHeight, op.boxDepth);
}

void Plugin::updateEllipseDialog() {
    const OperationParams& op = operationParams;
    updateShapeDialog(ellipseDialog, faceCode, false, op.cylinderWidth, op.cylinderHeight, op.cylinderDepth);
}

void Plugin::cycleRectanglePlane() {
    faceCode = nextFace(faceCode);
    updateRectangleDialog(true);
}

void Plugin::cycleEllipsePlane() {
    faceCode = nextFace(faceCode);
    updateEllipseDialog();
}

void Plugin::pickRectangleFace() {
    faceCode = chosenFace(rectangleDialog, faceCode);
    updateRectangleDialog(true);
}

void Plugin::pickEllipseFace() {
    faceCode = chosenFace(ellipseDialog, faceCode);
    updateEllipseDialog();
}

// The shape dialogs' part of running a numeric dialog; false when it is not theirs.
bool Plugin::runShapeDialog(NumericDialog which) {
    ShapeDialog* d = which == NumericDialog::Rectangle ? &rectangleDialog
                     : which == NumericDialog::Ellipse ? &ellipseDialog
                                                       : nullptr;
    if (!d || d->dialog.isEmpty()) return false;
    // Cancel leaves the tools' face and the dialog as they were.
    DialogState(*this, {d->widthField, d->heightField, d->depthField}, {}, {d->leftRadio, d->topRadio, d->rightRadio})
        .run(d->dialog);
    return true;
}

namespace {

void createShapeFromDialog(Plugin& plugin, ShapeDialog& d, const ShapeKind& kind) {
    const bool rect = kind.action == kRectangleAction;
    double w = 0, h = 0, depth = 0;
    // Unusable sizes make nothing, record nothing and leave the stored sizes as they were.
    if (!readSizes(d, w, h, depth)) return;
    const Projection view = gGlobals.currentProjection;
    const int plane = shapePlane(d, plugin.faceCode);
    // A face seen edge-on would show the shape as a line, its solid standing on it: nothing is made.
    if (seesFaceEdgeOn(plane, view)) {
        showAlert(edgeOnRefusal("create"));
        return;
    }
    // A played drag of the tool is drawn again as the drag drew it: flat, from the corner it started at.
    const bool dragged = d.played && d.played->dragged && depth <= 0;
    const std::int32_t reversed = dragged ? d.played->reversed : 0;
    OperationParams& op = plugin.operationParams;
    const ArtboardPoint centre = gGlobals.upPoint;
    op.location = centre;
    (rect ? op.boxWidth : op.cylinderWidth) = w;
    (rect ? op.boxHeight : op.cylinderHeight) = h;
    (rect ? op.boxDepth : op.cylinderDepth) = depth;
    if (rect)
        plugin.updateRectangleDialog(false);
    else
        plugin.updateEllipseDialog();

    ArtboardRect r{centre.x - w / 2, centre.y - h / 2, centre.x + w / 2, centre.y + h / 2};
    if (reversed & 1) std::swap(r.left, r.right);
    if (reversed & 2) std::swap(r.top, r.bottom);
    Art path = rect ? Art::newRect(r) : Art::newEllipse(centre, w, h);
    if (path.isEmpty()) {
        // Nothing was made: nothing to record and no undo step to name.
        showAlert(kind.noPathAlert);
        return;
    }
    if (dragged) {
        if (plugin.finishDraggedShape(rect ? Plugin::NumericDialog::Rectangle : Plugin::NumericDialog::Ellipse, path,
                                      shapePlane(d, plugin.faceCode), reversed, d.played->styled))
            plugin.numericDialogApplied = true;
        return;
    }
    if (CurrentDocument* doc = currentDocument()) doc->deselectAll();
    path.select();

    Angle extrudeDirection = view.yAxis, styleDirection = view.yAxis;
    if (plugin.faceCode >= 1 && plugin.faceCode <= 3)
        styleDirection = view.xAxis;
    else if (plugin.faceCode >= 4 && plugin.faceCode <= 6)
        styleDirection = Angle::degrees(view.zAxis.asDegrees() + 180);
    // A typed shape lies centred on its point: the common reference points never move it, whether the tool's
    // click (which switches them off) or a played-back action runs this.
    PlaneSettings settings = planeSettingsFromGlobals();
    settings.useRefPts = false;
    projectArt(path, plane, view, kUnsetPoint, true, settings);
    op.planeType = plane;
    gGlobals.workingProjection = projectionForView(plane, Angle::radians(0));
    const Projection working = gGlobals.workingProjection;
    // The top and bottom faces' solids stand along the Y axis, as they do from either side.
    if (faceOf(plugin.faceCode) != 7) extrudeDirection = working.zAxis;
    Art made;
    if (depth > 0) {
        made = plugin.extrudePath(path, extrudeDirection, depth * working.zScale, false, true, false, false);
        if (!made.isEmpty()) made.select();
    } else {
        made = gGlobals.lastDrawnArt = plugin.applyDrawSettingsToPath(path, styleDirection, false, working,
                                                                      gGlobals.extrudeApplyWt);
        if (!made.isEmpty()) made.select();
    }
    if (!keepMadeArtOnArtboard({path, made}, depth > 0 ? kind.solidDoing : kind.flatDoing)) return;
    plugin.numericDialogApplied = true;
    op.shapeDragged = false;
    op.drawSettingsApplied = depth <= 0;
    op.shapeReversed = 0;
    plugin.recordAction(kind.action);
    setUndoRedoTexts(kind.undoName);
}

}  // namespace

void Plugin::createRectangleFromDialog() { createShapeFromDialog(*this, rectangleDialog, kRectangle); }
void Plugin::createEllipseFromDialog() { createShapeFromDialog(*this, ellipseDialog, kEllipse); }

void Plugin::playShape(NumericDialog which, bool withDialog, std::int32_t face, int plane, ArtboardPoint location,
                       double width, double height, double depth, PlayedShape made) {
    const bool rect = which == NumericDialog::Rectangle;
    ShapeDialog& d = rect ? rectangleDialog : ellipseDialog;
    if (withDialog && d.dialog.isEmpty()) {
        runNumericDialog(which);
        return;
    }
    std::optional<PlayedDialogScope> scope;
    if (withDialog) scope.emplace(*this, std::vector<Widget>{d.widthField, d.heightField, d.depthField},
                                  std::vector<Widget>{});
    OperationParams& op = operationParams;
    gGlobals.upPoint = location;
    faceCode = face;
    (rect ? op.boxWidth : op.cylinderWidth) = width;
    (rect ? op.boxHeight : op.cylinderHeight) = height;
    (rect ? op.boxDepth : op.cylinderDepth) = depth;
    // The recorded plane, when it lies on the recorded face: a shape recorded on the top face is made there
    // when played in a view from below, and one on the bottom face in a view from above.
    ShapeDialog::Played played;
    if (faceCodeOfPlane(plane) == faceOf(face)) played = ShapeDialog::Played{faceOf(face), plane};
    played.dragged = made.dragged;
    played.styled = made.styled;
    played.reversed = made.reversed;
    d.played = played;
    // The fields show the recorded sizes and hold them: OK reads them as the playback without the dialog does,
    // the exact sizes behind the texts while they are left as shown.
    if (rect)
        updateRectangleDialog(false);
    else
        updateEllipseDialog();
    if (scope) scope->run(which);
    else if (rect) createRectangleFromDialog();
    else createEllipseFromDialog();
    d.played.reset();
}

}  // namespace qor
