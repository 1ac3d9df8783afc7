/*
 * Drives the whole fridge app frame by frame and checks what a restart, a win and a loss lead to.
 * A test calls app.play() directly, then steps the host until a state, a screen or a saved value
 * turns up. Waits are counted in frames at 60 per second, so 60 * 20 is a limit of twenty seconds,
 * and an ASSERT on step_until stops the test when the limit runs out. Screens are reached through
 * their static Instance(), and the newest level through Kelvadon::LevelNum(), which is separate
 * from the level being played.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/root/sgame.hpp"
#include "fridge_app.hpp"
#include "services/ads/ads.hpp"
#include "ui/fail_screen.hpp"
#include "ui/rate_screen.hpp"
#include "ui/succ_screen.hpp"
#include "ui/touch_pad.hpp"

namespace {

// Reads the world's own frame counter, so a moment in the win sequence can be given as a distance
// from the frame of the win.
std::int64_t Frame(FridgeApp& app) {
    return app.host().world().time().frame;
}

// Looks through the host's list of plays by clip name and tells whether the clip is there, not
// when it began. A caller that needs the moment has to note the first frame on which this turns
// true.
bool Played(FridgeApp& app, const std::string& clip) {
    for (const auto& play : app.host().audio().plays) {
        if (play.clip == clip) {
            return true;
        }
    }
    return false;
}

TEST(LevelFlow, TheStageIsReadyTwoFramesAndThreeTenthsOfASecondAfterARestart) {
    FridgeApp app;
    app.OpenDoor();
    app.play().Restart();
    // At 60 Hz: two frames, then 0.3 s = 18 frames.
    for (int frame = 1; frame < 20; ++frame) {
        app.host().step();
        ASSERT_FALSE(app.play().IsStageReady) << "frame " << frame;
    }
    // Step 20 is 2 + 18. Checking that the stage is not ready on steps 1 to 19 and is ready here
    // pins the frame from both sides.
    app.host().step();
    EXPECT_TRUE(app.play().IsStageReady);
    EXPECT_EQ(app.play().State, GameState::Gaming);
}

TEST(LevelFlow, TheWinPutsAwayTheBasketsShutsDrawerAndDoorAndSavesTheLevelLast) {
    // Declared before the app, which is given its address: locals are destroyed in reverse order,
    // so the store outlives the app.
    engine::MemoryStore store;
    FridgeApp app(&store);
    app.OpenDrawer();
    const GameConfig& config = app.levels().Config();
    const LevelTheme& theme = *app.levels().LevelData->LevelTheme;
    const float travel = app.grid().BoxController->travelDuration;
    FridgeConroller& door = *app.levels().Level->fridgeController;
    BasketManager& row = *BasketManager::Instance();
    // A copy of the row's resting place, taken before the win, against which its later movement is
    // measured.
    const engine::Vec3 rowAt = row.transform().position();

    app.play().GameSuccess();
    const std::int64_t won = Frame(app);
    EXPECT_EQ(app.play().State, GameState::Result);
    EXPECT_FALSE(app.hud().game_object().active_self());
    EXPECT_FALSE(app.ui().TouchPad->game_object().active_self());
    // A second win while the first runs changes nothing.
    app.play().GameSuccess();

    // In these variables -1 means not seen yet. A value is written once, on the first frame its
    // condition holds, so later changes of the same state cannot move it.
    std::int64_t drawerShut = -1;
    std::int64_t rowMoved = -1;
    std::int64_t doorClosing = -1;
    std::int64_t fx = -1;
    std::int64_t screen = -1;
    std::int64_t saved = -1;
    std::int64_t victory = -1;
    // The saved level ends the wait and is looked at last in the callback, so an event on that
    // same frame is still noted. An event that came later would stay at -1 and fail its comparison
    // below.
    ASSERT_TRUE(app.host().step_until(
        [&] {
            const std::int64_t now = Frame(app);
            if (drawerShut < 0 && app.levels().ActiveBox() == nullptr) {
                drawerShut = now;
            }
            if (rowMoved < 0 && glm::length(row.transform().position() - rowAt) > 1e-4f) {
                rowMoved = now;
            }
            // The size of the folded angle is compared, so it does not matter which way the door
            // turns. The door counts as closing once it is below 119, not at its very first
            // movement.
            if (doorClosing < 0 && std::fabs(FridgeConroller::FoldedAngle(
                                       door.transform().local_euler_angles().y)) < 119.0f) {
                doorClosing = now;
            }
            if (fx < 0 && app.levels().WinFx->active_self()) {
                fx = now;
            }
            if (victory < 0 && Played(app, "victory_2")) {
                victory = now;
            }
            if (screen < 0 && SuccScreen::Instance() != nullptr) {
                screen = now;
            }
            // The 1 is the value to fall back on, so a store without a saved level cannot be taken
            // for one that holds level 2.
            if (saved < 0 && store.get_int("Kelvadon_LevelNum", 1) == 2) {
                saved = now;
            }
            return saved >= 0;
        },
        60 * 20));
    // Turns seconds after the win into a frame number. The cast drops the fraction: 0.51 s is 30.6
    // frames and becomes won + 30, which is one reason the comparisons below allow a few frames.
    const auto at = [won](float seconds) {
        return won + static_cast<std::int64_t>(seconds * 60.0f);
    };
    // The basket scales down first, then the drawer shuts while the row leaves.
    EXPECT_NEAR(static_cast<double>(drawerShut),
                static_cast<double>(at(config.BasketScaleUpDownDura)), 2.0);
    EXPECT_NEAR(static_cast<double>(rowMoved), static_cast<double>(drawerShut), 2.0);
    // The door starts after the drawer's travel and 0.2 s, delayed by the theme.
    const float doorAt = config.BasketScaleUpDownDura + travel + 0.2f + theme.FinishCloseDoorDelay;
    EXPECT_NEAR(static_cast<double>(doorClosing), static_cast<double>(at(doorAt)), 3.0);
    // The effect counts from the same base as the door but with its own theme delay, so changing
    // one delay leaves the other moment where it is.
    const float fxAt = config.BasketScaleUpDownDura + travel + 0.2f + theme.FinishFxDelay;
    EXPECT_NEAR(static_cast<double>(fx), static_cast<double>(at(fxAt)), 2.0);
    EXPECT_NEAR(static_cast<double>(victory), static_cast<double>(at(fxAt + config.FinishWait)),
                2.0);
    // The success screen and the saved level come together, at the very end.
    EXPECT_EQ(screen, victory);
    // No tolerance here: the three moments are read in one call of the callback, so they are equal
    // only if all three became visible on the same frame.
    EXPECT_EQ(saved, victory);
    EXPECT_EQ(Kelvadon::LevelNum(), 2);
    // The newest level is already 2 while the level being played is still 1; the two part here
    // until the player continues.
    EXPECT_EQ(SGame::CurrentLevel(), 1);
    // Two more seconds, so that a second win sequence running behind the first would show up as a
    // level of 3.
    app.host().step(120);
    EXPECT_EQ(Kelvadon::LevelNum(), 2) << "the second win was not ignored";

    // Continuing leads to level 2.
    app.ContinueFromSuccess();
    EXPECT_EQ(app.levels().LevelData->id, "level_002");
    EXPECT_EQ(SuccScreen::Instance(), nullptr);
}

TEST(LevelFlow, ABonusLevelWinRaisesTheLevelItStandsForAndAReplayDoesNot) {
    FridgeApp app;
    // The newest level has to be 5 before the bonus level is won, because the win is expected to
    // move it from 5 to 6.
    Kelvadon::SetLevelNum(5);
    app.Play(5, true);
    EXPECT_EQ(app.levels().LevelData->id, "bonus_005");
    app.play().GameSuccess();
    ASSERT_TRUE(app.host().step_until([] { return SuccScreen::Instance() != nullptr; }, 60 * 20));
    // Can be read as soon as the success screen exists, since the level is saved on the same
    // frame.
    EXPECT_EQ(Kelvadon::LevelNum(), 6);

    // Play(level) builds the level asked for; winning an earlier level keeps the newest.
    app.Play(2);
    EXPECT_EQ(app.levels().LevelData->id, "level_002");
    EXPECT_EQ(SGame::CurrentLevel(), 2);
    app.play().GameSuccess();
    ASSERT_TRUE(app.host().step_until([] { return SuccScreen::Instance() != nullptr; }, 60 * 20));
    EXPECT_EQ(Kelvadon::LevelNum(), 6);
    // Level 2 is the level of the rating prompt: it opens over the success screen.
    RateScreen* rate = app.host().world().find_object_of_type<RateScreen>();
    // Stops the test before the pointer is used, as the search gives null when no such screen is
    // open.
    ASSERT_NE(rate, nullptr);
    app.Click(*rate->CancelButton);
    // And the next level is the newest again.
    app.ContinueFromSuccess();
    // The level after a replay of level 2 is 6 and not 3: continuing goes to the newest level, not
    // to the one after the level just won.
    EXPECT_EQ(SGame::CurrentLevel(), 6);
}

TEST(LevelFlow, ALossOpensTheFailScreenAndReviveKeepsTheLevelAsItStands) {
    FridgeApp app;
    app.OpenDrawer();
    app.host().press(app.grid().ColumnScreenPoint({0, 0}));
    // The press gets a frame of its own before the release, so that the app sees the pointer held
    // down.
    app.host().step();
    app.host().release(app.grid().ColumnScreenPoint({0, 0}));
    app.host().step();
    const int placed = app.grid().ItemCount();
    ASSERT_GT(placed, 0);
    // The revive below is bought by watching a video, so the test first waits until one is ready;
    // otherwise the click on the video button would have nothing to show.
    ASSERT_TRUE(app.host().step_until(
        [] { return Ads::Instance()->IsRewardedVideoReady(AdPlacement::Revive); }, 60 * 20));

    app.play().GameFail();
    EXPECT_TRUE(app.play().IsLevelFirstFail);
    app.host().step(72);  // a frame and 1.2 s
    EXPECT_EQ(FailScreen::Instance(), nullptr);
    // The 73rd step: 1.2 s are 72 frames, and one more comes on top. The screen must be missing
    // after 72 and there after 73.
    app.host().step();
    ASSERT_NE(FailScreen::Instance(), nullptr);
    EXPECT_FALSE(app.hud().game_object().active_self());

    // The revive's video is watched to its end.
    app.Click(*FailScreen::Instance()->VideoButton);
    ASSERT_TRUE(
        app.host().step_until([&] { return app.play().State == GameState::Gaming; }, 60 * 20));
    // A revive goes on with the same grid, so the count from before the loss must still hold.
    EXPECT_EQ(app.grid().ItemCount(), placed);
    EXPECT_TRUE(app.hud().game_object().active_self());

    // A second loss of the same level is not its first.
    app.play().GameFail();
    EXPECT_FALSE(app.play().IsLevelFirstFail);
    ASSERT_TRUE(app.host().step_until([] { return FailScreen::Instance() != nullptr; }, 120));
    app.host().step(60 * 2 + 2);  // the restart button shows 2 s after the screen's first frame
    app.Click(*FailScreen::Instance()->NoThankButton);
    ASSERT_TRUE(app.WaitReady());
    // Unlike the revive, declining starts the level afresh, and the item placed earlier is gone.
    EXPECT_EQ(app.grid().ItemCount(), 0);
}

}  // namespace
