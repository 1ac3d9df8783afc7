/*
 * Plays the hall screen inside a whole game that runs on an in-memory store. The fixture seeds the
 * level, builds the game and goes back from the level, so a test begins with the hall on show and
 * no level running. From there the tests click cells and buttons and read the result from the
 * cells, the play state, the loaded level and the user's switches. Changes made behind the hall's
 * back are followed by a round of Play and Back, which shows the hall again.
 */
#include <gtest/gtest.h>

#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "engine/audio/audio_device.hpp"
#include "puzzle/fridge_app.hpp"
#include "ui/level_item.hpp"
#include "ui/main_screen.hpp"
#include "ui/setting_screen.hpp"

namespace {

// The game at level 5, gone back to the hall through the in-game Back button.
class Hall : public ::testing::Test {
  protected:
    Hall() {
        // The level has to be in the store before the game is built on it. The levels used in the
        // tests hang on this 5: 4 is played, 5 is next and 6 is locked.
        store.set_int("Kelvadon_LevelNum", 5);
        game = std::make_unique<FridgeApp>(&store);
        game->Click(*game->hud().BtnBack);
        game->host().step();
    }
    MainScreen& hall() { return *game->ui().MainScreen; }
    LevelItem& cell(int level) {
        for (const auto& item : hall().LevelItems) {
            if (item->Level() == level) {
                return *item;
            }
        }
        ADD_FAILURE() << "no cell of level " << level;
        // A reference must be returned even when no cell matches, so the test goes on with the
        // first cell after the failure is recorded. The list must not be empty here.
        return *hall().LevelItems.front();
    }
    // Which status the cell shows, by its object's name.
    static std::string Status(const LevelItem& item) {
        // Names of active objects are joined, so two looks at once would give "UnlockNew" and none
        // would give "". Neither equals a single status name, so both fail the comparison.
        std::string shown;
        for (const auto* status : {&item.UnlockStatus, &item.NewStatus, &item.LockStatus}) {
            if ((*status)->active_self()) {
                shown += (*status)->name();
            }
        }
        return shown;
    }

    // Declared before the game, which is given its address: members are destroyed in reverse
    // order, so the store outlives the game.
    engine::MemoryStore store;
    std::unique_ptr<FridgeApp> game;
};

TEST_F(Hall, ItsCellsShowPlayedTheNextAndLockedLevels) {
    ASSERT_TRUE(hall().game_object().active_in_hierarchy());
    EXPECT_EQ(hall().LevelText->text(), "Level 5");
    ASSERT_EQ(hall().LevelItems.size(), 12u);
    EXPECT_EQ(hall().LevelItems.front()->Level(), 1);
    EXPECT_EQ(Status(cell(4)), "Unlock");
    EXPECT_EQ(Status(cell(5)), "New");
    EXPECT_EQ(Status(cell(6)), "Lock");
    EXPECT_EQ(cell(5).LevelText->text(), "5");
    EXPECT_EQ(cell(5).LevelText->color(), cell(5).LevelTextColorUnlock);
    EXPECT_EQ(cell(6).LevelText->color(), cell(6).LevelTextColorLock);
}

TEST_F(Hall, ALockedCellDoesNothingAndAnOpenOneStartsItsLevel) {
    game->host().click(cell(6).game_object());
    game->host().step();
    EXPECT_EQ(game->play().State, GameState::Hall);

    game->host().click(cell(5).game_object());
    EXPECT_EQ(game->play().State, GameState::Gaming);
    ASSERT_TRUE(game->WaitReady());
    EXPECT_EQ(game->levels().LevelData->id, "level_005");
    EXPECT_FALSE(hall().game_object().active_self());

    // A played level is played again.
    game->Click(*game->hud().BtnBack);
    game->host().step();
    game->host().click(cell(3).game_object());
    ASSERT_TRUE(game->WaitReady());
    EXPECT_EQ(game->levels().LevelData->id, "level_003");
}

TEST_F(Hall, TheCellsShowThePageOfTheNextLevel) {
    // Pages hold twelve levels: 12 is the last of page 1 to 12, 13 opens the next, and 30 lies in
    // 25 to 36.
    for (const auto& [level, first] : {std::pair{1, 1}, {12, 1}, {13, 13}, {30, 25}}) {
        EXPECT_EQ(MainScreen::FirstLevelOfPage(level, 12), first) << level;
    }
    // The new level reaches the cells when the hall is shown again, hence the round through Play
    // and Back. Level 14 is on the page that starts at 13.
    Kelvadon::SetLevelNum(14);
    game->Click(*hall().PlayButton);
    ASSERT_TRUE(game->WaitReady());
    game->Click(*game->hud().BtnBack);
    game->host().step();
    EXPECT_EQ(hall().LevelItems.front()->Level(), 13);
    EXPECT_EQ(Status(cell(14)), "New");
}

TEST_F(Hall, ItsSettingsButtonOpensTheSettingsPopUp) {
    game->Click(*hall().SettingButton);
    EXPECT_NE(game->host().world().find_object_of_type<FridgeSettingScreen>(), nullptr);
}

TEST_F(Hall, ItsSoundAndVibrationSwitchesToggleTheUsersSwitches) {
    User& user = SGame::User();
    engine::GameObject& sound = *game->host().world().find_path("UIManager/MainScreen/Sound");
    engine::GameObject& vibrator = *game->host().world().find_path("UIManager/MainScreen/Vibrator");
    const auto picture = [](engine::GameObject& o) {
        return o.get_component<engine::ui::Image>()->sprite().name;
    };
    EXPECT_EQ(picture(sound), "sound_on");
    EXPECT_TRUE(game->host().click(sound).on_target);
    EXPECT_FALSE(user.SoundEnable.Value());
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(picture(sound), "sound_off");

    EXPECT_TRUE(game->host().click(vibrator).on_target);
    EXPECT_FALSE(user.VibratorEnable.Value());
    EXPECT_EQ(picture(vibrator), "vibrator_off");

    // Shown again, each follows the stored switch (the sound one sets the listener too).
    user.SoundEnable.SetValue(true);
    user.VibratorEnable.SetValue(true);
    game->Click(*hall().PlayButton);
    game->Click(*game->hud().BtnBack);
    game->host().step();
    EXPECT_EQ(picture(sound), "sound_on");
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(picture(vibrator), "vibrator_on");
}

}  // namespace
