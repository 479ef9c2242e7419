// Extruding single paths into solids: closed curves of 1,000 to 16,000 anchors, smooth (two panels) or
// wavy (a panel every few anchors, the case where cutting the back outline must not copy the rest of it,
// and where, shaded, every curved panel needs a gradient of its own), and 200 rounded plates, in the
// shaded mode unless said otherwise.
#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "engine/projection_for_view.h"
#include "geometry/plane_type.h"
#include "platform/framework/art.h"
#include "platform/host/runtime/session.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;

struct Host {
    std::string appData;
    qorhost::Session session;
    qorhost::Document* doc = nullptr;

    static qorhost::HostOptions options(const std::string& dir) {
        std::filesystem::create_directories(dir);
        qorhost::HostOptions o;
        o.appDataFolder = dir;
        return o;
    }
    Host()
        : appData((std::filesystem::temp_directory_path() / ("qor-extrusion-bench-" + std::to_string(::getpid()))).string()),
          session(options(appData)) {
        session.loadLinked(&PluginMain, "Quorvane");
        session.start();
        doc = &session.newDocument("Bench");
        gGlobals.extrudeFillMode = 3;
        gGlobals.extrudeApplyWt = true;
        gGlobals.workingProjection = qor::projectionForView(qor::Left, hdi::core::Angle::degrees(0));
    }
    ~Host() {
        session.stop();
        std::filesystem::remove_all(appData);
    }
    Art path(const std::vector<ArtboardSegPoint>& segs) {
        Art a(doc->newPath(segs, true, qorhost::PaintOrder::Above, qorhost::kNoArt));
        auto s = hdi::core::PathStyle::standard();
        s.fill.color = hdi::core::ArtColor::fromCMYK(0.1, 0.5, 0.9, 0);
        a.path().setStyle(s);
        return a;
    }
};

// A closed smooth curve of n anchors round a circle of radius 200, with handles from the neighbouring
// anchors. With waves, the radius waves once every eight anchors, so that the silhouette turns across the
// depth axis every few anchors and the back outline is cut into about n / 4 panels.
std::vector<ArtboardSegPoint> curve(int n, ArtboardPoint c, bool waves) {
    std::vector<ArtboardPoint> p(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const double t = 2 * M_PI * k / n;
        const double r = 200 * (1 + (waves ? 0.06 * std::sin(t * n / 8.0) : 0.0));
        p[static_cast<std::size_t>(k)] = {c.x + r * std::cos(t), c.y + r * std::sin(t)};
    }
    std::vector<ArtboardSegPoint> s;
    for (int k = 0; k < n; ++k) {
        const ArtboardPoint a = p[static_cast<std::size_t>((k + n - 1) % n)], b = p[static_cast<std::size_t>(k)],
                            d = p[static_cast<std::size_t>((k + 1) % n)];
        const ArtboardPoint h{(d.x - a.x) / 6, (d.y - a.y) / 6};
        s.push_back({b, {b.x - h.x, b.y - h.y}, {b.x + h.x, b.y + h.y}, false});
    }
    return s;
}

// A rounded rectangle of eight anchors: four sides and four quarter arcs.
std::vector<ArtboardSegPoint> roundedPlate(ArtboardPoint o) {
    const double w = 40, h = 24, q = 6, k = 0.5523 * q, l = o.x, t = o.y, r = o.x + w, b = o.y + h;
    return {{{l + q, t}, {l + q - k, t}, {l + q, t}, false}, {{r - q, t}, {r - q, t}, {r - q + k, t}, false},
            {{r, t + q}, {r, t + q - k}, {r, t + q}, false}, {{r, b - q}, {r, b - q}, {r, b - q + k}, false},
            {{r - q, b}, {r - q + k, b}, {r - q, b}, false}, {{l + q, b}, {l + q, b}, {l + q - k, b}, false},
            {{l, b - q}, {l, b - q + k}, {l, b - q}, false}, {{l, t + q}, {l, t + q}, {l, t + q - k}, false}};
}

// Arguments: anchors, waves (0 or 1), fill mode.
void BM_ExtrudeCurve(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::optional<Host> host;
    for (auto _ : state) {
        state.PauseTiming();
        host.reset();
        host.emplace();
        gGlobals.extrudeFillMode = static_cast<int>(state.range(2));
        Art a = host->path(curve(n, {400, 400}, state.range(1) != 0));
        state.ResumeTiming();
        benchmark::DoNotOptimize(qor::gPlugin->extrudePath(a, hdi::core::Angle::degrees(0), 60, false, true, false, false));
    }
    state.counters["art"] = static_cast<double>(host->doc->allArt().size());
    host.reset();
}
BENCHMARK(BM_ExtrudeCurve)
    ->ArgNames({"anchors", "waves", "fill"})
    ->Args({1000, 0, 3})->Args({16000, 0, 3})
    ->Args({1000, 1, 2})->Args({16000, 1, 2})
    ->Args({1000, 1, 3})->Args({4000, 1, 3})->Args({16000, 1, 3})
    ->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExtrudeRoundedPlates(benchmark::State& state) {
    const int plates = static_cast<int>(state.range(0));
    std::optional<Host> host;
    for (auto _ : state) {
        state.PauseTiming();
        host.reset();
        host.emplace();
        std::vector<Art> arts;
        for (int i = 0; i < plates; ++i) arts.push_back(host->path(roundedPlate({(i % 20) * 50.0, (i / 20) * 40.0})));
        state.ResumeTiming();
        for (const Art& a : arts)
            benchmark::DoNotOptimize(qor::gPlugin->extrudePath(a, hdi::core::Angle::degrees(0), 20, false, true, false, false));
    }
    state.counters["art"] = static_cast<double>(host->doc->allArt().size());
    host.reset();
}
BENCHMARK(BM_ExtrudeRoundedPlates)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
