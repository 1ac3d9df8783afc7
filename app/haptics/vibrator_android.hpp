#pragma once

#include <cstdint>

#include "engine/core/statics.hpp"
#include "engine/scene/component.hpp"

// The long-lived haptics component: sends taps to the device's vibrator with a time and an
// amplitude, and lets at most one light tap start per cool-down.
class VibratorAndroid : public engine::ComponentBase<VibratorAndroid> {
  public:
    VibratorAndroid();

    static VibratorAndroid* Instance() { return s_instance.get().get(); }

    // True when a new light tap may start.
    bool IsArmed() const { return m_isVibratoring; }

    // The light tap: disarms, taps (on a phone), re-arms after the cool-down.
    void PlayLightShake();
    // The light tap when armed, without the user's switch.
    void ShowLightShake();
    // One tap with these values, on every platform, without cool-down.
    void Vibrator(std::int64_t time, int amplitude);
    void InvokeTime() { m_isVibratoring = true; }

    float vibratorTimeDelay = 0.15f;

    void awake() override;
    void on_destroy() override;

  private:
    bool m_isVibratoring = true;

    static inline engine::Static<engine::Ref<VibratorAndroid>> s_instance;
};
