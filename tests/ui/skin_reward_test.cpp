/*
 * Drives the skin reward scene from its opening to each of its exits. The fixture starts the game
 * at a level, waits for a rewarded video, opens the scene and hands over to the test, which waits
 * for the offer, presses a button and waits for the success screen. Open() has to come first,
 * because the other helpers dereference the app or the reward it brings up.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "puzzle/fridge_app.hpp"
#include "sdk/ads/mediation_sdk.hpp"
#include "services/ads/ads.hpp"
#include "ui/skin_reward.hpp"

namespace {

// Searches the current world on every call and gives null when the scene is not there, which the
// tests use as the sign that it has opened or is still open.
SkinReward* Reward() {
    return engine::World::current().find_object_of_type<SkinReward>();
}

// The fridge mode at `level` with the skin reward scene opened by its hop over the game.
class SkinRewardPlay : public ::testing::Test {
  protected:
    void Open(int level, bool rewarded = true) {
        store.set_int("Kelvadon_LevelNum", level);
        app = std::make_unique<FridgeApp>(&store);
        // Only the reward value is changed on top of the current settings: 1.0 makes a watched
        // video pay, 0.0 makes it end without a reward.
        AdsStandInSettings settings = MediationSdk::Get().Settings();
        settings.reward = rewarded ? 1.0 : 0.0;
        MediationSdk::Get().Configure(settings);
        // The video has to be ready before the scene opens, so that the video button has something
        // to play. The limit is 1200 steps, 20 s at 60 steps a second.
        ASSERT_TRUE(host().step_until(
            [] { return Ads::Instance()->IsRewardedVideoReady(AdPlacement::CoinSkin); }, 60 * 20));
        app->play().ShowSkinReward();
        ASSERT_TRUE(host().step_until([] { return Reward() != nullptr; }, 10));
        host().step();
    }
    engine::TestHost& host() { return app->host(); }
    // Steps until the animator enters its "Reward" state, the moment the buttons are offered;
    // false if that takes more than 120 steps.
    bool Offered() {
        return host().step_until([] { return Reward()->Ani->current_state().is("Reward"); }, 120);
    }
    // Asks for the state in the hierarchy, so a button that is on under a hidden parent counts as
    // not shown.
    bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object->active_in_hierarchy();
    }
    // Until the scene has gone and the success screen is open under the UI root again.
    bool WaitSuccess() {
        return host().step_until(
            [&] {
                return host().world().scenes().get_scene_by_name(kSkinRewardScene) == nullptr &&
                       SuccScreen::Instance() != nullptr;
            },
            60 * 5);
    }

    // Declared before the app, which is given its address, so the store is destroyed after the
    // app.
    engine::MemoryStore store;
    std::unique_ptr<FridgeApp> app;
};

TEST_F(SkinRewardPlay, TheOpeningFillsTheBarThenOffersTheRewardByLevel) {
    struct Case {
        int level;
        bool free;
    };
    // Levels 5 and 6 lie on the two sides of the limit: the reward is free up to 5 and costs a
    // video from 6.
    for (const Case c : {Case{5, true}, Case{6, false}}) {
        SCOPED_TRACE(c.level);
        Open(c.level);
        SkinReward& reward = *Reward();
        EXPECT_FALSE(app->ui().game_object().active_self());
        EXPECT_TRUE(app->play().IsShowSkinReward());
        EXPECT_FALSE(Shown(reward.BtnNoThank));
        ASSERT_TRUE(Offered());
        EXPECT_EQ(reward.ProgressText->text(), "80%");
        EXPECT_FLOAT_EQ(reward.ProgressBar->fill_amount(), 0.8f);
        EXPECT_EQ(Shown(reward.BtnFree), c.free);
        EXPECT_EQ(Shown(reward.BtnVideo), !c.free);
        // The decline: at once below level 6, 2 s after the offer from level 6 on.
        EXPECT_EQ(Shown(reward.BtnNoThank), c.free);
        // 1.9 s and then 0.2 s more put the checks just before and just after the 2 s delay: at
        // level 6 the decline is still hidden at 1.9 s and visible at 2.1 s.
        host().step_seconds(1.9);
        EXPECT_EQ(Shown(reward.BtnNoThank), c.free);
        host().step_seconds(0.2);
        EXPECT_TRUE(Shown(reward.BtnNoThank));
        // The old app goes before the next Open(); assigning over it would build the new one while
        // the old one still lived.
        app.reset();
    }
}

TEST_F(SkinRewardPlay, EachExitHandsBackAndOpensTheSuccessScreen) {
    enum class Exit { Free, NoThank, Video };
    for (const Exit exit : {Exit::Free, Exit::NoThank, Exit::Video}) {
        SCOPED_TRACE(static_cast<int>(exit));
        // Level 3 brings up the free button, level 8 the video button and the delayed decline.
        Open(exit == Exit::Free ? 3 : 8);
        SkinReward& reward = *Reward();
        ASSERT_TRUE(Offered());
        // Past the 2 s delay, so the decline can be pressed at level 8.
        host().step_seconds(2.1);
        engine::ui::Button& button = exit == Exit::Free      ? *reward.FreeButton
                                     : exit == Exit::NoThank ? *reward.NoThankButton
                                                             : *reward.VideoButton;
        EXPECT_TRUE(host().click(button.game_object()).on_target);
        ASSERT_TRUE(WaitSuccess());
        EXPECT_TRUE(app->ui().game_object().active_self());
        EXPECT_FALSE(app->play().IsShowSkinReward());
        // Only the video exit records level 8; the free reward and the decline leave the value at
        // 0.
        EXPECT_EQ(Ads::Instance()->LastRewardVideoLevel, exit == Exit::Video ? 8 : 0);
        app.reset();
    }
}

TEST_F(SkinRewardPlay, AnUnwatchedVideoLeavesTheOfferOpen) {
    Open(8, false);
    SkinReward& reward = *Reward();
    ASSERT_TRUE(Offered());
    EXPECT_TRUE(host().click(reward.VideoButton->game_object()).on_target);
    ASSERT_TRUE(reward.AnswerPending());
    // The wait ends when the video's answer has arrived, so the checks below describe the scene
    // after a refusal, not while it is still waiting.
    ASSERT_TRUE(host().step_until([&] { return !reward.AnswerPending(); }, 60 * 10));
    EXPECT_NE(Reward(), nullptr);
    EXPECT_EQ(SuccScreen::Instance(), nullptr);
    EXPECT_TRUE(Shown(reward.BtnVideo));
}

// The win sequence waits while the skin reward is open: its success screen opens once the
// player has left the reward, and only once.
TEST_F(SkinRewardPlay, AWinWaitsForTheRewardAndOpensOneSuccessScreen) {
    Open(3);
    app->play().GameSuccess();
    host().step_seconds(8.0);
    EXPECT_EQ(SuccScreen::Instance(), nullptr);
    ASSERT_TRUE(Offered());
    EXPECT_TRUE(host().click(Reward()->FreeButton->game_object()).on_target);
    ASSERT_TRUE(WaitSuccess());
    // Another second gives a second success screen time to appear before they are counted.
    host().step_seconds(1.0);
    EXPECT_EQ(host().world().find_objects_of_type<SuccScreen>().size(), 1u);
}

}  // namespace
