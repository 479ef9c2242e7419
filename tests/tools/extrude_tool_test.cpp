// The Extrude tool: what a drag decides (axis, signed depth, plane, projection) by the view it starts in,
// and gestures through the host.

#include "tools_fixture.h"

#include "tools/extrude_tool.h"

#include "geometry/plane_transform.h"

#include "platform/framework/current_document.h"
#include "platform/host/ui/interface.h"
#include "ui/interface_state.h"
#include "ui/widget_table.h"
#include "platform/framework/ui/checkbox.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace toolstest {

using hdi::core::Angle;
using P = qor::Plugin;

class ExtrudeToolTest : public ToolsTest {};

TEST_F(ExtrudeToolTest, AxisPlaneAndSignOfADrag) {
    const qor::Projection iso = gGlobals.currentProjection;  // X 330, Y 270, Z 30
    const double xs = iso.xScale;
    struct Case {
        std::int32_t view;
        bool ref, free, aux;
        double drag;
        double angle, depth;
        std::int32_t plane;
    };
    const Case cases[] = {
        {7, false, false, false, 30, 30, 100, 9},
        {7, false, false, false, 210, -150, -100, 9},
        {7, false, false, false, 85, 90, -100, 8},     // up the Y line, drawn rightwards: top-right plane
        {7, false, false, false, 95, 90, -100, 7},
        {7, false, false, false, -88, -90, 100, 8},
        {7, false, false, false, 330, -30, -100, 10},  // across the wrap: 330 is the X axis at -30
        {7, false, false, false, 150, 150, 100, 10},
        {0, false, true, false, 200, 20, -100, -1},    // free: turned into the upper half
        {7, false, true, false, 60, 60, 100, -1},
        {7, false, false, true, 40, 30, 100, 9},       // auxiliary depth axis
        {7, false, false, true, 200, -150, -100, 9},
        {1, true, false, false, 180, -30, 100 * xs, 10},  // top-left view, leftwards: along X
        {1, true, false, false, 3, -30, -100 * xs, 10},
        {3, true, false, false, 0, -30, -100 * xs, 10},   // the left view's rightward cell stores the X axis
        {4, true, false, false, 90, 90, -100 * iso.yScale, 8},
    };
    for (const Case& c : cases) {
        qor::ExtrudeDragInput in;
        in.view = c.view;
        in.byReference = c.ref;
        in.freeForm = c.free;
        in.auxiliary = c.aux;
        in.dragAngle = c.drag;
        in.length = 100;
        in.base = iso;
        in.viewTilt = iso.viewTilt;
        const qor::ExtrudeDragChoice got = qor::chooseExtrusion(in);
        EXPECT_NEAR(got.angle.normalizedSigned().asDegrees(), c.angle, 1e-9) << c.view << " " << c.drag;
        EXPECT_NEAR(got.depth, c.depth, 1e-9) << c.view << " " << c.drag;
        EXPECT_EQ(got.plane, c.plane) << c.view << " " << c.drag;
    }
}

TEST_F(ExtrudeToolTest, BelowTheHorizonTheTopFaceIsTheBottomFace) {
    host().runEvent([&] { plugin().setProjectionFromTiltTurn(-35.26439, 45); });
    const qor::Projection p = gGlobals.currentProjection;
    qor::ExtrudeDragInput in;
    in.view = 7;
    in.base = p;
    in.viewTilt = p.viewTilt;
    in.length = 50;
    // Along the vertical axis, drawn a little rightwards then a little leftwards.
    const double y = p.yAxis.normalized().asDegrees();
    for (double offset : {-3.0, 3.0}) {
        in.dragAngle = y + offset;
        const qor::ExtrudeDragChoice got = qor::chooseExtrusion(in);
        const int qs = qor::quadrantOf(Angle::degrees(in.dragAngle));
        EXPECT_EQ(got.plane, qs == 1 || qs == 4 ? 12 : 11) << offset;
        const int qa = qor::quadrantOf(got.angle);
        EXPECT_EQ(got.depth < 0, qa == 3 || qa == 4) << offset;
    }
}

TEST_F(ExtrudeToolTest, ADragAlongZStoresThePlaneAngleAndUnforeshortenedDepth) {
    square({200, 200}, 10);
    select(P::kExtrudeTool);
    const hdi::core::ArtboardPoint from{300, 300};
    const hdi::core::ArtboardPoint to = from.moved(100, Angle::degrees(30));
    gesture({from, from.moved(20, Angle::degrees(30)), to});
    const qor::OperationParams& op = plugin().operationParams;
    EXPECT_EQ(op.planeType, 9);
    EXPECT_NEAR(op.directionAngle.asDegrees(), 30, 1e-9);
    EXPECT_NEAR(op.extrudeDistance, 100 / gGlobals.workingProjection.zScale, 1e-6);
    EXPECT_FALSE(op.projectFirst);
}

TEST_F(ExtrudeToolTest, AFreeDragLeavesTheReferencePointSettingAsItWas) {
    gGlobals.useRefPts = true;
    square({200, 200}, 10);
    select(P::kExtrudeTool);
    const hdi::core::ArtboardPoint from{300, 300};
    gesture({from, from.moved(20, Angle::degrees(200)), from.moved(100, Angle::degrees(200))}, kCtrl);
    EXPECT_TRUE(gGlobals.useRefPts);
    EXPECT_EQ(plugin().operationParams.planeType, -1);
    EXPECT_NEAR(plugin().operationParams.directionAngle.asDegrees(), 20, 1e-9);
    EXPECT_TRUE(plugin().operationParams.projectFirst);
}

}  // namespace toolstest

namespace toolstest {

namespace {

using hdi::core::ArtboardPoint;

// Every anchor of every path in the document, in a fixed order.
std::vector<ArtboardPoint> allAnchors(qorhost::Document& d) {
    std::vector<ArtboardPoint> out;
    for (qorhost::ArtId id : d.allArt()) {
        const qorhost::ArtNode* n = d.node(id);
        if (!n || n->kind != qorhost::ArtKind::Path) continue;
        for (const auto& s : n->path.segments) out.push_back(s.p);
    }
    std::sort(out.begin(), out.end(), [](ArtboardPoint a, ArtboardPoint b) {
        const double ax = std::round(a.x * 1e4), bx = std::round(b.x * 1e4);
        return ax != bx ? ax < bx : std::round(a.y * 1e4) < std::round(b.y * 1e4);
    });
    return out;
}

std::vector<ArtboardPoint> squareCorners(ArtboardPoint c, double side) {
    const double h = side / 2;
    return {{c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x + h, c.y + h}, {c.x - h, c.y + h}};
}

// A path of the document whose anchors are these points (in any order).
bool documentHasPathThrough(qorhost::Document& d, const std::vector<ArtboardPoint>& points) {
    for (qorhost::ArtId id : d.allArt()) {
        const qorhost::ArtNode* n = d.node(id);
        if (!n || n->kind != qorhost::ArtKind::Path || n->path.segments.size() < points.size()) continue;
        bool all = true;
        for (ArtboardPoint p : points) {
            bool found = false;
            for (const auto& s : n->path.segments) found = found || s.p.equalsWithin(p, 1e-6);
            all = all && found;
        }
        if (all) return true;
    }
    return false;
}

hdi::core::ArtboardRect boundsOf(const std::vector<ArtboardPoint>& points) {
    hdi::core::ArtboardRect r{points[0].x, points[0].y, points[0].x, points[0].y};
    for (ArtboardPoint p : points) {
        r.left = std::min(r.left, p.x), r.right = std::max(r.right, p.x);
        r.top = std::min(r.top, p.y), r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

}  // namespace

// The preview inside the drag: the selection (projected first with Alt) and its copy at the pointer,
// joined. The host takes each event's preview back before the next, so one preview follows the pointer;
// the mouse up makes the solid where the preview was.
TEST_F(ExtrudeToolTest, ThePreviewFollowsThePointerAndTheSolidTakesItsPlace) {
    struct Case {
        const char* what;
        double axis;       // screen direction of the drag: the Z axis (30) or the X axis (330)
        std::uint32_t modifiers;
        int plane;         // projected onto first; 0: not projected
    };
    const Case cases[] = {{"along Z", 30, 0, 0}, {"along X, projected first", 330, kAlt, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ArtboardPoint centre{200, 200};
        hdi::core::Art art = square(centre, 20);
        select(P::kExtrudeTool);
        const ArtboardPoint from = centre;
        session.mouseDown(from, c.modifiers);
        const ArtboardPoint pin = gGlobals.downPoint;
        std::vector<ArtboardPoint> face = squareCorners(centre, 20);
        if (c.plane)
            for (ArtboardPoint& p : face) p = qor::projectPoint(p, pin, c.plane, gGlobals.currentProjection);
        std::size_t paths = 0;
        for (double length : {20.0, 60.0, 100.0}) {
            const ArtboardPoint to = from.moved(length, Angle::degrees(c.axis));
            session.dragTo(to, c.modifiers);
            std::vector<ArtboardPoint> back = face;
            for (ArtboardPoint& p : back) p = p + (to - from);
            EXPECT_TRUE(documentHasPathThrough(doc(), face)) << length;
            EXPECT_TRUE(documentHasPathThrough(doc(), back)) << length;
            const std::size_t now = allAnchors(doc()).size();
            if (paths) {
                EXPECT_EQ(now, paths) << "one preview at a time";
            }
            paths = now;
        }
        const ArtboardPoint end = from.moved(100, Angle::degrees(c.axis));
        session.mouseUp(end, c.modifiers);
        std::vector<ArtboardPoint> both = face;
        for (ArtboardPoint p : face) both.push_back(p + (end - from));
        const hdi::core::ArtboardRect want = boundsOf(both), got = boundsOf(allAnchors(doc()));
        EXPECT_NEAR(got.left, want.left, 1e-6);
        EXPECT_NEAR(got.right, want.right, 1e-6);
        EXPECT_NEAR(got.top, want.top, 1e-6);
        EXPECT_NEAR(got.bottom, want.bottom, 1e-6);
        ASSERT_TRUE(session.undo());
        host().runEvent([&] { art.dispose(); });
        ASSERT_TRUE(allAnchors(doc()).empty());
    }
}

// A shape with a hole previews as one: both outlines and their copies at the pointer, none of them left
// inside the compound path, where the host would not draw them.
TEST_F(ExtrudeToolTest, AShapeWithAHolePreviewsBothOutlines) {
    const ArtboardPoint centre{200, 200};
    hdi::core::Art outer = square(centre, 40), inner = square(centre, 16), compound;
    host().runEvent([&] {
        compound = hdi::core::Art(hdi::core::kCompoundPathArt, hdi::core::kPlaceAbove);
        outer.reorder(hdi::core::kPlaceInsideOnBottom, compound);
        inner.reorder(hdi::core::kPlaceInsideOnBottom, compound);
        compound.select();
    });
    select(P::kExtrudeTool);
    session.mouseDown(centre, 0);
    session.dragTo(centre.moved(20, Angle::degrees(30)), 0);
    const ArtboardPoint to = centre.moved(60, Angle::degrees(30));
    session.dragTo(to, 0);
    auto insideCompound = [&](qorhost::ArtId id) {
        for (const qorhost::ArtNode* n = doc().node(id); n && n->parent != qorhost::kNoArt;) {
            n = doc().node(n->parent);
            if (n && n->kind == qorhost::ArtKind::CompoundPath) return true;
        }
        return false;
    };
    for (double side : {40.0, 16.0}) {
        SCOPED_TRACE(side);
        std::vector<ArtboardPoint> back = squareCorners(centre, side);
        for (ArtboardPoint& p : back) p = p + (to - centre);
        bool drawn = false;
        for (qorhost::ArtId id : doc().allArt()) {
            const qorhost::ArtNode* n = doc().node(id);
            if (!n || n->kind != qorhost::ArtKind::Path || n->path.segments.size() != 4) continue;
            bool all = true;
            for (ArtboardPoint p : back) {
                bool found = false;
                for (const auto& seg : n->path.segments) found = found || seg.p.equalsWithin(p, 1e-6);
                all = all && found;
            }
            drawn = drawn || (all && !insideCompound(id));
        }
        EXPECT_TRUE(drawn) << "the copy at the pointer is drawn";
    }
    session.mouseUp(to, 0);
}

// A recorded projection and extrusion played back give the tool's own solid.
TEST_F(ExtrudeToolTest, TheRecordedProjectAndExtrudePlayBackToTheSameSolid) {
    session.setRecording(true);
    const ArtboardPoint centre{200, 200};
    square(centre, 20);
    select(P::kExtrudeTool);
    // Pressed at the art's middle, where a played projection pins it.
    const ArtboardPoint end = centre.moved(80, Angle::degrees(330));
    gesture({centre, centre.moved(20, Angle::degrees(330)), end}, kAlt);
    const std::vector<qorhost::RecordedAction>& actions = session.recordedActions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].eventId, "Morvain_Quorvane_Project");
    EXPECT_EQ(actions[1].eventId, "Morvain_Quorvane_Extrude");
    const std::vector<ArtboardPoint> byTool = allAnchors(doc());
    ASSERT_GT(byTool.size(), 8u);

    ASSERT_TRUE(session.undo());
    session.setRecording(false);
    ASSERT_EQ(allAnchors(doc()).size(), 4u);
    ASSERT_FALSE(doc().selection().empty());
    ASSERT_EQ(session.playRecorded(0, false), kQorNoErr);
    ASSERT_EQ(session.playRecorded(1, false), kQorNoErr);
    const std::vector<ArtboardPoint> played = allAnchors(doc());
    ASSERT_EQ(played.size(), byTool.size());
    for (std::size_t i = 0; i < played.size(); ++i) EXPECT_TRUE(played[i].equalsWithin(byTool[i], 1e-6)) << i;
}

}  // namespace toolstest

namespace toolstest {

// With Alt the art is projected before it is extruded; when the projection is refused (here it would land
// beyond the artboard's bound), nothing is extruded either: not in the preview, not at the mouse up. The art
// stays as it was, no action is recorded, no undo step is named, and the refusal is told once.
TEST_F(ExtrudeToolTest, ARefusedProjectionExtrudesNothing) {
    session.setRecording(true);
    const hdi::core::ArtboardPoint c{990000, 990000};
    square(c, 40);
    const std::vector<hdi::core::ArtboardPoint> before = allAnchors(doc());
    ASSERT_EQ(before.size(), 4u);
    const auto selected = doc().selection();
    select(P::kExtrudeTool);
    const std::size_t alerts = session.alerts().size(), steps = host().undoHistory()->undoCount();
    const std::string undo = host().undoHistory()->undoText();
    // Pressed 60,000 pt to the left of the square and 40,000 pt above it: projected onto the left face about
    // that point, the square would land beyond the bound.
    const hdi::core::ArtboardPoint from{c.x - 60000, c.y - 40000};
    const Angle z = gGlobals.currentProjection.zAxis;
    session.mouseDown(from, kAlt);
    session.dragTo(from.moved(40, z), kAlt);
    session.dragTo(from.moved(80, z), kAlt);
    EXPECT_EQ(allAnchors(doc()), before) << "no preview of a solid that will not be made";
    session.mouseUp(from.moved(80, z), kAlt);

    EXPECT_EQ(allAnchors(doc()), before);
    EXPECT_EQ(doc().selection(), selected);
    EXPECT_TRUE(session.recordedActions().empty());
    EXPECT_EQ(host().undoHistory()->undoCount(), steps);
    EXPECT_EQ(host().undoHistory()->undoText(), undo);
    ASSERT_EQ(session.alerts().size(), alerts + 1);
    EXPECT_EQ(session.alerts().back().text, "Projecting would take the art beyond 1000000 pt from the origin.");
}

}  // namespace toolstest

namespace toolstest {

// A drag from the axonometric view, along each axis direction drawn with a length and a few degrees either
// side of it, in views where an axis lies level or upright on the screen, where two axes share a screen line,
// where one is seen end-on, and from above and below: the solid runs the drag's length along the drawn axis
// direction nearest the drag, found here from the view's own axes. A quick flick whose only drag event lands
// at the far end is a drag like one the host reports move by move.
TEST_F(ExtrudeToolTest, TheSolidFollowsTheDragAlongTheNearestAxisInEveryView) {
    struct View {
        double tilt, turn;
    };
    const View views[] = {{35.26439, 45}, {-35.26439, 45}, {35.26439, 0}, {35.26439, 90}, {-35.26439, 0},
                          {-35.26439, 90}, {0, 30}, {0, 0}, {0, 90}, {90, 30}, {-90, 30}, {90, 0}, {-90, 90},
                          {20, 30}, {-60, 75}, {60, 0}, {-60, 90}, {-50, 20}};
    // The drag events between the press and the release, as fractions of the drag.
    const std::vector<std::vector<double>> moves = {{1}, {0.1, 1}, {0.25, 0.5, 0.75, 1}};
    const Angle half = Angle::degrees(180);
    const ArtboardPoint centre{200, 200}, from{400, 400};
    const double side = 20, length = 60;
    for (const View& v : views) {
        host().runEvent([&] { plugin().setProjectionFromTiltTurn(v.tilt, v.turn); });
        const qor::Projection p = gGlobals.currentProjection;
        std::vector<Angle> drawn;
        for (const auto& [axis, scale] : {std::pair{p.xAxis, p.xScale}, {p.yAxis, p.yScale}, {p.zAxis, p.zScale}})
            if (std::fabs(scale) > 1e-9) drawn.insert(drawn.end(), {axis, axis + half});
        // Each axis direction is dragged once with each count of drag events, the counts turning over the
        // three offsets from one direction to the next.
        for (std::size_t i = 0; i < drawn.size(); ++i)
            for (std::size_t k = 0; k < 3; ++k) {
                const Angle axis = drawn[i];
                const double offset = -4.0 + 4.0 * static_cast<double>(k);
                const std::vector<double>& steps = moves[(i + k) % moves.size()];
                const Angle drag = axis + Angle::degrees(offset);
                Angle nearest = drawn.front();
                for (const Angle d : drawn)
                    if (d.smallestDifference(drag).asDegrees() < nearest.smallestDifference(drag).asDegrees())
                        nearest = d;
                std::ostringstream what;
                what << "tilt " << v.tilt << ", turn " << v.turn << ", drag " << drag.normalized().asDegrees()
                     << ", axis " << nearest.normalized().asDegrees() << ", " << steps.size() << " drag events";
                SCOPED_TRACE(what.str());
                square(centre, side);
                select(P::kExtrudeTool);
                std::vector<ArtboardPoint> path{from};
                for (const double f : steps) path.push_back(from.moved(f * length, drag));
                gesture(path);
                const hdi::core::ArtboardRect got = boundsOf(allAnchors(doc()));
                const double h = side / 2;
                const ArtboardPoint reach{got.left < centre.x - h - 1e-9 ? got.left - (centre.x - h)
                                                                         : got.right - (centre.x + h),
                                          got.top < centre.y - h - 1e-9 ? got.top - (centre.y - h)
                                                                        : got.bottom - (centre.y + h)};
                EXPECT_NEAR(reach.x, length * nearest.cosine(), 1e-6);
                EXPECT_NEAR(reach.y, -length * nearest.sine(), 1e-6);
                for (const qorhost::ArtId id : doc().allArt()) doc().dispose(id);
            }
    }
}

}  // namespace toolstest

namespace toolstest {

namespace {

// One Extrude tool drag of a 20 pt square from its middle through the points, with the modifiers held: what the
// last drag event previewed, what the release made, and the undo steps and recorded actions it added.
struct Extruded {
    std::vector<ArtboardPoint> preview, made;
    std::size_t undoSteps = 0;
    std::vector<qorhost::RecordedAction> actions;
};

}  // namespace

class ExtrudeGestureTest : public ExtrudeToolTest {
protected:
    static constexpr ArtboardPoint kCentre{200, 200};

    void view(double tilt, double turn) {
        host().runEvent([&] { plugin().setProjectionFromTiltTurn(tilt, turn); });
    }
    // The selection extruded by the Extrude panel along a typed angle and distance, projected first ("Project ortho
    // art to axonometric"): every anchor it leaves in the document, which is then emptied.
    std::vector<ArtboardPoint> extrudeByPanel(double degrees, double distance) {
        qorhost::Interface& ui = session.ui();
        const QorHandle panel = ui.window("Quorvane Extrude");
        ui.showWindow(panel);
        EXPECT_TRUE(ui.enterText(ui.findAt(panel, 100, 110), std::to_string(degrees)));
        EXPECT_TRUE(ui.enterText(ui.findAt(panel, 10, 8), std::to_string(distance)));
        // The box shows what the last extrusion did.
        if (!qor::as<hdi::core::Checkbox>(plugin().ui.extrude[qor::extr::ProjectBox]).checked()) {
            EXPECT_TRUE(ui.click(ui.find(panel, "Project ortho art to axonometric")));
        }
        EXPECT_TRUE(ui.click(ui.find(panel, "Extrude")));
        const std::vector<ArtboardPoint> made = allAnchors(doc());
        for (const qorhost::ArtId id : doc().allArt()) doc().dispose(id);
        return made;
    }
    Extruded drag(double degrees, double length, std::uint32_t modifiers) {
        square(kCentre, 20);
        select(P::kExtrudeTool);
        const std::size_t steps = host().undoHistory()->undoCount(), actions = session.recordedActions().size();
        const ArtboardPoint end = kCentre.moved(length, Angle::degrees(degrees));
        session.mouseDown(kCentre, modifiers);
        session.dragTo(kCentre.moved(length / 2, Angle::degrees(degrees)), modifiers);
        session.dragTo(end, modifiers);
        Extruded out;
        out.preview = allAnchors(doc());
        session.mouseUp(end, modifiers);
        out.made = allAnchors(doc());
        out.undoSteps = host().undoHistory()->undoCount() - steps;
        const std::vector<qorhost::RecordedAction>& all = session.recordedActions();
        out.actions.assign(all.begin() + static_cast<std::ptrdiff_t>(actions), all.end());
        for (const qorhost::ArtId id : doc().allArt()) doc().dispose(id);
        return out;
    }
    static void expectSameBounds(const std::vector<ArtboardPoint>& a, const std::vector<ArtboardPoint>& b) {
        ASSERT_FALSE(a.empty() || b.empty());
        const hdi::core::ArtboardRect p = boundsOf(a), q = boundsOf(b);
        EXPECT_NEAR(p.left, q.left, 1e-6);
        EXPECT_NEAR(p.top, q.top, 1e-6);
        EXPECT_NEAR(p.right, q.right, 1e-6);
        EXPECT_NEAR(p.bottom, q.bottom, 1e-6);
    }
    // The same values, the real ones to within rounding.
    static void expectSameAction(const qorhost::RecordedAction& a, const qorhost::RecordedAction& b) {
        EXPECT_EQ(a.eventId, b.eventId);
        ASSERT_EQ(a.values.values.size(), b.values.values.size());
        for (const auto& [key, value] : a.values.values) {
            SCOPED_TRACE(qorhost::fourCCText(key));
            ASSERT_TRUE(b.values.values.contains(key));
            const auto& other = b.values.values.at(key);
            if (std::holds_alternative<double>(value) && std::holds_alternative<double>(other))
                EXPECT_NEAR(std::get<double>(value), std::get<double>(other), 1e-9);
            else
                EXPECT_EQ(value, other);
        }
    }
    static void expectSamePoints(const std::vector<ArtboardPoint>& a, const std::vector<ArtboardPoint>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i].equalsWithin(b[i], 1e-9)) << i;
    }
    static std::string face(const qorhost::RecordedAction& a) {
        return std::get<std::string>(a.values.values.at(qorhost::fourCC("face")));
    }
};

// A view with no tilt draws every level direction along its level line, so there the free direction leans into
// the page: a Ctrl drag up, down or slanted extrudes along the drag itself, and the art, projected first onto the
// plane square to it, stays seen rather than collapsing to a line. Shift brings the drag straight up or down
// first and then acts as the Ctrl drag there. The release makes what the last drag event showed, with one undo
// step, recorded as "Freeform".
TEST_F(ExtrudeGestureTest, InALevelViewAFreeDragRunsAlongTheDrag) {
    session.setRecording(true);
    for (const double turn : {0.0, 45.0, 89.0, 90.0}) {
        view(0, turn);
        for (const double way : {90.0, 270.0, 60.0, 240.0}) {
            std::ostringstream what;
            what << "turn " << turn << ", drag " << way;
            SCOPED_TRACE(what.str());
            const Extruded free = drag(way, 40, kCtrl);
            const ArtboardPoint run = ArtboardPoint{0, 0}.moved(40, Angle::degrees(way));
            bool alongTheDrag = false;
            for (const ArtboardPoint a : free.made)
                for (const ArtboardPoint b : free.made) alongTheDrag = alongTheDrag || (b - a).equalsWithin(run, 1e-6);
            EXPECT_TRUE(alongTheDrag);
            const hdi::core::ArtboardRect solid = boundsOf(free.made);
            EXPECT_GT(solid.right - solid.left - std::fabs(run.x), 10) << "the art collapsed";
            expectSameBounds(free.preview, free.made);
            EXPECT_EQ(free.undoSteps, 1u);
            ASSERT_FALSE(free.actions.empty());
            EXPECT_EQ(face(free.actions.back()), "Freeform");
            const Extruded shifted = drag(way, 40, kShift);
            const double upright = way < 180 ? 90 : 270;
            const Extruded asCtrl = way == upright ? free : drag(upright, 40, kCtrl);
            expectSamePoints(shifted.made, asCtrl.made);
            ASSERT_EQ(shifted.actions.size(), asCtrl.actions.size());
            expectSameAction(shifted.actions.back(), asCtrl.actions.back());
        }
    }
}

// A free drag extrudes along the drag: in views from above and below, at turns 0 and 90, nearly upright, and
// along the level line of a view with no tilt. The solid has an
// edge that runs the drag itself; the release makes what the last drag event showed, recorded as "Freeform".
TEST_F(ExtrudeGestureTest, AFreeDragRunsAlongTheDragInEveryView) {
    session.setRecording(true);
    struct Case {
        double tilt, turn;
        std::vector<double> drags;
    };
    const Case cases[] = {{30, 30, {60, 90, 135, 200, 300}}, {-30, 30, {60, 90, 135, 200, 300}},
                          {30, 0, {20, 90, 250}},           {-30, 90, {20, 90, 250}},
                          {80, 45, {45, 100}},             {-0.5, 45, {90, 160}},
                          {0, 30, {0, 180}},               {0, 90, {0, 180}}};
    for (const Case& c : cases) {
        view(c.tilt, c.turn);
        for (const double way : c.drags) {
            std::ostringstream what;
            what << "tilt " << c.tilt << ", turn " << c.turn << ", drag " << way;
            SCOPED_TRACE(what.str());
            const Extruded free = drag(way, 40, kCtrl);
            const ArtboardPoint run = ArtboardPoint{0, 0}.moved(40, Angle::degrees(way));
            bool alongTheDrag = false;
            for (const ArtboardPoint a : free.made)
                for (const ArtboardPoint b : free.made) alongTheDrag = alongTheDrag || (b - a).equalsWithin(run, 1e-6);
            EXPECT_TRUE(alongTheDrag);
            expectSameBounds(free.preview, free.made);
            EXPECT_EQ(free.undoSteps, 1u);
            ASSERT_FALSE(free.actions.empty());
            EXPECT_EQ(face(free.actions.back()), "Freeform");
        }
    }
}

}  // namespace toolstest

namespace toolstest {

// A view from below is the view from above turned over top to bottom on the page. The art and the drag of a
// view from above, mirrored, give in the view from below the mirrored solid: plain, Alt, Ctrl and Shift drags
// alike, up, down and sideways, and the Extrude panel projecting first along the drag's angle. The press is at a
// corner of the art, so that a solid laid on the wrong side of the press, or art laid reading backwards, shows.
TEST_F(ExtrudeGestureTest, AViewFromBelowMakesTheMirrorOfTheViewFromAbove) {
    constexpr std::uint32_t kByPanel = 0x100;  // the Extrude panel along the drag's angle, projecting first
    const auto mirrored = [](ArtboardPoint p) { return ArtboardPoint{p.x, 400 - p.y}; };
    // A bar and a tab beside its far end: art that reads one way only, whatever point it is laid about.
    const auto extrude = [&](double tilt, double turn, hdi::core::ArtboardRect bar, hdi::core::ArtboardRect tab,
                             ArtboardPoint from, ArtboardPoint to, std::uint32_t modifiers) {
        view(tilt, turn);
        host().runEvent([&] {
            hdi::core::Art::newRect(bar).select();
            hdi::core::Art::newRect(tab).select();
        });
        if (modifiers == kByPanel) return extrudeByPanel(from.angleTo(to).asDegrees(), 40);
        select(P::kExtrudeTool);
        session.mouseDown(from, modifiers);
        session.dragTo(from + (to - from) * 0.5, modifiers);
        session.dragTo(to, modifiers);
        session.mouseUp(to, modifiers);
        std::vector<ArtboardPoint> made = allAnchors(doc());
        for (const qorhost::ArtId id : doc().allArt()) doc().dispose(id);
        return made;
    };
    const ArtboardPoint press{200, 200};
    struct View {
        double tilt, turn;
    };
    for (const View v : {View{30, 30}, View{20, 70}})
        for (const double way : {-90.0, -60.0, -120.0, 90.0, 30.0, 160.0, 10.0})
            for (const std::uint32_t modifiers : {0u, kAlt, kCtrl, kShift, kByPanel}) {
                std::ostringstream what;
                what << "tilt " << v.tilt << ", turn " << v.turn << ", drag " << way << ", modifiers " << modifiers;
                SCOPED_TRACE(what.str());
                const ArtboardPoint to = press.moved(40, Angle::degrees(way));
                const std::vector<ArtboardPoint> above =
                    extrude(v.tilt, v.turn, {200, 200, 236, 212}, {240, 200, 246, 206}, press, to, modifiers);
                const std::vector<ArtboardPoint> below =
                    extrude(-v.tilt, v.turn, {200, 188, 236, 200}, {240, 194, 246, 200}, press, mirrored(to), modifiers);
                ASSERT_GT(above.size(), 4u);
                std::vector<ArtboardPoint> expected;
                for (const ArtboardPoint p : above) expected.push_back(mirrored(p));
                std::sort(expected.begin(), expected.end(), [](ArtboardPoint a, ArtboardPoint b) {
                    const double ax = std::round(a.x * 1e4), bx = std::round(b.x * 1e4);
                    return ax != bx ? ax < bx : std::round(a.y * 1e4) < std::round(b.y * 1e4);
                });
                if (below.size() != expected.size()) {
                    ADD_FAILURE() << "sizes " << below.size() << " " << expected.size();
                    continue;
                }
                for (std::size_t i = 0; i < below.size(); ++i)
                    EXPECT_TRUE(below[i].equalsWithin(expected[i], 1e-6)) << i << ": " << below[i].x << ", " << below[i].y
                                                                        << " for " << expected[i].x << ", " << expected[i].y;
            }
}

// A free extrusion recorded (a Ctrl or Shift drag of the tool, or the Extrude panel at a free angle with "Project
// ortho art to axonometric") is a projection onto the free plane and an extrusion along it. Played back after
// another extrusion has run, which leaves its own plane behind, the two make the solid the user made.
TEST_F(ExtrudeGestureTest, APlayedFreeExtrusionMakesWhatItMadeWhateverRanBefore) {
    struct Case {
        const char* what;
        double tilt, turn;
        double way;
        std::uint32_t modifiers;  // none: the panel
    };
    const Case cases[] = {{"Ctrl, straight up at turn 45", 35.26439, 45, 90, kCtrl},
                          {"Ctrl, up and left at turn 60", 30, 60, 100, kCtrl},
                          {"Shift, down from below", -30, 30, -80, kShift},
                          {"the panel at 100 degrees", 35.26439, 45, 100, 0},
                          {"the panel at -120 degrees from below", -30, 30, -120, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view(c.tilt, c.turn);
        session.setRecording(true);
        const std::size_t first = session.recordedActions().size();
        const std::vector<ArtboardPoint> made =
            c.modifiers ? drag(c.way, 40, c.modifiers).made : (square(kCentre, 20), extrudeByPanel(c.way, 40));
        session.setRecording(false);
        ASSERT_EQ(session.recordedActions().size(), first + 2);
        EXPECT_EQ(face(session.recordedActions()[first]), "Freeform");

        // Another extrusion between: along an axis, on its own face.
        ASSERT_GT(drag(gGlobals.currentProjection.xAxis.asDegrees(), 30, kAlt).made.size(), 4u);
        square(kCentre, 20);
        ASSERT_EQ(session.playRecorded(first, false), kQorNoErr);
        ASSERT_EQ(session.playRecorded(first + 1, false), kQorNoErr);
        expectSamePoints(allAnchors(doc()), made);
        for (const qorhost::ArtId id : doc().allArt()) doc().dispose(id);
    }

    // A free projection recorded before it kept its direction still plays, onto the free plane in force.
    square(kCentre, 20);
    AIActionValueBlock older;
    older.values[qorhost::fourCC("mode")] = std::int32_t{1};
    older.values[qorhost::fourCC("face")] = std::string("Freeform");
    older.values[qorhost::fourCC("dupl")] = false;
    const std::size_t alerts = session.alerts().size();
    ASSERT_EQ(session.playAction("Morvain_Quorvane_Project", older, false), kQorNoErr);
    std::vector<ArtboardPoint> expected;
    for (const ArtboardPoint p : squareCorners(kCentre, 20))
        expected.push_back(qor::projectPoint(p, kCentre, 9, gGlobals.workingProjection));
    EXPECT_TRUE(documentHasPathThrough(doc(), expected));
    EXPECT_EQ(session.alerts().size(), alerts);
}

// A click whose hand moved a little, so that the host reported drag events within the click distance (3 px
// each way), is a click: it extrudes again with the last drag's parameters, as a still click does, and leaves
// them for the next click. A drag just past that distance is a drag and extrudes its own short solid.
TEST_F(ExtrudeGestureTest, AClickThatJittersRepeatsTheLastExtrusion) {
    const Angle z = gGlobals.currentProjection.zAxis;
    const Extruded last = drag(z.asDegrees(), 40, 0);
    ASSERT_GT(last.made.size(), 4u);
    auto click = [&](const std::vector<ArtboardPoint>& jitter) {
        square(kCentre, 20);
        select(P::kExtrudeTool);
        session.mouseDown(kCentre);
        for (const ArtboardPoint d : jitter) session.dragTo(kCentre + d);
        session.mouseUp(kCentre + (jitter.empty() ? ArtboardPoint{0, 0} : jitter.back()));
        const std::vector<ArtboardPoint> made = allAnchors(doc());
        for (const qorhost::ArtId id : doc().allArt()) doc().dispose(id);
        return made;
    };
    const std::vector<std::vector<ArtboardPoint>> jitters = {{{3, 1}}, {{3, 1}, {-2, 3}, {3, -3}}, {{-3, 3}}, {}};
    for (const auto& jitter : jitters) {
        SCOPED_TRACE(jitter.size());
        expectSamePoints(click(jitter), last.made);
    }
    // 4 px to the right and 3 up lies past the click distance, along the isometric Z axis's way: a 5 pt solid.
    const Extruded shortDrag = drag(std::atan2(3, 4) * 180 / M_PI, 5, 0);
    const hdi::core::ArtboardRect r = boundsOf(shortDrag.made);
    EXPECT_NEAR(r.right - 210, 5 * z.cosine(), 1e-6);
    EXPECT_NEAR(190 - r.top, 5 * z.sine(), 1e-6);
}

}  // namespace toolstest
