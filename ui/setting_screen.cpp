/*
 * Shows the sound and vibration switches, two policy links and a close button, and passes each
 * click to the matching service. The settings themselves live in the shared User, not here: a
 * click toggles the value through sound_switch, then the image and animation are brought into line
 * with it. BuildTemplate creates the widgets and references, awake connects them, and on_enable
 * redraws both switches from the stored values. Destroying the screen restores the time scale.
 */
#include "ui/setting_screen.hpp"

#include <memory>

#include <nlohmann/json.hpp>

#include "app/audio/audio_manager.hpp"
#include "app/audio/sound_switch.hpp"
#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "engine/platform/platform.hpp"
#include "engine/scene/world.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "ui/ui_widgets.hpp"
#include "ui/widgets/switch_buttons.hpp"

namespace {

std::shared_ptr<const engine::AnimatorController> SwitchController() {
    // Parsed once and shared; each switch still gets a controller object of its own.
    static const nlohmann::json document = nlohmann::json::parse(R"({
      "name": "SettingSwitch",
      "layers": [{"name": "Base", "default_state": "On", "states": [
        {"name": "On", "length": 0.2}, {"name": "Off", "length": 0.2}]}]})");
    return std::make_shared<const engine::AnimatorController>(
        engine::AnimatorController::from_json(document));
}

// Plays "On" or "Off" from `normalizedTime` (1: at its end, as the switch already stands).
void PlayOnOff(engine::Animator* animator, bool on, double normalizedTime) {
    // A switch without an animator or controller is skipped, so its image alone shows the state.
    if (animator != nullptr && animator->controller() != nullptr) {
        animator->play(on ? "On" : "Off", 0, normalizedTime);
    }
}

void ButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayButtonSound();
    }
}

}  // namespace

void FridgeSettingScreen::awake() {
    // The table holds addresses of the references, so they are read when the loop runs. A button
    // that is unset at that moment is passed over and gets no listener.
    const std::pair<engine::Ref<engine::ui::Button>*, void (FridgeSettingScreen::*)()> wiring[] = {
        {&SoundButton, &FridgeSettingScreen::OnClickSoundButton},
        {&VibratorButton, &FridgeSettingScreen::OnClickVibratorButton},
        {&PrivacyPolicyButton, &FridgeSettingScreen::OnClickPrivacyPolicy},
        {&AgreementButton, &FridgeSettingScreen::OnClickAgreement},
        {&CloseButton, &FridgeSettingScreen::OnClickClose},
    };
    for (const auto& [button, handler] : wiring) {
        if (*button) {
            (*button)->on_click.add_listener(*this, [this, handler] { (this->*handler)(); });
        }
    }
}

void FridgeSettingScreen::on_enable() {
    // The values may have changed while the screen was disabled, so both switches are redrawn on
    // every enable.
    UpdateVibratorButton();
    UpdateSoundButton();
    User& user = SGame::User();
    // Time 1.0 jumps to the end of the state, so opening the screen shows the switch at rest
    // instead of sliding.
    PlayOnOff(VibratorAnim.get(), user.VibratorEnable.Value(), 1.0);
    PlayOnOff(SoundAnim.get(), user.SoundEnable.Value(), 1.0);
}

void FridgeSettingScreen::on_destroy() {
    // Sets the scale to 1 whatever it was before, on every way the screen can be destroyed and not
    // just through the close button. Any other slow-down in force at that moment ends too.
    world().set_time_scale(1.0);
}

void FridgeSettingScreen::UpdateSoundButton() {
    ShowSoundSwitch(SoundImage.get(), SoundOnSprite, SoundOffSprite);
}

void FridgeSettingScreen::UpdateVibratorButton() {
    ShowVibratorSwitch(VibratorImage.get(), VibratorOnSprite, VibratorOffSprite);
}

// Switches the setting without click sound or animation; OnClickSoundButton adds those. The toggle
// must come before the image update, or the image would be drawn for the old value.
void FridgeSettingScreen::ToggleSound() {
    sound_switch::ToggleSound();
    UpdateSoundButton();
    GAWrapperEvents::DE_Sound();
}

void FridgeSettingScreen::ToggleVibrator() {
    sound_switch::ToggleVibrator();
    UpdateVibratorButton();
    GAWrapperEvents::DE_Vibrate();
}

void FridgeSettingScreen::OnClickSoundButton() {
    // The click is requested while the old sound setting is still in force.
    ButtonSound();
    ToggleSound();
    // Reads the value after the toggle and plays from 0.0, so the player sees the whole move to
    // the new state.
    PlayOnOff(SoundAnim.get(), SGame::User().SoundEnable.Value(), 0.0);
}

void FridgeSettingScreen::OnClickVibratorButton() {
    ButtonSound();
    ToggleVibrator();
    // As with sound, the value read here is already the new one.
    PlayOnOff(VibratorAnim.get(), SGame::User().VibratorEnable.Value(), 0.0);
}

void FridgeSettingScreen::OnClickClose() {
    ButtonSound();
    Close();
}

void FridgeSettingScreen::OnClickPrivacyPolicy() {
    engine::platform::url_opener().open_url(PrivacyPolicyUrl);
}

void FridgeSettingScreen::OnClickAgreement() {
    engine::platform::url_opener().open_url(AgreementUrl);
}

void FridgeSettingScreen::visit_refs(engine::RefVisitor& v) {
    v(VibratorAnim);
    v(SoundAnim);
    v(VibratorImage);
    v(SoundImage);
    v(SoundButton);
    v(VibratorButton);
    v(PrivacyPolicyButton);
    v(AgreementButton);
    v(CloseButton);
}

engine::GameObject& FridgeSettingScreen::BuildTemplate() {
    using engine::ui::Color;
    using ui_widgets::LocalizeLabel;
    const ui_widgets::PopupParts parts = ui_widgets::PopupTemplate("SettingScreen", "Settings");
    ui_widgets::Localize(*parts.Title, "settings_title");
    ui_widgets::RectOf(parts.Panel->game_object()).set_size_delta({560.0f, 620.0f});
    FridgeSettingScreen& screen = parts.Root->add_component<FridgeSettingScreen>();

    // With a width of 210, centres at -125 and 125 put the switches at -230 to -20 and 20 to 230,
    // leaving a gap of 40 between them.
    const auto makeSwitch = [&](const std::string& name, const std::string& label,
                                const std::string& key, float x) -> engine::ui::Button& {
        engine::GameObject& node =
            ui_widgets::Node(name, parts.Panel, {210.0f, 130.0f}, {0.5f, 0.5f}, {x, 110.0f});
        engine::ui::Button& button = ui_widgets::AddButton(node, Color(1.0f), label, 30);
        return LocalizeLabel(button, key);
    };
    screen.SoundButton = &makeSwitch("Sound", "Sound", "settings_sound", -125.0f);
    screen.VibratorButton = &makeSwitch("Vibrator", "Vibration", "settings_vibration", 125.0f);
    // The images and animators below are taken from or added to the two buttons, so the buttons
    // must be assigned first.
    screen.SoundImage = screen.SoundButton->get_component<engine::ui::Image>();
    screen.VibratorImage = screen.VibratorButton->get_component<engine::ui::Image>();
    screen.SoundAnim =
        &screen.SoundButton->game_object().add_component<engine::Animator>(SwitchController());
    screen.VibratorAnim =
        &screen.VibratorButton->game_object().add_component<engine::Animator>(SwitchController());

    // Both links share one size and column; only y differs. Centres at -30 and -120 with a height
    // of 76 leave 14 between them.
    const auto makeLink = [&](const std::string& name, const std::string& label,
                              const std::string& key, float y) -> engine::ui::Button& {
        engine::GameObject& node =
            ui_widgets::Node(name, parts.Panel, {400.0f, 76.0f}, {0.5f, 0.5f}, {0.0f, y});
        engine::ui::Button& button =
            ui_widgets::AddButton(node, Color(0.82f, 0.88f, 0.98f, 1.0f), label, 28);
        return LocalizeLabel(button, key);
    };
    screen.PrivacyPolicyButton =
        &makeLink("PrivacyPolicy", "Privacy Policy", "settings_privacy_policy", -30.0f);
    screen.AgreementButton =
        &makeLink("Agreement", "User Agreement", "settings_user_agreement", -120.0f);
    screen.CloseButton = &LocalizeLabel(
        ui_widgets::PanelButton(*parts.Panel, "Close", "Close", {0.0f, -230.0f}), "settings_close");
    return *parts.Root;
}
