#include <limits>
#include <memory>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/root/sgame.hpp"
#include "framework/core/saturating.hpp"
#include "puzzle/fridge_app.hpp"
#include "sdk/ads/mediation_sdk.hpp"
#include "services/ads/ads.hpp"
#include "ui/fail_screen.hpp"

namespace {

TEST(ConsolationRange, EntriesRepeatOverTheLevels) {
    const std::vector<std::pair<int, int>> list{{5, 10}, {10, 20}};
    struct Case {
        int level;
        std::pair<int, int> range;
    };
    for (const Case& c : {Case{1, {5, 10}}, Case{2, {10, 20}}, Case{3, {5, 10}}, Case{4, {10, 20}},
                          Case{0, {10, 20}}}) {
        EXPECT_EQ(ConsolationRange(list, c.level), c.range) << "level " << c.level;
    }
    EXPECT_EQ(ConsolationRange({}, 3), std::make_pair(0, 0));
}

TEST(SaturatingAdd, HoldsAtTheLimits) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    EXPECT_EQ(SaturatingAdd(kMax - 5, 20), kMax);
    EXPECT_EQ(SaturatingAdd(kMin + 5, -20), kMin);
    EXPECT_EQ(SaturatingAdd(40, 2), 42);
}

// The game opened at `level` with its rewarded videos ready, and a way to lose the level.
class FailScreenPlay : public ::testing::Test {
  protected:
    void Open(int level, int coins = 0) {
        store.set_int("Kelvadon_LevelNum", level);
        store.set_int("Kelvadon_Coins", coins);
        game = std::make_unique<FridgeApp>(&store, &remote);
        ASSERT_TRUE(app().host().step_until(
            [] {
                return Ads::Instance()->IsRewardedVideoReady(AdPlacement::Revive) &&
                       Ads::Instance()->IsRewardedVideoReady(AdPlacement::SkipReward);
            },
            60 * 20));
    }
    FridgeApp& app() { return *game; }
    // Loses the level and waits for the fail screen's first frame.
    FailScreen& Lose() {
        app().play().GameFail();
        EXPECT_TRUE(app().host().step_until([] { return FailScreen::Instance() != nullptr; }, 200));
        app().host().step();
        return *FailScreen::Instance();
    }
    void Rewarded(bool rewarded) {
        AdsStandInSettings settings = MediationSdk::Get().Settings();
        settings.reward = rewarded ? 1.0 : 0.0;
        MediationSdk::Get().Configure(settings);
    }
    bool Restarted() {
        return app().host().step_until(
            [] {
                return FailScreen::Instance() == nullptr && GamePlay::Instance()->IsStageReady &&
                       GamePlay::Instance()->State == GameState::Gaming;
            },
            60 * 20);
    }
    // One item placed, so that a restart and a revive can be told apart.
    void PlaceOne() {
        app().OpenDrawer();
        app().Tap(app().grid().ColumnScreenPoint({0, 0}));
        ASSERT_GT(app().grid().ItemCount(), 0);
    }

    engine::MemoryStore store;
    // The remote values answer at once, so the interstitial pacing reads them.
    const nlohmann::json remote = {
        {"game_analytics", {{"ready_after", 0}, {"values", nlohmann::json::object()}}}};
    std::unique_ptr<FridgeApp> game;
};

TEST_F(FailScreenPlay, RestartPaysTheConsolationOnceThoughTappedTwiceWhileItsAdIsPending) {
    Open(8, 30);
    // Long enough after the start's interstitial for the next.
    app().host().step(60 * 12);
    ASSERT_TRUE(Ads::Instance()->CanPlayInterstitial(8));
    FailScreen& screen = Lose();
    const int coin = screen.Coin();
    // Level 8 is the second entry of the list: 15 to 30.
    EXPECT_GE(coin, 15);
    EXPECT_LE(coin, 30);
    EXPECT_EQ(screen.CoinText->text(), fmt::format("+{}", coin));
    // The restart button comes 2 s after the screen opens.
    EXPECT_FALSE(screen.BtnNoThank->active_self());
    app().host().step(120);
    ASSERT_TRUE(screen.BtnNoThank->active_self());

    app().Click(*screen.NoThankButton);
    // The interstitial before the restart is pending: the screen stays, and a second tap on
    // restart, or one on revive, does nothing.
    ASSERT_EQ(FailScreen::Instance(), &screen);
    app().Click(*screen.NoThankButton);
    app().Click(*screen.VideoButton);
    EXPECT_EQ(Kelvadon::Coins().Value(), 30 + coin);
    ASSERT_TRUE(Restarted());
    EXPECT_EQ(Kelvadon::Coins().Value(), 30 + coin);
    EXPECT_EQ(SGame::CurrentLevel(), 8);
}

TEST_F(FailScreenPlay, TheCountdownsEndRestartsWithoutPayingAndAnEqualRangeGivesItsValue) {
    Open(1);
    for (const auto& original : app().ui().UIScreenTemplates) {
        if (auto* screen = original->get_component<FailScreen>()) {
            screen->CoinRewardList = {{7, 7}};
        }
    }
    PlaceOne();
    FailScreen& screen = Lose();
    EXPECT_EQ(screen.CoinText->text(), "+7");
    EXPECT_EQ(screen.CountdownText->text(), "10");
    app().host().step(60 * 5);
    EXPECT_EQ(screen.CountdownText->text(), "5");
    ASSERT_TRUE(Restarted());
    EXPECT_EQ(Kelvadon::Coins().Value(), 0);
    EXPECT_EQ(app().grid().ItemCount(), 0);
}

TEST_F(FailScreenPlay, AReviveNotWatchedRestartsAndTapsWhileItIsPendingDoNothing) {
    Open(1);
    PlaceOne();
    FailScreen& screen = Lose();
    app().host().step(120);
    Rewarded(false);
    app().Click(*screen.VideoButton);
    EXPECT_TRUE(screen.IsBreak());
    // The mask takes the taps on the other buttons.
    app().host().click(screen.NoThankButton->game_object());
    app().host().click(screen.SkipButton->game_object());
    ASSERT_TRUE(Restarted());
    EXPECT_EQ(Kelvadon::Coins().Value(), 0);
    EXPECT_EQ(Kelvadon::LevelNum(), 1);
    EXPECT_EQ(app().grid().ItemCount(), 0);
}

TEST_F(FailScreenPlay, AWatchedSkipGoesToTheNextNumberedLevelAlsoFromABonusLevel) {
    Open(5);
    app().Play(5, true);
    ASSERT_TRUE(app().play().IsBonusLevel);
    FailScreen& screen = Lose();
    app().Click(*screen.SkipButton);
    // The countdown's end while the video plays does not restart the level.
    app().host().step(60 * 11);
    ASSERT_TRUE(Restarted());
    EXPECT_EQ(Kelvadon::LevelNum(), 6);
    EXPECT_FALSE(app().play().IsBonusLevel);
    EXPECT_EQ(app().levels().LevelData->id, "level_006");
}

TEST_F(FailScreenPlay, ASkipNotWatchedReloadsTheSameLevel) {
    Open(3);
    FailScreen& screen = Lose();
    Rewarded(false);
    app().Click(*screen.SkipButton);
    ASSERT_TRUE(Restarted());
    EXPECT_EQ(Kelvadon::LevelNum(), 3);
    EXPECT_EQ(app().levels().LevelData->id, "level_003");
}

TEST_F(FailScreenPlay, TheConsolationStopsAtTheLargestPurse) {
    Open(1, std::numeric_limits<int>::max() - 3);
    FailScreen& screen = Lose();
    app().host().step(120);
    app().Click(*screen.NoThankButton);
    ASSERT_TRUE(Restarted());
    EXPECT_EQ(Kelvadon::Coins().Value(), std::numeric_limits<int>::max());
}

}  // namespace
