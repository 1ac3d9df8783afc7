/*
 * Plays the coin reward scene over a running fridge game, from its opening to the hand-back to the
 * next level. Open seeds level and purse, sets whether videos reward, waits for a video and opens
 * the scene; a test then taps the buttons and calls WaitHandedBack or steps until the same
 * condition holds. The purse starts at 100, so its final value tells which choice paid and that
 * nothing paid twice.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/fridge_app.hpp"
#include "sdk/ads/mediation_sdk.hpp"
#include "services/ads/ads.hpp"
#include "ui/coin_reward.hpp"

namespace {

// Null until the scene's object exists. Open waits for it, so tests use the result only after
// Open.
CoinReward* Reward() {
    return engine::World::current().find_object_of_type<CoinReward>();
}

// The fridge mode at `level` with the coin reward scene opened by its hop over the game.
class CoinRewardPlay : public ::testing::Test {
  protected:
    void Open(int level, bool rewarded) {
        store.set_int("Kelvadon_LevelNum", level);
        store.set_int("Kelvadon_Coins", 100);
        app = std::make_unique<FridgeApp>(&store, &remote);
        AdsStandInSettings settings = MediationSdk::Get().Settings();
        settings.reward = rewarded ? 1.0 : 0.0;
        MediationSdk::Get().Configure(settings);
        // The video is loaded before the scene opens, so a tap on the get button finds one to
        // play.
        ASSERT_TRUE(host().step_until(
            [] { return Ads::Instance()->IsRewardedVideoReady(AdPlacement::Coin); }, 60 * 20));
        app->play().ShowCoinReward();
        ASSERT_TRUE(host().step_until([] { return Reward() != nullptr; }, 10));
        // Its first frame, then the next update, which shows the decline button.
        host().step();
        host().step();
    }
    engine::TestHost& host() { return app->host(); }
    engine::TestHost::ClickResult Tap(engine::ui::Button& button) {
        return host().click(button.game_object());
    }
    bool SceneOpen() {
        // The scene is looked up by name because it stands beside the game and not in its place.
        return host().world().scenes().get_scene_by_name(kCoinRewardScene) != nullptr;
    }
    // Until the scene has handed back and the next level stands ready.
    bool WaitHandedBack() {
        // The closed scene alone is not enough: the purse and state are checked only when the
        // stage is ready as well.
        return host().step_until([&] { return !SceneOpen() && app->play().IsStageReady; }, 60 * 20);
    }

    // Declared before the game, which is handed pointers to the store and the remote values:
    // members are destroyed in reverse order, so the game goes first.
    engine::MemoryStore store;
    // The remote values answer at once, so the interstitial pacing reads them.
    const nlohmann::json remote = {
        {"game_analytics", {{"ready_after", 0}, {"values", nlohmann::json::object()}}}};
    std::unique_ptr<FridgeApp> app;
};

TEST_F(CoinRewardPlay, OpensOverTheGameWithItsLevelItsRewardAndItsDecline) {
    Open(7, true);
    CoinReward& reward = *Reward();
    // The game's own UI stays hidden while the scene is open and is back after the hand-back.
    EXPECT_FALSE(app->ui().game_object().active_self());
    EXPECT_EQ(reward.LevelText->text(), "Level 7");
    EXPECT_EQ(reward.CoinText->text(), "+50");
    EXPECT_TRUE(reward.BtnNoThank->active_in_hierarchy());
    EXPECT_FALSE(reward.TouchMask->active_self());
    // The flying coins are aimed at this scene's own purse counter.
    EXPECT_EQ(reward.CoinFly->CoinUi.get(), reward.CoinUI.get());
    EXPECT_EQ(reward.CoinUI->NumText->text(), "100");
}

// Each way through pays exactly one amount, whatever else is tapped meanwhile.
TEST_F(CoinRewardPlay, EachChoicePaysExactlyOnce) {
    enum class Tapping { NoThankTwice, GetThenBothWhilePending, GetUnwatchedThenNoThank };
    struct Case {
        const char* what;
        Tapping taps;
        bool rewarded;
        int paid;
        bool plain;  // the plain choice, after which an interstitial may follow
    };
    // The plain choice pays 50 and the watched video 150, so the purse ends at 150 or 250. An
    // unwatched video pays nothing by itself and leaves the plain 50 to be taken.
    const Case cases[] = {
        {"no thanks tapped twice", Tapping::NoThankTwice, true, 50, true},
        {"video watched, both buttons tapped while it plays", Tapping::GetThenBothWhilePending,
         true, 150, false},
        {"video not watched, then no thanks", Tapping::GetUnwatchedThenNoThank, false, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(7, c.rewarded);
        CoinReward& reward = *Reward();
        // Asked before the first tap, because an interstitial shown on the way out changes the
        // answer.
        const bool interstitialDue = Ads::Instance()->CanPlayInterstitial(7);
        switch (c.taps) {
            case Tapping::NoThankTwice:
                EXPECT_TRUE(Tap(*reward.NoThankButton).on_target);
                EXPECT_TRUE(reward.TouchMask->active_self());
                // The mask takes the second tap.
                EXPECT_FALSE(Tap(*reward.NoThankButton).on_target);
                break;
            case Tapping::GetThenBothWhilePending:
                EXPECT_TRUE(Tap(*reward.GetButton).on_target);
                ASSERT_TRUE(reward.AnswerPending());
                // Whether these taps land is left open; the purse at the end shows that they paid
                // nothing.
                Tap(*reward.NoThankButton);
                Tap(*reward.GetButton);
                break;
            case Tapping::GetUnwatchedThenNoThank:
                EXPECT_TRUE(Tap(*reward.GetButton).on_target);
                ASSERT_TRUE(host().step_until([&] { return !reward.AnswerPending(); }, 60 * 10));
                // Both choices stay open.
                EXPECT_TRUE(SceneOpen());
                EXPECT_FALSE(reward.IsPaying());
                EXPECT_FALSE(reward.TouchMask->active_self());
                EXPECT_TRUE(Tap(*reward.NoThankButton).on_target);
                break;
        }
        ASSERT_TRUE(WaitHandedBack());
        EXPECT_EQ(Kelvadon::Coins().Value(), 100 + c.paid);
        EXPECT_TRUE(app->ui().game_object().active_self());
        EXPECT_EQ(app->play().State, GameState::Gaming);
        // An interstitial follows only the plain choice, and only if one was due; a watched video
        // takes its place.
        EXPECT_EQ(host().log().count("Play ads"), c.plain && interstitialDue ? 1u : 0u);
        // Only a rewarded video records its level, so the unwatched one leaves 0.
        EXPECT_EQ(Ads::Instance()->LastRewardVideoLevel, c.plain ? 0 : 7);
        // The old game is destroyed here because the assignment in Open builds the new one before
        // it releases the old.
        app.reset();
    }
}

TEST_F(CoinRewardPlay, ThePlainChoiceShowsAnInterstitialWhenOneIsDueAndThenHandsBack) {
    Open(12, true);
    ASSERT_TRUE(host().step_until([] { return Ads::Instance()->IsInited(); }, 60 * 20));
    // Long enough after the start's interstitial for the next.
    host().step(60 * 12);
    ASSERT_TRUE(Ads::Instance()->CanPlayInterstitial(12));
    EXPECT_TRUE(Tap(*Reward()->NoThankButton).on_target);
    // The coins reach the scene's purse one picture after another.
    std::set<int> seen;
    ASSERT_TRUE(host().step_until(
        [&] {
            // The wait also samples the purse. A single payment would leave two values, 100 and
            // 150; more than three show that it rises in portions.
            seen.insert(Kelvadon::Coins().Value());
            return !SceneOpen() && app->play().IsStageReady;
        },
        60 * 20));
    EXPECT_GT(seen.size(), 3u);
    EXPECT_EQ(host().log().count("Play ads"), 1u);
    // It was true before the tap, so the interstitial just shown has started the pacing anew.
    EXPECT_FALSE(Ads::Instance()->CanPlayInterstitial(12)) << "the interstitial was not counted";
    EXPECT_EQ(Kelvadon::Coins().Value(), 150);
}

}  // namespace
