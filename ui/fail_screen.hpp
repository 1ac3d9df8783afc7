#pragma once

#include "engine/scene/game_object.hpp"
#include "ui/ui_screen.hpp"

// The fail screen in its least form: play the level again, or go on with it as it stands. The
// revive's rewarded video and the offers come with the full screen.
class FailScreen : public UISingletonScreen<FailScreen> {
  public:
    engine::Ref<engine::ui::Button> RetryButton;
    engine::Ref<engine::ui::Button> ReviveButton;

    void awake() override;
    void OnClickRetry();
    void OnClickRevive();
    void visit_refs(engine::RefVisitor& v) override {
        v(RetryButton);
        v(ReviveButton);
    }

    static engine::GameObject& BuildTemplate();
};
