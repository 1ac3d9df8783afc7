// The program's start and a fridge level played through the pointer, frame by frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "puzzle/content/fridge_autoplay.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "scene_fixtures.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// From nothing to the first frame in which the fridge level takes input: the host, the launch
// scene and its cover, the game scene and its level.
void BM_ColdStartToFirstPlayableFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        engine::TestHost host;
        engine::Resources resources(KELVADON_CONTENT_DIR);
        engine::Resources::set_current(&resources);
        AddGameScenes(host.world().scenes());
        host.world().scenes().load_scene("Main");
        const bool playable = host.step_until(
            [] { return GamePlay::Instance() != nullptr && GamePlay::Instance()->IsStageReady; },
            6000);
        state.SetIterationTime(SecondsSince(start));
        engine::Resources::set_current(nullptr);
        if (!playable) {
            state.SkipWithError("the fridge level never took input");
            return;
        }
    }
}
BENCHMARK(BM_ColdStartToFirstPlayableFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The longest single frame of that start: the frame a player sees stall.
void BM_ColdStartLongestFrame(benchmark::State& state) {
    for (auto _ : state) {
        engine::TestHost host;
        engine::Resources resources(KELVADON_CONTENT_DIR);
        engine::Resources::set_current(&resources);
        AddGameScenes(host.world().scenes());
        host.world().scenes().load_scene("Main");
        double longest = 0.0;
        for (int frame = 0; frame < 6000; ++frame) {
            const auto start = Clock::now();
            host.step();
            longest = std::max(longest, SecondsSince(start));
            if (GamePlay::Instance() != nullptr && GamePlay::Instance()->IsStageReady) {
                break;
            }
        }
        state.SetIterationTime(longest);
        engine::Resources::set_current(nullptr);
    }
}
BENCHMARK(BM_ColdStartLongestFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// A frame of level 30 played to its end through the pointer (baskets tapped, drawers opened,
// rows stroked), the frames' mean; logic only, not drawn.
void BM_FridgeFrameLevel30Autoplay(benchmark::State& state) {
    double frames = 0.0;
    for (auto _ : state) {
        bench::FridgeBench fridge(30);
        const std::int64_t first = fridge.host->world().time().frame;
        const auto start = Clock::now();
        FridgeAutoplay& player = StartFridgeAutoplay(fridge.host->world(), 1);
        player.ClickNext = false;
        fridge.host->step_until([&] { return player.Finished(); }, 200000);
        const double seconds = SecondsSince(start);
        frames = static_cast<double>(fridge.host->world().time().frame - first);
        state.SetIterationTime(seconds / std::max(frames, 1.0));
        if (player.LevelsWon() < 1) {
            state.SkipWithError("the autoplay did not complete level 30");
            return;
        }
    }
    state.counters["frames"] = frames;
}
// One whole level a repetition: the time is a frame's share of it.
BENCHMARK(BM_FridgeFrameLevel30Autoplay)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
