#pragma once

#include "engine/anim/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"

// The skin reward before the success screen, in the additive scene "SkinReward": its opening
// fills a skin-progress bar, then offers a free "get" (below level 6) or one for a rewarded
// video (from level 6, with the decline button 2 s later). Every exit hands the level back to
// the play controller and opens the success screen; it grants nothing of its own.
class SkinReward : public engine::ComponentBase<SkinReward> {
  public:
    SkinReward();

    // "Open" fills the bar and ends in ShowReward; "Reward" shows the offer.
    engine::Ref<engine::Animator> Ani;
    engine::Ref<engine::ui::Image> ProgressBar;
    engine::Ref<engine::ui::Text> ProgressText;
    engine::Ref<engine::ui::Button> VideoButton;
    engine::Ref<engine::ui::Button> FreeButton;
    engine::Ref<engine::ui::Button> NoThankButton;
    engine::Ref<engine::GameObject> BtnVideo;
    engine::Ref<engine::GameObject> BtnFree;
    engine::Ref<engine::GameObject> BtnNoThank;
    engine::Ref<engine::GameObject> TouchMask;
    // Where the opening's bar stops, in percent.
    int AnimatedProgress = 80;
    float OpenDura = 1.0f;
    int m_progress = 0;

    bool AnswerPending() const { return m_answerPending; }

    void awake() override;
    void start() override;

    void SetProgress(int v);
    void ShowReward();
    void OnClickGet();
    void OnClickFreeGet();
    void OnClickNoThank();
    void ShowNoThank();
    void Next();
    void NextLevel();
    void OnOpenAnimFinish() {}
    void OnProgressEnd() {}

    void visit_refs(engine::RefVisitor& v) override;

    // Lays the scene out in the scene being built.
    static void BuildScene();

  private:
    void OnVideoAnswer(bool granted);

    bool m_answerPending = false;
    bool m_done = false;
};
