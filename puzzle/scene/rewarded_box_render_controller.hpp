#pragma once

#include <functional>

#include "engine/anim/animator.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

// The lock and two chains across a drawer's front: a drawer behind a rewarded video opens only
// after the video paid out and the chains have dropped away. The pieces show while the fridge
// door stands open past the reveal angle (from the start in a theme without a door).
class RewardedBoxRenderController : public engine::ComponentBase<RewardedBoxRenderController> {
  public:
    engine::Ref<engine::Animator> lockAnimator;
    engine::Ref<engine::Animator> chainAnimator;
    engine::Ref<engine::Animator> otherChainAnimator;
    // The video was watched and the chains are gone.
    bool isRewardedWatched = false;

    // Called by the drawer on its first frame.
    void Initialize(bool isRewardedVideoBox);
    void OnOpenDoor() { ShowPieces(true); }
    void OnCloseDoor() { ShowPieces(false); }
    // Asks for the video; once it paid out and the chains are gone, `rewardedCallback` runs.
    // Ignored while this drawer's video is pending or its unlock runs.
    void ShowRewardedAd(std::function<void()> rewardedCallback);
    // This drawer's video is pending or its unlock runs.
    bool IsPlayingAd() const { return m_isPlayingAd; }

    void visit_refs(engine::RefVisitor& v) override {
        v(lockAnimator);
        v(chainAnimator);
        v(otherChainAnimator);
    }

    // Chains and lock over the front face of a drawer: `front` is the face's centre and `size`
    // its width and height, local to `parent`.
    static RewardedBoxRenderController& Build(engine::Transform& parent, const engine::Vec3& front,
                                              const engine::Vec2& size);

  private:
    void OnVideoResult(bool isShowSucc, bool isRewarded, int level);
    engine::Routine UnlockRoutine();
    void ShowPieces(bool shown);
    template <typename F>
    void EachAnimator(F&& f) {
        for (engine::Animator* animator :
             {lockAnimator.get(), chainAnimator.get(), otherChainAnimator.get()}) {
            if (animator != nullptr) {
                f(*animator);
            }
        }
    }

    bool m_isPlayingAd = false;
    std::function<void()> m_rewardedCallback;
};
