// Shading samples rebuild and rotate projection records many times per path; these keep the
// cost of one record operation in view.
#include "geometry/projection.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MakeProjection(benchmark::State& state) {
    double turn = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qor::makeProjection(35.26439, turn, 0));
        turn = turn > 350 ? 0 : turn + 7.3;
    }
}
BENCHMARK(BM_MakeProjection);

// Three rotations per sample, as a curved face's gradient does for each point it shades.
void BM_RotateThreeTimes(benchmark::State& state) {
    const qor::Projection iso = qor::makeProjection(35.26439, 45, 0);
    double a = 0;
    for (auto _ : state) {
        qor::Projection p = qor::rotateProjection(iso, qor::kAxisX, a, {2048, 2048});
        p = qor::rotateProjection(p, qor::kAxisY, -a, {2048, 2048});
        p = qor::rotateProjection(p, qor::kAxisZ, 2 * a, {2048, 2048});
        benchmark::DoNotOptimize(p);
        a = a > 170 ? -170 : a + 1.7;
    }
}
BENCHMARK(BM_RotateThreeTimes);

}  // namespace
