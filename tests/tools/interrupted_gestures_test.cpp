// A gesture the user interrupts, as the host delivers it: the space bar pressed and released mid-drag (the
// host suspends and resumes the tool) belongs to the gesture, which leaves what it leaves without the
// space bar, in one undo step under the same name that one Undo takes back.

#include "tools_fixture.h"

#include "engine/view_zones.h"

#include "platform/host/io/svg_writer.h"
#include "platform/host/ui/interface.h"

#include <gmock/gmock.h>

#include <tuple>

namespace toolstest {
namespace {

using P = qor::Plugin;
using hdi::core::ArtboardPoint;

struct Outcome {
    std::string undo;     // the undo text after the gesture
    std::size_t steps = 0;
    std::string drawing;  // the document as exported
    std::vector<qor::ViewZone> zones;
    bool operator==(const Outcome&) const = default;
};

class InterruptedGesture : public ToolsTest {
protected:
    Outcome now() {
        const qorhost::UndoHistory* h = host().undoHistory();
        return {h ? h->undoText() : std::string(), h ? h->undoCount() : 0, qorhost::writeSvg(doc()), gGlobals.viewZones};
    }

    // The tool's gesture on a fresh drawing holding one selected square, the space bar pressed and released
    // after the first drag when `space` is set.
    Outcome run(P::ToolIndex tool, const std::vector<ArtboardPoint>& path, bool space, Outcome* before) {
        session.closeDocument();
        session.newDocument(space ? "With space" : "Without");
        gGlobals.viewZones.assign(gGlobals.viewZones.size(), qor::ViewZone{});
        square({200, 200}, 80);
        select(tool);
        session.hover(path.front());
        *before = now();
        session.mouseDown(path.front());
        for (std::size_t i = 1; i < path.size(); ++i) {
            session.dragTo(path[i]);
            if (space && i == 1) {
                session.fireNotifier("AI Tool Suspended by Spacebar Notifier");
                session.fireNotifier("AI Tool Resumed by Spacebar Notifier");
            }
        }
        session.mouseUp(path.back());
        return now();
    }
};

TEST_F(InterruptedGesture, TheSpaceBarMidDragJoinsTheGesturesUndoStep) {
    session.ui().fallbackScript = [](qorhost::Interface& ui, QorHandle d) { ui.pressOK(d); };
    const struct {
        const char* name;
        P::ToolIndex tool;
        std::vector<ArtboardPoint> path;
    } cases[] = {
        {"Line", P::kLineTool, {{300, 300}, {340, 310}, {380, 330}}},
        {"Rectangle", P::kRectTool, {{300, 300}, {320, 320}, {360, 340}}},
        {"Ellipse", P::kEllipseTool, {{300, 300}, {320, 320}, {360, 340}}},
        {"Zone", P::kZoneTool, {{300, 300}, {340, 330}, {420, 400}}},
        {"Measure", P::kMeasureTool, {{300, 300}, {320, 310}, {360, 330}}},
        {"Auxiliary Axis", P::kAuxAxisTool, {{300, 300}, {320, 310}, {360, 330}}},
        {"Qor", P::kQorTool, {{200, 200}, {220, 210}, {260, 240}}},
        {"Extrude", P::kExtrudeTool, {{200, 200}, {215, 190}, {230, 170}}},
        {"Rotate", P::kRotateTool, {{240, 200}, {240, 220}, {230, 250}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The gesture, then one Undo.
        const auto both = [&](bool space) {
            Outcome start;
            const Outcome done = run(c.tool, c.path, space, &start);
            const bool stepped = done.steps > start.steps;
            if (stepped) {
                EXPECT_TRUE(session.undo());
            }
            return std::tuple{start, done, now(), stepped};
        };
        const auto [start, plain, plainUndone, plainStepped] = both(false);
        const auto [startWithSpace, spaced, spacedUndone, spacedStepped] = both(true);
        EXPECT_EQ(spaced.undo, plain.undo);
        EXPECT_EQ(spaced.steps - startWithSpace.steps, plain.steps - start.steps);
        EXPECT_LE(plain.steps - start.steps, 1u);
        EXPECT_EQ(spaced.drawing, plain.drawing);
        EXPECT_TRUE(spaced.zones == plain.zones);
        // One Undo takes the whole gesture back, as it does without the space bar.
        EXPECT_EQ(spacedUndone.drawing, startWithSpace.drawing);
        EXPECT_EQ(spacedUndone.undo, startWithSpace.undo);
        EXPECT_TRUE(spacedUndone.zones == plainUndone.zones);
        if (!spacedStepped) {
            EXPECT_EQ(spaced.drawing, startWithSpace.drawing) << "a change with no step";
        }
    }
    EXPECT_TRUE(session.ui().failures().empty());
}

}  // namespace
}  // namespace toolstest

namespace toolstest {
namespace {

// A document made or brought to the front while a tool's button is down: the gesture ends first, in the
// document it began in, as released where the pointer was; the new document holds only its own art, and
// the drags that follow reach no tool. Windows and menus take nothing until the button is up.
TEST_F(InterruptedGesture, ADocumentChangeEndsTheGestureInItsOwnDocumentFirst) {
    square({200, 200}, 80);
    qorhost::Interface& ui = session.ui();
    const QorHandle panel = ui.window("Quorvane Projection");
    ASSERT_TRUE(ui.showWindow(panel));
    const QorHandle turn = ui.findByTooltip(panel, "Enter a value for the turn setting");
    const std::string turnShown = ui.widget(turn)->text;
    select(P::kLineTool);
    const std::string first = doc().title();
    session.mouseDown({300, 300});
    session.dragTo({360, 320});
    EXPECT_EQ(session.invokeMenu("Project to Left"), qorhost::Session::MenuResult::Busy);
    EXPECT_FALSE(ui.enterText(turn, "40"));
    EXPECT_THAT(ui.lastRefusal(), ::testing::HasSubstr("the mouse button is down on the canvas"));
    EXPECT_EQ(ui.widget(turn)->text, turnShown);
    session.newDocument("Second");
    EXPECT_FALSE(session.mouseIsDown());
    EXPECT_FALSE(session.dragTo({380, 340}));
    session.mouseUp({380, 340});
    const auto paths = [&] {
        std::size_t n = 0;
        for (qorhost::ArtId id : doc().allArt()) n += doc().kind(id) == qorhost::ArtKind::Path;
        return n;
    };
    EXPECT_EQ(paths(), 0u) << "the second document holds nothing of the gesture";
    ASSERT_TRUE(session.activateDocument(first));
    EXPECT_EQ(paths(), 2u) << "the square and the line drawn to where the pointer was";
    EXPECT_EQ(host().undoHistory()->undoCount(), 2u) << "the square's step and the gesture's";
    // The host quitting mid-drag lets go of the button first.
    session.mouseDown({300, 300});
    session.dragTo({340, 300});
    session.stop();
    EXPECT_FALSE(session.mouseIsDown());
    EXPECT_EQ(paths(), 3u);
}

}  // namespace
}  // namespace toolstest
