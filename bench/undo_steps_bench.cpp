// What the host's undo bookkeeping costs on a large drawing: 100,000 anchors as 4,000 closed paths of 25
// cubic segments in one group. A gesture reverts the document before each drag event after the first; a
// revert to content that did not change, and the check at the end of a step whose changes were all taken
// back, must cost little beside the snapshot every event takes anyway.
//
// A step of the user's work, at N and 4N arts: one of N = 800 or 3,200 closed paths moved by one of the
// host's edits, as one top-level event and one undo step; Undo and Redo of it; and the memory the history
// keeps for each of its 200 steps. Each should cost what the step changed, the same at N and at 4N. (The
// edit moves the path it is given: a command that first finds the selection walks the selected group or
// layer, a cost of that command and not of the history.)

#include "platform/host/document/undo_history.h"
#include "platform/host/runtime/session.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

namespace {

using qorhost::ArtId;
using qorhost::Document;
using qorhost::DocumentSnapshot;
using qorhost::PaintOrder;

// A closed path of n cubic segments around a circle.
std::vector<hdi::core::ArtboardSegPoint> ring(double cx, double cy, int n) {
    std::vector<hdi::core::ArtboardSegPoint> segs;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        hdi::core::ArtboardSegPoint p;
        p.p = {cx + 10 * std::cos(a), cy + 10 * std::sin(a)};
        p.in = {p.p.x + std::sin(a), p.p.y - std::cos(a)};
        p.out = {p.p.x - std::sin(a), p.p.y + std::cos(a)};
        segs.push_back(p);
    }
    return segs;
}

struct Drawing {
    Document doc;
    ArtId group = qorhost::kNoArt;
    std::vector<ArtId> paths;
    explicit Drawing(int count = 4000, int segments = 25) {
        group = doc.newArt(qorhost::ArtKind::Group, PaintOrder::Above, qorhost::kNoArt);
        for (int i = 0; i < count; ++i)
            paths.push_back(doc.newPath(ring(30.0 * (i % 100), 30.0 * (i / 100), segments), true,
                                        PaintOrder::InsideOnTop, group));
    }
};

Drawing& drawing() {
    static Drawing d;
    return d;
}

// What every event pays already: the step's start and the event's start.
void BM_SnapshotOfTheDrawing(benchmark::State& state) {
    Document& doc = drawing().doc;
    for (auto _ : state) benchmark::DoNotOptimize(doc.snapshot());
}
BENCHMARK(BM_SnapshotOfTheDrawing)->Unit(benchmark::kMicrosecond);

// A drag event of a gesture that changes nothing (nothing selected): the revert finds nothing to do.
void BM_RevertWithNothingChanged(benchmark::State& state) {
    Document& doc = drawing().doc;
    const DocumentSnapshot pressed = doc.snapshot();
    for (auto _ : state) doc.restore(pressed);
}
BENCHMARK(BM_RevertWithNothingChanged)->Unit(benchmark::kMicrosecond);

// A drag event after one that drew a preview line: the revert takes it back.
void BM_RevertOfAPreview(benchmark::State& state) {
    Document& doc = drawing().doc;
    const DocumentSnapshot pressed = doc.snapshot();
    for (auto _ : state) {
        state.PauseTiming();
        doc.newPath(ring(0, 0, 2), false, PaintOrder::Above, qorhost::kNoArt);
        state.ResumeTiming();
        doc.restore(pressed);
    }
}
BENCHMARK(BM_RevertOfAPreview)->Unit(benchmark::kMicrosecond);

// The end of a ten-event gesture: with argument 0 its previews were all taken back and the step is dropped;
// with 1 its last event stays and a step is kept.
void BM_StepOfAGesture(benchmark::State& state) {
    Drawing& d = drawing();
    qorhost::UndoHistory history;
    const bool lastEventStays = state.range(0) != 0;
    for (auto _ : state) {
        history.begin(d.doc);
        const DocumentSnapshot pressed = d.doc.snapshot();
        for (int event = 0; event < 10; ++event) {
            d.doc.restore(pressed);
            d.doc.translate(d.paths[static_cast<std::size_t>(event)], 5, 0);
        }
        if (!lastEventStays) d.doc.restore(pressed);
        benchmark::DoNotOptimize(history.end(d.doc));
        if (lastEventStays) {
            state.PauseTiming();
            history.undo(d.doc);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StepOfAGesture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Everything selected, then a flag set and cleared: every record is a copy, equal but for the selection, and
// the step is dropped (range 1); the same event without the undo history's check (range 0).
void BM_StepThatOnlySelectedEverything(benchmark::State& state) {
    Drawing& d = drawing();
    qorhost::UndoHistory history;
    const bool checked = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        d.doc.deselectAll();
        state.ResumeTiming();
        history.begin(d.doc);
        d.doc.select(d.group);
        d.doc.setGroupClipped(d.group, true);
        d.doc.setGroupClipped(d.group, false);
        if (checked) benchmark::DoNotOptimize(history.end(d.doc));
        else history.abandon();
    }
}
BENCHMARK(BM_StepThatOnlySelectedEverything)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- a step of the user's work at N and 4N arts ----------------------------------------------------------

// A host with n closed paths of 25 segments loose in the layer, the last one selected.
struct Workbench {
    std::filesystem::path appData;
    qorhost::Session session;
    ArtId last = qorhost::kNoArt;
    explicit Workbench(int n)
        : appData(std::filesystem::temp_directory_path() / ("undo-steps-" + std::to_string(::getpid()))),
          session(options(appData)) {
        Document& doc = session.newDocument("Steps");
        for (int i = 0; i < n; ++i)
            last = doc.newPath(ring(30.0 * (i % 100), 30.0 * (i / 100), 25), true, PaintOrder::Above, qorhost::kNoArt);
        doc.select(last);
        session.flush();
    }
    ~Workbench() { std::filesystem::remove_all(appData); }
    static qorhost::HostOptions options(const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir);
        qorhost::HostOptions o;
        o.appDataFolder = dir.string();
        return o;
    }
    bool move() {
        const ArtId path = last;
        return session.edit("Move", [path](Document& d) { return d.translate(path, 1, 0) ? "" : "gone"; });
    }
};

void BM_StepOfOneMove(benchmark::State& state) {
    Workbench w(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(w.move());
}
BENCHMARK(BM_StepOfOneMove)->Arg(800)->Arg(3200)->Unit(benchmark::kMicrosecond);

void BM_UndoAndRedoOfOneMove(benchmark::State& state) {
    Workbench w(static_cast<int>(state.range(0)));
    w.move();
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.session.undo());
        benchmark::DoNotOptimize(w.session.redo());
    }
}
BENCHMARK(BM_UndoAndRedoOfOneMove)->Arg(800)->Arg(3200)->Unit(benchmark::kMicrosecond);

// 2,000 moves: the history keeps the last 200; the heap they hold beyond the document, per step kept.
void BM_MemoryOfTheHistory(benchmark::State& state) {
    for (auto _ : state) {
        Workbench w(static_cast<int>(state.range(0)));
        malloc_trim(0);
        const std::size_t before = mallinfo2().uordblks;
        for (int i = 0; i < 2000; ++i) w.move();
        malloc_trim(0);
        const std::size_t after = mallinfo2().uordblks;
        state.counters["bytes_per_step"] =
            static_cast<double>(after - before) / static_cast<double>(w.session.host().undoHistory()->undoCount());
        state.counters["steps_kept"] = static_cast<double>(w.session.host().undoHistory()->undoCount());
    }
}
BENCHMARK(BM_MemoryOfTheHistory)->Arg(800)->Arg(3200)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
