// Preset lists come from the preferences file and from documents, where a damaged or hostile one may hold
// hundreds of thousands of entries: reading one takes time linear in its length (Complexity: oN).
#include "ui/preset_text.h"
#include "ui/projection_presets.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string projectionList(std::int64_t count) {
    std::string list;
    for (std::int64_t i = 0; i < count; ++i)
        list += (i ? "\t" : "") + std::to_string(1 + i % 40) + "." + std::to_string(i) + "/20|View " + std::to_string(i);
    return list;
}

std::string documentList(std::int64_t count) {
    std::string list;
    for (std::int64_t i = 0; i < count; ++i)
        list += (i ? "\r" : "") + std::string("P") + std::to_string(i) + "\t" + std::to_string(i % 80 + 1) + "." +
                std::to_string(i) + "~45~0|0~0~0~0~0~5|R X 30";
    return list;
}

void BM_ProjectionPresetList(benchmark::State& state) {
    const std::string list = projectionList(state.range(0));
    for (auto _ : state) {
        qor::PresetListRest rest;
        benchmark::DoNotOptimize(qor::parseProjectionPresets(list, &rest));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProjectionPresetList)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

void BM_DocumentPresetList(benchmark::State& state) {
    const std::string list = documentList(state.range(0));
    for (auto _ : state) {
        qor::PresetListRest rest;
        benchmark::DoNotOptimize(qor::readPresetList(list, &rest));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DocumentPresetList)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

}  // namespace
