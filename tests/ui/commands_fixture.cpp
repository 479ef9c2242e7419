/*
 * Runs the plug-in inside the test process and gives each test a started session, one new document
 * and known settings. The constructor does the setup and the destructor undoes it. In between, the
 * helpers build art, press buttons and read back the result through that session. The settings
 * live in gGlobals, outside the fixture object, so a value changed by one test lasts until the
 * next constructor or setter writes it.
 */
#include "commands_fixture.h"

#include "platform/values/segpoint.h"
#include "tests/support/app_data.h"

#include <filesystem>

namespace uitest {

CommandsTest::CommandsTest()
    : appData(qortest::freshAppDataForThisTest("ui")), session(qortest::hostOptionsFor(appData)) {
    session.loadLinked(&PluginMain, "Quorvane");
    // An ASSERT macro returns from its function, which a constructor does not allow, so a failed
    // start is recorded and setup goes on.
    EXPECT_TRUE(session.start());
    session.newDocument();
    gGlobals.useRefPts = false;
    gGlobals.copyArt = false;
    gGlobals.stylizeProjection = false;
    gGlobals.rotateEllipses = false;
    gGlobals.useAuxProjectionForTools = false;
    setView(30, 45);
}

CommandsTest::~CommandsTest() {
    // The session stops before its data folder is deleted, while both members still exist.
    session.stop();
    std::filesystem::remove_all(appData);
}

void CommandsTest::setView(double tilt, double turn) { gGlobals.currentProjection = qor::makeProjection(tilt, turn, 0); }

qorhost::ArtId CommandsTest::rectangle(double left, double top, double right, double bottom) {
    using hdi::core::ArtboardPoint;
    using hdi::core::ArtboardSegPoint;
    // The corners run from left/top along the top edge: (0, 0, 10, 5) gives (0,0), (10,0), (10,5),
    // (0,5). Comparisons by index depend on this order.
    const std::vector<ArtboardSegPoint> segs{ArtboardSegPoint(ArtboardPoint(left, top)),
                                             ArtboardSegPoint(ArtboardPoint(right, top)),
                                             ArtboardSegPoint(ArtboardPoint(right, bottom)),
                                             ArtboardSegPoint(ArtboardPoint(left, bottom))};
    const qorhost::ArtId id = doc().newPath(segs, true, qorhost::PaintOrder::InsideOnTop, doc().currentLayer());
    doc().select(id);
    return id;
}

void CommandsTest::click(void (qor::Plugin::*button)(), std::uint32_t modifiers) {
    host().modifierKeys = modifiers;
    host().runEvent([&] { (plugin().*button)(); });
    // Cleared so that a later event run without click() does not see these keys as held.
    host().modifierKeys = 0;
}

std::vector<hdi::core::ArtboardPoint> CommandsTest::anchors(qorhost::ArtId path) {
    std::vector<hdi::core::ArtboardPoint> out;
    for (const auto& s : doc().segments(path)) out.push_back(s.p);
    return out;
}

void CommandsTest::setCommonPoints() {
    gGlobals.useRefPts = true;
    // No two of the seven points share an x or a y, so using the wrong one shows in both
    // coordinates.
    gGlobals.commonQorPt = {400, 300};
    gGlobals.commonTopLeftPt = {100, 40};
    gGlobals.commonTopRightPt = {220, 50};
    gGlobals.commonLeftPt = {60, 200};
    gGlobals.commonRightPt = {260, 210};
    gGlobals.commonBottomLeftPt = {90, 500};
    gGlobals.commonBottomRightPt = {240, 520};
}

std::string CommandsTest::undoText() {
    qorhost::UndoHistory* h = host().undoHistory();
    // A missing history and an empty undo text both come back as an empty string.
    return h ? h->undoText() : std::string();
}

int CommandsTest::artCount() {
    int n = 0;
    for (qorhost::ArtId id : doc().allArt())
        if (!doc().isLayer(id)) ++n;
    return n;
}

std::vector<qorhost::ArtId> CommandsTest::selectedArt() {
    std::vector<qorhost::ArtId> out;
    for (qorhost::ArtId id : doc().selection())
        if (!doc().isLayer(id)) out.push_back(id);
    return out;
}

void expectAnchorsNear(const std::vector<hdi::core::ArtboardPoint>& actual,
                       const std::vector<hdi::core::ArtboardPoint>& expected) {
    // Stops before the loop can index past the shorter list; it ends only this helper, and the
    // calling test continues.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-6) << "anchor " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-6) << "anchor " << i;
    }
}

}  // namespace uitest
