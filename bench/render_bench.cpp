// Rendered frames of each mode at the window's size (540x960) and the screenshots' (1080x1920).

#include <benchmark/benchmark.h>

#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "frontend/renderer.hpp"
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

// The largest fridge level (30) with its first drawer open, as the player sees it while placing.
void BM_RenderFridgeLevel30(benchmark::State& state) {
    bench::FridgeBench fridge(30);
    BaseBoxGrid& grid = *fridge.scene.Levels->baseboxGrids.front();
    BoxController& drawer = *grid.BoxController;
    const auto& box = *drawer.get_component<engine::BoxCollider>();
    const engine::Vec3 front = drawer.transform().transform_point(
        box.center() - engine::Vec3(0.0f, 0.0f, box.size().z * 0.49f));
    const auto at = glm::vec2(fridge.scene.Levels->MainCamera->world_to_screen_point(front));
    fridge.host.press(at);
    fridge.host.release(at);
    fridge.host.step();
    if (!fridge.host.step_until([&] { return drawer.IsReady; }, 600)) {
        state.SkipWithError("the drawer did not open");
        return;
    }
    RenderFrames(state, fridge.host.world());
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
