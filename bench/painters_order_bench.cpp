// Painter's order on big drawings: "Extrude Path" on a dense grid of squares on the left face, each solid
// overlapping its neighbours, and the same grid made one live object and expanded, at two sizes (400 and
// 1,600 solids). Flat object colour, so that the cost of ordering is not hidden under shading.
#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "geometry/plane_type.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "platform/framework/art.h"
#include "platform/framework/current_document.h"
#include "platform/host/runtime/session.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

// Times two routes from a selected n x n grid of squares to extruded solids: the menu command, and
// one live object that is then expanded. Each benchmark run owns a Host, which loads the plug-in
// into this process, so the code here can set gGlobals and gPlugin directly before the work
// starts. Every iteration builds its document and closes it with the clock paused, so no solids
// carry over and only the command or the expansion is timed.
extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using hdi::core::Art;

struct Host {
    // Must stay declared before session: members are initialised in declaration order, and
    // session's initialiser reads this path.
    std::filesystem::path appData;
    qorhost::Session session;

    static qorhost::HostOptions options(const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir);
        qorhost::HostOptions o;
        o.appDataFolder = dir.string();
        return o;
    }
    Host()
        : appData(std::filesystem::temp_directory_path() / ("painters-order-bench-" + std::to_string(::getpid()))),
          session(options(appData)) {
        session.loadLinked(&PluginMain, "Quorvane");
        session.start();
    }
    ~Host() {
        // Stopped first, so that the running session does not lose its data folder.
        session.stop();
        std::filesystem::remove_all(appData);
    }

    // A fresh document holding an n x n grid of 20 pt squares, 25 pt apart, all selected.
    void grid(int n) {
        qorhost::Document& doc = session.newDocument("Bench");
        doc.setArtboard({0, 0, 4000, 4000});
        gGlobals.currentProjection = qor::makeProjection(35.26439, 45, 0);
        gGlobals.extrudeFillMode = 2;
        gGlobals.extrudeApplyWt = true;
        gGlobals.xformPreview = false;
        for (int i = 0; i < n * n; ++i) {
            // Column is i % n and row is i / n. With n = 20, i = 21 gives column 1, row 1, so the
            // square runs from (125, 125) to (145, 145), 5 pt clear of its neighbours.
            const double x = 100 + 25.0 * (i % n), y = 100 + 25.0 * (i / n);
            Art sq = Art::newRect({x, y, x + 20, y + 20});
            hdi::core::PathStyle s = hdi::core::PathStyle::standard();
            s.fill.color = hdi::core::ArtColor::fromRGB(0.5, 0.7, 0.9);
            sq.path().setStyle(s);
            sq.select();
        }
    }
};

void BM_ExtrudePathOnADenseGrid(benchmark::State& state) {
    Host host;
    if (!qor::gPlugin) {
        state.SkipWithError("the plug-in did not start");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        host.grid(n);
        // Set after grid() and before the menu call. The depth of 80 is over three times the 25 pt
        // pitch, which makes the solids overlap.
        qor::OperationParams& op = qor::gPlugin->operationParams;
        op.planeType = qor::Left;
        op.extrudeDistance = 80;
        op.foreshorten = true;
        op.projectFirst = true;
        state.ResumeTiming();
        host.session.invokeMenu("Extrude Path");
        state.PauseTiming();
        host.session.closeDocument();
        state.ResumeTiming();
    }
    state.counters["solids"] = n * n;
}
// The argument is the side of the grid: 20 gives 400 solids and 40 gives 1,600. Four times the
// solids taking about sixteen times as long would point to quadratic ordering.
BENCHMARK(BM_ExtrudePathOnADenseGrid)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExpandADenseGridObject(benchmark::State& state) {
    Host host;
    if (!qor::gPlugin) {
        state.SkipWithError("the plug-in did not start");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        host.grid(n);
        Art object;
        host.session.host().runEvent([&] {
            qor::gPlugin->createTransformationObject();
            object = qor::gPlugin->objects.currentRecord.art;
            // Read, changed and written back, so that the record's other fields keep the values
            // creation gave them.
            qor::TransformationRecord r = qor::readTransformationRecord(object);
            r.orientation = qor::kQorLeft;
            r.extrusion = 80;
            qor::writeTransformationRecord(r, object);
        });
        state.ResumeTiming();
        // A second event, apart from the untimed one that made the object; the timing covers this
        // whole event.
        host.session.host().runEvent([&] { qor::gPlugin->expandTransformationObject(object); });
        state.PauseTiming();
        host.session.closeDocument();
        state.ResumeTiming();
    }
    state.counters["solids"] = n * n;
}
BENCHMARK(BM_ExpandADenseGridObject)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
