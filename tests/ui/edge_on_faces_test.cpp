// Taking art off a face the view shows edge-on (or looks straight down onto), from every command that does it:
// the face buttons of the Projection panel and of the control bar with Shift, the "Unproject (flatten)" menu
// commands, the Auxiliary Projection panel's Flatten and a played flatten action. Each is refused with its
// message and leaves the drawing, the undo history and the recorded actions as they were.

#include "panels_fixture.h"

#include "platform/framework/illustrator.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using uitest::PanelsTest;

constexpr const char* kCannotFlatten = "Cannot flatten art using this projection";

class EdgeOnFacesTest : public PanelsTest {
protected:
    qorhost::Document& doc() { return *session.document(); }
    // The view as the user types it into the Projection panel.
    void view(const std::string& tilt, const std::string& turn) {
        const QorHandle panel = ui().window("Quorvane Projection");
        ASSERT_TRUE(ui().enterText(ui().findByTooltip(panel, "Enter a value for the turn setting"), turn));
        ASSERT_TRUE(ui().enterText(ui().findByTooltip(panel, "Enter a vlue for the tilt setting"), tilt));
    }
    qorhost::ArtId rectangle() {
        using hdi::core::ArtboardSegPoint;
        const std::vector<ArtboardSegPoint> segs{ArtboardSegPoint({100, 100}), ArtboardSegPoint({160, 100}),
                                                 ArtboardSegPoint({160, 130}), ArtboardSegPoint({100, 130})};
        const qorhost::ArtId id = doc().newPath(segs, true, qorhost::PaintOrder::InsideOnTop, doc().currentLayer());
        doc().select(id);
        return id;
    }
    std::vector<hdi::core::ArtboardSegPoint> everyPoint() {
        std::vector<hdi::core::ArtboardSegPoint> out;
        for (const qorhost::ArtId id : doc().allArt())
            for (const hdi::core::ArtboardSegPoint& s : doc().segments(id)) out.push_back(s);
        return out;
    }
};

TEST_F(EdgeOnFacesTest, TakingArtOffAFaceSeenEdgeOnIsRefusedByEveryCommand) {
    ui().showWindow(ui().window("Quorvane Projection"));
    ui().showWindow(ui().window("Quorvane Auxiliary Projection"));
    const QorHandle aux = ui().window("Quorvane Auxiliary Projection");
    rectangle();

    // Flattenings recorded where they can be made, to be played where they cannot.
    session.setRecording(true);
    view("30", "45");
    for (const char* item : {"Unproject (flatten) from Top (Left)", "Unproject (flatten) from Bottom (Right)",
                             "Unproject (flatten) from Left"}) {
        ASSERT_EQ(session.invokeMenu(item, "Axonometric"), qorhost::Session::MenuResult::Invoked);
        ASSERT_TRUE(session.undo());
    }
    ASSERT_EQ(session.recordedActions().size(), 3u);

    const auto button = [&](const hdi::core::Widget& w) {
        return [&] { EXPECT_TRUE(click(w, hdi::core::kShiftKey)); };
    };
    const auto& panel = state().projection;
    const auto& bar = state().controlBar;
    const auto menu = [&](const char* item) {
        return [&, item] {
            EXPECT_EQ(session.invokeMenu(item, "Axonometric"), qorhost::Session::MenuResult::Invoked);
        };
    };
    const auto played = [&](std::size_t index) {
        return [&, index] { EXPECT_EQ(session.playRecorded(index, false), kQorNoErr); };
    };
    const auto auxFlatten = [&] { EXPECT_TRUE(ui().click(ui().find(aux, "Flatten"))); };
    // The auxiliary view read from art projected in the view in force, as the user takes it.
    const auto auxFromArt = [&] {
        ASSERT_EQ(session.invokeMenu("Project to Left", "Axonometric"), qorhost::Session::MenuResult::Invoked);
        EXPECT_TRUE(ui().click(ui().find(aux, "Evaluate")));
    };
    struct Row {
        const char* what;
        const char *tilt, *turn;  // typed into the Projection panel
        std::function<void()> command;
        std::function<void()> before = [] {};  // what the user did first
    };
    const Row rows[] = {
        // A tilt too small to show is the level view, which sees the top and bottom faces edge-on.
        {"panel top-left button, level view", "1e-7", "45", button(panel[qor::proj::TopLeftButton])},
        {"panel top-right button, level view", "0", "30", button(panel[qor::proj::TopRightButton])},
        {"control bar top-left button, level view", "0", "45", button(bar[qor::bar::TopLeftButton])},
        {"control bar top-right button, nearly level from below", "-0.5", "45", button(bar[qor::bar::TopRightButton])},
        {"menu, top (left), level view", "1e-7", "45", menu("Unproject (flatten) from Top (Left)")},
        {"menu, top (right), nearly level", "0.5", "60", menu("Unproject (flatten) from Top (Right)")},
        {"menu, bottom (left), level view", "0", "45", menu("Unproject (flatten) from Bottom (Left)")},
        {"menu, bottom (right), nearly level from below", "-0.5", "45", menu("Unproject (flatten) from Bottom (Right)")},
        {"played top (left), level view", "1e-7", "45", played(0)},
        {"played bottom (right), level view", "0", "45", played(1)},
        // The side faces at turn 0 and 90, and the top looked straight down onto.
        {"panel left button, turn 0", "30", "0", button(panel[qor::proj::LeftButton])},
        {"control bar right button, turn 90", "30", "90", button(bar[qor::bar::RightButton])},
        {"menu, left, turn 0", "-30", "0", menu("Unproject (flatten) from Left")},
        {"menu, right, turn 90", "30", "90", menu("Unproject (flatten) from Right")},
        {"played left, turn 90", "30", "90", played(2)},
        // The auxiliary view's left face seen edge-on: that of a view at turn 0.
        {"auxiliary panel", "30", "0", auxFlatten, auxFromArt},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        view(r.tilt, r.turn);
        doc().deselectAll();
        for (const qorhost::ArtId id : doc().allArt()) doc().select(id);
        r.before();
        const auto before = everyPoint();
        const std::size_t steps = session.host().undoHistory()->undoCount();
        const std::size_t recorded = session.recordedActions().size();
        newAlerts();
        r.command();
        EXPECT_EQ(newAlerts(), std::vector<std::string>{kCannotFlatten});
        EXPECT_EQ(everyPoint(), before) << "the drawing is as it was";
        EXPECT_EQ(session.host().undoHistory()->undoCount(), steps) << "no undo step";
        EXPECT_EQ(session.recordedActions().size(), recorded) << "nothing recorded";
    }
}

}  // namespace
