// The letter keys that switch options while a tool's button is down (each saved to the preferences file at
// once) and the arrow keys that step the focused field of the Projection panel and the Measure tool's axis.

#include "tools_fixture.h"

#include "fasteners/fastener_panel_state.h"
#include "tools/drag_keys.h"
#include "tools/tool_frame_state.h"
#include "ui/interface_state.h"

#include "platform/framework/ai_dictionary.h"
#include "platform/framework/current_document.h"

#include "platform/framework/ui/widget.h"
#include "platform/host/ui/interface.h"

#include <algorithm>
#include <cmath>

namespace toolstest {

using P = qor::Plugin;

TEST_F(ToolsTest, EachDragKeyFlipsItsSettingAndTheFileRecordsIt) {
    struct Case {
        char letter;
        bool* setting;
        const char* key;  // where it is stored; null for a setting that is not
        bool inDocument;  // a draw setting: the document keeps it while it keeps its own draw settings
    };
    const Case cases[] = {
        {'A', &gGlobals.useAuxProjectionForTools, nullptr, false},
        {'C', &gGlobals.copyArt, "copyArt", false},
        {'E', &gGlobals.rotateEllipses, "rotateEllipses", false},
        {'W', &gGlobals.extrudeApplyWt, "extrudeApplyWt", true},
        // The document keeps autoConcatLines with its draw settings, out of the preferences file.
        {'J', &gGlobals.autoConcatLines, "autoConcatLines", true},
    };
    select(P::kLineTool);
    for (const Case& c : cases) {
        const bool before = *c.setting;
        session.mouseDown({10, 10});
        session.dragTo({40, 10});
        EXPECT_TRUE(session.pressKey(qor::letterKeyCode(c.letter))) << c.letter;
        session.mouseUp({40, 10});
        EXPECT_EQ(*c.setting, !before) << c.letter;
        if (c.key && !c.inDocument) {
            EXPECT_EQ(storedPref(c.key), !before) << c.letter;
        }
        if (c.inDocument) {
            hdi::core::ai::Dictionary dict;
            bool stored = before;
            ASSERT_TRUE(hdi::core::currentDocument()->dictionary().getDictionary("mvQorDataDict", dict));
            EXPECT_TRUE(dict.getBool(c.key, stored));
            EXPECT_EQ(stored, !before) << c.letter;
        }
        // Between gestures the letter goes back to the host.
        EXPECT_FALSE(session.pressKey(qor::letterKeyCode(c.letter))) << c.letter;
    }
}

TEST_F(ToolsTest, HStepsTheHelpTextFromOffToCursorToTopToOff) {
    gGlobals.useHelpText = gGlobals.useHelpTextPanel = false;
    select(P::kQorTool);
    session.mouseDown({10, 10});
    const bool expected[][2] = {{true, false}, {true, true}, {false, false}};
    for (const auto& e : expected) {
        ASSERT_TRUE(session.pressKey(qor::letterKeyCode('H')));
        EXPECT_EQ(gGlobals.useHelpText, e[0]);
        EXPECT_EQ(gGlobals.useHelpTextPanel, e[1]);
        EXPECT_EQ(storedPref("useHelpText"), e[0]);
        EXPECT_EQ(storedPref("useHelpTextPanel"), e[1]);
    }
    session.mouseUp({10, 10});
}

TEST_F(ToolsTest, RTurnsBothReferencePointSettingsOffAndOnlyUseRefPtsBackOn) {
    gGlobals.useRefPts = gGlobals.alwaysShowRefPts = true;
    select(P::kLineTool);
    session.mouseDown({10, 10});
    session.pressKey(qor::letterKeyCode('R'));
    EXPECT_FALSE(gGlobals.useRefPts || gGlobals.alwaysShowRefPts);
    EXPECT_FALSE(storedPref("alwaysShowRefPts"));
    session.pressKey(qor::letterKeyCode('R'));
    EXPECT_TRUE(gGlobals.useRefPts);
    EXPECT_FALSE(gGlobals.alwaysShowRefPts);
    session.mouseUp({10, 10});
}

// The Rectangle, Ellipse and Arc tools hold the reference points off while their button is down and put the
// user's setting back at mouse up: R pressed meanwhile flips that setting, which stands afterwards in memory
// and in the file alike.
TEST_F(ToolsTest, RDuringADrawingDragStandsAfterTheMouseUp) {
    for (P::ToolIndex tool : {P::kRectTool, P::kEllipseTool, P::kArcTool}) {
        for (bool before : {true, false}) {
            SCOPED_TRACE(std::to_string(tool) + (before ? " on" : " off"));
            gGlobals.useRefPts = gGlobals.alwaysShowRefPts = before;
            select(tool);
            session.mouseDown({100, 300});
            for (int i = 1; i <= 10; ++i) session.dragTo({100.0 + 8 * i, 300.0 - 5 * i});
            // The letter column beside the hint shows the user's setting, not the drag's.
            const auto showsR = [&] {
                for (const qorhost::DrawOp& op : opsOf(draw(), qorhost::DrawOp::Text))
                    if (("\n" + op.text + "\n").find("\nR\n") != std::string::npos) return true;
                return false;
            };
            EXPECT_FALSE(gGlobals.useRefPts) << "held off for the drag";
            session.dragTo({181, 250});
            EXPECT_EQ(showsR(), before);
            ASSERT_TRUE(session.pressKey(qor::letterKeyCode('R')));
            EXPECT_FALSE(gGlobals.useRefPts) << "still held off for the rest of the drag";
            session.dragTo({180, 250});
            EXPECT_EQ(showsR(), !before);
            session.mouseUp({180, 250});
            EXPECT_EQ(gGlobals.useRefPts, !before);
            EXPECT_FALSE(gGlobals.alwaysShowRefPts);
            EXPECT_EQ(storedPref("useRefPts"), !before);
            EXPECT_FALSE(storedPref("alwaysShowRefPts"));
        }
    }
}

TEST_F(ToolsTest, WithDraggingHotKeysOffNoLetterIsTaken) {
    gGlobals.useDraggingHotKeys = false;
    select(P::kLineTool);
    session.mouseDown({10, 10});
    EXPECT_FALSE(session.pressKey(qor::letterKeyCode('C')));
    session.mouseUp({10, 10});
}

TEST_F(ToolsTest, ArrowKeysStepTheFocusedProjectionField) {
    struct Case {
        const char* name;
        std::size_t field;
        double tilt, turn;  // the view set first: by tilt and turn, or by the axes when tilt < 0
        double xAxis, zAxis;
        int key;
        std::uint32_t modifiers;
        bool clockwise;
        double wantTilt, wantTurn, wantLeft, wantRight;  // NaN: not checked
    };
    const double n = std::nan("");
    const Case cases[] = {
        {"tilt 88.6 up", qor::proj::TiltField, 88.6, 40, 0, 0, qor::kKeyUp, 0, false, 89, n, n, n},
        {"tilt 89 up", qor::proj::TiltField, 89, 40, 0, 0, qor::kKeyUp, 0, false, 89, n, n, n},
        {"tilt 0.4 down", qor::proj::TiltField, 0.4, 40, 0, 0, qor::kKeyDown, 0, false, 0, n, n, n},
        {"tilt 30 shift up", qor::proj::TiltField, 30, 40, 0, 0, qor::kKeyUp, kShift, false, 35, n, n, n},
        {"turn 40 up", qor::proj::TurnField, 30, 40, 0, 0, qor::kKeyUp, 0, false, n, 41, n, n},
        {"turn 40 clockwise shift up", qor::proj::TurnField, 30, 40, 0, 0, qor::kKeyUp, kShift, true, n, 35, n, n},
        {"turn 40.5 right", qor::proj::TurnField, 30, 40.5, 0, 0, qor::kKeyRight, 0, false, n, 41.5, n, n},
        {"left 40 / right 45 up", qor::proj::LeftField, -1, 0, 40, 45, qor::kKeyUp, 0, false, n, n, 41, 45},
        {"left 44 / right 45 up", qor::proj::LeftField, -1, 0, 44, 45, qor::kKeyUp, 0, false, n, n, 44, 45},
        {"right 30 down", qor::proj::RightField, -1, 0, 30, 30, qor::kKeyDown, 0, false, n, n, 30, 29},
    };
    for (const Case& c : cases) {
        gGlobals.useClockwiseTurn = c.clockwise;
        host().runEvent([&] {
            if (c.tilt >= 0)
                plugin().setProjectionFromTiltTurn(c.tilt, c.turn);
            else
                plugin().setProjectionFromAxes(c.xAxis, c.zAxis);
        });
        plugin().ui.projection[c.field].focus();
        EXPECT_TRUE(session.pressKey(c.key, c.modifiers)) << c.name;
        const qor::Projection& v = gGlobals.currentProjection;
        if (!std::isnan(c.wantTilt)) {
            EXPECT_NEAR(v.viewTilt, c.wantTilt, 1e-6) << c.name;
        }
        if (!std::isnan(c.wantTurn)) {
            EXPECT_NEAR(v.viewTurn, c.wantTurn, 1e-6) << c.name;
        }
        if (!std::isnan(c.wantLeft)) {
            EXPECT_NEAR(std::fabs(v.xAxis.normalizedSigned().asDegrees()), c.wantLeft, 1e-4) << c.name;
        }
        if (!std::isnan(c.wantRight)) {
            EXPECT_NEAR(std::fabs(v.zAxis.normalizedSigned().asDegrees()), c.wantRight, 1e-4) << c.name;
        }
        hdi::core::Widget::giveFocusToHost();
    }
}

// Up and Down step the value a field shows and keep the view on its side. Seen from below, the Tilt field
// shows a negative tilt and the axis fields negative angles: Up raises what is shown (-30 to -29), and no
// key turns a view from below into one from above or back; a step that would pass the level view stops at
// it. Empty axis fields (turn 0 or 90) and the level view's zeros have nothing to step.
TEST_F(ToolsTest, ArrowKeysKeepTheViewOnItsSide) {
    struct View {
        double tilt, turn;  // a view by its tilt and turn, when the axes are not given
        double left = 0, right = 0;  // a view by the axes the fields show: negative for the view from below
    };
    struct Case {
        const char* name;
        View view;
        std::size_t field;
        int key;
        std::uint32_t modifiers;
        const char* tilt;   // the texts the four fields show afterwards; nullptr: not checked
        const char* turn;
        const char* left;
        const char* right;
        int side;  // the sign of the tilt afterwards: 1 above, -1 below, 0 level
    };
    using qor::kKeyDown;
    using qor::kKeyUp;
    using qor::proj::LeftField;
    using qor::proj::RightField;
    using qor::proj::TiltField;
    using qor::proj::TurnField;
    const View below{0, 0, -30, -30}, above{0, 0, 30, 30};
    const Case cases[] = {
        {"tilt -30 up", {-30, 30}, TiltField, kKeyUp, 0, "-29", "30", nullptr, nullptr, -1},
        {"tilt -30 down", {-30, 30}, TiltField, kKeyDown, 0, "-31", "30", nullptr, nullptr, -1},
        {"tilt -30 shift down", {-30, 30}, TiltField, kKeyDown, kShift, "-35", "30", nullptr, nullptr, -1},
        {"tilt -89 down", {-89, 30}, TiltField, kKeyDown, 0, "-89", "30", nullptr, nullptr, -1},
        {"tilt -88.6 down", {-88.6, 30}, TiltField, kKeyDown, 0, "-89", "30", nullptr, nullptr, -1},
        {"tilt -89 up", {-89, 30}, TiltField, kKeyUp, 0, "-88", "30", nullptr, nullptr, -1},
        {"tilt -1 up reaches level", {-1, 30}, TiltField, kKeyUp, 0, "0", "30", nullptr, nullptr, 0},
        {"tilt -3 shift up stops at level", {-3, 30}, TiltField, kKeyUp, kShift, "0", "30", nullptr, nullptr, 0},
        {"tilt 3 shift down stops at level", {3, 30}, TiltField, kKeyDown, kShift, "0", "30", nullptr, nullptr, 0},
        {"tilt 0 down", {0, 30}, TiltField, kKeyDown, 0, "-1", "30", nullptr, nullptr, -1},
        {"tilt 0 up", {0, 30}, TiltField, kKeyUp, 0, "1", "30", nullptr, nullptr, 1},
        {"tilt 30 at turn 0 down", {30, 0}, TiltField, kKeyDown, 0, "29", "0", "", "", 1},
        {"turn 30 from below up", {-30, 30}, TurnField, kKeyUp, 0, "-30", "31", nullptr, nullptr, -1},
        {"turn 90 from below up", {-30, 90}, TurnField, kKeyUp, 0, "-30", "90", "", "", -1},
        {"turn 0 from below down", {-30, 0}, TurnField, kKeyDown, 0, "-30", "0", "", "", -1},
        {"left -30 up", below, LeftField, kKeyUp, 0, nullptr, nullptr, "-29", "-30", -1},
        {"left -30 down", below, LeftField, kKeyDown, 0, nullptr, nullptr, "-31", "-30", -1},
        {"left -30 shift down", below, LeftField, kKeyDown, kShift, nullptr, nullptr, "-35", "-30", -1},
        {"right -30 up", below, RightField, kKeyUp, 0, nullptr, nullptr, "-30", "-29", -1},
        {"right -30 shift down", below, RightField, kKeyDown, kShift, nullptr, nullptr, "-30", "-35", -1},
        {"left -1 up keeps its sign", {0, 0, -1, -40}, LeftField, kKeyUp, 0, nullptr, nullptr, "-1", "-40", -1},
        {"left -44 / right -45 down", {0, 0, -44, -45}, LeftField, kKeyDown, 0, nullptr, nullptr, "-44", "-45", -1},
        {"left -40 / right -45 shift down", {0, 0, -40, -45}, LeftField, kKeyDown, kShift, nullptr, nullptr, "-44",
         "-45", -1},
        {"left 30 up", above, LeftField, kKeyUp, 0, nullptr, nullptr, "31", "30", 1},
        {"right 30 shift down", above, RightField, kKeyDown, kShift, nullptr, nullptr, "30", "25", 1},
        {"left 1 down", {0, 0, 1, 40}, LeftField, kKeyDown, 0, nullptr, nullptr, "1", "40", 1},
        // Near the top the two axes add up to more than 89: a step that has no room changes nothing.
        {"left at tilt 85 up", {85, 45}, LeftField, kKeyUp, 0, "85", "45", nullptr, nullptr, 1},
        {"left at tilt -89 up", {-89, 45}, LeftField, kKeyUp, 0, nullptr, nullptr, "-44", "-44.9956", -1},
        {"left at tilt -89 down", {-89, 45}, LeftField, kKeyDown, 0, "-89", "45", nullptr, nullptr, -1},
        // A tilt of 1 has axes below 1 degree: Down cannot take them lower, nor Up from below.
        {"left at tilt 1 down", {1, 45}, LeftField, kKeyDown, 0, "1", "45", nullptr, nullptr, 1},
        {"left at tilt -1 up", {-1, 45}, LeftField, kKeyUp, 0, "-1", "45", nullptr, nullptr, -1},
        {"right at turn 0 up", {30, 0}, RightField, kKeyUp, 0, "30", "0", "", "", 1},
        {"left at turn 90 up", {30, 90}, LeftField, kKeyUp, 0, "30", "90", "", "", 1},
        {"right at turn 0 from below down", {-30, 0}, RightField, kKeyDown, 0, "-30", "0", "", "", -1},
        {"left of the level view up", {0, 45}, LeftField, kKeyUp, 0, "0", "45", "0", "0", 0},
        {"right of the level view down", {0, 45}, RightField, kKeyDown, 0, "0", "45", "0", "0", 0},
    };
    const auto text = [&](std::size_t row) { return plugin().ui.projection[row].text(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host().runEvent([&] {
            if (c.view.left == 0) {
                plugin().setProjectionFromTiltTurn(c.view.tilt, c.view.turn);
            } else if (c.view.left > 0) {
                plugin().setProjectionFromAxes(c.view.left, c.view.right);
            } else {
                const qor::Projection p = qor::makeProjectionFromAxes(-c.view.left, -c.view.right);
                plugin().setProjectionFromTiltTurn(-p.viewTilt, p.viewTurn);
            }
        });
        const std::size_t alerts = session.alerts().size();
        plugin().ui.projection[c.field].focus();
        EXPECT_TRUE(session.pressKey(c.key, c.modifiers));
        EXPECT_EQ(session.alerts().size(), alerts);
        for (auto [row, want] : {std::pair{TiltField, c.tilt}, {TurnField, c.turn}, {LeftField, c.left}, {RightField, c.right}}) {
            if (want) {
                EXPECT_EQ(text(row), want) << row;
            }
        }
        const double tilt = gGlobals.currentProjection.tilt;
        EXPECT_EQ((tilt > 0) - (tilt < 0), c.side) << tilt;
        EXPECT_TRUE(plugin().ui.projection[c.field].hasFocus());
        hdi::core::Widget::giveFocusToHost();
    }
}

// The plug-in takes an arrow key only while one of its stepping fields has the focus or a gesture that uses
// the keys is on; every other arrow key is left to the host.
TEST_F(ToolsTest, ArrowKeysAreTakenOnlyWithAFocusedSteppingFieldOrDuringAGestureThatUsesThem) {
    host().runEvent([&] {
        plugin().setProjectionFromTiltTurn(20, 40);
        plugin().ui.projection.window.show();
    });
    const auto tilt = [] { return gGlobals.currentProjection.viewTilt; };
    const QorHandle field = plugin().ui.projection[qor::proj::TiltField].handle();
    // Right after start-up nothing has the focus.
    EXPECT_FALSE(session.pressKey(qor::kKeyUp));
    // The user clicks into the tilt field: Up steps it.
    ASSERT_TRUE(session.ui().click(field));
    EXPECT_TRUE(session.pressKey(qor::kKeyUp));
    EXPECT_NEAR(tilt(), 21, 1e-9);
    // Gestures and tool changes leave the focused field its keys.
    select(P::kQorTool);
    gesture({{10, 10}, {60, 10}});
    select(P::kRectTool);
    EXPECT_TRUE(session.pressKey(qor::kKeyUp));
    EXPECT_NEAR(tilt(), 22, 1e-9);
    // The focus back in the document: the keys are the host's, and the tilt stays.
    hdi::core::Widget::giveFocusToHost();
    EXPECT_FALSE(session.pressKey(qor::kKeyUp));
    EXPECT_NEAR(tilt(), 22, 1e-9);
    // A gesture that does not use them leaves them to the host, during it and after it.
    select(P::kLineTool);
    session.mouseDown({10, 10});
    session.dragTo({60, 10});
    EXPECT_FALSE(session.pressKey(qor::kKeyUp));
    session.mouseUp({60, 10});
    EXPECT_FALSE(session.pressKey(qor::kKeyUp));
    // The Measure tool takes them while its button is down.
    select(P::kMeasureTool);
    session.mouseDown({10, 10});
    EXPECT_TRUE(session.pressKey(qor::kKeyUp));
    session.mouseUp({10, 10});
    EXPECT_FALSE(session.pressKey(qor::kKeyUp));
    // Tab from the tilt field to the left axis field keeps them; hiding the panel gives them back.
    ASSERT_TRUE(session.ui().click(field));
    ASSERT_TRUE(session.ui().pressTab());
    ASSERT_TRUE(plugin().ui.projection[qor::proj::LeftField].hasFocus());
    EXPECT_TRUE(session.pressKey(qor::kKeyUp));
    host().runEvent([&] { plugin().ui.projection.window.hide(); });
    EXPECT_FALSE(session.pressKey(qor::kKeyUp));
}

TEST_F(ToolsTest, ArrowKeysSetTheMeasureToolsAxisWhileItsButtonIsDown) {
    select(P::kMeasureTool);
    session.mouseDown({5, 5});
    const std::pair<int, int> keys[] = {{qor::kKeyUp, 2}, {qor::kKeyLeft, 1}, {qor::kKeyRight, 3}, {qor::kKeyDown, 0}};
    for (auto [key, axis] : keys) {
        EXPECT_TRUE(session.pressKey(key));
        EXPECT_EQ(plugin().toolFrame.measureAxis, axis) << key;
    }
    session.mouseUp({5, 5});
}

TEST(ToolValueSteps, RotationsWrapAndDistancesStepByTheRulerUnit) {
    EXPECT_DOUBLE_EQ(qor::nudgedRotation(359.5, false, true), 0.5);
    EXPECT_DOUBLE_EQ(qor::nudgedRotation(355, true, true), 5);
    EXPECT_DOUBLE_EQ(qor::nudgedRotation(-359.5, false, false), 359.5);
    EXPECT_DOUBLE_EQ(qor::nudgedRotation(12, true, false), 2);
    EXPECT_DOUBLE_EQ(qor::distanceStep(true, false), 0.125);
    EXPECT_DOUBLE_EQ(qor::distanceStep(true, true), 1);
    EXPECT_DOUBLE_EQ(qor::distanceStep(false, true), 10);
}

}  // namespace toolstest

namespace toolstest {

TEST_F(ToolsTest, ArrowKeysStepTheFastenerSizeWithinItsStandardAndItsLength) {
    host().runEvent([&] { plugin().buildFastenersPanel(); });
    const auto& rows = plugin().fasteners.rows;
    ASSERT_GT(rows.size(), 2u);
    // The last row of the first standard.
    std::int32_t last = 0;
    while (static_cast<std::size_t>(last + 1) < rows.size() && rows[last + 1].group == rows[0].group) ++last;
    select(P::kFastenerTool);
    struct Case {
        std::int32_t from;
        int key;
        std::int32_t want;
    };
    const Case cases[] = {{0, qor::kKeyUp, 1}, {1, qor::kKeyDown, 0}, {0, qor::kKeyDown, 0}, {last, qor::kKeyUp, last}};
    for (const Case& c : cases) {
        host().runEvent([&] { plugin().selectFastenerPreset(c.from); });
        session.mouseDown({10, 10});
        session.dragTo({60, 10});
        session.pressKey(c.key);
        session.mouseUp({60, 10});
        EXPECT_EQ(gGlobals.fastenerPresetIndex, c.want) << c.from << " key " << c.key;
    }

    // Lengths: a quarter inch, or 5 mm for a metric size; never down to nothing.
    const std::size_t metric = static_cast<std::size_t>(
        std::find_if(rows.begin(), rows.end(), [](const qor::FastenerSpec& r) { return r.metric; }) - rows.begin());
    ASSERT_LT(metric, rows.size());
    const double fiveMm = 14.173228346456693;
    struct Length {
        std::int32_t row;
        double from;
        int key;
        double want;
    };
    const Length lengths[] = {{0, 72, qor::kKeyRight, 90},
                              {0, 72, qor::kKeyLeft, 54},
                              {static_cast<std::int32_t>(metric), 72, qor::kKeyRight, 72 + fiveMm},
                              {static_cast<std::int32_t>(metric), fiveMm, qor::kKeyLeft, fiveMm}};
    for (const Length& l : lengths) {
        host().runEvent([&] { plugin().selectFastenerPreset(l.row); });
        gGlobals.fastenerLength = l.from;
        session.mouseDown({10, 10});
        session.dragTo({60, 10});
        session.pressKey(l.key);
        session.mouseUp({60, 10});
        EXPECT_NEAR(gGlobals.fastenerLength, l.want, 1e-9) << l.row << " key " << l.key;
    }
}

}  // namespace toolstest
