#pragma once

// The game's scenes as the benchmarks use them: the fridge scene building a level, and the
// whole app opened on the water mode at a level.

#include <memory>

#include "app/launch/launch.hpp"
#include "app/root/vessira.hpp"
#include "engine/assets/resources.hpp"
#include "engine/host/test_host.hpp"
#include "puzzle/scene/fridge_scene.hpp"
#include "puzzle/scene/game_play.hpp"
#include "scenes/game_scenes.hpp"

namespace bench {

// The fridge scene over the shipped content, with `level` built and ready for input.
struct FridgeBench {
    engine::TestHost host;
    engine::Resources resources{KELVADON_CONTENT_DIR};
    FridgeScene scene;

    explicit FridgeBench(int level) {
        engine::Resources::set_current(&resources);
        FridgeSceneAssets assets = LoadFridgeSceneAssets(resources);
        assets.AutoStart = false;
        scene = CreateFridgeScene(host.world(), std::move(assets));
        host.step();
        scene.Play->Play(level);
        host.step_until([this] { return scene.Play->IsStageReady; }, 600);
    }
    ~FridgeBench() { engine::Resources::set_current(nullptr); }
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
