#include <gtest/gtest.h>

#include <algorithm>

#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "app/root/vessira.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/scene/world.hpp"
#include "water/vessira_host.hpp"
#include "water/water_autoplay.hpp"
#include "water/water_settings.hpp"

namespace {

using water_test::Board;

// A level with no tutorial, so every bottle takes taps.
constexpr int kPlainLevel = 5;

bool Granted(int level) {
    const auto& levels = Vessira::LevelsAddedBottle().Value();
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

TEST(VessiraScene, BuildsTheLevelOnOpening) {
    VessiraHost v(3);
    EXPECT_EQ(v.Board(), BoardArray(v.game().LevelAsset->GetLevel(3)));
    EXPECT_EQ(v.game().Level->text(), "3");
    EXPECT_EQ(Vessira::LevelPlayNew().Value(), 3);
    EXPECT_EQ(v.game().Bottles.size(), 5u);
}

TEST(VessiraScene, TapStateMachine) {
    VessiraHost v(kPlainLevel);
    v.Play("rrbb ...r .... bbbb");
    Bottle& source = v.bottle(0);
    const engine::Vec3 rest = source.Holder().local_position();

    // Tapping an empty bottle with nothing raised does nothing, not even count as input.
    v.Tap(2);
    EXPECT_EQ(v.bottle(2).state, State::empty);
    EXPECT_FALSE(v.game().m_isGameStarted);

    // Raise, then lower at once by a second tap.
    v.Tap(0);
    EXPECT_EQ(source.state, State::up);
    EXPECT_FLOAT_EQ(source.Holder().local_position().y, rest.y + Bottle::kRaise);
    EXPECT_TRUE(v.game().m_isGameStarted);
    v.Tap(0);
    EXPECT_EQ(source.state, State::down);
    ASSERT_TRUE(v.Settle());
    EXPECT_EQ(source.Holder().local_position(), rest);

    // The sealed bottle ignores taps.
    v.Tap(3);
    EXPECT_EQ(v.bottle(3).state, State::correct);

    // A pour moves the run of reds the target has room for, with one undo snapshot.
    v.Pour(0, 1);
    EXPECT_EQ(v.Board(), Board("..bb .rrr .... bbbb"));
    EXPECT_EQ(v.bottle(0).state, State::down);
    EXPECT_EQ(v.bottle(1).state, State::down);
    ASSERT_EQ(v.back().steps.StepState.size(), 1u);
    EXPECT_EQ(v.back().steps.StepState[0], Board("rrbb ...r .... bbbb"));

    // Refused onto a different top colour: the source goes back, nothing is saved.
    v.Pour(1, 0);
    EXPECT_EQ(v.Board(), Board("..bb .rrr .... bbbb"));
    EXPECT_EQ(v.bottle(1).state, State::down);
    EXPECT_EQ(v.back().steps.StepState.size(), 1u);

    // Into an empty bottle, emptying the source.
    v.Pour(0, 2);
    EXPECT_EQ(v.Board(), Board(".... .rrr ..bb bbbb"));
    EXPECT_EQ(v.bottle(0).state, State::empty);
    // Refused onto a full bottle.
    v.Pour(2, 3);
    EXPECT_EQ(v.Board(), Board(".... .rrr ..bb bbbb"));
    EXPECT_EQ(v.back().steps.StepState.size(), 2u);
}

TEST(VessiraScene, SealingTheLastBottleWinsAndMovesOnAfterTheDelay) {
    VessiraHost v(kPlainLevel);
    v.Play("...r .rrr bbbb");
    v.Pour(0, 1);
    EXPECT_EQ(v.bottle(1).state, State::correct);
    EXPECT_EQ(v.bottle(0).state, State::empty);
    EXPECT_TRUE(v.game().m_isGameResult);
    EXPECT_TRUE(v.game().isSuccess);
    EXPECT_EQ(Vessira::LevelNum(), kPlainLevel);
    // After the wait the result pop-up shows; its Next builds the next level.
    ASSERT_TRUE(
        v.host().step_until([] { return WaterAutoplay::ResultButton() != nullptr; }, 60 * 4));
    v.host().click(WaterAutoplay::ResultButton()->game_object());
    EXPECT_EQ(Vessira::LevelNum(), kPlainLevel + 1);
    EXPECT_FALSE(v.game().m_isGameResult);
    EXPECT_EQ(v.Board(), BoardArray(v.game().LevelAsset->GetLevel(kPlainLevel + 1)));
}

TEST(VessiraScene, EmptyingLayerNeverGoesBelowZero) {
    VessiraHost v(kPlainLevel);
    v.Play("...r .... ....");
    Bottle& source = v.bottle(0);
    source.index = 6;  // the top layer has just been poured out
    auto* layer = source.transform().child(5)->game_object().get_component<WaterLevel>();
    ASSERT_NE(layer, nullptr);
    // 120 updates a second over a whole pour and beyond: the layer ends empty, not negative.
    for (int i = 0; i < 90; ++i) {
        layer->DrawOneWater(true, 1.0f / 120.0f);
        ASSERT_GE(layer->height, 0.0f);
    }
    EXPECT_FLOAT_EQ(layer->height, 0.0f);
    layer->SaveHeight();
    EXPECT_FLOAT_EQ(layer->height, layer->HEIGHT);
    // Half the pour time takes half the thickness, whatever the update rate.
    for (int i = 0; i < 15; ++i) {
        layer->DrawOneWater(true, 1.0f / 60.0f);
    }
    EXPECT_NEAR(layer->height, layer->HEIGHT / 2.0f, 1e-3f);
}

TEST(VessiraScene, UndoWalk) {
    VessiraHost v(kPlainLevel);
    const std::string start = "rrbb ...r .... ..gg";
    v.Play(start);
    v.Pour(0, 1);
    v.Pour(0, 2);
    v.Pour(3, 0);
    EXPECT_EQ(v.Board(), Board("..gg .rrr ..bb ...."));
    for (int i = 0; i < 3; ++i) {
        v.back().ClickBack();
        v.host().step();
    }
    EXPECT_EQ(v.Board(), Board(start));
    EXPECT_EQ(v.back().BackCount(), 2);
    // Nothing left to undo: nothing happens and no undo is used.
    v.back().ClickBack();
    v.host().step();
    EXPECT_EQ(v.back().BackCount(), 2);
    EXPECT_EQ(v.Board(), Board(start));

    // Use the rest, then the next click offers the ad; its reward gives five, undoing nothing.
    v.Pour(0, 1);
    v.Pour(0, 2);
    v.back().ClickBack();
    v.back().ClickBack();
    v.host().step();
    EXPECT_EQ(v.back().BackCount(), 0);
    EXPECT_TRUE(v.back().Reward->game_object().active_self());
    v.Pour(0, 1);
    const BoardArray before = v.Board();
    ASSERT_TRUE(v.RewardReady());
    v.back().ClickBack();
    ASSERT_TRUE(v.StepUntil([&] { return v.back().BackCount() == 5; }));
    EXPECT_EQ(v.Board(), before);
    EXPECT_FALSE(v.back().Reward->game_object().active_self());

    // A reset clears the stack and gives five again.
    v.back().ClickBack();
    v.host().step();
    v.game().ReOpen();
    v.host().step();
    EXPECT_EQ(v.back().BackCount(), 5);
    EXPECT_TRUE(v.back().steps.StepState.empty());
}

TEST(VessiraScene, ExtraTubeWalk) {
    VessiraHost v(kPlainLevel);
    v.Play("rrbb ...r .... ..gg");
    v.Pour(0, 1);
    v.Pour(0, 2);
    ASSERT_TRUE(AddTube::Instance()->IsOn());
    ASSERT_TRUE(v.RewardReady());
    AddTube::Instance()->OnClickAdd();
    ASSERT_TRUE(v.StepUntil([&] { return v.game().Bottles.size() == 5; }));
    EXPECT_EQ(v.Board(), Board(".... .rrr ..bb ..gg ...."));
    EXPECT_TRUE(Granted(kPlainLevel));
    EXPECT_FALSE(AddTube::Instance()->IsOn());
    EXPECT_EQ(v.back().steps.StepState.size(), 2u);  // one push, one pop

    // The undo goes back to the board before the last pour, without the tube.
    v.back().ClickBack();
    v.host().step();
    EXPECT_EQ(v.Board(), Board("..bb .rrr .... ..gg"));
    // A reset brings the level back with its tube, and the button stays off.
    v.game().ReOpen();
    v.host().step();
    BoardArray expected(v.game().LevelAsset->GetLevel(kPlainLevel));
    expected.insert(expected.end(), 4, 0);
    EXPECT_EQ(v.Board(), expected);
    EXPECT_FALSE(AddTube::Instance()->IsOn());
    // The next level has no tube yet: the button offers one again.
    v.game().NextLevel();
    v.host().step();
    EXPECT_EQ(v.game().Bottles.size(), v.game().LevelAsset->GetLevel(kPlainLevel + 1).size() / 4);
    EXPECT_TRUE(AddTube::Instance()->IsOn());
}

TEST(VessiraScene, RaisedBottleWithNothingLeftIsSentBackWithoutAPour) {
    VessiraHost v(kPlainLevel);
    v.Play("...r .... ..bb");
    v.Tap(0);
    ASSERT_EQ(v.bottle(0).state, State::up);
    v.bottle(0).colors = WaterRules::BottleAt(Board("...."), 0);
    v.bottle(0).index = 6;
    v.Tap(1);
    ASSERT_TRUE(v.Settle());
    EXPECT_EQ(v.Board(), Board(".... .... ..bb"));
    EXPECT_EQ(v.bottle(0).state, State::empty);
    EXPECT_TRUE(v.back().steps.StepState.empty());
    EXPECT_EQ(BottleManage::Instance()->successPasses, 0);

    // With nothing else left in play, its return wins the level.
    v.Play("...r ....");
    v.Tap(0);
    v.bottle(0).colors = WaterRules::BottleAt(Board("...."), 0);
    v.bottle(0).index = 6;
    v.Tap(1);
    ASSERT_TRUE(v.Settle());
    EXPECT_EQ(v.bottle(0).state, State::empty);
    EXPECT_EQ(BottleManage::Instance()->successPasses, 1);
}

TEST(VessiraScene, ExtraTubeIsRefusedOnAFullBoard) {
    VessiraHost v(kPlainLevel);
    v.Play("...r ...b ...y ...k ...g .rrr .bbb .yyy .kkk .ggg .... ....");
    ASSERT_EQ(v.game().Bottles.size(), 12u);
    ASSERT_TRUE(v.RewardReady());
    AddTube::Instance()->OnClickAdd();
    v.host().step(60 * 5);
    EXPECT_EQ(v.game().Bottles.size(), 12u);
    EXPECT_FALSE(Granted(kPlainLevel));
    EXPECT_FALSE(AddTube::Instance()->IsOn());
}

TEST(VessiraScene, ResetReusesTheStoredDrawAboveLevelHundred) {
    VessiraHost v(137);
    const int drawn = v.game().levelNum();
    EXPECT_GE(drawn, StoredLevelChoice::kDrawFirst);
    EXPECT_LE(drawn, StoredLevelChoice::kDrawLast);
    EXPECT_EQ(v.game().levelCount(), 137);
    EXPECT_EQ(v.game().Level->text(), "137");
    const BoardArray board = v.Board();
    EXPECT_EQ(board, BoardArray(v.game().LevelAsset->GetLevel(drawn)));
    v.Pour(0, v.game().Bottles.size() > 3 ? 3 : 1);
    v.game().ReOpen();
    v.host().step();
    EXPECT_EQ(v.game().levelNum(), drawn);
    EXPECT_EQ(v.Board(), board);
    EXPECT_EQ(v.game().ResetCount, 1);
}

TEST(VessiraScene, FirstLevelTutorialHandsOverToTheSecondBottle) {
    VessiraHost v(1);
    engine::Transform& first = v.bottle(0).Holder();
    engine::Transform& second = v.bottle(1).Holder();
    EXPECT_TRUE(first.find("Guide")->game_object().active_self());
    EXPECT_FALSE(v.bottle(1).Btn_Click->interactable());
    v.Tap(0);
    v.host().step();
    EXPECT_FALSE(first.find("Guide")->game_object().active_self());
    EXPECT_TRUE(second.find("Guide")->game_object().active_self());
    EXPECT_TRUE(v.bottle(1).Btn_Click->interactable());
}

TEST(VessiraScene, SecondLevelMarksFollowThePourRule) {
    VessiraHost v(2);
    v.Play("rrbb bbbb ...r ...b ....");
    v.Tap(0);
    auto marks = [&](int i) {
        engine::Transform& second = *v.bottle(i).second;
        return std::pair(second.child(0)->game_object().active_self(),
                         second.child(1)->game_object().active_self());
    };
    EXPECT_EQ(marks(1), std::pair(false, true));  // full: cannot pour
    EXPECT_EQ(marks(2), std::pair(true, false));  // same top colour
    EXPECT_EQ(marks(3), std::pair(false, true));  // other top colour
    EXPECT_EQ(marks(4), std::pair(true, false));  // empty
    v.Tap(0);
    EXPECT_EQ(marks(2), std::pair(false, false));
}

TEST(VessiraScene, FridgeButtonHidesOnFirstInputAndLeavesForTheFridgeGame) {
    VessiraHost v(kPlainLevel);
    engine::TestHost& host = v.host();
    auto* button = host.world().find_object_of_type<SwitchToFridgeButton>(true);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsShow());
    v.Tap(0);
    // Hidden by the first input: not drawn, so there is nothing to tap.
    EXPECT_FALSE(button->IsShow());
    EXPECT_FALSE(host.click("Canvas/SwitchToFridge").found);
    EXPECT_TRUE(host.click("Canvas/SideTab").on_target);
    EXPECT_TRUE(button->IsShow());
    EXPECT_TRUE(host.click("Canvas/SwitchToFridge").on_target);
    EXPECT_EQ(SGame::User().LastPlayedGameId.Value(), 0);
    EXPECT_TRUE(host.step_until(
        [&] { return host.world().scenes().get_scene_by_name("Game") != nullptr; }, 60));
    EXPECT_EQ(host.world().scenes().get_scene_by_name("Vessira"), nullptr);
}

TEST(VessiraScene, AutoplayWinsALevelByTaps) {
    VessiraHost v(3);
    WaterAutoplay autoplay;
    engine::TestHost& host = v.host();
    bool won = false;
    for (int frame = 0; frame < 60 * 120 && !won; ++frame) {
        autoplay.BeforeFrame(host.world());
        host.step();
        won = Vessira::LevelNum() == 4;
    }
    EXPECT_TRUE(won);
    EXPECT_GT(autoplay.pours(), 0);
    EXPECT_EQ(autoplay.resets(), 0);
}

}  // namespace

namespace {

TEST(VessiraScene, ResetHintAfterFifteenIdleSecondsUnlessWon) {
    VessiraHost v(kPlainLevel);
    ResetButton& reset = *ResetButton::Instance();
    v.host().step_seconds(14.0);
    EXPECT_FALSE(reset.scale);
    v.host().step_seconds(1.5);
    EXPECT_TRUE(reset.scale);
    v.Tap(0);
    EXPECT_FALSE(reset.scale);
    v.game().isSuccess = true;
    v.host().step_seconds(16.0);
    EXPECT_FALSE(reset.scale);
}

TEST(VessiraScene, SoundSwitchFollowsTheUserAndTheListenerVolume) {
    VessiraHost v(kPlainLevel);
    User& user = SGame::User();
    user.SoundEnable.SetValue(false);
    v.host().step();
    EXPECT_FALSE(Settings::Sound());
    user.SoundEnable.SetValue(true);
    v.host().step();
    EXPECT_TRUE(Settings::Sound());

    engine::TestHost& host = v.host();
    EXPECT_TRUE(host.click("Canvas/Helps/Settings").on_target);
    auto* screen = host.world().find_object_of_type<SettingScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(host.click("Canvas/SettingScreen/Sound").on_target);
    EXPECT_FALSE(user.SoundEnable.Value());
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    // A volume set elsewhere is left alone.
    engine::AudioListener::set_volume(0.5f);
    host.click("Canvas/SettingScreen/Sound");
    EXPECT_FALSE(user.SoundEnable.Value());
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.5f);
    host.click("Canvas/SettingScreen/Vibrator");
    EXPECT_FALSE(user.VibratorEnable.Value());
    host.click("Canvas/SettingScreen/Close");
    EXPECT_FALSE(screen->game_object().active_self());
}

}  // namespace
