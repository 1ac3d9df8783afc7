#include "puzzle/scene/level_volume_check.hpp"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include "engine/assets/resources.hpp"
#include "engine/host/test_host.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/scene/fridge_scene.hpp"
#include "puzzle/scene/game_play.hpp"
#include "puzzle/scene/level_manager.hpp"

namespace {

TEST(CheckLevelVolume, ReportsTheDrawerCellsAndTheBasketItemsOfTheBuiltLevel) {
    engine::TestHost host;
    engine::Resources resources(KELVADON_CONTENT_DIR);
    engine::Resources::set_current(&resources);
    FridgeSceneAssets assets = LoadFridgeSceneAssets(resources);
    assets.AutoStart = false;
    FridgeScene scene = CreateFridgeScene(host.world(), std::move(assets));
    host.step();
    scene.Play->Play(3);
    ASSERT_TRUE(host.step_until([&] { return scene.Play->IsStageReady; }, 100));

    const LevelData& level = *scene.Levels->LevelData;
    const int cells = level.TotalBoxVolume();
    const int items = level.CurrentBasketLayout->TotalVolume();
    host.log().clear();
    CheckLevelVolume(host.world());
    EXPECT_TRUE(host.log().contains(fmt::format("Grid Volume: {}", cells)));
    EXPECT_TRUE(host.log().contains(fmt::format("Item Volume: {}", items)));
    EXPECT_TRUE(host.log().contains(
        fmt::format("Is Grid == Item on Volume： {}", cells == items ? "True" : "False")));
    engine::Resources::set_current(nullptr);
}

}  // namespace
