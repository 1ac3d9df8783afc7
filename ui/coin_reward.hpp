#pragma once

#include "engine/anim/animator.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "ui/coin_fly.hpp"
#include "ui/coin_widgets.hpp"

// The coin reward between two levels, in the additive scene "CoinReward": a fixed reward,
// tripled for a rewarded video or taken once (after which an interstitial may follow), flown
// into the scene's own purse; then the play controller unloads the scene and builds the next
// level. Exactly one pay-out is made: once a choice is paid, and while a video's answer is
// pending, further taps are ignored.
class CoinReward : public engine::ComponentBase<CoinReward> {
  public:
    CoinReward();

    engine::Ref<engine::ui::Text> LevelText;
    engine::Ref<engine::ui::Text> CoinText;
    engine::Ref<engine::ui::Button> GetButton;
    engine::Ref<engine::ui::Button> NoThankButton;
    engine::Ref<engine::GameObject> BtnNoThank;
    // The opening; it ends in OnOpenAnimFinish, which disables it.
    engine::Ref<engine::Animator> ScreenAnim;
    // Plays "Get" when the coins are paid.
    engine::Ref<engine::Animator> Anim;
    engine::Ref<engine::GameObject> TouchMask;
    engine::Ref<::CoinUI> CoinUI;
    engine::Ref<::CoinFly> CoinFly;
    // The panel the opening and "Get" move.
    engine::Ref<engine::GameObject> View;
    int m_coin = 50;
    bool m_playAds = false;

    bool IsPaying() const { return m_paying; }
    bool AnswerPending() const { return m_answerPending; }

    void awake() override;
    void start() override;

    void OnClickGet();
    void OnClickNoThank();
    void OnOpenAnimFinish();
    void CoinFlyEnd();
    void ShowNoThank();
    void NextLevel();

    void visit_refs(engine::RefVisitor& v) override;

    // Lays the scene out in the scene being built.
    static void BuildScene();

  private:
    void OnVideoAnswer(bool granted);
    void PayOut(int coins);
    engine::Routine PayOutRoutine(int coins);

    bool m_answerPending = false;
    bool m_paying = false;
};
