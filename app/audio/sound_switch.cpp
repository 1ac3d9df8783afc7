/*
 * Keeps the listener volume and the user's stored sound flag in step, in either direction, and
 * flips the vibration flag.
 */
#include "app/audio/sound_switch.hpp"

#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "engine/audio/audio_device.hpp"

namespace sound_switch {

std::optional<float> ToggledVolume(float volume) {
    if (volume == 0.0f) {
        return 1.0f;
    }
    if (volume == 1.0f) {
        return 0.0f;
    }
    return std::nullopt;
}

void ApplyToListener() {
    engine::AudioListener::set_volume(SGame::User().SoundEnable.Value() ? 1.0f : 0.0f);
}

void ToggleSound() {
    User& user = SGame::User();
    // The decision starts from the listener volume, not the stored flag, so the flag is brought
    // into line even if the two had drifted apart.
    if (const std::optional<float> volume = ToggledVolume(engine::AudioListener::volume())) {
        engine::AudioListener::set_volume(*volume);
        user.SoundEnable.SetValue(*volume == 1.0f);
    }
}

void ToggleVibrator() {
    User& user = SGame::User();
    user.VibratorEnable.SetValue(!user.VibratorEnable.Value());
}

}  // namespace sound_switch
