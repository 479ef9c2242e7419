// Path clean-up with the outline extrusion at the default and the smallest step, and the curved-face
// gradients of many panels with the document's gradient count across rebuilds.
#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "platform/framework/art.h"
#include "platform/host/runtime/session.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

// Each benchmark builds a Host, which starts a session with the plug-in linked in, opens a
// document and sets the projections and light in gGlobals, and then calls qor::gPlugin directly on
// art it has drawn. The settings are global and not part of the Host, so a benchmark sets its own
// stepDist once its Host exists. The two gradient benchmarks also make a ramp swatch before the
// first build, and report the document's gradient count beside the time.
extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using hdi::core::Angle;
using hdi::core::Art;
using hdi::core::ArtboardSegPoint;

// Handle length, as a share of the radius, with which one cubic segment approximates a quarter
// circle: about 4.42 for radius 8.
constexpr double kKappa = 0.5522847498;

struct Host {
    std::filesystem::path appData;
    std::unique_ptr<qorhost::Session> session;
    qorhost::Document* doc = nullptr;

    Host() {
        // The process id keeps simultaneous runs apart. Hosts within one process share the path,
        // so one must be destroyed before the next is built.
        appData = std::filesystem::temp_directory_path() / ("shading-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(appData);
        qorhost::HostOptions o;
        o.appDataFolder = appData.string();
        session = std::make_unique<qorhost::Session>(o);
        session->loadLinked(&PluginMain, "Quorvane");
        session->start();
        doc = &session->newDocument("Bench");
        gGlobals.workingProjection = qor::makeProjection(35.26439, 45, 0);
        gGlobals.shadeProjection = qor::makeProjection(30, 30, 0);
        gGlobals.lightIntensity = 0.9;
        gGlobals.ambientIntensity = 0.9;
        gGlobals.backLightIntensity = 0.15;
        gGlobals.extrudeDetailWt = 0.25;
    }
    ~Host() {
        // gGlobals outlives the Host, so the ramp is zeroed here and does not carry over to the
        // next Host's document.
        gGlobals.currentRamp = 0;
        session->stop();
        session.reset();
        std::filesystem::remove_all(appData);
    }

    // An open path of two quarter arcs, from (cx, cy - r) through (cx + r, cy) to (cx, cy + r),
    // with the outer handles of both end points lying on their anchors. It is then turned about
    // the circle's centre, so it stays within r of (cx, cy) at every angle.
    Art halfCircle(double cx, double cy, double r, double turn) {
        const double k = kKappa * r;
        Art a(doc->newPath({ArtboardSegPoint({cx, cy - r}, {cx, cy - r}, {cx + k, cy - r}),
                            ArtboardSegPoint({cx + r, cy}, {cx + r, cy - k}, {cx + r, cy + k}),
                            ArtboardSegPoint({cx, cy + r}, {cx + k, cy + r}, {cx, cy + r})},
                           false, qorhost::PaintOrder::Above, qorhost::kNoArt));
        a.rotate(Angle::degrees(turn), {cx, cy});
        return a;
    }
};

// A 100 pt circle (radius 100) whose anchors lie off its silhouette, cleaned and extruded as outlines.
void BM_CleanUpAndOutlineOfACircle(benchmark::State& state) {
    Host host;
    // The argument is in thousandths: 100, 10 and 1 give steps of 0.1, 0.01 and 0.001.
    gGlobals.stepDist = static_cast<double>(state.range(0)) / 1000.0;
    for (auto _ : state) {
        Art circle = Art::newEllipse(hdi::core::ArtboardPoint{300, 300}, 200, 200);
        circle.rotate(Angle::degrees(45), {300, 300});
        Art group = qor::gPlugin->extrudePathOutline(circle, 50);
        benchmark::DoNotOptimize(group.childCount());
        // Disposing of the result keeps extruded groups from piling up across iterations; its cost
        // is part of the measured time.
        group.dispose();
    }
    state.counters["stepDist"] = gGlobals.stepDist;
}
BENCHMARK(BM_CleanUpAndOutlineOfACircle)->Arg(100)->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);

// Curved-face gradients of N half-cylinder panels in ten orientations, built once per iteration.
void BM_CurvedFaceGradients(benchmark::State& state) {
    Host host;
    gGlobals.stepDist = 0.1;
    qor::gPlugin->makeRampSwatch(hdi::core::ArtColor::fromCMYK(0, 0.5, 1, 0), true, false);
    const int n = static_cast<int>(state.range(0));
    std::vector<Art> pieces;
    // Rows of 40 at a spacing of 20, wider than the 16 a full circle of radius 8 spans, so
    // neighbours never overlap. Piece 57 is centred on (440, 120) and turned by 49 degrees.
    for (int i = 0; i < n; ++i) pieces.push_back(host.halfCircle(100 + (i % 40) * 20, 100 + (i / 40) * 20, 8, (i % 10) * 7.0));
    for (auto _ : state)
        for (const Art& p : pieces) benchmark::DoNotOptimize(qor::gPlugin->buildCurvedFaceGradient(p));
    state.SetItemsProcessed(state.iterations() * n);
    // Read after the last iteration, so it reflects every rebuild and not a single pass.
    state.counters["gradients"] = static_cast<double>(host.doc->gradients().size());
}
BENCHMARK(BM_CurvedFaceGradients)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The document's gradients after one build of 100 panels and after 100 rebuilds of the same art.
void BM_CurvedFaceGradientRebuilds(benchmark::State& state) {
    for (auto _ : state) {
        Host host;
        gGlobals.stepDist = 0.1;
        qor::gPlugin->makeRampSwatch(hdi::core::ArtColor::fromCMYK(0, 0.5, 1, 0), true, false);
        std::vector<Art> pieces;
        for (int i = 0; i < 100; ++i) pieces.push_back(host.halfCircle(100 + (i % 10) * 20, 100 + (i / 10) * 20, 8, (i % 10) * 7.0));
        for (const Art& p : pieces) qor::gPlugin->buildCurvedFaceGradient(p);
        state.counters["gradients_after_1"] = static_cast<double>(host.doc->gradients().size());
        // Starts at 1 because the build above was the first, which makes 100 in all. Equal
        // counters mean that the rebuilds added no gradients on balance.
        for (int round = 1; round < 100; ++round)
            for (const Art& p : pieces) qor::gPlugin->buildCurvedFaceGradient(p);
        state.counters["gradients_after_100"] = static_cast<double>(host.doc->gradients().size());
    }
}
BENCHMARK(BM_CurvedFaceGradientRebuilds)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
