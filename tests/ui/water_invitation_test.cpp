/*
 * Runs the game through a test host to level 7, where a one-time invitation to the water mode
 * opens, and takes both ways out of it. The fixture sets the stored level and the remote values
 * before the app is made, and an event recorder collects the analytics lines the clicks leave
 * behind. Declining must send the window towards its button in the hud and leave play going.
 * Accepting must load the other scene, from which a button leads back to the same level. Each test
 * ends by checking that the invitation has not come back.
 */
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/root/kelvadon.hpp"
#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "puzzle/fridge_app.hpp"
#include "sdk/analytics/sdk_events.hpp"
#include "ui/switch_game_screen.hpp"

namespace {

// The game opened at level 6 with the invitation switched on from level 7, so that the test
// sees the invitation open at a level start of its own.
class InvitationToWater : public ::testing::Test {
  protected:
    InvitationToWater() {
        store.set_int("Kelvadon_LevelNum", 6);
        app = std::make_unique<FridgeApp>(&store, &remote);
        events = SdkEventRecorder::Install();
    }

    SwitchGameScreen* Invitation() {
        // Null whenever no invitation is open, which the tests use as the sign that it has closed.
        return app->host().world().find_object_of_type<SwitchGameScreen>();
    }
    // Level 7 reached and started; the invitation's first frame has run.
    SwitchGameScreen* StartLevel7() {
        // The stored level is raised along with the one played, so both say 7 when the level
        // starts.
        Kelvadon::SetLevelNum(7);
        app->Play(7);
        app->host().step();
        return Invitation();
    }
    // Matches a part of a line, so a name that begins a longer event name would be found by that
    // one too.
    bool Sent(const std::string& name) const {
        const auto lines = events->Lines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(name) != std::string::npos;
        });
    }

    engine::MemoryStore store;
    const nlohmann::json remote = {
        {"game_analytics",
         {{"ready_after", 0}, {"values", {{"vz_pop", "1"}, {"vz_pop_level", "7"}}}}}};
    // Declared after the store and the remote values it is given pointers to, so it is destroyed
    // before them.
    std::unique_ptr<FridgeApp> app;
    std::shared_ptr<SdkEventRecorder> events;
};

TEST_F(InvitationToWater, DecliningClosesItIntoTheWaterButtonAndItIsNotOfferedAgain) {
    EXPECT_EQ(Invitation(), nullptr) << "below its level";
    SwitchGameScreen* invitation = StartLevel7();
    ASSERT_NE(invitation, nullptr);
    EXPECT_TRUE(Kelvadon::HasShowVessiraPop().Value()) << "marked as soon as it starts";
    EXPECT_TRUE(Sent("Show_WaterPop"));

    const engine::Vec3 target = app->hud().VessiraButtonPoint->position();
    // Only the direction of the move is checked: three frames after the click the distance must be
    // less than this, whatever the easing.
    const float before = glm::distance(invitation->View->position(), target);
    app->host().click(invitation->NoThankButton->game_object());
    EXPECT_TRUE(Sent("Click_NoThank_NewGamePop"));
    EXPECT_TRUE(Sent("Click_WaterPop_Close"));
    app->host().step(3);
    ASSERT_NE(Invitation(), nullptr) << "still leaving";
    EXPECT_LT(glm::distance(invitation->View->position(), target), before);
    // Once this holds, the `invitation` pointer is dangling and must not be used again.
    ASSERT_TRUE(app->host().step_until([&] { return Invitation() == nullptr; }, 60));
    EXPECT_TRUE(app->play().IsPlaying());

    // The same level is started again, so the level condition still holds and only the mark left
    // by the first showing can keep the window closed.
    app->Play(7);
    app->host().step();
    EXPECT_EQ(Invitation(), nullptr) << "declined counts as shown";
}

TEST_F(InvitationToWater, PlayHopsToTheWaterModeAndItsFridgeButtonLeadsBack) {
    SwitchGameScreen* invitation = StartLevel7();
    ASSERT_NE(invitation, nullptr);
    app->host().click(invitation->PlayButton->game_object());
    EXPECT_EQ(Invitation(), nullptr);
    EXPECT_TRUE(Sent("Click_PlayNewGame"));
    EXPECT_TRUE(Sent("Click_WaterPop_Play"));
    ASSERT_TRUE(app->host().step_until(
        [&] { return app->host().world().scenes().get_scene_by_name("Vessira") != nullptr; }, 120));
    // The last game is stored as a number: 1 once the water scene is loaded, 0 after the way back.
    EXPECT_EQ(SGame::User().LastPlayedGameId.Value(), 1);

    engine::TestHost& host = app->host();
    // The predicate itself clicks, once a frame, until the click lands on the button, so a button
    // that is not there or is covered at first is simply tried again.
    ASSERT_TRUE(
        host.step_until([&] { return host.click("Canvas/SwitchToFridge").on_target; }, 600));
    ASSERT_TRUE(host.step_until(
        [&] { return host.world().scenes().get_scene_by_name("Game") != nullptr; }, 120));
    EXPECT_EQ(host.world().scenes().get_scene_by_name("Vessira"), nullptr);
    EXPECT_EQ(SGame::User().LastPlayedGameId.Value(), 0);
    // The "Game" scene being present is not enough; the level is read only when the app reports
    // itself ready.
    ASSERT_TRUE(app->WaitReady(600));
    EXPECT_EQ(SGame::CurrentLevel(), 7);
    EXPECT_EQ(Invitation(), nullptr) << "offered once";
}

}  // namespace
