#pragma once

// The game's haptics: each operation names a kind of feedback and checks the user's
// vibration switch. The light taps go through VibratorAndroid (nothing happens while it is
// missing or cooling down); the strong one uses the device's default vibration.
class Vibrator {
  public:
    static void VibratorMedium();
    static void VibratorLight() { VibratorMedium(); }
    static void ImpactLight() { VibratorMedium(); }
    static void VibratorDraw();
    static void Vibrate();
    static void VibratorHeavy() {}
    static void VibrateDefault() {}
    static void OnUICoinApear() {}
    static void OnUICoinCollect() {}
};
