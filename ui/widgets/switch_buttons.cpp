#include "ui/widgets/switch_buttons.hpp"

#include "app/audio/sound_switch.hpp"
#include "app/root/sgame.hpp"
#include "app/root/user.hpp"

namespace {

const engine::ui::Color kOnColor(0.45f, 0.82f, 0.45f, 1.0f);
const engine::ui::Color kOffColor(0.55f, 0.55f, 0.58f, 1.0f);

}  // namespace

void ShowSwitchPicture(engine::ui::Image* image, const engine::ui::Sprite& sprite, bool on) {
    if (image != nullptr) {
        image->set_sprite(sprite);
        image->set_color(on ? kOnColor : kOffColor);
    }
}

// --- SoundButton ------------------------------------------------------------------------------

void SoundButton::on_enable() {
    Refresh();
}

void SoundButton::start() {
    Refresh();
    if (auto* button = get_component<engine::ui::Button>()) {
        button->on_click.add_listener(*this, [this] { ToggleSound(); });
    }
}

void SoundButton::ToggleSound() {
    sound_switch::ToggleSound();
    Refresh();
}

void SoundButton::Refresh() {
    // The hall is built before the app root has bound the user record.
    if (SGame::Instance() == nullptr) {
        return;
    }
    sound_switch::ApplyToListener();
    const bool on = SGame::User().SoundEnable.Value();
    ShowSwitchPicture(img.get(), on ? onSprite : offSprite, on);
}

// --- VibratorButton ---------------------------------------------------------------------------

void VibratorButton::on_enable() {
    Refresh();
}

void VibratorButton::start() {
    Refresh();
    if (auto* button = get_component<engine::ui::Button>()) {
        button->on_click.add_listener(*this, [this] { ToggleVibrator(); });
    }
}

void VibratorButton::ToggleVibrator() {
    sound_switch::ToggleVibrator();
    Refresh();
}

void VibratorButton::Refresh() {
    if (SGame::Instance() == nullptr) {
        return;
    }
    const bool on = SGame::User().VibratorEnable.Value();
    ShowSwitchPicture(img.get(), on ? onSprite : offSprite, on);
}
