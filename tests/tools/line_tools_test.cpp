// The Line, Tangent Line and Arc tools and the Create Arc dialog, driven as the host drives them and checked
// against geometry worked out apart from the tools: axis directions of the isometric view, circle tangents,
// the flat drawing of a face.

#include "tools_fixture.h"

#include "geometry/plane_transform.h"
#include "core/measurement_format.h"
#include "tools/line_tools_state.h"
#include "tools/tool_frame_state.h"
#include "ui/arc_dialog.h"

#include "platform/framework/art.h"
#include "platform/framework/current_document.h"
#include "platform/host/document/path_geometry.h"
#include "platform/host/ui/interface.h"
#include "platform/values/number_bounds.h"

#include <cmath>

namespace toolstest {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;
using P = qor::Plugin;

namespace {

ArtboardPoint polar(ArtboardPoint from, double d, double degrees) { return from.moved(d, Angle::degrees(degrees)); }

double degreesApart(Angle a, Angle b) { return a.smallestDifference(b).asDegrees(); }

std::vector<ArtboardPoint> anchors(const Art& art) {
    std::vector<ArtboardPoint> out;
    for (const ArtboardSegPoint& s : art.path().segPoints()) out.push_back(s.p);
    return out;
}

void expectNear(ArtboardPoint a, ArtboardPoint b, double tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
}

// Distance from a point to the line through a and b.
double distanceToLine(ArtboardPoint p, ArtboardPoint a, ArtboardPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x)) / std::hypot(dx, dy);
}

}  // namespace

class LineToolsTest : public ToolsTest {
protected:
    std::vector<Art> paths() {
        std::vector<Art> out;
        for (auto id : doc().allArt())
            if (Art a(id); a.isPath()) out.push_back(a);
        return out;
    }
    Art named(const std::string& name) {
        for (const Art& a : paths())
            if (a.name() == name) return a;
        return Art();
    }
    // A path drawn as lines are: a black stroke, no fill.
    Art polyline(const std::vector<ArtboardSegPoint>& segs, bool closed = false) {
        Art art;
        host().runEvent([&] {
            art = Art::newLine(segs.front().p, segs.back().p);
            art.path().setSegPoints(segs);
            art.path().setClosed(closed);
            art.path().setStyle(hdi::core::PathStyle::strokeOnly(hdi::core::ArtColor::black(), 1));
        });
        return art;
    }
    Art polyline(const std::vector<ArtboardPoint>& pts) {
        std::vector<ArtboardSegPoint> segs;
        for (ArtboardPoint p : pts) segs.emplace_back(p);
        return polyline(segs);
    }
    Art circle(ArtboardPoint c, double r) {
        Art art;
        host().runEvent([&] { art = Art::newEllipse(c, 2 * r, 2 * r); });
        return art;
    }
    // A drag in the given number of steps along the straight way to `to`.
    void drag(ArtboardPoint from, ArtboardPoint to, int steps, std::uint32_t modifiers = 0) {
        std::vector<ArtboardPoint> path{from};
        for (int i = 1; i <= steps; ++i) path.push_back(from + (to - from) * (static_cast<double>(i) / steps));
        gesture(path, modifiers);
    }
};

// ---- Line tool --------------------------------------------------------------------------------------------

TEST_F(LineToolsTest, ALineFromEmptyCanvasRunsAlongTheNearestAxisAsFarAsTheCursor) {
    select(P::kLineTool);
    struct Case {
        double cursorAngle, axis;
        std::uint32_t keys;
    };
    // Isometric axes run at 30, 150 and 90 degrees on screen (either way); Shift steps 45, Alt is free.
    const Case cases[] = {{40, 30, 0}, {100, 90, 0}, {-140, -150, 0}, {200, 210, 0}, {40, 45, kShift}, {40, 40, kAlt}};
    for (const Case& c : cases) {
        for (Art a : paths()) host().runEvent([&] { a.dispose(); });
        const ArtboardPoint s{300, 300}, cursor = polar(s, 60, c.cursorAngle);
        session.mouseDown(s, c.keys);
        session.dragTo(polar(s, 30, c.cursorAngle), c.keys);
        EXPECT_EQ(plugin().toolFrame.hintText,
                  "Drag to draw axonometric constrained line\nShift drag to constrain to 45\xC2\xB0\nAlt-drag to draw "
                  "unconstrained lines\nAuto-concatenate enabled");
        session.dragTo(cursor, c.keys);
        session.mouseUp(cursor, c.keys);
        const std::vector<Art> made = paths();
        ASSERT_EQ(made.size(), 1u) << c.cursorAngle;
        EXPECT_EQ(made[0].name(), "Qor Line");
        EXPECT_TRUE(made[0].isSelected());
        const auto pts = anchors(made[0]);
        ASSERT_EQ(pts.size(), 2u);
        expectNear(pts[0], s, 1e-9, "start");
        expectNear(pts[1], polar(s, 60, c.axis), 1e-9, "end at " + std::to_string(c.cursorAngle));
        const hdi::core::PathStyle style = made[0].path().style();
        EXPECT_FALSE(style.fill.on);
        EXPECT_TRUE(style.stroke.on);
        EXPECT_DOUBLE_EQ(style.stroke.width, 0.5);
        EXPECT_EQ(style.stroke.cap, hdi::core::StrokeCap::Round);
    }
}

// The canvas ends at the artboard's bound: a line along an axis towards a far corner stops at the edge,
// still on its axis, and a pointer sent beyond the canvas is held at its edge by the host.
TEST_F(LineToolsTest, ALineTowardsTheCanvasEdgeStopsThere) {
    select(P::kLineTool);
    const double edge = hdi::core::kMaxCoordinate;
    const ArtboardPoint s{100, 100};
    for (ArtboardPoint cursor : {ArtboardPoint{999999, -999999}, ArtboardPoint{5e6, 5e6}}) {
        SCOPED_TRACE(cursor.x);
        for (Art a : paths()) host().runEvent([&] { a.dispose(); });
        session.mouseDown(s);
        session.dragTo(cursor);
        session.mouseUp(cursor);
        const std::vector<Art> made = paths();
        ASSERT_EQ(made.size(), 1u);
        const auto pts = anchors(made[0]);
        ASSERT_EQ(pts.size(), 2u);
        expectNear(pts[0], s, 1e-9, "start");
        EXPECT_NEAR(pts[1].x, edge, 1e-6);
        EXPECT_LE(std::fabs(pts[1].y), edge);
        // Still along the isometric axis at 30 degrees either way from the start.
        EXPECT_NEAR(std::fabs(degreesApart(s.angleTo(pts[1]), Angle::degrees(0))), 30, 1e-9);
    }
}

TEST_F(LineToolsTest, JoiningAtEitherEndWithCtrlInvertingAndNoReversalUnlessItJoins) {
    const ArtboardPoint A{100, 200}, B{150, 200}, C{200, 180};
    struct Case {
        const char* what;
        int pressAnchor;  // 0 first, 1 middle, 2 last
        bool autoConcat, drag;
        std::uint32_t keys;
        bool joins;
    };
    const Case cases[] = {
        {"last anchor", 2, true, true, 0, true},
        {"first anchor", 0, true, true, 0, true},
        {"first anchor, Ctrl", 0, true, true, kCtrl, false},
        {"first anchor, Ctrl with joining off", 0, false, true, kCtrl, true},
        {"last anchor, joining off", 2, false, true, 0, false},
        {"middle anchor", 1, true, true, 0, false},
        {"click on the first anchor", 0, true, false, 0, false},
    };
    select(P::kLineTool);
    for (const Case& c : cases) {
        for (Art a : paths()) host().runEvent([&] { a.dispose(); });
        gGlobals.autoConcatLines = c.autoConcat;
        const Art path = polyline(std::vector<ArtboardPoint>{A, B, C});
        const ArtboardPoint press = c.pressAnchor == 0 ? A : c.pressAnchor == 1 ? B : C;
        // Away from the path: up-left from A along 150 degrees, up-right from the others along 30.
        const double axis = c.pressAnchor == 0 ? 150 : 30;
        const ArtboardPoint end = polar(press, 40, axis);
        if (c.drag)
            drag(press, polar(press, 40, axis + 5), 4, c.keys);
        else
            gesture({press}, c.keys);
        const std::vector<Art> all = paths();
        if (c.joins) {
            ASSERT_EQ(all.size(), 1u) << c.what;
            EXPECT_EQ(all[0], path) << c.what;
            EXPECT_EQ(all[0].name(), "Qor Path") << c.what;
            EXPECT_TRUE(all[0].isSelected()) << c.what;
            const std::vector<ArtboardPoint> want =
                c.pressAnchor == 0 ? std::vector<ArtboardPoint>{C, B, A, end} : std::vector<ArtboardPoint>{A, B, C, end};
            const auto got = anchors(all[0]);
            ASSERT_EQ(got.size(), want.size()) << c.what;
            for (std::size_t i = 0; i < want.size(); ++i) expectNear(got[i], want[i], 1e-9, c.what);
        } else {
            // The path keeps its anchors in their order; a drag leaves a separate line.
            const auto got = anchors(path);
            ASSERT_EQ(got.size(), 3u) << c.what;
            expectNear(got[0], A, 0, c.what);
            expectNear(got[2], C, 0, c.what);
            EXPECT_EQ(all.size(), c.drag ? 2u : 1u) << c.what;
            if (c.drag) {
                EXPECT_TRUE(named("Qor Line").isSelected()) << c.what;
            }
        }
    }
}

TEST_F(LineToolsTest, AStraightContinuationLeavesNoJunctionAnchorACurvedOneKeepsIt) {
    select(P::kLineTool);
    const ArtboardPoint a{100, 300}, b = polar(a, 50, 30);
    const Art straight = polyline(std::vector<ArtboardPoint>{a, b});
    drag(b, polar(b, 40, 32), 4);
    auto pts = anchors(straight);
    ASSERT_EQ(pts.size(), 2u);
    expectNear(pts[1], polar(b, 40, 30), 1e-9, "one straight segment");

    for (Art x : paths()) host().runEvent([&] { x.dispose(); });
    // The same ends, but the last segment bends in and arrives along 30 degrees.
    const ArtboardPoint c{100, 400}, d = polar(c, 50, 30);
    const Art curved = polyline({ArtboardSegPoint(c, c, polar(c, 20, 80), true),
                                 ArtboardSegPoint(d, polar(d, -20, 30), d, true)});
    drag(d, polar(d, 40, 32), 4);
    pts = anchors(curved);
    ASSERT_EQ(pts.size(), 3u);
    expectNear(pts[1], d, 1e-9, "the junction stays");
}

TEST_F(LineToolsTest, ALineWhoseJoinFailsIsStyledNamedAndSelectedLikeAnyLine) {
    select(P::kLineTool);
    const ArtboardPoint a{100, 300}, b = polar(a, 60, 30);
    const Art path = polyline(std::vector<ArtboardPoint>{a, b});
    // Straight back over the path: a turn of 180 degrees, which the join refuses.
    drag(b, polar(b, 40, 212), 4);
    ASSERT_EQ(paths().size(), 2u);
    EXPECT_EQ(anchors(path).size(), 2u);
    const Art line = named("Qor Line");
    ASSERT_FALSE(line.isEmpty());
    EXPECT_TRUE(line.isSelected());
    EXPECT_FALSE(path.isSelected());
    EXPECT_FALSE(line.path().style().fill.on);
    EXPECT_DOUBLE_EQ(line.path().style().stroke.width, 0.5);
    EXPECT_EQ(plugin().lines.lastLineArt, line);
}

TEST_F(LineToolsTest, ClicksToggleTheWidthAndAltClickPicksUpAStrokedPathsStyle) {
    select(P::kLineTool);
    gGlobals.extrudeApplyWt = true;
    const ArtboardPoint empty{500, 500};
    const double widths[] = {0.25, 0.75, 0.25};
    for (double w : widths) {
        gesture({empty});
        EXPECT_DOUBLE_EQ(plugin().lineStrokeWeight, w);
    }
    session.hover(empty);
    EXPECT_EQ(plugin().toolFrame.hintReadout, "Stroke wt. 0.25 pt\nClick to toggle width");
    gGlobals.useMetricStrokes = true;
    session.hover(empty);
    EXPECT_EQ(plugin().toolFrame.hintReadout.rfind("Stroke wt. 0.0882 mm", 0), 0u) << plugin().toolFrame.hintReadout;
    gGlobals.useMetricStrokes = false;

    drag({100, 100}, polar({100, 100}, 50, 30), 3);
    Art line = named("Qor Line");
    ASSERT_FALSE(line.isEmpty());
    EXPECT_DOUBLE_EQ(line.path().style().stroke.width, 0.25);

    // A red 3 pt path: the hover shows its width, the Alt-click takes its style for the selected line.
    Art red = polyline(std::vector<ArtboardPoint>{{300, 100}, {400, 100}});
    hdi::core::PathStyle s = hdi::core::PathStyle::strokeOnly(hdi::core::ArtColor::fromRGB(1, 0, 0), 3);
    s.fill.on = true;
    host().runEvent([&] { red.path().setStyle(s); });
    session.hover({350, 100}, kAlt);
    EXPECT_EQ(plugin().toolFrame.hintReadout, "Stroke wt. 3 pt");
    host().runEvent([&] { line.select(); });
    gesture({{350, 100}}, kAlt);
    EXPECT_FALSE(plugin().lineStyle.fill.on);
    EXPECT_DOUBLE_EQ(plugin().lineStyle.stroke.width, 3);
    EXPECT_EQ(line.path().style().stroke.color, s.stroke.color);
    EXPECT_DOUBLE_EQ(line.path().style().stroke.width, 0.25);

    // A path without a stroke changes nothing.
    Art bare = polyline(std::vector<ArtboardPoint>{{300, 200}, {400, 200}});
    host().runEvent([&] { bare.path().setStyle(hdi::core::PathStyle()); });
    const hdi::core::PathStyle before = plugin().lineStyle;
    gesture({{350, 200}}, kAlt);
    EXPECT_EQ(plugin().lineStyle, before);
}

// ---- Tangent Line tool ------------------------------------------------------------------------------------

class TangentTest : public LineToolsTest {
protected:
    // Two circles side by side, the right one larger: the upper outer tangent rises to the right at
    // asin((r2 - r1) / d) and touches both circles at the angle 90 + that on them.
    const ArtboardPoint c1{150, 400}, c2{350, 400};
    const double r1 = 30, r2 = 80;
    double rise() const { return std::asin((r2 - r1) / c1.distanceTo(c2)) * 180 / M_PI; }
    void drawTangent(std::uint32_t keys = 0) {
        select(P::kTangentTool);
        const double at = 90 + rise() - 1;
        const ArtboardPoint press = polar(c1, r1, at), release = polar(c2, r2, at + 2);
        drag(press, release, 5, keys);
    }
    // The tangent checks, each from the circles themselves.
    void expectTouchesBoth(ArtboardPoint p, ArtboardPoint q, const std::string& what) {
        // Bezier circles stray from true circles by about 0.03 %.
        EXPECT_NEAR(distanceToLine(c1, p, q), r1, r1 * 4e-4) << what;
        EXPECT_NEAR(distanceToLine(c2, p, q), r2, r2 * 4e-4) << what;
        EXPECT_NEAR(p.distanceTo(c1), r1, r1 * 4e-4) << what;
        EXPECT_NEAR(q.distanceTo(c2), r2, r2 * 4e-4) << what;
        EXPECT_LT(degreesApart(p.angleTo(q), Angle::degrees(rise())), 0.05) << what;
    }
};

TEST_F(TangentTest, ReleasedOnASecondPathTheLineTouchesBoth) {
    gGlobals.autoConcatLines = false;
    circle(c1, r1);
    circle(c2, r2);
    drawTangent();
    const Art line = named("Qor Tangent Line");
    ASSERT_FALSE(line.isEmpty());
    EXPECT_TRUE(line.isSelected());
    const auto pts = anchors(line);
    ASSERT_EQ(pts.size(), 2u);
    expectTouchesBoth(pts[0], pts[1], "line");
    EXPECT_EQ(paths().size(), 3u);
}

TEST_F(TangentTest, TwoCirclesJoinedByATangentLineBecomeOnePath) {
    gGlobals.autoConcatLines = true;
    circle(c1, r1);
    circle(c2, r2);
    drawTangent();
    const std::vector<Art> all = paths();
    ASSERT_EQ(all.size(), 1u);
    const Art belt = all[0];
    EXPECT_EQ(belt.name(), "Qor Path");
    EXPECT_TRUE(belt.isSelected());
    EXPECT_FALSE(belt.path().isClosed());
    // Each circle: four anchors, one added at its tangent point and that one twice once opened.
    const auto pts = anchors(belt);
    ASSERT_EQ(pts.size(), 12u);
    const ArtboardPoint p = pts[5], q = pts[6];
    expectNear(pts[0], p, 1e-9, "round the first circle back to its tangent point");
    expectNear(pts[11], q, 1e-9, "round the second circle back to its tangent point");
    expectTouchesBoth(p, q, "merged");
    // Tangency at each junction, on its own: the curve arrives and leaves along the line.
    const Art::Path path = belt.path();
    const Angle line = p.angleTo(q);
    EXPECT_LT(degreesApart(path.bezier(4).tangentAt(1), line), 1e-4);
    EXPECT_LT(degreesApart(path.bezier(6).tangentAt(0), line), 1e-4);
    EXPECT_TRUE(path.bezier(5).isStraight());
    // Every other anchor lies on its circle.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(pts[i].distanceTo(c1), r1, r1 * 1e-3) << i;
    for (int i = 6; i < 12; ++i) EXPECT_NEAR(pts[i].distanceTo(c2), r2, r2 * 1e-3) << i;
}

TEST_F(TangentTest, PressingOnEmptyCanvasDrawsNothingAndAltWithoutATangentShowsARedSquare) {
    select(P::kTangentTool);
    drag({600, 600}, {700, 650}, 4);
    EXPECT_TRUE(paths().empty());

    // A straight path has no tangent point to slide to.
    polyline(std::vector<ArtboardPoint>{{100, 100}, {300, 100}});
    session.mouseDown({200, 100});
    session.dragTo({250, 60}, kAlt);
    session.dragTo({260, 50}, kAlt);
    const auto markers = plugin().toolFrame.annotationMarkers;
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_NE(markers[0].square, 0);
    EXPECT_DOUBLE_EQ(markers[0].size, 12);
    EXPECT_EQ(markers[0].colour, hdi::core::Color::red());
    // The line then follows the tangent at the pressed point, as far as the cursor.
    session.mouseUp({260, 50}, kAlt);
    const Art line = named("Qor Tangent Line");
    ASSERT_FALSE(line.isEmpty());
    expectNear(anchors(line).back(), {200 + ArtboardPoint{200, 100}.distanceTo({260, 50}), 100}, 1e-9, "along");
}

// A drag that comes back to where it was pressed draws no line, joined or not, as the Line tool draws none: the
// path pressed on stays as it was and no undo step is left. A release just beyond the click distance draws one.
TEST_F(TangentTest, ADragBackToItsPressPointDrawsNothing) {
    struct Case {
        const char* what;
        P::ToolIndex tool;
        bool concatenate, open;  // pressed on a circle, or on the last anchor of the circle opened
        double releaseOff;       // points from the press
        bool made;
    };
    const Case cases[] = {
        {"tangent, joined", P::kTangentTool, true, false, 0, false},
        {"tangent, apart", P::kTangentTool, false, false, 0, false},
        {"tangent, released within the click distance", P::kTangentTool, true, false, 1.5, false},
        {"tangent, released beyond it", P::kTangentTool, false, false, 20, true},
        {"tangent, from an open path's end", P::kTangentTool, true, true, 0, false},
        {"line", P::kLineTool, true, false, 0, false},
        {"line, from an open path's end", P::kLineTool, true, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Art x : paths()) host().runEvent([&] { x.dispose(); });
        Art ring = circle(c1, r1);
        if (c.open) host().runEvent([&] { ring.path().setClosed(false); });
        const auto segs = ring.path().segPoints();
        const std::size_t steps = host().undoHistory()->undoCount();
        gGlobals.autoConcatLines = c.concatenate;
        select(c.tool);
        const double at = c.open ? 90 : 135;  // the open circle ends at its top
        const ArtboardPoint press = polar(c1, r1, at);
        const double away = at - 90;
        gesture({press, polar(press, 20, away), polar(press, 40, away), polar(press, 20, away),
                 polar(press, c.releaseOff, away)});
        EXPECT_EQ(paths().size(), c.made ? 2u : 1u);
        EXPECT_EQ(ring.path().isClosed(), !c.open);
        EXPECT_EQ(ring.path().segPoints(), segs);
        EXPECT_EQ(host().undoHistory()->undoCount(), steps + (c.made ? 1 : 0));
    }
}

// Two discs whose upper outer tangent line touches them at (145.556, 260.25) and (412.222, 230.433): a search
// that starts on or right beside a touching place must find it.
class TangentDiscsTest : public LineToolsTest {
protected:
    const ArtboardPoint c1{150, 300}, c2{420, 300};
    const double r1 = 40, r2 = 70;
    double rise() const { return std::asin((r2 - r1) / c1.distanceTo(c2)) * 180 / M_PI; }
    ArtboardPoint touching1() const { return polar(c1, r1, 90 + rise()); }
    ArtboardPoint touching2() const { return polar(c2, r2, 90 + rise()); }
    void discs() {
        for (Art x : paths()) host().runEvent([&] { x.dispose(); });
        circle(c1, r1);
        circle(c2, r2);
    }
};

TEST_F(TangentDiscsTest, AltDragsReleasedAtOrNearTheTangentPointMergeBothDiscs) {
    ASSERT_NEAR(touching1().distanceTo({145.556, 260.248}), 0, 1e-3);
    ASSERT_NEAR(touching2().distanceTo({412.222, 230.433}), 0, 1e-3);
    gGlobals.autoConcatLines = true;
    for (ArtboardPoint release : {touching2(), ArtboardPoint{410, 230.8}}) {
        SCOPED_TRACE(release.x);
        discs();
        select(P::kTangentTool);
        drag(touching1(), release, 5, kAlt);
        const std::vector<Art> all = paths();
        ASSERT_EQ(all.size(), 1u) << "the second disc stayed apart";
        const auto pts = anchors(all[0]);
        ASSERT_EQ(pts.size(), 12u);
        const ArtboardPoint p = pts[5], q = pts[6];
        EXPECT_NEAR(distanceToLine(c1, p, q), r1, 0.02);
        EXPECT_NEAR(distanceToLine(c2, p, q), r2, 0.02);
        EXPECT_NEAR(p.distanceTo(c1), r1, 0.02);
        EXPECT_NEAR(q.distanceTo(c2), r2, 0.02);
    }
}

// A weld never repaints the art the user welded to: drawn either way between discs of different paint, the line
// is welded into the disc it starts from and the disc it ends on stays whole, as it was; discs of one paint
// become one path of that paint. An open start with fill stays as it was drawn (welded, its fill would close
// across a free end): the line is welded into the end disc, which keeps its paint.
TEST_F(TangentDiscsTest, AnEndDiscOfAnotherPaintIsLeftAsItWas) {
    gGlobals.autoConcatLines = true;
    struct Case {
        const char* what;
        bool back;  // drawn from the larger disc to the smaller
        bool samePaint;
        bool openStart = false;
    };
    const Case cases[] = {
        {"another paint", false, false},
        {"another paint, drawn back", true, false},
        {"one paint", false, true},
        {"one paint, drawn back", true, true},
        {"one paint, from an open start with fill and stroke", false, true, true},
    };
    hdi::core::PathStyle red = hdi::core::PathStyle::standard(), blue = red;
    red.fill.color = hdi::core::ArtColor::fromRGB(1, 0, 0);
    blue.fill.color = hdi::core::ArtColor::fromRGB(0, 0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Art x : paths()) host().runEvent([&] { x.dispose(); });
        Art small = circle(c1, r1), large = circle(c2, r2);
        host().runEvent([&] {
            small.path().setStyle(red);
            large.path().setStyle(c.samePaint ? red : blue);
            if (c.openStart) small.path().setClosed(false);
        });
        Art start = c.back ? large : small, end = c.back ? small : large;
        const hdi::core::PathStyle startPaint = start.path().style();
        const hdi::core::PathStyle endPaint = end.path().style();
        const auto startAnchors = anchors(start), endAnchors = anchors(end);
        select(P::kTangentTool);
        drag(c.back ? touching2() : touching1(), c.back ? touching1() : touching2(), 5, kAlt);

        const std::vector<Art> all = paths();
        if (c.openStart) {
            ASSERT_EQ(all.size(), 2u);
            EXPECT_EQ(anchors(start), startAnchors);
            EXPECT_EQ(start.path().style(), startPaint);
            EXPECT_FALSE(start.path().isClosed());
            ASSERT_FALSE(end.isEmpty());
            EXPECT_EQ(end.path().style(), endPaint);
            EXPECT_EQ(end.name(), "Qor Path");
            EXPECT_TRUE(end.isSelected());
            EXPECT_NEAR(anchors(end).front().distanceTo(c1), r1, 0.02) << "the end does not start with the line";
            // The line's start, then the disc opened at the anchor inserted where the line touches it.
            EXPECT_EQ(anchors(end).size(), endAnchors.size() + 3);
            continue;
        }
        if (c.samePaint && !c.openStart) {
            ASSERT_EQ(all.size(), 1u) << "the discs stayed apart";
            EXPECT_EQ(all[0].path().style(), red);
            EXPECT_EQ(anchors(all[0]).size(), 12u);
            continue;
        }
        ASSERT_EQ(all.size(), 2u);
        ASSERT_FALSE(end.isEmpty()) << "the end disc was merged away";
        EXPECT_EQ(end.path().style(), endPaint);
        EXPECT_TRUE(end.path().isClosed());
        EXPECT_EQ(anchors(end), endAnchors);
        // The start runs round from its tangent point (or from its own start) and leaves along the line, to the
        // end disc's rim.
        ASSERT_FALSE(start.isEmpty());
        EXPECT_EQ(start.name(), "Qor Path");
        EXPECT_TRUE(start.isSelected());
        EXPECT_EQ(start.path().style(), startPaint);
        EXPECT_FALSE(start.path().isClosed());
        const ArtboardPoint reached = anchors(start).back();
        EXPECT_NEAR(reached.distanceTo(c.back ? c1 : c2), c.back ? r1 : r2, 0.02);
    }
}

TEST_F(TangentDiscsTest, AltFindsTheStartFromATangentPointAndShowsRedFromInsideTheDisc) {
    struct Case {
        const char* what;
        ArtboardPoint cursor;
        bool found;
    };
    const Case cases[] = {
        {"along the tangent from the press", polar(touching1(), 120, rise()), true},
        {"inside the start disc: no tangent reaches it", {160, 305}, false},
    };
    gGlobals.autoConcatLines = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        discs();
        select(P::kTangentTool);
        session.mouseDown(touching1());
        session.dragTo(touching1() + (c.cursor - touching1()) * 0.5, kAlt);
        session.dragTo(c.cursor, kAlt);
        const auto markers = plugin().toolFrame.annotationMarkers;
        const std::string hint = plugin().toolFrame.hintText;
        ASSERT_EQ(markers.size(), 1u);
        EXPECT_EQ(markers[0].square != 0, !c.found);
        EXPECT_EQ(markers[0].colour, c.found ? hdi::core::Color::blue() : hdi::core::Color::red());
        EXPECT_EQ(hint.find("Start point tangent adjusted") != std::string::npos, c.found) << hint;
        // Either way the live line leaves the disc along its tangent; found, it also runs through the cursor,
        // else it starts at the pressed point.
        const ArtboardPoint start = gGlobals.hitPoint, end = plugin().lines.endPoint;
        EXPECT_NEAR(distanceToLine(c1, start, end), r1, 0.02);
        EXPECT_NEAR(start.distanceTo(c1), r1, 0.02);
        if (c.found) EXPECT_LT(distanceToLine(c.cursor, start, end), 0.02);
        else expectNear(start, touching1(), 0.01, "the pressed point");
        session.mouseUp(c.cursor, kAlt);
    }
}

// ---- Compound paths ---------------------------------------------------------------------------------------

// The bracket's plate and boss in small: the plate (40, 60)-(280, 140) a filled even-odd compound path with a
// round hole of radius 12 about (240, 100); to its right the boss, a ring about (360, 100) of radii 40 and 15.
// The upper outer tangent of the hole and the boss's rim rises towards the boss at asin(28 / 120).
class CompoundToolsTest : public LineToolsTest {
protected:
    const ArtboardPoint hc{240, 100}, bc{360, 100};
    const double hr = 12, br = 40;
    qorhost::ArtId plate = qorhost::kNoArt, boss = qorhost::kNoArt;
    Art outline, hole, bossRim;

    void SetUp() override {
        host().runEvent([&] {
            qorhost::Document& d = doc();
            const auto compound = [&](const std::vector<std::vector<ArtboardSegPoint>>& outlines) {
                const qorhost::ArtId id = d.newArt(qorhost::ArtKind::CompoundPath, qorhost::PaintOrder::Above,
                                                   qorhost::kNoArt);
                std::vector<Art> members;
                for (const auto& o : outlines)
                    members.emplace_back(d.newPath(o, true, qorhost::PaintOrder::InsideOnBottom, id));
                hdi::core::PathStyle st = hdi::core::PathStyle::standard();
                st.fill.evenOdd = true;
                st.fill.color = hdi::core::ArtColor::fromGray(0.3);
                d.setStyle(id, st);
                return std::pair{id, members};
            };
            const auto circle = [](ArtboardPoint c, double r) {
                return qorhost::ellipseSegments({c.x - r, c.y - r, c.x + r, c.y + r});
            };
            auto [p, pm] = compound({qorhost::rectangleSegments({40, 60, 280, 140}), circle(hc, hr)});
            auto [b, bm] = compound({circle(bc, br), circle(bc, 15)});
            plate = p;
            boss = b;
            outline = pm[0];
            hole = pm[1];
            bossRim = bm[0];
            d.deselectAll();
        });
    }
    double rise() const { return std::asin((br - hr) / hc.distanceTo(bc)) * 180 / M_PI; }
    // Each compound path as it was made: its members, closed, with their anchors.
    std::vector<std::vector<ArtboardPoint>> shapeOf(qorhost::ArtId compound) {
        std::vector<std::vector<ArtboardPoint>> out;
        for (qorhost::ArtId m : doc().children(compound)) {
            EXPECT_TRUE(Art(m).path().isClosed());
            out.push_back(anchors(Art(m)));
        }
        return out;
    }
};

// Pressed on the hole's rim, where the plate is filled all round it: the line leaves the hole along its
// tangent and is released on the boss's rim, or on a plain circle where the boss stood.
TEST_F(CompoundToolsTest, ATangentLineFromAHolesRimIsArtOfItsOwnAboveTheCompound) {
    struct Case {
        const char* what;
        bool concatenate, plainEnd;
    };
    const Case cases[] = {
        {"concatenate off", false, false},
        {"concatenate on: both compound paths stay whole", true, false},
        {"concatenate on, a plain disc at the end: the line welded into it", true, true},
    };
    const auto plateShape = shapeOf(plate);
    const auto plateStyle = *doc().style(plate);
    hdi::core::PathStyle discStyle = hdi::core::PathStyle::standard();
    discStyle.fill.color = hdi::core::ArtColor::fromRGB(1, 0.9, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.plainEnd) {
            host().runEvent([&] {
                doc().dispose(boss);
                bossRim = Art::newEllipse(bc, 2 * br, 2 * br);
                bossRim.path().setStyle(discStyle);
            });
        }
        const auto bossShape = c.plainEnd ? std::vector<std::vector<ArtboardPoint>>{} : shapeOf(boss);
        gGlobals.autoConcatLines = c.concatenate;
        select(P::kTangentTool);
        // Pressed away from the hole's anchors, Alt sliding the start round to the tangent point.
        drag(polar(hc, hr, 135), polar(bc, br, 90 + rise() + 1), 5, kAlt);

        Art drawn = named(c.plainEnd ? "Qor Path" : "Qor Tangent Line");
        ASSERT_FALSE(drawn.isEmpty());
        EXPECT_TRUE(drawn.isSelected());
        EXPECT_EQ(doc().parent(drawn.id()), doc().currentLayer());
        EXPECT_EQ(doc().previousSibling(plate), drawn.id()) << "just above the plate";
        const auto pts = anchors(drawn);
        ASSERT_GE(pts.size(), 2u);
        const ArtboardPoint p = pts[0], q = pts[1];
        // Tangent to the hole and to the boss's rim, touching both.
        EXPECT_NEAR(p.distanceTo(hc), hr, hr * 4e-4);
        EXPECT_NEAR(q.distanceTo(bc), br, br * 4e-4);
        EXPECT_NEAR(distanceToLine(hc, p, q), hr, hr * 4e-4);
        EXPECT_NEAR(distanceToLine(bc, p, q), br, br * 4e-4);
        // The plate keeps its outlines and its look.
        EXPECT_EQ(shapeOf(plate), plateShape);
        EXPECT_EQ(*doc().style(plate), plateStyle);
        if (c.plainEnd) {
            // The line is welded into the disc, which keeps its paint: round it from the tangent point back to it.
            EXPECT_EQ(drawn, bossRim);
            EXPECT_EQ(drawn.path().style(), discStyle);
            ASSERT_EQ(pts.size(), 7u);
            expectNear(pts.back(), q, 1e-9, "round the circle");
            EXPECT_TRUE(named("Qor Tangent Line").isEmpty());
        } else {
            EXPECT_EQ(anchors(drawn).size(), 2u);
            EXPECT_EQ(shapeOf(boss), bossShape);
        }
        host().runEvent([&] { drawn.dispose(); });
    }
}

// A live object's drawn outline is rebuilt with the object: the line from it is placed above the object
// and the outline is not cut into it, whether or not auto-concatenate is on.
TEST_F(CompoundToolsTest, ATangentLineFromALiveObjectsOutlineLiesAboveTheObject) {
    qorhost::ArtId object = qorhost::kNoArt;
    host().runEvent([&] {
        doc().dispose(plate);
        object = doc().newPluginArt("", qorhost::PaintOrder::Above, qorhost::kNoArt);
        doc().newPath(qorhost::ellipseSegments({hc.x - hr, hc.y - hr, hc.x + hr, hc.y + hr}), true,
                      qorhost::PaintOrder::InsideOnTop, doc().resultGroup(object));
    });
    const auto drawn = [&] { return anchors(Art(doc().children(doc().resultGroup(object)).front())); };
    const auto before = drawn();
    for (bool concatenate : {false, true}) {
        SCOPED_TRACE(concatenate);
        gGlobals.autoConcatLines = concatenate;
        select(P::kTangentTool);
        drag(polar(hc, hr, 135), polar(bc, br, 90 + rise() + 1), 5, kAlt);
        const Art line = named("Qor Tangent Line");
        ASSERT_FALSE(line.isEmpty());
        EXPECT_EQ(doc().previousSibling(object), line.id());
        EXPECT_EQ(doc().children(doc().resultGroup(object)).size(), 1u);
        EXPECT_EQ(drawn(), before);
        host().runEvent([&] { Art(line).dispose(); });
    }
}

// The Line tool and the Qor tool's common point snap to a hole's anchor and the Arc tool leaves along the
// hole's tangent, where the plate is filled round the pressed point.
TEST_F(CompoundToolsTest, TheLineArcAndQorToolsFindTheHoleInsideTheFill) {
    gGlobals.autoConcatLines = false;
    select(P::kLineTool);
    const ArtboardPoint anchor{hc.x + hr, hc.y};  // the hole's right anchor
    drag(anchor + ArtboardPoint{1.5, -1}, {anchor.x + 100, anchor.y}, 5);
    const Art line = named("Qor Line");
    ASSERT_FALSE(line.isEmpty());
    expectNear(anchors(line).front(), anchor, 1e-9, "snapped to the hole's anchor");

    select(P::kArcTool);
    plugin().faceCode = 1;
    const ArtboardPoint press = polar(hc, hr, 120);
    drag(press, {200, 40}, 10);
    const Art arc = named("Qor Arc");
    ASSERT_FALSE(arc.isEmpty());
    expectNear(anchors(arc).front(), press, 0.01, "starts on the rim");
    const double off = degreesApart(arc.path().bezier(0).tangentAt(0), Angle::degrees(30));
    EXPECT_LT(std::min(off, 180 - off), 0.1) << "along the hole's tangent (a bezier circle strays a little)";

    select(P::kQorTool);
    session.ui().onDialog("Define a Common Point", [](qorhost::Interface& u, QorHandle d) {
        u.click(u.find(d, "Axonometric"));
    }, true);
    gesture({anchor + ArtboardPoint{-1, 1.5}});
    EXPECT_EQ(gGlobals.commonQorPt, anchor);
}

// ---- Arc tool -------------------------------------------------------------------------------------------

TEST_F(LineToolsTest, OnEachFaceTheArcEndsUnderTheCursorAndStartsAlongTheFacesAxis) {
    struct Case {
        std::int32_t face;
        double axis;  // the direction an arc starts in from empty canvas, turned toward the cursor
    };
    const qor::Projection& v = gGlobals.currentProjection;
    const Case cases[] = {{1, v.zAxis.asDegrees()}, {4, v.xAxis.asDegrees()}, {7, v.zAxis.asDegrees()}};
    gGlobals.autoConcatLines = false;
    for (const Case& c : cases) {
        for (Art a : paths()) host().runEvent([&] { a.dispose(); });
        select(P::kArcTool);
        plugin().faceCode = c.face;
        const ArtboardPoint s{300, 300}, cursor{370, 250};
        drag(s, cursor, 10);
        const Art arc = named("Qor Arc");
        ASSERT_FALSE(arc.isEmpty()) << c.face;
        EXPECT_TRUE(arc.isSelected());
        const auto pts = anchors(arc);
        expectNear(pts.front(), s, 1e-6, "start");
        expectNear(pts.back(), cursor, 1e-6, "end under the cursor, face " + std::to_string(c.face));
        Angle axis = Angle::degrees(c.axis);
        if (degreesApart(axis, s.angleTo(cursor)) > 90) axis += Angle::degrees(180);
        EXPECT_LT(degreesApart(arc.path().bezier(0).tangentAt(0), axis), 1e-6) << c.face;
        EXPECT_EQ(host().undoHistory()->undoText(), "Undo Qor Arc");
    }
    EXPECT_TRUE(session.recordedActions().empty());
}

TEST_F(LineToolsTest, AnArcContinuesAPathEndTangentiallyAndJoinsIt) {
    const ArtboardPoint a{100, 300}, b{200, 260};
    for (bool join : {false, true}) {
        for (Art x : paths()) host().runEvent([&] { x.dispose(); });
        gGlobals.autoConcatLines = join;
        // The path arrives at b heading 20 degrees.
        const Art path = polyline({ArtboardSegPoint(a, a, polar(a, 30, 70), true),
                                   ArtboardSegPoint(b, polar(b, -30, 20), b, true)});
        select(P::kArcTool);
        plugin().faceCode = 1;
        drag(b, {300, 300}, 10);
        const Angle arrives = Angle::degrees(20);
        if (!join) {
            const Art arc = named("Qor Arc");
            ASSERT_FALSE(arc.isEmpty());
            expectNear(anchors(arc).front(), b, 1e-9, "starts on the end");
            EXPECT_LT(degreesApart(arc.path().bezier(0).tangentAt(0), arrives), 1e-6);
            EXPECT_EQ(paths().size(), 2u);
        } else {
            ASSERT_EQ(paths().size(), 1u);
            EXPECT_EQ(path.name(), "Qor Path");
            EXPECT_TRUE(path.isSelected());
            const Art::Path p = path.path();
            ASSERT_GE(p.bezierCount(), 2);
            EXPECT_LT(degreesApart(p.bezier(0).tangentAt(1), arrives), 1e-6);
            EXPECT_LT(degreesApart(p.bezier(1).tangentAt(0), arrives), 1e-6);
            expectNear(anchors(path)[1], b, 1e-9, "junction");
        }
    }
}

// A few drag events that stay within the click distance are a click; a drag is a drag however few events
// it brought (a quick flick may bring one, at its far end), and makes the arc the same drag would with many.
TEST_F(LineToolsTest, SmallDragEventsAreAClickAndModifiersAtTheReleaseLeaveNoArc) {
    select(P::kArcTool);
    plugin().faceCode = 1;
    int shown = 0;
    session.ui().onDialog("Create Arc", [&](qorhost::Interface& in, QorHandle dlg) {
        ++shown;
        in.pressCancel(dlg);
    });
    gesture({{300, 300}, {303, 298}, {297, 302}, {302.5, 303}, {298, 297}, {300, 300}});
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(paths().empty());
    std::vector<std::vector<ArtboardPoint>> arcs;
    for (int events : {10, 1, 3, 7}) {
        drag({300, 300}, {400, 250}, events);
        EXPECT_EQ(shown, 1) << events;
        ASSERT_EQ(paths().size(), 1u) << events;
        arcs.push_back(anchors(paths().front()));
        if (events != 7) host().runEvent([&] { paths().front().dispose(); });
    }
    for (std::size_t i = 1; i < arcs.size(); ++i) {
        ASSERT_EQ(arcs[i].size(), arcs[0].size());
        for (std::size_t k = 0; k < arcs[0].size(); ++k) expectNear(arcs[i][k], arcs[0][k], 1e-9, "same arc");
    }

    // Alt held to the end: no arc, and the radius is fixed at the flat cursor distance for later arcs. While
    // the button is down the guides show: two circles and the start direction. The arc of the earlier gesture
    // is left as it was.
    Art earlier = paths().front();
    host().runEvent([&] { earlier.deselect(); });
    session.mouseDown({300, 300}, kAlt);
    for (int i = 1; i <= 10; ++i) session.dragTo(ArtboardPoint{300, 300} + ArtboardPoint{10.0 * i, -5.0 * i}, kAlt);
    EXPECT_EQ(paths().size(), 4u);
    session.mouseUp({400, 250}, kAlt);
    ASSERT_EQ(paths().size(), 1u);
    EXPECT_FALSE(earlier.isSelected());
    host().runEvent([&] { earlier.dispose(); });
    const double w = qor::projectPoint({400, 250}, {300, 300}, 4, gGlobals.currentProjection).distanceTo({300, 300});
    EXPECT_NEAR(plugin().operationParams.arcRadius, w, 1e-9);
    drag({300, 300}, {400, 250}, 10, kCtrl);
    EXPECT_TRUE(paths().empty());
}

// A gesture that makes no arc leaves none of its preview on the canvas (guide lines, face cube, the readout of the
// arc it showed): released with Alt or Ctrl held after the preview showed an arc, or brought back to its start and
// its Create Arc dialog cancelled. One that made an arc leaves its readout only.
TEST_F(LineToolsTest, AGestureLeavesNoArcPreviewBehind) {
    struct Case {
        const char* what;
        std::uint32_t lastKeys;  // held at the last drag event and the release
        bool backToStart;
        bool made;
    };
    const Case cases[] = {
        {"Alt at the release", kAlt, false, false},
        {"Ctrl at the release", kCtrl, false, false},
        {"back to the start, dialog cancelled", 0, true, false},
        {"an arc", 0, false, true},
    };
    session.ui().onDialog("Create Arc", [](qorhost::Interface& in, QorHandle dlg) { in.pressCancel(dlg); });
    gGlobals.autoConcatLines = false;
    select(P::kArcTool);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Art x : paths()) host().runEvent([&] { x.dispose(); });
        plugin().faceCode = 1;
        const ArtboardPoint s{300, 300};
        session.mouseDown(s);
        for (int i = 1; i <= 10; ++i) session.dragTo(s + ArtboardPoint{8.0 * i, -4.0 * i});
        const ArtboardPoint last = c.backToStart ? s : s + ArtboardPoint{84, -42};
        session.dragTo(last, c.lastKeys);
        session.mouseUp(last, c.lastKeys);
        EXPECT_EQ(paths().size(), c.made ? 1u : 0u);
        const auto ops = draw();
        EXPECT_TRUE(opsOf(ops, qorhost::DrawOp::Line).empty()) << "construction lines left";
        EXPECT_TRUE(opsOf(ops, qorhost::DrawOp::Image).empty()) << "face cube left";
        // The readout tells the arc made, and no arc that was not.
        bool readout = false;
        for (const qorhost::DrawOp& op : opsOf(ops, qorhost::DrawOp::Text))
            readout = readout || op.text.find("Extent: ") != std::string::npos;
        EXPECT_EQ(readout, c.made);
    }
}

// With Shift the arc turns through a multiple of 45 degrees in the face's flat drawing: the one nearest the
// turn that would reach the cursor, which is twice the angle between the start direction and the chord to the
// cursor. A turn that comes to 0 draws nothing (the host's arc from a point to itself is a whole circle).
TEST_F(LineToolsTest, ShiftStepsTheFlatTurnBy45AndATurnOfNothingDrawsNoArc) {
    const ArtboardPoint s{100, 300};
    const qor::Projection v = gGlobals.currentProjection;
    const auto flat = *qor::exactFlattenTransform(v, 10);
    const auto flatten = [&](ArtboardPoint p) { return qor::applyPlaneTransform(p, s, flat); };
    gGlobals.autoConcatLines = false;
    for (ArtboardPoint cursor : {ArtboardPoint{180, 240}, ArtboardPoint{180, 200}, ArtboardPoint{120, 180}}) {
        SCOPED_TRACE(cursor.x + cursor.y / 1000);
        for (Art x : paths()) host().runEvent([&] { x.dispose(); });
        select(P::kArcTool);
        plugin().faceCode = 1;
        // On empty canvas the arc starts along the Z axis, turned toward the cursor side.
        const ArtboardPoint c = flatten(cursor);
        Angle start = s.angleTo(flatten(s.moved(100, v.zAxis)));
        if (degreesApart(start, s.angleTo(c)) > 90) start += Angle::degrees(180);
        const double reach = 2 * degreesApart(start, s.angleTo(c));
        const double want = std::round(reach / 45) * 45;
        std::vector<ArtboardPoint> path{s};
        for (int i = 1; i <= 10; ++i) path.push_back(s + (cursor - s) * (i / 10.0));
        session.mouseDown(s, kShift);
        for (std::size_t i = 1; i < path.size(); ++i) session.dragTo(path[i], kShift);
        const std::string hint = plugin().toolFrame.hintText;
        session.mouseUp(cursor, kShift);
        const Art arc = named("Qor Arc");
        if (want == 0) {
            EXPECT_TRUE(paths().empty()) << "reach " << reach;
            EXPECT_EQ(hint, "Drag to draw an arc");
            continue;
        }
        ASSERT_FALSE(arc.isEmpty()) << "reach " << reach;
        EXPECT_EQ(hint.rfind("Extent: " + qor::formatNumber(want, 5, 1e-4) + "\n", 0), 0u) << hint;
        const Art::Path p = arc.path();
        const hdi::core::Bezier first = p.bezier(0), last = p.bezier(p.bezierCount() - 1);
        const Angle leaves = flatten(first.p0).angleTo(flatten(first.p1));
        const Angle arrives = flatten(last.p2).angleTo(flatten(last.p3));
        EXPECT_LT(degreesApart(leaves, start), 1e-6);
        EXPECT_NEAR(degreesApart(leaves, arrives), want, 1e-6);
    }
}

// ---- Create Arc dialog ------------------------------------------------------------------------------------

TEST_F(LineToolsTest, CreateArcDialogMakesTheTypedArcOnTheFaceEitherWay) {
    select(P::kArcTool);
    plugin().faceCode = 1;
    const ArtboardPoint click{300, 300};
    const qor::Projection v = gGlobals.currentProjection;
    for (bool clockwise : {false, true}) {
        for (Art x : paths()) host().runEvent([&] { x.dispose(); });
        std::string start, extent, radius;
        bool counter = false;
        session.ui().onDialog("Create Arc", [&](qorhost::Interface& in, QorHandle dlg) {
            const qor::ArcDialog& d = plugin().arcDialog;
            start = d[qor::arcdlg::StartField].text();
            extent = d[qor::arcdlg::ExtentField].text();
            radius = d[qor::arcdlg::RadiusField].text();
            counter = qor::as<hdi::core::RadioButton>(d[qor::arcdlg::Counterclockwise]).checked();
            if (clockwise) in.click(d[qor::arcdlg::Clockwise].handle());
            in.pressOK(dlg);
        }, true);
        gesture({click});
        EXPECT_EQ(start, "0");
        EXPECT_EQ(extent, "90");
        // The radius follows the cursor until a dialog fixes it; then the field shows the fixed one.
        EXPECT_EQ(radius, clockwise ? "72 pt" : "1 in");
        EXPECT_TRUE(counter);
        const Art arc = named("Qor Arc");
        ASSERT_FALSE(arc.isEmpty());
        EXPECT_TRUE(arc.isSelected());
        // Flattened back onto the right face: a quarter circle of 72 pt from the click, heading along the flat
        // x axis and turning left (up the screen) or right.
        const auto back = *qor::exactFlattenTransform(v, 10);
        const auto pts = anchors(arc);
        expectNear(qor::applyPlaneTransform(pts.front(), click, back), click, 1e-9, "start");
        const ArtboardPoint end = qor::applyPlaneTransform(pts.back(), click, back);
        expectNear(end, click + ArtboardPoint{72, clockwise ? 72.0 : -72.0}, 1e-6, clockwise ? "clockwise" : "ccw");
        EXPECT_EQ(host().undoHistory()->undoText(), "Undo Qor Arc");
    }
    EXPECT_DOUBLE_EQ(plugin().operationParams.arcRadius, 72);
    EXPECT_TRUE(session.recordedActions().empty());

    // An extent of 0 makes nothing; a radius of 0 makes nothing and lets the radius follow the cursor again. Each is
    // told, and leaves no undo step.
    struct Zero {
        const char* field;
        const char* told;
    };
    for (const Zero& z : {Zero{"extent", "The arc extent is too close to 0 or to a whole turn to make an arc."},
                          Zero{"radius", "The radius must be greater than 0 pt to make an arc; with 0 the Arc tool's "
                                         "drag sets the radius again."}}) {
        for (Art x : paths()) host().runEvent([&] { x.dispose(); });
        session.ui().onDialog("Create Arc", [&](qorhost::Interface& in, QorHandle dlg) {
            const qor::ArcDialog& d = plugin().arcDialog;
            in.setText(d[std::string(z.field) == "extent" ? qor::arcdlg::ExtentField : qor::arcdlg::RadiusField].handle(), "0");
            in.pressOK(dlg);
        }, true);
        const std::size_t alerts = session.alerts().size();
        const std::string undo = host().undoHistory()->undoText();
        gesture({click});
        EXPECT_TRUE(paths().empty()) << z.field;
        ASSERT_EQ(session.alerts().size(), alerts + 1) << z.field;
        EXPECT_EQ(session.alerts().back().text, z.told);
        EXPECT_EQ(host().undoHistory()->undoText(), undo) << z.field;
    }
    EXPECT_DOUBLE_EQ(plugin().operationParams.arcRadius, 0);

    // A field that holds no number, a negative radius, or an extent of a whole turn or more either way: a
    // message, nothing made, no undo step named, the stored values kept. A locked layer makes no arc either.
    struct Bad {
        std::size_t row;
        const char* text;
        bool lockLayer;
        const char* alert;
    };
    const char* const invalid = "Please enter a valid start angle, arc extent and radius.";
    // A number out of a field's range gets that field's range message.
    const char* const extent = "The arc extent must be greater than -360\xC2\xB0 and less than 360\xC2\xB0.";
    const char* const radius = "The radius must be between 0 pt and 1000000 pt.";
    for (const Bad& b : {Bad{qor::arcdlg::ExtentField, "wide", false, invalid},
                         Bad{qor::arcdlg::RadiusField, "-36", false, radius},
                         Bad{qor::arcdlg::ExtentField, "360", false, extent},
                         Bad{qor::arcdlg::ExtentField, "-360", false, extent},
                         Bad{qor::arcdlg::ExtentField, "359.999999", false, extent},  // shown as 360
                         Bad{qor::arcdlg::ExtentField, "720", false, extent},
                         Bad{qor::arcdlg::ExtentField, "1e6", false, extent},
                         Bad{qor::arcdlg::RadiusField, "2000000", false, radius},
                         Bad{qor::arcdlg::StartField, "1e300", false,
                             "The start angle must be between -3600\xC2\xB0 and 3600\xC2\xB0."},
                         // Text left over after an angle's number.
                         Bad{qor::arcdlg::StartField, "30 qq", false, invalid},
                         Bad{qor::arcdlg::StartField, "1.2.3", false, invalid},
                         Bad{qor::arcdlg::ExtentField, "45 pt10", false, invalid},
                         Bad{qor::arcdlg::ExtentField, "45\xC2\xB0\xC2\xB0", false, invalid},
                         Bad{qor::arcdlg::ExtentField, "45", true,
                             "Cannot create art \xE2\x80\x94 perhaps the current layer is locked."}}) {
        SCOPED_TRACE(b.text);
        session.ui().onDialog("Create Arc", [&](qorhost::Interface& in, QorHandle dlg) {
            const qor::ArcDialog& d = plugin().arcDialog;
            in.setText(d[qor::arcdlg::RadiusField].handle(), "20");
            in.setText(d[qor::arcdlg::ExtentField].handle(), "90");
            in.setText(d[b.row].handle(), b.text);
            in.pressOK(dlg);
        }, true);
        const std::size_t alerts = session.alerts().size();
        const std::string undo = host().undoHistory()->undoText();
        plugin().operationParams.arcExtent = 90;
        ASSERT_TRUE(doc().setLocked(doc().currentLayer(), b.lockLayer));
        gesture({click});
        ASSERT_TRUE(doc().setLocked(doc().currentLayer(), false));
        EXPECT_TRUE(paths().empty());
        ASSERT_EQ(session.alerts().size(), alerts + 1);
        EXPECT_EQ(session.alerts().back().text, b.alert);
        EXPECT_EQ(host().undoHistory()->undoText(), undo);
        if (!b.lockLayer) {
            EXPECT_DOUBLE_EQ(plugin().operationParams.arcExtent, 90);
        }
    }
    // Just short of a whole turn is an arc.
    session.ui().onDialog("Create Arc", [&](qorhost::Interface& in, QorHandle dlg) {
        in.setText(plugin().arcDialog[qor::arcdlg::ExtentField].handle(), "-359");
        in.pressOK(dlg);
    }, true);
    gesture({click});
    EXPECT_FALSE(named("Qor Arc").isEmpty());
    // The degree sign, and a number with an exponent, read as the angle.
    session.ui().onDialog("Create Arc", [&](qorhost::Interface& in, QorHandle dlg) {
        in.setText(plugin().arcDialog[qor::arcdlg::StartField].handle(), "1.5e1\xC2\xB0");
        in.setText(plugin().arcDialog[qor::arcdlg::ExtentField].handle(), " 4,5e1 \xC2\xB0");
        in.pressOK(dlg);
    }, true);
    gesture({click});
    EXPECT_DOUBLE_EQ(plugin().operationParams.arcStartAngle, 15);
    EXPECT_DOUBLE_EQ(plugin().operationParams.arcExtent, 45);
}

// A half circle is an arc either way round: flattened back onto the right face it runs from the click to the
// point two radii away across the start direction, through the point one radius along it and one across.
// An extent that leaves the arc's end on its start is refused with that reason, not with the locked layer's.
TEST_F(LineToolsTest, CreateArcMakesHalfCirclesBothWaysAndTellsWhyItRefuses) {
    select(P::kArcTool);
    plugin().faceCode = 1;
    const ArtboardPoint click{300, 300};
    const auto back = *qor::exactFlattenTransform(gGlobals.currentProjection, 10);
    const auto clear = [&] {
        for (Art x : paths()) host().runEvent([&] { x.dispose(); });
    };
    const auto run = [&](const char* extent, bool clockwise) {
        session.ui().onDialog("Create Arc", [&](qorhost::Interface& in, QorHandle dlg) {
            const qor::ArcDialog& d = plugin().arcDialog;
            in.setText(d[qor::arcdlg::StartField].handle(), "0");
            in.setText(d[qor::arcdlg::ExtentField].handle(), extent);
            in.setText(d[qor::arcdlg::RadiusField].handle(), "50 pt");
            in.click(d[clockwise ? qor::arcdlg::Clockwise : qor::arcdlg::Counterclockwise].handle());
            in.pressOK(dlg);
        }, true);
        gesture({click});
    };
    for (bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        clear();
        const std::size_t alerts = session.alerts().size();
        run("180", clockwise);
        EXPECT_EQ(session.alerts().size(), alerts);
        const Art arc = named("Qor Arc");
        ASSERT_FALSE(arc.isEmpty());
        EXPECT_EQ(host().undoHistory()->undoText(), "Undo Qor Arc");
        const double side = clockwise ? 1 : -1;  // down the flat drawing, or up
        const auto pts = anchors(arc);
        expectNear(qor::applyPlaneTransform(pts.front(), click, back), click, 1e-9, "start");
        expectNear(qor::applyPlaneTransform(pts.back(), click, back), click + ArtboardPoint{0, 100 * side}, 1e-6, "end");
        const Art::Path p = arc.path();
        const ArtboardPoint centre = click + ArtboardPoint{0, 50 * side};
        bool passesAhead = false;
        for (int i = 0; i < p.bezierCount(); ++i)
            for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
                const ArtboardPoint f = qor::applyPlaneTransform(p.bezier(i).pointAt(t), click, back);
                EXPECT_NEAR(f.distanceTo(centre), 50, 0.05) << i << " " << t;
                passesAhead = passesAhead || f.distanceTo(click + ArtboardPoint{50, 50 * side}) < 1e-6;
            }
        EXPECT_TRUE(passesAhead) << "the half circle runs ahead of the start, not behind it";
    }
    // An extent the field shows as 0 is 0, which makes no arc and is told as a typed 0 is; one it shows as a whole
    // turn is beyond its range.
    const char* const none = "The arc extent is too close to 0 or to a whole turn to make an arc.";
    const struct {
        const char* extent;
        std::string alert;
    } refused[] = {
        {"1e-10", none},
        {"-1e-10", none},
        {"359.9999999999", "The arc extent must be greater than -360\xC2\xB0 and less than 360\xC2\xB0."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.extent);
        clear();
        const std::size_t alerts = session.alerts().size();
        const std::string undo = host().undoHistory()->undoText();
        run(r.extent, true);
        EXPECT_TRUE(paths().empty());
        ASSERT_EQ(session.alerts().size(), alerts + (r.alert.empty() ? 0 : 1));
        if (!r.alert.empty()) {
            EXPECT_EQ(session.alerts().back().text, r.alert);
        }
        EXPECT_EQ(host().undoHistory()->undoText(), undo);
    }
}

// The radius field reads what a user types, feet and inches written with a "-" included: the arc's radius
// in points, flattened back onto the face.
TEST_F(LineToolsTest, CreateArcReadsTheRadiusAsTyped) {
    select(P::kArcTool);
    plugin().faceCode = 1;
    const ArtboardPoint click{300, 300};
    const auto back = *qor::exactFlattenTransform(gGlobals.currentProjection, 10);
    const struct {
        const char* text;
        double points;
    } cases[] = {{"1'-6\"", 1296}, {"1ft-6in", 1296}, {"0'-6 1/2\"", 468}, {"1 1/2in", 108}, {"2in - 6pt", 138},
                 {"3/4\"", 54}, {"10mm", 28.346456692913385}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (Art x : paths()) host().runEvent([&] { x.dispose(); });
        session.ui().onDialog("Create Arc", [&](qorhost::Interface& in, QorHandle dlg) {
            const qor::ArcDialog& d = plugin().arcDialog;
            in.setText(d[qor::arcdlg::StartField].handle(), "0");
            in.setText(d[qor::arcdlg::ExtentField].handle(), "90");
            in.setText(d[qor::arcdlg::RadiusField].handle(), c.text);
            in.pressOK(dlg);
        }, true);
        gesture({click});
        const Art arc = named("Qor Arc");
        ASSERT_FALSE(arc.isEmpty());
        const ArtboardPoint end = qor::applyPlaneTransform(anchors(arc).back(), click, back);
        expectNear(end, click + ArtboardPoint{c.points, -c.points}, 1e-6, "quarter circle's end");
        EXPECT_NEAR(plugin().operationParams.arcRadius, c.points, 1e-9);
    }
}

TEST_F(LineToolsTest, ClickingOnAPathStartsTheDialogAlongItsFlatTangent) {
    select(P::kArcTool);
    plugin().faceCode = 1;
    const ArtboardPoint a{100, 300}, b = polar(a, 80, 30);
    polyline(std::vector<ArtboardPoint>{a, b});
    std::string start;
    session.ui().onDialog("Create Arc", [&](qorhost::Interface& in, QorHandle dlg) {
        start = plugin().arcDialog[qor::arcdlg::StartField].text();
        in.pressCancel(dlg);
    }, true);
    gesture({b});
    const ArtboardPoint flat =
        qor::applyPlaneTransform(polar(b, 100, 30), b, *qor::exactFlattenTransform(gGlobals.currentProjection, 10));
    EXPECT_NEAR(std::stod(start), b.angleTo(flat).asDegrees(), 1e-4) << start;

    // OK: the arc leaves the path's end along it and, with auto-concatenate on, joins it.
    gGlobals.autoConcatLines = true;
    session.ui().onDialog("Create Arc", [&](qorhost::Interface& in, QorHandle dlg) { in.pressOK(dlg); }, true);
    gesture({b});
    const std::vector<Art> all = paths();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].name(), "Qor Path");
    EXPECT_TRUE(all[0].isSelected());
    const Art::Path p = all[0].path();
    ASSERT_GE(p.bezierCount(), 2);
    EXPECT_LT(degreesApart(p.bezier(1).tangentAt(0), Angle::degrees(30)), 1e-6);
}

}  // namespace toolstest

namespace toolstest {

// Two humps of one path: a line across both tops closes off the region under it.
TEST_F(LineToolsTest, ALineBetweenTwoTangentPointsOfOnePathClosesTheRegionBetweenThem) {
    using S = ArtboardSegPoint;
    const ArtboardPoint top1{150, 250}, valley{200, 290}, top2{250, 250};
    const S hump1(top1, {110, 250}, {175, 250}), dip(valley, {180, 290}, {220, 290}), hump2(top2, {225, 250}, {290, 250});
    struct Case {
        const char* what;
        std::vector<S> segs;
        bool closed;
        std::vector<std::size_t> restAnchors;  // the other pieces, by anchor count
    };
    const Case cases[] = {
        {"open", {S({60, 300}), hump1, dip, hump2, S({340, 300})}, false, {2, 2}},
        // Closed: opened at the first top, the part after the second top runs round to it again.
        {"closed", {S({60, 320}), hump1, dip, hump2, S({340, 320}), S({200, 360})}, true, {5}},
    };
    gGlobals.autoConcatLines = true;
    for (const Case& c : cases) {
        for (Art x : paths()) host().runEvent([&] { x.dispose(); });
        polyline(c.segs, c.closed);
        select(P::kTangentTool);
        // Pressed short of the first top, Alt sliding the start, released past the second: both ends slide
        // to the tops.
        drag({146, 250.2}, {255, 250.3}, 5, kAlt);
        const std::vector<Art> all = paths();
        Art middle;
        std::vector<std::size_t> rest;
        for (const Art& a : all) {
            EXPECT_EQ(a.name().rfind("Qor Path", 0), 0u) << c.what << " " << a.name();
            if (a.path().isClosed()) middle = a;
            else rest.push_back(a.path().segmentCount());
        }
        ASSERT_FALSE(middle.isEmpty()) << c.what;
        EXPECT_TRUE(middle.isSelected()) << c.what;
        EXPECT_EQ(rest, c.restAnchors) << c.what;
        const auto segs = middle.path().segPoints();
        ASSERT_EQ(segs.size(), 3u) << c.what;
        expectNear(segs[0].p, top1, 1e-3, c.what);
        expectNear(segs[1].p, valley, 1e-9, c.what);
        expectNear(segs[2].p, top2, 1e-3, c.what);
        // The closing segment is the straight tangent line.
        EXPECT_EQ(segs[0].in, segs[0].p) << c.what;
        EXPECT_EQ(segs[2].out, segs[2].p) << c.what;
        EXPECT_TRUE(named("Qor Tangent Line").isEmpty()) << c.what;
    }
}

}  // namespace toolstest
