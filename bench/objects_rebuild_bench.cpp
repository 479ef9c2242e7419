// Live transformation objects against plain extrusion: rebuilding 1,000 objects (rounded rectangles, extruded
// 20 pt, shaded) in one update pass, against extruding the same 1,000 paths once; and the document's
// gradient and swatch counts across 100 rebuilds of one object.
#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/plugin_entry.h"
#include "objects/objects_state.h"
#include "objects/transformation_record.h"
#include "platform/framework/art.h"
#include "platform/framework/current_document.h"
#include "platform/host/runtime/session.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using hdi::core::Art;
using hdi::core::ArtboardPoint;
using hdi::core::ArtboardSegPoint;

constexpr int kCount = 1000;
constexpr double kKappa = 0.5522847498;

struct Host {
    std::filesystem::path appData;
    std::unique_ptr<qorhost::Session> session;
    qorhost::Document* doc = nullptr;

    Host() {
        appData = std::filesystem::temp_directory_path() / ("objects-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(appData);
        qorhost::HostOptions o;
        o.appDataFolder = appData.string();
        session = std::make_unique<qorhost::Session>(o);
        session->loadLinked(&PluginMain, "Quorvane");
        session->start();
        doc = &session->newDocument("Bench");
        doc->setArtboard({0, 0, 4000, 4000});
        gGlobals.currentProjection = qor::makeProjection(30, 45, 0);
        gGlobals.workingProjection = gGlobals.currentProjection;
        gGlobals.extrudeFillMode = 3;  // shaded
        gGlobals.xformPreview = true;
    }
    ~Host() {
        gGlobals.currentRamp = 0;
        session->stop();
        session.reset();
        std::filesystem::remove_all(appData);
    }

    // A 60 x 30 rectangle with corners rounded by 6, filled.
    Art roundedRect(double x, double y) {
        const double w = 60, h = 30, r = 6, k = kKappa * r;
        const auto seg = [](ArtboardPoint p, ArtboardPoint in, ArtboardPoint out) {
            return ArtboardSegPoint{p, in, out, false};
        };
        const std::vector<ArtboardSegPoint> pts{
            seg({x + r, y}, {x + r - k, y}, {x + r, y}),
            seg({x + w - r, y}, {x + w - r, y}, {x + w - r + k, y}),
            seg({x + w, y + r}, {x + w, y + r - k}, {x + w, y + r}),
            seg({x + w, y + h - r}, {x + w, y + h - r}, {x + w, y + h - r + k}),
            seg({x + w - r, y + h}, {x + w - r + k, y + h}, {x + w - r, y + h}),
            seg({x + r, y + h}, {x + r, y + h}, {x + r - k, y + h}),
            seg({x, y + h - r}, {x, y + h - r + k}, {x, y + h - r}),
            seg({x, y + r}, {x, y + r}, {x, y + r - k}),
        };
        Art a(doc->newPath(pts, true, qorhost::PaintOrder::Above, qorhost::kNoArt));
        hdi::core::PathStyle s = hdi::core::PathStyle::standard();
        s.fill.color = hdi::core::ArtColor::fromRGB(0.5, 0.7, 0.9);
        a.path().setStyle(s);
        return a;
    }
    ArtboardPoint cell(int i) const { return {20.0 + 110.0 * (i % 32), 20.0 + 110.0 * (i / 32)}; }

    // An object of one rounded rectangle in the left face, extruded 20 pt, rebuilt once.
    Art object(int i) {
        Art object;
        session->host().runEvent([&] {
            hdi::core::currentDocument()->deselectAll();
            roundedRect(cell(i).x, cell(i).y).select();
            qor::gPlugin->createTransformationObject();
            object = qor::gPlugin->objects.currentRecord.art;
            qor::TransformationRecord r = qor::readTransformationRecord(object);
            r.orientation = qor::kQorLeft;
            r.extrusion = 20;
            qor::writeTransformationRecord(r, object);
            hdi::core::currentDocument()->deselectAll();
        });
        return object;
    }
    std::size_t swatchCount() const {
        std::size_t n = doc->swatches().main().count();
        for (const auto& g : doc->swatches().groups()) n += g.count();
        return n;
    }
};

// The same paths, extruded once each along the left face's depth.
void BM_ExtrudeThousandPaths(benchmark::State& state) {
    Host host;
    const double depth = 20 * gGlobals.currentProjection.zScale;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Art> paths;
        for (int i = 0; i < kCount; ++i) paths.push_back(host.roundedRect(host.cell(i).x, host.cell(i).y));
        state.ResumeTiming();
        // One host event, as a command runs it (the rebuilds below run in one event too).
        host.session->host().runEvent([&] {
            for (Art& p : paths) benchmark::DoNotOptimize(qor::gPlugin->extrudeArtTree(p, depth, false));
        });
        state.PauseTiming();
        for (Art a : hdi::core::currentDocument()->currentLayer().children()) a.dispose();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExtrudeThousandPaths)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every object marked dirty by one event; the host's pump rebuilds them all in one pass.
void BM_RebuildThousandObjects(benchmark::State& state) {
    Host host;
    std::vector<Art> objects;
    for (int i = 0; i < kCount; ++i) objects.push_back(host.object(i));
    for (auto _ : state) {
        host.session->host().runEvent([&] {
            for (Art& o : objects) o.pluginGroup().markDirty();
        });
    }
    state.counters["objects"] = static_cast<double>(objects.size());
}
BENCHMARK(BM_RebuildThousandObjects)->Unit(benchmark::kMillisecond)->Iterations(3);

// One object rebuilt 100 times: no gradient or swatch may pile up.
void BM_HundredRebuildsOfOneObject(benchmark::State& state) {
    Host host;
    Art object = host.object(0);
    const std::size_t gradients = host.doc->gradients().size(), swatches = host.swatchCount();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) host.session->host().runEvent([&] { object.pluginGroup().markDirty(); });
    }
    state.counters["gradientsAdded"] = static_cast<double>(host.doc->gradients().size()) - static_cast<double>(gradients);
    state.counters["swatchesAdded"] = static_cast<double>(host.swatchCount()) - static_cast<double>(swatches);
}
BENCHMARK(BM_HundredRebuildsOfOneObject)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
