/*
 * Exercises how a host session delivers menu events, notifications and art updates to the linked
 * test plug-in. The fixture starts a session, opens one document and empties the plug-in's event
 * log. Tests then install hooks on the shared `probe()`, which run inside the plug-in's callbacks,
 * change art through `doc`, and make delivery happen with `session->flush()` or a menu command.
 * What arrived, how often and in what order is read back from the log, so a flush and a clear come
 * before the part being counted wherever setup has raised events of its own.
 */
#include "tests/platform/host/runtime_fixture.h"

#include "platform/host/runtime/host_edits.h"
#include "platform/suites/ai/transform_again_suite.h"

#include <cstring>

namespace runtime_test {
namespace {

using qorhost::ArtId;
using qorhost::PaintOrder;

// The corners run from (x, y) with sides of 10, so `square(20, 0)` gives (20,0), (30,0), (30,10),
// (20,10). Both handles sit on the anchor, which makes the sides straight; callers close the path
// themselves through the flag of `newPath`.
std::vector<hdi::core::ArtboardSegPoint> square(double x, double y) {
    std::vector<hdi::core::ArtboardSegPoint> s;
    // The first element has to spell out `std::pair`: the element type of the list is deduced from
    // it, and the bare braces after it convert to that type.
    for (auto [dx, dy] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}}) {
        hdi::core::ArtboardSegPoint p;
        p.p = p.in = p.out = {x + dx, y + dy};
        s.push_back(p);
    }
    return s;
}

class DeliveryTest : public RuntimeTest {
protected:
    // The log is cleared last because starting the plug-in and opening the document may log
    // events, and several tests count from zero without clearing again.
    void SetUp() override {
        RuntimeTest::SetUp();
        start();
        doc = &session->newDocument();
        probe().events.clear();
    }
    // Plug-in art of the test plug-in with one path in its edit group.
    ArtId makePluginArt() {
        // The path added to the edit group leaves an update pending, so a test that wants a quiet
        // start flushes and clears the log after calling this.
        const ArtId art = doc->newPluginArt("Qor Test Plugin", PaintOrder::Above, qorhost::kNoArt);
        doc->newPath(square(0, 0), true, PaintOrder::InsideOnTop, doc->editGroup(art));
        return art;
    }
    // Points at the document the session returned in `SetUp`; the session owns it, so the pointer
    // must not be used once that document is closed.
    qorhost::Document* doc = nullptr;
};

TEST_F(DeliveryTest, NotificationsWaitForTheEventAndComeOnce) {
    const ArtId a = doc->newPath(square(0, 0), true, PaintOrder::Above, qorhost::kNoArt);
    const ArtId b = doc->newPath(square(20, 0), true, PaintOrder::Above, qorhost::kNoArt);
    session->flush();
    probe().events.clear();
    // Starts at -1 so that a hook that never ran can't pass for one that saw zero notifications.
    long seenDuring = -1;
    probe().onMenu = [&] {
        // Three selection changes in one event must collapse into one notification, sent after the
        // menu handler has returned.
        doc->select(a);
        doc->deselect(a);
        doc->select(b);
        seenDuring = countEvents("notifier selection");
    };
    ASSERT_EQ(session->invokeMenu("Alpha"), qorhost::Session::MenuResult::Invoked);
    EXPECT_EQ(seenDuring, 0);
    EXPECT_EQ(countEvents("notifier selection"), 1);
    EXPECT_LT(indexOf("menu Alpha"), indexOf("notifier selection"));
}

TEST_F(DeliveryTest, DirtyPluginArtGetsOneUpdateAndItsFlagIsCleared) {
    const ArtId art = makePluginArt();
    session->flush();
    probe().events.clear();
    std::uint64_t updated = 0;
    // Starts out true so the later check fails if the hook was not called at all.
    bool dirtyDuringUpdate = true;
    probe().onUpdateArt = [&](std::uint64_t id) {
        updated = id;
        dirtyDuringUpdate = doc->isDirty(id);
    };
    session->flush();
    EXPECT_EQ(countEvents("update"), 0);  // nothing dirty
    doc->markDirty(art);
    session->flush();
    EXPECT_EQ(updated, art);
    EXPECT_FALSE(dirtyDuringUpdate);  // cleared when the message is sent
    EXPECT_EQ(countEvents("update"), 1);
    // Nothing was marked since the last flush. A second update here would mean that the flag
    // survived, or that the update's own drawing set it again.
    session->flush();
    EXPECT_EQ(countEvents("update"), 1);
}

TEST_F(DeliveryTest, EditsInsideTheEditGroupNotifyThenUpdate) {
    const ArtId art = makePluginArt();
    session->flush();
    probe().events.clear();
    probe().onMenu = [&] { doc->newPath(square(5, 5), true, PaintOrder::InsideOnTop, doc->editGroup(art)); };
    session->invokeMenu("Alpha");
    const std::string id = std::to_string(art);
    // `indexOf` gives -1 for a missing event, which would satisfy the "less than" below, so
    // presence is asserted first.
    ASSERT_GE(indexOf("edits " + id), 0);
    EXPECT_LT(indexOf("edits " + id), indexOf("update " + id));
    EXPECT_EQ(countEvents("update"), 1);
}

TEST_F(DeliveryTest, WritesToTheResultGroupDoNotUpdateAgain) {
    const ArtId art = makePluginArt();  // the plug-in's update draws a line into the result
    session->flush();
    // The log was last cleared in `SetUp`, so this one update is the one caused by filling the
    // edit group. The line it draws goes into the result group and must not mark the art dirty.
    EXPECT_EQ(countEvents("update"), 1);
    EXPECT_EQ(doc->childCount(doc->resultGroup(art)), 1u);
    EXPECT_EQ(host().updateLoopsReported(), 0);
}

TEST_F(DeliveryTest, AnUpdateLoopIsStoppedAndReported) {
    const ArtId art = makePluginArt();
    // Marking the art dirty from its own update keeps one flush busy until the host's cap ends it.
    probe().onUpdateArt = [&](std::uint64_t id) { doc->markDirty(id); };
    session->flush();
    // The expected count comes from the host's options, so the test follows a changed cap.
    EXPECT_EQ(countEvents("update"), host().options().updateLoopCap);
    EXPECT_EQ(host().updateLoopsReported(), 1);
    ASSERT_FALSE(host().hostLog().empty());
    EXPECT_NE(host().hostLog().back().find("update loop"), std::string::npos);
    // Stopping the loop also drops the pending flag; otherwise the next flush would take the same
    // loop up again.
    EXPECT_FALSE(doc->isDirty(art));
    // The host goes on working.
    probe().onUpdateArt = nullptr;
    doc->markDirty(art);
    session->flush();
    // The count stays at 1: an ordinary update after a stopped loop is not reported as another
    // loop.
    EXPECT_EQ(host().updateLoopsReported(), 1);
}

TEST_F(DeliveryTest, ARefreshInsideAnUpdateLeavesTheOthersToTheRunningPump) {
    std::vector<ArtId> arts;
    for (int i = 0; i < 40; ++i) arts.push_back(makePluginArt());
    session->flush();
    probe().events.clear();
    int depth = 0, deepest = 0;
    probe().onUpdateArt = [&](std::uint64_t) {
        // Counts how many update calls are on the stack. A refresh that pumped the remaining dirty
        // art itself would enter this hook again and make `deepest` 2 or more.
        deepest = std::max(deepest, ++depth);
        host().refreshDocument();
        --depth;
    };
    for (ArtId a : arts) doc->markDirty(a);
    session->flush();
    EXPECT_EQ(deepest, 1);
    // The refresh requests must neither lose nor repeat an update: 40 dirty objects give 40
    // messages.
    EXPECT_EQ(countEvents("update"), 40);
    for (ArtId a : arts) EXPECT_FALSE(doc->isDirty(a));
    probe().onUpdateArt = nullptr;
}

TEST_F(DeliveryTest, IsolationNotifiersArriveAtOnceAndMayReenter) {
    const ArtId group = doc->newArt(qorhost::ArtKind::Group, PaintOrder::Above, qorhost::kNoArt);
    doc->newPath(square(0, 0), true, PaintOrder::InsideOnTop, group);
    session->flush();
    probe().events.clear();
    bool wasIsolatedInBefore = true;
    int beforeCalls = 0;
    probe().onBeforeIsolation = [&] {
        // Records the first call alone, the one for entering. The second comes when isolation is
        // left, while the document is still isolated, and would overwrite the answer.
        if (++beforeCalls == 1) wasIsolatedInBefore = doc->isInIsolationMode();
    };
    // Leaving isolation from inside the "changed" notifier, as the plug-in does.
    probe().onIsolationChanged = [&] {
        // Leaving raises this notifier again from inside itself; the check lets the inner call
        // return without a further exit.
        if (doc->isInIsolationMode()) doc->exitIsolationMode();
    };
    long afterEnter = -1;
    probe().onMenu = [&] {
        // A failing ASSERT returns from the lambda alone, not from the test; `afterEnter` then
        // keeps its -1 and the position check below fails too.
        ASSERT_TRUE(doc->enterIsolationMode(group));
        // With the menu event at index 0, two notifications for entering and two for leaving fill
        // indexes 1 to 4, so the size read here is 5.
        afterEnter = static_cast<long>(probe().events.size());
    };
    session->invokeMenu("Alpha");
    EXPECT_FALSE(wasIsolatedInBefore);
    EXPECT_EQ(beforeCalls, 2);
    EXPECT_EQ(countEvents("notifier isolation"), 2);
    // Both pairs were delivered before enterIsolationMode returned.
    EXPECT_EQ(afterEnter, indexOf("menu Alpha") + 5);
    EXPECT_FALSE(doc->isInIsolationMode());
    EXPECT_TRUE(doc->exists(group));
}

TEST_F(DeliveryTest, ExpandAsksThePluginFirstThenReplacesPluginArtByItsResult) {
    const ArtId art = makePluginArt();
    doc->newPath(square(0, 0), true, PaintOrder::InsideOnTop, doc->resultGroup(art));
    // The selection is a path inside the edit group, not the plug-in art itself, so the command
    // has to find the art that encloses it.
    doc->select(doc->firstChild(doc->editGroup(art)));
    session->flush();
    bool existedInNotifier = false;
    int contextDepth = -1;
    probe().onBeforeExpand = [&] {
        // The plug-in is asked while its art still exists, and the host holds one application
        // context around the call, which is gone again afterwards.
        existedInNotifier = doc->exists(art);
        contextDepth = host().appContextDepth();
    };
    session->expandCommand();
    EXPECT_TRUE(existedInNotifier);
    EXPECT_EQ(contextDepth, 1);
    EXPECT_EQ(host().appContextDepth(), 0);
    EXPECT_FALSE(doc->exists(art));
}

TEST_F(DeliveryTest, OpeningAndClosingDocumentsNotifies) {
    session->newDocument("Second");
    EXPECT_EQ(countEvents("notifier document"), 1);
    EXPECT_TRUE(session->closeDocument());
    EXPECT_EQ(countEvents("notifier document"), 2);  // the first one is current again
    EXPECT_EQ(host().documentCount(), 1);
}

TEST_F(DeliveryTest, ExpandIsOneStepThatLeavesWhatTheArtBecameSelected) {
    std::string why;
    // Without a selection the command is refused before the plug-in hears of it, and the reason is
    // returned through `why`.
    EXPECT_FALSE(session->expandCommand(&why));
    EXPECT_EQ(why, "nothing is selected");
    EXPECT_EQ(countEvents("notifier before expand"), 0);  // the menu item is disabled

    const ArtId art = makePluginArt();
    // The id is taken beforehand because the plug-in art no longer exists after expanding, while
    // its result group lives on under the same id and becomes the selection.
    const ArtId result = doc->resultGroup(art);
    doc->newPath(square(0, 0), true, PaintOrder::InsideOnTop, result);
    doc->select(doc->firstChild(doc->editGroup(art)));
    session->flush();
    ASSERT_TRUE(session->expandCommand(&why));
    EXPECT_FALSE(doc->exists(art));
    EXPECT_TRUE(doc->isFullySelected(result));
    EXPECT_EQ(host().undoHistory()->undoText(), "Undo Expand");
    // One undo brings the plug-in art back, which shows that the whole expansion was a single
    // step.
    ASSERT_TRUE(session->undo());
    EXPECT_TRUE(doc->exists(art));
}

TEST_F(DeliveryTest, ARulerUnitChangeIsToldOnceAndIsNoUndoStep) {
    // Clears the flag first, so the later `isModified` check can be put down to the unit change.
    doc->setModified(false);
    ASSERT_TRUE(session->setRulerUnits(qorhost::RulerUnits::Millimeters));
    ASSERT_TRUE(session->setRulerUnits(qorhost::RulerUnits::Millimeters));  // no change, nothing told
    // Compares the entire log, so an extra event of another kind would fail as well as a repeated
    // notifier.
    EXPECT_EQ(probe().events, (std::vector<std::string>{"notifier ruler units 30"}));
    EXPECT_EQ(doc->rulerUnits(), qorhost::RulerUnits::Millimeters);
    EXPECT_TRUE(doc->isModified());
    EXPECT_FALSE(host().undoHistory()->canUndo());
    session->closeDocument();
    // With no document left open there is nothing to set units on, and the call reports failure.
    EXPECT_FALSE(session->setRulerUnits(qorhost::RulerUnits::Inches));
}

// Transform Again repeats whichever transformation came last: the host's own or the plug-in's.
TEST_F(DeliveryTest, TransformAgainRepeatsTheLastTransformationTheHostKnowsOf) {
    const ArtId a = doc->newPath(square(0, 0), true, PaintOrder::Above, qorhost::kNoArt);
    doc->select(a);
    std::string why;
    EXPECT_FALSE(session->transformAgain(&why));
    EXPECT_EQ(why, "there is no transformation to do again");
    // Builds an edit command that shifts the selection horizontally. `dx` is captured by value
    // because the returned lambda outlives the call.
    const auto moveBy = [](double dx) { return [dx](qorhost::Document& d) { return qorhost::edits::move(d, dx, 0); }; };
    ASSERT_TRUE(session->transform("Move", moveBy(5)));
    ASSERT_TRUE(session->transformAgain(&why));
    // The first move takes the left edge from 0 to 5, and the repeat adds another 5. The repeat is
    // an undo step of its own under its own name.
    EXPECT_DOUBLE_EQ(doc->bounds(a)->left, 10);
    EXPECT_EQ(host().undoHistory()->undoText(), "Undo Transform Again");
    EXPECT_EQ(host().undoHistory()->undoCount(), 2u);

    const void* table = nullptr;
    ASSERT_EQ(host().suites().acquire(kAITransformAgainSuite, 4, &table), kQorNoErr);
    // From here on the plug-in is the target of Transform Again. The next call is logged by the
    // plug-in and leaves the path at 10, showing that the host did not repeat its own move as
    // well.
    static_cast<const AITransformAgainSuite*>(table)->setTransformAgain(session->plugin());
    host().suites().release(kAITransformAgainSuite, 4);
    ASSERT_TRUE(session->transformAgain());
    EXPECT_EQ(probe().events.back(), "transform again");
    EXPECT_DOUBLE_EQ(doc->bounds(a)->left, 10);

    // A transformation by the host takes the target back from the plug-in: this goes from 10 to 0
    // and the repeat to -10, with no second "transform again" event.
    ASSERT_TRUE(session->transform("Move", moveBy(-10)));
    EXPECT_EQ(host().transformAgainTarget(), nullptr);
    ASSERT_TRUE(session->transformAgain());
    EXPECT_DOUBLE_EQ(doc->bounds(a)->left, -10);
    EXPECT_EQ(countExact("transform again"), 1);
}

TEST_F(DeliveryTest, TransformAgainGoesToThePluginThatAskedForIt) {
    // Nothing has been transformed and no plug-in has registered, so there is nothing to repeat.
    EXPECT_FALSE(session->transformAgain());
    void* previous = nullptr;
    const auto* ta = static_cast<const AITransformAgainSuite*>(nullptr);
    const void* table = nullptr;
    ASSERT_EQ(host().suites().acquire(kAITransformAgainSuite, 4, &table), kQorNoErr);
    ta = static_cast<const AITransformAgainSuite*>(table);
    ASSERT_EQ(ta->setTransformAgain(session->plugin()), kQorNoErr);
    // Reads back the reference just registered, which must be the session's own plug-in.
    ASSERT_EQ(ta->getTransformAgain(&previous), kQorNoErr);
    EXPECT_EQ(previous, session->plugin());
    EXPECT_TRUE(session->transformAgain());
    EXPECT_EQ(probe().events.back(), "transform again");
    host().suites().release(kAITransformAgainSuite, 4);
}

}  // namespace
}  // namespace runtime_test

namespace runtime_test {
namespace {

TEST_F(DeliveryTest, PluginArtMadeThroughTheFrameworkComesBackToItsOwner) {
    ASSERT_EQ(session->invokeMenu("Make Object"), qorhost::Session::MenuResult::Invoked);
    // Asserting exactly one match lets the search below dereference its result without checking
    // for the end.
    ASSERT_EQ(countEvents("made "), 1);
    const auto made = std::find_if(probe().events.begin(), probe().events.end(),
                                   [](const std::string& e) { return e.rfind("made ", 0) == 0; });
    // Skips the five characters of "made " and reads the rest as the art's id.
    const ArtId art = std::stoull(made->substr(5));
    EXPECT_EQ(doc->kind(art), qorhost::ArtKind::PluginArt);
    EXPECT_EQ(doc->pluginGroupOf(art), "Qor Test Plugin");
    EXPECT_EQ(countExact("update " + std::to_string(art)), 1);
    EXPECT_EQ(doc->childCount(doc->editGroup(art)), 1u);
    EXPECT_EQ(doc->childCount(doc->resultGroup(art)), 1u);  // drawn by the update, which marked nothing dirty
    EXPECT_FALSE(doc->isDirty(art));
}

}  // namespace
}  // namespace runtime_test

namespace runtime_test {
namespace {

TEST_F(DeliveryTest, ADisabledNotifierHearsNothingUntilEnabled) {
    const ArtId a = doc->newPath(square(0, 0), true, PaintOrder::Above, qorhost::kNoArt);
    // The menu command is a toggle: this call disables the selection notifier, the second one
    // enables it.
    session->invokeMenu("Mute Selection");
    doc->select(a);
    session->flush();
    EXPECT_EQ(countEvents("notifier selection"), 0);
    // The selection made while muted has already been flushed and is not kept for later, so the
    // single notification counted at the end belongs to the deselect.
    session->invokeMenu("Mute Selection");
    doc->deselect(a);
    session->flush();
    EXPECT_EQ(countEvents("notifier selection"), 1);
}

TEST_F(DeliveryTest, ASilentStepJoinsTheStepBeforeIt) {
    probe().onMenu = [&] { doc->newPath(square(0, 0), true, PaintOrder::Above, qorhost::kNoArt); };
    session->invokeMenu("Alpha");
    session->invokeMenu("Silent Change");
    // Each command adds one path, yet there is one undo step, still named after Alpha, and a
    // single undo empties the layer.
    EXPECT_EQ(host().transactionFlags(), std::vector<int>{1});
    EXPECT_EQ(host().undoHistory()->undoCount(), 1u);
    EXPECT_EQ(host().undoHistory()->undoText(), "Undo Alpha");
    EXPECT_EQ(doc->children(doc->currentLayer()).size(), 2u);
    EXPECT_TRUE(session->undo());
    EXPECT_TRUE(doc->children(doc->currentLayer()).empty());
}

TEST_F(DeliveryTest, OtherPluginsAnswerOnlyWhenTheHostHasThem) {
    session->invokeMenu("Ask CADtools");
    // The line ends in a space because the version text that would follow is empty when no peer
    // answers.
    EXPECT_EQ(probe().events.back(), "peer absent " + std::to_string(kQorSuiteNotFound) + " ");
    std::string seen;
    host().setPeerPlugin("Hot Door CADtools", [&](const std::string& caller, const std::string& selector, void* data,
                                                 std::uint64_t size) {
        seen = caller + " " + selector;
        // "29" needs three bytes with its terminator, so a smaller buffer is left untouched.
        if (size >= 3) std::memcpy(data, "29", 3);
        return kQorNoErr;
    });
    session->invokeMenu("Ask CADtools");
    EXPECT_EQ(seen, "HDI_CADTOOLS PUB_MSG_GET_VERSION");
    EXPECT_EQ(probe().events.back(), "peer present 0 29");
}

}  // namespace
}  // namespace runtime_test

namespace runtime_test {
namespace {

TEST_F(DeliveryTest, NotifiersThatKeepRaisingThemselvesAreStopped) {
    const ArtId a = doc->newPath(square(0, 0), true, PaintOrder::Above, qorhost::kNoArt);
    probe().onSelectionChanged = [&] {
        // Each call changes the selection back again, which raises the next notification, so
        // delivery would not end by itself.
        if (doc->isSelected(a)) doc->deselect(a);
        else doc->select(a);
    };
    doc->select(a);
    session->flush();
    EXPECT_EQ(countEvents("notifier selection"), host().options().updateLoopCap);
    ASSERT_FALSE(host().hostLog().empty());
    EXPECT_NE(host().hostLog().back().find("notification loop"), std::string::npos);
    probe().onSelectionChanged = nullptr;
    // After an even number of flips the path is selected again, so this is a real change; it must
    // bring one more notification now that the loop has been stopped.
    doc->deselect(a);
    session->flush();
    EXPECT_EQ(countEvents("notifier selection"), host().options().updateLoopCap + 1);
}

}  // namespace
}  // namespace runtime_test
