/*
 * Exercises the host services a plug-in leans on while it runs: the clock and its timers, alerts,
 * beeps, number text, facts about the application, and progress. Time moves only when a test calls
 * advanceClock, and alerts take their answers from a queue filled beforehand, so no test waits for
 * real time or a user. Most tests start the plug-in, trigger it through a menu command and then
 * compare what the probe noted with what the host logged; the last one uses an alert box alone,
 * without a session.
 */
#include "tests/platform/host/runtime_fixture.h"

#include "platform/framework/alerts.h"
#include "platform/framework/illustrator.h"
#include "platform/host/runtime/alert_box.h"
#include "platform/suites/ai/user_suite.h"

namespace runtime_test {
namespace {

TEST_F(RuntimeTest, TimersFireWhenTheClockReachesThem) {
    start();
    session->advanceClock(29.5);
    EXPECT_EQ(countEvents("timer"), 0);
    // Scheduled at 29.5, this timer is due at 32.5. The step to 30 therefore fires only the 30
    // second timer pending since start-up, and the step to 40 fires this one.
    session->invokeMenu("Schedule");  // 3 seconds from now
    session->advanceClock(0.5);
    EXPECT_EQ(countExact("timer 30"), 1);
    EXPECT_EQ(countExact("timer 3"), 0);
    session->advanceClock(10);
    EXPECT_EQ(countExact("timer 3"), 1);
    session->advanceClock(1000);
    EXPECT_EQ(countEvents("timer"), 2);  // one shot each
}

// One step of 100 seconds passes both due times. The callback overwrites its reading at each
// firing, so the value kept is from the later timer: before + 30, not before + 100, which shows
// that the clock stands at a timer's due time while it fires.
TEST_F(RuntimeTest, TimersDueTogetherFireInOrderAndTimeOfDayFollowsTheClock) {
    start();
    session->invokeMenu("Schedule");
    double seen = -1;
    probe().onTimer = [&] { seen = hdi::core::Time::current(); };
    const double before = host().clock().timeOfDay();
    session->advanceClock(100);
    EXPECT_LT(indexOf("timer 3"), indexOf("timer 30"));
    EXPECT_DOUBLE_EQ(seen, before + 30);
    EXPECT_DOUBLE_EQ(host().clock().timeOfDay(), before + 100);
}

TEST_F(RuntimeTest, PendingTimersDieWithThePlugin) {
    start();
    session->stop();
    // Cleared after the stop, so that only events caused by the clock could appear; 60 seconds is
    // well past the pending timer's 30.
    probe().events.clear();
    session->advanceClock(60);
    EXPECT_TRUE(probe().events.empty());
}

// Three answers meet four alerts, used in the order queued: Cancel, No, Yes. The closing message
// finds the queue empty.
TEST_F(RuntimeTest, AlertsAreAnsweredFromTheQueueAndLogged) {
    start();
    session->queueAlertAnswer(hdi::core::kAlertCancel);
    session->queueAlertAnswer(hdi::core::kAlertNo);
    session->queueAlertAnswer(hdi::core::kAlertYes);
    session->invokeMenu("Ask");
    EXPECT_EQ(probe().lastConfirm, hdi::core::kAlertCancel);
    EXPECT_EQ(probe().lastYesNoCancel, hdi::core::kAlertNo);
    EXPECT_TRUE(probe().lastQuestion);
    const auto& log = session->alerts();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].text, "Proceed?");
    EXPECT_EQ(log[3].text, "Done.");
    EXPECT_FALSE(log[2].unscripted);
    EXPECT_TRUE(log[3].unscripted);  // nothing was queued for the message: it took its OK
}

// An answer that does not fit is still used up. If the first No stayed queued, the second alert,
// which has a No button, would return No instead of Cancel. The third turns Cancel into No, read
// here as false.
TEST_F(RuntimeTest, AnAnswerTheAlertHasNoButtonForIsItsWayOut) {
    start();
    session->queueAlertAnswer(hdi::core::kAlertNo);      // OK/Cancel has no No
    session->queueAlertAnswer(hdi::core::kAlertCancel);  // Yes/No/Cancel takes it
    session->queueAlertAnswer(hdi::core::kAlertCancel);  // Yes/No has no Cancel
    session->invokeMenu("Ask");
    EXPECT_EQ(probe().lastConfirm, hdi::core::kAlertCancel);
    EXPECT_EQ(probe().lastYesNoCancel, hdi::core::kAlertCancel);
    EXPECT_FALSE(probe().lastQuestion);
}

TEST_F(RuntimeTest, BeepsAreCountedAndNumbersWrittenTheHostsWay) {
    start();
    hdi::core::beep();
    hdi::core::beep();
    EXPECT_EQ(host().alerts().beeps(), 2);
    session->invokeMenu("Numbers");
    EXPECT_EQ(probe().lastNumberText, "29 1.5 150 0.13 0");
}

TEST_F(RuntimeTest, HostFactsReachTheFramework) {
    qorhost::HostOptions o = options();
    o.majorVersion = 28;
    o.machineID = "bench-7";
    o.appName = "Drawing Host";
    // The host facts are passed in when a session is constructed, so the fixture's session is
    // replaced before start().
    session = std::make_unique<qorhost::Session>(o);
    start();
    EXPECT_EQ(hdi::core::Illustrator::appName(), "Drawing Host");
    EXPECT_EQ(hdi::core::Illustrator::majorVersion(), 28);
    EXPECT_EQ(hdi::core::Illustrator::machineID(), "bench-7");
    EXPECT_EQ(hdi::core::Illustrator::screenSize().width, 1920);
    EXPECT_EQ(hdi::core::Illustrator::documentCount(), 0);
    session->newDocument();
    EXPECT_EQ(hdi::core::Illustrator::documentCount(), 1);
    EXPECT_TRUE(hdi::core::Illustrator::openURL("https://example.com/support/"));
    EXPECT_EQ(host().openedURLs, std::vector<std::string>{"https://example.com/support/"});
    EXPECT_FALSE(hdi::core::Illustrator::hasPlugin("Hot Door CADtools"));
    host().setPeerPlugin("Hot Door CADtools", [](const std::string&, const std::string&, void*, std::uint64_t) { return kQorNoErr; });
    EXPECT_TRUE(hdi::core::Illustrator::hasPlugin("Hot Door CADtools"));
    hdi::core::Illustrator::popAppContext();  // unbalanced: refused and logged, never below zero
    EXPECT_EQ(host().appContextDepth(), 0);
}

}  // namespace
}  // namespace runtime_test

namespace runtime_test {
namespace {

// A cancel request does not stop the count: the second update returns false, yet current still
// moves to 2. The caller learns of the cancel from that return value.
TEST_F(RuntimeTest, ProgressIsShownAndCanBeCancelled) {
    start();
    const void* table = nullptr;
    ASSERT_EQ(host().suites().acquire(kAIUserSuite, 21, &table), kQorNoErr);
    const auto* us = static_cast<const AIUserSuite*>(table);
    us->setProgressText("Extruding selection...");
    EXPECT_TRUE(us->updateProgress(1, 4));
    host().progress().cancelRequested = true;
    EXPECT_FALSE(us->updateProgress(2, 4));
    EXPECT_EQ(host().progress().text, "Extruding selection...");
    EXPECT_EQ(host().progress().current, 2);
    us->closeProgress();
    EXPECT_FALSE(host().progress().visible);
    // The text "12345.5" needs eight bytes with its terminator. On failure the buffer holds an
    // empty string, not a cut-off number.
    char tiny[3];
    EXPECT_EQ(us->realToText(12345.5, 1, tiny, sizeof tiny), kQorBadParameter);  // does not fit
    EXPECT_STREQ(tiny, "");
    host().suites().release(kAIUserSuite, 21);
}

}  // namespace
}  // namespace runtime_test

// Here 3 stands for the first button and 2 for the second. The queued 2 is returned as it is, the
// queued 1 becomes 2, and the empty queue gives 3.
TEST(AlertBox, TwoTitledButtonsAnswerFirstOrSecond) {
    qorhost::AlertBox box;
    box.queueAnswer(2);
    box.queueAnswer(1);  // no button for Cancel: the second button is the way out
    EXPECT_EQ(box.show(4, "Spec", {"OK", "Copy"}), 2);
    EXPECT_EQ(box.show(4, "Spec", {"OK", "Copy"}), 2);
    EXPECT_EQ(box.show(4, "Spec", {"OK", "Copy"}), 3);  // nothing queued: the first, default button
    ASSERT_EQ(box.log().size(), 3u);
    EXPECT_EQ(box.log()[0].buttons, (std::vector<std::string>{"OK", "Copy"}));
    EXPECT_TRUE(box.log()[2].unscripted);
    // The order around && matters: show() adds the log entry that back() then reads. Kind 0 drops
    // the titles it is given.
    EXPECT_TRUE(box.show(0, "Done.", {"ignored"}) == 3 && box.log().back().buttons.empty());
}
