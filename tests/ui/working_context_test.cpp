// The Information panel and its history, the zone and common-point dialogs and menu commands, the menu
// updater and go-to-view, and the notifications that keep tools in step (space bar, selection, Transform
// Again).

#include "panels_fixture.h"

#include "engine/view_zones.h"
#include "tools/measure_state.h"
#include "ui/transformations_panel.h"
#include "ui/working_context_ui.h"
#include "platform/framework/art.h"
#include "platform/framework/current_document.h"
#include "platform/host/runtime/menus.h"

namespace uitest {

using hdi::core::ArtboardPoint;
using hdi::core::ArtboardRect;
using P = qor::Plugin;

namespace {
void setValues(qor::MeasureState& m) {
    m.lengths = {100, 120, 90, 80, 70};
    m.distances = {"100 pt", "120 pt", "90 pt", "80 pt", "70 pt"};
    m.angles = {"30°", "45°", "60°", "15°", ""};
}
}  // namespace

TEST_F(PanelsTest, InformationPanelModesAndTheHistoryDialog) {
    qor::WorkingContextUi& c = plugin().context;
    ui().showWindow(ui().window("Quorvane Information"));
    setValues(plugin().measure);
    click(c.infoRadios[6]);  // "All"
    EXPECT_TRUE(c.infoDistance[qor::kLeftValue].visible());
    EXPECT_FALSE(c.infoReadout.visible());
    EXPECT_EQ(c.infoDistance[qor::kLeftValue].text(), "120 pt");
    click(c.infoRadios[0]);  // "Left"
    EXPECT_FALSE(c.infoDistance[qor::kLeftValue].visible());
    EXPECT_EQ(c.infoReadout.text(), "Left face, 120 pt at 45°");
    EXPECT_EQ(gGlobals.infoPanelMode, 2);
    click(c.infoRadios[3]);  // "Aux"
    EXPECT_EQ(c.infoReadout.text(), "Auxiliary depth 70 pt");
    // After an angle measurement only the face words and the angle remain.
    plugin().measure.distances.fill("");
    plugin().measure.lengths.fill(std::nullopt);
    click(c.infoRadios[1]);  // "Top"
    EXPECT_EQ(c.infoReadout.text(), "Top face, 60°");
    // A negative tilt names the bottom face.
    session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(-30, 45); });
    click(c.infoRadios[1]);
    EXPECT_EQ(c.infoRadios[1].text(), "Bottom");
    EXPECT_EQ(c.infoReadout.text(), "Bottom face, 60°");

    // The history: offered only once the Measure tool has made one; Cancel keeps it, OK keeps the edited
    // text, and an emptied history is no longer offered.
    const QorHandle info = ui().window("Quorvane Information");
    EXPECT_FALSE(ui().chooseFlyout(info, "Show measurement history"));
    isometric();
    measure({100, 100}, {200, 100});
    std::string shown;
    ui().onDialog("Measurement History", [&](qorhost::Interface& u, QorHandle d) {
        shown = u.widget(plugin().context.measurementHistoryView.handle())->text;
        u.pressCancel(d);
    }, true);
    ASSERT_TRUE(ui().chooseFlyout(info, "Show measurement history")) << ui().lastRefusal();
    EXPECT_EQ(shown.substr(0, 20), "Ortho  100 pt @ 0°\n");
    EXPECT_EQ(plugin().measure.measurementHistory, shown);
    ui().onDialog("Measurement History", [&](qorhost::Interface& u, QorHandle d) {
        u.setText(plugin().context.measurementHistoryView.handle(), "");
        u.pressOK(d);
    }, true);
    ASSERT_TRUE(ui().chooseFlyout(info, "Show measurement history"));
    EXPECT_EQ(plugin().measure.measurementHistory, "");
    EXPECT_FALSE(ui().chooseFlyout(info, "Show measurement history"));
    EXPECT_TRUE(ui().failures().empty());
}

// After the document's ruler units change, what the Measure tool measured reads in the new units wherever it
// is shown or offered: the Information panel's fields and the face distance the "Extrude distance:" label
// fills in. Nothing that was not measured turns into a 0.
TEST_F(PanelsTest, ARulerUnitChangeRewritesTheMeasuredDistancesOnly) {
    qor::WorkingContextUi& c = plugin().context;
    ui().showWindow(ui().window("Quorvane Information"));
    ui().showWindow(plugin().ui.transformations.window.handle());
    session.host().runEvent([&] {
        hdi::core::Art::newRect(ArtboardRect{400, 400, 500, 450}).select();
    });
    ASSERT_TRUE(click(plugin().xform[qor::xf::Create])) << ui().lastRefusal();
    click(c.infoRadios[6]);  // "All"
    // An Alt drag along the isometric Z axis: 73.4847 pt on the page, 90 pt on the right face.
    measure({100, 300}, {163.63961, 263.25765}, 2);
    ASSERT_EQ(c.infoDistance[qor::kRightValue].text(), "90 pt");
    const std::string leftAngle = c.infoAngle[qor::kLeftValue].text();

    session.document()->setRulerUnits(qorhost::RulerUnits::Inches);
    session.fireNotifier("AI Document Ruler Unit Changed Notifier");
    // The column shows the digits it has room for; the whole value is in its tooltip.
    EXPECT_EQ(c.infoDistance[qor::kOrthoValue].text(), "1.02 in");
    EXPECT_EQ(c.infoDistance[qor::kOrthoValue].tooltip(), "This is the measured distance: 1.0206 in");
    EXPECT_EQ(c.infoDistance[qor::kRightValue].text(), "1.25 in");
    EXPECT_EQ(c.infoAngle[qor::kLeftValue].text(), leftAngle);
    session.advanceClock(1);
    ASSERT_TRUE(ui().doubleClick(plugin().xform[qor::xf::ExtrusionLabel].handle())) << ui().lastRefusal();
    EXPECT_EQ(plugin().xform[qor::xf::ExtrusionField].text(), "1.25 in");

    // After an angle measurement the distances stay empty, whatever the unit.
    session.mouseDown({100, 300});
    session.mouseUp({100, 300});  // the arc centre
    session.mouseDown({200, 300});
    ASSERT_TRUE(session.dragTo({100, 200}));
    session.mouseUp({100, 200});
    session.document()->setRulerUnits(qorhost::RulerUnits::Millimeters);
    session.fireNotifier("AI Document Ruler Unit Changed Notifier");
    for (std::size_t k = 0; k < qor::kValueCount; ++k) EXPECT_EQ(c.infoDistance[k].text(), "") << k;
    EXPECT_EQ(c.infoAngle[qor::kOrthoValue].text(), "90°");
}

TEST_F(PanelsTest, CommonPointDialogMovesAZoneAndClearAllDiffersByDialog) {
    qor::defineViewZone(gGlobals, 4, {100, 100, 300, 200}, 1);
    gGlobals.upPoint = {500, 400};
    ui().onDialog("Define a Common Point", [](qorhost::Interface& u, QorHandle d) {
        u.click(u.find(d, "Right"));
    }, true);
    session.host().runEvent([&] { plugin().context.commonPointDialog.show(); });
    EXPECT_EQ(gGlobals.commonRightPt, ArtboardPoint(500, 400));
    EXPECT_EQ(gGlobals.viewZones[4].bounds, ArtboardRect(400, 350, 600, 450));  // recentred, size kept

    // "Clear All" of the zone dialog keeps the points; that of the common point dialog drops both.
    ui().onDialog("Define a projection zone", [](qorhost::Interface& u, QorHandle d) {
        u.click(u.find(d, "Clear All"));
    }, true);
    session.host().runEvent([&] { plugin().context.zoneDialog.show(); });
    EXPECT_TRUE(gGlobals.viewZones[4].isEmpty);
    EXPECT_EQ(gGlobals.commonRightPt, ArtboardPoint(500, 400));
    qor::defineViewZone(gGlobals, 4, {100, 100, 300, 200}, 1);
    ui().onDialog("Define a Common Point", [](qorhost::Interface& u, QorHandle d) {
        u.click(u.find(d, "Clear All"));
    }, true);
    session.host().runEvent([&] { plugin().context.commonPointDialog.show(); });
    EXPECT_TRUE(gGlobals.viewZones[4].isEmpty);
    EXPECT_EQ(gGlobals.commonRightPt, hdi::core::kUnsetPoint);
    EXPECT_TRUE(ui().failures().empty());
}

TEST_F(PanelsTest, MenuUpdaterGoToViewAndReferencePoints) {
    using R = qorhost::Session::MenuResult;
    // With a document but no selection: operations on art are off, the rest on.
    EXPECT_EQ(session.invokeMenu("Extrude Path", "Axonometric"), R::Disabled);
    EXPECT_EQ(session.invokeMenu("Axonometric Move...", "Axonometric"), R::Disabled);
    // "Left View": nothing while the point is unset; the point, then the zone's centre.
    gGlobals.commonLeftPt = hdi::core::kUnsetPoint;
    const ArtboardPoint before = session.document()->view().center();
    EXPECT_EQ(session.invokeMenu("Left View", "Go to Axonometric View"), R::Invoked);
    EXPECT_EQ(session.document()->view().center(), before);
    gGlobals.commonLeftPt = {700, 650};
    session.invokeMenu("Left View", "Go to Axonometric View");
    EXPECT_EQ(session.document()->view().center(), ArtboardPoint(700, 650));
    qor::defineViewZone(gGlobals, 3, {100, 100, 300, 200}, 1);
    gGlobals.commonLeftPt = {700, 650};
    session.invokeMenu("Left View", "Go to Axonometric View");
    EXPECT_EQ(session.document()->view().center(), ArtboardPoint(200, 150));
    // The reference-points toggle turns both options on and renames itself.
    gGlobals.alwaysShowRefPts = gGlobals.useRefPts = false;
    EXPECT_EQ(session.invokeMenu("Show Qor Reference Points"), R::Invoked);
    EXPECT_TRUE(gGlobals.alwaysShowRefPts && gGlobals.useRefPts);
    session.updateMenus();
    EXPECT_EQ(plugin().menuItems[P::kReferencePointsItem].text(), "Hide Qor Reference Points");
    session.invokeMenu("Hide Qor Reference Points");
    EXPECT_FALSE(gGlobals.alwaysShowRefPts || gGlobals.useRefPts);
    // A panel closed by its own box is unchecked at the next update.
    ui().closeWindow(ui().window("Quorvane Information"));
    session.updateMenus();
    EXPECT_FALSE(plugin().menuItems[P::kInformationItem].checked());
    // Without a document the zone, view and project items are off.
    session.closeDocument();
    EXPECT_EQ(session.invokeMenu("Define Ortho Left Zone", "Quorvane"), R::Disabled);
    EXPECT_EQ(session.invokeMenu("Left View", "Go to Axonometric View"), R::Disabled);
    EXPECT_EQ(session.invokeMenu("Project to Left", "Axonometric"), R::Disabled);
}

TEST_F(PanelsTest, ZoneMenuCommandsFrameTheSelectionOrTheMiddleOfTheView) {
    gGlobals.commonLeftPt = {150, 150};
    session.host().runEvent([&] { hdi::core::Art::newRect({100, 100, 300, 200}).select(); });
    ASSERT_EQ(session.invokeMenu("Define Ortho Left Zone", "Quorvane"), qorhost::Session::MenuResult::Invoked);
    EXPECT_EQ(gGlobals.viewZones[3].bounds, ArtboardRect(82, 82, 318, 218));
    EXPECT_EQ(gGlobals.commonLeftPt, ArtboardPoint(150, 150));  // inside: stays
    // Nothing selected: a 36-point square, replaced by the middle half of the visible area.
    session.host().runEvent([&] { hdi::core::currentDocument()->deselectAll(); });
    session.invokeMenu("Define Ortho Right Zone", "Quorvane");
    const ArtboardRect r = gGlobals.viewZones[4].bounds;
    EXPECT_GT(r.width(), 50);
    EXPECT_EQ(gGlobals.commonRightPt, r.center());
}

TEST_F(PanelsTest, SpaceBarHidesMeasureFeedbackUnlessReferencePointsShow) {
    gGlobals.useRefPts = gGlobals.alwaysShowRefPts = false;
    ASSERT_TRUE(session.selectTool("QorMeasureTool"));
    session.fireNotifier("AI Tool Suspended by Spacebar Notifier");
    EXPECT_FALSE(plugin().annotator.isActive());
    session.fireNotifier("AI Tool Resumed by Spacebar Notifier");
    EXPECT_TRUE(plugin().annotator.isActive());
    gGlobals.useRefPts = true;
    session.fireNotifier("AI Tool Suspended by Spacebar Notifier");
    EXPECT_TRUE(plugin().annotator.isActive());
}

TEST_F(PanelsTest, DeselectingClearsTheScaleAnchorButNotTheShearAnchor) {
    for (const char* tool : {"QorScaleTool", "QorShearTool"}) {
        hdi::core::Art art;
        session.host().runEvent([&] { (art = hdi::core::Art::newRect({100, 100, 200, 200})).select(); });
        ASSERT_TRUE(session.selectTool(tool));
        gGlobals.anchorPoint = {150, 150};
        session.host().runEvent([&] { hdi::core::currentDocument()->deselectAll(); });
        EXPECT_EQ(hdi::core::isUnset(gGlobals.anchorPoint), std::string(tool) == "QorScaleTool") << tool;
    }
}

TEST_F(PanelsTest, TransformAgainRepeatsByTheCurrentTool) {
    hdi::core::Art art;
    session.host().runEvent([&] { (art = hdi::core::Art::newRect({100, 100, 200, 200})).select(); });
    qor::OperationParams& op = plugin().operationParams;
    op.planeType = 4;
    op.duplicate = false;
    op.rotationAngle = 90;
    op.scaleHorizontal = op.scaleVertical = 2;
    // The host sends Transform Again to the plug-in that did the last transformation.
    session.host().setTransformAgainTarget(session.plugin());
    gGlobals.anchorPoint = {150, 150};
    session.setRecording(true);
    const auto size = [&] { return art.bounds().width() * art.bounds().height(); };

    ASSERT_TRUE(session.selectTool("QorShearTool"));
    const double area = size();
    session.transformAgain();
    EXPECT_DOUBLE_EQ(size(), area);
    EXPECT_TRUE(session.recordedActions().empty());

    ASSERT_TRUE(session.selectTool("QorScaleTool"));
    gGlobals.anchorPoint = {150, 150};
    session.transformAgain();
    EXPECT_DOUBLE_EQ(size(), area * 4);
    ASSERT_EQ(session.recordedActions().size(), 1u);
    EXPECT_EQ(session.recordedActions().back().eventId, "Morvain_Quorvane_Scale");

    ASSERT_TRUE(session.selectTool("QorRotateTool"));
    gGlobals.anchorPoint = {150, 150};
    session.transformAgain();
    ASSERT_EQ(session.recordedActions().size(), 2u);
    EXPECT_EQ(session.recordedActions().back().eventId, "Morvain_Quorvane_Rotate");

    // The Qor tool moves again by the last move vector.
    ASSERT_TRUE(session.selectTool("QorTool"));
    gGlobals.downPoint = {0, 0};
    gGlobals.dragPoint = {30, 40};
    const ArtboardPoint c = art.bounds().center();
    session.transformAgain();
    EXPECT_EQ(art.bounds().center(), (c + ArtboardPoint{30, 40}));

    // With nothing selected the engine refuses: a repeat that did nothing is not recorded.
    session.host().runEvent([&] { hdi::core::currentDocument()->deselectAll(); });
    for (const char* tool : {"QorScaleTool", "QorRotateTool"}) {
        ASSERT_TRUE(session.selectTool(tool));
        session.transformAgain();
        EXPECT_EQ(session.recordedActions().size(), 2u) << tool;
    }
}

}  // namespace uitest
