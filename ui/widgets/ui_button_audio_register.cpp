/*
 * Walks the children once and adds a click listener to each button found; a button created later
 * gets no sound, and the audio manager is looked up at the click.
 */
#include "ui/widgets/ui_button_audio_register.hpp"

#include "app/audio/audio_manager.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/selectable.hpp"

void UIButtonAudioRegister::start() {
    for (engine::ui::Button* button :
         game_object().get_components_in_children<engine::ui::Button>(true)) {
        button->on_click.add_listener(*button, [] {
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->PlaySound("PopUp", 1.0f);
            }
        });
    }
}
