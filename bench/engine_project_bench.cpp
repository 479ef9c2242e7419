// Projecting and flattening selections of many paths, with and without copies, and the plane map of
// single points.
#include "engine/plane_settings.h"
#include "geometry/plane_transform.h"
#include "engine/project_art.h"
#include "platform/framework/art.h"
#include "platform/framework/suite_access.h"
#include "platform/host/document/document.h"
#include "platform/host/suite_registry.h"
#include "platform/host/suites/document_suites.h"

#include <benchmark/benchmark.h>

namespace {

// Stands in for the running application: one document, published as suites through a registry that
// the framework then uses as its basic suite. Art calls and projectSelection need a live Host.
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
        // Teardown mirrors the constructor: cached suites go back while the basic suite is still
        // set, and the document suites are withdrawn last.
        hdi::core::internal::releaseCachedSuites();
        hdi::core::internal::setBasicSuite(nullptr);
        qorhost::withdrawDocumentSuites(registry);
    }
    void addSelectedPaths(int count, int anchors) {
        for (int i = 0; i < count; ++i) {
            std::vector<hdi::core::ArtboardSegPoint> segs;
            for (int k = 0; k < anchors; ++k) {
                // Paths sit 40 to a row at a 15 point pitch, so i = 41 starts at (15, 15). Anchors
                // cycle through four corners of a 10 point square; k * 0.01 keeps repeats apart,
                // so k = 4 lands at (0, 0.04), not on k = 0.
                const hdi::core::ArtboardPoint p{(i % 40) * 15.0 + (k % 2) * 10.0, (i / 40) * 15.0 + (k / 2 % 2) * 10.0 + k * 0.01};
                segs.emplace_back(p);
            }
            hdi::core::Art(doc.newPath(segs, true, qorhost::PaintOrder::Above, qorhost::kNoArt)).select();
        }
    }
};

void BM_ProjectThenFlatten(benchmark::State& state) {
    Host host;
    host.addSelectedPaths(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const qor::Projection iso = qor::makeProjection(35.26439, 45, 0);
    const qor::PlaneSettings settings;
    for (auto _ : state) {
        // No copies are asked for and the host outlives the loop, so each pass starts from the
        // artwork the last one left.
        qor::projectSelection(9, false, {300, 300}, iso, settings);
        qor::projectSelection(3, false, {300, 300}, iso, settings);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
// Paths, then anchors per path: {10, 1024} is 10,240 anchors in ten paths.
BENCHMARK(BM_ProjectThenFlatten)->Args({1, 4})->Args({10, 4})->Args({100, 4})->Args({1000, 4})->Args({100, 64})->Args({10, 1024});

void BM_ProjectCopies(benchmark::State& state) {
    const qor::Projection iso = qor::makeProjection(35.26439, 45, 0);
    const qor::PlaneSettings settings;
    for (auto _ : state) {
        state.PauseTiming();
        // A new document per pass keeps copies from piling up in the selection's document.
        Host host;
        host.addSelectedPaths(static_cast<int>(state.range(0)), 4);
        state.ResumeTiming();
        qor::projectSelection(9, true, {300, 300}, iso, settings);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ProjectCopies)->Arg(10)->Arg(100)->Arg(1000);

void BM_ProjectPoint(benchmark::State& state) {
    const qor::Projection p = qor::makeProjection(30, 30, 10);
    hdi::core::ArtboardPoint q{12, 34};
    for (auto _ : state) {
        // Feeding q back in makes each call depend on the one before.
        q = qor::projectPoint(q, {0, 0}, 9, p);
        q = qor::projectPoint(q, {0, 0}, 3, p);
        benchmark::DoNotOptimize(q);
    }
}
BENCHMARK(BM_ProjectPoint);

}  // namespace
