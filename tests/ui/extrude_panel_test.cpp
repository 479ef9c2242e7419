// The Extrude panel: the fields' own rewriting, the compass buttons at the view's axis directions, what the
// Extrude button hands to the extrusion driver, and the Move button moving the selection.

#include "panels_fixture.h"

#include "ui/widget_table.h"

#include "platform/framework/illustrator.h"
#include "platform/framework/ui/checkbox.h"
#include "platform/values/segpoint.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>

namespace {

using uitest::PanelsTest;
namespace extr = qor::extr;
namespace proj = qor::proj;

// Whether two paths have the same anchors, in any order.
bool sameAnchors(const std::vector<hdi::core::ArtboardPoint>& a, const std::vector<hdi::core::ArtboardPoint>& b,
                 double tolerance) {
    if (a.size() != b.size()) return false;
    const auto within = [&](const std::vector<hdi::core::ArtboardPoint>& from,
                            const std::vector<hdi::core::ArtboardPoint>& in) {
        return std::all_of(from.begin(), from.end(), [&](hdi::core::ArtboardPoint p) {
            return std::any_of(in.begin(), in.end(), [&](hdi::core::ArtboardPoint q) {
                return std::fabs(p.x - q.x) <= tolerance && std::fabs(p.y - q.y) <= tolerance;
            });
        });
    };
    return within(a, b) && within(b, a);
}

class ExtrudePanelTest : public PanelsTest {
protected:
    const hdi::core::Widget& E(std::size_t row) { return state().extrude[row]; }
    qor::OperationParams& op() { return plugin().operationParams; }
    qorhost::ArtId square() {
        using hdi::core::ArtboardSegPoint;
        const std::vector<ArtboardSegPoint> segs{ArtboardSegPoint({100, 100}), ArtboardSegPoint({150, 100}),
                                                 ArtboardSegPoint({150, 150}), ArtboardSegPoint({100, 150})};
        qorhost::Document& doc = *session.document();
        const qorhost::ArtId id = doc.newPath(segs, true, qorhost::PaintOrder::InsideOnTop, doc.currentLayer());
        doc.select(id);
        return id;
    }
    // An L of unequal arms, selected: it reads otherwise mirrored, as on the opposite face.
    qorhost::ArtId lShape() {
        using hdi::core::ArtboardSegPoint;
        const std::vector<ArtboardSegPoint> segs{ArtboardSegPoint({100, 100}), ArtboardSegPoint({160, 100}),
                                                 ArtboardSegPoint({160, 120}), ArtboardSegPoint({120, 120}),
                                                 ArtboardSegPoint({120, 170}), ArtboardSegPoint({100, 170})};
        qorhost::Document& doc = *session.document();
        const qorhost::ArtId id = doc.newPath(segs, true, qorhost::PaintOrder::InsideOnTop, doc.currentLayer());
        doc.select(id);
        return id;
    }
    // How far, and which way, the art now reaches beyond the square of square(): for each axis the side that
    // moved (a solid along an axis direction grows on one side only).
    hdi::core::ArtboardPoint reachOfSquare() {
        qorhost::Document& doc = *session.document();
        double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
        for (const qorhost::ArtId id : doc.allArt())
            for (const hdi::core::ArtboardSegPoint& s : doc.segments(id)) {
                l = std::min(l, s.p.x), r = std::max(r, s.p.x);
                t = std::min(t, s.p.y), b = std::max(b, s.p.y);
            }
        return {l < 100 - 1e-9 ? l - 100 : r - 150, t < 100 - 1e-9 ? t - 100 : b - 150};
    }
    void clearDocument() {
        qorhost::Document& doc = *session.document();
        for (const qorhost::ArtId id : doc.allArt()) doc.dispose(id);
    }
};

TEST_F(ExtrudePanelTest, StartsAlongTheZAxis) {
    EXPECT_EQ(E(extr::DistanceField).text(), "18 pt");
    EXPECT_EQ(E(extr::AngleField).text(), "30\xC2\xB0");
    EXPECT_DOUBLE_EQ(op().extrudeDistance, 18);
    // The Z axis direction lights compass button 3.
    EXPECT_EQ(picture(E(extr::Compass3)), 29020);
    EXPECT_EQ(picture(E(extr::Compass1)), 28000);
}

TEST_F(ExtrudePanelTest, FieldsRewriteWhatIsTyped) {
    ASSERT_TRUE(enter(E(extr::AngleField), "-90"));
    ASSERT_TRUE(enter(E(extr::DistanceField), "-20"));
    EXPECT_EQ(E(extr::DistanceField).text(), "20 pt");
    EXPECT_EQ(E(extr::AngleField).text(), "90\xC2\xB0");
    ASSERT_TRUE(enter(E(extr::DistanceField), "0"));  // ignored
    EXPECT_EQ(E(extr::DistanceField).text(), "0");
    ASSERT_TRUE(enter(E(extr::AngleField), "30.0004"));
    EXPECT_EQ(E(extr::AngleField).text(), "30\xC2\xB0");
    EXPECT_NEAR(op().directionAngle.asDegrees(), 30, 1e-12);
    ASSERT_TRUE(enter(E(extr::AngleField), "-45.7"));
    EXPECT_EQ(E(extr::AngleField).text(), "-45.7\xC2\xB0");
    newAlerts();
    ASSERT_TRUE(enter(E(extr::AngleField), "north"));
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"Please enter a valid angle to extrude."});
    EXPECT_EQ(E(extr::AngleField).text(), "north");
    // Text left over after the number is no angle either, for the field and its refresh alike; the degree
    // sign and an exponent are.
    for (const char* leftOver : {"30 qq", "30\xC2\xB0\xC2\xB0", "30+5", "1:2"}) {
        ASSERT_TRUE(enter(E(extr::AngleField), leftOver));
        EXPECT_EQ(newAlerts(), std::vector<std::string>{"Please enter a valid angle to extrude."}) << leftOver;
        session.host().runEvent([&] { plugin().updateExtrudePanel(); });
        EXPECT_EQ(E(extr::AngleField).text(), leftOver);
        EXPECT_NEAR(op().directionAngle.asDegrees(), -45.7, 1e-12);
    }
    ASSERT_TRUE(enter(E(extr::AngleField), "1.5e1 \xC2\xB0"));
    EXPECT_EQ(E(extr::AngleField).text(), "15\xC2\xB0");
    EXPECT_NEAR(op().directionAngle.asDegrees(), 15, 1e-12);
    EXPECT_TRUE(newAlerts().empty());
}

TEST_F(ExtrudePanelTest, CompassButtonsFollowTheView) {
    struct Case {
        double tilt;
        std::size_t button;
        const char* angle;
        int plane;
    };
    // Isometric from above: X 330 (-30), Y 270, Z 30.
    const Case cases[] = {
        {35.26439, extr::Compass1, "150\xC2\xB0", 10}, {35.26439, extr::Compass2, "90\xC2\xB0", 12},
        {35.26439, extr::Compass3, "30\xC2\xB0", 9},   {35.26439, extr::Compass4, "-150\xC2\xB0", 9},
        {35.26439, extr::Compass5, "-90\xC2\xB0", 8},  {35.26439, extr::Compass6, "-30\xC2\xB0", 10},
        // From below: X 30, Z 330 (-30); X and Z trade buttons and each button keeps its screen direction.
        {-35.26439, extr::Compass1, "150\xC2\xB0", 9},  {-35.26439, extr::Compass2, "90\xC2\xB0", 8},
        {-35.26439, extr::Compass3, "30\xC2\xB0", 10},  {-35.26439, extr::Compass4, "-150\xC2\xB0", 10},
        {-35.26439, extr::Compass5, "-90\xC2\xB0", 12}, {-35.26439, extr::Compass6, "-30\xC2\xB0", 9},
        // No tilt: X and Z both lie level pointing right; the buttons drawn pointing left take 180.
        {0, extr::Compass1, "180\xC2\xB0", 10}, {0, extr::Compass3, "0\xC2\xB0", 9},
        {0, extr::Compass4, "180\xC2\xB0", 9},  {0, extr::Compass6, "0\xC2\xB0", 10},
    };
    for (const Case& c : cases) {
        session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(c.tilt, 45); });
        ASSERT_TRUE(click(E(c.button)));
        EXPECT_EQ(E(extr::AngleField).text(), c.angle) << "button " << c.button - extr::Compass1 + 1;
        EXPECT_EQ(op().planeType, c.plane) << "button " << c.button - extr::Compass1 + 1;
        // The button picked is lit (button 2 and 5 light by the Y axis, which they point along).
        EXPECT_GE(picture(E(c.button)), 29000) << "button " << c.button - extr::Compass1 + 1;
    }
}

// A compass button is lit while the field's angle is its direction in the view now current: however the view
// changes, the buttons follow at once, not at the next change of document.
TEST_F(ExtrudePanelTest, TheLitCompassButtonFollowsEveryChangeOfView) {
    const hdi::core::Widget& tiltDial = state().projection[proj::TiltDial];
    struct Case {
        const char* what;
        std::function<bool()> act;
    };
    const Case cases[] = {
        {"turn typed", [&] { return enter(state().projection[proj::TurnField], "30"); }},
        {"tilt typed", [&] { return enter(state().projection[proj::TiltField], "20"); }},
        {"left axis typed", [&] { return enter(state().projection[proj::LeftField], "20"); }},
        {"tilt dial dragged",
         [&] {
             return ui().mouseDown(tiltDial.handle(), 5, 30) && ui().mouseDrag(tiltDial.handle(), 5, 45) &&
                    ui().mouseUp(tiltDial.handle(), 5, 45);
         }},
        {"Undo of a view", [&] {
             return enter(state().projection[proj::TurnField], "60") && session.undo();
         }},
    };
    const auto near = [](double a, double b) { return std::fabs(std::remainder(a - b, 360.0)) < 0.01; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        isometric();
        ASSERT_TRUE(click(E(extr::Compass3)));
        ASSERT_EQ(E(extr::AngleField).text(), "30\xC2\xB0");
        ASSERT_EQ(picture(E(extr::Compass3)), 29020);
        ASSERT_TRUE(c.act()) << ui().lastRefusal();
        ASSERT_EQ(E(extr::AngleField).text(), "30\xC2\xB0");
        const qor::Projection& v = gGlobals.currentProjection;
        ASSERT_GT(v.viewTilt, 0);
        const double x = v.xAxis.asDegrees(), y = v.yAxis.asDegrees(), z = v.zAxis.asDegrees();
        // From above: 1 X + 180, 2 Y + 180, 3 Z, 4 Z + 180, 5 Y, 6 X.
        const double directions[] = {x + 180, y + 180, z, z + 180, y, x};
        for (int n = 1; n <= 6; ++n) {
            const bool lit = near(directions[n - 1], 30);
            EXPECT_EQ(picture(E(extr::Compass1 + static_cast<std::size_t>(n - 1))),
                      lit ? 29000 + 10 * (n - 1) : 28000 + 20 * (n - 1))
                << "button " << n;
        }
    }
}

// Whichever way the view is tilted, the solid runs from the art along the angle the field shows: a compass
// button or a typed angle, from above or from below. The reach is read from the anchors of everything the
// extrusion left, against the square's own bounds, and compared with the screen vector of the angle shown.
TEST_F(ExtrudePanelTest, TheSolidRunsAlongTheAngleShownFromAboveAndBelow) {
    struct Press {
        std::size_t button;  // 0: the angle is typed
        const char* typed;
    };
    const Press presses[] = {{extr::Compass1, nullptr}, {extr::Compass2, nullptr}, {extr::Compass3, nullptr},
                             {extr::Compass4, nullptr}, {extr::Compass5, nullptr}, {extr::Compass6, nullptr},
                             {0, "0"},   {0, "30"},  {0, "90"},  {0, "150"}, {0, "180"},
                             {0, "-30"}, {0, "-90"}, {0, "210"}, {0, "270"}};
    struct View {
        double tilt, turn;
        std::vector<int> planes;  // the face each press extrudes from, in the order of the presses; empty: unpinned
    };
    const View views[] = {
        // Isometric from above: X -30, Y 270, Z 30. From below: X 30, Z -30, and the bottom face for Y.
        // A compass button's own face, also for Y: buttons 2 and 5 stand for the bottom and top faces.
        {35.26439, 45, {10, 12, 9, 9, 8, 10, -1, 9, 7, 10, -1, 10, 7, 9, 7}},
        {-35.26439, 45, {9, 8, 10, 10, 12, 9, -1, 10, 11, 9, -1, 9, 11, 10, 11}},
        {20, 30, {}},
        {-20, 30, {}},
        {-60, 75, {}},
    };
    for (const View& v : views) {
        session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(v.tilt, v.turn); });
        for (std::size_t i = 0; i < std::size(presses); ++i) {
            const Press& p = presses[i];
            if (p.button) {
                ASSERT_TRUE(click(E(p.button)));
            } else {
                ASSERT_TRUE(enter(E(extr::AngleField), p.typed));
            }
            const std::string shown = E(extr::AngleField).text();
            SCOPED_TRACE("tilt " + std::to_string(v.tilt) + ", turn " + std::to_string(v.turn) + ", " +
                         (p.button ? "button " + std::to_string(p.button - extr::Compass1 + 1) : "typed") +
                         ", angle " + shown);
            ASSERT_TRUE(enter(E(extr::DistanceField), "20"));
            square();
            ASSERT_TRUE(click(E(extr::ExtrudeButton)));
            if (!v.planes.empty()) {
                EXPECT_EQ(op().planeType, v.planes[i]);
            }
            const double a = std::stod(shown) * std::acos(-1.0) / 180;
            const hdi::core::ArtboardPoint d = reachOfSquare();
            // The field shows four decimals: 20 pt along an angle off by 0.00005 degrees moves 2e-5 pt aside.
            EXPECT_NEAR(d.x, 20 * std::cos(a), 1e-4);
            EXPECT_NEAR(d.y, -20 * std::sin(a), 1e-4);
            clearDocument();
        }
    }
}

// Neighbours of the usual views: an axis lying level on the screen (turn 0 or 90, or no tilt at all) and the
// plan views straight down and straight up, where Y is seen end-on. Each axis drawn with a length is typed in
// both senses, and the solid must run that way.
TEST_F(ExtrudePanelTest, TheSolidRunsAlongAnAxisLyingLevelOrBesideOneSeenEndOn) {
    struct View {
        double tilt, turn;
    };
    const View views[] = {{35.26439, 0}, {35.26439, 90}, {-35.26439, 0}, {-35.26439, 90},
                          {0, 30},       {90, 30},       {-90, 30}};
    const hdi::core::Angle half = hdi::core::Angle::degrees(180);
    for (const View& v : views) {
        session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(v.tilt, v.turn); });
        const qor::Projection p = gGlobals.currentProjection;
        const std::pair<hdi::core::Angle, double> axes[] = {{p.xAxis, p.xScale}, {p.yAxis, p.yScale}, {p.zAxis, p.zScale}};
        for (const auto& [axis, scale] : axes) {
            if (scale < 1e-9) continue;  // seen end-on: no direction on the screen
            for (const hdi::core::Angle q : {axis, axis + half}) {
                const double degrees = q.normalizedSigned().asDegrees();
                SCOPED_TRACE("tilt " + std::to_string(v.tilt) + ", turn " + std::to_string(v.turn) + ", typed " +
                             std::to_string(degrees));
                ASSERT_TRUE(enter(E(extr::AngleField), std::to_string(degrees)));
                ASSERT_TRUE(enter(E(extr::DistanceField), "20"));
                square();
                ASSERT_TRUE(click(E(extr::ExtrudeButton)));
                const hdi::core::ArtboardPoint d = reachOfSquare();
                EXPECT_NEAR(d.x, 20 * q.cosine(), 1e-3);
                EXPECT_NEAR(d.y, -20 * q.sine(), 1e-3);
                clearDocument();
            }
        }
    }
}

// A compass button sets the last operation's direction, which "Extrude Path", the host's Transform Again
// (with the Extrude tool current) and a click of the Extrude tool replay: the solid runs along the button's
// angle, whichever way the extrusion before it went, from above and from below, with no tilt (X and Z both
// level), and where the button's face has no length on the screen (an axis seen end-on) as the Extrude button
// would take that angle. Before each press the Extrude button extrudes along the button's own direction or
// the opposite one, leaving a depth of either sign; that solid runs along its button's angle too.
TEST_F(ExtrudePanelTest, ExtrudePathAndTransformAgainReplayACompassButtonAlongItsAngle) {
    struct View {
        double tilt, turn;
    };
    const View views[] = {{35.26439, 45}, {-35.26439, 45}, {35.26439, 0}, {-35.26439, 90}, {0, 30}, {0, 0},
                          {0, 90},        {90, 30},        {-90, 30},    {20, 30},         {-60, 75}};
    // Buttons 1 and 6, 2 and 5, 3 and 4 point opposite ways.
    const std::size_t opposite[] = {6, 5, 4, 3, 2, 1};
    using Replay = std::function<void()>;
    const std::pair<const char*, Replay> replays[] = {
        {"Extrude Path", [&] { EXPECT_EQ(session.invokeMenu("Extrude Path"), qorhost::Session::MenuResult::Invoked); }},
        {"Transform Again",
         [&] {
             ASSERT_TRUE(session.selectTool("QorExtrudeTool"));
             std::string why;
             EXPECT_TRUE(session.transformAgain(&why)) << why;
         }},
        {"Extrude tool click",
         [&] {
             ASSERT_TRUE(session.selectTool("QorExtrudeTool"));
             session.mouseDown({400, 400});
             session.mouseUp({400, 400});
         }},
    };
    ASSERT_TRUE(enter(E(extr::DistanceField), "20"));
    for (const View& v : views) {
        session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(v.tilt, v.turn); });
        for (std::size_t n = 1; n <= 6; ++n)
            for (const std::size_t before : {n, opposite[n - 1]})
                for (const auto& [how, replay] : replays) {
                    const std::string where = "tilt " + std::to_string(v.tilt) + ", turn " + std::to_string(v.turn);
                    // The field shows four decimals: 20 pt along an angle off by 0.00005 degrees moves 2e-5 pt aside.
                    const auto expectAlongShown = [&](const std::string& shown) {
                        const double a = std::stod(shown) * std::acos(-1.0) / 180;
                        const hdi::core::ArtboardPoint d = reachOfSquare();
                        EXPECT_NEAR(d.x, 20 * std::cos(a), 1e-4);
                        EXPECT_NEAR(d.y, -20 * std::sin(a), 1e-4);
                        clearDocument();
                    };
                    square();
                    ASSERT_TRUE(click(E(extr::Compass1 + before - 1)));
                    {
                        const std::string shown = E(extr::AngleField).text();
                        SCOPED_TRACE(where + ", button " + std::to_string(before) + ", angle " + shown + ", Extrude");
                        ASSERT_TRUE(click(E(extr::ExtrudeButton)));
                        expectAlongShown(shown);
                    }
                    ASSERT_TRUE(click(E(extr::Compass1 + n - 1)));
                    const std::string shown = E(extr::AngleField).text();
                    SCOPED_TRACE(where + ", button " + std::to_string(n) + " after " + std::to_string(before) +
                                 ", angle " + shown + ", " + how);
                    square();
                    replay();
                    expectAlongShown(shown);
                }
    }
}

// At Turn 0 the X axis stands upright on the screen as Y does, and at Turn 90 the Z axis: their compass
// buttons show the angles of Y's. The button pressed is the face used: Extrude builds the solid along its
// axis, "Project ortho art to axonometric" projects onto its face, "Foreshorten distance along axis" and the
// Move button shorten by its axis, all as in a view a hundredth of a degree away, where no two axes share
// an angle. Every button, from above and from below, and a usual view beside its neighbour too.
TEST_F(ExtrudePanelTest, ACompassButtonKeepsItsFaceWhereAnotherAxisSharesItsAngle) {
    enum Use { Plain, ProjectFirst, Foreshortened, Move };
    struct Outcome {
        int plane = 0;
        std::vector<std::vector<hdi::core::ArtboardPoint>> art;
        double depth = 0;
    };
    qorhost::Document& doc = *session.document();
    const auto outcome = [&](double tilt, double turn, std::size_t button, Use use) {
        session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(tilt, turn); });
        const auto box = [&](std::size_t row, bool on) {
            if (qor::as<hdi::core::Checkbox>(E(row)).checked() != on) {
                ASSERT_TRUE(click(E(row)));
            }
        };
        box(extr::ProjectBox, use == ProjectFirst);
        box(extr::Foreshorten, use == Foreshortened || use == Move);
        square();
        EXPECT_TRUE(click(E(button)));
        EXPECT_TRUE(click(E(use == Move ? extr::MoveButton : extr::ExtrudeButton)));
        Outcome o;
        o.plane = op().planeType;
        o.depth = use == Move ? op().moveDistance : op().extrudeDistance;
        for (const qorhost::ArtId id : doc.allArt()) {
            std::vector<hdi::core::ArtboardPoint> anchors;
            for (const hdi::core::ArtboardSegPoint& s : doc.segments(id)) anchors.push_back(s.p);
            o.art.push_back(anchors);
        }
        clearDocument();
        return o;
    };
    ASSERT_TRUE(enter(E(extr::DistanceField), "20"));
    struct View {
        double turn, beside;
    };
    for (const double tilt : {35.26439, -35.26439})
        for (const View v : {View{0, 0.01}, View{90, 89.99}, View{45, 45.01}})
            for (std::size_t button = extr::Compass1; button <= extr::Compass6; ++button)
                for (const Use use : {Plain, ProjectFirst, Foreshortened, Move}) {
                    SCOPED_TRACE("tilt " + std::to_string(tilt) + ", turn " + std::to_string(v.turn) + ", button " +
                                 std::to_string(button - extr::Compass1 + 1) + ", use " + std::to_string(use));
                    const Outcome beside = outcome(tilt, v.beside, button, use);
                    const Outcome at = outcome(tilt, v.turn, button, use);
                    if (use != Move) {
                        EXPECT_EQ(at.plane, beside.plane);
                    }
                    EXPECT_NEAR(at.depth, beside.depth, 0.01);
                    // Art projected onto a face the view shows edge-on (the left face from below at Turn 0,
                    // where X stands upright as Y does) is a line either way, drawn from different corners.
                    const qor::Projection& p = gGlobals.currentProjection;
                    const auto edgeOn = [](hdi::core::Angle a, hdi::core::Angle b) {
                        return std::fabs((a - b).sine()) < 1e-9;
                    };
                    const bool faceEdgeOn = at.plane == 9    ? edgeOn(p.xAxis, p.yAxis)
                                            : at.plane == 10 ? edgeOn(p.zAxis, p.yAxis)
                                                             : edgeOn(p.xAxis, p.zAxis);
                    if (use == ProjectFirst && faceEdgeOn) continue;
                    // Each path drawn at the view is one drawn beside it (beside it, walls that the view shows
                    // edge-on are drawn too, as slivers).
                    for (std::size_t i = 0; i < at.art.size(); ++i) {
                        if (at.art[i].empty()) continue;
                        bool found = false;
                        for (const auto& other : beside.art) found = found || sameAnchors(at.art[i], other, 0.05);
                        EXPECT_TRUE(found) << "art " << i << " from " << at.art[i].front().x << ", "
                                           << at.art[i].front().y;
                    }
                }
}

// A negative distance entered after a compass button turns the extrusion round and keeps that button's face,
// also at Turn 0 and 90, where the button shares its angle with Y's; the field shows the distance positive
// and the angle turned round, which lights the opposite button. Buttons 1 and 6, and 3 and 4, share a face:
// turned round, one is the other. Buttons 2 and 5 lay the art on faces of their own (from above the bottom
// and the top, from below the reverse): the art, an L that reads otherwise on the other face, lies where
// the button lays it with a positive distance, and the solid runs the other way. Entered negative again, the
// distance is the button's own.
TEST_F(ExtrudePanelTest, ANegativeDistanceAfterACompassButtonKeepsItsFace) {
    enum Use { Plain, ProjectFirst, Foreshortened, Move };
    struct Outcome {
        int plane = 0;
        std::string angle;
        int lit = 0;
        std::vector<std::vector<hdi::core::ArtboardPoint>> art;
        double depth = 0;
    };
    qorhost::Document& doc = *session.document();
    const auto outcome = [&](std::size_t button, const std::vector<const char*>& distances, Use use) {
        const auto box = [&](std::size_t row, bool on) {
            if (qor::as<hdi::core::Checkbox>(E(row)).checked() != on) {
                EXPECT_TRUE(click(E(row)));
            }
        };
        box(extr::ProjectBox, use == ProjectFirst);
        box(extr::Foreshorten, use == Foreshortened || use == Move);
        lShape();
        EXPECT_TRUE(click(E(extr::Compass1 + button - 1)));
        for (const char* d : distances) EXPECT_TRUE(enter(E(extr::DistanceField), d));
        Outcome o;
        o.angle = E(extr::AngleField).text();
        for (int n = 1; n <= 6; ++n)
            if (picture(E(extr::Compass1 + static_cast<std::size_t>(n) - 1)) >= 29000) o.lit = o.lit * 10 + n;
        EXPECT_TRUE(click(E(use == Move ? extr::MoveButton : extr::ExtrudeButton)));
        o.plane = op().planeType;
        o.depth = use == Move ? op().moveDistance : op().extrudeDistance;
        for (const qorhost::ArtId id : doc.allArt()) {
            std::vector<hdi::core::ArtboardPoint> anchors;
            for (const hdi::core::ArtboardSegPoint& s : doc.segments(id)) anchors.push_back(s.p);
            o.art.push_back(anchors);
        }
        clearDocument();
        return o;
    };
    const auto expectSame = [](const Outcome& a, const Outcome& b, bool samePlane) {
        EXPECT_EQ(a.angle, b.angle);
        EXPECT_EQ(a.lit, b.lit);
        if (samePlane) {
            EXPECT_EQ(a.plane, b.plane);
        }
        EXPECT_NEAR(a.depth, b.depth, 1e-9);
        ASSERT_EQ(a.art.size(), b.art.size());
        for (std::size_t i = 0; i < a.art.size(); ++i) EXPECT_TRUE(sameAnchors(a.art[i], b.art[i], 1e-6)) << "art " << i;
    };
    // The mean of every anchor drawn.
    const auto mean = [](const Outcome& o) {
        hdi::core::ArtboardPoint m{0, 0};
        double n = 0;
        for (const auto& path : o.art)
            for (const hdi::core::ArtboardPoint p : path) m = {m.x + p.x, m.y + p.y}, n += 1;
        return hdi::core::ArtboardPoint{m.x / n, m.y / n};
    };
    for (const double tilt : {35.26439, -35.26439})
        for (const double turn : {0.0, 30.0, 90.0}) {
            session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(tilt, turn); });
            for (std::size_t n = 1; n <= 6; ++n)
                for (const Use use : {Plain, ProjectFirst, Foreshortened, Move}) {
                    SCOPED_TRACE("tilt " + std::to_string(tilt) + ", turn " + std::to_string(turn) + ", button " +
                                 std::to_string(n) + ", use " + std::to_string(use));
                    const Outcome flipped = outcome(n, {"-20"}, use);
                    const Outcome opposite = outcome(7 - n, {"20"}, use);
                    EXPECT_EQ(flipped.lit, 7 - static_cast<int>(n));
                    EXPECT_EQ(flipped.angle, opposite.angle);
                    if (use == Plain) expectSame(outcome(n, {"-20", "-20"}, use), outcome(n, {"20"}, use), true);
                    // A move takes no face: it goes the way the field shows.
                    if (use == Move || (n != 2 && n != 5)) {
                        expectSame(flipped, opposite, use != Move);
                        continue;
                    }
                    const Outcome own = outcome(n, {"20"}, use);
                    EXPECT_EQ(flipped.plane, (n == 2) == (tilt > 0) ? 12 : 8);
                    EXPECT_EQ(flipped.plane, own.plane);
                    EXPECT_NEAR(flipped.depth, -own.depth, 1e-9);
                    // The solid of the button's own distance, moved back by its depth along the button's
                    // direction (up the screen for 2, down for 5): the same outline, the solid on its other side.
                    const hdi::core::ArtboardPoint a = mean(own), b = mean(flipped);
                    const hdi::core::ArtboardPoint shift{a.x - b.x, a.y - b.y};
                    const double depth = use == Foreshortened ? 20 * std::cos(tilt * std::numbers::pi / 180) : 20;
                    EXPECT_NEAR(shift.x, 0, 1e-6);
                    EXPECT_NEAR(shift.y, n == 2 ? -depth : depth, 1e-4);
                    ASSERT_EQ(flipped.art.size(), own.art.size());
                    for (std::size_t i = 0; i < own.art.size(); ++i) {
                        std::vector<hdi::core::ArtboardPoint> moved;
                        for (const hdi::core::ArtboardPoint p : flipped.art[i]) moved.push_back({p.x + shift.x, p.y + shift.y});
                        EXPECT_TRUE(sameAnchors(moved, own.art[i], 1e-6)) << "art " << i;
                    }
                }
        }
    // At Turn 0 the right face's X stands upright as Y does: button 1 turned round still builds on the right
    // face, not on the top face along Y.
    session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(35.26439, 0); });
    EXPECT_EQ(outcome(1, {"-20"}, Plain).plane, 10);
    session.host().runEvent([&] { plugin().setProjectionFromTiltTurn(35.26439, 90); });
    EXPECT_EQ(outcome(3, {"-20"}, Plain).plane, 9);
}

TEST_F(ExtrudePanelTest, ExtrudeButtonHandsTheTypedValuesToTheDriver) {
    square();
    struct Case {
        const char* angle;
        const char* distance;
        double direction;  // degrees, as handed over
        double depth;
        int plane;
    };
    const Case cases[] = {
        {"200", "18", 380, -18, -1},  // along no axis: turned by 180 and negated
        {"210", "18", 210, -18, 9},   // the Z axis the other way
        {"30", "10", 30, 10, 9},
        {"90", "5", 90, -5, 7},       // up the Y axis, straight up counting with the upper half
        {"-90", "5", -90, 5, 7},
        {"-30", "2 in", -30, -144, 10},
        {"150", "4", 150, 4, 10},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(enter(E(extr::AngleField), c.angle));
        ASSERT_TRUE(enter(E(extr::DistanceField), c.distance));
        ASSERT_TRUE(click(E(extr::ExtrudeButton)));
        EXPECT_NEAR(op().directionAngle.asDegrees(), c.direction, 1e-9) << c.angle;
        EXPECT_NEAR(op().extrudeDistance, c.depth, 1e-9) << c.angle;
        EXPECT_EQ(op().planeType, c.plane) << c.angle;
    }
    // The boxes are read on the press; Alt inverts "Always copy" for this press only.
    ASSERT_TRUE(click(E(extr::ProjectBox)));
    ASSERT_TRUE(click(E(extr::Foreshorten)));
    gGlobals.copyArt = false;
    gGlobals.useRefPts = true;
    ASSERT_TRUE(click(E(extr::ExtrudeButton), hdi::core::kAltKey));
    EXPECT_TRUE(op().projectFirst);
    EXPECT_TRUE(op().foreshorten);
    EXPECT_FALSE(gGlobals.copyArt);
    EXPECT_TRUE(gGlobals.useRefPts);

    newAlerts();
    // Told as the field takes it, which then shows the distance it holds again; and by the button that cannot use
    // the text left in the field.
    const std::string held = E(extr::DistanceField).text();
    ASSERT_TRUE(enter(E(extr::DistanceField), "far"));
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"Please enter a valid distance to extrude."});
    EXPECT_EQ(E(extr::DistanceField).text(), held);
    const double before = op().extrudeDistance;
    ASSERT_TRUE(ui().setText(E(extr::DistanceField).handle(), "far"));
    ASSERT_TRUE(click(E(extr::ExtrudeButton)));
    EXPECT_EQ(newAlerts(), std::vector<std::string>{"Please enter a valid distance to extrude."});
    EXPECT_EQ(op().extrudeDistance, before);
}

// A distance too small to show ("0 pt", "0 mm") is 0, which the Extrude button refuses: no solid of no depth is
// built. One that shows is a distance, in every ruler unit.
TEST_F(ExtrudePanelTest, ADistanceTooSmallToShowIsRefusedAsZeroIs) {
    const qorhost::ArtId art = square();
    qorhost::Document& doc = *session.document();
    const struct {
        qorhost::RulerUnits units;
        const char* typed;
        bool refused;
    } cases[] = {
        {qorhost::RulerUnits::Points, "0", true},
        {qorhost::RulerUnits::Points, "1e-7", true},
        {qorhost::RulerUnits::Points, "-0.00004", true},
        {qorhost::RulerUnits::Millimeters, "0.00004", true},
        {qorhost::RulerUnits::Millimeters, "1e-6 in", true},
        {qorhost::RulerUnits::Inches, "0.0001 pt", true},
        {qorhost::RulerUnits::Points, "0.0001", false},
        {qorhost::RulerUnits::Millimeters, "0.0001", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(session.setRulerUnits(c.units));
        ASSERT_TRUE(enter(E(extr::DistanceField), c.typed));
        newAlerts();
        doc.select(art);
        const qorhost::DocumentContent before = doc.content();
        ASSERT_TRUE(click(E(extr::ExtrudeButton)));
        if (c.refused) {
            EXPECT_EQ(newAlerts(), std::vector<std::string>{"Please enter a valid distance to extrude."});
            EXPECT_TRUE(doc.content() == before);
        } else {
            EXPECT_TRUE(newAlerts().empty());
            EXPECT_FALSE(doc.content() == before);
            ASSERT_TRUE(session.undo());
        }
    }
}

// A ruler-unit change writes the distance again in the new unit and leaves the length it stands for as it
// was: shown in feet, 18 pt reads "0.0208 ft" (17.9712 pt), which must not become the distance.
TEST_F(ExtrudePanelTest, ARulerUnitChangeKeepsTheDistance) {
    square();
    ASSERT_TRUE(enter(E(extr::AngleField), "30"));
    ASSERT_TRUE(enter(E(extr::DistanceField), "18"));
    struct Step {
        qorhost::RulerUnits units;
        const char* shown;
    };
    const Step steps[] = {{qorhost::RulerUnits::Feet, "0.0208 ft"},
                          {qorhost::RulerUnits::Millimeters, "6.35 mm"},
                          {qorhost::RulerUnits::Points, "18 pt"}};
    for (const Step& s : steps) {
        ASSERT_TRUE(session.setRulerUnits(s.units));
        EXPECT_EQ(E(extr::DistanceField).text(), s.shown);
        ASSERT_TRUE(click(E(extr::ExtrudeButton)));
        EXPECT_DOUBLE_EQ(op().extrudeDistance, 18) << s.shown;
    }
    // What the user types in place of the text shown is read as typed.
    ASSERT_TRUE(session.setRulerUnits(qorhost::RulerUnits::Feet));
    ASSERT_TRUE(enter(E(extr::DistanceField), "0.021 ft"));
    EXPECT_EQ(E(extr::DistanceField).text(), "0.021 ft");
    ASSERT_TRUE(click(E(extr::ExtrudeButton)));
    EXPECT_NEAR(op().extrudeDistance, 0.021 * 864, 1e-9);
}

// The Extrude tool's drag writes its length and direction into the panel, divided by the Z scale while the
// panel foreshortens (the isometric Z scale is the square root of 2/3), and ticks the project box for an Alt
// drag, which projects the art first.
TEST_F(ExtrudePanelTest, AnExtrudeToolDragShowsItsDistanceAndAngle) {
    struct Case {
        std::uint32_t modifiers;
        const char* distance;
        bool projectFirst;
    };
    const Case cases[] = {{0, "100 pt", false}, {hdi::core::kAltKey, "122.4745 pt", true}};
    isometric();
    const hdi::core::ArtboardPoint from{300, 300};
    for (const Case& c : cases) {
        square();
        ASSERT_TRUE(session.selectTool("QorExtrudeTool"));
        session.mouseDown(from, c.modifiers);
        for (double length : {20.0, 100.0})
            ASSERT_TRUE(session.dragTo(from.moved(length, hdi::core::Angle::degrees(30)), c.modifiers));
        session.mouseUp(from.moved(100, hdi::core::Angle::degrees(30)), c.modifiers);
        EXPECT_EQ(E(extr::DistanceField).text(), c.distance);
        EXPECT_EQ(E(extr::AngleField).text(), "30\xC2\xB0");
        EXPECT_EQ(qor::as<hdi::core::Checkbox>(E(extr::ProjectBox)).checked(), c.projectFirst) << c.distance;
        ASSERT_TRUE(click(E(extr::Foreshorten)));
    }
}

TEST_F(ExtrudePanelTest, NothingHappensWithoutSelectedArt) {
    ASSERT_TRUE(enter(E(extr::AngleField), "north"));
    newAlerts();
    const double before = op().extrudeDistance;
    ASSERT_TRUE(click(E(extr::ExtrudeButton)));
    ASSERT_TRUE(click(E(extr::MoveButton)));
    EXPECT_TRUE(newAlerts().empty());
    EXPECT_EQ(op().extrudeDistance, before);
}

TEST_F(ExtrudePanelTest, MoveButtonMovesTheSelection) {
    const qorhost::ArtId id = square();
    session.setRecording(true);
    ASSERT_TRUE(enter(E(extr::AngleField), "90"));
    ASSERT_TRUE(enter(E(extr::DistanceField), "10"));
    ASSERT_TRUE(click(E(extr::Foreshorten)));
    ASSERT_TRUE(click(E(extr::MoveButton)));
    const double yScale = gGlobals.currentProjection.yScale;
    const auto segs = session.document()->segments(id);
    ASSERT_EQ(segs.size(), 4u);
    EXPECT_NEAR(segs[0].p.x, 100, 1e-9);
    EXPECT_NEAR(segs[0].p.y, 100 - 10 * yScale, 1e-9);
    EXPECT_NEAR(op().moveDistance, 10 * yScale, 1e-9);
    EXPECT_EQ(op().planeType, -1);
    ASSERT_FALSE(session.recordedActions().empty());
    EXPECT_EQ(session.recordedActions().back().eventId, "Morvain_Quorvane_Move");

    // Foreshortened along the Z axis's direction, a move is shortened by the Z axis's own scale.
    ASSERT_TRUE(enter(E(extr::AngleField), "30"));
    ASSERT_TRUE(click(E(extr::MoveButton)));
    EXPECT_NEAR(op().moveDistance, 10 * gGlobals.currentProjection.zScale, 1e-6);

    // Alt moves a copy.
    ASSERT_TRUE(click(E(extr::Foreshorten)));  // off
    const std::size_t before = session.document()->allArt().size();
    ASSERT_TRUE(click(E(extr::MoveButton), hdi::core::kAltKey));
    EXPECT_TRUE(op().duplicate);
    EXPECT_EQ(session.document()->allArt().size(), before + 1);
    EXPECT_NEAR(op().moveDistance, 10, 1e-9);
}

}  // namespace

namespace {

// With the project box ticked, Extrude projects the art first; a projection the engine refuses (the long bar
// would lean beyond the artboard's bound) extrudes nothing: the bar stays as it was, nothing is recorded or
// named for undo, and the refusal is told once.
TEST_F(ExtrudePanelTest, ARefusedProjectionExtrudesNothing) {
    using hdi::core::ArtboardSegPoint;
    qorhost::Document& doc = *session.document();
    const qorhost::ArtId bar = doc.newPath({ArtboardSegPoint({0, 900000}), ArtboardSegPoint({999000, 900000}),
                                            ArtboardSegPoint({999000, 900010}), ArtboardSegPoint({0, 900010})},
                                           true, qorhost::PaintOrder::InsideOnTop, doc.currentLayer());
    doc.select(bar);
    const std::vector<qorhost::ArtId> art = doc.allArt();
    const auto segments = doc.node(bar)->path.segments;
    session.setRecording(true);
    ASSERT_TRUE(enter(E(extr::AngleField), "30"));
    ASSERT_TRUE(click(E(extr::ProjectBox)));
    newAlerts();
    const std::size_t steps = session.host().undoHistory()->undoCount();
    ASSERT_TRUE(click(E(extr::ExtrudeButton)));
    EXPECT_EQ(newAlerts(),
              std::vector<std::string>{"Projecting would take the art beyond 1000000 pt from the origin."});
    EXPECT_EQ(doc.allArt(), art);
    EXPECT_EQ(doc.node(bar)->path.segments, segments);
    EXPECT_TRUE(session.recordedActions().empty());
    EXPECT_EQ(session.host().undoHistory()->undoCount(), steps);
}

}  // namespace
