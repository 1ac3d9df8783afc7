#pragma once

#include <functional>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/statics.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"

// The water mode's sound and vibration flags, copied every frame from the user's switches, and
// the button that opens the settings pop-up.
class Settings : public engine::ComponentBase<Settings> {
  public:
    static Settings* Instance() { return s_instance.get().get(); }
    // The flags, or off when the scene has no Settings.
    static bool Sound() { return Instance() != nullptr && Instance()->CanSound; }
    static bool Vibrate() { return Instance() != nullptr && Instance()->CanZhenDong; }

    engine::Ref<engine::ui::Button> Btn_Setting;
    engine::Ref<engine::Transform> Setting;  // the pop-up
    bool CanSound = true;
    bool CanZhenDong = true;

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;
    void visit_refs(engine::RefVisitor& visitor) override {
        visitor(Btn_Setting);
        visitor(Setting);
    }

    // Copies the user's switches.
    void Refresh();
    void OpenSettingPanel();

  private:
    static inline engine::Static<engine::Ref<Settings>> s_instance;
};

// The settings pop-up: the sound and vibration switches.
class SettingScreen : public engine::ComponentBase<SettingScreen> {
  public:
    engine::Ref<engine::Animator> VibratorAnim;
    engine::Ref<engine::Animator> SoundAnim;
    engine::Ref<engine::ui::Image> VibratorImage;
    engine::ui::Sprite VibratorOnSprite{"vibrator_on"};
    engine::ui::Sprite VibratorOffSprite{"vibrator_off"};
    engine::Ref<engine::ui::Image> SoundImage;
    engine::ui::Sprite SoundOnSprite{"sound_on"};
    engine::ui::Sprite SoundOffSprite{"sound_off"};

    void on_enable() override;
    void on_destroy() override;
    void visit_refs(engine::RefVisitor& visitor) override;

    void OnClickSoundButton();
    void OnClickVibratorButton();
    void OnClickClose();
    void ToggleSound();
    void ToggleVibrator();

  private:
    void ShowSound();
    void ShowVibrator();
};

// The animated settings panel.
class MySoundSetting : public engine::ComponentBase<MySoundSetting> {
  public:
    engine::Ref<engine::Animator> Sound;
    engine::Ref<engine::Animator> Vibration;

    void visit_refs(engine::RefVisitor& visitor) override {
        visitor(Sound);
        visitor(Vibration);
    }

    void SetSound();
    void SetzhenDong();
    void CanSound();
    void CannotSound();
    void CloseSettingPanel();
};

// The top UI layer; its audio source is the click sound.
class TopLayer : public engine::ComponentBase<TopLayer> {
  public:
    static TopLayer* Instance() { return s_instance.get().get(); }

    engine::Ref<engine::AudioSource> audios;
    int plays = 0;

    void awake() override;
    void start() override;
    void on_destroy() override;
    void visit_refs(engine::RefVisitor& visitor) override { visitor(audios); }

    void PlayBtnSouce();

  private:
    static inline engine::Static<engine::Ref<TopLayer>> s_instance;
};

// Where the way back to the fridge game goes. The scene switcher fills it in; until then a
// tap on the fridge button only logs that there is nowhere to go.
class WaterSceneSwitch {
  public:
    using SwitchToFridge = std::function<void(bool isOpenApp)>;
    static SwitchToFridge& Hook() { return s_switchToFridge.get(); }

  private:
    static inline engine::Static<SwitchToFridge> s_switchToFridge;
};

// The button that leaves the water mode for the fridge game. It is shown at each level build
// and hidden by the level's first input; a side tab shows or hides it.
class SwitchToFridgeButton : public engine::ComponentBase<SwitchToFridgeButton> {
  public:
    engine::Ref<engine::Animator> Animator;  // bool "show", idle state "Idle"; optional
    bool show = false;

    void visit_refs(engine::RefVisitor& visitor) override { visitor(Animator); }

    void Show();
    void Hide();
    // Fully shown: "show" set and the animator (if any) resting in "Idle".
    bool IsShow() const;
    void OnClick();
    void OnClickSideButton();

  private:
    void SetShown(bool shown);
    void PlayClick();
};

// Hides the fridge button each time its object becomes active.
class ButtonHideTrigger : public engine::ComponentBase<ButtonHideTrigger> {
  public:
    void on_enable() override;
};
