#pragma once

#include "engine/scene/game_object.hpp"
#include "ui/ui_screen.hpp"

// The success screen in its least form: the level won and a button to the next level. The
// coins, the progress bar and the grocery shop's turn come with the full screen.
class SuccScreen : public UISingletonScreen<SuccScreen> {
  public:
    engine::Ref<engine::ui::Button> NextButton;
    engine::Ref<engine::ui::Text> LevelText;

    void awake() override;
    void OnClickNext();
    void visit_refs(engine::RefVisitor& v) override {
        v(NextButton);
        v(LevelText);
    }

    static engine::GameObject& BuildTemplate();
};
