#include <gtest/gtest.h>

#include "fridge_app.hpp"

namespace {

// Level 1's drawer is 3x3 columns of two layers; its baskets hold five flat 2x1 items, three
// tall 1x1x2 ones and two single cells, which fill it exactly.
TEST(FridgeAutoplay, ErasesADrawerItHasNoRoomInAndGoesOnToWin) {
    engine::MemoryStore store;
    FridgeApp app(&store);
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

}  // namespace
