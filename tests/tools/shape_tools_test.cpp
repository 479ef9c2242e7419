// The Rectangle and Ellipse tools driven through the host: shapes dragged on each face of a known view checked
// against the face's own axes (the corners are the press, the pointer and the two points that split the drag
// along the axes; ellipse points satisfy the ellipse equation in those axes), Shift and Alt, the readout, a
// click opening the create dialog, the recorded action played back, styling, a locked layer.

#include "tools_fixture.h"

#include "core/document_units.h"
#include "core/host_actions.h"
#include "core/measurement_format.h"
#include "engine/projection_tag.h"
#include "geometry/plane_type.h"
#include "tools/face_drawing.h"
#include "tools/shape_tools.h"
#include "tools/tool_frame_state.h"
#include "ui/shapes_state.h"

#include "platform/framework/art.h"
#include "platform/framework/current_document.h"
#include "platform/host/document/document.h"
#include "platform/host/document/undo_history.h"
#include "platform/host/runtime/action_manager.h"
#include "platform/host/ui/interface.h"

#include <cmath>

namespace toolstest {

using hdi::core::Angle;
using hdi::core::ArtboardPoint;
using P = qor::Plugin;

namespace {

ArtboardPoint unit(Angle a) { return {std::cos(a.asRadians()), -std::sin(a.asRadians())}; }
double cross(ArtboardPoint a, ArtboardPoint b) { return a.x * b.y - a.y * b.x; }

// The face's two edge directions on screen and their foreshortening, read from the view record: the right face
// holds Z and Y, the left face X and Y, the top (or bottom) face Z and X.
struct FaceAxes {
    ArtboardPoint u, v;
    double uScale, vScale;
    // d = a u + b v.
    std::pair<double, double> split(ArtboardPoint d) const {
        const double det = cross(u, v);
        return {cross(d, v) / det, cross(u, d) / det};
    }
};

FaceAxes axesOf(std::int32_t face, const qor::Projection& p) {
    if (face == 1) return {unit(p.zAxis), unit(p.yAxis), p.zScale, p.yScale};
    if (face == 4) return {unit(p.xAxis), unit(p.yAxis), p.xScale, p.yScale};
    return {unit(p.zAxis), unit(p.xAxis), p.zScale, p.xScale};
}

}  // namespace

class ShapeToolsTest : public ToolsTest {
protected:
    ShapeToolsTest() {
        gGlobals.useRefPts = gGlobals.alwaysShowRefPts = false;
        gGlobals.stylizeProjection = gGlobals.rotateEllipses = gGlobals.useAuxProjectionForTools = false;
    }
    qor::OperationParams& op() { return plugin().operationParams; }
    std::string undoText() {
        qorhost::UndoHistory* h = host().undoHistory();
        return h ? h->undoText() : std::string();
    }
    std::vector<ArtboardPoint> anchors(const hdi::core::Art& art) {
        std::vector<ArtboardPoint> out;
        for (const auto& s : art.path().segPoints()) out.push_back(s.p);
        return out;
    }
    // Points on the path's curves (anchors and the middle of each segment).
    std::vector<ArtboardPoint> samples(const hdi::core::Art& art) {
        std::vector<ArtboardPoint> out;
        const auto s = art.path().segPoints();
        for (std::size_t i = 0; i < s.size(); ++i) {
            const auto& a = s[i];
            const auto& b = s[(i + 1) % s.size()];
            out.push_back(a.p);
            out.push_back((a.p + a.out * 3 + b.in * 3 + b.p) * 0.125);
        }
        return out;
    }
    // Draws with the tool on the face from `from` to `to`; the path made (the last drawn art).
    hdi::core::Art draw(P::ToolIndex tool, std::int32_t face, ArtboardPoint from, ArtboardPoint to,
                        std::uint32_t keys = 0) {
        select(tool);
        plugin().faceCode = face;
        session.hover(from, 0);
        session.mouseDown(from, keys);
        session.dragTo({(from.x + to.x) / 2 + 7, (from.y + to.y) / 2 - 5}, keys);
        session.dragTo(to, keys);
        session.mouseUp(to, keys);
        return gGlobals.lastDrawnArt;
    }
    std::size_t pathCount() {
        std::size_t n = 0;
        for (auto id : doc().allArt()) n += doc().kind(id) == qorhost::ArtKind::Path;
        return n;
    }
};

TEST(ShapeToolArithmetic, ShiftKeepsTheSquareInTheQuadrantOfTheDragAndAltCentresIt) {
    struct Case {
        ArtboardPoint end;
        bool shift, alt;
        hdi::core::ArtboardRect want;  // left/top = start corner, right/bottom = end corner
    };
    const ArtboardPoint s{100, 100};
    const Case cases[] = {
        {{130, 80}, false, false, {100, 100, 130, 80}},
        {{130, 80}, true, false, {100, 100, 130, 70}},    // up right: quadrant 1
        {{90, 60}, true, false, {100, 100, 60, 60}},      // up left: stays up left
        {{70, 110}, true, false, {100, 100, 70, 130}},    // down left
        {{105, 140}, true, false, {100, 100, 140, 140}},  // down right
        {{130, 80}, false, true, {70, 120, 130, 80}},     // from the centre: the opposite corner turned about s
        {{90, 60}, true, true, {140, 140, 60, 60}},       // Shift first, then Alt
    };
    for (const Case& c : cases) {
        const hdi::core::ArtboardRect r = qor::flatShapeRect(s, c.end, c.shift, c.alt);
        EXPECT_EQ(r.left, c.want.left) << c.end.x << "," << c.end.y << " " << c.shift << c.alt;
        EXPECT_EQ(r.top, c.want.top);
        EXPECT_EQ(r.right, c.want.right);
        EXPECT_EQ(r.bottom, c.want.bottom);
    }
}

TEST_F(ShapeToolsTest, ARectangleDraggedOnEachFaceHasItsCornersAlongTheFaceAxes) {
    struct View {
        double tilt, turn;
    };
    // A dimetric view from above and one from below; every face foreshortens differently.
    for (const View& view : {View{20, 30}, View{-25, 35}}) {
        host().runEvent([&] { plugin().setProjectionFromTiltTurn(view.tilt, view.turn); });
        const qor::Projection p = gGlobals.currentProjection;
        for (std::int32_t face : {1, 4, 7}) {
            SCOPED_TRACE("tilt " + std::to_string(view.tilt) + " face " + std::to_string(face));
            const ArtboardPoint s{300, 300}, e{380, 240};
            const hdi::core::Art art = draw(P::kRectTool, face, s, e);
            ASSERT_FALSE(art.isEmpty());
            const FaceAxes ax = axesOf(face, p);
            const auto [a, b] = ax.split(e - s);
            const std::vector<ArtboardPoint> want{s, s + ax.u * a, e, s + ax.v * b};
            const std::vector<ArtboardPoint> got = anchors(art);
            ASSERT_EQ(got.size(), 4u);
            for (const ArtboardPoint& w : want) {
                bool found = false;
                for (const ArtboardPoint& g : got) found = found || g.equalsWithin(w, 1e-6);
                EXPECT_TRUE(found) << "corner " << w.x << "," << w.y;
            }
            // The stored sizes are the flat sides: the drag split along the axes, unforeshortened.
            EXPECT_NEAR(op().boxWidth, std::fabs(a) / ax.uScale, 1e-6);
            EXPECT_NEAR(op().boxHeight, std::fabs(b) / ax.vScale, 1e-6);
            EXPECT_EQ(op().boxDepth, 0);
            EXPECT_TRUE(op().location.equalsWithin((s + e) * 0.5, 1e-6));
            // Tagged with the view of its face: one whose left face (X and Y) is drawn along the face's axes, as
            // the shape dialogs and projecting tag it. Nothing selected, undo named.
            const qor::ArtProjectionTag tag = qor::readArtProjectionTag(art, qor::makeProjection(0, 0, 0));
            EXPECT_TRUE(tag.valid);
            const qor::Projection t = qor::makeProjection(tag.tilt, tag.turn, tag.spin);
            const auto alongFace = [&](hdi::core::Angle axis) {
                const ArtboardPoint d = unit(axis);
                return std::fabs(cross(d, ax.u)) < 1e-4 || std::fabs(cross(d, ax.v)) < 1e-4;
            };
            EXPECT_TRUE(alongFace(t.xAxis) && alongFace(t.yAxis));
            EXPECT_FALSE(alongFace(t.zAxis));
            EXPECT_EQ(tag.depth, 0);
            EXPECT_TRUE(doc().selection().empty());
            EXPECT_EQ(undoText(), "Undo Qor Rectangle");
        }
    }
}

TEST_F(ShapeToolsTest, AnEllipseSatisfiesTheEllipseEquationInTheFaceAxesAndShiftMakesACircle) {
    struct Case {
        std::int32_t face;
        double tilt;
        std::uint32_t keys;
    };
    const Case cases[] = {{1, 20, 0}, {4, 20, kShift}, {7, 20, kShift}, {7, -25, kShift}, {4, -25, kAlt},
                          {1, 20, kShift | kAlt}, {4, 20, 0}, {7, -25, 0}};
    // "Rotate ellipses" (on by default) moves the anchors onto the drawn ellipse's axes and never changes it.
    for (bool turnEllipses : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE("face " + std::to_string(c.face) + " tilt " + std::to_string(c.tilt) + " keys " +
                     std::to_string(c.keys) + " rotate ellipses " + std::to_string(turnEllipses));
        gGlobals.rotateEllipses = turnEllipses;
        host().runEvent([&] { plugin().setProjectionFromTiltTurn(c.tilt, 30); });
        const qor::Projection p = gGlobals.currentProjection;
        const ArtboardPoint s{300, 300}, e{360, 230};
        const hdi::core::Art art = draw(P::kEllipseTool, c.face, s, e, c.keys);
        ASSERT_FALSE(art.isEmpty());
        const FaceAxes ax = axesOf(c.face, p);
        // The flat drag, as the face's own flattening sees it.
        auto [a, b] = ax.split(e - s);
        double fa = a / ax.uScale, fb = b / ax.vScale;
        const bool shift = c.keys & kShift, alt = c.keys & kAlt;
        if (shift) {
            // The side is the larger flat distance; the quadrant is the flat drag's.
            const ArtboardPoint flat = qor::flattenOntoFace(e, s, qor::faceProjectPlane(c.face, c.tilt < 0), p);
            const double side = std::max(std::fabs(flat.x - s.x), std::fabs(flat.y - s.y));
            EXPECT_NEAR(std::max(std::fabs(fa), std::fabs(fb)), side, 1e-6);
            fa = std::copysign(side, fa);
            fb = std::copysign(side, fb);
        }
        // Half axes and centre in flat units.
        const double ra = alt ? std::fabs(fa) : std::fabs(fa) / 2, rb = alt ? std::fabs(fb) : std::fabs(fb) / 2;
        const ArtboardPoint centre = alt ? s : s + ax.u * (fa * ax.uScale / 2) + ax.v * (fb * ax.vScale / 2);
        if (shift) {
            EXPECT_NEAR(ra, rb, 1e-9) << "a circle in the face";
        }
        EXPECT_NEAR(op().cylinderWidth, 2 * ra, 1e-6);
        EXPECT_NEAR(op().cylinderHeight, 2 * rb, 1e-6);
        const auto pts = samples(art);
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const auto [pa, pb] = ax.split(pts[i] - centre);
            const double q = std::pow(pa / ax.uScale / ra, 2) + std::pow(pb / ax.vScale / rb, 2);
            // Anchors lie on the ellipse; the four-arc curve between them stays within its known error.
            EXPECT_NEAR(q, 1, i % 2 == 0 ? 1e-9 : 1e-3) << "point " << i;
        }
        // (A circle on a bottom face keeps the turn of the top face's, which misses the axes.)
        if (turnEllipses && !(shift && c.tilt < 0)) {
            const auto p = anchors(art);
            const ArtboardPoint m = (p[0] + p[1] + p[2] + p[3]) * 0.25, d0 = p[0] - m, d1 = p[1] - m;
            EXPECT_NEAR((d0.x * d1.x + d0.y * d1.y) / (d0.distanceTo({0, 0}) * d1.distanceTo({0, 0})), 0, 1e-9)
                << "anchors on the ellipse's axes";
        }
        EXPECT_EQ(undoText(), "Undo Qor Ellipse");
    }
}

TEST_F(ShapeToolsTest, TheReadoutIsSignedTheSizesAreNotAndTheHintNamesTheFace) {
    struct Case {
        P::ToolIndex tool;
        std::int32_t face;
        double tilt;
        const char* line;
        double ratio = 1;  // the drawing scale 1:ratio, read in `units`
        const char* units = "x";
    };
    const Case cases[] = {{P::kRectTool, 1, 30, "Creating right face"},  {P::kEllipseTool, 4, 30, "Creating left face"},
                          {P::kRectTool, 7, 30, "Creating top face"},    {P::kRectTool, 7, -30, "Creating Bottom face"},
                          {P::kEllipseTool, 7, -30, "Creating bottom face"},
                          {P::kRectTool, 4, 30, "Creating left face", 48, "ft"}};
    for (const Case& c : cases) {
        gGlobals.scaleRatio = c.ratio;
        gGlobals.scaleFactor = 1 / c.ratio;
        gGlobals.scaleUnits = c.units;
        host().runEvent([&] { plugin().setProjectionFromTiltTurn(c.tilt, 45); });
        select(c.tool);
        plugin().faceCode = c.face;
        session.mouseDown({300, 300});
        // Left and up, far enough that both flat offsets are negative on every face.
        session.dragTo({300 - 0.1, 300 - 60});
        session.dragTo({200, 299});
        const std::string hint = plugin().toolFrame.hintText;
        EXPECT_EQ(hint.rfind(std::string(c.line) + "\n", 0), 0u) << hint;
        const ArtboardPoint flat = qor::flattenOntoFace({200, 299}, {300, 300}, qor::faceProjectPlane(c.face, c.tilt < 0),
                                                        gGlobals.currentProjection);
        const std::string w = qor::formatWithUnit((flat.x - 300) * c.ratio, c.units, qor::documentRulerUnits());
        const std::string h = qor::formatWithUnit((flat.y - 300) * c.ratio, c.units, qor::documentRulerUnits());
        EXPECT_EQ(hint.substr(hint.find('\n') + 1), w + "W x " + h + "H");
        EXPECT_NE(hint.find('-'), std::string::npos) << "dragged left: a negative side";
        session.mouseUp({200, 299});
        const double storedW = c.tool == P::kRectTool ? op().boxWidth : op().cylinderWidth;
        const double storedH = c.tool == P::kRectTool ? op().boxHeight : op().cylinderHeight;
        EXPECT_NEAR(storedW, std::fabs(flat.x - 300), 1e-6);
        EXPECT_NEAR(storedH, std::fabs(flat.y - 300), 1e-6);
    }
    EXPECT_NE(plugin().rectangleDialog.widthField.text().find("ft"), std::string::npos)
        << "the dialog shows the stored sizes in the same units";
    gGlobals.scaleRatio = gGlobals.scaleFactor = 1;
    gGlobals.scaleUnits = "x";
    // Hovering: the tool's hint and the face cube.
    host().runEvent([&] { plugin().setProjectionFromTiltTurn(30, 45); });
    select(P::kEllipseTool);
    plugin().faceCode = 4;
    session.hover({100, 100});
    EXPECT_EQ(plugin().toolFrame.hintText,
              "Drag to draw an ellipse on the indicated plane\nPress Alt to toggle axonometric planes\nClick to "
              "create ellipse or cylinder numerically");
    EXPECT_EQ(opsOf(ToolsTest::draw(), qorhost::DrawOp::Image, 22016).size(), 1u);
}

TEST_F(ShapeToolsTest, AClickOpensTheDialogWithTheLastSizesAndItsOkCentresTheShapeOnTheClick) {
    gGlobals.useRefPts = true;
    gGlobals.commonQorPt = {10, 10};
    draw(P::kRectTool, 1, {300, 300}, {350, 250});
    const double w = op().boxWidth, h = op().boxHeight;
    ASSERT_GT(w, 1);
    std::string shownW, shownH;
    bool refPtsDuringDialog = true;
    int runs = 0;
    session.ui().onDialog("Create Rectangle/Box", [&](qorhost::Interface& u, QorHandle d) {
        ++runs;
        shownW = plugin().rectangleDialog.widthField.text();
        shownH = plugin().rectangleDialog.heightField.text();
        refPtsDuringDialog = gGlobals.useRefPts;
        u.setText(plugin().rectangleDialog.widthField.handle(), "40");
        u.setText(plugin().rectangleDialog.heightField.handle(), "20");
        u.pressOK(d);
    });
    const std::size_t before = pathCount();
    // A press and release with a little movement inside the snap distance is a click.
    session.mouseDown({150, 160});
    session.dragTo({152.5, 161});
    session.mouseUp({152.5, 161});
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(shownW, qor::formatWithUnit(w, "x", qor::documentRulerUnits()));
    EXPECT_EQ(shownH, qor::formatWithUnit(h, "x", qor::documentRulerUnits()));
    EXPECT_FALSE(refPtsDuringDialog) << "the dialog builds without the reference points, like the drag";
    EXPECT_TRUE(gGlobals.useRefPts);
    EXPECT_GT(pathCount(), before);
    // Centred on the release point, on the right face, 40 by 20 flat.
    const hdi::core::Art made = gGlobals.lastDrawnArt;
    ASSERT_FALSE(made.isEmpty());
    EXPECT_TRUE(made.isSelected());
    EXPECT_NEAR(made.bounds().center().x, 152.5, 1e-6);
    EXPECT_NEAR(made.bounds().center().y, 161, 1e-6);
    EXPECT_NEAR(op().boxWidth, 40, 1e-9);
    EXPECT_EQ(op().planeType, 10);

    // The Ellipse tool opens its own; a drag that comes back to the press is a click, its live shape gone.
    select(P::kEllipseTool);
    int ellipseRuns = 0;
    session.ui().onDialog("Create Ellipse/Cylinder", [&](qorhost::Interface& u, QorHandle d) {
        ++ellipseRuns;
        u.pressCancel(d);
    });
    const std::size_t paths = pathCount();
    session.mouseDown({400, 400});
    session.dragTo({450, 430});
    EXPECT_EQ(pathCount(), paths + 1);
    session.dragTo({401, 401});
    session.mouseUp({401, 401});
    EXPECT_EQ(ellipseRuns, 1);
    EXPECT_EQ(pathCount(), paths);
    EXPECT_TRUE(gGlobals.useRefPts);
    EXPECT_TRUE(session.ui().failures().empty());
}

TEST_F(ShapeToolsTest, TheRecordedActionPlaysBackTheSameShape) {
    session.setRecording(true);
    struct Case {
        P::ToolIndex tool;
        std::int32_t face;
        double tilt;
        std::uint32_t keys;
    };
    const Case cases[] = {{P::kRectTool, 1, 30, 0},      {P::kRectTool, 4, 30, kAlt},  {P::kEllipseTool, 7, 30, 0},
                          {P::kEllipseTool, 1, 30, kShift}, {P::kRectTool, 7, -30, 0}, {P::kEllipseTool, 4, -30, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("face " + std::to_string(c.face) + " tilt " + std::to_string(c.tilt));
        host().runEvent([&] { plugin().setProjectionFromTiltTurn(c.tilt, 40); });
        const std::size_t recorded = session.recordedActions().size();
        const hdi::core::Art art = draw(c.tool, c.face, {300, 300}, {370, 250}, c.keys);
        ASSERT_FALSE(art.isEmpty());
        ASSERT_EQ(session.recordedActions().size(), recorded + 1);
        const qorhost::RecordedAction& a = session.recordedActions().back();
        EXPECT_EQ(a.eventId, c.tool == P::kRectTool ? "Morvain_Quorvane_Rect" : "Morvain_Quorvane_Ellipse");
        const auto& v = a.values.values;
        const bool rect = c.tool == P::kRectTool;
        EXPECT_DOUBLE_EQ(std::get<double>(v.at(qorhost::fourCC("sizx"))), rect ? op().boxWidth : op().cylinderWidth);
        EXPECT_EQ(std::get<std::int32_t>(v.at(qorhost::fourCC("qorf"))), c.face);
        const auto drawn = art.bounds();
        std::vector<ArtboardPoint> drawnPts = samples(art);

        // Played back without the dialog, the shape comes again where it was. The dialog styles it, which
        // leaves its outline as it is.
        session.setRecording(false);
        doc().deselectAll();
        ASSERT_EQ(session.playRecorded(session.recordedActions().size() - 1, false), kQorNoErr);
        session.setRecording(true);
        ASSERT_NE(gGlobals.lastDrawnArt, art);
        const auto again = gGlobals.lastDrawnArt.bounds();
        EXPECT_NEAR(again.left, drawn.left, 1e-3);
        EXPECT_NEAR(again.top, drawn.top, 1e-3);
        EXPECT_NEAR(again.right, drawn.right, 1e-3);
        EXPECT_NEAR(again.bottom, drawn.bottom, 1e-3);
        doc().deselectAll();
    }
}

// A drag along an edge of the face gives a shape with no height (or no width): nothing is drawn or recorded,
// as the dialogs and a played action make no such shape either. Just off the edge the shape is drawn, and
// what is recorded plays back without a word, as the same shape.
TEST_F(ShapeToolsTest, ADragAlongAnEdgeOfTheFaceDrawsAndRecordsNothing) {
    session.setRecording(true);
    struct Case {
        const char* what;
        P::ToolIndex tool;
        std::int32_t face;
        double tilt;
        ArtboardPoint from, to;  // no `to`: 60 pt along `edge` of the view
        Angle qor::Projection::*edge;
    };
    // Each far from the others' shapes, which the pointer would snap to.
    const Case cases[] = {
        {"rectangle on the right face from below", P::kRectTool, 1, -30, {300, 300}, {360, 330}, nullptr},
        {"ellipse on the right face from below, along Z", P::kEllipseTool, 1, -30, {100, 100}, {},
         &qor::Projection::zAxis},
        {"ellipse on the left face, along Y", P::kEllipseTool, 4, 30, {500, 200}, {}, &qor::Projection::yAxis},
        {"rectangle on the top face, along X", P::kRectTool, 7, 30, {300, 600}, {}, &qor::Projection::xAxis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ArtboardPoint from = c.from;
        host().runEvent([&] { plugin().setProjectionFromTiltTurn(c.tilt, 45); });
        const qor::Projection& view = gGlobals.currentProjection;
        const ArtboardPoint to = c.edge ? from + unit(view.*c.edge) * 60 : c.to;
        const std::size_t paths = pathCount(), recorded = session.recordedActions().size();
        const std::string undo = undoText();
        draw(c.tool, c.face, from, to);
        EXPECT_EQ(pathCount(), paths);
        EXPECT_EQ(session.recordedActions().size(), recorded);
        EXPECT_EQ(undoText(), undo);

        // 5 pt off the edge, across it.
        const ArtboardPoint across = to + ArtboardPoint{(to - from).y, -(to - from).x} * (5.0 / 60);
        const hdi::core::Art art = draw(c.tool, c.face, from, across);
        ASSERT_FALSE(art.isEmpty());
        ASSERT_EQ(session.recordedActions().size(), recorded + 1);
        const auto drawn = art.bounds();
        session.setRecording(false);
        doc().deselectAll();
        const std::size_t alerts = session.alerts().size();
        ASSERT_EQ(session.playRecorded(session.recordedActions().size() - 1, false), kQorNoErr);
        session.setRecording(true);
        EXPECT_EQ(session.alerts().size(), alerts);
        ASSERT_NE(gGlobals.lastDrawnArt, art);
        const auto again = gGlobals.lastDrawnArt.bounds();
        EXPECT_NEAR(again.left, drawn.left, 1e-3);
        EXPECT_NEAR(again.top, drawn.top, 1e-3);
        EXPECT_NEAR(again.right, drawn.right, 1e-3);
        EXPECT_NEAR(again.bottom, drawn.bottom, 1e-3);
    }
}

TEST_F(ShapeToolsTest, DrawSettingsStyleTheShapeWhenAskedAndALockedLayerRecordsNothing) {
    session.setRecording(true);
    gGlobals.stylizeProjection = true;
    const hdi::core::Art art = draw(P::kRectTool, 4, {300, 300}, {360, 240});
    ASSERT_FALSE(art.isEmpty());
    // The styled group takes the place of the path and is selected.
    EXPECT_EQ(art.name(), "Qor Projection");
    EXPECT_TRUE(art.isSelected());
    EXPECT_EQ(session.recordedActions().size(), 1u);
    EXPECT_EQ(undoText(), "Undo Qor Rectangle");

    gGlobals.stylizeProjection = false;
    ASSERT_TRUE(doc().setLocked(doc().currentLayer(), true));
    const std::string undoBefore = undoText();
    const hdi::core::Art none = draw(P::kEllipseTool, 1, {300, 300}, {360, 240});
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(session.recordedActions().size(), 1u) << "nothing drawn, nothing to play back";
    EXPECT_NE(undoText(), "Undo Qor Ellipse");
}

TEST_F(ShapeToolsTest, OnAFaceSeenEdgeOnNoShapeIsDrawnAndTheStoredSizesStay) {
    // Tilt 0: the top face is seen edge on. The sizes the dialog offers next stay those of the last shape.
    const hdi::core::Art before = draw(P::kRectTool, 7, {300, 300}, {350, 250});
    ASSERT_FALSE(before.isEmpty());
    const double w = op().boxWidth, h = op().boxHeight;
    host().runEvent([&] { plugin().setProjectionFromTiltTurn(0, 45); });
    const std::size_t paths = pathCount();
    EXPECT_TRUE(draw(P::kRectTool, 7, {300, 300}, {350, 250}).isEmpty());
    EXPECT_EQ(pathCount(), paths);
    EXPECT_EQ(op().boxWidth, w);
    EXPECT_EQ(op().boxHeight, h);
}

TEST_F(ShapeToolsTest, NewShapesTakeTheDocumentsCurrentStyle) {
    const hdi::core::PathStyle style =
        hdi::core::PathStyle::strokeOnly(hdi::core::ArtColor::fromRGB(0.8, 0.1, 0.1), 2.5, hdi::core::StrokeCap::Round);
    host().runEvent([&] { hdi::core::currentDocument()->setCurrentPathStyle(style); });
    for (P::ToolIndex tool : {P::kRectTool, P::kEllipseTool}) {
        const hdi::core::Art art = draw(tool, 4, {300, 300}, {350, 250});
        ASSERT_FALSE(art.isEmpty());
        EXPECT_EQ(art.path().style(), style) << plugin().tools[tool].title();
    }
}

TEST_F(ShapeToolsTest, WithTheAuxiliaryProjectionTheShapeLiesOnItsLeftFace) {
    gGlobals.auxProjection = qor::makeProjection(15, 60, 0);
    gGlobals.useAuxProjectionForTools = true;
    const ArtboardPoint s{300, 300}, e{340, 220};
    select(P::kRectTool);
    plugin().faceCode = 7;
    session.hover(s);
    EXPECT_EQ(plugin().faceCode, 4);
    session.mouseDown(s);
    session.dragTo(e);
    session.mouseUp(e);
    const hdi::core::Art art = gGlobals.lastDrawnArt;
    ASSERT_FALSE(art.isEmpty());
    const FaceAxes ax = axesOf(4, gGlobals.auxProjection);
    const auto [a, b] = ax.split(e - s);
    const std::vector<ArtboardPoint> got = anchors(art);
    for (const ArtboardPoint& w : {s, s + ax.u * a, e, s + ax.v * b}) {
        bool found = false;
        for (const ArtboardPoint& g : got) found = found || g.equalsWithin(w, 1e-6);
        EXPECT_TRUE(found) << w.x << "," << w.y;
    }
}

}  // namespace toolstest
