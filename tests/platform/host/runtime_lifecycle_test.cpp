/*
 * Takes the test plug-in through load, start, messages and stop, and checks what the host holds at
 * each stage. The fixture supplies the session, its host and a probe that records the plug-in's
 * callbacks and carries switches for them, so a switch must be set before the call it should
 * affect. The shutdown tests look at the host's registries: tools, menus, notifiers, timers and
 * suite holds have to be gone once the plug-in has been shut down. The module test, built only
 * when its path macro is defined, repeats the cycle with a separately loaded plug-in.
 */
#include "tests/platform/host/runtime_fixture.h"

#include "platform/suites/ai/undo_suite.h"

namespace runtime_test {
namespace {

using Events = std::vector<std::string>;

TEST_F(RuntimeTest, LifeCycleCallbacksRunInTheHostsOrder) {
    start();
    session->stop();
    EXPECT_EQ(probe().events, (Events{"hook register", "construct", "startup", "postStartup", "preShutdown",
                                      "shutdown", "hook destroy", "destroy"}));
    const auto& log = host().messageLog();
    // Stops the test on a short log, since the size is unsigned and size() - 2 would wrap around
    // to a huge index.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log.front(), "SP Interface / Startup");
    EXPECT_EQ(log[1], "AI Notifier / Notify / AI Application Started Notifier");
    EXPECT_EQ(log[log.size() - 2], "AI Notifier / Notify / AI Application Shutdown Notifier");
    EXPECT_EQ(log.back(), "SP Interface / Shutdown");
}

TEST_F(RuntimeTest, ShutDownLeavesNothingRegisteredAndReleasesEverySuite) {
    start();
    EXPECT_EQ(host().toolbox().tools().size(), 3u);
    EXPECT_NE(host().menus().findGroup("Test Group"), 0u);
    EXPECT_FALSE(host().notifiers().empty());
    EXPECT_EQ(host().annotators().size(), 1u);
    EXPECT_EQ(host().clock().pending(), 1u);  // the start-up timer
    session->stop();
    EXPECT_TRUE(host().toolbox().tools().empty());
    EXPECT_EQ(host().menus().findGroup("Test Group"), 0u);
    EXPECT_EQ(host().menus().findItem("Show Test Points"), nullptr);
    EXPECT_TRUE(host().notifiers().empty());
    EXPECT_TRUE(host().annotators().empty());
    EXPECT_EQ(host().clock().pending(), 0u);
    EXPECT_EQ(host().suites().outstandingTotal(), 0);
    EXPECT_EQ(session->plugin(), nullptr);
}

TEST_F(RuntimeTest, PluginGateLeavesCallbacksEmptyButObjectLives) {
    // Set before start(), because the startup callbacks run inside it and would already have
    // registered their tools.
    probe().enabled = false;
    start();
    EXPECT_TRUE(host().toolbox().tools().empty());
    EXPECT_TRUE(host().menus().itemsOf(host().menus().hostGroup(370)).empty());
    session->stop();
    // Only the hook and object events remain. The four callbacks between them, startup to
    // shutdown, are held back by the gate.
    EXPECT_EQ(probe().events, (Events{"hook register", "construct", "hook destroy", "destroy"}));
}

TEST_F(RuntimeTest, SuitesAreFoundByNameAndVersionOnly) {
    start();
    const Events acquired{"AI Transform Again Suite 4", "AI Undo Suite 12", "AI User Suite 21",
                          "AI Action Manager Suite 5", "AI Preference Suite 7"};
    EXPECT_EQ(probe().acquiredSuites, acquired);
    EXPECT_EQ(probe().missingSuites, (Events{"AI Undo Suite 11", "AI No Such Suite 1"}));
    // Starts out non-null so that the check below proves a failed acquire clears the caller's
    // pointer.
    const void* table = &acquired;
    EXPECT_EQ(host().suites().acquire(kAIUndoSuite, 13, &table), kQorSuiteNotFound);
    EXPECT_EQ(table, nullptr);
}

TEST_F(RuntimeTest, SecondStartupAndMessagesBeforeStartAreHarmless) {
    ASSERT_TRUE(session->loadLinked(&PluginMain, "test plug-in"));
    SPMessageData early;
    // The plug-in is loaded but not started, so the message comes back as unhandled.
    EXPECT_EQ(session->sendMessage(kTransformAgainCaller, kTransformAgainSelector, early), kQorUnhandledMsg);
    ASSERT_TRUE(session->start());
    // A repeated startup reports success without running the callback again: one event, and still
    // three tools, not six.
    EXPECT_EQ(session->sendStartup(), kQorNoErr);
    EXPECT_EQ(countEvents("startup"), 1);
    EXPECT_EQ(host().toolbox().tools().size(), 3u);
}

#ifdef QOR_TEST_PLUGIN_MODULE
TEST_F(RuntimeTest, ModuleLoadsThroughItsPathAndRunsItsLifeCycle) {
    std::string error;
    ASSERT_TRUE(session->loadModule(QOR_TEST_PLUGIN_MODULE, &error)) << error;
    ASSERT_TRUE(session->start());
    // The module's own copy of the framework reached this host.
    EXPECT_EQ(session->plugin()->name, "Qor Test Plugin");
    EXPECT_EQ(host().toolbox().tools().size(), 3u);
    const auto runs = host().preferences().get("Test", "runs");
    ASSERT_TRUE(runs.has_value());
    // std::get throws if the value was stored as another type, so this checks the type along with
    // the count.
    EXPECT_EQ(std::get<std::int32_t>(*runs), 1);
    EXPECT_EQ(session->invokeMenu("Alpha"), qorhost::Session::MenuResult::Invoked);
    session->stop();
    EXPECT_TRUE(host().toolbox().tools().empty());
    EXPECT_EQ(host().suites().outstandingTotal(), 0);
    EXPECT_TRUE(probe().events.empty());  // the linked copy saw nothing
}
#endif

TEST_F(RuntimeTest, AModuleThatCannotLoadIsReported) {
    std::string error;
    EXPECT_FALSE(session->loadModule((appData / "missing.so").string(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(session->start());
}

}  // namespace
}  // namespace runtime_test

namespace runtime_test {
namespace {

TEST_F(RuntimeTest, TheFrameworkRemovesWhatThePluginLeftBehindAtShutdown) {
    start();
    // A plug-in whose shut-down callback removes nothing.
    probe().enabled = false;
    // Sends only the shutdown message, not a full stop, so the checks see what that message alone
    // cleaned up.
    ASSERT_EQ(session->sendShutdown(), kQorNoErr);
    EXPECT_TRUE(host().toolbox().tools().empty());
    EXPECT_EQ(host().menus().findItem("Alpha"), nullptr);
    EXPECT_TRUE(host().notifiers().empty());
    EXPECT_EQ(host().clock().pending(), 0u);
    EXPECT_EQ(host().suites().outstandingTotal(), 0);
}

}  // namespace
}  // namespace runtime_test
