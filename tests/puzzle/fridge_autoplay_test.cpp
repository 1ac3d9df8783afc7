#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "fridge_app.hpp"

namespace {

// The shipped content with a first level of mixed sizes: a drawer of 3x3 columns of two layers,
// filled exactly by five flat 2x1 items, three tall 1x1x2 ones and two single cells.
class MixedFirstLevel {
  public:
    MixedFirstLevel() {
        namespace fs = std::filesystem;
        fs::remove_all(root);
        fs::copy(KELVADON_CONTENT_DIR, root, fs::copy_options::recursive);
        const fs::path data = fs::path(KELVADON_TESTS_DIR) / "puzzle" / "data" / "mixed_level";
        fs::copy_file(data / "level_001.json", root / "fridge" / "levels" / "level_001.json",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(data / "level_001_a.json", root / "fridge" / "layouts" / "level_001_a.json",
                      fs::copy_options::overwrite_existing);
    }
    ~MixedFirstLevel() { std::filesystem::remove_all(root); }

    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("kelvadon-mixed-level-" + std::to_string(::getpid()));
};

TEST(FridgeAutoplay, ErasesADrawerItHasNoRoomInAndGoesOnToWin) {
    const MixedFirstLevel content;
    engine::MemoryStore store;
    FridgeApp app(&store, nullptr, &content.root);
    ASSERT_EQ(app.levels().LevelData->id, "level_001");
    std::size_t tall = 0;
    for (std::size_t i = 0; i < app.levels().BasketControllers.size(); ++i) {
        const BasketController& basket = *app.levels().BasketControllers[i];
        if (basket.BasketLayout && basket.BasketLayout->ItemSize.ZSize() == 2) {
            tall = i;
        }
    }
    // The tall items on three sides of the middle column leave the flat ones too few pairs of
    // neighbouring cells: the level cannot be won without taking something back.
    app.OpenDrawer(0, tall);
    for (const glm::ivec2 column : {glm::ivec2(1, 0), glm::ivec2(0, 1), glm::ivec2(2, 1)}) {
        app.Tap(app.grid().ColumnScreenPoint(column));
    }
    ASSERT_EQ(app.grid().ItemCount(), 3);

    const FridgeAutoplay& player = StartFridgeAutoplay(app.host().world(), 1);
    ASSERT_TRUE(app.host().step_until([&] { return player.Finished(); }, 60 * 240));
    EXPECT_EQ(player.Failure(), "");
    // Won: the player has gone on through the success screen to the next level.
    EXPECT_EQ(Kelvadon::LevelNum(), 2);
    // Its way out was the Undo button, on a free chance.
    EXPECT_LT(Kelvadon::UndoChanceCount().Value(), 99);
}

// Two tokens in hand at level 6 with the capsule machine switched on: before playing, the player
// spins twice and claims both trophies, then wins the level back in the fridge.
TEST(FridgeAutoplay, SpendsItsTokensOnTheCapsuleMachineAndClaimsTheTrophies) {
    engine::MemoryStore store;
    store.set_int("Kelvadon_LevelNum", 6);
    store.set_int("Kelvadon_Tokens", 2);
    const nlohmann::json remote = {
        {"game_analytics", {{"ready_after", 0}, {"values", {{"gashapon", "1"}}}}}};
    FridgeApp app(&store, &remote);

    const FridgeAutoplay& player = StartFridgeAutoplay(app.host().world(), 1);
    ASSERT_TRUE(app.host().step_until([&] { return player.Finished(); }, 60 * 240));
    EXPECT_EQ(player.Failure(), "");
    EXPECT_EQ(Kelvadon::OwnedTrophyList().Value().size(), 2u);
    // Both spent; the win with every star brings the next one.
    EXPECT_EQ(Kelvadon::Tokens().Value(), 1);
    EXPECT_EQ(Kelvadon::LevelNum(), 7);
}

}  // namespace
