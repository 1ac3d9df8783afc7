/*
 * Shows the stored sound and vibration flags as a sprite with a matching colour and flips them on
 * a click. A click runs `Toggle` of the concrete button, which changes the flag through
 * `sound_switch` and then calls `Refresh`; that reads the flag back from the user record, so the
 * picture comes from the record and not from the click.
 */
#include "ui/widgets/switch_buttons.hpp"

#include "app/audio/sound_switch.hpp"
#include "app/root/sgame.hpp"
#include "app/root/user.hpp"

namespace {

const engine::ui::Color kOnColor(0.45f, 0.82f, 0.45f, 1.0f);
const engine::ui::Color kOffColor(0.55f, 0.55f, 0.58f, 1.0f);

// Pictures are drawn as their colour, so the colour changes with the sprite.
void ShowSwitchPicture(engine::ui::Image* image, const engine::ui::Sprite& onSprite,
                       const engine::ui::Sprite& offSprite, bool on) {
    if (image != nullptr) {
        image->set_sprite(on ? onSprite : offSprite);
        image->set_color(on ? kOnColor : kOffColor);
    }
}

}  // namespace

void ShowSoundSwitch(engine::ui::Image* image, const engine::ui::Sprite& onSprite,
                     const engine::ui::Sprite& offSprite) {
    sound_switch::ApplyToListener();
    ShowSwitchPicture(image, onSprite, offSprite, SGame::User().SoundEnable.Value());
}

void ShowVibratorSwitch(engine::ui::Image* image, const engine::ui::Sprite& onSprite,
                        const engine::ui::Sprite& offSprite) {
    ShowSwitchPicture(image, onSprite, offSprite, SGame::User().VibratorEnable.Value());
}

void UserSwitchButton::on_enable() {
    Refresh();
}

void UserSwitchButton::start() {
    // `on_enable` may have run before the user record was bound, so the flag is shown again here.
    Refresh();
    if (auto* button = get_component<engine::ui::Button>()) {
        button->on_click.add_listener(*this, [this] { Toggle(); });
    }
}

void UserSwitchButton::Refresh() {
    // The hall is built before the app root has bound the user record.
    if (SGame::Instance() != nullptr) {
        Show();
    }
}

void SoundButton::ToggleSound() {
    sound_switch::ToggleSound();
    Refresh();
}

void VibratorButton::ToggleVibrator() {
    sound_switch::ToggleVibrator();
    Refresh();
}
