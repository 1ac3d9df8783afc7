/*
 * Runs the water mode's sound and vibration switches and its button back to the fridge game. The
 * switches in SGame::User() are the source: Settings copies them into plain flags each frame, and
 * the click sounds that go through TopLayer look at those flags first, while SettingScreen reads
 * the user's switches directly and redraws after a toggle. Settings and TopLayer are reached
 * through static instances set in awake and cleared in on_destroy, so callers test for null.
 * Animators are optional throughout.
 */
#include "water/water_settings.hpp"

#include "app/audio/audio_manager.hpp"
#include "app/audio/sound_switch.hpp"
#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "app/root/vessira.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "water/game_pl.hpp"

using engine::Ref;

namespace {

// An animator without a controller counts as no animator, so callers need only this one test
// before using the pointer.
bool HasController(const engine::Animator* animator) {
    return animator != nullptr && animator->controller() != nullptr;
}

void PlayOnOff(const Ref<engine::Animator>& animator, bool on, double normalizedTime) {
    if (engine::Animator* a = animator.get(); HasController(a)) {
        a->play(on ? "On" : "Off", 0, normalizedTime);
    }
}

void ButtonSound() {
    if (auto* audio = AudioManager::Instance()) {
        audio->PlayButtonSound();
    }
}

}  // namespace

// --- Settings --------------------------------------------------------------------------------

void Settings::awake() {
    s_instance = Ref<Settings>(this);
    Refresh();
}

void Settings::start() {
    if (!Btn_Setting) {
        Btn_Setting = get_component<engine::ui::Button>();
    }
    if (Btn_Setting) {
        Btn_Setting->on_click.add_listener(*this, [this] { OpenSettingPanel(); });
    }
}

void Settings::on_destroy() {
    // Cleared only while it still points here. If a second Settings woke before this one was
    // destroyed, the slot already holds the second and must keep it.
    if (s_instance.get().get() == this) {
        s_instance = Ref<Settings>();
    }
}

void Settings::update() {
    Refresh();
}

void Settings::Refresh() {
    User& user = SGame::User();
    CanSound = user.SoundEnable.Value();
    CanZhenDong = user.VibratorEnable.Value();
}

void Settings::OpenSettingPanel() {
    if (CanSound) {
        if (auto* top = TopLayer::Instance()) {
            top->PlayBtnSouce();
        }
    }
    if (Setting) {
        Setting->game_object().set_active(true);
    }
}

// --- SettingScreen ---------------------------------------------------------------------------

void SettingScreen::visit_refs(engine::RefVisitor& visitor) {
    visitor(VibratorAnim);
    visitor(SoundAnim);
    visitor(VibratorImage);
    visitor(SoundImage);
}

void SettingScreen::on_enable() {
    User& user = SGame::User();
    ShowVibrator();
    sound_switch::ApplyToListener();
    ShowSound();
    PlayOnOff(VibratorAnim, user.VibratorEnable.Value(), 1.0);
    PlayOnOff(SoundAnim, user.SoundEnable.Value(), 1.0);
}

// World time returns to normal speed when the pop-up is destroyed, not when it is closed:
// OnClickClose only deactivates the object.
void SettingScreen::on_destroy() {
    world().set_time_scale(1.0);
}

void SettingScreen::ShowSound() {
    if (SoundImage) {
        SoundImage->set_sprite(SGame::User().SoundEnable.Value() ? SoundOnSprite : SoundOffSprite);
    }
}

void SettingScreen::ShowVibrator() {
    if (VibratorImage) {
        VibratorImage->set_sprite(SGame::User().VibratorEnable.Value() ? VibratorOnSprite
                                                                       : VibratorOffSprite);
    }
}

void SettingScreen::ToggleSound() {
    sound_switch::ToggleSound();
    ShowSound();
    GAWrapperEvents::DE_Sound();
}

void SettingScreen::ToggleVibrator() {
    sound_switch::ToggleVibrator();
    ShowVibrator();
    GAWrapperEvents::DE_Vibrate();
}

// The click is requested before the flip, while the old setting still holds; the animation comes
// after it, so that On or Off matches the new value.
void SettingScreen::OnClickSoundButton() {
    ButtonSound();
    ToggleSound();
    PlayOnOff(SoundAnim, SGame::User().SoundEnable.Value(), 0.0);
}

void SettingScreen::OnClickVibratorButton() {
    ButtonSound();
    ToggleVibrator();
    PlayOnOff(VibratorAnim, SGame::User().VibratorEnable.Value(), 0.0);
}

void SettingScreen::OnClickClose() {
    ButtonSound();
    game_object().set_active(false);
}

// --- MySoundSetting --------------------------------------------------------------------------

namespace {

// Fires a trigger only while layer 0 is in neither of the two named states. Once the animator
// rests in one of them, further calls change nothing.
void Flip(const Ref<engine::Animator>& animator, const char* openState, const char* closeState,
          bool on) {
    engine::Animator* a = animator.get();
    if (!HasController(a)) {
        return;
    }
    const auto current = a->current_state(0);
    if (current.is(openState) || current.is(closeState)) {
        return;
    }
    a->set_trigger(on ? "Close" : "Open");
}

}  // namespace

void MySoundSetting::SetSound() {
    Flip(Sound, "sound_open", "sound_close", Settings::Sound());
}

void MySoundSetting::SetzhenDong() {
    Flip(Vibration, "shock_open", "shock_close", Settings::Vibrate());
}

// Changes the flag in Settings but not the user's switch, so it holds only until the next Refresh
// copies that switch over it.
void MySoundSetting::CanSound() {
    if (auto* settings = Settings::Instance()) {
        settings->CanSound = true;
    }
}

void MySoundSetting::CannotSound() {
    if (auto* settings = Settings::Instance()) {
        settings->CanSound = false;
    }
}

void MySoundSetting::CloseSettingPanel() {
    if (Settings::Sound()) {
        if (auto* top = TopLayer::Instance()) {
            top->PlayBtnSouce();
        }
    }
    game_object().set_active(false);
}

// --- TopLayer --------------------------------------------------------------------------------

void TopLayer::awake() {
    s_instance = Ref<TopLayer>(this);
}

void TopLayer::start() {
    if (!audios) {
        audios = get_component<engine::AudioSource>();
    }
}

void TopLayer::on_destroy() {
    if (s_instance.get().get() == this) {
        s_instance = Ref<TopLayer>();
    }
}

void TopLayer::PlayBtnSouce() {
    // Counts requests, not sounds: the count rises even when there is no audio source to play.
    ++plays;
    if (audios) {
        audios->play();
    }
}

// --- SwitchToFridgeButton --------------------------------------------------------------------

void SwitchToFridgeButton::Show() {
    SetShown(true);
}

void SwitchToFridgeButton::Hide() {
    SetShown(false);
}

void SwitchToFridgeButton::SetShown(bool shown) {
    show = shown;
    if (engine::Animator* a = Animator.get(); HasController(a)) {
        a->set_bool("show", shown);
    } else {
        // With no animation to move it away, a hidden button is simply not drawn.
        game_object().set_active(shown);
    }
}

bool SwitchToFridgeButton::IsShow() const {
    if (!show) {
        return false;
    }
    const engine::Animator* a = Animator.get();
    if (!HasController(a)) {
        return true;
    }
    // Halfway through a transition the button counts as not shown. Just after Show, the flag is
    // already true but this can still be false, so a tap on the moving button clicks without
    // leaving the mode.
    return !a->is_in_transition(0) && a->current_state(0).is("Idle");
}

void SwitchToFridgeButton::PlayClick() {
    if (Settings::Sound() && GamePl::Instance() != nullptr) {
        if (auto* top = TopLayer::Instance()) {
            top->PlayBtnSouce();
        }
    }
}

void SwitchToFridgeButton::OnClick() {
    PlayClick();
    if (!IsShow()) {
        return;
    }
    if (const auto& hook = WaterSceneSwitch::Hook()) {
        hook(false);
    } else {
        engine::log::warning("SwitchToFridgeButton: no scene switcher to go back to the fridge");
    }
    // Recorded for each tap on a fully shown button, with or without a scene switcher to act on
    // it.
    GameTrack::Water_Star_Click_FridgeICON(Vessira::LevelNum());
}

void SwitchToFridgeButton::OnClickSideButton() {
    PlayClick();
    // Tests the flag rather than IsShow, so a tap during the animation turns it round instead of
    // being ignored.
    if (show) {
        Hide();
    } else {
        Show();
    }
}

// --- ButtonHideTrigger -----------------------------------------------------------------------

void ButtonHideTrigger::on_enable() {
    if (auto* button = world().find_object_of_type<SwitchToFridgeButton>(true)) {
        button->Hide();
    }
}
