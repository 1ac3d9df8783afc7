#pragma once

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "ui/ui_screen.hpp"

// The fridge mode's settings pop-up (the water mode has a settings screen of its own): the
// sound and vibration switches, the two policy pages and a close button. Closing removes it,
// and with it gone the game runs at normal speed again.
class FridgeSettingScreen : public engine::ComponentBase<FridgeSettingScreen, UIScreen> {
  public:
    engine::Ref<engine::Animator> VibratorAnim;  // states "On" and "Off"
    engine::Ref<engine::Animator> SoundAnim;
    engine::Ref<engine::ui::Image> VibratorImage;
    engine::Ref<engine::ui::Image> SoundImage;
    engine::ui::Sprite VibratorOnSprite{"vibrator_on"};
    engine::ui::Sprite VibratorOffSprite{"vibrator_off"};
    engine::ui::Sprite SoundOnSprite{"sound_on"};
    engine::ui::Sprite SoundOffSprite{"sound_off"};

    engine::Ref<engine::ui::Button> SoundButton;
    engine::Ref<engine::ui::Button> VibratorButton;
    engine::Ref<engine::ui::Button> PrivacyPolicyButton;
    engine::Ref<engine::ui::Button> AgreementButton;
    engine::Ref<engine::ui::Button> CloseButton;

    // The policy pages, opened in the system browser.
    std::string PrivacyPolicyUrl = "https://www.kelvadon-game.com/privacy-policy";
    std::string AgreementUrl = "https://www.kelvadon-game.com/user-agreement";

    void awake() override;
    void on_enable() override;
    void on_destroy() override;
    void visit_refs(engine::RefVisitor& v) override;

    void OnClickSoundButton();
    void OnClickVibratorButton();
    void OnClickClose();
    void OnClickPrivacyPolicy();
    void OnClickAgreement();
    void ToggleSound();
    void ToggleVibrator();
    void UpdateSoundButton();
    void UpdateVibratorButton();

    static engine::GameObject& BuildTemplate();
};
