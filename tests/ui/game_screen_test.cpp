/*
 * Plays the fridge mode's game screen through its buttons, progress bar and tips, and checks the
 * effect on the level, the scenes and the other screens. Most tests build a whole FridgeApp, click
 * a HUD button and read the state back from the level, the play object or the world. Where remote
 * switches matter, SwitchedOn supplies the store and values, and it has to be declared before the
 * app that is handed pointers to them. Time is counted in host steps, sixty to a second.
 */
#include <gtest/gtest.h>

#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "puzzle/fridge_app.hpp"
#include "services/ads/ads.hpp"
#include "ui/button_undo.hpp"
#include "ui/gashapon_button.hpp"
#include "ui/main_screen.hpp"
#include "ui/setting_screen.hpp"
#include "ui/shop_button.hpp"
#include "ui/touch_pad.hpp"

namespace {

// A store that opens the fridge mode at `level`, and remote values that switch the side
// buttons on.
struct SwitchedOn {
    explicit SwitchedOn(int level) { store.set_int("Kelvadon_LevelNum", level); }
    engine::MemoryStore store;
    // With ready_after at 0 the remote values count from the start, so the side buttons can be
    // checked without waiting.
    nlohmann::json remote = {
        {"game_analytics",
         {{"ready_after", 0}, {"values", {{"Shop", "1"}, {"gashapon", "1"}, {"vz_enable", "1"}}}}}};
};

// A lookup by name that finds nothing means the scene is not loaded.
bool Loaded(FridgeApp& app, const char* scene) {
    return app.host().world().scenes().get_scene_by_name(scene) != nullptr;
}

TEST(GameScreenButtons, OkClosesTheDrawerAndLeavesEraseMode) {
    FridgeApp app;
    EXPECT_FALSE(app.hud().BtnOk->game_object().active_self());
    app.OpenDrawer();
    // Nothing placed in the drawer yet.
    EXPECT_FALSE(app.hud().Undo->game_object().active_self());
    app.Tap(app.grid().ColumnScreenPoint({0, 0}));
    ASSERT_TRUE(app.hud().Undo->game_object().active_self());
    // Erase mode is entered first so that OK has two things to end: the open drawer and the mode.
    app.Click(*app.hud().Undo->Button);
    ASSERT_TRUE(app.levels().IsEraseMode);
    app.Click(*app.hud().BtnOk);
    EXPECT_FALSE(app.hud().Undo->game_object().active_self());
    EXPECT_EQ(app.levels().ActiveBox(), nullptr);
    EXPECT_FALSE(app.levels().IsEraseMode);
    EXPECT_FALSE(app.hud().BtnOk->game_object().active_self());
}

TEST(GameScreenButtons, NextAppearsAtTheFirstStarAndFinishesTheLevel) {
    FridgeApp app;
    app.OpenDrawer();
    BaseBoxGrid& grid = app.grid();
    // The first threshold is where the next button is expected, so it is read from the level's
    // config and not written here as a number.
    const float first = app.levels().Config().StarsProgress.front();
    // Stroke row after row until the first star is reached.
    for (std::size_t b = 0;
         b < app.levels().BasketControllers.size() && app.levels().GetProgress() < first; ++b) {
        // The first basket is already selected when the drawer opens, so only the later ones are
        // chosen here.
        if (b > 0) {
            app.SelectBasket(b);
        }
        // Progress is tested again before each row, so the strokes stop soon after the threshold
        // and do not run on to a full level.
        for (int row = 0; row < grid.Model().SizeY() && app.levels().GetProgress() < first; ++row) {
            app.host().press(grid.ColumnScreenPoint({0, row}));
            app.host().step();
            // A step follows each move, so the stroke passes through the cells one frame at a
            // time.
            for (int x = 1; x < grid.Model().SizeX(); ++x) {
                app.host().drag(grid.ColumnScreenPoint({x, row}));
                app.host().step();
            }
            app.host().release(grid.ColumnScreenPoint({grid.Model().SizeX() - 1, row}));
            app.host().step();
        }
    }
    ASSERT_GE(app.levels().GetProgress(), first);
    // Progress is still short of full, so the result state below comes from the click on next and
    // not from a finished level.
    ASSERT_LT(app.levels().GetProgress(), 1.0f);
    ASSERT_TRUE(app.hud().BtnNext->game_object().active_self());
    app.Click(*app.hud().BtnNext);
    EXPECT_EQ(app.play().State, GameState::Result);
}

TEST(GameScreenButtons, ResetRebuildsTheLevelAndCountsTheRestart) {
    FridgeApp app;
    app.OpenDrawer();
    app.Tap(app.grid().ColumnScreenPoint({0, 0}));
    ASSERT_GT(app.grid().ItemCount(), 0);
    ASSERT_TRUE(app.hud().BtnReset->game_object().active_self());
    app.Click(*app.hud().BtnReset);
    // The restart is counted at the click, before the rebuilt level is ready.
    EXPECT_EQ(app.play().ResetCount, 1);
    ASSERT_TRUE(app.WaitReady());
    EXPECT_EQ(app.levels().CompletedCount, 0);
    EXPECT_EQ(app.grid().ItemCount(), 0);
    EXPECT_FALSE(app.hud().BtnReset->game_object().active_self());
}

TEST(GameScreenButtons, SkipComesThirtySecondsAfterTheFirstTouchAndItsVideoSkipsTheLevel) {
    FridgeApp app;
    ASSERT_TRUE(app.host().step_until([] { return Ads::Instance()->IsInited(); }, 60 * 20));
    // The first touch of the level opens the door.
    app.Tap(
        app.FrontOf(*app.levels().Level->fridgeController->get_component<engine::BoxCollider>()));
    // Thirty seconds are 1800 steps. After 1790 the button is still hidden, and the 20 below bring
    // the count to 1810, past the mark.
    app.host().step(60 * 30 - 10);
    EXPECT_FALSE(app.hud().BtnSkip->game_object().active_self());
    app.host().step(20);
    ASSERT_TRUE(app.hud().BtnSkip->game_object().active_self());
    app.Click(*app.hud().BtnSkip);
    ASSERT_TRUE(app.host().step_until([] { return Kelvadon::LevelNum() == 2; }, 60 * 30));
    ASSERT_TRUE(app.WaitReady());
    EXPECT_EQ(app.levels().LevelData->id, "level_002");
    // The video is recorded under level 1, the level that was skipped, not the one now loaded.
    EXPECT_EQ(Ads::Instance()->LastRewardVideoLevel, 1);
}

TEST(GameScreenButtons, SettingsOpensItsPopUpAndCloseShutsIt) {
    FridgeApp app;
    app.Click(*app.hud().BtnSetting);
    auto* settings = app.host().world().find_object_of_type<FridgeSettingScreen>();
    ASSERT_NE(settings, nullptr);
    // The settings screen must hang under the pop-up layer, not merely exist somewhere in the
    // world.
    EXPECT_EQ(&settings->transform().parent()->game_object(), &app.ui().Popup->game_object());
    app.Click(*settings->CloseButton);
    EXPECT_EQ(app.host().world().find_object_of_type<FridgeSettingScreen>(), nullptr);
}

TEST(GameScreenButtons, BackGoesToTheHallAndItsPlayButtonBack) {
    FridgeApp app;
    app.Click(*app.hud().BtnBack);
    // Hall and game screen take turns: back shows the one and hides the other, and the play button
    // reverses both.
    EXPECT_EQ(app.play().State, GameState::Hall);
    EXPECT_TRUE(app.ui().MainScreen->game_object().active_self());
    EXPECT_FALSE(app.hud().game_object().active_self());
    app.host().step();
    app.Click(*app.ui().MainScreen->PlayButton);
    EXPECT_EQ(app.play().State, GameState::Gaming);
    EXPECT_FALSE(app.ui().MainScreen->game_object().active_self());
    EXPECT_TRUE(app.WaitReady());
}

TEST(GameScreenButtons, TheSideButtonsFollowTheRemoteSwitchesAndLevel) {
    {
        FridgeApp app;  // the default remote values: all three hidden
        EXPECT_FALSE(app.hud().ShopButton->game_object().active_self());
        EXPECT_FALSE(app.hud().GashaponButton->game_object().active_self());
        EXPECT_FALSE(app.hud().VessiraButton->game_object().active_self());
    }
    {
        // Level 5 is the last one before the third button's start, so the shop and capsule buttons
        // show while that one stays hidden even with its switch on.
        SwitchedOn on(5);
        FridgeApp app(&on.store, &on.remote);
        EXPECT_TRUE(app.hud().ShopButton->game_object().active_self());
        EXPECT_TRUE(app.hud().GashaponButton->game_object().active_self());
        EXPECT_FALSE(app.hud().VessiraButton->game_object().active_self());  // from level 6
    }
}

TEST(GameScreenButtons, ShopAndCapsuleHopToTheirScenesAndBack) {
    SwitchedOn on(6);
    FridgeApp app(&on.store, &on.remote);
    // The list is built once, so the second pass clicks a button fetched before the first hop: the
    // HUD has to outlive the game scene.
    for (engine::GameObject* button :
         {&app.hud().ShopButton->game_object(), &app.hud().GashaponButton->game_object()}) {
        const char* scene =
            button == &app.hud().ShopButton->game_object() ? kSkinShopScene : kGashaponScene;
        app.host().click(*button);
        app.host().step();
        ASSERT_TRUE(Loaded(app, scene)) << scene;
        // The hop replaces the game scene, and the touch pad is switched off until the way back
        // loads it again.
        EXPECT_FALSE(Loaded(app, kGameScene));
        EXPECT_FALSE(app.ui().TouchPad->game_object().active_self());
        // Both scenes name their way back alike, so one lookup serves either pass.
        engine::GameObject* back = app.host().world().find("Back");
        ASSERT_NE(back, nullptr);
        app.host().click(*back);
        app.host().step();
        ASSERT_TRUE(Loaded(app, kGameScene));
        ASSERT_TRUE(app.WaitReady());
        EXPECT_TRUE(app.ui().TouchPad->game_object().active_self());
        EXPECT_TRUE(app.hud().game_object().active_self());
    }
}

TEST(GameScreenButtons, TheWaterButtonSwitchesToTheWaterMode) {
    SwitchedOn on(6);
    FridgeApp app(&on.store, &on.remote);
    ASSERT_TRUE(app.hud().VessiraButton->game_object().active_self());
    app.Click(*app.hud().VessiraButton);
    // The switch takes several frames, so the scene is waited for, at most two seconds.
    ASSERT_TRUE(app.host().step_until([&] { return Loaded(app, "Vessira"); }, 120));
    // The water mode is remembered under id 1 as the last game played.
    EXPECT_EQ(SGame::User().LastPlayedGameId.Value(), 1);
}

TEST(GameScreenProgress, StarsSitAtTheirThresholdsAndLightAsTheBarRises) {
    FridgeApp app;
    GameScreen& hud = app.hud();
    const auto& thresholds = app.levels().Config().StarsProgress;
    const float start = hud.PointerStartPoint->anchored_position().y;
    const float end = hud.PointerEndPoint->anchored_position().y;
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        // A star sits on the straight line between the pointer's two end points: a threshold of
        // 0.5 would put it exactly midway.
        EXPECT_NEAR(hud.StarImages[i]->rect_transform()->anchored_position().y,
                    start + thresholds[i] * (end - start), 1e-3f);
    }
    // A jump to 0.5 takes about half a second; the pointer's effect plays while it rises.
    hud.SetProgresss(0.5f, true);
    // After 10 steps the bar is still on its way; the 22 below make 32, just past the half second,
    // and it stands at 0.5 with the effect off.
    app.host().step(10);
    EXPECT_TRUE(hud.PointerPs->active_self());
    EXPECT_LT(hud.ProgressBar->fill_amount(), 0.5f);
    app.host().step(22);
    EXPECT_FLOAT_EQ(hud.ProgressBar->fill_amount(), 0.5f);
    EXPECT_FALSE(hud.PointerPs->active_self());
    // Exactly at a threshold its star is lit; a falling bar plays no effect.
    hud.SetProgresss(thresholds[1], false);
    // No step lies between the call and these checks, so without the animation the stars change at
    // once. The second star shows that reaching the threshold is enough, and the third stays dark.
    EXPECT_TRUE(hud.Stars[0]->IsHighLight());
    EXPECT_TRUE(hud.Stars[1]->IsHighLight());
    EXPECT_FALSE(hud.Stars[2]->IsHighLight());
    hud.SetProgresss(0.1f, true);
    app.host().step(5);
    EXPECT_FALSE(hud.PointerPs->active_self());
}

TEST(GameScreenTips, APerfectStrokeAndAWrongOneShowTheirTipsOnTheTopLayer) {
    FridgeApp app;
    app.OpenDrawer();
    // The count is taken relative to what the layer already holds, so other children there do not
    // matter.
    const int before = static_cast<int>(app.ui().Top->children().size());
    app.hud().ShowPerfectTip();
    app.hud().ShowWrongTip();
    EXPECT_EQ(static_cast<int>(app.ui().Top->children().size()), before + 2);
    // 70 steps are a little over one second, enough for both tips to remove themselves.
    app.host().step(70);  // each goes after a second
    EXPECT_EQ(static_cast<int>(app.ui().Top->children().size()), before);
}

}  // namespace
