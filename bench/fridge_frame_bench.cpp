// One frame of a busy fridge level: the largest level, its largest drawer open, a finger
// stroking across it row by row, one column a frame, so that items are placed and drop in while
// the basket, the progress bar and the dropping items tween. Game logic (the world's frame) and
// rendering (the software renderer at the phone's 1080 x 1920) are timed apart.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/assets/resources.hpp"
#include "engine/host/test_host.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "frontend/renderer.hpp"
#include "puzzle/content/fridge_autoplay.hpp"
#include "puzzle/scene/basket.hpp"
#include "puzzle/scene/box_grid.hpp"
#include "puzzle/scene/fridge_door.hpp"
#include "puzzle/scene/game_play.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "scenes/game_scenes.hpp"

namespace {

class BusyLevel {
  public:
    BusyLevel() : resources_(KELVADON_CONTENT_DIR) {
        engine::Resources::set_current(&resources_);
        AddGameScenes(host_.world().scenes());
        host_.world().scenes().load_scene("Main");
        host_.step_until([] { return Play() && Play()->IsStageReady; }, 60 * 30);
        Start();
    }
    ~BusyLevel() { engine::Resources::set_current(nullptr); }

    engine::TestHost& host() { return host_; }

    // The next pointer event of the strokes: one stroke a row, pressed at its first column,
    // dragged a column a frame and released at its last.
    void QueueDrag() {
        BaseBoxGrid& grid = Grid();
        const int columns = grid.Model().SizeX();
        const int step = sweep_ % (columns + 1);
        const int row = (sweep_ / (columns + 1)) % grid.Model().SizeY();
        ++sweep_;
        if (step == 0) {
            host_.press(grid.ColumnScreenPoint({0, row}));
        } else if (step < columns) {
            host_.drag(grid.ColumnScreenPoint({step, row}));
        } else {
            host_.release(grid.ColumnScreenPoint({columns - 1, row}));
        }
    }
    bool NeedsRefill() {
        // A fresh level once the basket is empty or the drawer has had a round of strokes.
        return basket_ == nullptr || basket_->GetActiveObjectCount() == 0 ||
               Play()->State != GameState::Gaming ||
               sweep_ >= (Grid().Model().SizeX() + 1) * Grid().Model().SizeY();
    }
    void Refill() {
        host_.release({540.0f, 960.0f});
        host_.step();
        Start();
    }

  private:
    static GamePlay* Play() { return GamePlay::Instance(); }
    static BaseBoxGrid& Grid() { return *LevelManager::Instance()->baseboxGrids.front(); }
    glm::vec2 ScreenOf(const engine::Vec3& point) {
        return glm::vec2(LevelManager::Instance()->MainCamera->world_to_screen_point(point));
    }
    glm::vec2 FrontOf(const engine::BoxCollider& collider) {
        return ScreenOf(collider.transform().transform_point(
            collider.center() - engine::Vec3(0.0f, 0.0f, collider.size().z / 2.0f)));
    }
    void Tap(glm::vec2 point) {
        host_.press(point);
        host_.step();
        host_.release(point);
        host_.step();
    }
    void Start() {
        Play()->Play(30);
        host_.step_until([] { return Play()->IsStageReady; }, 600);
        LevelManager& levels = *LevelManager::Instance();
        if (FridgeConroller* door = levels.Level->fridgeController.get()) {
            Tap(FrontOf(*door->get_component<engine::BoxCollider>()));
            host_.step(60);
        }
        // The basket with the most items, so that a sweep places many.
        basket_ =
            *std::max_element(levels.BasketControllers.begin(), levels.BasketControllers.end(),
                              [](const auto& a, const auto& b) {
                                  return a->GetActiveObjectCount() < b->GetActiveObjectCount();
                              });
        Tap(FridgeAutoplay::BasketTapPoint(*BasketManager::Instance(), *basket_,
                                           *levels.MainCamera));
        Tap(FrontOf(*Grid().BoxController->get_component<engine::BoxCollider>()));
        host_.step_until([] { return Grid().BoxController->IsReady; }, 600);
        sweep_ = 0;
    }

    engine::TestHost host_;
    engine::Resources resources_;
    engine::Ref<BasketController> basket_;
    int sweep_ = 0;
};

void BM_BusyFridgeFrameLogic(benchmark::State& state) {
    BusyLevel level;
    double placed = 0.0;
    for (auto _ : state) {
        if (level.NeedsRefill()) {
            state.PauseTiming();
            level.Refill();
            state.ResumeTiming();
        }
        const int before = LevelManager::Instance()->CompletedCount;
        level.QueueDrag();
        level.host().step();
        placed += LevelManager::Instance()->CompletedCount - before;
    }
    state.counters["placed/frame"] = placed / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BusyFridgeFrameLogic)->Unit(benchmark::kMicrosecond);

void BM_BusyFridgeFrameRender(benchmark::State& state) {
    BusyLevel level;
    frontend::Renderer renderer;
    for (auto _ : state) {
        state.PauseTiming();
        if (level.NeedsRefill()) {
            level.Refill();
        }
        level.QueueDrag();
        level.host().step();
        state.ResumeTiming();
        benchmark::DoNotOptimize(renderer.render(level.host().world(), 1080, 1920));
    }
}
BENCHMARK(BM_BusyFridgeFrameRender)->Unit(benchmark::kMillisecond);

}  // namespace
