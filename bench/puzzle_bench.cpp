// One placement attempt of the fridge puzzle's placing rule: a 3x3x3 item touched in the
// middle of a 10x10x6 drawer grid; and the build of the largest level in the fridge scene.

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/assets/resources.hpp"
#include "engine/host/test_host.hpp"
#include "puzzle/grid/box_grid_model.hpp"
#include "puzzle/scene/fridge_scene.hpp"
#include "puzzle/scene/level_manager.hpp"

namespace {

BoxTemplateData Drawer() {
    BoxTemplateData shape;
    shape.Name = "bench drawer";
    shape._sizeX = 10;
    shape._sizeY = 10;
    shape._sizeZ = 6;
    return shape;
}

const ItemSizeData kItem(3, 3, 3);

// A drawer part filled as in play: a floor of 1x1x1 items with a hole in every third column,
// so layer 0 mixes free and held cells under the touched spot.
BoxGridModel PartFilled() {
    BoxGridModel grid(Drawer(), {}, 2203.0f);
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            if ((x + y) % 3 != 0) {
                grid.PutItem({x, y, 0}, {1, 1, 1}, 1);
            }
        }
    }
    return grid;
}

// The attempt lands: nine candidates on layer 0 are wrong (mixed cells), layer 1 places it.
// The item is erased again, untimed, so every attempt sees the same drawer.
void BM_PlacementAttemptLands(benchmark::State& state) {
    BoxGridModel grid = PartFilled();
    for (auto _ : state) {
        // A new stroke, bound to the grid (an erase of nothing) before the clock starts.
        PlacementStroke stroke({0.0f, 0.0f});
        grid.EraseObject(stroke, kNoPlacedItem);
        const auto start = std::chrono::steady_clock::now();
        const PlaceAttempt attempt = grid.PlaceObject(stroke, {5, 5}, kItem, 0, 1'000'000);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(attempt.Placed);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        PlacementStroke undo({0.0f, 0.0f});
        grid.EraseObject(undo, attempt.Placed->Id);
    }
}
BENCHMARK(BM_PlacementAttemptLands)->UseManualTime();

// The attempt is refused on every layer: the drawer is full to layer 3 with holes, so each
// of the four layers a 3-high item could start on mixes free and held cells.
void BM_PlacementAttemptRefused(benchmark::State& state) {
    BoxGridModel grid(Drawer(), {}, 2203.0f);
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            for (int z = 0; z < 6; ++z) {
                if ((x + y + z) % 4 != 0) {
                    grid.PutItem({x, y, z}, {1, 1, 1}, 1);
                }
            }
        }
    }
    PlacementStroke stroke({0.0f, 0.0f});
    for (auto _ : state) {
        const PlaceAttempt attempt = grid.PlaceObject(stroke, {5, 5}, kItem, 0, 1'000'000);
        benchmark::DoNotOptimize(attempt);
    }
}
BENCHMARK(BM_PlacementAttemptRefused);

// The same landing attempt on an empty drawer: the best case.
void BM_PlacementAttemptEmptyDrawer(benchmark::State& state) {
    BoxGridModel grid(Drawer(), {}, 2203.0f);
    for (auto _ : state) {
        // A new stroke, bound to the grid (an erase of nothing) before the clock starts.
        PlacementStroke stroke({0.0f, 0.0f});
        grid.EraseObject(stroke, kNoPlacedItem);
        const auto start = std::chrono::steady_clock::now();
        const PlaceAttempt attempt = grid.PlaceObject(stroke, {5, 5}, kItem, 0, 1'000'000);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(attempt.Placed);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        PlacementStroke undo({0.0f, 0.0f});
        grid.EraseObject(undo, attempt.Placed->Id);
    }
}
BENCHMARK(BM_PlacementAttemptEmptyDrawer)->UseManualTime();

}  // namespace

// --- The build of a level in the fridge scene ---------------------------------------------------

namespace {

// The build of the largest shipped level (level 30: three drawers, 292 cells, eight baskets of
// 89 items) over the previous build of the same level: the teardown of the old objects, the
// drawers, the baskets with their copies and the ghosts, and the next frame, which frees the old
// objects and runs the new ones' start hooks.
void BM_BuildLargestLevel(benchmark::State& state) {
    engine::TestHost host;
    engine::Resources resources(KELVADON_CONTENT_DIR);
    engine::Resources::set_current(&resources);
    FridgeSceneAssets assets = LoadFridgeSceneAssets(resources);
    assets.AutoStart = false;
    const FridgeScene scene = CreateFridgeScene(host.world(), std::move(assets));
    host.step();
    scene.Levels->LoadLevel(30);
    host.step();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.Levels->LoadLevel(30);
        host.step();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["items"] = static_cast<double>(scene.Levels->TotalCount);
    engine::Resources::set_current(nullptr);
}
BENCHMARK(BM_BuildLargestLevel)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
