#include "puzzle/scene/feedback.hpp"

#include "app/audio/audio_manager.hpp"
#include "app/haptics/vibrator.hpp"
#include "app/root/sgame.hpp"

void PlayFridgeSound(std::string_view sound, float volume) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound(sound, volume);
    }
}

void PlayItemFeedback(std::string_view sound, float volume) {
    // The haptic reads the user's switch, which lives with the app root.
    if (SGame::Instance()) {
        Vibrator::VibratorMedium();
    }
    PlayFridgeSound(sound, volume);
}
