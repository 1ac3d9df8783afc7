// The fridge content check over the shipped levels: every basket layout completed by strokes,
// then measured by random plays and held to the difficulty curve.

#include <benchmark/benchmark.h>

#include <sstream>

#include "puzzle/content/fridge_content_check.hpp"

namespace {

void BM_FridgeContentCheck(benchmark::State& state) {
    for (auto _ : state) {
        std::ostringstream out;
        benchmark::DoNotOptimize(CheckFridgeContent(KELVADON_CONTENT_DIR, out));
    }
}
BENCHMARK(BM_FridgeContentCheck)->Unit(benchmark::kMillisecond);

}  // namespace
