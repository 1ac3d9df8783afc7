#pragma once

#include "engine/scene/game_object.hpp"
#include "ui/ui_screen.hpp"

// The bonus-level offer over a freshly loaded level: a rewarded video plays the bonus level in
// its place; the decline button appears after a moment and keeps the loaded level. Opening it
// marks the level number as offered, so the offer is made once per number. While the video's
// answer is pending further clicks are ignored; a video not watched leaves the offer open.
class BonusLevelScreen : public engine::ComponentBase<BonusLevelScreen, UIScreen> {
  public:
    engine::Ref<engine::ui::Button> VideoButton;
    engine::Ref<engine::ui::Button> NoThankButton;
    engine::Ref<engine::GameObject> BtnNoThank;
    float NoThankDelay = 1.5f;

    bool IsWaiting() const { return m_waiting; }

    void awake() override;
    void start() override;
    void OnClickVideo();
    void OnClickNoThank();
    void ShowNoThank();
    void visit_refs(engine::RefVisitor& v) override {
        v(VideoButton);
        v(NoThankButton);
        v(BtnNoThank);
    }

    static engine::GameObject& BuildTemplate();

  private:
    bool m_waiting = false;
};
