#include <memory>

#include <gtest/gtest.h>

#include "puzzle/fridge_app.hpp"
#include "sdk/ads/mediation_sdk.hpp"
#include "services/ads/ads.hpp"
#include "ui/button_undo.hpp"

namespace {

// A positive chance count wins over a full purse: {1, 500} is free. At zero or below the purse
// decides, with the boundary at 100: 100 coins pay, 99 lead to the video.
TEST(UndoCost, FreeChancesThenCoinsThenAVideo) {
    struct Case {
        int chances;
        int coins;
        UndoCost cost;
    };
    for (const Case& c : {Case{99, 0, UndoCost::Free}, Case{1, 500, UndoCost::Free},
                          Case{0, 100, UndoCost::Coins}, Case{-3, 250, UndoCost::Coins},
                          Case{0, 99, UndoCost::Video}, Case{0, 0, UndoCost::Video}}) {
        EXPECT_EQ(UndoCostOf(c.chances, c.coins), c.cost) << c.chances << " " << c.coins;
    }
}

// Level 1 with a drawer open and one item placed from the first basket, so the button shows.
class UndoButton : public ::testing::Test {
  protected:
    // The store is filled before the game is built on it, so the game starts with these amounts.
    // The button shows only while the drawer holds an item, hence the tap on the grid.
    void Open(int chances, int coins) {
        store.set_int("Kelvadon_UndoChanceCount", chances);
        store.set_int("Kelvadon_Coins", coins);
        game = std::make_unique<FridgeApp>(&store);
        app().OpenDrawer();
        app().Tap(app().grid().ColumnScreenPoint({0, 0}));
        ASSERT_EQ(app().grid().ItemCount(), 1);
        ASSERT_TRUE(Undo().game_object().active_self());
    }
    FridgeApp& app() { return *game; }
    ButtonUndo& Undo() { return *app().hud().Undo; }
    bool Erasing() { return app().levels().IsEraseMode; }
    void Press() {
        app().host().click(Undo().Button->game_object());
        // The scale tween settles.
        app().host().step(30);
    }
    // Which price label shows.
    std::string Label() {
        // The check goes through the hierarchy, so a label under a hidden parent does not count as
        // shown.
        if (Undo().FreeText->active_in_hierarchy()) {
            return "free " + Undo().UndoChanceCount->text();
        }
        if (Undo().CashCost->active_in_hierarchy()) {
            return "coins";
        }
        return Undo().VideoCost->active_in_hierarchy() ? "video" : "none";
    }

    engine::MemoryStore store;
    std::unique_ptr<FridgeApp> game;
};

TEST_F(UndoButton, WalksFromTheLastFreeChanceToCoinsToAVideoAndLeavingIsFree) {
    Open(1, 100);
    EXPECT_EQ(Label(), "free 1");
    Press();
    EXPECT_TRUE(Erasing());
    EXPECT_EQ(Kelvadon::UndoChanceCount().Value(), 0);
    // Erase mode shows on the button itself: it stands at UndoButtonScale with its number hidden,
    // and goes back to 1.0 on leaving.
    EXPECT_FLOAT_EQ(Undo().transform().local_scale().x, Undo().UndoButtonScale);
    EXPECT_FALSE(Undo().NumObject->active_self());
    // Leaving costs nothing.
    Press();
    EXPECT_FALSE(Erasing());
    EXPECT_FLOAT_EQ(Undo().transform().local_scale().x, 1.0f);
    EXPECT_EQ(Label(), "coins");
    EXPECT_EQ(Kelvadon::Coins().Value(), 100);

    // The price is taken on entering: this press brings the purse from 100 to 0, and the next one,
    // which leaves, takes nothing.
    Press();
    EXPECT_TRUE(Erasing());
    EXPECT_EQ(Kelvadon::Coins().Value(), 0);
    Press();
    EXPECT_EQ(Label(), "video");

    // No chance and a short purse: a video, and taps before its answer do nothing.
    ASSERT_TRUE(app().host().step_until(
        [] { return Ads::Instance()->IsRewardedVideoReady(AdPlacement::Reward_QLM); }, 60 * 20));
    // Clicked directly and not through Press, whose 30 steps could let the video answer before the
    // second tap.
    app().host().click(Undo().Button->game_object());
    EXPECT_TRUE(Undo().IsPlayVideo());
    app().host().click(Undo().Button->game_object());
    EXPECT_FALSE(Erasing());
    ASSERT_TRUE(app().host().step_until([&] { return !Undo().IsPlayVideo(); }, 60 * 20));
    // The reward is ten chances, not erase mode.
    EXPECT_EQ(Kelvadon::UndoChanceCount().Value(), 10);
    EXPECT_EQ(Label(), "free 10");
    EXPECT_FALSE(Erasing());
    EXPECT_EQ(Kelvadon::Coins().Value(), 0);
}

TEST_F(UndoButton, AVideoNotWatchedGrantsNothingAndFreesTheButton) {
    Open(0, 99);
    ASSERT_TRUE(app().host().step_until(
        [] { return Ads::Instance()->IsRewardedVideoReady(AdPlacement::Reward_QLM); }, 60 * 20));
    // The current settings are copied and put back with only the reward changed, so the video
    // still plays but ends unrewarded.
    AdsStandInSettings settings = MediationSdk::Get().Settings();
    settings.reward = 0.0;
    MediationSdk::Get().Configure(settings);
    Press();
    ASSERT_TRUE(app().host().step_until([&] { return !Undo().IsPlayVideo(); }, 60 * 20));
    EXPECT_EQ(Kelvadon::UndoChanceCount().Value(), 0);
    EXPECT_EQ(Kelvadon::Coins().Value(), 99);
    EXPECT_EQ(Label(), "video");
}

TEST_F(UndoButton, AnErasedItemGoesBackToItsBasketAndAnEmptyDrawerHidesTheButton) {
    Open(99, 0);
    // The basket is held by reference because erase mode clears selectedBasket, and the checks
    // below still need it.
    BasketController& basket = *BasketManager::Instance()->selectedBasket;
    const int inBasket = basket.GetActiveObjectCount();
    // Both counts are taken with the item already placed, so erasing it must change them by
    // exactly one: the basket gains it and the level loses it.
    const int completed = app().levels().CompletedCount;
    Press();
    ASSERT_TRUE(Erasing());
    // Entering erase mode lets go of the selected basket.
    EXPECT_EQ(BasketManager::Instance()->selectedBasket.get(), nullptr);
    app().Tap(app().grid().ColumnScreenPoint({0, 0}));
    EXPECT_EQ(app().grid().ItemCount(), 0);
    EXPECT_EQ(basket.GetActiveObjectCount(), inBasket + 1);
    EXPECT_EQ(app().levels().CompletedCount, completed - 1);
    EXPECT_FALSE(Undo().game_object().active_self());
    // Selecting a basket leaves erase mode.
    app().SelectBasket(app().levels().BasketIdOf(basket));
    EXPECT_FALSE(Erasing());
}

}  // namespace
