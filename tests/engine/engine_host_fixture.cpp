/*
 * Builds and tears down the host session that each engine test runs in, and gives tests short ways
 * to draw paths, run host events and read undo state. Construction goes from data folder to
 * session options to started plug-in to document, each step needing the one before. The drawing
 * helpers return art that later calls can extrude or measure.
 */
#include "engine_host_fixture.h"

#include "core/plugin_entry.h"
#include "platform/host/document/undo_history.h"
#include "tests/support/app_data.h"

#include <filesystem>

extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace enginetest {

using hdi::core::Art;
using hdi::core::ArtboardPoint;

namespace {

// Returns the session it was given so that the start fits inside the initializer of `doc`, before
// the document is made.
qorhost::Session& started(qorhost::Session& s) {
    s.loadLinked(&PluginMain, "Quorvane");
    EXPECT_TRUE(s.start());
    EXPECT_NE(qor::gPlugin, nullptr);
    return s;
}

}  // namespace

EngineHostTest::EngineHostTest()
    : appData(qortest::freshAppDataForThisTest("engine")),
      session(qortest::hostOptionsFor(appData)),
      doc(started(session).newDocument("Engine test")) {}

EngineHostTest::~EngineHostTest() {
    // The session stops before its data folder is deleted from under it.
    session.stop();
    std::filesystem::remove_all(appData);
}

Art EngineHostTest::polygon(const std::vector<ArtboardPoint>& pts, bool select) {
    std::vector<hdi::core::ArtboardSegPoint> segs;
    for (const ArtboardPoint& p : pts) segs.push_back({p, p, p, true});
    Art a(doc.newPath(segs, true, qorhost::PaintOrder::Above, qorhost::kNoArt));
    if (select) a.select();
    return a;
}

// Corners run left-top, right-top, right-bottom, left-bottom; equal edges, as in 300, 300, 300,
// 300, give four coincident anchors.
Art EngineHostTest::rect(double l, double t, double r, double b, bool select) {
    return polygon({{l, t}, {r, t}, {r, b}, {l, b}}, select);
}

Art EngineHostTest::line(ArtboardPoint a, ArtboardPoint b, bool select) {
    Art l = Art::newLine(a, b);
    if (select) l.select();
    return l;
}

std::vector<ArtboardPoint> EngineHostTest::anchors(const Art& path) const {
    std::vector<ArtboardPoint> out;
    for (const auto& s : path.path().segPoints()) out.push_back(s.p);
    return out;
}

bool EngineHostTest::inEvent(const std::function<bool()>& f) {
    // Stays false if the host does not run `f`.
    bool result = false;
    host().runEvent([&] { result = f(); });
    return result;
}

std::size_t EngineHostTest::undoSteps() {
    const qorhost::UndoHistory* h = host().undoHistory();
    return h ? h->undoCount() : 0;
}

std::string EngineHostTest::undoText() {
    const qorhost::UndoHistory* h = host().undoHistory();
    return h ? h->undoText() : std::string();
}

std::string EngineHostTest::redoText() {
    // The redo text shows once the step is undone; the step is redone at once.
    if (!session.undo()) return {};
    const qorhost::UndoHistory* h = host().undoHistory();
    std::string text = h ? h->redoText() : std::string();
    // Without this the caller would carry on with its step undone.
    session.redo();
    return text;
}

bool EngineHostTest::transformAgainIsOurs() {
    // The first test keeps a null plug-in from matching a null target.
    return session.plugin() && host().transformAgainTarget() == session.plugin();
}

void expectPointsNear(const std::vector<ArtboardPoint>& got, const std::vector<ArtboardPoint>& want, double tol) {
    // Stops before indexing past the shorter list, but returns only from this helper, so the
    // calling test continues.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, tol) << "point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, tol) << "point " << i;
    }
}

}  // namespace enginetest
