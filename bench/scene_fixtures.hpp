#pragma once

// The whole app as the benchmarks use it, opened on a fridge level or on the water mode at a
// level.

#include <memory>

#include "app/launch/launch.hpp"
#include "app/root/vessira.hpp"
#include "engine/assets/resources.hpp"
#include "engine/host/test_host.hpp"
#include "puzzle/scene/game_play.hpp"
#include "scenes/game_scenes.hpp"

namespace bench {

// The app started as the program starts it, until the launch cover is gone and touches reach
// the game.
struct AppBench {
    std::unique_ptr<engine::TestHost> host = std::make_unique<engine::TestHost>();
    engine::Resources resources{KELVADON_CONTENT_DIR};

    AppBench() {
        engine::Resources::set_current(&resources);
        AddGameScenes(host->world().scenes());
        host->world().scenes().load_scene("Main");
        host->step();
        host->step_until([] { return Launch::Instance() == nullptr; }, 6000);
    }
    ~AppBench() {
        host.reset();
        engine::Resources::set_current(nullptr);
    }
};

// The app, then fridge level `level` built and ready for input.
struct FridgeBench : AppBench {
    explicit FridgeBench(int level) {
        GamePlay::Instance()->Play(level);
        host->step_until([] { return GamePlay::Instance()->IsStageReady; }, 600);
    }
};

// The app, then the water scene opened at `level`.
struct WaterBench : AppBench {
    explicit WaterBench(int level) {
        Vessira::SetLevelNum(level);
        host->world().scenes().load_scene("Vessira");
        host->step(30);
    }
};

}  // namespace bench
