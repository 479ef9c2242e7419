// The host's pathfinder union and stroke outline on many shapes.

#include "platform/host/document/path_booleans.h"
#include "platform/host/document/path_outline.h"

#include <benchmark/benchmark.h>

namespace {

using hdi::core::ArtboardRect;

// n overlapping discs in a row, each overlapping the next: one merged outline.
std::vector<qorhost::Region> discs(int n) {
    std::vector<qorhost::Region> regions;
    for (int i = 0; i < n; ++i) {
        const double x = i * 15.0;
        regions.push_back({{qorhost::Outline{qorhost::ellipseSegments(ArtboardRect(x, 0, x + 20, 20)), true}},
                           qorhost::FillRule::NonZero});
    }
    return regions;
}

// n squares on a grid, each overlapping its neighbours by a quarter: edges cross but never coincide.
std::vector<qorhost::Region> squares(int n) {
    std::vector<qorhost::Region> regions;
    for (int i = 0; i < n; ++i) {
        const double x = (i % 10) * 15.0 + 0.5 * (i / 10), y = (i / 10) * 15.0;
        regions.push_back({{qorhost::Outline{qorhost::rectangleSegments(ArtboardRect(x, y, x + 20, y + 20)), true}},
                           qorhost::FillRule::NonZero});
    }
    return regions;
}

void BM_UniteDiscs(benchmark::State& state) {
    const auto regions = discs(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(qorhost::uniteRegions(regions));
}
BENCHMARK(BM_UniteDiscs)->Arg(2)->Arg(10)->Arg(50);

void BM_UniteSquares(benchmark::State& state) {
    const auto regions = squares(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(qorhost::uniteRegions(regions));
}
BENCHMARK(BM_UniteSquares)->Arg(10)->Arg(100);

void BM_OutlineEllipseStroke(benchmark::State& state) {
    const std::vector<qorhost::Outline> ellipse{{qorhost::ellipseSegments(ArtboardRect(-36.72, -20, 36.72, 20)), true}};
    auto stroke = hdi::core::PathStyle::strokeOnly(hdi::core::ArtColor::black(), 34.56, hdi::core::StrokeCap::Butt,
                                                   hdi::core::StrokeJoin::Round)
                      .stroke;
    for (auto _ : state) benchmark::DoNotOptimize(qorhost::strokeOutline(ellipse, stroke));
}
BENCHMARK(BM_OutlineEllipseStroke);

}  // namespace
