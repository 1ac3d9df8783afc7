#pragma once

#include "engine/scene/game_object.hpp"
#include "ui/ui_screen.hpp"

// The bonus-level offer in its least form: opening it marks the level as offered; "Play" starts
// the bonus level, "No thanks" closes the offer. The rewarded video in front of the bonus level
// comes with the full screen.
class BonusLevelScreen : public engine::ComponentBase<BonusLevelScreen, UIScreen> {
  public:
    engine::Ref<engine::ui::Button> PlayButton;
    engine::Ref<engine::ui::Button> CloseButton;

    void awake() override;
    void OnClickPlay();
    void visit_refs(engine::RefVisitor& v) override {
        v(PlayButton);
        v(CloseButton);
    }

    static engine::GameObject& BuildTemplate();
};
