/*
 * Runs the plug-in inside a host session for each test and gives tests short ways to draw source
 * art, turn it into an object, edit its record and read back the points it shows. Building the
 * fixture starts the plug-in, opens a document and sets a view. Clicks and record writes then go
 * through run, so the host's work after an event is done when they return. Tests also reach the
 * plug-in's state directly, through gGlobals and plugin().
 */
#include "objects_fixture.h"

#include "platform/host/document/undo_history.h"
#include "tests/support/app_data.h"

#include <filesystem>

extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace objectstest {

using hdi::core::Art;
using hdi::core::ArtboardPoint;

GlobalsSnapshot::GlobalsSnapshot()
    : working(gGlobals.workingProjection),
      current(gGlobals.currentProjection),
      aux(gGlobals.auxProjection),
      light(gGlobals.lightProjection),
      useRefPts(gGlobals.useRefPts),
      copyArt(gGlobals.copyArt),
      fillMode(gGlobals.extrudeFillMode) {}

namespace {
// Returns its argument so that the constructor can start the plug-in within doc's initialiser,
// before newDocument is called.
qorhost::Session& started(qorhost::Session& s) {
    s.loadLinked(&PluginMain, "Quorvane");
    EXPECT_TRUE(s.start());
    EXPECT_NE(qor::gPlugin, nullptr);
    return s;
}
}  // namespace

ObjectsTest::ObjectsTest()
    : appData(qortest::freshAppDataForThisTest("objects")),
      session(qortest::hostOptionsFor(appData)),
      doc(started(session).newDocument("Objects test")) {
    setView(30, 45);
}

ObjectsTest::~ObjectsTest() {
    // The members outlive this body, so without the explicit stop the session would still be
    // running while its data directory is deleted.
    session.stop();
    std::filesystem::remove_all(appData);
}

void ObjectsTest::setView(double tilt, double turn) { gGlobals.currentProjection = qor::makeProjection(tilt, turn, 0); }

Art ObjectsTest::polygon(const std::vector<ArtboardPoint>& pts, bool select) {
    std::vector<hdi::core::ArtboardSegPoint> segs;
    // Anchor and both handles coincide, which makes the sides straight.
    for (const ArtboardPoint& p : pts) segs.push_back({p, p, p, true});
    Art a(doc.newPath(segs, true, qorhost::PaintOrder::Above, qorhost::kNoArt));
    if (select) a.select();
    return a;
}

Art ObjectsTest::rect(double l, double t, double r, double b, bool select) {
    return polygon({{l, t}, {r, t}, {r, b}, {l, b}}, select);
}

Art ObjectsTest::createObject(std::uint32_t modifiers) {
    host().modifierKeys = modifiers;
    run([&] { plugin().onCreateTransformationObjectClicked(); });
    host().modifierKeys = 0;
    // Relies on the click having made the new object the current one.
    return plugin().objects.currentRecord.art;
}

void ObjectsTest::writeRecord(const Art& object, qor::TransformationRecord r) {
    run([&] { qor::writeTransformationRecord(r, object); });
}

std::vector<Art> ObjectsTest::paths(const Art& art) {
    std::vector<Art> out;
    if (art.isPath()) out.push_back(art);
    for (const Art& c : art.children()) {
        std::vector<Art> inner = paths(c);
        out.insert(out.end(), inner.begin(), inner.end());
    }
    return out;
}

std::vector<ArtboardPoint> ObjectsTest::anchors(const Art& path) {
    std::vector<ArtboardPoint> out;
    for (const auto& s : path.path().segPoints()) out.push_back(s.p);
    return out;
}

std::vector<ArtboardPoint> ObjectsTest::allAnchors(const Art& art) {
    std::vector<ArtboardPoint> out;
    for (const Art& p : paths(art)) {
        const auto a = anchors(p);
        out.insert(out.end(), a.begin(), a.end());
    }
    return out;
}

std::string ObjectsTest::undoText() {
    const qorhost::UndoHistory* h = host().undoHistory();
    return h ? h->undoText() : std::string();
}

void expectPointsNear(const std::vector<ArtboardPoint>& got, const std::vector<ArtboardPoint>& want, double tol) {
    // A failed ASSERT leaves only this helper, which keeps the loop from indexing past the shorter
    // list; the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, tol) << "point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, tol) << "point " << i;
    }
}

}  // namespace objectstest
