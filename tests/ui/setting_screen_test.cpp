/*
 * Opens the settings pop-up from the game and presses its switches, links and close button. A
 * press is followed through to its effects: the user's stored switch, the listener's volume, the
 * sprite, the animation state and the analytics event. The recorder is installed last in the
 * fixture, so a test counts events from its own presses and not from opening the pop-up.
 */
#include <gtest/gtest.h>

#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "engine/audio/audio_device.hpp"
#include "puzzle/fridge_app.hpp"
#include "sdk/analytics/sdk_events.hpp"
#include "ui/setting_screen.hpp"

namespace {

// The settings pop-up opened through the in-game screen's settings button.
class Settings : public ::testing::Test {
  protected:
    Settings() {
        app.Click(*app.hud().BtnSetting);
        screen = app.host().world().find_object_of_type<FridgeSettingScreen>();
        EXPECT_NE(screen, nullptr);
        app.host().step();
        events = SdkEventRecorder::Install();
    }
    // Keeps the names of one service's events in the order they came, so events sent to other
    // services do not disturb the comparison.
    std::vector<std::string> AppEvents() const {
        std::vector<std::string> names;
        for (const SdkEvent& event : events->events) {
            if (event.service == kAppAnalyticsService) {
                names.push_back(event.name);
            }
        }
        return names;
    }

    FridgeApp app;
    FridgeSettingScreen* screen = nullptr;
    std::shared_ptr<SdkEventRecorder> events;
};

TEST_F(Settings, TheSoundSwitchTogglesByTheListenerVolume) {
    struct Case {
        float volume;
        bool enabled;
        float volume_after;
        bool enabled_after;
        const char* sprite_after;
    };
    // A volume that is neither 0 nor 1 (a fade, say) is left as it is; only the picture is
    // refreshed.
    const Case cases[] = {{1.0f, true, 0.0f, false, "sound_off"},
                          {0.0f, false, 1.0f, true, "sound_on"},
                          {0.5f, true, 1.0f, true, "sound_on"},
                          {0.5f, false, 0.0f, false, "sound_off"}};
    User& user = SGame::User();
    for (const Case& c : cases) {
        user.SoundEnable.SetValue(c.enabled);
        // Set after the switch, so that nothing a change of the switch sets off can replace the
        // case's volume.
        engine::AudioListener::set_volume(c.volume);
        // Cleared for each case, so the list below must hold exactly one event, the one from this
        // press.
        events->Clear();
        app.Click(*screen->SoundButton);
        EXPECT_EQ(user.SoundEnable.Value(), c.enabled_after) << c.volume;
        EXPECT_EQ(engine::AudioListener::volume(), c.volume_after) << c.volume;
        EXPECT_EQ(screen->SoundImage->sprite().name, c.sprite_after) << c.volume;
        EXPECT_EQ(AppEvents(), std::vector<std::string>{"App_homepage_set_sound"});
        EXPECT_TRUE(screen->SoundAnim->current_state().is(c.enabled_after ? "On" : "Off"));
    }
    // The last case ends switched off, which is stored as 0. The default of -1 would show that
    // nothing had been stored.
    EXPECT_EQ(app.host().store().get_int("App_SoundEnable", -1), 0);
}

TEST_F(Settings, TheVibrationSwitchFlipsAndIsStored) {
    User& user = SGame::User();
    // The test counts on vibration being on at the start: the first press turns it off and the
    // second on again.
    ASSERT_TRUE(user.VibratorEnable.Value());
    EXPECT_EQ(screen->VibratorImage->sprite().name, "vibrator_on");
    app.Click(*screen->VibratorButton);
    EXPECT_FALSE(user.VibratorEnable.Value());
    EXPECT_EQ(screen->VibratorImage->sprite().name, "vibrator_off");
    EXPECT_TRUE(screen->VibratorAnim->current_state().is("Off"));
    EXPECT_EQ(AppEvents(), std::vector<std::string>{"App_homepage_set_vibrate"});
    app.Click(*screen->VibratorButton);
    EXPECT_TRUE(user.VibratorEnable.Value());
}

TEST_F(Settings, OpeningShowsTheStoredSwitchesWithTheirAnimationsAtTheEnd) {
    // Closing and opening again gives the pop-up a fresh start with the changed value.
    app.Click(*screen->CloseButton);
    SGame::User().SoundEnable.SetValue(false);
    app.Click(*app.hud().BtnSetting);
    auto* again = app.host().world().find_object_of_type<FridgeSettingScreen>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->SoundImage->sprite().name, "sound_off");
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    const engine::AnimatorStateInfo sound = again->SoundAnim->current_state();
    EXPECT_TRUE(sound.is("Off"));
    // A normalized time of 1 or more means the clip has run to its end, so the switch appears in
    // place without sliding there.
    EXPECT_GE(sound.normalized_time, 1.0);
    EXPECT_TRUE(again->VibratorAnim->current_state().is("On"));
}

TEST_F(Settings, ThePolicyLinksOpenTheirPagesAndCloseRestoresTheTimeScale) {
    app.Click(*screen->PrivacyPolicyButton);
    app.Click(*screen->AgreementButton);
    EXPECT_EQ(app.host().platform().urls->urls,
              (std::vector<std::string>{screen->PrivacyPolicyUrl, screen->AgreementUrl}));

    // Stands for a game halted behind the pop-up. Closing must set the scale back to 1, and the
    // step must still remove the pop-up.
    app.host().world().set_time_scale(0.0);
    app.Click(*screen->CloseButton);
    app.host().step();
    EXPECT_EQ(app.host().world().find_object_of_type<FridgeSettingScreen>(), nullptr);
    EXPECT_EQ(app.host().world().time().time_scale, 1.0);
}

}  // namespace
