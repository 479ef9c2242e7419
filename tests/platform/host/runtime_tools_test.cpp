#include "tests/platform/host/runtime_fixture.h"

namespace runtime_test {
namespace {

using qorhost::ArtId;
using qorhost::PaintOrder;

std::vector<hdi::core::ArtboardSegPoint> line(hdi::core::ArtboardPoint a, hdi::core::ArtboardPoint b) {
    return {hdi::core::ArtboardSegPoint(a), hdi::core::ArtboardSegPoint(b)};
}

class ToolTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        start();
        doc = &session->newDocument();
        ASSERT_TRUE(session->selectTool("TestTool"));
        probe().events.clear();
    }
    std::size_t paths() const { return doc->children(doc->currentLayer()).size(); }
    qorhost::Document* doc = nullptr;
};

TEST_F(ToolTest, ToolsSitInTheirGroupAndSets) {
    const auto* a = host().toolbox().findByName("TestTool");
    const auto* b = host().toolbox().findByName("Test Tool B");
    const auto* c = host().toolbox().findByName("TestToolC");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(host().toolbox().groupLayout(a->group),
              (std::vector<std::vector<std::int32_t>>{{a->number, c->number}, {b->number}}));
    EXPECT_EQ(host().cursorKind(), 140);
}

TEST_F(ToolTest, SelectingDeselectsTheOldToolFirst) {
    ASSERT_TRUE(session->selectTool("TestToolB"));
    ASSERT_TRUE(session->selectTool("TestToolB"));
    EXPECT_EQ(probe().events, (std::vector<std::string>{"deselect", "select", "reselect"}));
    EXPECT_FALSE(session->selectTool("NoSuchTool"));
}

TEST_F(ToolTest, DragEventsBuildOnTheDocumentAsItWasAfterMouseDown) {
    probe().onMouseDown = [&] { doc->newPath(line({0, 0}, {1, 1}), false, PaintOrder::Above, qorhost::kNoArt); };
    std::vector<std::size_t> pathsSeenByDrag;
    probe().onDrag = [&] {
        pathsSeenByDrag.push_back(paths());
        doc->newPath(line({0, 0}, host().pointer()), false, PaintOrder::Above, qorhost::kNoArt);
    };
    probe().onMouseUp = [&] {
        pathsSeenByDrag.push_back(paths());
        doc->newPath(line({0, 0}, host().pointer()), false, PaintOrder::Above, qorhost::kNoArt);
    };
    session->mouseDown({100, 100});
    EXPECT_FALSE(session->dragTo({101.5, 98}));  // within 2 view pixels: no drag yet
    EXPECT_TRUE(session->dragTo({110, 100}));
    EXPECT_TRUE(session->dragTo({101, 101}));  // once dragging, small moves count
    EXPECT_TRUE(session->dragTo({130, 100}));
    session->mouseUp({130, 100});
    // Each drag and the mouse up saw only the mouse-down path; the plug-in's own count was never reverted.
    EXPECT_EQ(pathsSeenByDrag, (std::vector<std::size_t>{1, 1, 1, 1}));
    EXPECT_EQ(probe().dragCount, 3);
    EXPECT_EQ(paths(), 2u);
    // The gesture is one undo step under the texts the plug-in set.
    ASSERT_NE(host().undoHistory(), nullptr);
    EXPECT_EQ(host().undoHistory()->undoCount(), 1u);
    EXPECT_EQ(host().undoHistory()->undoText(), "Undo Test Gesture");
    EXPECT_TRUE(session->undo());
    EXPECT_EQ(paths(), 0u);
    EXPECT_TRUE(session->redo());
    EXPECT_EQ(paths(), 2u);
}

// The plug-in draws a guide at every drag event and nothing at mouse up, yet names the step: the host's
// reverts took everything back, so there is no step, and the first undo undoes the one before.
TEST_F(ToolTest, AGestureThatLeavesTheDocumentAsItWasMakesNoStep) {
    probe().onMenu = [&] { doc->newPath(line({0, 0}, {5, 5}), false, PaintOrder::Above, qorhost::kNoArt); };
    session->invokeMenu("Alpha");
    doc->setModified(false);
    probe().onDrag = [&] { doc->newPath(line({100, 100}, host().pointer()), false, PaintOrder::Above, qorhost::kNoArt); };
    session->mouseDown({100, 100});
    for (int i = 1; i <= 11; ++i) session->dragTo({100.0 + 6 * i, 100.0 - 3 * i});
    session->mouseUp({166, 67});
    EXPECT_EQ(probe().dragCount, 11);
    EXPECT_EQ(paths(), 1u);
    EXPECT_EQ(host().undoHistory()->undoCount(), 1u);
    EXPECT_EQ(host().undoHistory()->undoText(), "Undo Alpha");
    EXPECT_FALSE(doc->isModified());
    ASSERT_TRUE(session->undo());
    EXPECT_EQ(paths(), 0u);
    EXPECT_FALSE(session->undo());
}

TEST_F(ToolTest, ArtMadeByAnEarlierDragIsGoneAndItsHandleEmpty) {
    std::vector<ArtId> made;
    std::vector<bool> earlierStillThere;
    probe().onDrag = [&] {
        earlierStillThere.push_back(!made.empty() && doc->exists(made.back()));
        made.push_back(doc->newPath(line({0, 0}, host().pointer()), false, PaintOrder::Above, qorhost::kNoArt));
    };
    session->mouseDown({0, 0});
    session->dragTo({20, 0});
    session->dragTo({40, 0});
    session->mouseUp({40, 0});
    EXPECT_EQ(earlierStillThere, (std::vector<bool>{false, false}));
    // Mouse up starts from the document as it was after mouse down too; ids are never reused, so no later
    // art answers to an old handle.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_NE(made[0], made[1]);
    EXPECT_FALSE(doc->exists(made[0]));
    EXPECT_FALSE(doc->exists(made[1]));
    EXPECT_EQ(paths(), 0u);
}

TEST_F(ToolTest, ClickCountsReachThePlugin) {
    session->mouseDown({5, 5}, 0, 1);
    session->mouseUp({5, 5});
    session->mouseDown({5, 5}, 0, 2);
    session->mouseUp({5, 5});
    EXPECT_EQ(countEvents("down clicks=2"), 1);
}

TEST_F(ToolTest, TheDragThresholdFollowsTheZoom) {
    doc->view().setZoom(4);
    session->mouseDown({100, 100});
    EXPECT_TRUE(session->dragTo({100.6, 100}));  // 2.4 view pixels
    session->mouseUp({100.6, 100});
}

TEST_F(ToolTest, ToolEventsCarryThePointerAndTheModifiers) {
    session->hover({12.7, 30.2});
    session->mouseDown({5, 6}, kQorShiftKey);
    session->mouseUp({5, 6});
    EXPECT_EQ(probe().events, (std::vector<std::string>{"track 12,30", "down shift", "up"}));
}

TEST_F(ToolTest, KeysReachThePluginOnlyWhileRegistered) {
    EXPECT_FALSE(session->pressKey(300));
    session->mouseDown({0, 0});
    EXPECT_EQ(host().registeredKeys(), std::vector<int>{300});
    EXPECT_TRUE(session->pressKey(300));
    EXPECT_FALSE(session->pressKey(310));
    session->mouseUp({0, 0});
    EXPECT_FALSE(session->pressKey(300));
    EXPECT_TRUE(host().registeredKeys().empty());
    EXPECT_EQ(countEvents("key up"), 1);
}

TEST_F(ToolTest, TheModifiersOfAKeyAreHeldWhileItIsHandled) {
    session->mouseDown({0, 0});
    session->pressKey(300, kQorShiftKey);
    session->pressKey(300);
    EXPECT_EQ(countEvents("key up shift"), 1);
    EXPECT_EQ(countEvents("key up"), 2);
    EXPECT_EQ(host().modifierKeys, 0u);
    session->mouseUp({0, 0});
}

TEST_F(ToolTest, TheAnnotatorDrawsIntoARecordingWhileActive) {
    const auto ops = session->drawAnnotations();  // the tool's select activated it
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].kind, qorhost::DrawOp::Line);
    EXPECT_EQ(ops[0].points, (std::vector<std::pair<double, double>>{{10, 10}, {60, 10}}));
    EXPECT_DOUBLE_EQ(ops[0].r, 1);
    EXPECT_DOUBLE_EQ(ops[0].opacity, 0.5);
    EXPECT_DOUBLE_EQ(ops[0].lineWidth, 2);
    EXPECT_EQ(ops[1].text, "Hint\nsecond line");
    EXPECT_EQ(ops[2].imageId, 22036);
    EXPECT_EQ(ops[2].source, "testAnnotator");

    ASSERT_TRUE(session->selectTool("TestToolB"));  // deselect deactivates, select activates again
    ASSERT_TRUE(session->closeDocument());
    EXPECT_TRUE(session->drawAnnotations().empty());  // no document, no annotations
}

TEST_F(ToolTest, MenusRunTheUpdateCallbackFirstAndSkipDisabledItems) {
    EXPECT_EQ(session->invokeMenu("Show Test Points"), qorhost::Session::MenuResult::Missing);  // renamed by update
    EXPECT_NE(host().menus().findItem("Hide Test Points"), nullptr);
    probe().events.clear();
    EXPECT_EQ(session->invokeMenu("Alpha", "Test Group"), qorhost::Session::MenuResult::Invoked);
    EXPECT_EQ(probe().events, (std::vector<std::string>{"menuUpdate", "menu Alpha"}));
    host().menus().findItem("Beta")->enabled = false;
    EXPECT_EQ(session->invokeMenu("Beta"), qorhost::Session::MenuResult::Disabled);
    EXPECT_EQ(countEvents("menu Beta"), 0);
    EXPECT_EQ(session->invokeMenu("Alpha", "View"), qorhost::Session::MenuResult::Missing);
    // The separator was made but is not a command.
    const auto items = host().menus().itemsOf(host().menus().findGroup("Test Group"));
    ASSERT_GE(items.size(), 3u);
    EXPECT_TRUE(items[1]->isSeparator());
}

TEST_F(ToolTest, AnEventThatChangesNothingMakesNoUndoStep) {
    session->invokeMenu("Alpha");
    EXPECT_EQ(host().undoHistory()->undoCount(), 0u);
    probe().onMenu = [&] { doc->newPath(line({0, 0}, {5, 5}), false, PaintOrder::Above, qorhost::kNoArt); };
    session->invokeMenu("Alpha");
    EXPECT_EQ(host().undoHistory()->undoCount(), 1u);
    EXPECT_EQ(host().undoHistory()->undoText(), "Undo Alpha");
}

}  // namespace
}  // namespace runtime_test

namespace runtime_test {
namespace {

// Hours of work send the plug-in messages without end; the host keeps the latest of them for a test to read,
// not every one since it started.
TEST_F(ToolTest, TheMessageLogKeepsTheLatestMessagesOnly) {
    for (int i = 0; i < 6000; ++i) session->hover({static_cast<double>(i % 500), 100});
    const auto& log = host().messageLog();
    EXPECT_LE(log.size(), qorhost::Host::kMessageLogSize);
    EXPECT_GE(log.size(), 1000u);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "AI Tool / AI Track Tool Cursor");
    session->stop();
    EXPECT_EQ(host().messageLog().back(), "SP Interface / Shutdown");
}

}  // namespace
}  // namespace runtime_test
