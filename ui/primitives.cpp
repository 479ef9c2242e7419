// Reference solids: a cube, or a cylinder lying along the left, top or right axis, built at the centre of
// the document window in the current view, from the "Create Primitive Object" dialog or the Projection
// panel's flyout. The size reflects the drawing scale; 0 stands for a tenth of the screen's height.

#include "core/drawing_scale.h"
#include "core/field_values.h"
#include "core/global_settings.h"
#include "core/measurement_format.h"
#include "core/numeric_field.h"
#include "core/plugin.h"
#include "core/value_bounds.h"
#include "engine/artboard_reach.h"
#include "engine/plane_settings.h"
#include "engine/project_art.h"
#include "engine/projection_for_view.h"
#include "engine/working_projection.h"
#include "ui/dialog_state.h"
#include "ui/shapes_state.h"
#include "ui/ui_common.h"
#include "ui/widget_table.h"
#include "geometry/plane_transform.h"

#include "platform/framework/alerts.h"
#include "platform/framework/current_document.h"
#include "platform/framework/document_view.h"
#include "platform/framework/illustrator.h"

#include <cmath>

namespace qor {

using namespace hdi::core;

namespace {

ImageWithRolloverIDs primitiveImages(int first) {
    std::vector<int> ids;
    for (int i = 0; i < 10; ++i) ids.push_back(first + i);
    return {ImageIDs::fromList(ids), ImageIDs::fromList(ids)};
}

// Reference points and ellipse turns never act on a primitive; both come back afterwards, with the
// working projection.
class PrimitiveScope {
public:
    PrimitiveScope() : useRefPts_(gGlobals.useRefPts), rotateEllipses_(gGlobals.rotateEllipses) {
        gGlobals.useRefPts = false;
        gGlobals.rotateEllipses = false;
        if (CurrentDocument* doc = currentDocument()) doc->deselectAll();
    }
    ~PrimitiveScope() {
        gGlobals.useRefPts = useRefPts_;
        gGlobals.rotateEllipses = rotateEllipses_;
    }
    PrimitiveScope(const PrimitiveScope&) = delete;
    PrimitiveScope& operator=(const PrimitiveScope&) = delete;

private:
    bool useRefPts_, rotateEllipses_;
    const WorkingProjectionScope working_{gGlobals.workingProjection};
};

// The centre of the document window and the size in document points.
bool primitivePlace(double storedSize, ArtboardPoint& centre, double& size) {
    CurrentDocument* doc = currentDocument();
    if (!doc || doc->isEmpty()) return false;
    centre = doc->currentView().center();
    // A size is an edge or a diameter: a negative one is used by its magnitude, so the solid stays centred.
    size = storedSize != 0 ? std::fabs(storedSize) : fromZoomed(Illustrator::screenSize().height / 10);
    return true;
}

// The size: an edge or a diameter typed at the drawing scale, held as the page length, within the artboard's bound.
NumericField primitiveSizeKind(const TextField& field) {
    // An edge or a diameter is not negative: the range says so, rather than a sign taken off.
    return scaledLengthField(fieldRoom(field), false, "Please enter a valid primitive size.",
                             "The size must be between {low} and {high}.");
}

}  // namespace

void Plugin::buildPrimitiveDialog() {
    PrimitiveDialog& d = primitiveDialog;
    ModalDialog::ButtonOptions ok(true, true, __Callback<Plugin>(this, &Plugin::createPrimitiveFromDialog), "OK");
    ModalDialog::ButtonOptions cancel(true, true, __Callback<Plugin>(this, &Plugin::cancelPrimitiveDialog), "Cancel");
    d.dialog = ModalDialog("Create Primitive Object", {280, 114}, ok, cancel);
    // Two lines: the note is too long for one line of the dialog's width.
    d.dialog.addWidget(Label({20, 20}, "Primitive size reflects the document scale set in preferences.", 216, 28));
    const int firstImage[4] = {28150, 28120, 28130, 28140};
    const Handler clicks[4] = {&Plugin::clickPrimitiveCube, &Plugin::clickPrimitiveCylinderLeft,
                               &Plugin::clickPrimitiveCylinderTop, &Plugin::clickPrimitiveCylinderRight};
    const Handler picks[4] = {&Plugin::pickPrimitiveCube, &Plugin::pickPrimitiveCylinderLeft,
                              &Plugin::pickPrimitiveCylinderTop, &Plugin::pickPrimitiveCylinderRight};
    for (int i = 0; i < 4; ++i) {
        d.pictures[i] = Label(Rect::fromOriginSize({20.0 + 60 * i, 80}, {48, 48}), primitiveImages(firstImage[i]), true);
        d.pictures[i].setClickCallback(__Callback<Plugin>(this, clicks[i]));
        d.dialog.addWidget(d.pictures[i]);
        d.radios[i] = RadioButton({38.0 + 60 * i, 132}, "", 24, i == 0 ? 1 : 0);
        d.radios[i].setClickCallback(__Callback<Plugin>(this, picks[i]));
        d.radioGroup.add(d.radios[i]);
        d.dialog.addWidget(d.radios[i]);
    }
    d.dialog.addWidget(Label({20, 157}, "Primitive size:", 130));
    d.sizeField = TextField({110, 156}, 90);
    d.dialog.addWidget(d.sizeField);
    d.dialog.cancelButton().setFrame(Rect::fromOriginSize({90, 186}, {80, d.dialog.cancelButton().size().height}));
    d.dialog.defaultButton().setFrame(Rect::fromOriginSize({180, 186}, {80, d.dialog.defaultButton().size().height}));
    d.dialog.setSize({280, d.dialog.defaultButton().frame().bottom + 6});
}

void Plugin::openPrimitiveDialog() { showPrimitiveDialog(); }

void Plugin::showPrimitiveDialog() {
    PrimitiveDialog& d = primitiveDialog;
    if (d.dialog.isEmpty()) return;
    d.size = fieldValue(primitiveSizeKind(d.sizeField), primitiveSize);
    d.sizeField.setText(d.size.text);
    d.sizeField.focus();
    // Cancel leaves the kind chosen last as it was.
    DialogState(*this, {d.sizeField}, {}, {d.radios.begin(), d.radios.end()}).run(d.dialog);
}

void Plugin::createPrimitiveFromDialog() {
    PrimitiveDialog& d = primitiveDialog;
    // A size that does not read is refused as in every length field: nothing is built and the size in force
    // stays. A typed 0, or a size too small to show, is the default size. A size too large to read is one beyond
    // the range.
    const NumericField kind = primitiveSizeKind(d.sizeField);
    const FieldReading read = readField(kind, d.sizeField.text(), d.size);
    if (!tellProblem(kind, read)) return;
    const double size = read.value;
    const double previousSize = primitiveSize;
    primitiveSize = size;
    for (int i = 0; i < 4; ++i) {
        if (d.radios[i].checked()) {
            primitiveKind = i + 1;
            break;
        }
    }
    // No host action is recorded for a primitive. A solid refused for its reach keeps the size in force.
    bool built = true;
    if (primitiveKind == 1)
        built = createCubePrimitive();
    else if (primitiveKind >= 2 && primitiveKind <= 4)
        built = createCylinderPrimitive();
    if (!built) primitiveSize = previousSize;
}

void Plugin::cancelPrimitiveDialog() { primitiveKind = 0; }

namespace {
void pickPrimitive(Plugin& p, int kind, bool fromPicture) {
    p.primitiveKind = kind;
    PrimitiveDialog& d = p.primitiveDialog;
    if (fromPicture) {
        d.radioGroup.setChosen(kind - 1);
    } else {
        d.radios[kind - 1].giveUpFocus();
    }
    d.sizeField.focus();
}
}  // namespace

void Plugin::pickPrimitiveCube() { pickPrimitive(*this, 1, false); }
void Plugin::pickPrimitiveCylinderLeft() { pickPrimitive(*this, 2, false); }
void Plugin::pickPrimitiveCylinderTop() { pickPrimitive(*this, 3, false); }
void Plugin::pickPrimitiveCylinderRight() { pickPrimitive(*this, 4, false); }
void Plugin::clickPrimitiveCube() { pickPrimitive(*this, 1, true); }
void Plugin::clickPrimitiveCylinderLeft() { pickPrimitive(*this, 2, true); }
void Plugin::clickPrimitiveCylinderTop() { pickPrimitive(*this, 3, true); }
void Plugin::clickPrimitiveCylinderRight() { pickPrimitive(*this, 4, true); }

namespace {

// The plane a cylinder's circle is projected onto, and the foreshortening of its depth, by kind: the left
// cylinder stands on the right face, the right one on the left face, any other on the top.
struct PrimitiveFace {
    int plane;
    double depthScale;
};
PrimitiveFace cylinderFace(int kind, const Projection& view) {
    if (kind == 2) return {10, view.xScale};
    if (kind == 4) return {9, view.zScale};
    return {8, view.yScale};
}

}  // namespace

bool Plugin::createCubePrimitive() {
    bool built = false;
    {
        ArtboardPoint centre;
        double e = 0;
        const Projection view = gGlobals.currentProjection;
        if (primitivePlace(primitiveSize, centre, e)) {
            PrimitiveScope scope;
            Art square = Art::newRect(ArtboardRect{centre.x - e / 2, centre.y - e / 2, centre.x + e / 2, centre.y + e / 2});
            if (!square.isEmpty()) {
                projectArt(square, 9, view, centre, true, planeSettingsFromGlobals());
                const double depth = e * view.zScale;
                gGlobals.workingProjection = projectionForView(9, Angle::radians(0));
                Art solid = extrudePath(square, view.zAxis, depth, false, true, false, false);
                if (!solid.isEmpty()) solid.select();
                built = keepMadeArtOnArtboard({square, solid}, "Creating the primitive");
            }
        }
    }
    primitiveKind = 0;
    return built;
}

bool Plugin::createCylinderPrimitive() {
    bool built = false;
    {
        ArtboardPoint centre;
        double d = 0;
        const Projection view = gGlobals.currentProjection;
        const PrimitiveFace face = cylinderFace(primitiveKind, view);
        if (primitivePlace(primitiveSize, centre, d)) {
            PrimitiveScope scope;
            Art circle = Art::newEllipse(centre, d, d);
            if (!circle.isEmpty()) {
                projectArt(circle, face.plane, view, centre, true, planeSettingsFromGlobals());
                gGlobals.workingProjection = projectionForView(face.plane, Angle::radians(0));
                Art solid = extrudePath(circle, gGlobals.workingProjection.zAxis, d * face.depthScale, false, true,
                                        false, false);
                if (!solid.isEmpty()) solid.select();
                built = keepMadeArtOnArtboard({circle, solid}, "Creating the primitive");
            }
        }
    }
    primitiveKind = 0;
    return built;
}

}  // namespace qor
