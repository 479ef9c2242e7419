#include "engine_host_fixture.h"

namespace enginetest {

using hdi::core::Art;
using hdi::core::ArtboardPoint;

HostRecord& hostRecord() {
    static HostRecord r;
    return r;
}

namespace {

QorErr recordUndoText(const char* undo, const char* redo) {
    hostRecord().undoText = undo ? undo : "";
    hostRecord().redoText = redo ? redo : "";
    ++hostRecord().undoTextCalls;
    return kQorNoErr;
}
QorErr getUndoText(const char** undo, const char** redo) {
    *undo = hostRecord().undoText.c_str();
    *redo = hostRecord().redoText.c_str();
    return kQorNoErr;
}
QorErr setTarget(void* ref) {
    hostRecord().transformAgainTarget = ref;
    ++hostRecord().transformAgainCalls;
    return kQorNoErr;
}
QorErr getTarget(void** ref) {
    *ref = hostRecord().transformAgainTarget;
    return kQorNoErr;
}
QorErr clearTarget() {
    hostRecord().transformAgainTarget = nullptr;
    return kQorNoErr;
}

}  // namespace

const AIUndoSuite& recordingUndoSuite() {
    static const AIUndoSuite s{nullptr, nullptr, &recordUndoText, &getUndoText, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr};
    return s;
}

const AITransformAgainSuite& recordingTransformAgainSuite() {
    static const AITransformAgainSuite s{&setTarget, &getTarget, &clearTarget};
    return s;
}

void EngineHostTest::SetUp() {
    hostRecord() = HostRecord();
    list.docs = {&doc};
    qorhost::publishDocumentSuites(registry, list);
    registry.add(kAIUndoSuite, kAIUndoSuiteVersion, &recordingUndoSuite());
    registry.add(kAITransformAgainSuite, kAITransformAgainSuiteVersion, &recordingTransformAgainSuite());
    hdi::core::internal::setBasicSuite(registry.basic());
    plugin = std::make_unique<hdi::core::Plugin>(&pluginRefTarget);
}

void EngineHostTest::TearDown() {
    plugin.reset();
    hdi::core::internal::releaseCachedSuites();
    hdi::core::internal::setBasicSuite(nullptr);
    qorhost::withdrawDocumentSuites(registry);
}

Art EngineHostTest::polygon(const std::vector<ArtboardPoint>& pts, bool select) {
    std::vector<hdi::core::ArtboardSegPoint> segs;
    for (const ArtboardPoint& p : pts) segs.push_back({p, p, p, true});
    Art a(doc.newPath(segs, true, qorhost::PaintOrder::Above, qorhost::kNoArt));
    if (select) a.select();
    return a;
}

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

void expectPointsNear(const std::vector<ArtboardPoint>& got, const std::vector<ArtboardPoint>& want, double tol) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, tol) << "point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, tol) << "point " << i;
    }
}

}  // namespace enginetest
