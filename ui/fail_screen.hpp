#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/routine/routine.hpp"
#include "engine/scene/game_object.hpp"
#include "services/ads/ad_types.hpp"
#include "ui/ui_screen.hpp"

// The consolation range (min, max) of `level` in `list`: entry i serves levels i + 1, i + 1 + n,
// i + 1 + 2n, ... of a list of n entries. An empty list gives (0, 0).
std::pair<int, int> ConsolationRange(const std::vector<std::pair<int, int>>& list, int level);

// The pop-up that closes a lost level. It names a consolation in coins, paid by the plain
// restart; offers a revive and a skip to the next level, each for a rewarded video; and restarts
// the level by itself when its countdown runs out. While an advertisement answer is pending it
// ignores every further click.
class GamePlay;

class FailScreen : public UISingletonScreen<FailScreen> {
  public:
    engine::Ref<engine::ui::Text> CoinText;
    std::vector<std::pair<int, int>> CoinRewardList;
    // The restart button's object, shown a moment after the screen opens.
    engine::Ref<engine::GameObject> BtnNoThank;
    engine::Ref<engine::ui::Button> NoThankButton;
    engine::Ref<engine::ui::Button> VideoButton;
    engine::Ref<engine::ui::Button> SkipButton;
    engine::Ref<engine::ui::Text> CountdownText;
    engine::Ref<engine::ui::Image> CountdownProgress;
    // Shown while an answer is pending; takes every touch.
    engine::Ref<engine::GameObject> TouchMask;
    float CountdownSeconds = 10.0f;
    float NoThankDelay = 2.0f;

    int Coin() const { return m_coin; }
    bool IsBreak() const { return m_break; }

    void awake() override;
    void start() override;
    void OnClickVideoRevive();
    void OnClickSkip();
    void OnClickNoThanks();
    void OnCountDownFinish();
    void ShowNoThank();
    void Restart(bool needAds);
    void visit_refs(engine::RefVisitor& v) override {
        v(CoinText);
        v(BtnNoThank);
        v(NoThankButton);
        v(VideoButton);
        v(SkipButton);
        v(CountdownText);
        v(CountdownProgress);
        v(TouchMask);
    }

    static engine::GameObject& BuildTemplate();

  private:
    engine::Routine Countdown();
    // Takes the player's one choice: false when one was made already (its answer may still be
    // pending), so a second tap does nothing.
    bool Choose();
    // The fall-back of a revive or skip without a rewarded view.
    static void RestartLevel();
    // A rewarded video tagged "Fail": `onRewarded` when watched, else the level restarts.
    void ShowVideo(AdPlacement placement, std::function<void(GamePlay&)> onRewarded);

    int m_coin = 0;
    // A choice was made: the countdown's end must not restart, and further clicks are ignored.
    bool m_break = false;
};
