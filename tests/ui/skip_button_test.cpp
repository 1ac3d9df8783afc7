/*
 * Tests the skip button, which ends a level as won in exchange for a rewarded video. The fixture
 * opens the game at a level, waits until a skip video is ready and then lets the button poll. The
 * tests click it under different ad settings and follow the result through the success screen, the
 * level number, the skipping flag and the recorded events.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/root/kelvadon.hpp"
#include "puzzle/fridge_app.hpp"
#include "sdk/ads/mediation_sdk.hpp"
#include "sdk/analytics/sdk_events.hpp"
#include "services/ads/ads.hpp"
#include "ui/skip_button.hpp"

namespace {

// The game opened at `level`; the scene's skip button has had time to poll.
class SceneSkipButton : public ::testing::Test {
  protected:
    void Open(int level) {
        // The previous app is destroyed before the store gets its new level, so a test can call
        // Open() several times in a loop.
        app.reset();
        store.set_int("Kelvadon_LevelNum", level);
        app = std::make_unique<FridgeApp>(&store);
        events = SdkEventRecorder::Install();
        ASSERT_TRUE(app->host().step_until(
            [] { return Ads::Instance()->IsRewardedVideoReady(AdPlacement::SkipReward); },
            60 * 20));
        app->host().step_seconds(3.0);
    }
    // Looked up again on each call, so it finds the button of the scene now open. It dereferences
    // the result, so Open() must have run.
    SkipButton& Skip() { return *app->host().world().find_object_of_type<SkipButton>(); }
    // `fill` decides whether another video can be loaded, `reward` whether a watched one pays. The
    // method has the same name as the Ads class, yet `Ads::Instance()` in the tests still finds
    // the class, because a name before `::` is looked up only among namespaces and types.
    void Ads(double fill, double reward) {
        AdsStandInSettings settings = MediationSdk::Get().Settings();
        settings.fill = fill;
        settings.reward = reward;
        MediationSdk::Get().Configure(settings);
    }
    // Counts the recorded lines that contain `name` anywhere. A line counts once, and a longer
    // event name containing it counts too.
    int Sent(const std::string& name) const {
        int count = 0;
        for (const std::string& line : events->Lines()) {
            count += line.find(name) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    engine::MemoryStore store;
    std::unique_ptr<FridgeApp> app;
    std::shared_ptr<SdkEventRecorder> events;
};

TEST_F(SceneSkipButton, NeverShownOnLevelsOneAndTwo) {
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        Open(level);
        EXPECT_FALSE(Skip().IsShown());
    }
}

TEST_F(SceneSkipButton, AWatchedSkipEndsTheLevelAsWon) {
    Open(3);
    ASSERT_TRUE(Skip().IsShown());
    app->Click(*Skip().Button->get_component<engine::ui::Button>());
    EXPECT_FALSE(Skip().IsShown());
    ASSERT_TRUE(app->host().step_until([] { return SuccScreen::Instance() != nullptr; }, 60 * 20));
    EXPECT_TRUE(app->play().IsSkipping);
    // The level number has already moved from 3 to 4 when the result opens, while the ad record
    // keeps 3, the level on which the video was watched.
    EXPECT_EQ(Kelvadon::LevelNum(), 4);
    EXPECT_EQ(Ads::Instance()->LastRewardVideoLevel, 3);
    EXPECT_EQ(Sent("skip_get"), 1);
    // Over the result the button offers nothing.
    app->host().step_seconds(3.0);
    EXPECT_FALSE(Skip().IsShown());

    app->ContinueFromSuccess();
    EXPECT_FALSE(app->play().IsSkipping) << "the next level is played, not skipped";
}

TEST_F(SceneSkipButton, AVideoNotWatchedLeavesTheLevelAndTheButtonComesBackWithTheNextVideo) {
    Open(3);
    engine::ui::Button& button = *Skip().Button->get_component<engine::ui::Button>();
    ASSERT_TRUE(Skip().IsShown());
    // Videos keep loading but pay nothing, so the button can return while the level stays unwon.
    Ads(1.0, 0.0);
    app->Click(button);
    const float clicked = app->host().world().time().seconds();
    ASSERT_TRUE(app->host().step_until([&] { return Skip().IsShown(); }, 60 * 20));
    // The button may come back no sooner than 2 s after the click, even if the next video is ready
    // earlier.
    EXPECT_GE(app->host().world().time().seconds() - clicked, 2.0f) << "back too soon";
    EXPECT_EQ(SuccScreen::Instance(), nullptr);
    EXPECT_TRUE(app->play().IsGameState());
    EXPECT_FALSE(app->play().IsSkipping);
    EXPECT_EQ(Kelvadon::LevelNum(), 3);

    // Without a video to load after this one, the button does not come back.
    Ads(0.0, 0.0);
    app->Click(button);
    // 5 s is longer than the 3 s that Open() allows for polling, so a button that was going to
    // return would be visible by now.
    app->host().step_seconds(5.0);
    EXPECT_FALSE(Skip().IsShown());
    EXPECT_TRUE(app->play().IsGameState());
}

}  // namespace
