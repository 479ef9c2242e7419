/*
 * Checks how a plug-in's actions travel through the host: the event and its typed keys are
 * registered at start-up, a menu command records values while recording is on, and playback sends
 * them back to the plug-in, which writes what it read to the probe's event list. Recorded actions
 * are addressed by index and values by four-letter key. Value blocks are counted while live, and
 * the count must be back at zero after recording and after playback.
 */
#include "tests/platform/host/runtime_fixture.h"

namespace runtime_test {
namespace {

class ActionTest : public RuntimeTest {
protected:
    // The base class sets up first; start() then runs, so each test begins with the event
    // registered.
    void SetUp() override {
        RuntimeTest::SetUp();
        start();
    }
};

TEST_F(ActionTest, EventsAreRegisteredWithTypedFourLetterKeys) {
    const qorhost::ActionEvent* e = host().actions().event("Qor_Test_Move");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->owner, session->plugin());
    ASSERT_EQ(e->type.keys.size(), 4u);
    EXPECT_EQ(qorhost::fourCCText(e->type.keys[0].key), "mode");
    EXPECT_EQ(e->type.keys[0].type, kAIActionTypeInteger);
    EXPECT_FALSE(e->type.keys[0].shown);
    EXPECT_EQ(e->type.keys[1].label, "Distance: ");
    EXPECT_EQ(e->type.keys[2].type, kAIActionTypeString);
    EXPECT_EQ(e->type.keys[3].type, kAIActionTypeBoolean);
}

// The same command runs twice, so a size of one shows that the first run, with recording off, left
// nothing behind.
TEST_F(ActionTest, NothingIsRecordedUnlessTheHostRecords) {
    session->invokeMenu("Record Move");
    EXPECT_TRUE(session->recordedActions().empty());
    session->setRecording(true);
    session->invokeMenu("Record Move");
    ASSERT_EQ(session->recordedActions().size(), 1u);
    const auto& a = session->recordedActions()[0];
    EXPECT_EQ(a.eventId, "Qor_Test_Move");
    EXPECT_EQ(a.dialogStatus, kAIDialogOn);
    EXPECT_EQ(std::get<double>(a.values.values.at(aiFourCC("dist"))), -36.0);
    EXPECT_EQ(std::get<std::string>(a.values.values.at(aiFourCC("face"))), "Y");
    EXPECT_EQ(host().actions().liveBlocks(), 0u);  // the plug-in's block was given back
}

TEST_F(ActionTest, PlaybackSendsTheValuesAndTheDialogFlag) {
    session->setRecording(true);
    session->invokeMenu("Record Move");
    session->setRecording(false);
    ASSERT_EQ(session->playRecorded(0, true), kQorNoErr);
    ASSERT_EQ(session->playRecorded(0, false), kQorNoErr);
    // Two playbacks append one line each: the second to last has dialog=1, the last dialog=0.
    EXPECT_EQ(probe().events[probe().events.size() - 2],
              "action Qor_Test_Move mode=6 dist=-36 face=Y dupl=1 none=0 dialog=1");
    EXPECT_EQ(probe().events.back(), "action Qor_Test_Move mode=6 dist=-36 face=Y dupl=1 none=0 dialog=0");
    EXPECT_EQ(host().actions().liveBlocks(), 0u);
    EXPECT_EQ(session->playRecorded(5, false), kQorBadParameter);
    EXPECT_EQ(session->playAction("No_Such_Event", {}, false), kQorBadParameter);
}

// A value of the wrong type does not fail the playback: mode holds a string, so its integer reads
// 0, while the absent face reads empty.
TEST_F(ActionTest, MissingAndMistypedValuesReadAsNothing) {
    AIActionValueBlock values;
    values.values[aiFourCC("mode")] = std::string("six");  // wrong type
    values.values[aiFourCC("dist")] = 12.0;
    ASSERT_EQ(session->playAction("Qor_Test_Move", values, false), kQorNoErr);
    EXPECT_EQ(probe().events.back(), "action Qor_Test_Move mode=0 dist=12 face= dupl=0 none=0 dialog=0");
}

TEST_F(ActionTest, HostActionsPlayThroughTheSameSuite) {
    int ran = 0;
    host().actions().registerHostAction("ai_plugin_outline", [&](const AIActionValueBlock&, int dialog) {
        // The sum checks count and flag together: one call without a dialog gives 1, one with a
        // dialog would give 100.
        ran += dialog == 0 ? 1 : 100;
        return kQorNoErr;
    });
    const void* table = nullptr;
    ASSERT_EQ(host().suites().acquire(kAIActionManagerSuite, 5, &table), kQorNoErr);
    const auto* am = static_cast<const AIActionManagerSuite*>(table);
    EXPECT_EQ(am->playEvent("ai_plugin_outline", kAIDialogNone, nullptr), kQorNoErr);
    EXPECT_EQ(ran, 1);
    // Starts at 7 so that the 0 below proves the refused read cleared the output.
    double d = 7;
    AIActionValueBlock stale;
    EXPECT_EQ(am->getReal(&stale, aiFourCC("dist"), &d), kQorBadParameter);  // not a block the host gave out
    EXPECT_EQ(d, 0);
    host().suites().release(kAIActionManagerSuite, 5);
}

}  // namespace
}  // namespace runtime_test
