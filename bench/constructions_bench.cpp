// The drawing tools' constructions on every drag step: the tangent point walk (bounded at 10000 samples each
// way), arcs, and joining long paths.
#include "core/global_settings.h"
#include "engine/arc_construction.h"
#include "engine/path_join.h"
#include "engine/tangent_point.h"
#include "platform/framework/art.h"
#include "platform/framework/suite_access.h"
#include "platform/host/document/document.h"
#include "platform/host/suite_registry.h"
#include "platform/host/suites/document_suites.h"

#include <benchmark/benchmark.h>

namespace {

using hdi::core::Art;
using hdi::core::ArtboardPoint;

struct Host {
    qorhost::SuiteRegistry registry;
    qorhost::Document doc{"Bench"};
    qorhost::SimpleDocumentList list;
    Host() {
        list.docs = {&doc};
        qorhost::publishDocumentSuites(registry, list);
        hdi::core::internal::setBasicSuite(registry.basic());
    }
    ~Host() {
        hdi::core::internal::releaseCachedSuites();
        hdi::core::internal::setBasicSuite(nullptr);
        qorhost::withdrawDocumentSuites(registry);
    }
};

hdi::core::HitData hitOn(const Art& path, int bezier, double t) {
    qorsuite::HitResult r;
    r.kind = qorsuite::kHitSegment;
    r.art = path.id();
    r.segment = bezier;
    r.t = t;
    r.bezier = path.path().bezier(bezier);
    r.point = r.bezier.pointAt(t);
    return hdi::core::HitData(r);
}

// Range 0: the step in thousandths of a point. From a quarter turn away on a circle of radius 500 the walk
// reaches the touching place at coarse steps and runs out of samples at fine ones.
void BM_TangentPoint(benchmark::State& state) {
    Host host;
    const Art circle = Art::newEllipse(ArtboardPoint(0, 0), 1000, 1000);
    const hdi::core::HitData hit = hitOn(circle, 3, 0.9);
    for (auto _ : state) {
        gGlobals.stepDist = static_cast<double>(state.range(0)) / 1000;
        double position = 0;
        ArtboardPoint point;
        benchmark::DoNotOptimize(qor::findPathTangentPoint({1500, 0}, hit, position, point));
    }
}
BENCHMARK(BM_TangentPoint)->Arg(1)->Arg(100)->Arg(1000);

void BM_CreateArc(benchmark::State& state) {
    Host host;
    for (auto _ : state) {
        Art arc = qor::createArcArt(hdi::core::Angle::degrees(0), {0, 0}, {70, 70}, 15, 0);
        arc.dispose();
    }
}
BENCHMARK(BM_CreateArc);

void BM_JoinLongPaths(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Host host;
        std::vector<hdi::core::ArtboardSegPoint> a, b;
        for (int i = 0; i < n; ++i) a.emplace_back(ArtboardPoint(i, i % 2));
        for (int i = 0; i < n; ++i) b.emplace_back(ArtboardPoint(n - 1 + i, 1 - (i % 2) + ((n - 1) % 2) - 1));
        Art first(host.doc.newPath(a, false, qorhost::PaintOrder::Above, qorhost::kNoArt));
        Art second(host.doc.newPath(b, false, qorhost::PaintOrder::Above, qorhost::kNoArt));
        state.ResumeTiming();
        benchmark::DoNotOptimize(qor::joinPathsAtEnds(first, second, 0.5, 155, 35, 0));
    }
}
BENCHMARK(BM_JoinLongPaths)->Arg(100)->Arg(16000);

}  // namespace
