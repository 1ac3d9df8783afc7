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

// The app started as the program starts it, then fridge level `level` built and ready for input
// (the launch cover gone, so touches reach the game).
struct FridgeBench {
    std::unique_ptr<engine::TestHost> owned = std::make_unique<engine::TestHost>();
    engine::TestHost& host = *owned;
    engine::Resources resources{KELVADON_CONTENT_DIR};

    explicit FridgeBench(int level) {
        engine::Resources::set_current(&resources);
        AddGameScenes(host.world().scenes());
        host.world().scenes().load_scene("Main");
        host.step();
        host.step_until([] { return Launch::Instance() == nullptr; }, 6000);
        GamePlay::Instance()->Play(level);
        host.step_until([] { return GamePlay::Instance()->IsStageReady; }, 600);
    }
    ~FridgeBench() {
        owned.reset();
        engine::Resources::set_current(nullptr);
    }
};

// The app started as the program starts it, then the water scene opened at `level`.
struct WaterBench {
    std::unique_ptr<engine::TestHost> host = std::make_unique<engine::TestHost>();
    engine::Resources resources{KELVADON_CONTENT_DIR};

    explicit WaterBench(int level) {
        engine::Resources::set_current(&resources);
        AddGameScenes(host->world().scenes());
        host->world().scenes().load_scene("Main");
        host->step();
        host->step_until([] { return Launch::Instance() == nullptr; }, 600);
        Vessira::SetLevelNum(level);
        host->world().scenes().load_scene("Vessira");
        host->step(30);
    }
    ~WaterBench() {
        host.reset();
        engine::Resources::set_current(nullptr);
    }
};

}  // namespace bench
