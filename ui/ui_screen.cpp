#include "ui/ui_screen.hpp"

#include "app/audio/audio_manager.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

void UIScreen::start() {
    for (engine::ui::Button* button :
         game_object().get_components_in_children<engine::ui::Button>(true)) {
        if (!CheckButtonNeedSound(*button)) {
            continue;
        }
        engine::Ref<engine::ui::Button> target(button);
        button->on_click.add_listener(*this, [this, target] {
            if (target) {
                PlayButtonSound(*target);
            }
        });
    }
}

bool UIScreen::CheckButtonNeedSound(const engine::ui::Button& button) const {
    return button.game_object().name() != "NoLogicButton";
}

void UIScreen::PlayButtonSound(engine::ui::Button& /*button*/) {
    AudioManager* audio = AudioManager::Instance();
    if (audio == nullptr) {
        return;
    }
    if (!ClickSound.empty()) {
        audio->PlaySound(ClickSound, 1.0f);
    } else {
        audio->PlayButtonSound();
    }
}

void UIScreen::Close() {
    // Gone from the screen at once, so a touch later in the frame finds what lies under it;
    // freed at the end of the frame.
    game_object().set_active(false);
    world().destroy(game_object());
}
