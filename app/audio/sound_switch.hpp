#pragma once

#include <optional>

// The user's sound and vibration switches, shared by every switch widget of both modes: the
// sound switch acts on the listener volume, which follows the stored flag.
namespace sound_switch {

// The listener volume a sound toggle moves to: 0 turns sound on (1), 1 turns it off (0). Any
// other volume (a fade in progress, say) is left alone: none.
std::optional<float> ToggledVolume(float volume);

// Sets the listener volume from the user's `SoundEnable`.
void ApplyToListener();
// Toggles by the listener volume and stores the new state; a volume that is neither 0 nor 1
// changes nothing.
void ToggleSound();
// Flips and stores `VibratorEnable`.
void ToggleVibrator();

}  // namespace sound_switch
