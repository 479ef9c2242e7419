// Every command a user runs on many pieces, each at N and at 4N pieces, as the user runs it (the menu command,
// the panel's button, the host's own step). A command whose cost grows faster than the pieces it works on
// fails here: after the runs the program compares each command's CPU time at 4N with its time at N (the least
// of its repetitions) and exits non-zero when one grew more than 1.5 times what linear growth gives (6 for 4
// times the pieces; a command that grows with the square of its pieces grows 16 times).
//
// The pieces are closed paths of 10 cubic segments, filled and stroked, each a piece of its own in the layer
// (groups of four where the name says so). Commands that do not work on the selection (a fastener) run in a
// document of that many pieces.
#include "bench/scalloped_drawing.h"
#include "core/plugin_entry.h"
#include "platform/host/io/document_files.h"
#include "platform/host/runtime/session.h"
#include "platform/host/ui/interface.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

namespace fs = std::filesystem;
using qorhost::ArtId;
using qorhost::Document;
using qorhost::PaintOrder;

constexpr double kLinearGrowth = 4, kAllowed = 1.5 * kLinearGrowth;

// The plug-in started in a host of its own, with an application data folder that goes with it, and the panels a
// command needs shown.
struct StartedHost {
    StartedHost() : folder(makeFolder()), session(options(folder / "appdata")) {
        session.loadLinked(&PluginMain, "Quorvane");
        session.start();
        for (const char* panel : {"Quorvane Transformations", "Quorvane Extrude", "Quorvane Draw Settings", "Quorvane Fasteners"})
            session.ui().showWindow(session.ui().window(panel));
    }
    ~StartedHost() {
        session.stop();
        fs::remove_all(folder);
    }
    StartedHost(const StartedHost&) = delete;
    StartedHost& operator=(const StartedHost&) = delete;

    static fs::path makeFolder() {
        const fs::path dir = fs::temp_directory_path() / ("qor-command-scaling-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir / "appdata");
        return dir;
    }
    static qorhost::HostOptions options(const fs::path& appData) {
        qorhost::HostOptions o;
        o.appDataFolder = appData.string();
        return o;
    }
    // Clicks a panel's button (or radio) by its text; false when there is none.
    bool click(const char* panel, const char* text) {
        qorhost::Interface& ui = session.ui();
        const QorHandle w = ui.find(ui.window(panel), text);
        return w != 0 && ui.click(w);
    }

    fs::path folder;
    qorhost::Session session;
};

// `n` pieces in the current layer on a square grid: closed paths of 10 bulging cubic segments, each on its own,
// or in groups of `perGroup`.
void addPieces(Document& doc, int n, int perGroup = 1) {
    hdi::core::PathStyle style = hdi::core::PathStyle::standard();
    style.fill.on = true;
    style.fill.color = hdi::core::ArtColor::fromRGB(0.8, 0.8, 0.8);
    style.stroke.on = true;
    style.stroke.color = hdi::core::ArtColor::fromRGB(0, 0, 0);
    doc.setCurrentStyle(style);
    const int columns = static_cast<int>(std::ceil(std::sqrt(n)));
    ArtId group = qorhost::kNoArt;
    for (int i = 0; i < n; ++i) {
        if (perGroup > 1 && i % perGroup == 0)
            group = doc.newArt(qorhost::ArtKind::Group, PaintOrder::InsideOnBottom, doc.currentLayer());
        const ArtId in = perGroup > 1 ? group : doc.currentLayer();
        doc.newPath(qorbench::scallopedPath(20 + (i % columns) * 12.0, 20 + (i / columns) * 12.0, 10), true,
                    PaintOrder::InsideOnBottom, in);
    }
}

// One command timed on a fresh document of `pieces` pieces, all selected: `prepare` readies what the command
// needs (untimed), `command` is timed and says whether it did its work.
void runCommand(benchmark::State& state, int perGroup, const std::function<bool(StartedHost&)>& prepare,
                const std::function<bool(StartedHost&)>& command) {
    const int pieces = static_cast<int>(state.range(0));
    StartedHost host;
    if (qor::gPlugin == nullptr) return state.SkipWithError("the plug-in did not start");
    for (auto _ : state) {
        state.PauseTiming();
        Document& doc = host.session.newDocument("Bench");
        addPieces(doc, pieces, perGroup);
        doc.selectAll();
        host.session.flush();
        if (prepare && !prepare(host)) {
            state.SkipWithError("the command could not be readied");
            break;
        }
        state.ResumeTiming();
        const bool done = command(host);
        state.PauseTiming();
        if (!done) {
            state.SkipWithError("the command did nothing");
            break;
        }
        host.session.closeDocument();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * pieces);
}

bool changed(StartedHost& host, const std::function<void()>& action) {
    const auto before = host.session.document()->revision();
    action();
    return host.session.document()->revision() != before;
}

bool menu(StartedHost& host, const char* item) {
    return changed(host, [&] { host.session.invokeMenu(item, "Axonometric"); });
}

bool createObject(StartedHost& host) { return host.click("Quorvane Transformations", "Create Transformation Object"); }

// ---- documents --------------------------------------------------------------------------------------------

void BM_Open(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0));
    StartedHost host;
    if (qor::gPlugin == nullptr) return state.SkipWithError("the plug-in did not start");
    const fs::path file = host.folder / "drawing.svg";
    {
        Document doc("Drawing");
        addPieces(doc, pieces);
        qorhost::exportSvgFile(doc, file);
    }
    for (auto _ : state) {
        qorhost::Document& doc = host.session.addDocument(qorhost::openDocumentFile(file).doc);
        host.session.flush();
        state.PauseTiming();
        if (doc.content().arts.size() < static_cast<std::size_t>(pieces)) state.SkipWithError("the drawing lost art");
        host.session.closeDocument();
        state.ResumeTiming();
    }
}

void saveOrExport(benchmark::State& state, bool native) {
    runCommand(state, 1, {}, [native](StartedHost& host) {
        const fs::path file = host.folder / (native ? "drawing.qor.json" : "drawing.svg");
        if (native) qorhost::saveDocumentFile(*host.session.document(), file);
        else qorhost::exportSvgFile(*host.session.document(), file);
        return fs::file_size(file) > 0;
    });
}
void BM_Save(benchmark::State& state) { saveOrExport(state, true); }
void BM_ExportSvg(benchmark::State& state) { saveOrExport(state, false); }

// ---- projecting and extruding -----------------------------------------------------------------------------

void BM_ProjectToLeft(benchmark::State& state) {
    runCommand(state, 1, {}, [](StartedHost& host) { return menu(host, "Project to Left"); });
}

void BM_ExtrudePath(benchmark::State& state) {
    runCommand(state, 1, {}, [](StartedHost& host) { return menu(host, "Extrude Path"); });
}

void BM_ExtrudePanel(benchmark::State& state) {
    runCommand(state, 1, {}, [](StartedHost& host) {
        return changed(host, [&] { host.click("Quorvane Extrude", "Extrude"); });
    });
}

// Undo and Redo of "Project to Left".
void BM_Undo(benchmark::State& state) {
    runCommand(state, 1, [](StartedHost& host) { return menu(host, "Project to Left"); },
               [](StartedHost& host) { return host.session.undo(); });
}
void BM_Redo(benchmark::State& state) {
    runCommand(state, 1, [](StartedHost& host) { return menu(host, "Project to Left") && host.session.undo(); },
               [](StartedHost& host) { return host.session.redo(); });
}

// ---- transformation objects -------------------------------------------------------------------------------

void BM_CreateTransformationObject(benchmark::State& state) {
    runCommand(state, 1, {}, [](StartedHost& host) { return changed(host, [&] { createObject(host); }); });
}
void BM_CreateTransformationObjectOfGroupsOfFour(benchmark::State& state) {
    runCommand(state, 4, {}, [](StartedHost& host) { return changed(host, [&] { createObject(host); }); });
}

// The object's rebuild after a change of its record: the orientation radio.
void BM_RebuildTransformationObject(benchmark::State& state) {
    runCommand(state, 1, createObject, [](StartedHost& host) {
        return changed(host, [&] { host.click("Quorvane Transformations", "Qor Left"); });
    });
}

void BM_ExpandTransformationObject(benchmark::State& state) {
    runCommand(state, 1, [](StartedHost& host) { return createObject(host) && host.click("Quorvane Transformations", "Qor Left"); },
               [](StartedHost& host) { return changed(host, [&] { host.click("Quorvane Transformations", "Expand"); }); });
}

void BM_ReleaseTransformationObject(benchmark::State& state) {
    runCommand(state, 1, createObject, [](StartedHost& host) {
        return changed(host, [&] { host.click("Quorvane Transformations", "Release"); });
    });
}

// A draw setting changed with one object a piece selected: every selected object is drawn again.
void BM_DrawSettingOnSelectedObjects(benchmark::State& state) {
    runCommand(
        state, 1,
        [](StartedHost& host) {
            Document& doc = *host.session.document();
            std::vector<ArtId> paths;
            for (ArtId a : doc.children(doc.currentLayer())) paths.push_back(a);
            for (ArtId path : paths) {
                doc.deselectAll();
                doc.select(path);
                host.session.flush();
                if (!createObject(host)) return false;
            }
            doc.selectAll();
            host.session.flush();
            return true;
        },
        [](StartedHost& host) {
            return changed(host, [&] { host.click("Quorvane Draw Settings", "Shaded object color"); });
        });
}

// ---- fasteners --------------------------------------------------------------------------------------------

// A fastener made in a document of that many pieces: its cost should not grow with them.
void BM_CreateFastener(benchmark::State& state) {
    runCommand(state, 1, {}, [](StartedHost& host) {
        return changed(host, [&] { host.click("Quorvane Fasteners", "Create Fastener(s)"); });
    });
}

// N for each command: large enough that the command's own work, not its fixed cost, is timed.
void pieces(benchmark::internal::Benchmark* b, int n) {
    b->Arg(n)->Arg(static_cast<int>(kLinearGrowth) * n)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
}
BENCHMARK(BM_Open)->Apply([](auto* b) { pieces(b, 1000); });
BENCHMARK(BM_Save)->Apply([](auto* b) { pieces(b, 1000); });
BENCHMARK(BM_ExportSvg)->Apply([](auto* b) { pieces(b, 2000); });
BENCHMARK(BM_ProjectToLeft)->Apply([](auto* b) { pieces(b, 1000); });
BENCHMARK(BM_ExtrudePath)->Apply([](auto* b) { pieces(b, 250); });
BENCHMARK(BM_ExtrudePanel)->Apply([](auto* b) { pieces(b, 250); });
BENCHMARK(BM_Undo)->Apply([](auto* b) { pieces(b, 2000); });
BENCHMARK(BM_Redo)->Apply([](auto* b) { pieces(b, 2000); });
BENCHMARK(BM_CreateTransformationObject)->Apply([](auto* b) { pieces(b, 500); });
BENCHMARK(BM_CreateTransformationObjectOfGroupsOfFour)->Apply([](auto* b) { pieces(b, 500); });
BENCHMARK(BM_RebuildTransformationObject)->Apply([](auto* b) { pieces(b, 1000); });
BENCHMARK(BM_ExpandTransformationObject)->Apply([](auto* b) { pieces(b, 500); });
BENCHMARK(BM_ReleaseTransformationObject)->Apply([](auto* b) { pieces(b, 1000); });
BENCHMARK(BM_DrawSettingOnSelectedObjects)->Apply([](auto* b) { pieces(b, 250); });
BENCHMARK(BM_CreateFastener)->Apply([](auto* b) { pieces(b, 1000); });

// Keeps, for every command and number of pieces, the least CPU time of its repetitions, and prints the runs as
// the console reporter does.
class GrowthReporter : public benchmark::ConsoleReporter {
public:
    GrowthReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.run_name.function_name;
            const long pieces = std::stol(run.run_name.args);
            if (run.error_occurred) {
                failed_.push_back(name + "/" + run.run_name.args + ": " + run.error_message);
                continue;
            }
            auto [at, fresh] = least_[name].try_emplace(pieces, run.GetAdjustedCPUTime());
            if (!fresh) at->second = std::min(at->second, run.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints each command's growth; false when one grew faster than allowed or failed.
    bool judge() const {
        bool ok = failed_.empty();
        for (const std::string& f : failed_) std::printf("FAILED %s\n", f.c_str());
        std::printf("\n%-46s %10s %10s %8s\n", "CPU time (ms, least of the runs)", "N", "4N", "growth");
        for (const auto& [name, times] : least_) {
            if (times.size() != 2) {
                std::printf("%-46s not measured at both sizes\n", name.c_str());
                ok = false;
                continue;
            }
            const double small = times.begin()->second, large = times.rbegin()->second;
            const double growth = small > 0 ? large / small : 0;
            const bool within = growth <= kAllowed;
            ok = ok && within;
            std::printf("%-46s %10.2f %10.2f %8.2f%s\n", name.c_str(), small, large, growth,
                        within ? "" : "  FASTER THAN LINEAR");
        }
        std::printf("%s: a command may grow at most %.1f times from N to 4N pieces\n", ok ? "PASSED" : "FAILED", kAllowed);
        return ok;
    }

private:
    std::map<std::string, std::map<long, double>> least_;
    std::vector<std::string> failed_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.judge() ? 0 : 1;
}
