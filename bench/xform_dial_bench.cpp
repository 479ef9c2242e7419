// Dragging the Transformations panel's rotation dial across 100 steps on an extruded, shaded object: every
// step rewrites the value field, commits the operation and rebuilds the object. Reported per step.
#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "ui/interface_state.h"
#include "ui/transformations_panel.h"
#include "platform/framework/art.h"
#include "platform/framework/current_document.h"
#include "platform/host/runtime/session.h"
#include "platform/host/ui/interface.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

// The benchmark works the panel through the host's interface, as a user would: it draws and
// selects a rectangle, clicks Create, enters an extrusion, and then presses, drags and releases
// the dial. Its own clock times each drag event, and the mean and worst times are reported as
// counters. The plug-in, its settings and the session are set up once and serve all iterations, so
// the object carries its operations from one drag to the next.
extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using hdi::core::Art;

void BM_DialDragStep(benchmark::State& state) {
    const std::filesystem::path appData =
        std::filesystem::temp_directory_path() / ("xform-dial-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(appData);
    qorhost::HostOptions o;
    o.appDataFolder = appData.string();
    auto session = std::make_unique<qorhost::Session>(o);
    session->loadLinked(&PluginMain, "Quorvane");
    session->start();
    session->newDocument("Bench");
    qor::Plugin& p = *qor::gPlugin;
    gGlobals.extrudeFillMode = 3;  // shaded
    gGlobals.xformPreview = true;
    session->host().runEvent([&] {
        p.setProjectionFromTiltTurn(30, 45);
        Art a = Art::newRect({100, 100, 260, 190});
        // Clears the selection first, so that the rectangle alone is selected when Create is
        // clicked.
        hdi::core::currentDocument()->deselectAll();
        a.select();
    });
    qorhost::Interface& ui = session->ui();
    ui.showWindow(p.ui.transformations.window.handle());
    ui.click(p.xform[qor::xf::Create].handle());
    ui.enterText(p.xform[qor::xf::ExtrusionField].handle(), "20");
    ui.setText(p.xform[qor::xf::ValueField].handle(), "0");
    const QorHandle dial = p.xform[qor::xf::Dial].handle();

    // These run across all iterations: three drags of 100 steps make the mean one over 300 steps,
    // while the worst is the slowest single step.
    double worstStepMs = 0, totalMs = 0;
    long steps = 0;
    for (auto _ : state) {
        ui.mouseDown(dial, 0, 5);
        for (int step = 1; step <= 100; ++step) {
            // The clock encloses the drag event alone. The press, the release and the list choice
            // count in the benchmark's overall time but not in the step counters.
            const auto t0 = std::chrono::steady_clock::now();
            ui.mouseDrag(dial, step, 5);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            worstStepMs = std::max(worstStepMs, ms);
            totalMs += ms;
            ++steps;
        }
        ui.mouseUp(dial, 100, 5);
        ui.choose(p.xform[qor::xf::OperationList].handle(), -1);
    }
    // The target: every step's rebuild under 1/30 s (33.3 ms).
    state.counters["mean_step_ms"] = totalMs / static_cast<double>(steps);
    state.counters["worst_step_ms"] = worstStepMs;
    // Each drag adds one operation and updates it on its later steps.
    state.counters["operations"] = static_cast<double>(p.objects.currentRecord.operations.size());
    // The ramp is global and would outlast the session, so it is cleared before the stop. The
    // folder goes last, once the session that was given it has been destroyed.
    gGlobals.currentRamp = 0;
    session->stop();
    session.reset();
    std::filesystem::remove_all(appData);
}
// The count is fixed because each iteration adds an operation to the same object, so a varying
// count would change the work being measured.
BENCHMARK(BM_DialDragStep)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
