#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/assets/resources.hpp"
#include "water/tap_board.hpp"
#include "water/vessira_level_asset.hpp"
#include "water/water_rules.hpp"
#include "water/water_solver.hpp"

namespace {

const VessiraLevelAsset& ShippedLevels() {
    static const VessiraLevelAsset asset = [] {
        engine::Resources resources(KELVADON_CONTENT_DIR);
        return VessiraLevelAsset::Load(resources);
    }();
    return asset;
}

// Every shipped level solved, as the content check does it (depth first) or for the fewest
// pours (breadth first).
void SolveShippedLevels(benchmark::State& state, bool shortest) {
    const VessiraLevelAsset& asset = ShippedLevels();
    WaterSolver::Options options;
    options.shortest = shortest;
    std::size_t boards = 0;
    for (auto _ : state) {
        boards = 0;
        for (const auto& level : asset.LevelDatas) {
            const WaterSolver::Result result = WaterSolver::Solve(level.ids, options);
            if (result.outcome != WaterSolver::Outcome::Solved) {
                state.SkipWithError("a shipped level did not solve");
                return;
            }
            boards += result.states;
        }
    }
    state.counters["levels"] = static_cast<double>(asset.LevelDatas.size());
    state.counters["boards"] = static_cast<double>(boards);
}

void BM_WaterSolveAllLevels(benchmark::State& state) {
    SolveShippedLevels(state, false);
}
BENCHMARK(BM_WaterSolveAllLevels)->Unit(benchmark::kMillisecond);

void BM_WaterSolveAllLevelsShortest(benchmark::State& state) {
    SolveShippedLevels(state, true);
}
BENCHMARK(BM_WaterSolveAllLevelsShortest)->Unit(benchmark::kMillisecond);

// The hundred level files read, parsed and checked.
void BM_WaterLoadLevels(benchmark::State& state) {
    engine::Resources resources(KELVADON_CONTENT_DIR);
    for (auto _ : state) {
        VessiraLevelAsset asset = VessiraLevelAsset::Load(resources);
        benchmark::DoNotOptimize(asset.LevelDatas.data());
    }
}
BENCHMARK(BM_WaterLoadLevels)->Unit(benchmark::kMillisecond);

// One pour by the rule: red over blue onto one red layer, two layers move.
void BM_WaterPour(benchmark::State& state) {
    const BottleColors source = {WaterColor::red, WaterColor::red, WaterColor::blue,
                                 WaterColor::blue};
    const BottleColors target = {WaterColor::white, WaterColor::white, WaterColor::white,
                                 WaterColor::red};
    for (auto _ : state) {
        BottleColors s = source;
        BottleColors t = target;
        benchmark::DoNotOptimize(WaterRules::Pour(s, t));
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_WaterPour);

// One pour by taps on the last level's board: raise, pour (with its undo snapshot), and the
// board put back.
void BM_WaterTapPour(benchmark::State& state) {
    const std::vector<std::int32_t>& level = ShippedLevels().GetLevel(100);
    const WaterSolver::Result solved = WaterSolver::Solve(level);
    const WaterMove first = solved.moves.front();
    const TapBoard start(level);
    for (auto _ : state) {
        TapBoard board = start;
        board.Tap(first.source);
        benchmark::DoNotOptimize(board.Tap(first.target));
    }
}
BENCHMARK(BM_WaterTapPour);

}  // namespace
