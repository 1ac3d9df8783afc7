/*
 * Builds level 3, works out its drawer and basket volumes from the level data, and expects
 * CheckLevelVolume to log the same two numbers and whether they are equal.
 */
#include "puzzle/scene/level_volume_check.hpp"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include "engine/scene/world.hpp"
#include "puzzle/fridge_scene_fixture.hpp"
#include "puzzle/scene/level_manager.hpp"

namespace {

using CheckLevelVolumeTest = FridgeSceneFixture;

TEST_F(CheckLevelVolumeTest, ReportsTheDrawerCellsAndTheBasketItemsOfTheBuiltLevel) {
    Play(3);
    const LevelData& level = *scene.Levels->LevelData;
    const int cells = level.TotalBoxVolume();
    const int items = level.CurrentBasketLayout->TotalVolume();
    host.log().clear();
    CheckLevelVolume(host.world());
    EXPECT_TRUE(host.log().contains(fmt::format("Grid Volume: {}", cells)));
    EXPECT_TRUE(host.log().contains(fmt::format("Item Volume: {}", items)));
    // The colon in this text is the full-width character, and the match needs it exactly.
    EXPECT_TRUE(host.log().contains(
        fmt::format("Is Grid == Item on Volume： {}", cells == items ? "True" : "False")));
}

}  // namespace
