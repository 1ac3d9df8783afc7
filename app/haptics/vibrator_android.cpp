/*
 * Keeps one haptics component alive across scenes and throttles light taps with a flag that a
 * delayed call by name sets again.
 */
#include "app/haptics/vibrator_android.hpp"

#include "engine/platform/platform.hpp"
#include "engine/scene/world.hpp"

VibratorAndroid::VibratorAndroid() {
    register_method("InvokeTime", &VibratorAndroid::InvokeTime);
}

void VibratorAndroid::awake() {
    if (Instance() != nullptr && Instance() != this) {
        world().destroy(game_object());
        return;
    }
    world().dont_destroy_on_load(game_object());
    s_instance = engine::Ref<VibratorAndroid>(this);
}

void VibratorAndroid::on_destroy() {
    // A rejected duplicate being destroyed must leave the live instance registered.
    if (Instance() == this) {
        s_instance = engine::Ref<VibratorAndroid>();
    }
}

void VibratorAndroid::PlayLightShake() {
    // No check here: callers test the flag first. It drops on every platform, so the cool-down
    // also runs where no tap is sent.
    m_isVibratoring = false;
    if (engine::platform::device_info().platform == "Android") {
        Vibrator(15, 30);
    }
    invoke("InvokeTime", vibratorTimeDelay);
}

void VibratorAndroid::ShowLightShake() {
    if (m_isVibratoring) {
        PlayLightShake();
    }
}

void VibratorAndroid::Vibrator(std::int64_t time, int amplitude) {
    engine::platform::haptics().vibrate(static_cast<int>(time), amplitude);
}
