// The "Extrude Path" menu command on a selection of rounded plates, each a compound path with a round hole,
// in the shaded fill mode with applied widths: the whole command as the user runs it (driver, compound
// extrusion, painter's-order restacking, naming, tagging, recording), at two sizes.
#include "core/global_settings.h"
#include "core/plugin_entry.h"
#include "platform/framework/art.h"
#include "platform/host/document/path_geometry.h"
#include "platform/host/runtime/session.h"

#include <benchmark/benchmark.h>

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
    const std::string appData =
        (std::filesystem::temp_directory_path() / ("qor-extrude-command-bench-" + std::to_string(::getpid()))).string();
    qorhost::Session session(options(appData));
    session.loadLinked(&PluginMain, "Quorvane");
    session.start();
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
    session.stop();
    std::filesystem::remove_all(appData);
}
BENCHMARK(BM_ExtrudePathMenuOnPlates)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
