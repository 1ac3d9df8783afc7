// Rendered frames of each mode at the window's size (540x960) and the screenshots' (1080x1920).

#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/render/camera.hpp"
#include "frontend/renderer.hpp"
#include "puzzle/content/fridge_autoplay.hpp"
#include "puzzle/scene/box_grid.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "scene_fixtures.hpp"

namespace {

void RenderFrames(benchmark::State& state, engine::World& world) {
    frontend::Renderer renderer;
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    renderer.render(world, width, height);  // the font's glyphs made once
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.render(world, width, height).pixels.data());
    }
}

// The largest fridge level (30) with a drawer open, as the player sees it while placing.
void BM_RenderFridgeLevel30(benchmark::State& state) {
    bench::FridgeBench fridge(30);
    // The built-in player opens the door, selects a basket and opens a drawer through the
    // pointer; the frame is drawn as it stands once a drawer is ready.
    FridgeAutoplay& player = StartFridgeAutoplay(fridge.host->world(), 1);
    const auto drawer_open = [] {
        const LevelManager* levels = LevelManager::Instance();
        return levels && std::any_of(levels->baseboxGrids.begin(), levels->baseboxGrids.end(),
                                     [](const auto& grid) {
                                         return grid && grid->BoxController &&
                                                grid->BoxController->IsReady;
                                     });
    };
    if (!fridge.host->step_until([&] { return drawer_open() || !player.Failure().empty(); },
                                 6000) ||
        !drawer_open()) {
        state.SkipWithError("the drawer did not open");
        return;
    }
    fridge.host->world().destroy(player.game_object());
    fridge.host->step();
    RenderFrames(state, fridge.host->world());
}
BENCHMARK(BM_RenderFridgeLevel30)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond);

// The last water level's board with its buttons and labels.
void BM_RenderWaterLevel100(benchmark::State& state) {
    bench::WaterBench water(100);
    RenderFrames(state, water.host->world());
}
BENCHMARK(BM_RenderWaterLevel100)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond);

}  // namespace
