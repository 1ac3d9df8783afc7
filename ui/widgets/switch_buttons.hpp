#pragma once

#include <string>
#include <utility>

#include "engine/scene/component.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"

// Each shows one of the user's switches on `image`, in the sprite and colour of its state; the
// sound one sets the listener volume from it too.
void ShowSoundSwitch(engine::ui::Image* image, const engine::ui::Sprite& onSprite,
                     const engine::ui::Sprite& offSprite);
void ShowVibratorSwitch(engine::ui::Image* image, const engine::ui::Sprite& onSprite,
                        const engine::ui::Sprite& offSprite);

// A stand-alone switch of one of the user's flags: its own button toggles the flag, and its
// picture follows the stored flag whenever it shows.
class UserSwitchButton : public engine::ComponentKind<UserSwitchButton> {
  public:
    engine::Ref<engine::ui::Image> img;
    engine::ui::Sprite onSprite;
    engine::ui::Sprite offSprite;

    void on_enable() override;
    void start() override;
    void visit_refs(engine::RefVisitor& v) override { v(img); }

  protected:
    UserSwitchButton(std::string onName, std::string offName)
        : onSprite{std::move(onName)}, offSprite{std::move(offName)} {}

    // Toggles the stored flag and shows it.
    virtual void Toggle() = 0;
    // Shows the stored flag on `img`.
    virtual void Show() = 0;
    void Refresh();
};

// The sound switch: the listener volume follows it too.
class SoundButton : public engine::ComponentBase<SoundButton, UserSwitchButton> {
  public:
    SoundButton() : ComponentBase("sound_on", "sound_off") {}

    void ToggleSound();

  private:
    void Toggle() override { ToggleSound(); }
    void Show() override { ShowSoundSwitch(img.get(), onSprite, offSprite); }
};

// The vibration switch.
class VibratorButton : public engine::ComponentBase<VibratorButton, UserSwitchButton> {
  public:
    VibratorButton() : ComponentBase("vibrator_on", "vibrator_off") {}

    void ToggleVibrator();

  private:
    void Toggle() override { ToggleVibrator(); }
    void Show() override { ShowVibratorSwitch(img.get(), onSprite, offSprite); }
};
