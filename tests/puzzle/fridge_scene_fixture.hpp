#pragma once

#include <gtest/gtest.h>

#include "engine/assets/resources.hpp"
#include "engine/host/test_host.hpp"
#include "puzzle/scene/fridge_scene.hpp"
#include "puzzle/scene/game_play.hpp"

// The fridge scene over the shipped content in a test host, with no level built yet.
class FridgeSceneFixture : public ::testing::Test {
  protected:
    FridgeSceneFixture() : resources(KELVADON_CONTENT_DIR) {
        engine::Resources::set_current(&resources);
        FridgeSceneAssets assets = LoadFridgeSceneAssets(resources);
        assets.AutoStart = false;
        scene = CreateFridgeScene(host.world(), std::move(assets));
        host.step();
    }
    ~FridgeSceneFixture() override { engine::Resources::set_current(nullptr); }

    // Builds `level` and waits until it takes input.
    void Play(int level) {
        scene.Play->Play(level);
        ASSERT_TRUE(host.step_until([this] { return scene.Play->IsStageReady; }, 100));
    }

    engine::TestHost host;
    engine::Resources resources;
    FridgeScene scene;
};
