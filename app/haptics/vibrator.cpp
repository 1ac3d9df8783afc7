/*
 * Gates haptic feedback behind the user's vibration switch, read anew at each call, then passes it
 * to the tap component or the platform.
 */
#include "app/haptics/vibrator.hpp"

#include "app/haptics/vibrator_android.hpp"
#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "engine/platform/platform.hpp"

namespace {

bool Enabled() {
    return SGame::User().VibratorEnable.Value();
}

}  // namespace

void Vibrator::VibratorMedium() {
    if (!Enabled()) {
        return;
    }
    VibratorAndroid* haptics = VibratorAndroid::Instance();
    if (haptics != nullptr && haptics->IsArmed()) {
        haptics->PlayLightShake();
    }
}

// Skips IsArmed and leaves it unchanged, so these taps can follow one another faster than light
// taps.
void Vibrator::VibratorDraw() {
    if (!Enabled()) {
        return;
    }
    if (VibratorAndroid* haptics = VibratorAndroid::Instance()) {
        haptics->Vibrator(5, 25);
    }
}

void Vibrator::Vibrate() {
    if (Enabled()) {
        engine::platform::haptics().vibrate_default();
    }
}
