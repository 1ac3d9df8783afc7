#pragma once

#include "engine/core/statics.hpp"
#include "engine/scene/component.hpp"

class PuzzleCollected;

// Hands out clips between drawer openings in place of the in-level interstitial: while the
// remote switch is on and an item of the default theme lacks clips, markers show over the
// drawers whenever the interstitial pacing would allow one, and the next drawer tap opens the
// clips-collected pop-up with a clip-reward draw.
class ClipRewardManager : public engine::ComponentBase<ClipRewardManager> {
  public:
    static ClipRewardManager* Instance() { return s_instance.get().get(); }

    // Called by a drawer tap before its interstitial gate; true when it opened the pop-up.
    bool TryShowClipRewardTips();
    bool WillHasClipReward() const;
    bool IsShowingPuzzleCollected() const;
    void OnGameStart();
    void OnResetGame();
    void OnGameFinish();
    void OnBoxClose();
    void OnBoxOpen() {}
    void OnClosePuzzleCollected() {}

    bool GameStarted() const { return m_gameStarted; }

    void awake() override;
    void update() override;
    void on_destroy() override;
    void visit_refs(engine::RefVisitor& v) override;

  private:
    bool IsNeedPlayAd() const;
    static bool IsAllBoxClosed();
    bool HasClipNotFull() const;
    void ShowClipRewardTip();

    bool m_gameStarted = false;
    engine::Ref<PuzzleCollected> m_collectedScreen;

    static inline engine::Static<engine::Ref<ClipRewardManager>> s_instance;
};
