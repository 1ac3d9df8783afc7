#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/anim/animator.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/tween.hpp"

class GashaponAnimationController;
class GashaballAnimationController;
class GashaponRewardAsset;
struct GashaponTrophyRewardData;

// The capsule machine's spin: the draw, the crank, and the capsule's drop and jump towards the
// camera. The trophy drawn is not owned until the player claims it.
class GashaponController : public engine::ComponentBase<GashaponController> {
  public:
    // The trophies; the fridge context's asset when none is set.
    const ::GashaponRewardAsset* GashaponRewardAsset = nullptr;
    engine::Ref<GashaponAnimationController> m_GashaponAnimationController;
    engine::Ref<GashaballAnimationController> m_GashaBallAnimationController;
    engine::Ref<engine::GameObject> m_DummyCapsule;
    glm::vec3 m_DummyCapsuleFallPos{0.0f};
    float m_DummyCapsuleFallTime = 0.4f;
    engine::Ease m_DummyCapsuleFallAnimEase = engine::Ease::InQuad;
    glm::vec3 m_DummyCapsuleTargetPos{0.0f};
    float m_DummyCapsuleJumpPower = 1.0f;
    float m_DummyCapsuleJumpTime = 0.8f;
    engine::Ease m_DummyCapsuleJumpAnimEase = engine::Ease::OutQuad;

    // The trophy of the last spin; none before the first.
    const GashaponTrophyRewardData* CurrentRewardData = nullptr;

    // Plays the crank sound, draws the trophy, puts it in the capsule and starts the crank.
    void StartGashaWorking();
    // The capsule drops into the tray, then the ball starts its jump.
    void BallReachToCamera();
    // The capsule jumps towards the camera.
    void JumpToCamera();
    // The capsule back where it waits, closed and empty.
    void ResetGashaponStates();

    void start() override;
    void visit_refs(engine::RefVisitor& v) override;

  private:
    const ::GashaponRewardAsset& Rewards() const;

    glm::vec3 m_capsuleLocalPosition{0.0f};
    glm::vec3 m_capsuleLocalScale{1.0f};
};

// The capsule ball: its animator, the trophy inside it and the reveal, where the trophy moves
// out of the open capsule towards the camera.
class GashaballAnimationController : public engine::ComponentBase<GashaballAnimationController> {
  public:
    GashaballAnimationController();

    engine::Ref<GashaponController> m_GashaponController;
    engine::Ref<engine::Animator> m_GashaballAnimator;
    engine::Ref<engine::ParticleSystem> m_RewardSparkleParticle;
    engine::Ref<engine::GameObject> m_RewardReferencePoint;
    engine::Ref<engine::GameObject> m_TrophyRewardsParent;
    // The capsule's lid, opened by the reveal.
    engine::Ref<engine::GameObject> m_Lid;
    glm::vec3 m_RewardMovePoint{0.0f};
    float m_RewardMoveDuration = 0.6f;
    engine::Ease m_RewardMoveEase = engine::Ease::OutBack;

    // The trophy has come out of the capsule and waits for the claim.
    std::function<void()> onRewardShown;

    // The trophy model inside the capsule, hidden until the reveal.
    void SetReward(const GashaponTrophyRewardData& data);
    void PlayAnimation(const char* trigger);
    void PlayOpenSound();

    // Animation events.
    void ReadyForJump();
    void MoveRewardToPoint();
    void ShowRewardParticle();
    void HideRewardParticle();

    const GashaponTrophyRewardData* CurrentReward() const { return m_current; }

    void start() override;
    void late_update() override;
    void visit_refs(engine::RefVisitor& v) override {
        v(m_GashaponController);
        v(m_GashaballAnimator);
        v(m_RewardSparkleParticle);
        v(m_RewardReferencePoint);
        v(m_TrophyRewardsParent);
        v(m_Lid);
        v(m_model);
    }

  private:
    const GashaponTrophyRewardData* m_current = nullptr;
    engine::Ref<engine::GameObject> m_model;
    glm::vec3 m_referenceLocalPosition{0.0f};
};
