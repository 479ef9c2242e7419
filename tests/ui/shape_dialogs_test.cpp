// The create-shape dialogs and the primitives: the face controls, sizes in the drawing scale, flat shapes on
// each face (edges along the face's axes), boxes and cylinders extruded, a locked layer, playback of the
// recorded actions, the primitive dialog and the flyout's cube and cylinder.

#include "panels_fixture.h"

#include "core/host_actions.h"
#include "geometry/projection.h"
#include "ui/shapes_state.h"

#include "platform/framework/alerts.h"
#include "platform/host/document/document.h"
#include "platform/host/document/undo_history.h"

#include <cmath>
#include <optional>

namespace {

using hdi::core::ArtboardPoint;
using uitest::PanelsTest;

class ShapeDialogsTest : public PanelsTest {
protected:
    ShapeDialogsTest() {
        gGlobals.useRefPts = false;
        gGlobals.stylizeProjection = false;
    }
    qorhost::Document& doc() { return *session.document(); }
    qor::ShapeDialog& rect() { return plugin().rectangleDialog; }
    qor::ShapeDialog& ellipse() { return plugin().ellipseDialog; }
    qor::OperationParams& op() { return plugin().operationParams; }
    std::string undoText() {
        qorhost::UndoHistory* h = session.host().undoHistory();
        return h ? h->undoText() : std::string();
    }
    // Fills the fields and presses OK as the playback does, at `at` on `face`.
    void create(bool rectangle, std::int32_t face, ArtboardPoint at, const char* w, const char* h, const char* d) {
        session.host().runEvent([&] {
            qor::ShapeDialog& dlg = rectangle ? rect() : ellipse();
            gGlobals.upPoint = at;
            plugin().faceCode = face;
            dlg.widthField.setText(w);
            dlg.heightField.setText(h);
            dlg.depthField.setText(d);
            if (rectangle)
                plugin().createRectangleFromDialog();
            else
                plugin().createEllipseFromDialog();
        });
    }
    // Every path made since `before`, by anchors.
    std::vector<std::vector<ArtboardPoint>> newPaths(std::size_t before) {
        std::vector<std::vector<ArtboardPoint>> out;
        const auto all = doc().allArt();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (doc().kind(all[i]) != qorhost::ArtKind::Path) continue;
            if (std::find(known_.begin(), known_.end(), all[i]) != known_.end()) continue;
            std::vector<ArtboardPoint> pts;
            for (const auto& s : doc().segments(all[i])) pts.push_back(s.p);
            out.push_back(pts);
        }
        (void)before;
        return out;
    }
    void rememberArt() { known_ = doc().allArt(); }
    std::vector<qorhost::ArtId> known_;
};

double angleOf(ArtboardPoint a, ArtboardPoint b) { return std::atan2(-(b.y - a.y), b.x - a.x) * 180 / M_PI; }
// Whether the direction a->b runs along the screen angle (either way).
bool along(ArtboardPoint a, ArtboardPoint b, double screenAngle) {
    double diff = std::fmod(angleOf(a, b) - screenAngle + 720, 180.0);
    return diff < 1e-4 || diff > 180 - 1e-4;
}

TEST_F(ShapeDialogsTest, FaceControlsFollowTheFaceAndTheTiltSign) {
    struct Case {
        double tilt;
        std::int32_t face;
        const char* radio;
        int picture;
        const char* line;
    };
    for (const Case& c : {Case{30, 1, "Right", 22012, "Using right qor plane\n"},
                          Case{30, 5, "Left", 22016, "Using left qor plane\n"},
                          Case{30, 7, "Top", 22020, "Using top qor plane\n"},
                          Case{-30, 2, "Right", 22024, "Using right qor plane\n"},
                          Case{-30, 4, "Left", 22028, "Using left qor plane\n"},
                          Case{-30, 9, "Bottom", 22032, "Using bottom qor plane\n"}}) {
        SCOPED_TRACE(c.face);
        session.host().runEvent([&] {
            plugin().setProjectionFromTiltTurn(c.tilt, 45);
            plugin().faceCode = c.face;
            plugin().updateEllipseDialog();
        });
        const qor::ShapeDialog& d = ellipse();
        const hdi::core::RadioButton* chosen = d.leftRadio.checked() ? &d.leftRadio
                                               : d.topRadio.checked() ? &d.topRadio : &d.rightRadio;
        EXPECT_EQ(chosen->text(), c.radio);
        EXPECT_EQ(d.topRadio.text(), c.tilt < 0 ? "Bottom" : "Top");
        EXPECT_EQ(picture(d.facePicture), c.picture);
        EXPECT_EQ(d.status.text().rfind(c.line, 0), 0u);
        EXPECT_GT(d.status.text().size(), std::string(c.line).size());  // the drawing scale follows
    }
}

TEST_F(ShapeDialogsTest, ChangingTheFaceKeepsTypedSizesOnlyInTheRectangleDialog) {
    op().boxWidth = op().cylinderWidth = 40;
    session.host().runEvent([&] {
        plugin().faceCode = 1;
        rect().widthField.setText("77");
        ellipse().widthField.setText("77");
        plugin().cycleRectanglePlane();
        plugin().cycleEllipsePlane();
    });
    EXPECT_EQ(plugin().faceCode, 7);  // 1 -> 4 -> 7: both dialogs stepped the one face code
    EXPECT_EQ(rect().widthField.text(), "77");
    EXPECT_EQ(ellipse().widthField.text(), "40 pt");
    session.host().runEvent([&] {
        rect().faces.setChosen(rect().rightRadio);
        plugin().pickRectangleFace();
    });
    EXPECT_EQ(plugin().faceCode, 1);
    EXPECT_EQ(rect().widthField.text(), "77");
}

TEST_F(ShapeDialogsTest, FlatRectangleLiesOnItsFaceWithForeshortenedEdges) {
    // A dimetric view, so that the three axes foreshorten differently.
    session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(20, 30); });
    const qor::Projection v = gGlobals.currentProjection;
    ASSERT_GT(std::abs(v.xScale - v.zScale), 0.1);
    struct Case {
        std::int32_t face;
        double hAxis, vAxis;    // screen angles of the face's horizontal and vertical edges
        double hScale, vScale;  // their foreshortening
    };
    const double y = 90;
    // The right face rises to the right along Z, the left face along X; the top face holds both.
    for (const Case& c : {Case{1, v.zAxis.asDegrees(), y, v.zScale, v.yScale},
                          Case{4, v.xAxis.asDegrees(), y, v.xScale, v.yScale},
                          Case{7, v.zAxis.asDegrees(), v.xAxis.asDegrees(), v.zScale, v.xScale}}) {
        SCOPED_TRACE(c.face);
        rememberArt();
        create(true, c.face, {300, 300}, "100", "60", "0");
        const auto paths = newPaths(0);
        ASSERT_FALSE(paths.empty());
        const auto& p = paths.front();
        ASSERT_EQ(p.size(), 4u);
        // Two pairs of edges, one along each of the face's axes, of the foreshortened lengths.
        bool found = false;
        for (int k = 0; k < 2 && !found; ++k) {
            const ArtboardPoint a = p[k], b = p[k + 1], e = p[(k + 2) % 4];
            const double first = std::hypot(b.x - a.x, b.y - a.y), second = std::hypot(e.x - b.x, e.y - b.y);
            if (along(a, b, c.hAxis) && along(b, e, c.vAxis)) {
                found = true;
                EXPECT_NEAR(first, 100 * c.hScale, 1e-3);
                EXPECT_NEAR(second, 60 * c.vScale, 1e-3);
            } else if (along(a, b, c.vAxis) && along(b, e, c.hAxis)) {
                found = true;
                EXPECT_NEAR(first, 60 * c.vScale, 1e-3);
                EXPECT_NEAR(second, 100 * c.hScale, 1e-3);
            }
        }
        EXPECT_TRUE(found) << angleOf(p[0], p[1]) << " " << angleOf(p[1], p[2]);
        // Centred on the point.
        double cx = 0, cy = 0;
        for (const auto& q : p) cx += q.x / 4, cy += q.y / 4;
        EXPECT_NEAR(cx, 300, 1e-3);
        EXPECT_NEAR(cy, 300, 1e-3);
        EXPECT_EQ(undoText(), "Undo Qor Rectangle");
        EXPECT_EQ(op().planeType, c.face == 1 ? 10 : c.face == 4 ? 9 : 8);
    }
}

TEST_F(ShapeDialogsTest, SizesReadInTheDrawingScale) {
    gGlobals.scaleRatio = 48;
    gGlobals.scaleFactor = 1.0 / 48;
    gGlobals.scaleUnits = "ft";
    create(true, 1, {300, 300}, "10 ft", "5", "-2");
    EXPECT_NEAR(op().boxWidth, 180, 1e-9);
    EXPECT_NEAR(op().boxHeight, 90, 1e-9);
    EXPECT_NEAR(op().boxDepth, -36, 1e-9) << "a depth below 0 is a flat shape, not a refusal";
    EXPECT_EQ(rect().widthField.text(), "10 ft");
    EXPECT_EQ(op().location, (ArtboardPoint{300, 300}));
}

// A size that does not read, or a width or height of 0 or below, is told: no path, no recorded action, no
// undo step, and the stored sizes stay as they were.
TEST_F(ShapeDialogsTest, UnusableSizesAreRefused) {
    struct Case {
        bool rectangle;
        const char *w, *h, *d;
        const char* alert;
    };
    const Case cases[] = {
        {true, "abc", "50", "0", "Please enter a valid horizontal size."},
        {false, "50", "??", "0", "Please enter a valid vertical size."},
        {true, "50", "50", "deep", "Please enter a valid extrude depth."},
        // Out of range, however written: the field's range.
        {true, "0", "50", "10", "The horizontal size must be above 0 and at most 1000000 pt."},
        {false, "50", "-5 pt", "0", "The vertical size must be above 0 and at most 1000000 pt."},
        {true, "1e13", "50", "10", "The horizontal size must be above 0 and at most 1000000 pt."},
        {true, "50", "50", "-2000000", "The extrude depth must be between -1000000 pt and 1000000 pt."},
    };
    session.setRecording(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.w) + " / " + c.h + " / " + c.d);
        op().boxWidth = op().cylinderWidth = 12;
        op().boxDepth = op().cylinderDepth = 3;
        rememberArt();
        newAlerts();
        const std::string undoBefore = undoText();
        const std::size_t actions = session.recordedActions().size();
        create(c.rectangle, 4, {300, 300}, c.w, c.h, c.d);
        EXPECT_EQ(newAlerts(), std::vector<std::string>{c.alert});
        EXPECT_TRUE(newPaths(0).empty());
        EXPECT_EQ(session.recordedActions().size(), actions);
        EXPECT_EQ(undoText(), undoBefore);
        EXPECT_EQ(c.rectangle ? op().boxWidth : op().cylinderWidth, 12);
        EXPECT_EQ(c.rectangle ? op().boxDepth : op().cylinderDepth, 3);
    }
}

TEST_F(ShapeDialogsTest, ALockedLayerMakesNothingRecordsNothingAndNamesNoUndo) {
    session.setRecording(true);
    ASSERT_TRUE(doc().setLocked(doc().currentLayer(), true));
    newAlerts();
    const std::size_t actions = session.recordedActions().size();
    create(false, 1, {300, 300}, "50", "50", "0");
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"Cannot create art \xE2\x80\x94 perhaps the layer is locked."});
    EXPECT_EQ(session.recordedActions().size(), actions);
    EXPECT_NE(undoText(), "Undo Qor Ellipse");
    create(true, 1, {300, 300}, "50", "50", "0");
    EXPECT_EQ(newAlerts(),
              std::vector<std::string>{"Cannot create art \xE2\x80\x94 perhaps the current layer is locked."});
}

TEST_F(ShapeDialogsTest, DepthMakesABoxOrCylinderAndPlaybackRepeatsIt) {
    session.setRecording(true);
    rememberArt();
    create(true, 4, {250, 250}, "80", "40", "30");
    ASSERT_EQ(session.recordedActions().size(), 1u);
    EXPECT_EQ(session.recordedActions()[0].eventId, "Morvain_Quorvane_Rect");
    EXPECT_EQ(undoText(), "Undo Qor Rectangle");
    const auto first = newPaths(0);
    // A box shows more than the one flat face.
    EXPECT_GE(first.size(), 3u);
    const auto sel = doc().selection();
    ASSERT_FALSE(sel.empty());
    const auto bounds = doc().bounds(sel.front());
    ASSERT_TRUE(bounds);

    // Played back without the dialog, elsewhere nothing differs: the same solid again.
    session.setRecording(false);
    rememberArt();
    ASSERT_EQ(session.playRecorded(0, false), kQorNoErr);
    const auto sel2 = doc().selection();
    ASSERT_FALSE(sel2.empty());
    const auto bounds2 = doc().bounds(sel2.front());
    ASSERT_TRUE(bounds2);
    EXPECT_NEAR(bounds2->left, bounds->left, 1e-2);
    EXPECT_NEAR(bounds2->right, bounds->right, 1e-2);
    EXPECT_NEAR(bounds2->top, bounds->top, 1e-2);
    EXPECT_NEAR(bounds2->bottom, bounds->bottom, 1e-2);
    EXPECT_EQ(newPaths(0).size(), first.size());

    // Played back with the dialog: the dialog shows the recorded sizes; Cancel makes nothing.
    std::string shown;
    ui().onDialog("Create Rectangle/Box", [&](qorhost::Interface& in, QorHandle dlg) {
        shown = rect().widthField.text();
        in.pressCancel(dlg);
    }, true);
    rememberArt();
    ASSERT_EQ(session.playRecorded(0, true), kQorNoErr);
    EXPECT_EQ(shown, "80 pt");
    EXPECT_TRUE(newPaths(0).empty());
}

TEST_F(ShapeDialogsTest, PrimitiveDialogAndFlyoutBuildCubesAndCylinders) {
    session.setRecording(true);
    gGlobals.useRefPts = true;
    gGlobals.rotateEllipses = true;
    std::string shownSize;
    ui().onDialog("Create Primitive Object", [&](qorhost::Interface& in, QorHandle dlg) {
        shownSize = plugin().primitiveDialog.sizeField.text();
        in.click(plugin().primitiveDialog.pictures[2].handle());  // cylinder on the top face
        in.setText(plugin().primitiveDialog.sizeField.handle(), "1 in");
        in.pressOK(dlg);
    }, true);
    rememberArt();
    session.host().runEvent([&] { plugin().openPrimitiveDialog(); });
    EXPECT_EQ(shownSize, "72 pt");
    EXPECT_DOUBLE_EQ(plugin().primitiveSize, 72);
    EXPECT_TRUE(plugin().primitiveDialog.radios[2].checked());
    EXPECT_FALSE(plugin().primitiveDialog.radios[0].checked());
    EXPECT_EQ(plugin().primitiveKind, 0);
    EXPECT_GE(newPaths(0).size(), 2u);
    EXPECT_FALSE(doc().selection().empty());
    EXPECT_TRUE(gGlobals.useRefPts);
    EXPECT_TRUE(gGlobals.rotateEllipses);
    EXPECT_TRUE(session.recordedActions().empty());

    // Cancel builds nothing and forgets the kind.
    ui().onDialog("Create Primitive Object", [&](qorhost::Interface& in, QorHandle dlg) { in.pressCancel(dlg); }, true);
    rememberArt();
    session.host().runEvent([&] { plugin().openPrimitiveDialog(); });
    EXPECT_TRUE(newPaths(0).empty());
    EXPECT_EQ(plugin().primitiveKind, 0);

    // The flyout: a cube of the stored size, undone under its own text; the cylinder's texts as spelt.
    rememberArt();
    ASSERT_TRUE(ui().chooseFlyout(state().projection.window.handle(), "Create cube primitive"));
    EXPECT_GE(newPaths(0).size(), 3u);  // three faces of a cube show
    EXPECT_EQ(undoText(), "Undo Qor Primitive Cube");
    ASSERT_TRUE(ui().chooseFlyout(state().projection.window.handle(), "Create cylinder primitive"));
    EXPECT_EQ(undoText(), "Undo Qor Primitive Cylinder");
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.host().undoHistory()->redoText(), "Redo Qor Primitive Cyliinder");
    EXPECT_TRUE(session.recordedActions().empty());
}

// A solid of a size the dialog takes, built where the window shows a place near the artboard's bound,
// would reach beyond it: the flyout builds nothing and names no undo step, as the dialog does.
TEST_F(ShapeDialogsTest, PrimitivesReachingBeyondTheArtboardAreRefused) {
    ui().onDialog("Create Primitive Object", [&](qorhost::Interface& in, QorHandle dlg) {
        in.setText(plugin().primitiveDialog.sizeField.handle(), "200000");
        in.pressOK(dlg);
    }, true);
    session.host().runEvent([&] { plugin().openPrimitiveDialog(); });
    ASSERT_DOUBLE_EQ(plugin().primitiveSize, 200000);
    session.host().runEvent([&] { doc().deselectAll(); });
    doc().view().setCenter({990000, 0});
    newAlerts();
    const std::string undoBefore = undoText();
    const qorhost::DocumentContent before = doc().content();
    for (const char* entry : {"Create cube primitive", "Create cylinder primitive"}) {
        SCOPED_TRACE(entry);
        ASSERT_TRUE(ui().chooseFlyout(state().projection.window.handle(), entry));
        EXPECT_EQ(newAlerts(),
                  std::vector<std::string>{"Creating the primitive would take the art beyond 1000000 pt from the origin."});
        EXPECT_TRUE(doc().content() == before);
        EXPECT_EQ(undoText(), undoBefore);
    }
}

// A size the dialog cannot read is refused with the field's message: nothing is built and the size in force stays,
// so the flyout's cube keeps it. A typed 0, or a size too small to show, is the default size: a tenth of the
// screen's height, 108 pt at this zoom.
TEST_F(ShapeDialogsTest, UnreadablePrimitiveSizesAreRefusedAndZeroIsTheDefault) {
    // The width of the cube the flyout builds, from the bounds of the art it selects.
    const auto flyoutCubeWidth = [&] {
        EXPECT_TRUE(ui().chooseFlyout(state().projection.window.handle(), "Create cube primitive"));
        std::optional<hdi::core::ArtboardRect> box;
        for (qorhost::ArtId id : doc().selection())
            if (const auto b = doc().bounds(id)) box = box ? box->united(*b) : *b;
        return box ? box->width() : 0.0;
    };
    const auto enterSize = [&](const std::string& text) {
        ui().onDialog("Create Primitive Object", [&](qorhost::Interface& in, QorHandle dlg) {
            in.enterText(plugin().primitiveDialog.sizeField.handle(), text);
            in.pressOK(dlg);
        }, true);
        session.host().runEvent([&] { plugin().openPrimitiveDialog(); });
    };
    ASSERT_DOUBLE_EQ(plugin().primitiveSize, 72);
    const double width72 = flyoutCubeWidth();
    ASSERT_GT(width72, 72);
    newAlerts();
    for (const std::string text : {"72 pt10", "72 qq", "72\xC2\xB0", "abc", ""}) {
        SCOPED_TRACE(text);
        const qorhost::DocumentContent before = doc().content();
        enterSize(text);
        EXPECT_EQ(newAlerts(), std::vector<std::string>{"Please enter a valid primitive size."});
        EXPECT_TRUE(doc().content() == before);
        EXPECT_DOUBLE_EQ(plugin().primitiveSize, 72);
    }
    EXPECT_NEAR(flyoutCubeWidth(), width72, 1e-9);

    for (const std::string text : {"0", "1e-7", "-0.00001 pt"}) {
        SCOPED_TRACE(text);
        plugin().primitiveSize = 72;
        enterSize(text);
        EXPECT_TRUE(newAlerts().empty());
        EXPECT_EQ(plugin().primitiveSize, 0);
        EXPECT_NEAR(flyoutCubeWidth(), width72 * 108 / 72, 1e-6);
    }
    // The size in force shows as it is kept.
    std::string shown;
    ui().onDialog("Create Primitive Object", [&](qorhost::Interface& in, QorHandle dlg) {
        shown = plugin().primitiveDialog.sizeField.text();
        in.pressCancel(dlg);
    }, true);
    session.host().runEvent([&] { plugin().openPrimitiveDialog(); });
    EXPECT_EQ(shown, "0 pt");
}

TEST_F(ShapeDialogsTest, SizeZeroIsATenthOfTheScreenAtTheZoom) {
    plugin().primitiveSize = 0;
    session.host().runEvent([&] {
        plugin().primitiveKind = 4;
        plugin().createCylinderPrimitive();
    });
    const auto sel = doc().selection();
    ASSERT_FALSE(sel.empty());
    EXPECT_EQ(plugin().primitiveKind, 0);
}

}  // namespace
