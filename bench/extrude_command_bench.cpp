// The "Extrude Path" menu command in the shaded fill mode with applied widths, the whole command as the user
// runs it (driver, compound extrusion, painter's-order restacking, naming, tagging, recording): on a
// selection of rounded plates, each a compound path with a round hole, and on plates of 50 curved segments
// each, every plate shaped a little differently so that its curved panels need gradients of their own.
#include "core/global_settings.h"
#include "core/plugin_entry.h"
#include "platform/framework/art.h"
#include "platform/host/document/path_geometry.h"
#include "platform/host/runtime/session.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;

qorhost::HostOptions options(const std::string& dir) {
    std::filesystem::create_directories(dir);
    qorhost::HostOptions o;
    o.appDataFolder = dir;
    return o;
}

// The plug-in started in a host of its own, with an application data folder that goes with it.
struct StartedHost {
    explicit StartedHost(const std::string& name)
        : appData((std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))).string()),
          session(options(appData)) {
        session.loadLinked(&PluginMain, "Quorvane");
        session.start();
    }
    ~StartedHost() {
        session.stop();
        std::filesystem::remove_all(appData);
    }
    StartedHost(const StartedHost&) = delete;
    StartedHost& operator=(const StartedHost&) = delete;

    std::string appData;
    qorhost::Session session;
};

// A rounded rectangle of four corner arcs (eight anchors).
std::vector<ArtboardSegPoint> roundedRect(double l, double t, double r, double b, double radius) {
    const double k = radius * 0.5523;
    auto seg = [](ArtboardPoint p, ArtboardPoint in, ArtboardPoint out) { return ArtboardSegPoint{p, in, out, false}; };
    return {
        seg({l + radius, t}, {l + radius - k, t}, {l + radius, t}),
        seg({r - radius, t}, {r - radius, t}, {r - radius + k, t}),
        seg({r, t + radius}, {r, t + radius - k}, {r, t + radius}),
        seg({r, b - radius}, {r, b - radius}, {r, b - radius + k}),
        seg({r - radius, b}, {r - radius + k, b}, {r - radius, b}),
        seg({l + radius, b}, {l + radius, b}, {l + radius - k, b}),
        seg({l, b - radius}, {l, b - radius + k}, {l, b - radius}),
        seg({l, t + radius}, {l, t + radius}, {l, t + radius - k}),
    };
}

void BM_ExtrudePathMenuOnPlates(benchmark::State& state) {
    const int plates = static_cast<int>(state.range(0));
    StartedHost host("qor-extrude-command-bench");
    qorhost::Session& session = host.session;
    if (!qor::gPlugin) {
        state.SkipWithError("the plug-in did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        qorhost::Document& doc = session.newDocument("Bench");
        gGlobals.extrudeFillMode = 3;
        gGlobals.extrudeApplyWt = true;
        auto style = hdi::core::PathStyle::standard();
        style.fill.color = hdi::core::ArtColor::fromCMYK(0.1, 0.5, 0.9, 0);
        style.fill.evenOdd = true;
        for (int i = 0; i < plates; ++i) {
            const double x = (i % 20) * 60.0, y = (i / 20) * 45.0;
            Art plate(doc.newPath(roundedRect(x, y, x + 50, y + 35, 8), true, qorhost::PaintOrder::Above, qorhost::kNoArt));
            Art hole(doc.newPath(qorhost::ellipseSegments({x + 19, y + 11, x + 31, y + 23}), true, qorhost::PaintOrder::Above,
                                 qorhost::kNoArt));
            Art compound(hdi::core::kCompoundPathArt, hdi::core::kPlaceAbove);
            plate.reorder(hdi::core::kPlaceInsideOnBottom, compound);
            hole.reorder(hdi::core::kPlaceInsideOnBottom, compound);
            compound.path().setStyle(style);
            compound.select();
        }
        state.ResumeTiming();
        session.invokeMenu("Extrude Path");
        state.PauseTiming();
        session.closeDocument();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * plates);
}
BENCHMARK(BM_ExtrudePathMenuOnPlates)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(3);

// A closed scalloped plate round (cx, cy): 50 anchors on a 40 x 24 pt oval, each joined to the next by an
// arc bulging outwards, meeting its neighbours at a corner, so that every segment makes a curved panel of its
// own. How deep the scallops are and where they start vary with the plate's number, so that no two plates
// shade alike.
std::vector<ArtboardSegPoint> scallopedPlate(double cx, double cy, int number) {
    constexpr int n = 50;
    const double bulge = 0.9 + 0.004 * (number % 97), phase = 0.0011 * (number % 89);
    std::vector<ArtboardPoint> p(n);
    for (int k = 0; k < n; ++k) {
        const double t = 2 * M_PI * k / n + phase;
        p[static_cast<std::size_t>(k)] = {cx + 20 * std::cos(t), cy + 12 * std::sin(t)};
    }
    std::vector<ArtboardSegPoint> s(n);
    for (int k = 0; k < n; ++k) {
        const ArtboardPoint a = p[static_cast<std::size_t>(k)], b = p[static_cast<std::size_t>((k + 1) % n)];
        // Outwards is to the right of a -> b for points running counter-clockwise in y-down coordinates.
        const ArtboardPoint out{-(b.y - a.y) * bulge / 2, (b.x - a.x) * bulge / 2};
        s[static_cast<std::size_t>(k)].p = a;
        s[static_cast<std::size_t>(k)].out = {a.x + (b.x - a.x) / 3 + out.x, a.y + (b.y - a.y) / 3 + out.y};
        s[static_cast<std::size_t>((k + 1) % n)].in = {b.x - (b.x - a.x) / 3 + out.x, b.y - (b.y - a.y) / 3 + out.y};
        s[static_cast<std::size_t>(k)].corner = true;
    }
    return s;
}

void BM_ExtrudePathMenuOnCurvedPlates(benchmark::State& state) {
    const int plates = static_cast<int>(state.range(0));
    StartedHost host("qor-extrude-curved-bench");
    qorhost::Session& session = host.session;
    if (!qor::gPlugin) {
        state.SkipWithError("the plug-in did not start");
        return;
    }
    std::size_t gradients = 0;
    for (auto _ : state) {
        state.PauseTiming();
        qorhost::Document& doc = session.newDocument("Bench");
        gGlobals.extrudeFillMode = 3;
        gGlobals.extrudeApplyWt = true;
        auto style = hdi::core::PathStyle::standard();
        style.fill.color = hdi::core::ArtColor::fromCMYK(0.1, 0.5, 0.9, 0);
        for (int i = 0; i < plates; ++i) {
            Art plate(doc.newPath(scallopedPlate(30 + (i % 40) * 50.0, 20 + (i / 40) * 34.0, i), true, qorhost::PaintOrder::Above,
                                  qorhost::kNoArt));
            plate.path().setStyle(style);
            plate.select();
        }
        state.ResumeTiming();
        session.invokeMenu("Extrude Path");
        state.PauseTiming();
        gradients = doc.gradients().size();
        session.closeDocument();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * plates);
    state.counters["gradients"] = static_cast<double>(gradients);
}
BENCHMARK(BM_ExtrudePathMenuOnCurvedPlates)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
