/*
 * Tests sound playback and vibration on a started app. The fixture starts the app and runs two
 * frames, after which the tests reach the audio manager and the haptics through their static
 * instances. Time passes only through stepping, so clip lengths and cool-downs can be checked
 * exactly, and a recorder takes the place of the phone's motor.
 */
#include <gtest/gtest.h>

#include "app/audio/audio_manager.hpp"
#include "app/haptics/vibrator.hpp"
#include "app/haptics/vibrator_android.hpp"
#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "app_host.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/recorders.hpp"
#include "engine/scene/world.hpp"

namespace {

class AppFeatures : public ::testing::Test {
  protected:
    AppFeatures() {
        app.Start();
        app.host->step(2);
    }
    // Entries can be empty once their source has been freed, so the size of the list may be larger
    // than the number of live sources.
    int LiveSources() {
        int n = 0;
        for (const auto& source : AudioManager::Instance()->Sources()) {
            n += source ? 1 : 0;
        }
        return n;
    }

    AppHost app;
};

TEST_F(AppFeatures, FinishedSourcesAreFreedAndThePoolShrinksPastThreeIdle) {
    AudioManager& audio = *AudioManager::Instance();
    audio.PlaySound("button_click", 1.0f);  // 0.15 s
    audio.PlaySound("victory_2", 1.0f);     // 2 s
    audio.PlaySound("CashCounter", 1.0f);   // 1.2 s
    audio.PlaySound("star", 1.0f);          // 0.5 s
    EXPECT_EQ(audio.Sources().size(), 4u);
    // When the click ends, the pool holds four: every idle source goes.
    app.host->step_seconds(0.2);
    // At a little over 0.2 s only the click of 0.15 s has ended. It is the one idle source among
    // four, so three remain.
    app.host->step();
    EXPECT_EQ(LiveSources(), 3);
    // With three or fewer, idle sources stay for reuse.
    app.host->step_seconds(0.5);
    // At about 0.7 s the star sound of 0.5 s has ended too, but with three sources it is only
    // disabled. The other two, of 2 s and 1.2 s, still play.
    EXPECT_EQ(LiveSources(), 3);
    int idle = 0;
    for (const auto& source : audio.Sources()) {
        idle += source && !source->enabled() ? 1 : 0;
    }
    EXPECT_EQ(idle, 1);
    audio.PlaySound("get", 1.0f);
    EXPECT_EQ(audio.Sources().size(), 3u) << "a free source is reused";
}

TEST_F(AppFeatures, UnknownClipsPlayNothingAndAreLogged) {
    AudioManager& audio = *AudioManager::Instance();
    audio.PlaySound("no such sound", 1.0f);
    EXPECT_TRUE(audio.Sources().empty());
    // One call leaves two messages: the clip is not among the serialized ones, and loading it from
    // Resources failed.
    EXPECT_TRUE(app.host->log().contains("未序列化该音效 </color>no such sound"));
    EXPECT_TRUE(app.host->log().contains("Resources加载失败 </color>no such sound"));
}

TEST_F(AppFeatures, LightTapsCoolDownAndFollowTheSwitch) {
    auto haptics = std::make_shared<engine::platform::HapticsRecorder>();
    // Both the recorder and the device have to be replaced before the first tap, so that the taps
    // take the Android path and end up in the recorder.
    engine::platform::set_haptics(haptics);
    engine::platform::DeviceInfo phone;
    phone.platform = "Android";
    engine::platform::set_device_info(phone);

    for (int i = 0; i < 6; ++i) {  // ten asks within 0.1 s
        Vibrator::VibratorMedium();
        Vibrator::VibratorMedium();
        app.host->step();
    }
    // The first ask vibrates and starts the cool-down, which swallows the others, whether they
    // come in the same frame or in a later one.
    EXPECT_EQ(haptics->vibrations.size(), 1u);
    app.host->step_seconds(0.15);
    Vibrator::VibratorMedium();
    ASSERT_EQ(haptics->vibrations.size(), 2u);
    EXPECT_EQ(haptics->vibrations[1].milliseconds, 15);
    EXPECT_EQ(haptics->vibrations[1].amplitude, 30);

    Vibrator::Vibrate();
    EXPECT_TRUE(haptics->vibrations.back().is_default);

    // Waits out the cool-down of the last tap. Otherwise the silence that follows could come from
    // the cool-down and not from the switch.
    app.host->step_seconds(0.2);
    SGame::User().VibratorEnable.SetValue(false);
    Vibrator::VibratorMedium();
    Vibrator::VibratorDraw();
    Vibrator::Vibrate();
    // Still the two taps and the default vibration from before the switch was turned off.
    EXPECT_EQ(haptics->vibrations.size(), 3u);
    EXPECT_TRUE(VibratorAndroid::Instance()->IsArmed()) << "no cool-down starts while off";
}

TEST_F(AppFeatures, TheFacadeDoesNothingWithoutItsHapticsComponent) {
    app.host->world().destroy(VibratorAndroid::Instance()->game_object());
    // The instance is looked at only after a full frame, when the destroyed object is gone.
    app.host->step();
    EXPECT_EQ(VibratorAndroid::Instance(), nullptr);
    // Nothing is asserted after these calls; the test passes if they return without touching the
    // missing component.
    Vibrator::VibratorMedium();
    Vibrator::VibratorDraw();
}

}  // namespace
