// Every length at every drawing scale. A length is held as the page length it stands for and shown through one
// conversion: the drawing scale in force (CADtools' while its scale is), in the scale units. Whatever a caller
// shows, it keeps the value typed or measured: a length typed at a scale builds the page length it stands for,
// however few of its digits the field shows, and a field, readout or recorded action shows it at the scale and in
// the units in force.

#include "panels_fixture.h"

#include "cadtools/fake_cadtools.h"

#include "core/host_actions.h"
#include "core/prefs.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "ui/arc_dialog.h"
#include "ui/aux_projection_panel.h"
#include "ui/axis_dialogs.h"
#include "ui/shapes_state.h"
#include "ui/transformations_panel.h"
#include "ui/working_context_ui.h"

#include "platform/framework/current_document.h"
#include "platform/framework/ui/checkbox.h"
#include "platform/framework/ui/list_view.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using uitest::PanelsTest;
namespace extr = qor::extr;
namespace xf = qor::xf;
namespace draw = qor::draw;

const char* const kFeetInches = "Feet/inches (0' 0\")";

qortest::FakeCad* gCad = nullptr;
QorErr fakeCadMain(const char* caller, const char* selector, void* message) {
    auto* m = static_cast<QorPluginToPluginMessage*>(message);
    return gCad->answer(caller, selector, static_cast<unsigned char*>(m->data), m->size);
}

class ScaledLengthsTest : public PanelsTest {
protected:
    ScaledLengthsTest() { gCad = &cad; }
    ~ScaledLengthsTest() override { gCad = nullptr; }

    // The Preferences dialog's scale ratio and scale units (the popup's title), then OK.
    void drawingScale(const std::string& ratio, const std::string& units) {
        ui().onDialog("Quorvane Preferences", [&](qorhost::Interface& u, QorHandle d) {
            u.enterText(mv::gPrefs->scaleRatioField.handle(), ratio);
            u.choose(mv::gPrefs->scaleUnitsPopup.handle(), units);
            u.pressOK(d);
        }, true);
        ASSERT_EQ(session.invokeMenu("Quorvane...", "Morvain Plugins"), qorhost::Session::MenuResult::Invoked);
    }
    // CADtools' scale (1:4) taken by "Load CADtools scale", over the ratio the Preferences hold.
    void cadScale() {
        session.host().addLinked(&fakeCadMain, "Hot Door CADtools");
        ASSERT_TRUE(ui().chooseFlyout(state().projection.window.handle(), "Load CADtools scale")) << ui().lastRefusal();
        ASSERT_DOUBLE_EQ(gGlobals.scaleFactor, 0.25);
        // CADtools' view came with its scale: back to the isometric one.
        isometric();
    }
    // A new rectangle, alone selected.
    qorhost::ArtId square(ArtboardPoint at = {100, 100}) {
        Art made;
        session.host().runEvent([&] {
            made = Art::newRect({at.x, at.y, at.x + 60, at.y + 40});
            hdi::core::currentDocument()->deselectAll();
            made.select();
        });
        return session.document()->allArt().back();
    }
    // A double click on a caption, as the user makes it.
    void doubleClick(const hdi::core::Widget& w) {
        session.advanceClock(1);
        ASSERT_TRUE(click(w));
        session.advanceClock(0.1);
        ASSERT_TRUE(click(w));
    }
    const qor::OperationParams& op() { return plugin().operationParams; }

    qortest::FakeCad cad;
};

// The Extrude tool's drag writes into the Extrude panel the page length it stands for, shown at the scale in force
// (CADtools' 1:4 over a ratio of 1:48, or the ratio), and the panel's Extrude builds that length again.
TEST_F(ScaledLengthsTest, TheExtrudeToolShowsItsDragAtTheScaleInForce) {
    struct Case {
        bool cad;
        const char* shown;  // a drag of 100 pt along the isometric Z axis, not foreshortened
    };
    drawingScale("48", "Document ruler units");
    for (const Case& c : {Case{false, "4800 pt"}, Case{true, "400 pt"}}) {
        SCOPED_TRACE(c.shown);
        if (c.cad) cadScale();
        // Each on its own, away from the last one's solid.
        const ArtboardPoint from{c.cad ? 430.0 : 130.0, 120};
        square({from.x - 30, from.y - 20});
        ASSERT_TRUE(session.selectTool("QorExtrudeTool"));
        session.mouseDown(from);
        for (double length : {20.0, 100.0}) ASSERT_TRUE(session.dragTo(from.moved(length, Angle::degrees(30))));
        session.mouseUp(from.moved(100, Angle::degrees(30)));
        EXPECT_EQ(state().extrude[extr::DistanceField].text(), c.shown);
        const double dragged = std::fabs(op().extrudeDistance) * gGlobals.workingProjection.zScale;
        EXPECT_NEAR(dragged, 100, 1e-9);
        ASSERT_TRUE(click(state().extrude[extr::ExtrudeButton]));
        EXPECT_FALSE(op().foreshorten);
        EXPECT_NEAR(std::fabs(op().extrudeDistance), dragged, 1e-9);
    }
}

// What the Measure tool measured is shown again at every change of the drawing scale and of the scale units, and
// the Extrude panel's "last measured distance" takes the length measured, not its text.
TEST_F(ScaledLengthsTest, MeasuredLengthsFollowEveryChangeOfScaleAndUnits) {
    ASSERT_TRUE(ui().showWindow(ui().window("Quorvane Information")));
    click(plugin().context.infoRadios[6]);  // "All"
    drawingScale("48", kFeetInches);
    measure({100, 300}, {280, 300});
    const auto shown = [this] { return plugin().context.infoDistance[qor::kOrthoValue].text(); };
    EXPECT_EQ(shown(), "10'0\"");
    drawingScale("96", kFeetInches);
    EXPECT_EQ(shown(), "20'0\"");
    EXPECT_NE(plugin().context.infoScaleLabel.text().find("Ratio 1:96"), std::string::npos);
    drawingScale("96", "Inches");
    EXPECT_EQ(shown(), "240 in");

    square();
    ASSERT_TRUE(enter(state().extrude[extr::AngleField], "30"));
    doubleClick(state().extrude[extr::DistanceLabel]);
    EXPECT_EQ(state().extrude[extr::DistanceField].text(), "240 in");
    ASSERT_TRUE(click(state().extrude[extr::ExtrudeButton]));
    EXPECT_NEAR(std::fabs(op().extrudeDistance), 180, 1e-9);
}

// The Transformations panel's move rows and extrusion are lengths too: a change of the drawing scale shows them at
// the new one, and they stay the page lengths they stood for.
TEST_F(ScaledLengthsTest, TheTransformationsPanelShowsItsLengthsAtTheScaleInForce) {
    ASSERT_TRUE(ui().showWindow(state().transformations.window.handle()));
    auto& x = plugin().xform;
    drawingScale("48", kFeetInches);
    square();
    ASSERT_TRUE(click(x[xf::Create])) << ui().lastRefusal();
    ASSERT_TRUE(click(x[xf::MoveMode]));
    ASSERT_TRUE(ui().setText(x[xf::ValueField].handle(), "10'"));
    ASSERT_TRUE(ui().type(x[xf::ValueField].handle(), "\r"));
    ASSERT_TRUE(enter(x[xf::ExtrusionField], "5'"));
    const auto rows = [&] { return qor::as<hdi::core::ListView>(x[xf::OperationList]).rows(); };
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(x[xf::ExtrusionField].text(), "5'");  // as typed, while it reads as the length held
    drawingScale("96", kFeetInches);
    EXPECT_EQ(rows(), std::vector<std::string>{"M X 20' 0\""});
    EXPECT_EQ(x[xf::ExtrusionField].text(), "10' 0\"");
    const qor::TransformationRecord r = qor::readTransformationRecord(plugin().objects.currentRecord.art);
    ASSERT_EQ(r.operations.size(), 1u);
    EXPECT_NEAR(r.operations[0].amount, 180, 1e-4);
    EXPECT_NEAR(r.extrusion, 90, 1e-4);
    // Chosen and updated as shown, the row keeps its page length.
    ASSERT_TRUE(ui().choose(x[xf::OperationList].handle(), 0));
    EXPECT_EQ(x[xf::ValueField].text(), "20' 0\"");
    ASSERT_TRUE(click(x[xf::AddUpdate]));
    EXPECT_NEAR(qor::readTransformationRecord(plugin().objects.currentRecord.art).operations[0].amount, 180, 1e-4);
}

// One table, a row a caller: a length typed into each field at a drawing scale builds the page length it stands
// for, exactly as the same page length typed at 1:1 does, at a scale so small that one shown step of the field is
// 48 pt (1:0.00015 in inches), in feet and inches, and at CADtools' scale; and a dialog opened again and confirmed
// as it shows builds it again. The measured-distance fills take the length measured, as measured.
TEST_F(ScaledLengthsTest, EveryLengthFieldBuildsThePageLengthTyped) {
    ASSERT_TRUE(ui().showWindow(state().transformations.window.handle()));
    ASSERT_TRUE(ui().showWindow(state().auxProjection.window.handle()));
    ASSERT_TRUE(ui().showWindow(state().drawSettings.window.handle()));
    auto& e = state().extrude;
    auto& a = state().auxProjection;
    auto& x = plugin().xform;

    // A current transformation object for the Transformations panel's rows.
    const auto object = [&] {
        square();
        ASSERT_TRUE(click(x[xf::Create])) << ui().lastRefusal();
        ASSERT_FALSE(plugin().objects.currentRecord.art.isEmpty());
    };
    const auto record = [&] { return qor::readTransformationRecord(plugin().objects.currentRecord.art); };
    // A dialog run with its field set (or, with no text, left as it shows), then OK.
    const auto dialog = [&](const char* title, std::function<QorHandle()> field, const std::string& text,
                            std::function<void()> open) {
        ui().onDialog(title, [&](qorhost::Interface& u, QorHandle d) {
            if (!text.empty()) u.enterText(field(), text);
            u.pressOK(d);
        }, true);
        session.host().runEvent(open);
    };
    const auto moveDialog = [&](std::size_t row, const std::string& text) {
        dialog("Axonometric Move", [&] { return plugin().axisDialogs.move[row].handle(); }, text,
               [&] { plugin().openMoveDialog(); });
    };
    const auto shapeDialog = [&](bool rect, const std::string& text) {
        plugin().faceCode = 4;
        dialog(rect ? "Create Rectangle/Box" : "Create Ellipse/Cylinder",
               [&] { return (rect ? plugin().rectangleDialog : plugin().ellipseDialog).widthField.handle(); }, text,
               [&] {
                   plugin().runShapeDialog(rect ? qor::Plugin::NumericDialog::Rectangle
                                                : qor::Plugin::NumericDialog::Ellipse);
               });
    };

    struct Row {
        const char* name;
        std::function<void(const std::string&)> enter;  // an empty text: the field as it shows
        std::function<double()> built;
        bool again;  // entered again as it shows
    };
    const Row rows[] = {
        {"Extrude panel: Extrude",
         [&](const std::string& t) {
             square();
             ASSERT_TRUE(enter(e[extr::AngleField], "30"));
             if (!t.empty()) {
                 ASSERT_TRUE(enter(e[extr::DistanceField], t));
             }
             ASSERT_TRUE(click(e[extr::ExtrudeButton]));
         },
         [&] { return std::fabs(op().extrudeDistance); }, true},
        {"Extrude panel: Move",
         [&](const std::string& t) {
             square();
             ASSERT_TRUE(enter(e[extr::AngleField], "0"));
             if (!t.empty()) {
                 ASSERT_TRUE(enter(e[extr::DistanceField], t));
             }
             ASSERT_TRUE(click(e[extr::MoveButton]));
         },
         [&] { return op().moveDistance; }, true},
        {"Auxiliary Projection: Move",
         [&](const std::string& t) {
             square();
             if (!t.empty()) {
                 ASSERT_TRUE(enter(a[qor::auxp::DistanceField], t));
             }
             ASSERT_TRUE(click(a[qor::auxp::Move]));
         },
         [&] { return std::fabs(op().moveDistance); }, true},
        {"Axonometric Move: distance",
         [&](const std::string& t) {
             square();
             moveDialog(qor::movedlg::AngleField, "30");
             moveDialog(qor::movedlg::DistanceField, t);
         },
         [&] { return op().moveDistance; }, true},
        {"Axonometric Move: horizontal",
         [&](const std::string& t) {
             square();
             moveDialog(qor::movedlg::VerticalField, "0");
             moveDialog(qor::movedlg::HorizontalField, t);
         },
         [&] { return op().moveDistance; }, true},
        {"Create Rectangle/Box: width", [&](const std::string& t) { shapeDialog(true, t); },
         [&] { return op().boxWidth; }, true},
        {"Create Ellipse/Cylinder: width", [&](const std::string& t) { shapeDialog(false, t); },
         [&] { return op().cylinderWidth; }, true},
        {"Create Arc: radius",
         [&](const std::string& t) {
             dialog("Create Arc", [&] { return plugin().arcDialog[qor::arcdlg::RadiusField].handle(); }, t, [&] {
                 plugin().updateArcDialog(false);
                 plugin().showArcDialog();
             });
         },
         [&] { return op().arcRadius; }, true},
        {"Create Primitive Object: size",
         [&](const std::string& t) {
             dialog("Create Primitive Object", [&] { return plugin().primitiveDialog.sizeField.handle(); }, t,
                    [&] { plugin().openPrimitiveDialog(); });
         },
         [&] { return plugin().primitiveSize; }, true},
        {"Transformations: move row",
         [&](const std::string& t) {
             if (!t.empty()) {
                 object();
                 ASSERT_TRUE(click(x[xf::MoveMode]));
                 ASSERT_TRUE(ui().setText(x[xf::ValueField].handle(), t));
                 ASSERT_TRUE(ui().type(x[xf::ValueField].handle(), "\r"));
             } else {
                 // The row chosen again and updated as its field shows it.
                 ASSERT_TRUE(ui().choose(x[xf::OperationList].handle(), 0));
                 ASSERT_TRUE(click(x[xf::AddUpdate]));
             }
         },
         [&] { return record().operations.empty() ? 0.0 : static_cast<double>(record().operations.back().amount); },
         true},
        {"Transformations: extrusion",
         [&](const std::string& t) {
             object();
             ASSERT_TRUE(enter(x[xf::ExtrusionField], t));
         },
         [&] { return static_cast<double>(record().extrusion); }, false},
        {"Draw Settings: layer distance",
         [&](const std::string& t) {
             if (!gGlobals.extrudeLayered) {
                 ASSERT_TRUE(click(state().drawSettings[draw::Layered]));
             }
             ASSERT_TRUE(enter(state().drawSettings[draw::LayerDepthField], t));
         },
         [&] { return gGlobals.extrudeLayeredDist; }, false},
    };
    // The fills, each taking a plain drag of 180 pt on the page measured just before.
    const Row fills[] = {
        {"Extrude panel: distance caption",
         [&](const std::string&) {
             square();
             ASSERT_TRUE(enter(e[extr::AngleField], "30"));
             doubleClick(e[extr::DistanceLabel]);
             ASSERT_TRUE(click(e[extr::ExtrudeButton]));
         },
         [&] { return std::fabs(op().extrudeDistance); }, false},
        {"Draw Settings: layer by distance",
         [&](const std::string&) { doubleClick(state().drawSettings[draw::ByDistance]); },
         [&] { return gGlobals.extrudeLayeredDist; }, false},
        {"Transformations: the \"d\" key",
         [&](const std::string&) {
             object();
             ASSERT_TRUE(click(x[xf::MoveMode]));
             ASSERT_TRUE(ui().type(x[xf::ValueField].handle(), "d"));
             ASSERT_TRUE(ui().type(x[xf::ValueField].handle(), "\r"));
         },
         [&] { return record().operations.empty() ? 0.0 : static_cast<double>(record().operations.back().amount); },
         false},
        {"Transformations: extrusion caption",
         [&](const std::string&) {
             object();
             doubleClick(x[xf::ExtrusionLabel]);
             ASSERT_TRUE(ui().commit(x[xf::ExtrusionField].handle()));
         },
         [&] { return static_cast<double>(record().extrusion); }, false},
    };

    struct Scale {
        const char* name;
        const char* ratio;
        const char* units;
        bool cad;
        const char* typed;
        double page = 180;  // the page length typed
    };
    const Scale scales[] = {{"1:1", "1", "Document ruler units", false, "180 pt"},
                            {"1:48 in feet and inches", "48", kFeetInches, false, "10'"},
                            {"1:0.00015 in inches", "0.00015", "Inches", false, "0.000375 in"},
                            // Below the least step the fields show (0.0001 in, 48 pt): kept as typed all the same.
                            {"1:0.00015 in inches, under one step shown", "0.00015", "Inches", false, "0.0000833 in",
                             0.0000833 * 72 / 0.00015},
                            {"CADtools' 1:4 over 1:48", "48", "Document ruler units", true, "720 pt"}};
    std::map<std::string, double> atOneToOne;
    for (const Scale& s : scales) {
        SCOPED_TRACE(s.name);
        drawingScale(s.ratio, s.units);
        if (s.cad) cadScale();
        newAlerts();
        for (const Row& r : rows) {
            SCOPED_TRACE(r.name);
            // A move on a face goes the projected length of the flat one typed: as far as at 1:1.
            const bool onFace = std::string_view(r.name).starts_with("Axonometric Move");
            r.enter(s.typed);
            if (onFace && s.ratio == std::string("1")) atOneToOne[r.name] = r.built();
            const double page = onFace ? atOneToOne[r.name] * s.page / 180 : s.page;
            // Single precision where a record or a document keeps the length.
            EXPECT_NEAR(r.built(), page, 2e-5);
            if (r.again) {
                r.enter("");
                EXPECT_NEAR(r.built(), page, 2e-5) << "entered again as shown";
            }
        }
        measure({100, 300}, {280, 300});
        for (const Row& r : fills) {
            SCOPED_TRACE(r.name);
            r.enter("");
            EXPECT_NEAR(r.built(), 180, 2e-5);
        }
        EXPECT_EQ(newAlerts(), std::vector<std::string>{});
        EXPECT_TRUE(ui().failures().empty()) << ui().failures().front();
    }
}

// Below the least step a field shows at the drawing scale (0.0001 in, 48 pt at 1:0.00015), a length is kept as typed
// and shown with four decimals, or with the decimals that show its first digit where four would show 0; only one too
// small to show on the page as well is 0. A Rectangle tool drag that small draws as the dialogs make it.
TEST_F(ScaledLengthsTest, ALengthBelowOneShownStepIsKeptAndShown) {
    drawingScale("0.00015", "Inches");
    auto& e = state().extrude;
    struct Case {
        const char* typed;
        const char* shown;
        double page;
    };
    for (const Case& c : {Case{"0.0000833", "0.0001 in", 0.0000833 * 72 / 0.00015},
                          Case{"0.00002 in", "0.00002 in", 0.00002 * 72 / 0.00015},
                          Case{"1e-9 in", "0 in", 0}}) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(enter(e[extr::DistanceField], c.typed));
        EXPECT_EQ(e[extr::DistanceField].text(), c.shown);
        EXPECT_NEAR(state().extrudeDistance.value, c.page, 1e-9);
    }

    ASSERT_TRUE(session.selectTool("QorRectTool"));
    plugin().faceCode = 4;
    const std::size_t before = session.document()->allArt().size();
    session.mouseDown({300, 300});
    session.dragTo({310, 310});
    session.mouseUp({320, 320});
    EXPECT_GT(session.document()->allArt().size(), before) << "a drag of 20 pt shown as 0.00004 in";
}

// A recorded Move shows the distance as the user typed it, whatever the field then shows for it, from every field a
// Move is typed in; a recorded Rectangle its sizes as its fields show them. Played back, a Move moves by the page
// length it recorded.
TEST_F(ScaledLengthsTest, RecordedLengthsShowWhatWasTyped) {
    ASSERT_TRUE(ui().showWindow(state().auxProjection.window.handle()));
    auto& e = state().extrude;
    auto& a = state().auxProjection;
    const auto text = [this](const char* key) {
        return std::get<std::string>(session.recordedActions().back().values.values.at(qorhost::fourCC(key)));
    };
    struct Caller {
        const char* name;
        std::function<void(const std::string&)> move;
    };
    const Caller callers[] = {
        {"Axonometric Move",
         [&](const std::string& typed) {
             ui().onDialog("Axonometric Move", [&](qorhost::Interface& u, QorHandle d) {
                 u.enterText(plugin().axisDialogs.move[qor::movedlg::DistanceField].handle(), typed);
                 u.enterText(plugin().axisDialogs.move[qor::movedlg::AngleField].handle(), "30");
                 u.pressOK(d);
             }, true);
             session.host().runEvent([&] { plugin().openMoveDialog(); });
         }},
        {"Extrude panel: Move",
         [&](const std::string& typed) {
             ASSERT_TRUE(enter(e[extr::AngleField], "30"));
             ASSERT_TRUE(enter(e[extr::DistanceField], typed));
             ASSERT_TRUE(click(e[extr::MoveButton]));
         }},
        {"Auxiliary Projection: Move",
         [&](const std::string& typed) {
             ASSERT_TRUE(enter(a[qor::auxp::DistanceField], typed));
             ASSERT_TRUE(click(a[qor::auxp::Move]));
         }},
    };
    struct Scale {
        const char* ratio;
        const char* units;
        const char* typed;
        const char* recorded;  // a bare number with its unit
    };
    for (const Scale& s : {Scale{"48", kFeetInches, "10'", "10'"}, Scale{"0.00015", "Inches", "0.000375", "0.000375 in"},
                           Scale{"1", "Document ruler units", "12.123456789", "12.123456789 pt"}}) {
        drawingScale(s.ratio, s.units);
        for (const Caller& c : callers) {
            SCOPED_TRACE(std::string(c.name) + " at 1:" + s.ratio);
            square();
            session.setRecording(true);
            c.move(s.typed);
            session.setRecording(false);
            ASSERT_FALSE(session.recordedActions().empty());
            ASSERT_EQ(session.recordedActions().back().eventId, "Morvain_Quorvane_Move");
            EXPECT_EQ(text("sdst"), s.recorded);
            const double moved = op().moveDistance;
            square();
            ASSERT_EQ(session.playRecorded(session.recordedActions().size() - 1, false), kQorNoErr);
            EXPECT_NEAR(op().moveDistance, moved, 1e-9);
        }
    }

    // A distance the dialog worked out from the offsets typed is no text typed: it shows with the digits it needs.
    drawingScale("0.00015", "Inches");
    square();
    session.setRecording(true);
    ui().onDialog("Axonometric Move", [&](qorhost::Interface& u, QorHandle d) {
        u.enterText(plugin().axisDialogs.move[qor::movedlg::VerticalField].handle(), "0");
        u.enterText(plugin().axisDialogs.move[qor::movedlg::HorizontalField].handle(), "0.000375");
        u.pressOK(d);
    }, true);
    session.host().runEvent([&] { plugin().openMoveDialog(); });
    session.setRecording(false);
    EXPECT_EQ(plugin().axisDialogs.move[qor::movedlg::DistanceField].text(), "0.0004 in");
    EXPECT_EQ(text("sdst"), "0.000375 in");

    drawingScale("48", kFeetInches);
    session.setRecording(true);
    ui().onDialog("Create Rectangle/Box", [&](qorhost::Interface& u, QorHandle d) {
        u.enterText(plugin().rectangleDialog.widthField.handle(), "10'");
        u.pressOK(d);
    }, true);
    session.host().runEvent([&] { plugin().runShapeDialog(qor::Plugin::NumericDialog::Rectangle); });
    EXPECT_EQ(text("sizw"), "10' 0\"");
}

// A text set into a field of the Axonometric Move dialog and left by pressing OK is the text the move takes, as
// Enter would have committed it.
TEST_F(ScaledLengthsTest, TheMoveDialogTakesTheFieldLeftByOK) {
    for (std::size_t row : {qor::movedlg::HorizontalField, qor::movedlg::DistanceField}) {
        std::vector<double> moved;
        for (bool commit : {true, false}) {
            SCOPED_TRACE(std::to_string(row) + (commit ? " committed" : " set, then OK"));
            square();
            ui().onDialog("Axonometric Move", [&](qorhost::Interface& u, QorHandle d) {
                const qor::FaceDialog& m = plugin().axisDialogs.move;
                u.enterText(m[qor::movedlg::VerticalField].handle(), "0");
                u.enterText(m[qor::movedlg::AngleField].handle(), "0");
                u.enterText(m[row].handle(), "0");
                if (commit) u.enterText(m[row].handle(), "12 pt");
                else u.setText(m[row].handle(), "12 pt");
                u.pressOK(d);
            }, true);
            const std::size_t steps = session.host().undoHistory()->undoCount();
            session.host().runEvent([&] { plugin().openMoveDialog(); });
            EXPECT_EQ(session.host().undoHistory()->undoCount(), steps + 1);
            EXPECT_EQ(newAlerts(), std::vector<std::string>{});
            moved.push_back(op().moveDistance);
        }
        EXPECT_GT(moved[0], 1);
        EXPECT_DOUBLE_EQ(moved[1], moved[0]);
    }
}

}  // namespace
