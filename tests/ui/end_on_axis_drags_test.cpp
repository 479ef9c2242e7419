// Drags that the Line tool and the Qor tool snap to an axis, in views the panels make: usual views, views from
// below, and views with an axis seen end-on. Such an axis is drawn as a point; its nominal screen direction
// draws nothing of it, so a drag never snaps to it but to the nearest axis the view draws with a length (ties
// going to X, then Z, then Y). The directions expected are worked out here from the view's tilt and turn, or
// from the edges of the art the Auxiliary Projection panel read its view from.

#include "panels_fixture.h"

#include "geometry/projection.h"
#include "ui/aux_projection_panel.h"

#include "platform/framework/art.h"
#include "platform/framework/ui/checkbox.h"
#include "platform/values/segpoint.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace uitest {
namespace {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
namespace auxp = qor::auxp;
namespace proj = qor::proj;

constexpr double kPi = 3.14159265358979323846;

double screenDegrees(ArtboardPoint v) { return std::atan2(-v.y, v.x) * 180 / kPi; }
double apart(double a, double b) { return Angle::degrees(a).smallestDifference(Angle::degrees(b)).asDegrees(); }

// The screen directions (degrees) the view of tilt t and turn u draws its X, Z and Y axes along, in this order,
// leaving out an axis it draws with no length. A unit along X shows as (sin u, -cos u sin t) on the page (x
// right, y up), along Z as (cos u, sin u sin t), along Y as (0, -cos t).
std::vector<double> drawnAxes(double tilt, double turn) {
    const double t = tilt * kPi / 180, u = turn * kPi / 180;
    const double axes[3][2] = {{std::sin(u), -std::cos(u) * std::sin(t)},
                               {std::cos(u), std::sin(u) * std::sin(t)},
                               {0, -std::cos(t)}};
    std::vector<double> out;
    for (const auto& a : axes)
        if (std::hypot(a[0], a[1]) > 1e-9) out.push_back(std::atan2(a[1], a[0]) * 180 / kPi);
    return out;
}

// The direction of those axes (either way) nearest to the drag; of directions equally near, the first.
double nearest(double drag, const std::vector<double>& axes) {
    double best = 0, bestApart = 1e9;
    for (const double axis : axes)
        for (const double way : {axis, axis + 180})
            if (apart(way, drag) < bestApart - 1e-9) best = way, bestApart = apart(way, drag);
    return best;
}

class EndOnAxisDrags : public PanelsTest {
protected:
    static constexpr ArtboardPoint kStart{300, 300};

    void view(double tilt, double turn) {
        ASSERT_TRUE(enter(plugin().ui.projection[proj::TurnField], std::to_string(turn)));
        ASSERT_TRUE(enter(plugin().ui.projection[proj::TiltField], std::to_string(tilt)));
        ASSERT_NEAR(gGlobals.currentProjection.viewTilt, tilt, 1e-6);
        ASSERT_NEAR(gGlobals.currentProjection.viewTurn, turn, 1e-6);
    }
    std::vector<Art> paths() {
        std::vector<Art> out;
        for (const qorhost::ArtId id : session.document()->allArt())
            if (Art a(id); a.isPath()) out.push_back(a);
        return out;
    }
    void clear() {
        for (const qorhost::ArtId id : session.document()->allArt()) session.document()->dispose(id);
    }
    // A selected closed path through the points.
    Art path(const std::vector<ArtboardPoint>& points) {
        std::vector<hdi::core::ArtboardSegPoint> segs;
        for (const ArtboardPoint p : points) segs.emplace_back(p);
        qorhost::Document& doc = *session.document();
        const qorhost::ArtId id = doc.newPath(segs, true, qorhost::PaintOrder::InsideOnTop, doc.currentLayer());
        doc.deselectAll();
        doc.select(id);
        return Art(id);
    }
    // The screen direction of the line the Line tool draws for a drag of 80 pt from empty canvas.
    double lineDrawn(double drag) {
        clear();
        EXPECT_TRUE(session.selectTool("QorLineTool"));
        const ArtboardPoint end = kStart.moved(80, Angle::degrees(drag));
        session.mouseDown(kStart);
        session.dragTo(kStart.moved(40, Angle::degrees(drag)));
        session.dragTo(end);
        session.mouseUp(end);
        const std::vector<Art> made = paths();
        EXPECT_EQ(made.size(), 1u);
        if (made.size() != 1) return 1e9;
        const std::vector<hdi::core::ArtboardSegPoint> points = made[0].path().segPoints();
        EXPECT_EQ(points.size(), 2u);
        EXPECT_LT(points.front().p.distanceTo(kStart), 1e-9);
        // As far as the cursor.
        EXPECT_NEAR(points.back().p.distanceTo(kStart), 80, 1e-9);
        return screenDegrees(points.back().p - points.front().p);
    }
    // The screen direction a selected square moves in under a Qor tool drag of 80 pt from its centre.
    double qorMoved(double drag) {
        clear();
        const Art square = path({{290, 290}, {310, 290}, {310, 310}, {290, 310}});
        EXPECT_TRUE(session.selectTool("QorTool"));
        const ArtboardPoint end = kStart.moved(80, Angle::degrees(drag));
        session.mouseDown(kStart);
        session.dragTo(kStart.moved(40, Angle::degrees(drag)));
        session.dragTo(end);
        session.mouseUp(end);
        const hdi::core::ArtboardRect r = square.bounds();
        const ArtboardPoint moved{(r.left + r.right) / 2 - kStart.x, (r.top + r.bottom) / 2 - kStart.y};
        EXPECT_NEAR(std::hypot(moved.x, moved.y), 80, 1e-6);
        return screenDegrees(moved);
    }
    void expectDrags(const std::vector<double>& drags, const std::vector<double>& axes) {
        for (const double drag : drags) {
            const double want = nearest(drag, axes);
            EXPECT_NEAR(apart(lineDrawn(drag), want), 0, 1e-6) << "Line tool, drag at " << drag;
            EXPECT_NEAR(apart(qorMoved(drag), want), 0, 1e-6) << "Qor tool, drag at " << drag;
        }
    }
};

// Views set on the Projection panel: usual ones and one from below keep their snaps; at turn 0 and 90 with no
// tilt, X or Z is seen end-on (its nominal direction on Y's upright line) and a drag halfway between the two
// drawn axes goes to the first of them in the order X, Z, Y, not up Y's line for the hidden axis.
TEST_F(EndOnAxisDrags, PanelViewsSnapToTheNearestDrawnAxis) {
    gGlobals.useRefPts = false;
    struct Case {
        double tilt, turn;
        std::vector<double> drags;
    };
    const Case cases[] = {
        {35.26439, 45, {40, 100, -140, 200, 0, 60}},  // isometric: ties at 0 (X, Z) and 60 (Z, Y)
        {-30, 30, {50, 20, -80, 160, -10, 240}},     // from below
        {30, 0, {80, 10, -100, 170}},
        {-30, 90, {80, 10, -100, 170}},
        {0, 0, {80, 10, -100, 170, 45, 135, -45}},   // X end-on
        {0, 90, {80, 10, -100, 170, 45, 135, -45}},  // Z end-on
    };
    for (const Case& c : cases) {
        std::ostringstream what;
        what << "tilt " << c.tilt << ", turn " << c.turn;
        SCOPED_TRACE(what.str());
        view(c.tilt, c.turn);
        const qor::Projection& v = gGlobals.currentProjection;
        expectDrags(c.drags, drawnAxes(v.viewTilt, v.viewTurn));
    }
}

// Evaluate on a rectangle whose edges lie along no axis of the view finds a view that draws X and Y along the
// two edges and Z end-on, its nominal direction halfway between them. With the tools on the auxiliary
// projection, drags near that direction run along the nearer edge.
TEST_F(EndOnAxisDrags, AnAuxiliaryViewFromEdgesSnapsAlongTheEdges) {
    gGlobals.useRefPts = false;
    EXPECT_TRUE(ui().showWindow(plugin().ui.auxProjection.window.handle())) << ui().lastRefusal();
    const double edge = 20;
    const ArtboardPoint c{500, 500};
    const ArtboardPoint p1 = c.moved(120, Angle::degrees(edge)), p2 = p1.moved(70, Angle::degrees(edge + 90));
    path({c, p1, p2, c.moved(70, Angle::degrees(edge + 90))});
    ASSERT_TRUE(click(plugin().ui.auxProjection[auxp::Evaluate]));
    ASSERT_EQ(plugin().auxPanel.auxInfoNote, "Rotation undetermined, refine with Axis tool");
    const qor::Projection& aux = gGlobals.auxProjection;
    ASSERT_LT(std::fabs(aux.zScale), 1e-6) << "Z is seen end-on";
    const double hidden = aux.zAxis.asDegrees();
    ASSERT_NEAR(std::fmod(apart(hidden, edge), 90), 45, 1e-4);
    ASSERT_TRUE(click(plugin().ui.auxProjection[auxp::ToolsBox]));
    ASSERT_TRUE(gGlobals.useAuxProjectionForTools);
    expectDrags({hidden + 3, hidden - 3, hidden + 177, hidden + 183, edge + 5, edge + 95}, {edge, edge + 90});
}

}  // namespace
}  // namespace uitest
