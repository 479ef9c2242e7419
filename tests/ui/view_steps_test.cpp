// Views set in the Projection panel as undo steps: a view entered again (its field's own text, the preset in
// force, the light as it is) makes no step, keeps Redo and leaves the document and the view as they are, and
// Redo brings back the view that was set, bit for bit, however it was typed.

#include "panels_fixture.h"

#include "tools/drag_keys.h"
#include "ui/shapes_state.h"
#include "ui/widget_table.h"

#include "platform/framework/ui/popup_menu.h"
#include "platform/host/document/undo_history.h"
#include "platform/host/io/native_format.h"

#include <functional>

namespace {

using uitest::PanelsTest;
namespace proj = qor::proj;

class ViewStepsTest : public PanelsTest {
protected:
    ViewStepsTest() { EXPECT_TRUE(ui().showWindow(state().lighting.window.handle())); }
    const hdi::core::Widget& P(std::size_t row) { return state().projection[row]; }
    std::function<bool()> type(std::size_t row, std::string text) {
        return [this, row, text] { return enter(P(row), text); };
    }
    // The field's own text entered again.
    std::function<bool()> again(std::size_t row) {
        return [this, row] { return enter(P(row), P(row).text()); };
    }
    std::function<bool()> preset(int index) {
        return [this, index] { return ui().choose(qor::as<hdi::core::PopupMenu>(P(proj::PresetPopup)).handle(), index); };
    }
    const qorhost::UndoHistory& history() { return *session.host().undoHistory(); }
};

TEST_F(ViewStepsTest, AViewEnteredAgainMakesNoStepAndRedoGivesBackTheViewSet) {
    struct Case {
        const char* what;
        std::vector<std::function<bool()>> set;  // the last one is undone
        std::function<bool()> enterAgain;
        // Redo gives the view set bit for bit: set by numbers the document keeps as typed. A view set from an
        // irrational tilt or turn (a turn kept from axes) comes back within the document's single precision.
        bool exact = true;
    };
    const auto axes = [&] { return std::vector{type(proj::LeftField, "25"), type(proj::RightField, "40")}; };
    const auto tiltTurn = [&] { return std::vector{type(proj::TiltField, "20.3"), type(proj::TurnField, "12.5")}; };
    const Case cases[] = {
        {"left axis", axes(), again(proj::LeftField)},
        {"right axis", axes(), again(proj::RightField)},
        {"left axis typed", axes(), type(proj::LeftField, "25")},
        {"tilt of a view set by its axes", axes(), again(proj::TiltField)},
        {"turn of a view set by its axes", axes(), again(proj::TurnField)},
        {"tilt", tiltTurn(), again(proj::TiltField)},
        {"turn", tiltTurn(), again(proj::TurnField), false},
        {"axis of a view set by its tilt", tiltTurn(), again(proj::LeftField), false},
        {"preset", {preset(2), type(proj::LeftField, "20")}, preset(2)},
        {"preset from below", {preset(7), type(proj::TurnField, "30")}, preset(7), false},
        {"off-axis preset", {preset(4), type(proj::TiltField, "10")}, preset(4), false},
        {"light tilt", axes(), [this] { return enter(plugin().lighting.lightTiltField, plugin().lighting.lightTiltField.text()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& s : c.set) ASSERT_TRUE(s()) << ui().lastRefusal();
        const qor::Projection set = gGlobals.currentProjection;
        ASSERT_TRUE(session.undo());
        ASSERT_EQ(history().redoCount(), 1u);
        const qor::Projection readBack = gGlobals.currentProjection;
        const std::size_t steps = history().undoCount();
        const std::string saved = qorhost::writeNative(*session.document());

        ASSERT_TRUE(c.enterAgain()) << ui().lastRefusal();
        EXPECT_TRUE(newAlerts().empty());
        EXPECT_EQ(history().undoCount(), steps);
        EXPECT_EQ(history().redoCount(), 1u);
        EXPECT_TRUE(gGlobals.currentProjection == readBack);
        EXPECT_TRUE(qorhost::writeNative(*session.document()) == saved);

        ASSERT_TRUE(session.redo());
        const qor::Projection& redone = gGlobals.currentProjection;
        if (c.exact) {
            EXPECT_TRUE(redone == set);
        }
        EXPECT_NEAR(redone.viewTilt, set.viewTilt, 1e-5);
        EXPECT_NEAR(redone.viewTurn, set.viewTurn, 1e-5);
        EXPECT_NEAR(redone.xAxis.asDegrees(), set.xAxis.asDegrees(), 1e-5);
        EXPECT_NEAR(redone.zAxis.asDegrees(), set.zAxis.asDegrees(), 1e-5);
        ASSERT_TRUE(session.undo());
        EXPECT_TRUE(gGlobals.currentProjection == readBack);
    }
}

// One drag of a dial is one undo step, however many events it takes and whatever happens meanwhile:
// Undo gives back the view it began on, Redo the view it ended on. A press and release that moves nothing, or
// a drag back to where it began, leaves no step.
TEST_F(ViewStepsTest, ADialDragIsOneUndoStep) {
    struct Case {
        const char* what;
        std::size_t dial;
        bool vertical;
    };
    for (const Case& c : {Case{"tilt dial", proj::TiltDial, true}, Case{"turn dial", proj::TurnDial, false}}) {
        SCOPED_TRACE(c.what);
        const QorHandle dial = P(c.dial).handle();
        const auto drag = [&](const std::vector<double>& offsets) {
            const auto x = [&](double d) { return c.vertical ? 5 : 20 + d; };
            const auto y = [&](double d) { return c.vertical ? 10 + d : 5; };
            bool ok = ui().mouseDown(dial, x(0), y(0));
            for (std::size_t i = 0; i < offsets.size(); ++i) {
                ok = ok && ui().mouseDrag(dial, x(offsets[i]), y(offsets[i]));
                if (i == offsets.size() / 2) {
                    // The pointer leaves and comes back, and a key goes to the host meanwhile.
                    ok = ok && ui().mouseLeave(dial) && ui().mouseEnter(dial);
                    session.pressKey(qor::kKeyDown);
                }
            }
            return ok && ui().mouseUp(dial, x(offsets.back()), y(offsets.back()));
        };
        const qor::Projection start = gGlobals.currentProjection;
        const std::size_t steps = history().undoCount();
        ASSERT_TRUE(drag({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << ui().lastRefusal();
        const qor::Projection end = gGlobals.currentProjection;
        EXPECT_NEAR(c.vertical ? end.viewTilt - start.viewTilt : end.viewTurn - start.viewTurn, 10, 1e-9);
        EXPECT_EQ(history().undoCount(), steps + 1);
        EXPECT_EQ(history().undoText(), "");

        ASSERT_TRUE(session.undo());
        EXPECT_NEAR(gGlobals.currentProjection.viewTilt, start.viewTilt, 1e-5);
        EXPECT_NEAR(gGlobals.currentProjection.viewTurn, start.viewTurn, 1e-5);
        EXPECT_EQ(history().undoCount(), steps);
        ASSERT_TRUE(session.redo());
        EXPECT_NEAR(gGlobals.currentProjection.viewTilt, end.viewTilt, 1e-5);
        EXPECT_NEAR(gGlobals.currentProjection.viewTurn, end.viewTurn, 1e-5);

        for (const std::vector<double>& nothing : {std::vector<double>{0}, std::vector<double>{4, 8, 0}}) {
            ASSERT_TRUE(drag(nothing)) << ui().lastRefusal();
            EXPECT_EQ(history().undoCount(), steps + 1);
            EXPECT_NEAR(gGlobals.currentProjection.viewTilt, end.viewTilt, 1e-5);
            EXPECT_NEAR(gGlobals.currentProjection.viewTurn, end.viewTurn, 1e-5);
        }
        // The next edit is a step of its own.
        ASSERT_TRUE(enter(P(proj::TiltField), c.vertical ? "12" : "13"));
        EXPECT_EQ(history().undoCount(), steps + 2);
    }
}

}  // namespace
