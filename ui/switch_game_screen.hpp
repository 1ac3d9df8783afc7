#pragma once

#include "engine/anim/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/ui.hpp"
#include "ui/ui_screen.hpp"

// The invitation to the water mode, offered at a level start until it has once been shown.
// "Play" hops to the water mode; "No thanks" shrinks the panel into the in-game screen's water
// button and closes.
class SwitchGameScreen : public engine::ComponentBase<SwitchGameScreen, UIScreen> {
  public:
    SwitchGameScreen();

    // Its "Close" state ends in OnCloseAnimFinish.
    engine::Ref<engine::Animator> Ani;
    engine::Ref<engine::ui::RectTransform> View;
    engine::Ref<engine::ui::Button> PlayButton;
    engine::Ref<engine::ui::Button> NoThankButton;
    float FadeOutDura = 0.2f;
    engine::Ease FadeOutEase = engine::Ease::Linear;

    void awake() override;
    void start() override;

    void OnClickSwitchToVessira();
    void OnClickNoThank();
    void OnCloseAnimFinish();

    void visit_refs(engine::RefVisitor& v) override;

    static engine::GameObject& BuildTemplate();

  private:
    bool m_closing = false;
};
