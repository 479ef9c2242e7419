// The stand-in host at document scale: commands on one group of many closed paths of cubic segments, as a
// user runs them (the selection walk asks the host about every member and its group).
// - "Project to Left" on 100,000 anchors as 1,000 paths of 100 segments, 2,000 of 50 and 4,000 of 25: the
//   three should cost about the same.
// - Select All, "Extrude Path" and "Create Transformation Object" on 10,000 paths of 10 segments.
// - The art suite's per-art questions with 1 and with 20 documents open: the same cost.
// - The whole `qorhost run` of "Project to Left" on a 2,000-path drawing against its open and export alone.
#include "bench/scalloped_drawing.h"
#include "core/plugin_entry.h"
#include "platform/host/io/document_files.h"
#include "platform/host/runtime/session.h"
#include "platform/host/ui/interface.h"
#include "platform/suites/document_suites.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);
extern char** environ;

namespace {

namespace fs = std::filesystem;
using qorbench::addGroupOfPaths;
using qorhost::ArtId;
using qorhost::Document;
using qorhost::PaintOrder;

fs::path benchFolder(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// The plug-in started in a host of its own, with an application data folder that goes with it.
struct StartedHost {
    explicit StartedHost(const std::string& name) : appData(benchFolder(name)), session(options(appData)) {
        session.loadLinked(&PluginMain, "Quorvane");
        session.start();
    }
    bool started() const { return qor::gPlugin != nullptr; }
    ~StartedHost() {
        session.stop();
        fs::remove_all(appData);
    }
    StartedHost(const StartedHost&) = delete;
    StartedHost& operator=(const StartedHost&) = delete;

    static qorhost::HostOptions options(const fs::path& dir) {
        qorhost::HostOptions o;
        o.appDataFolder = dir.string();
        return o;
    }
    fs::path appData;
    qorhost::Session session;
};

// ---- commands on one group ----------------------------------------------------------------------------

void BM_ProjectToLeftInOneGroup(benchmark::State& state) {
    const int paths = static_cast<int>(state.range(0)), segments = static_cast<int>(state.range(1));
    StartedHost host("qor-host-project-bench");
    qorhost::Session& session = host.session;
    if (!host.started()) return state.SkipWithError("the plug-in did not start");
    for (auto _ : state) {
        state.PauseTiming();
        Document& doc = session.newDocument("Bench");
        addGroupOfPaths(doc, paths, segments);
        doc.selectAll();
        session.flush();
        const auto before = doc.revision();
        state.ResumeTiming();
        const auto result = session.invokeMenu("Project to Left", "Axonometric");
        state.PauseTiming();
        if (result != qorhost::Session::MenuResult::Invoked || doc.revision() == before) {
            state.SkipWithError("nothing was projected");
            break;
        }
        session.closeDocument();
        state.ResumeTiming();
    }
    state.counters["anchors"] = paths * segments;
    state.SetItemsProcessed(state.iterations() * paths * segments);
}
BENCHMARK(BM_ProjectToLeftInOneGroup)
    ->Args({1000, 100})
    ->Args({2000, 50})
    ->Args({4000, 25})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_SelectAllInOneGroup(benchmark::State& state) {
    const int paths = static_cast<int>(state.range(0));
    StartedHost host("qor-host-select-bench");
    qorhost::Session& session = host.session;
    if (!host.started()) return state.SkipWithError("the plug-in did not start");
    Document& doc = session.newDocument("Bench");
    addGroupOfPaths(doc, paths, 10);
    for (auto _ : state) {
        state.PauseTiming();
        doc.deselectAll();
        session.flush();
        state.ResumeTiming();
        doc.selectAll();
        session.flush();  // the plug-in hears of the new selection, as after the host's Select All
    }
    if (doc.selection().size() != static_cast<std::size_t>(paths) + 2) state.SkipWithError("not everything was selected");
    state.SetItemsProcessed(state.iterations() * paths);
}
BENCHMARK(BM_SelectAllInOneGroup)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ExtrudePathInOneGroup(benchmark::State& state) {
    const int paths = static_cast<int>(state.range(0));
    StartedHost host("qor-host-extrude-bench");
    qorhost::Session& session = host.session;
    if (!host.started()) return state.SkipWithError("the plug-in did not start");
    for (auto _ : state) {
        state.PauseTiming();
        Document& doc = session.newDocument("Bench");
        addGroupOfPaths(doc, paths, 10);
        doc.selectAll();
        session.flush();
        const std::size_t before = doc.content().arts.size();
        state.ResumeTiming();
        const auto result = session.invokeMenu("Extrude Path", "Axonometric");
        state.PauseTiming();
        if (result != qorhost::Session::MenuResult::Invoked || doc.content().arts.size() <= before) {
            state.SkipWithError("nothing was extruded");
            break;
        }
        session.closeDocument();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * paths);
}
BENCHMARK(BM_ExtrudePathInOneGroup)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CreateTransformationObjectInOneGroup(benchmark::State& state) {
    const int paths = static_cast<int>(state.range(0));
    StartedHost host("qor-host-object-bench");
    qorhost::Session& session = host.session;
    if (!host.started()) return state.SkipWithError("the plug-in did not start");
    qorhost::Interface& ui = session.ui();
    const QorHandle panel = ui.window("Quorvane Transformations");
    const QorHandle create = ui.find(panel, "Create Transformation Object");
    if (panel == 0 || create == 0 || !ui.showWindow(panel)) return state.SkipWithError("no Create Transformation Object button");
    for (auto _ : state) {
        state.PauseTiming();
        Document& doc = session.newDocument("Bench");
        const ArtId group = addGroupOfPaths(doc, paths, 10);
        doc.selectAll();
        session.flush();
        state.ResumeTiming();
        const bool clicked = ui.click(create);
        state.PauseTiming();
        bool made = false;
        doc.content().arts.forEach([&](ArtId, const qorhost::ArtTable::Record& a) {
            made = made || a->kind == qorhost::ArtKind::PluginArt;
        });
        if (!clicked || !made || (doc.exists(group) && doc.pluginArtEditing(group) == qorhost::kNoArt)) {
            state.SkipWithError("no object was made of the group");
            break;
        }
        session.closeDocument();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * paths);
}
BENCHMARK(BM_CreateTransformationObjectInOneGroup)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- per-art questions and open documents ---------------------------------------------------------------

// What a selection walk asks of every member of a 4,000-path group, with other (small) documents open: the
// art in the current document, and art of the document opened first.
void BM_ArtQuestionsWithOpenDocuments(benchmark::State& state) {
    const int documents = static_cast<int>(state.range(0));
    const bool current = state.range(1) != 0;
    StartedHost host("qor-host-questions-bench");
    qorhost::Session& session = host.session;
    if (!host.started()) return state.SkipWithError("the plug-in did not start");
    std::vector<ArtId> members;
    const int asked = current ? documents - 1 : 0;  // the last one opened is the current one
    for (int d = 0; d < documents; ++d) {
        Document& doc = session.newDocument("Bench " + std::to_string(d + 1));
        const ArtId group = addGroupOfPaths(doc, d == asked ? 4000 : 10, 4);
        if (d == asked) members = doc.children(group);
        doc.selectAll();
    }
    const void* table = nullptr;
    if (session.host().suites().acquire(qorsuite::kArtSuiteName, qorsuite::kArtSuiteVersion, &table) != kQorNoErr)
        return state.SkipWithError("no art suite");
    const auto* art = static_cast<const qorsuite::ArtSuite*>(table);
    int full = 0;
    for (auto _ : state) {
        for (ArtId a : members) {
            const ArtId parent = art->parent(a);
            full += (art->attributes(parent) & qorsuite::kAttrFullySelected) != 0;
            full += (art->attributes(a) & qorsuite::kAttrFullySelected) != 0;
            benchmark::DoNotOptimize(art->bounds(a));
            benchmark::DoNotOptimize(art->name(a));
            benchmark::DoNotOptimize(art->nextSibling(a));
        }
    }
    session.host().suites().release(qorsuite::kArtSuiteName, qorsuite::kArtSuiteVersion);
    if (full != 2 * static_cast<int>(members.size()) * static_cast<int>(state.iterations()))
        state.SkipWithError("the members were not all fully selected");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(members.size()));
}
BENCHMARK(BM_ArtQuestionsWithOpenDocuments)
    ->ArgNames({"documents", "current"})
    ->Args({1, 1})
    ->Args({20, 1})
    ->Args({20, 0})
    ->Unit(benchmark::kMillisecond);

// ---- the whole qorhost run ----------------------------------------------------------------------------

// A 2,000-path drawing of 100,000 anchors in one group, as an SVG file, and two scripts: open and export it,
// and open, select all, "Project to Left" and export.
struct QorhostRun {
    fs::path folder = benchFolder("qor-host-run-bench");
    QorhostRun() {
        Document doc("Drawing");
        addGroupOfPaths(doc, 2000, 50);
        qorhost::exportSvgFile(doc, folder / "drawing.svg");
        const std::string open = R"({"step": "open", "file": ")" + (folder / "drawing.svg").string() + R"("})";
        const std::string exportStep = R"({"step": "export", "file": "out.svg"})";
        std::ofstream(folder / "open-export.json") << R"({"steps": [)" << open << ", " << exportStep << "]}";
        std::ofstream(folder / "project.json")
            << R"({"steps": [)" << open << R"(, {"step": "select-all"}, {"step": "menu", "item": "Project to Left", "group": "Axonometric"}, )"
            << exportStep << "]}";
    }
    ~QorhostRun() { fs::remove_all(folder); }

    // Runs `qorhost run SCRIPT --out DIR` with its output put away; true when it succeeded.
    bool run(const std::string& script) const {
        const std::string program = QOR_QORHOST, out = (folder / "out").string(), scriptPath = (folder / script).string();
        std::vector<std::string> args = {program, "run", scriptPath, "--out", out};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
};

void qorhostRun(benchmark::State& state, const std::string& script) {
    QorhostRun files;
    for (auto _ : state) {
        if (!files.run(script)) {
            state.SkipWithError(("qorhost run " + script + " failed").c_str());
            break;
        }
    }
}
void BM_QorhostOpenExport(benchmark::State& state) { qorhostRun(state, "open-export.json"); }
void BM_QorhostProjectToLeft(benchmark::State& state) { qorhostRun(state, "project.json"); }
BENCHMARK(BM_QorhostOpenExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QorhostProjectToLeft)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
