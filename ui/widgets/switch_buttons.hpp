#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"

// Shows a switch's state on its picture. Pictures are drawn as their colour, so the colour
// changes with the sprite.
void ShowSwitchPicture(engine::ui::Image* image, const engine::ui::Sprite& sprite, bool on);

// A stand-alone sound switch: its own button toggles the user's sound, and its picture (with
// the listener volume) follows the stored switch whenever it shows.
class SoundButton : public engine::ComponentBase<SoundButton> {
  public:
    engine::Ref<engine::ui::Image> img;
    engine::ui::Sprite onSprite{"sound_on"};
    engine::ui::Sprite offSprite{"sound_off"};

    void on_enable() override;
    void start() override;
    void visit_refs(engine::RefVisitor& v) override { v(img); }

    void ToggleSound();

  private:
    void Refresh();
};

// A stand-alone vibration switch, the same without the listener.
class VibratorButton : public engine::ComponentBase<VibratorButton> {
  public:
    engine::Ref<engine::ui::Image> img;
    engine::ui::Sprite onSprite{"vibrator_on"};
    engine::ui::Sprite offSprite{"vibrator_off"};

    void on_enable() override;
    void start() override;
    void visit_refs(engine::RefVisitor& v) override { v(img); }

    void ToggleVibrator();

  private:
    void Refresh();
};
