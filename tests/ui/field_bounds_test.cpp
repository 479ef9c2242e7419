// Numbers a user types that a field cannot use, field by field: each is told with the field's own message,
// and neither the document nor any setting changes. Lengths are checked once the drawing scale applies,
// so a large drawing scale takes large lengths.

#include "panels_fixture.h"
#include "drawn_layout.h"

#include "core/measurement_parse.h"
#include "core/prefs.h"
#include "core/prefs_keys.h"
#include "fasteners/fastener_panel_state.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "ui/arc_dialog.h"
#include "ui/aux_projection_panel.h"
#include "ui/axis_dialogs.h"
#include "ui/shapes_state.h"
#include "ui/transformations_panel.h"

#include "platform/framework/current_document.h"
#include "platform/framework/ui/list_view.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace uitest {
namespace {

using hdi::core::Art;
using hdi::core::ArtboardRect;
namespace xf = qor::xf;
namespace draw = qor::draw;
namespace extr = qor::extr;

const std::string kDeg = "\xC2\xB0";

class FieldBoundsTest : public PanelsTest {
protected:
    FieldBoundsTest() {
        for (QorHandle w : {plugin().ui.transformations.window.handle(), state().drawSettings.window.handle(),
                            plugin().fasteners.panel.handle(), plugin().ui.auxProjection.window.handle(),
                            plugin().ui.projection.window.handle()})
            EXPECT_TRUE(ui().showWindow(w)) << ui().lastRefusal();
    }
    hdi::core::Widget& X(std::size_t row) { return plugin().xform[row]; }
    hdi::core::Widget& D(std::size_t row) { return state().drawSettings[row]; }
    hdi::core::Widget& E(std::size_t row) { return state().extrude[row]; }

    // A rectangle made a transformation object with the panel's button: the panel's current object.
    void makeObject() {
        session.host().runEvent([] {
            Art a = Art::newRect(ArtboardRect{0, 0, 100, 50});
            hdi::core::currentDocument()->deselectAll();
            a.select();
        });
        ASSERT_TRUE(click(X(xf::Create))) << ui().lastRefusal();
        ASSERT_FALSE(plugin().objects.currentRecord.art.isEmpty());
        object = plugin().objects.currentRecord.art;
    }
    Art object;

    // Every preference setting, and the values the panels keep besides them.
    std::string settings() {
        std::ostringstream out;
        out.precision(17);
        for (const mv::PrefKeySpec& k : mv::prefKeys()) {
            out << k.key << '=';
            if (k.boolField) out << gGlobals.*k.boolField;
            if (k.intField) out << gGlobals.*k.intField;
            if (k.realField) out << gGlobals.*k.realField;
            if (k.stringField) out << gGlobals.*k.stringField;
            out << '\n';
        }
        const qor::OperationParams& op = plugin().operationParams;
        out << op.extrudeDistance << ' ' << op.directionAngle.asDegrees() << ' ' << op.scaleHorizontal << ' '
            << op.scaleVertical << ' ' << op.rotationAngle << ' ' << op.shearAxisAngle << ' ' << op.moveDistance
            << '\n'
            << gGlobals.scaleFactor << ' ' << gGlobals.extrudeLayeredCount << ' ' << gGlobals.extrudeLayeredDist << ' '
            << gGlobals.extrudeLayered << gGlobals.extrudeLayeredInterpolated << ' ' << plugin().lineStrokeWeight
            << '\n'
            << gGlobals.currentProjection.viewTilt << ' ' << gGlobals.currentProjection.viewTurn << ' '
            << plugin().primitiveSize;
        return out.str();
    }

    // How a dialog's field under test is given its text: committed (Enter or Tab), or only set and left for OK,
    // which takes the focus from it and so commits it as a real dialog does.
    bool setOnly = false;
    void put(qorhost::Interface& u, QorHandle field, const std::string& text) {
        if (setOnly) u.setText(field, text);
        else u.enterText(field, text);
    }

    // Types a text into a panel's field and commits it.
    std::function<void(const std::string&)> into(const hdi::core::Widget& field) {
        return [this, h = field.handle()](const std::string& text) { ASSERT_TRUE(ui().enterText(h, text)) << text; };
    }
    // The operations' value field, in rotate or move mode: the text pasted, then Enter.
    std::function<void(const std::string&)> operationValue(bool move) {
        return [this, move](const std::string& text) {
            ASSERT_TRUE(click(X(move ? xf::MoveMode : xf::RotateMode)));
            ASSERT_TRUE(ui().setText(X(xf::ValueField).handle(), text));
            ASSERT_TRUE(ui().type(X(xf::ValueField).handle(), "\r"));
        };
    }
    // A field of the Preferences dialog, found by its tooltip, then OK.
    std::function<void(const std::string&)> preference(const std::string& tooltip) {
        return [this, tooltip](const std::string& text) {
            ui().onDialog("Quorvane Preferences", [&](qorhost::Interface& u, QorHandle d) {
                // The field, not the caption that may share its tooltip.
                QorHandle field = 0;
                for (QorHandle c : u.widget(d)->children)
                    if (u.widget(c)->kind == kQorTextFieldWidget && u.widget(c)->tooltip == tooltip) field = c;
                put(u, field, text);
                u.pressOK(d);
            }, true);
            ASSERT_EQ(session.invokeMenu("Quorvane...", "Morvain Plugins"), qorhost::Session::MenuResult::Invoked);
        };
    }
    // A size field of the Create Rectangle/Box dialog, or of the Create Ellipse/Cylinder one (the others holding
    // 10 pt), then OK.
    std::function<void(const std::string&)> rectangleField(hdi::core::TextField qor::ShapeDialog::*field,
                                                           bool ellipse = false) {
        return [this, field, ellipse](const std::string& text) {
            ui().onDialog(ellipse ? "Create Ellipse/Cylinder" : "Create Rectangle/Box", [&](qorhost::Interface& u, QorHandle d) {
                const qor::ShapeDialog& r = ellipse ? plugin().ellipseDialog : plugin().rectangleDialog;
                for (auto f : {&qor::ShapeDialog::widthField, &qor::ShapeDialog::heightField, &qor::ShapeDialog::depthField})
                    u.setText((r.*f).handle(), "10");
                put(u, (r.*field).handle(), text);
                u.pressOK(d);
            }, true);
            session.host().runEvent([&] {
                plugin().runShapeDialog(ellipse ? qor::Plugin::NumericDialog::Ellipse : qor::Plugin::NumericDialog::Rectangle);
            });
        };
    }
    // A field of the Axonometric Move dialog (the distance 10, the angle 30 in the others), committed, then OK.
    std::function<void(const std::string&)> moveField(std::size_t row) {
        return [this, row](const std::string& text) {
            ui().onDialog("Axonometric Move", [&](qorhost::Interface& u, QorHandle d) {
                const qor::FaceDialog& m = plugin().axisDialogs.move;
                u.enterText(m[qor::movedlg::DistanceField].handle(), "10");
                u.enterText(m[qor::movedlg::AngleField].handle(), "30");
                put(u, m[row].handle(), text);
                u.pressOK(d);
            }, true);
            session.host().runEvent([&] { plugin().openMoveDialog(); });
        };
    }
    // A field of the Create Arc dialog (start 0, extent 90, radius 20 in the others), then OK.
    std::function<void(const std::string&)> arcField(std::size_t row) {
        return [this, row](const std::string& text) {
            ui().onDialog("Create Arc", [&](qorhost::Interface& u, QorHandle d) {
                const qor::ArcDialog& a = plugin().arcDialog;
                u.setText(a[qor::arcdlg::StartField].handle(), "0");
                u.setText(a[qor::arcdlg::ExtentField].handle(), "90");
                u.setText(a[qor::arcdlg::RadiusField].handle(), "20");
                put(u, a[row].handle(), text);
                u.pressOK(d);
            }, true);
            session.host().runEvent([&] {
                plugin().updateArcDialog(false);
                plugin().showArcDialog();
            });
        };
    }
    // The size of the Create Primitive Object dialog, then OK.
    std::function<void(const std::string&)> primitiveSize() {
        return [this](const std::string& text) {
            ui().onDialog("Create Primitive Object", [&](qorhost::Interface& u, QorHandle d) {
                put(u, plugin().primitiveDialog.sizeField.handle(), text);
                u.pressOK(d);
            }, true);
            session.host().runEvent([&] { plugin().openPrimitiveDialog(); });
        };
    }
    // The percentage of the Transformations flyout's "Scale Transformations art...", typed into its prompt, then OK
    // (the object made by makeObject selected).
    std::function<void(const std::string&)> scalePercentage() {
        return [this](const std::string& text) {
            session.host().runEvent([this] {
                hdi::core::currentDocument()->deselectAll();
                object.select();
            });
            ui().onDialog("", [&](qorhost::Interface& u, QorHandle d) {
                u.setText(plugin().ui.textPromptField.handle(), text);
                u.pressOK(d);
            }, true);
            ASSERT_TRUE(ui().chooseFlyout(plugin().ui.transformations.window.handle(), "Scale Transformations art..."))
                << ui().lastRefusal();
        };
    }
    // The Auxiliary Projection panel's distance, then its Extrude button.
    std::function<void(const std::string&)> auxExtrude() {
        return [this](const std::string& text) {
            auto& a = plugin().ui.auxProjection;
            ASSERT_TRUE(ui().setText(a[qor::auxp::DistanceField].handle(), text));
            ASSERT_TRUE(click(a[qor::auxp::Extrude]));
        };
    }
    // The Extrude panel's distance (the angle 30), then its Extrude button.
    std::function<void(const std::string&)> extrudeButton() {
        return [this](const std::string& text) {
            ASSERT_TRUE(ui().setText(E(extr::AngleField).handle(), "30"));
            ASSERT_TRUE(ui().setText(E(extr::DistanceField).handle(), text));
            ASSERT_TRUE(click(E(extr::ExtrudeButton)));
        };
    }
    // The distance of the Axonometric Move dialog (the angle 30), then OK.
    std::function<void(const std::string&)> moveDistance() {
        return [this](const std::string& text) {
            ui().onDialog("Axonometric Move", [&](qorhost::Interface& u, QorHandle d) {
                const qor::FaceDialog& m = plugin().axisDialogs.move;
                u.enterText(m[qor::movedlg::DistanceField].handle(), text);
                u.enterText(m[qor::movedlg::AngleField].handle(), "30");
                u.pressOK(d);
            }, true);
            session.host().runEvent([&] { plugin().openMoveDialog(); });
        };
    }
    // A field of a numeric dialog opened as its tool opens it, then OK.
    std::function<void(const std::string&)> dialogField(qor::Plugin::NumericDialog which, const char* title,
                                                        std::size_t row) {
        return [this, which, title, row](const std::string& text) {
            ui().onDialog(title, [&](qorhost::Interface& u, QorHandle d) {
                const qor::AxisDialogs& a = plugin().axisDialogs;
                const qor::FaceDialog& f = which == qor::Plugin::NumericDialog::Scale    ? a.scale
                                           : which == qor::Plugin::NumericDialog::Rotate ? a.rotate
                                                                                         : a.shear;
                put(u, f[row].handle(), text);
                u.pressOK(d);
            }, true);
            session.host().runEvent([&] {
                plugin().updateScaleDialog(false);
                plugin().updateRotateDialog(false);
                plugin().updateShearDialog(false);
                plugin().runNumericDialog(which);
            });
        };
    }
};

TEST_F(FieldBoundsTest, WrongEntriesAreToldAndChangeNothing) {
    makeObject();
    ASSERT_TRUE(click(D(draw::ApplyWidths)));  // the width fields and the layer fields take input
    ASSERT_TRUE(click(D(draw::Layered)));
    ASSERT_TRUE(ui().showWindow(state().extrude.window.handle())) << ui().lastRefusal();
    newAlerts();

    const std::string lengths = "between -1000000 pt and 1000000 pt";
    const std::string angles = "between -3600" + kDeg + " and 3600" + kDeg;
    const std::string widths = "Stroke widths must be between 0 pt and 1000000 pt.";
    const std::string layers = "The number of layers must be a whole number from 1 to 1000.";
    const std::string ratio = "The scale ratio must be a number from 0.000001 to 1000000.";
    const std::string stroke = "The default stroke width must be above 0 pt and at most 1000000 pt.";
    const std::string strokeMm = "The default stroke width must be above 0 mm and at most 352777.78 mm.";
    const std::string scale = "The scale must be between 0.0001% and 100000000%.";
    struct Field {
        const char* name;
        std::function<void(const std::string&)> enter;
        std::vector<std::pair<std::string, std::string>> wrong;  // an entry and what the user is told
        // A panel's field entered: it shows what it holds again, which enters as it stands.
        const hdi::core::Widget* shows = nullptr;
    };
    const Field fields[] = {
        {"Transformations: extrude distance", into(X(xf::ExtrusionField)),
         // A number too large to read is beyond the range as well.
         {{"999999999999999999999999999999", "The extrusion distance must be " + lengths + "."},
          {"99999999999999", "The extrusion distance must be " + lengths + "."},
          {"-1e13 mm", "The extrusion distance must be " + lengths + "."},
          {"2000000", "The extrusion distance must be " + lengths + "."},
          {"-1000001 pt", "The extrusion distance must be " + lengths + "."},
          {"abc", "Please enter a valid extrusion distance."}},
         &X(xf::ExtrusionField)},
        {"Transformations: rotation", operationValue(false),
         {{"4000", "The rotation angle must be " + angles + "."},
          {"1e300", "The rotation angle must be " + angles + "."},
          {"-99999999999999" + kDeg, "The rotation angle must be " + angles + "."}}},
        {"Transformations: move", operationValue(true),
         {{"2000000", "The distance to move must be " + lengths + "."},
          {"999999999999999999999999999999", "The distance to move must be " + lengths + "."},
          {"1e13", "The distance to move must be " + lengths + "."},
          {"-1e13 pt", "The distance to move must be " + lengths + "."}}},
        {"Draw Settings: outline width", into(D(draw::OutlineField)),
         {{"-5 pt", widths}, {"2000000 pt", widths}, {"1e300", widths}, {"1e13", widths},
          {"wide", "Please enter a valid stroke width."}},
         &D(draw::OutlineField)},
        // The bounds in the unit typed.
        {"Draw Settings: detail width", into(D(draw::DetailField)),
         {{"-0.1 mm", "Stroke widths must be between 0 mm and 352777.78 mm."}}},
        {"Draw Settings: layer count", into(D(draw::CountField)),
         {{"100000", layers}, {"1000000", layers}, {"0", layers}, {"-3", layers}, {"2.5", layers},
          {"1e13", layers}, {"many", "Please enter a valid number of layers."}}},
        {"Draw Settings: layer distance", into(D(draw::LayerDepthField)),
         {{"0", "The layer distance must be above 0 and at most 1000000 pt."},
          // A length too small to show ("0 pt") is 0.
          {"1e-7", "The layer distance must be above 0 and at most 1000000 pt."},
          {"-6", "The layer distance must be above 0 and at most 1000000 pt."},
          {"3000000", "The layer distance must be above 0 and at most 1000000 pt."},
          {"1e13", "The layer distance must be above 0 and at most 1000000 pt."},
          {"??", "Please enter a valid layer distance."}},
         &D(draw::LayerDepthField)},
        {"Extrude: angle", into(E(extr::AngleField)),
         {{"1e300", "The angle to extrude must be " + angles + "."},
          {"3601", "The angle to extrude must be " + angles + "."},
          {"east", "Please enter a valid angle to extrude."}}},
        {"Extrude: distance", into(E(extr::DistanceField)),
         {{"2000000", "The distance to extrude must be " + lengths + "."},
          {"99999999999999", "The distance to extrude must be " + lengths + "."},
          {"-1e13", "The distance to extrude must be " + lengths + "."},
          {"abc", "Please enter a valid distance to extrude."}},
         &E(extr::DistanceField)},
        {"Extrude: distance, Extrude button", extrudeButton(),
         {{"1e13 in", "The distance to extrude must be " + lengths + "."}}},
        {"Fasteners: shank length", into(plugin().fasteners.shankLengthBox),
         {{"99999999999 in", "The shank length must be between 0 and 13888.8889 in."},
          {"99999999999999", "The shank length must be between 0 and 13888.8889 in."},
          {"-1e13", "The shank length must be between 0 and 13888.8889 in."},
          {"100000 in", "The shank length must be between 0 and 13888.8889 in."},
          {"-3", "The shank length must be between 0 and 13888.8889 in."}},
         &plugin().fasteners.shankLengthBox},
        {"Preferences: scale ratio", preference("Set the ratio for scaled measurements (e.g., 1:48 for 1/4 in = 1 foot)"),
         {{"-48", ratio}, {"1e300", ratio}, {"0", ratio}}},
        {"Preferences: default stroke width", preference("Set the Qor Line tool width at startup"),
         {{"1e300 mm", strokeMm}, {"1e13", stroke}, {"400000 mm", strokeMm}, {"-4 pt", stroke},
          {"0.00001 mm", strokeMm}, {"0.00005 mm", strokeMm}, {"-1e-7", stroke},
          {"thin", "Please enter a valid default stroke width."}}},
        {"Preferences: cursor snap", preference("Set the cursor snap distance from anchor points"),
         {{"-4", "The cursor snap distance must be a number of pixels between 0 and 1000000."}}},
        {"Scale Art on Axis: vertical", dialogField(qor::Plugin::NumericDialog::Scale, "Scale Art on Axis", qor::axisdlg::SecondField),
         {{"1e300%", scale}, {"1e9%", scale}, {"0", scale}, {"big", "Please enter a valid scale."}}},
        {"Rotate Art on Axis: angle", dialogField(qor::Plugin::NumericDialog::Rotate, "Rotate Art on Axis", qor::axisdlg::FirstField),
         {{"4000", "The rotation angle must be " + angles + "."}, {"1e13", "The rotation angle must be " + angles + "."}}},
        {"Create Rectangle/Box: width", rectangleField(&qor::ShapeDialog::widthField),
         {{"2000000", "The horizontal size must be above 0 and at most 1000000 pt."},
          {"1e13", "The horizontal size must be above 0 and at most 1000000 pt."},
          {"1e-7 in", "The horizontal size must be above 0 and at most 1000000 pt."}}},
        {"Create Rectangle/Box: depth", rectangleField(&qor::ShapeDialog::depthField),
         {{"-2000000", "The extrude depth must be " + lengths + "."}}},
        {"Create Primitive Object: size", primitiveSize(),
         {{"2000000", "The size must be between 0 pt and 1000000 pt."},
          {"99999999999999", "The size must be between 0 pt and 1000000 pt."},
          {"-1e13 mm", "The size must be between 0 pt and 1000000 pt."},
          {"-20", "The size must be between 0 pt and 1000000 pt."},
          // Within the bound as a length, but the solid would reach beyond it from the window's centre.
          {"1000000", "Creating the primitive would take the art beyond 1000000 pt from the origin."}}},
        {"Auxiliary Projection: extrude distance", auxExtrude(),
         {{"2000000", "The distance to extrude must be " + lengths + "."}}},
        {"Auxiliary Projection: distance", into(plugin().ui.auxProjection[qor::auxp::DistanceField]),
         {{"abc", "Please enter a valid distance."},
          {"1e300", "The distance must be " + lengths + "."},
          {"1e13", "The distance must be " + lengths + "."},
          {"inf", "Please enter a valid distance."},
          {"12 furlongs", "Please enter a valid distance."}},
         &plugin().ui.auxProjection[qor::auxp::DistanceField]},
        {"Preferences: curve tangent precision", preference("Set the curve precision (between 0.001 and 1)"),
         {{"abc", "Please enter a valid curve tangent precision."}}},
        {"Axonometric Move: distance", moveDistance(),
         {{"abc", "Please enter a valid distance to move."},
          {"", "Please enter a valid distance to move."},
          {"1e7", "The distance to move must be " + lengths + "."},
          {"2000000", "The distance to move must be " + lengths + "."},
          {"1e13", "The distance to move must be " + lengths + "."},
          {"1e300", "The distance to move must be " + lengths + "."}}},
        {"Projection: tilt", into(plugin().ui.projection[qor::proj::TiltField]),
         {{"abc", "Invalid entry for tilt value"}, {"nan", "Invalid entry for tilt value"}},
         &plugin().ui.projection[qor::proj::TiltField]},
    };
    const qorhost::Document& doc = *session.document();
    for (const Field& f : fields) {
        for (const auto& [entry, told] : f.wrong) {
            SCOPED_TRACE(std::string(f.name) + ": " + entry);
            const qorhost::DocumentContent before = doc.content();
            const std::string settingsBefore = settings();
            f.enter(entry);
            session.flush();
            EXPECT_EQ(newAlerts(), std::vector<std::string>{told});
            EXPECT_TRUE(doc.content() == before);
            EXPECT_EQ(settings(), settingsBefore);
            if (f.shows) {
                const std::string shown = f.shows->text();
                EXPECT_NE(shown, entry);
                f.enter(shown);
                session.flush();
                EXPECT_EQ(newAlerts(), std::vector<std::string>{});
            }
        }
    }
    EXPECT_TRUE(ui().failures().empty()) << ui().failures().front();
    const qor::TransformationRecord r = qor::readTransformationRecord(plugin().objects.currentRecord.art);
    EXPECT_TRUE(r.operations.empty());
    EXPECT_EQ(r.extrusion, 0);
}

// Two numbers with only a blank between them are no length, in every field that reads one: each tells it with
// its own message and nothing changes ("2.5 3" is never 2.53). Pasted into the Transformations value field in
// rotate mode such a text is no distance either, so it stays a rotation to be refused.
TEST_F(FieldBoundsTest, TwoNumbersWithOnlyABlankBetweenAreNoLength) {
    makeObject();
    ASSERT_TRUE(click(D(draw::ApplyWidths)));
    ASSERT_TRUE(click(D(draw::Layered)));
    ASSERT_TRUE(ui().showWindow(state().extrude.window.handle())) << ui().lastRefusal();
    newAlerts();
    const auto extrudeWith = [this](const std::string& text) {
        ASSERT_TRUE(ui().setText(E(extr::DistanceField).handle(), text));
        ASSERT_TRUE(click(E(extr::ExtrudeButton)));
    };
    struct Field {
        const char* name;
        std::function<void(const std::string&)> enter;
        std::string told;
        int mode = 0;  // the Transformations value field's mode afterwards: 1 rotate, 2 move
    };
    const Field fields[] = {
        {"Axonometric Move: distance", moveDistance(), "Please enter a valid distance to move."},
        {"Extrude: distance", extrudeWith, "Please enter a valid distance to extrude."},
        {"Draw Settings: outline width", into(D(draw::OutlineField)), "Please enter a valid stroke width."},
        {"Draw Settings: detail width", into(D(draw::DetailField)), "Please enter a valid stroke width."},
        {"Draw Settings: layer distance", into(D(draw::LayerDepthField)), "Please enter a valid layer distance."},
        {"Fasteners: shank length", into(plugin().fasteners.shankLengthBox), "Please enter a valid shank length."},
        {"Transformations: extrude distance", into(X(xf::ExtrusionField)), "Please enter a valid extrusion distance."},
        {"Transformations: move", operationValue(true), "Please enter a valid distance to move.", 2},
        {"Transformations: rotation", operationValue(false), "Please enter a valid angle to rotate.", 1},
    };
    const qorhost::Document& doc = *session.document();
    for (const Field& f : fields) {
        for (const std::string entry : {"2.5 3", "1 6", "5 e2", "4 5", "2 .5", "1 6 mm", "-1 6"}) {
            SCOPED_TRACE(std::string(f.name) + ": " + entry);
            const qorhost::DocumentContent before = doc.content();
            const std::string settingsBefore = settings();
            f.enter(entry);
            session.flush();
            EXPECT_EQ(newAlerts(), std::vector<std::string>{f.told});
            EXPECT_TRUE(doc.content() == before);
            EXPECT_EQ(settings(), settingsBefore);
            if (f.mode != 0) {
                EXPECT_EQ(gGlobals.xformOpMode, f.mode);
            }
        }
    }
    EXPECT_TRUE(ui().failures().empty()) << ui().failures().front();
    const qor::TransformationRecord r = qor::readTransformationRecord(plugin().objects.currentRecord.art);
    EXPECT_TRUE(r.operations.empty());
    EXPECT_EQ(r.extrusion, 0);

    // A whole number and its fraction, and feet and inches, still take a blank; feet and inches after a blank
    // read as they do after "-".
    const double mm = 72 / 25.4;
    into(plugin().fasteners.shankLengthBox)("2' 6 1/2\"");
    EXPECT_NEAR(gGlobals.fastenerLength, 30.5 * 72, 1e-9);
    into(plugin().fasteners.shankLengthBox)("1 1/2 in");
    EXPECT_NEAR(gGlobals.fastenerLength, 108, 1e-9);
    into(D(draw::LayerDepthField))("1 1/2 mm");
    EXPECT_NEAR(gGlobals.extrudeLayeredDist, 1.5 * mm, 1e-5);  // kept at the document's precision
    into(D(draw::OutlineField))("1 1/2 pt");
    EXPECT_NEAR(gGlobals.extrudeOutlineWt, 1.5, 1e-9);
    into(X(xf::ExtrusionField))("2 ft 6 1/2 in");
    EXPECT_NEAR(qor::readTransformationRecord(plugin().objects.currentRecord.art).extrusion, 30.5 * 72, 1e-3);
    operationValue(false)("2' 6 1/2\"");  // pasted in rotate mode: a distance, so a move
    const qor::TransformationRecord moved = qor::readTransformationRecord(plugin().objects.currentRecord.art);
    ASSERT_EQ(moved.operations.size(), 1u);
    EXPECT_EQ(moved.operations[0].op, qor::kMoveOp);
    EXPECT_NEAR(moved.operations[0].amount, 30.5 * 72, 1e-3);
    EXPECT_EQ(newAlerts(), std::vector<std::string>{});
}

// At a drawing scale of 1:100 a length a hundred times the artboard's bound is typed and stored at a
// hundredth; the message names the bound in the lengths the user types.
TEST_F(FieldBoundsTest, TheBoundAppliesToLengthsOnceTheDrawingScaleDoes) {
    makeObject();
    preference("Set the ratio for scaled measurements (e.g., 1:48 for 1/4 in = 1 foot)")("100");
    ASSERT_EQ(gGlobals.scaleRatio, 100);
    newAlerts();
    ASSERT_TRUE(enter(X(xf::ExtrusionField), "50000000"));
    EXPECT_TRUE(newAlerts().empty());
    EXPECT_NEAR(qor::readTransformationRecord(plugin().objects.currentRecord.art).extrusion, 500000, 1e-9);

    ASSERT_TRUE(enter(X(xf::ExtrusionField), "200000000"));
    EXPECT_EQ(newAlerts(), std::vector<std::string>{
                               "The extrusion distance must be between -100000000 pt and 100000000 pt."});
    EXPECT_NEAR(qor::readTransformationRecord(plugin().objects.currentRecord.art).extrusion, 500000, 1e-9);

    // Values at the edges are in: a negative extrusion, the largest layer count.
    ASSERT_TRUE(enter(X(xf::ExtrusionField), "-100000000"));
    EXPECT_NEAR(qor::readTransformationRecord(plugin().objects.currentRecord.art).extrusion, -1e6, 1e-9);
    ASSERT_TRUE(click(D(draw::Layered)));
    ASSERT_TRUE(enter(D(draw::CountField), "1000"));
    EXPECT_EQ(gGlobals.extrudeLayeredCount, 1000);
    EXPECT_TRUE(newAlerts().empty());
}


// One rule in every numeric field of the plug-in, each driven as the user drives it: text that gives no number (or
// none: an empty field) gets the field's "valid" message; a number out of range, however long, its range message,
// and is refused or, where the field clamps, brought to the bound; a bound typed as the message shows it is that
// bound, and shows whole in the field; a value below what the field shows is 0 (refused where 0 is refused); and
// the text a field shows, entered again, keeps what the field holds.
TEST_F(FieldBoundsTest, EveryNumericFieldKeepsOneRule) {
    makeObject();
    ASSERT_TRUE(click(D(draw::ApplyWidths)));
    ASSERT_TRUE(click(D(draw::Layered)));
    for (QorHandle w : {state().extrude.window.handle(), state().lighting.window.handle()})
        ASSERT_TRUE(ui().showWindow(w)) << ui().lastRefusal();

    const std::string lengths = "between -1000000 pt and 1000000 pt";
    const std::string angles = "between -3600" + kDeg + " and 3600" + kDeg;
    const qor::Projection& view = gGlobals.currentProjection;
    const auto& record = [this] { return qor::readTransformationRecord(plugin().objects.currentRecord.art); };
    const auto lastAmount = [record] {
        const qor::TransformationRecord r = record();
        return r.operations.empty() ? 0.0 : static_cast<double>(r.operations.back().amount);
    };
    // An axis field's angle as it shows it; no angle (a level view) is 0.
    const auto axisShown = [this](std::size_t row) {
        double v = 0;
        return qor::parseNumber(plugin().ui.projection[row].text(), v) ? v : 0.0;
    };
    mv::mvPrefs& prefs = *mv::gPrefs;
    qor::LightingWidgets& light = plugin().lighting;
    const auto& projection = plugin().ui.projection;
    const auto& aux = plugin().ui.auxProjection;

    struct Row {
        const char* name;
        std::function<void(const std::string&)> enter;
        std::string invalid, range;
        std::string tooLong;
        std::string bound;
        double boundValue;
        std::string tooSmall;
        std::optional<double> tooSmallHeld;  // none: refused, with the range message (clamped, in a field that clamps)
        std::function<double()> held;        // none: a dialog whose OK keeps nothing to read back here
        const hdi::core::Widget* shown = nullptr;
        std::string many;                    // more digits than the field shows
        std::optional<double> clampedTo;     // a field that clamps: what a number too long gives
        bool emptyEndsEditing = false;
        bool dialog = false;  // a field of a modal dialog: tried committed and then only set before OK
    };
    using NoValue = std::nullopt_t;
    const NoValue none = std::nullopt;
    const Row rows[] = {
        {"Preferences: cursor snap", preference("Set the cursor snap distance from anchor points"),
         "Please enter a valid cursor snap distance.",
         "The cursor snap distance must be a number of pixels between 0 and 1000000.", "1e13", "1000000", 1e6,
         "1e-300", 0.0, [] { return gGlobals.snapDist; }, &prefs.snapField, "2.123456789"},
        {"Preferences: curve tangent precision", preference("Set the curve precision (between 0.001 and 1)"),
         "Please enter a valid curve tangent precision.", "Curve tangent precision must be within 0.001 and 1",
         "9999999999999", "0.001", 0.001, "1e-300", 0.001, [] { return gGlobals.stepDist; }, &prefs.precisionField,
         "0.123456789", 1.0},
        {"Preferences: default stroke width", preference("Set the Qor Line tool width at startup"),
         "Please enter a valid default stroke width.",
         "The default stroke width must be above 0 pt and at most 1000000 pt.", "1e13", "1000000 pt", 1e6,
         "0.00004 pt", none, [] { return gGlobals.defaultWt; }, &prefs.strokeWidthField, "1/3 pt"},
        {"Projection: turn", into(projection[qor::proj::TurnField]), "Invalid entry for Turn value",
         "Turn value must be between 0 and 90", "9999999999999", "90", 90, "0.000001", 0.0,
         [&view] { return view.viewTurn; }, &projection[qor::proj::TurnField], "33.333333333", 90.0},
        {"Projection: tilt", into(projection[qor::proj::TiltField]), "Invalid entry for tilt value",
         "Tilt value must be between -89 and 89", "-9999999999999", "89", 89, "0.000001", 0.0,
         [&view] { return view.viewTilt; }, &projection[qor::proj::TiltField], "33.333333333", -89.0},
        {"Projection: left axis", into(projection[qor::proj::LeftField]), "Invalid entry for X axis",
         "X axis angle must be between -88 and 88", "9999999999999", "-88", -88, "0.00001", 0.0,
         [axisShown] { return axisShown(qor::proj::LeftField); }, &projection[qor::proj::LeftField], "", 88.0},
        {"Projection: right axis", into(projection[qor::proj::RightField]), "Invalid entry for Z axis",
         "Z axis angle must be between -88 and 88", "9999999999999", "88", 88, "0.00001", 0.0,
         [axisShown] { return axisShown(qor::proj::RightField); }, &projection[qor::proj::RightField], "", 88.0},
        {"Draw Settings: outline width", into(D(draw::OutlineField)), "Please enter a valid stroke width.",
         "Stroke widths must be between 0 pt and 1000000 pt.", "1e13", "1000000 pt", 1e6, "0.00004 pt", 0.0,
         [] { return gGlobals.extrudeOutlineWt; }, &D(draw::OutlineField), "0.123456 pt"},
        {"Draw Settings: detail width", into(D(draw::DetailField)), "Please enter a valid stroke width.",
         "Stroke widths must be between 0 pt and 1000000 pt.", "99999999999999 pt", "0 pt", 0, "0.00004", 0.0,
         [] { return gGlobals.extrudeDetailWt; }, &D(draw::DetailField), "0.123456"},
        {"Draw Settings: layer distance", into(D(draw::LayerDepthField)), "Please enter a valid layer distance.",
         "The layer distance must be above 0 and at most 1000000 pt.", "1e13", "1000000 pt", 1e6, "0.00004", none,
         [] { return gGlobals.extrudeLayeredDist; }, &D(draw::LayerDepthField), "1/3"},
        {"Draw Settings: layer count", into(D(draw::CountField)), "Please enter a valid number of layers.",
         "The number of layers must be a whole number from 1 to 1000.", "1e13", "1000", 1000, "2.5", none,
         [] { return gGlobals.extrudeLayeredCount; }, &D(draw::CountField), ""},
        {"Lighting: tilt", into(light.lightTiltField), "Please enter a valid light tilt.",
         "Light Tilt must be between -90 and 90", "1e13", "-90", -90, "0.0000001", 0.0,
         [] { return gGlobals.lightTilt; }, &light.lightTiltField, "12.4", 90.0},
        {"Lighting: turn", into(light.lightTurnField), "Please enter a valid light turn.",
         "Light Turn must be between -90 and 90", "-99999999999999", "90", 90, "0.0000001", 0.0,
         [] { return gGlobals.lightTurn; }, &light.lightTurnField, "12.4", -90.0},
        {"Lighting: intensity", into(light.lightIntensityField), "Please enter a valid light intensity.",
         "Light Intensity must be between 0 and 1", "1e13", "1", 1, "0.0000001", 0.0,
         [] { return gGlobals.lightIntensity; }, &light.lightIntensityField, "0.4537", 1.0},
        {"Lighting: ambient light", into(light.ambientLightField), "Please enter a valid ambient light.",
         "Ambient Light must be between 0 and 1", "-1e13", "0", 0, "0.0000001", 0.0,
         [] { return gGlobals.ambientIntensity; }, &light.ambientLightField, "0.4537", 0.0},
        {"Lighting: backlight", into(light.backLightField), "Please enter a valid backlight.",
         "Light Backlight must be between 0 and 1", "1e13", "1", 1, "0.0000001", 0.0,
         [] { return gGlobals.backLightIntensity; }, &light.backLightField, "0.4537", 1.0},
        {"Auxiliary Projection: distance", into(aux[qor::auxp::DistanceField]), "Please enter a valid distance.",
         "The distance must be " + lengths + ".", "1e13", "-1000000 pt", -1e6, "0.00004", 0.0,
         [this] { return plugin().auxPanel.distance.value; }, &aux[qor::auxp::DistanceField], "1/3"},
        {"Extrude: distance", into(E(extr::DistanceField)), "Please enter a valid distance to extrude.",
         "The distance to extrude must be " + lengths + ".", "1e13", "1000000 pt", 1e6, "0.00004", 0.0,
         [this] { return state().extrudeDistance.value; }, &E(extr::DistanceField), "1/3"},
        {"Extrude: angle", into(E(extr::AngleField)), "Please enter a valid angle to extrude.",
         "The angle to extrude must be " + angles + ".", "1e13", "3600", 3600, "0.000001", 0.0,
         [this] { return plugin().operationParams.directionAngle.asDegrees(); }, &E(extr::AngleField), "12.345678"},
        {"Transformations: rotation", operationValue(false), "Please enter a valid angle to rotate.",
         "The rotation angle must be " + angles + ".", "1e13", "-3600", -3600, "0.000001", 0.0, lastAmount,
         nullptr, "", none, true},
        {"Transformations: move", operationValue(true), "Please enter a valid distance to move.",
         "The distance to move must be " + lengths + ".", "-99999999999999", "1000000 pt", 1e6, "0.00004", 0.0,
         lastAmount, nullptr, "", none, true},
        {"Transformations: extrusion", into(X(xf::ExtrusionField)), "Please enter a valid extrusion distance.",
         "The extrusion distance must be " + lengths + ".", "1e13", "-1000000 pt", -1e6, "0.00004", 0.0,
         [record] { return static_cast<double>(record().extrusion); }, &X(xf::ExtrusionField), "0.123456"},
        {"Axonometric Move: horizontal", moveField(qor::movedlg::HorizontalField),
         "Please enter a valid distance to move.", "The distance to move must be " + lengths + ".", "1e13",
         "1000000 pt", 0, "0.00004", 0.0},
        {"Axonometric Move: vertical", moveField(qor::movedlg::VerticalField), "Please enter a valid distance to move.",
         "The distance to move must be " + lengths + ".", "-1e13", "-1000000 pt", 0, "0.00004", 0.0},
        {"Axonometric Move: distance", moveField(qor::movedlg::DistanceField),
         "Please enter a valid distance to move.", "The distance to move must be " + lengths + ".", "2000000",
         "1000000 pt", 0, "0.00004", 0.0},
        {"Axonometric Move: angle", moveField(qor::movedlg::AngleField), "Please enter a valid angle to move.",
         "The angle to move must be " + angles + ".", "1e13", "3600", 0, "0.000001", 0.0},
        {"Create Rectangle/Box: width", rectangleField(&qor::ShapeDialog::widthField),
         "Please enter a valid horizontal size.", "The horizontal size must be above 0 and at most 1000000 pt.",
         "1e13", "1000000 pt", 0, "0.00004", none},
        {"Create Rectangle/Box: height", rectangleField(&qor::ShapeDialog::heightField),
         "Please enter a valid vertical size.", "The vertical size must be above 0 and at most 1000000 pt.", "2000000",
         "1000000 pt", 0, "0.00004", none},
        {"Create Rectangle/Box: depth", rectangleField(&qor::ShapeDialog::depthField),
         "Please enter a valid extrude depth.", "The extrude depth must be " + lengths + ".", "-1e13", "-1000000 pt", 0,
         "0.00004", 0.0},
        {"Create Ellipse/Cylinder: width", rectangleField(&qor::ShapeDialog::widthField, true),
         "Please enter a valid horizontal size.", "The horizontal size must be above 0 and at most 1000000 pt.",
         "1e13", "1000000 pt", 0, "0.00004", none},
        {"Create Ellipse/Cylinder: depth", rectangleField(&qor::ShapeDialog::depthField, true),
         "Please enter a valid extrude depth.", "The extrude depth must be " + lengths + ".", "1e13", "1000000 pt", 0,
         "0.00004", 0.0},
        {"Create Arc: start angle", arcField(qor::arcdlg::StartField),
         "Please enter a valid start angle, arc extent and radius.",
         "The start angle must be " + angles + ".", "1e13", "-3600", 0, "0.000001", 0.0},
        {"Create Arc: extent", arcField(qor::arcdlg::ExtentField),
         "Please enter a valid start angle, arc extent and radius.",
         "The arc extent must be greater than -360" + kDeg + " and less than 360" + kDeg + ".", "1e13", "359.999", 0,
         "0.000001", 0.0},
        {"Create Arc: radius", arcField(qor::arcdlg::RadiusField),
         "Please enter a valid start angle, arc extent and radius.", "The radius must be between 0 pt and 1000000 pt.",
         "1e13", "1000000 pt", 0, "0.00004", 0.0},
        {"Scale Art on Axis: horizontal",
         dialogField(qor::Plugin::NumericDialog::Scale, "Scale Art on Axis", qor::axisdlg::FirstField),
         "Please enter a valid scale.", "The scale must be between 0.0001% and 100000000%.", "1e13%", "0.0001%", 0,
         "0.00001", none},
        {"Scale Art on Axis: vertical",
         dialogField(qor::Plugin::NumericDialog::Scale, "Scale Art on Axis", qor::axisdlg::SecondField),
         "Please enter a valid scale.", "The scale must be between 0.0001% and 100000000%.", "-1e13", "100000000%", 0,
         "0.00001%", none},
        {"Rotate Art on Axis: angle",
         dialogField(qor::Plugin::NumericDialog::Rotate, "Rotate Art on Axis", qor::axisdlg::FirstField),
         "Please enter a valid angle to rotate.", "The rotation angle must be " + angles + ".", "1e13", "3600", 0,
         "0.000001", 0.0},
        {"Shear Art on Axis: amount",
         dialogField(qor::Plugin::NumericDialog::Shear, "Shear Art on Axis", qor::axisdlg::FirstField),
         "Please enter a valid shear amount.", "Shear Amout must be between -90 and 90.", "1e13", "89.999", 0,
         "0.000001", 0.0},
        {"Shear Art on Axis: axis",
         dialogField(qor::Plugin::NumericDialog::Shear, "Shear Art on Axis", qor::axisdlg::SecondField),
         "Cannot determine an angle for the shear axis.", "The shear axis must be " + angles + ".", "1e13", "-3600", 0,
         "0.000001", 0.0},
        {"Create Primitive Object: size", primitiveSize(), "Please enter a valid primitive size.",
         "The size must be between 0 pt and 1000000 pt.", "1e13", "0 pt", 0, "0.00004", 0.0},
        {"Fasteners: shank length", into(plugin().fasteners.shankLengthBox), "Please enter a valid shank length.",
         "The shank length must be between 0 and 13888.8889 in.", "1e13", "13888.8889 in", 1e6, "0.00001 in",
         288.0,  // no length is the default length
         [] { return gGlobals.fastenerLength; }, &plugin().fasteners.shankLengthBox, "1/3 in"},
        // Scales the panel's object to a millionth: after every row that reads it back.
        {"Transformations: scale percentage", scalePercentage(), "Please enter a valid percentage.",
         "Please enter a percentage from 0.0001 to 100000000.", "99999999999999", "0.0001", 0, "0.00001", none,
         nullptr, nullptr, "", none, true},
        // Last: the bound is a drawing scale every length above would be read at.
        {"Preferences: scale ratio", preference("Set the ratio for scaled measurements (e.g., 1:48 for 1/4 in = 1 foot)"),
         "Please enter a valid scale ratio.", "The scale ratio must be a number from 0.000001 to 1000000.",
         "-9999999999999", "0.000001", 0.000001, "1e-300", none, [] { return gGlobals.scaleRatio; },
         &prefs.scaleRatioField, "0.123456789"},
    };
    const auto alerts = [this] { return newAlerts(); };
    const auto inDialog = [](const Row& r) {
        for (const char* title : {"Preferences:", "Axonometric Move:", "Create Rectangle/Box:", "Create Ellipse/Cylinder:",
                                  "Create Arc:", "Scale Art on Axis:", "Rotate Art on Axis:", "Shear Art on Axis:",
                                  "Create Primitive Object:"})
            if (std::string_view(r.name).starts_with(title)) return true;
        return false;
    };
    std::vector<Row> tried;
    for (const Row& r : rows) {
        tried.push_back(r);
        if (!inDialog(r)) continue;
        tried.back().dialog = true;
        tried.push_back(r);
        tried.back().dialog = true;
    }
    bool second = false;
    for (const Row& r : tried) {
        // A dialog's row once with its text committed, then once with it only set before OK.
        setOnly = r.dialog && std::exchange(second, !second);
        SCOPED_TRACE(std::string(r.name) + (setOnly ? " (set, then OK)" : ""));
        isometric();
        newAlerts();
        const auto held = [&r] { return r.held ? r.held() : 0.0; };
        const auto fieldMessage = [&r](const std::vector<std::string>& told) {
            return std::count(told.begin(), told.end(), r.invalid) + std::count(told.begin(), told.end(), r.range);
        };
        double before = held();
        for (const std::string unreadable : {"abc", ""}) {
            if (unreadable.empty() && r.emptyEndsEditing) continue;
            SCOPED_TRACE("\"" + unreadable + "\"");
            r.enter(unreadable);
            EXPECT_EQ(alerts(), std::vector<std::string>{r.invalid});
            EXPECT_EQ(held(), before);
        }
        {
            SCOPED_TRACE(r.tooLong);
            r.enter(r.tooLong);
            EXPECT_EQ(alerts(), std::vector<std::string>{r.range});
            EXPECT_EQ(held(), r.clampedTo.value_or(before));
        }
        {
            SCOPED_TRACE(r.bound);
            r.enter(r.bound);
            const std::vector<std::string> told = alerts();
            EXPECT_EQ(fieldMessage(told), 0);
            if (r.held) {
                EXPECT_TRUE(told.empty());
                EXPECT_NEAR(held(), r.boundValue, 1e-9 * std::max(1.0, std::fabs(r.boundValue)));
            }
            if (r.shown) {
                EXPECT_EQ(cutText(this->record(*r.shown)), "");
            }
        }
        if (!r.many.empty()) {
            SCOPED_TRACE(r.many);
            r.enter(r.many);
            const double typed = held();
            const std::string text = r.shown->text();
            r.enter(text);
            EXPECT_TRUE(alerts().empty());
            EXPECT_EQ(held(), typed) << "\"" << text << "\" gives back what the field holds";
        }
        {
            SCOPED_TRACE(r.tooSmall);
            before = held();
            r.enter(r.tooSmall);
            const std::vector<std::string> told = alerts();
            if (r.tooSmallHeld && r.clampedTo && *r.tooSmallHeld != 0) {
                // 0 is out of the range of a field that clamps to its least value.
                EXPECT_EQ(told, std::vector<std::string>{r.range});
                EXPECT_EQ(held(), *r.tooSmallHeld);
            } else if (r.tooSmallHeld) {
                EXPECT_EQ(fieldMessage(told), 0);
                if (r.held) {
                    EXPECT_EQ(held(), *r.tooSmallHeld);
                }
            } else {
                EXPECT_EQ(told, std::vector<std::string>{r.range});
                EXPECT_EQ(held(), before);
            }
        }
    }
    EXPECT_TRUE(ui().failures().empty()) << ui().failures().front();
}

}  // namespace
}  // namespace uitest
