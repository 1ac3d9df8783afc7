#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"

// A skip button placed in the game scene, apart from the in-game screen's own: while a level is
// played it polls every 0.5 s whether a skip video is ready and shows itself from level
// `StartShowLevel` on; a rewarded view ends the level as won.
class SkipButton : public engine::ComponentBase<SkipButton> {
  public:
    // The button's object, shown and hidden by the polling.
    engine::Ref<engine::GameObject> Button;
    bool EnableSkip = false;
    int StartShowLevel = 3;

    bool IsShown() const { return Button && Button->active_self(); }

    void start() override;
    void update() override;
    void OnClickSkip();
    void Hide();

    void visit_refs(engine::RefVisitor& v) override { v(Button); }

    // Its own canvas in the current scene, over the in-game screen, with the button on the
    // right below the side buttons; skipping enabled.
    static SkipButton& Build();

  private:
    // Seconds of game time.
    float m_lastClickSkipTime = 0.0f;
    float m_lastCheckVideoTime = 0.0f;
};
