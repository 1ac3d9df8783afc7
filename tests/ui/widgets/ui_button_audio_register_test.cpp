/*
 * Checks that one component on a panel gives the buttons below it a click sound. The sounds are
 * counted from the plays the host records, so an audio manager holding the "PopUp" clip has to
 * exist first. The buttons below the panel, one of them inactive, are there before the component
 * is added; a third lies outside and must stay silent.
 */
#include "ui/widgets/ui_button_audio_register.hpp"

#include <gtest/gtest.h>

#include "app/audio/audio_manager.hpp"
#include "ui_fixture.hpp"

namespace {

// Counts from the start of the host, so the expected numbers add up over the test: 1, 2 and still
// 2. A play at another volume is not counted.
int PopUps(engine::TestHost& host) {
    int count = 0;
    for (const auto& play : host.audio().plays) {
        count += play.clip == "PopUp" && play.volume == 1.0f ? 1 : 0;
    }
    return count;
}

TEST(UIButtonAudioRegister, EveryButtonBelowItClicksWithThePopUpSound) {
    UiFixture ui;
    ui.world()
        .create_object("AudioManager")
        .add_component<AudioManager>(std::vector<std::shared_ptr<const engine::AudioClip>>{
            std::make_shared<engine::AudioClip>(engine::AudioClip{"PopUp", 0.2, ""})});
    engine::GameObject& panel = ui.Place("Panel", {1000, 1000});
    engine::ui::Button& shown = ui.PlaceButton("Ok", {0, 200}, &panel);
    engine::ui::Button& hidden = ui.PlaceButton("Later", {0, -200}, &panel);
    // Inactive when the component is added, so a search that skipped inactive objects would leave
    // this button silent later on.
    hidden.game_object().set_active(false);
    int own_clicks = 0;
    shown.on_click.add_listener([&] { ++own_clicks; });
    panel.add_component<UIButtonAudioRegister>();
    // A child of the canvas and not of the panel, so it shows where the registering ends.
    ui.PlaceButton("Outside", {0, 700});
    ui.host().step();

    ui.host().click(shown.game_object());
    EXPECT_EQ(PopUps(ui.host()), 1);
    EXPECT_EQ(own_clicks, 1);  // its own listener still runs

    hidden.game_object().set_active(true);
    ui.host().step();
    ui.host().click(hidden.game_object());
    EXPECT_EQ(PopUps(ui.host()), 2);

    ui.host().click(*ui.world().find("Outside"));
    EXPECT_EQ(PopUps(ui.host()), 2);
}

}  // namespace
