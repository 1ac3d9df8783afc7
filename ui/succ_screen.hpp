#pragma once

#include <vector>

#include "engine/routine/routine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/ui.hpp"
#include "ui/ui_screen.hpp"

class CoinFly;
class RewardPointer;
class TokenUI;

// The pop-up that closes a won fridge level. It fills a bar to the share of items placed,
// lights a star for each threshold met, names the coins of the best star, may award a capsule
// token when every star is lit, and offers a rewarded video that multiplies the coins by the
// swinging pointer's factor. Either button then flies the coins into the purse and moves on, to
// the grocery shop when it has an offer for the level, else to the next level. While an ad
// answer is pending or the coins are on their way, further clicks are ignored: the reward is
// paid once.
class SuccScreen : public UISingletonScreen<SuccScreen> {
  public:
    SuccScreen();

    engine::Ref<engine::ui::Text> LevelText;
    engine::Ref<engine::ui::Text> ProgressText;
    engine::Ref<engine::ui::Text> CointText;
    engine::Ref<engine::ui::Text> RewardCointText;
    engine::Ref<engine::ui::Text> MutliText;
    engine::Ref<engine::GameObject> LevelTextObject;
    engine::Ref<engine::GameObject> BonusLevelTextObject;
    // Blocks the screen while the coins fly.
    engine::Ref<engine::GameObject> TouchMask;
    // The parts of the multiplier widget hidden once the video has paid.
    std::vector<engine::Ref<engine::GameObject>> PointerObjects;
    std::vector<engine::Ref<engine::GameObject>> StarFxArray;

    // The panel that pops up with the coin reward ("Show").
    engine::Ref<engine::GameObject> CoinReardAnimator;
    // One picture per star; lit in gold with a pop.
    std::vector<engine::Ref<engine::ui::Image>> StarAnimators;
    // The glow of the stars merging into a token.
    engine::Ref<engine::GameObject> StarMergeAnimator;
    // The panel the screen pops in with; its end is the opening's end.
    engine::Ref<engine::GameObject> OpenAnimTarget;
    engine::Ref<RewardPointer> PointerAni;

    engine::Ref<engine::ui::Image> ProgressBg;
    engine::Ref<engine::ui::Image> ProgressBar;
    engine::Ref<engine::ui::Button> BtnContinue;
    engine::Ref<engine::ui::Button> BtnVideo;

    engine::Ref<engine::ui::RectTransform> TokenIconRectTransform;
    engine::Ref<engine::ui::RectTransform> TokenTargetRectTransform;
    float TokenMoveDura = 0.3f;
    engine::Ease TokenMoveEase = engine::Ease::Linear;
    float FillDelay = 0.4f;
    float FillDura = 0.3f;

    engine::Ref<CoinFly> FlyCoins;

    // Entry i: the coins for reaching star i, on a normal and on a bonus level.
    std::vector<int> RewardCoins;
    std::vector<int> BonusRewardCoins;

    int CurrentRewardIndex = 0;

    static bool CanShowToken();
    int GetRewardCoin(int star) const;
    int GetCoin() const { return m_coin; }
    // The coins times the multiplier under the pointer.
    int GetRewardCoin() const;
    int Multiplier() const;
    bool WatchedVideo() const { return m_watchedVideo; }
    bool AnswerPending() const { return m_answerPending; }

    void OnRewardPointEvent(int index);
    void RefreshRewardText();
    void SetProgress(float progress);
    void UpdateString();

    void OnOpenAnimFinish() { m_openAnimFinished = true; }
    void OnTokenAppear();
    void OnTokenMoveEnd();
    void ShowContinue();

    void ClickVideo();
    void ClickNextLevel();
    void CoinFlyEnd();

    void awake() override;
    void on_enable() override;
    void start() override;
    void visit_refs(engine::RefVisitor& v) override;

    static engine::GameObject& BuildTemplate();

  private:
    engine::Routine Opening();
    void ContinueNext();
    void DisableButtons();
    void PayOut(int coins);
    void NextLevel();

    int m_coin = 0;
    float m_progress = 0.0f;
    bool m_openAnimFinished = false;
    bool m_watchedVideo = false;
    bool m_filled = false;
    bool m_tokenMoved = false;
    // An ad request is unanswered.
    bool m_answerPending = false;
    // The coins are on their way: the reward has been chosen.
    bool m_paid = false;
};
