// The Scale, Rotate and Shear tools: the arithmetic of a drag in a face's flat space, and gestures driven
// through the host checked against geometry worked out from the projection itself.

#include "tools_fixture.h"

#include "core/host_actions.h"
#include "geometry/plane_transform.h"
#include "geometry/projection_trig.h"
#include "tools/tool_frame_state.h"
#include "tools/transform_tools.h"
#include "ui/axis_dialogs.h"

#include "platform/framework/art.h"
#include "platform/host/ui/interface.h"

#include <cmath>
#include <optional>

namespace toolstest {

using hdi::core::Angle;
using hdi::core::ArtboardPoint;
using P = qor::Plugin;

TEST(TransformToolArithmetic, ScaleFactorsAreOneWhereAnAxisGivesNothing) {
    struct Case {
        ArtboardPoint s, c;
        double h, v;
    };
    const ArtboardPoint a{0, 0};
    const Case cases[] = {
        {{10, 10}, {20, 5}, 2, 0.5},
        {{10, 10}, {0, 30}, 1, 3},     // ends on the anchor's x: horizontal stays 1, not 0
        {{10, 0}, {30, 12}, 3, 1},     // starts on the anchor's y: vertical stays 1
        {{10, 10}, {-20, -10}, 2, 1},  // across the anchor: no mirror
    };
    for (const Case& c : cases) {
        const qor::ScaleFactors f = qor::scaleFactorsFor(a, c.s, c.c);
        EXPECT_DOUBLE_EQ(f.h, c.h) << c.c.x;
        EXPECT_DOUBLE_EQ(f.v, c.v) << c.c.x;
    }
}

TEST(TransformToolArithmetic, ScaleConstraintByFaceAndShift) {
    const ArtboardPoint a{0, 0};
    const ArtboardPoint twoDegreesOff = a.moved(50, Angle::degrees(2));
    struct Case {
        std::int32_t face;
        ArtboardPoint s, c;
        bool shift;
        std::int32_t want;
    };
    const Case cases[] = {
        {1, twoDegreesOff, {90, 40}, false, 2},  // right face: 2 degrees off horizontal snaps
        {4, twoDegreesOff, {90, 40}, false, 4},  // left face: the same start scales both ways
        {4, {50, 0}, {90, 40}, false, 5},
        {4, {0, -50}, {90, 40}, false, 6},
        {7, {50, 0}, {90, 40}, false, 9},        // top: horizontal is "Scale Z"
        {7, {0, 50}, {90, 40}, false, 8},
        {7, {30, 30}, {80, 35}, true, 9},        // Shift, a horizontal drag on the top face
        {1, {30, 30}, {35, 80}, true, 3},
        {5, {30, 30}, {31, 31}, false, 5},       // no constraint: the code stays
    };
    for (const Case& c : cases) EXPECT_EQ(qor::constrainedScaleFace(c.face, a, c.s, c.c, c.shift), c.want) << c.face;
}

TEST(TransformToolArithmetic, ShiftStepsHalfwayAwayFromZero) {
    const double cases[][2] = {{22.4, 15}, {22.5, 30}, {-22.5, -30}, {8, 15}, {7, 0}, {-7.5, -15}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(qor::roundAwayFromZero(c[0], 15), c[1]) << c[0];
    EXPECT_EQ(qor::foldedRotation(-340), 20);
    EXPECT_EQ(qor::foldedRotation(180), 180);
    EXPECT_EQ(qor::foldedRotation(-180), 180);
    EXPECT_EQ(qor::foldedRotation(725), 5);
}

TEST(TransformToolArithmetic, ShearPivotAxisAndAmount) {
    const ArtboardPoint a{0, 0};
    // Horizontal: pivot (S.x, A.y) under S; moving S sideways by its height leans 45 degrees.
    qor::ShearDrag h = qor::shearFor(a, {10, -20}, {30, -20}, false);
    EXPECT_EQ(h.axis, 0);
    EXPECT_NEAR(h.amount, 45, 1e-9);
    qor::ShearDrag v = qor::shearFor(a, {20, 10}, {20, 30}, true);
    EXPECT_EQ(v.axis, 270);
    EXPECT_NEAR(std::fabs(v.amount), 45, 1e-9);
    EXPECT_EQ(qor::shearFor(a, {10, -20}, {10, -20}, false).amount, 0) << "back at the start";
    // Far past the pivot's side the lean stays within -90..90.
    const double far = qor::shearFor(a, {10, -20}, {-500, -20}, false).amount;
    EXPECT_GT(far, -90);
    EXPECT_LE(far, 90);
}

class TransformToolsTest : public ToolsTest {
protected:
    qor::OperationParams& op() { return plugin().operationParams; }
    const qor::Projection& iso() { return gGlobals.currentProjection; }
    // A pointer position whose flat position on the face turns by `degrees` about the anchor from `start`.
    ArtboardPoint turnedOnFace(ArtboardPoint start, ArtboardPoint anchor, int flattenPlane, int projectPlane,
                               double degrees) {
        const ArtboardPoint s = qor::projectPoint(start, anchor, flattenPlane, iso());
        const double r = std::hypot(s.x - anchor.x, s.y - anchor.y);
        const double a0 = std::atan2(-(s.y - anchor.y), s.x - anchor.x) + degrees * M_PI / 180;
        return qor::projectPoint({anchor.x + r * std::cos(a0), anchor.y - r * std::sin(a0)}, anchor, projectPlane, iso());
    }
    std::size_t recorded() { return session.recordedActions().size(); }
};

TEST_F(TransformToolsTest, ScaleDragDoublesAboutTheAnchorAndRecords) {
    session.setRecording(true);
    const hdi::core::Art art = square({200, 200}, 40);
    select(P::kScaleTool);
    plugin().faceCode = 4;
    session.hover({260, 260});
    ASSERT_EQ(plugin().faceCode, 4);
    EXPECT_EQ(gGlobals.anchorPoint, ArtboardPoint(200, 200)) << "the anchor starts at the selection's centre";
    EXPECT_EQ(plugin().toolFrame.previewPoints.size(), 4u);
    // The same screen ratio from the anchor is the same ratio in any linear flat space.
    gesture({{210, 213}, {215, 216}, {220, 226}});
    const auto b = art.bounds();
    EXPECT_NEAR(b.left, 160, 1e-6);
    EXPECT_NEAR(b.right, 240, 1e-6);
    EXPECT_NEAR(b.top, 160, 1e-6);
    EXPECT_NEAR(b.bottom, 240, 1e-6);
    EXPECT_NEAR(op().scaleHorizontal, 2, 1e-9);
    EXPECT_NEAR(op().scaleVertical, 2, 1e-9);
    ASSERT_EQ(recorded(), 1u);
    EXPECT_EQ(session.recordedActions().back().eventId, "Morvain_Quorvane_Scale");
    EXPECT_FALSE(gGlobals.mouseDown || gGlobals.dragged);
}

// Art near the canvas edge that a drag would take beyond the artboard's bound: the engine refuses every drag
// event and the final application at mouse up, so the art stays where it was, the gesture records nothing, and
// the refusal is told once, not once an event. The Rotate and Shear tools work about an anchor clicked far to
// the left, the Extrude tool with Alt projects the art about a press far from it before extruding.
TEST_F(TransformToolsTest, DragsThatWouldTakeTheArtBeyondTheArtboardChangeAndRecordNothing) {
    session.setRecording(true);
    struct Case {
        P::ToolIndex tool;
        std::vector<ArtboardPoint> path;
        const char* doing;
        std::optional<ArtboardPoint> anchor = std::nullopt;
        std::uint32_t modifiers = 0;
    };
    const ArtboardPoint c{990000, 990000};
    const ArtboardPoint farLeft{c.x - 20000, c.y}, farUp{c.x - 60000, c.y - 40000};
    const Case cases[] = {
        // Ten points from the anchor to eight thousand: a factor of 800 on a 40 pt square, 16,000 pt each way.
        {P::kScaleTool, {{c.x + 10, c.y + 10}, {c.x + 2000, c.y + 2000}, {c.x + 8000, c.y + 8000}}, "Scaling"},
        // Along the left face's axis until the square's right side passes the bound.
        {P::kQorTool, {{c.x, c.y}, {c.x + 5000, c.y + 2886.75}, {c.x + 9990, c.y + 5767.73}}, "Moving"},
        // A quarter turn down the page about the anchor 20,000 pt to the left.
        {P::kRotateTool, {{c.x, c.y}, {farLeft.x + 900, farLeft.y + 300}, {farLeft.x + 300, farLeft.y + 900}},
         "Rotating", farLeft},
        // Sheared about the anchor from a press a tenth of the way to the square: the square moves ten times as
        // far down as the pointer.
        {P::kShearTool, {{farLeft.x + 2000, c.y}, {farLeft.x + 2000, c.y + 1500}, {farLeft.x + 2000, c.y + 3000}},
         "Shearing", farLeft},
        // Along Z with Alt: projected onto the left face about a press 60,000 pt to the left and 40,000 pt
        // up, the square lands beyond the bound.
        {P::kExtrudeTool, {farUp, farUp.moved(40, iso().zAxis), farUp.moved(80, iso().zAxis)}, "Projecting",
         std::nullopt, kAlt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.doing);
        const hdi::core::Art art = square(c, 40);
        const auto before = art.bounds();
        select(k.tool);
        plugin().faceCode = 4;
        session.hover(k.path.front());
        if (k.anchor) gesture({*k.anchor});
        const std::size_t alerts = session.alerts().size(), recordedBefore = recorded();
        session.mouseDown(k.path.front(), k.modifiers);
        for (std::size_t i = 1; i < k.path.size(); ++i) session.dragTo(k.path[i], k.modifiers);
        session.mouseUp(k.path.back(), k.modifiers);
        EXPECT_EQ(art.bounds(), before);
        EXPECT_EQ(recorded(), recordedBefore);
        ASSERT_EQ(session.alerts().size(), alerts + 1) << "told once a gesture";
        EXPECT_EQ(session.alerts().back().text, std::string(k.doing) + " would take the art beyond 1000000 pt from the origin.");
        // The next gesture tells it again.
        session.mouseDown(k.path.front(), k.modifiers);
        for (std::size_t i = 1; i < k.path.size(); ++i) session.dragTo(k.path[i], k.modifiers);
        session.mouseUp(k.path.back(), k.modifiers);
        EXPECT_EQ(session.alerts().size(), alerts + 2);
        hdi::core::Art(art).dispose();
        gGlobals.anchorPoint = hdi::core::kUnsetPoint;
        gGlobals.toolState = 0;
    }
}

// A Rotate drag that comes to a turn of nothing (Shift keeps it to 0 within 7.5 degrees) records no action
// and names no undo step; the art stays.
TEST_F(TransformToolsTest, ARotationByNothingRecordsNothing) {
    session.setRecording(true);
    const hdi::core::Art art = square({200, 200}, 40);
    const auto before = art.bounds();
    select(P::kRotateTool);
    plugin().faceCode = 4;
    session.hover({260, 260});
    const std::string undo = host().undoHistory()->undoText();
    const ArtboardPoint s{260, 200};
    const ArtboardPoint c = turnedOnFace(s, {200, 200}, 3, 9, 5);
    session.mouseDown(s, kShift);
    session.dragTo(c, kShift);
    EXPECT_EQ(plugin().toolFrame.hintText, "Rotating 0\xC2\xB0");
    session.mouseUp(c, kShift);
    EXPECT_EQ(art.bounds(), before);
    EXPECT_EQ(recorded(), 0u);
    EXPECT_EQ(host().undoHistory()->undoText(), undo);
}

TEST_F(TransformToolsTest, ScaleShowsTheFactorsItAppliesInTheHint) {
    // A small square, so that no press lands on its outline (a press snaps to the art it hits).
    square({200, 200}, 10);
    select(P::kScaleTool);
    plugin().faceCode = 1;
    session.hover({260, 260});
    // On the right face a press straight right of the anchor in flat space scales horizontally only.
    const ArtboardPoint s = qor::projectPoint({260, 200}, {200, 200}, 10, iso());
    const ArtboardPoint c = qor::projectPoint({320, 260}, {200, 200}, 10, iso());
    session.mouseDown(s);
    session.dragTo(c);
    EXPECT_EQ(plugin().faceCode, 2);
    EXPECT_EQ(plugin().toolFrame.hintText, "Scaling right face\nScale H: 200%");
    session.mouseUp(c);
    EXPECT_NEAR(op().scaleHorizontal, 2, 1e-9);
    EXPECT_EQ(op().scaleVertical, 1);
    EXPECT_EQ(op().planeType, 10);
}

// A drag that scales one way only works on a constrained code of its face (2, 5 or 9); the Alt click right
// after it opens "Scale Art on Axis" on that face, and OK scales there.
TEST_F(TransformToolsTest, AfterAConstrainedDragTheScaleDialogOpensOnTheFaceItWorkedOn) {
    struct Case {
        std::int32_t face;
        int projectPlane;
        std::size_t radio;
    };
    const Case cases[] = {{1, 10, qor::axisdlg::Right}, {4, 9, qor::axisdlg::Left}, {7, 8, qor::axisdlg::Top}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        square({200, 200}, 10);
        select(P::kScaleTool);
        plugin().faceCode = c.face;
        session.hover({260, 260});
        // Straight along the face's flat x from the anchor: one way only.
        const ArtboardPoint s = qor::projectPoint({260, 200}, {200, 200}, c.projectPlane, iso());
        const ArtboardPoint e = qor::projectPoint({320, 260}, {200, 200}, c.projectPlane, iso());
        session.mouseDown(s);
        session.dragTo(e);
        ASSERT_NE(plugin().faceCode, c.face) << "constrained";
        session.mouseUp(e);
        std::vector<bool> checked;
        session.ui().onDialog("Scale Art on Axis", [&](qorhost::Interface& u, QorHandle d) {
            const qor::FaceDialog& dlg = plugin().axisDialogs.scale;
            for (std::size_t r : {qor::axisdlg::Left, qor::axisdlg::Top, qor::axisdlg::Right})
                checked.push_back(qor::as<hdi::core::RadioButton>(dlg[r]).checked() == (r == c.radio));
            u.pressOK(d);
        }, true);
        const std::size_t alerts = session.alerts().size();
        session.advanceClock(1);
        gesture({{205, 203}}, kAlt);
        EXPECT_EQ(checked, std::vector<bool>(3, true));
        EXPECT_EQ(session.alerts().size(), alerts) << session.alerts().back().text;
        EXPECT_EQ(op().planeType, c.projectPlane);
        doc().deselectAll();
    }
}

TEST_F(TransformToolsTest, RotateTurnsByTheFlatAngleShiftStepsAndTheReadoutIsFolded) {
    struct Case {
        double start;  // flat direction of the press from the anchor
        double turn;
        std::uint32_t keys;
        double want;
    };
    const Case cases[] = {
        {10, 22.4, 0, 22.4}, {10, 22.4, kShift, 15}, {10, 22.6, kShift, 30}, {10, -22.6, kShift, -30},
        {170, 20, 0, 20},  // across the 180 line: +20, never -340
    };
    session.setRecording(true);
    for (const Case& c : cases) {
        square({200, 200}, 10);
        select(P::kRotateTool);
        plugin().faceCode = 4;
        session.hover({300, 300});
        const ArtboardPoint a{200, 200};
        const ArtboardPoint sFlat = a.moved(60, Angle::degrees(c.start));
        const ArtboardPoint s = qor::projectPoint(sFlat, a, 9, iso());
        const ArtboardPoint cur = turnedOnFace(s, a, 3, 9, c.turn);
        session.mouseDown(s, c.keys);
        session.dragTo(cur, c.keys);
        session.mouseUp(cur, c.keys);
        EXPECT_NEAR(op().rotationAngle, c.want, 1e-6) << c.turn;
        const auto& v = session.recordedActions().back().values.values;
        EXPECT_NEAR(std::get<double>(v.at(qorhost::fourCC("rota"))), c.want, 1e-6) << c.turn;
        EXPECT_EQ(op().planeType, 9);
        doc().deselectAll();
    }
}

TEST_F(TransformToolsTest, ClickSetsTheAnchorDoubleClickOnTheClockOpensTheDialog) {
    square({200, 200}, 40);
    select(P::kRotateTool);
    session.hover({250, 250});
    int runs = 0;
    session.ui().onDialog("Rotate Art on Axis", [&](qorhost::Interface& u, QorHandle d) {
        ++runs;
        u.pressCancel(d);
    });
    gesture({{180, 190}});
    EXPECT_EQ(gGlobals.anchorPoint, ArtboardPoint(180, 190));
    EXPECT_EQ(gGlobals.toolState, 1);
    EXPECT_EQ(runs, 0);
    session.advanceClock(0.5);
    gesture({{185, 190}});
    EXPECT_EQ(runs, 0) << "half a second apart is two clicks";
    session.advanceClock(0.1);
    gesture({{185, 190}});
    EXPECT_EQ(runs, 1);
    session.advanceClock(1);
    gesture({{170, 170}}, kAlt);
    EXPECT_EQ(runs, 2) << "Alt-click";
    EXPECT_EQ(gGlobals.anchorPoint, ArtboardPoint(170, 170));
    EXPECT_TRUE(session.ui().failures().empty());
}

TEST_F(TransformToolsTest, ADragThatEndsWhereItStartedIsAClick) {
    session.setRecording(true);
    const hdi::core::Art art = square({200, 200}, 40);
    const auto before = art.bounds();
    select(P::kScaleTool);
    plugin().faceCode = 4;
    session.hover({260, 260});
    gesture({{210, 213}, {240, 250}, {210.5, 213}});
    EXPECT_EQ(art.bounds(), before);
    EXPECT_EQ(recorded(), 0u);
}

TEST_F(TransformToolsTest, ShearAlongTheFaceWithShiftSteps) {
    session.setRecording(true);
    struct Case {
        ArtboardPoint flatMove;  // from the press, in flat space
        std::uint32_t keys;
        double axis;
        double amountMagnitude;
    };
    // Press 60 above the anchor in flat space; a sideways move leans about the pivot on the anchor's line.
    const double t8 = 60 * std::tan(8 * M_PI / 180);
    const Case cases[] = {
        {{60, 0}, 0, 0, 45},
        {{t8, 0}, kShift, 0, 15},
        // Up: a vertical shear about the pivot beside the press on the anchor's vertical line, 3 to its left.
        {{0, -60}, 0, 270, std::atan2(60, 3) * 180 / M_PI},
    };
    for (const Case& c : cases) {
        const hdi::core::Art art = square({200, 200}, 10);
        select(P::kShearTool);
        plugin().faceCode = 1;
        session.hover({300, 300});
        session.hover({300, 300});
        const ArtboardPoint a{200, 200};
        const ArtboardPoint sFlat{203, 140};
        const ArtboardPoint s = qor::projectPoint(sFlat, a, 10, iso());
        const ArtboardPoint cur = qor::projectPoint({sFlat.x + c.flatMove.x, sFlat.y + c.flatMove.y}, a, 10, iso());
        session.mouseDown(s, c.keys);
        session.dragTo(cur, c.keys);
        session.mouseUp(cur, c.keys);
        if (c.amountMagnitude > 0) {
            EXPECT_NEAR(std::fabs(op().shearAngle), c.amountMagnitude, 1e-6) << c.flatMove.x;
            EXPECT_EQ(op().shearAxisAngle, c.axis);
            EXPECT_EQ(op().planeType, 10);
            EXPECT_EQ(host().undoHistory()->undoText(), "Undo Qor Shear");
        }
        doc().deselectAll();
        (void)art;
    }
}

}  // namespace toolstest
