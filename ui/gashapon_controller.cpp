/*
 * Plays the capsule machine's reveal as a chain between two components. The controller picks a
 * reward, hands it to the ball and starts the machine's animation; later it drops the dummy
 * capsule, and the landing triggers the ball's own animation. The ball's component then asks the
 * controller for the jump to the camera, moves the hidden trophy model into view and reports when
 * it is shown. A reset must come between two runs, because it is what removes the old model and
 * puts the capsule back.
 */
#include "ui/gashapon_controller.hpp"

#include <algorithm>

#include "app/audio/audio_manager.hpp"
#include "app/root/kelvadon.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "meta/gashapon/gashapon_reward_asset.hpp"
#include "ui/gashapon_machine.hpp"
#include "ui/trophy_model.hpp"

namespace {

// Without an audio manager the sound is skipped and the animation goes on.
void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound(name, 1.0f);
    }
}

// How far the lid of the open capsule turns back, in degrees.
constexpr float kLidOpenAngle = 110.0f;

}  // namespace

// --- GashaponController -------------------------------------------------------------------------

void GashaponController::visit_refs(engine::RefVisitor& v) {
    v(m_GashaponAnimationController);
    v(m_GashaBallAnimationController);
    v(m_DummyCapsule);
}

void GashaponController::start() {
    if (m_DummyCapsule) {
        // The resting pose is taken before a tween moves the capsule, so that ResetGashaponStates
        // can return to it.
        m_capsuleLocalPosition = m_DummyCapsule->transform().local_position();
        m_capsuleLocalScale = m_DummyCapsule->transform().local_scale();
    }
}

// An asset set on this controller wins over the shared one from the root.
const ::GashaponRewardAsset& GashaponController::Rewards() const {
    return GashaponRewardAsset != nullptr ? *GashaponRewardAsset : Kelvadon::GashaponReward();
}

void GashaponController::StartGashaWorking() {
    PlaySound("Crank_Sound");
    // Keeps a pointer to the reward, not a copy, so the reward data must outlive the reveal. The
    // ball gets it before the machine's animation starts, so the model is ready in time.
    CurrentRewardData = &Rewards().GetTrophyReward();
    if (m_GashaBallAnimationController) {
        m_GashaBallAnimationController->SetReward(*CurrentRewardData);
    }
    if (m_GashaponAnimationController) {
        m_GashaponAnimationController->PlayAnimation("gasha_work");
    }
}

void GashaponController::BallReachToCamera() {
    PlaySound("扭蛋掉落");
    if (!m_DummyCapsule) {
        return;
    }
    // The callback holds its own reference to the ball and tests it again on landing, as the fall
    // takes time.
    engine::Ref<GashaballAnimationController> ball = m_GashaBallAnimationController;
    engine::tween::move_local(m_DummyCapsule->transform(), m_DummyCapsuleFallPos,
                              m_DummyCapsuleFallTime)
        .set_ease(m_DummyCapsuleFallAnimEase)
        .on_complete([ball] {
            if (ball) {
                ball->PlayAnimation("ball_jump");
            }
        });
}

void GashaponController::JumpToCamera() {
    if (!m_DummyCapsule) {
        return;
    }
    engine::Transform& capsule = m_DummyCapsule->transform();
    // The jump runs in world space; the target is set in the capsule's parent space.
    const engine::Vec3 target = capsule.parent() != nullptr
                                    ? capsule.parent()->transform_point(m_DummyCapsuleTargetPos)
                                    : m_DummyCapsuleTargetPos;
    engine::tween::jump(capsule, target, m_DummyCapsuleJumpPower, 1, m_DummyCapsuleJumpTime)
        .set_ease(m_DummyCapsuleJumpAnimEase);
}

void GashaponController::ResetGashaponStates() {
    if (m_DummyCapsule) {
        engine::Transform& capsule = m_DummyCapsule->transform();
        // Tweens are killed before the pose is restored; a fall or jump still running would
        // otherwise move the capsule away again.
        engine::tween::kill_tweens_of(capsule);
        capsule.set_local_position(m_capsuleLocalPosition);
        capsule.set_local_scale(m_capsuleLocalScale);
    }
    if (m_GashaBallAnimationController) {
        m_GashaBallAnimationController->PlayAnimation("ball_sleep");
        // This call also destroys the trophy model and returns the reference point, so it is
        // needed even when no particle is playing.
        m_GashaBallAnimationController->HideRewardParticle();
    }
}

// --- GashaballAnimationController ---------------------------------------------------------------

GashaballAnimationController::GashaballAnimationController() {
    // Registration lets these methods be called by name, as ReadyForJump does with
    // "PlayOpenSound". A renamed method needs its string changed wherever it is used.
    register_method("ReadyForJump", &GashaballAnimationController::ReadyForJump);
    register_method("MoveRewardToPoint", &GashaballAnimationController::MoveRewardToPoint);
    register_method("ShowRewardParticle", &GashaballAnimationController::ShowRewardParticle);
    register_method("HideRewardParticle", &GashaballAnimationController::HideRewardParticle);
    register_method("PlayOpenSound", &GashaballAnimationController::PlayOpenSound);
}

void GashaballAnimationController::start() {
    if (m_RewardReferencePoint) {
        m_referenceLocalPosition = m_RewardReferencePoint->transform().local_position();
    }
}

void GashaballAnimationController::SetReward(const GashaponTrophyRewardData& data) {
    m_current = &data;
    if (!m_TrophyRewardsParent) {
        return;
    }
    // The model is built under the rewards parent, which is then switched off, so the trophy stays
    // unseen until MoveRewardToPoint switches it on.
    m_model = &CreateTrophyModel(m_TrophyRewardsParent->transform(), data, engine::Vec3(0.0f),
                                 data.RewardStateRot, data.RewardStateScale);
    m_TrophyRewardsParent->set_active(false);
}

void GashaballAnimationController::PlayAnimation(const char* trigger) {
    if (m_GashaballAnimator) {
        m_GashaballAnimator->set_trigger(trigger);
    }
}

void GashaballAnimationController::PlayOpenSound() {
    PlaySound("扭蛋打开");
}

void GashaballAnimationController::ReadyForJump() {
    if (m_GashaponController) {
        m_GashaponController->JumpToCamera();
    }
    // The delay counts from this call and not from the end of the jump, so a change to the jump's
    // time does not move the sound.
    invoke("PlayOpenSound", 2.01f);
}

void GashaballAnimationController::MoveRewardToPoint() {
    PlaySound("奖品出来");
    if (m_TrophyRewardsParent) {
        m_TrophyRewardsParent->set_active(true);
    }
    // The moves are all inserted at time 0 with one duration and ease, so they run side by side
    // and the sequence lasts m_RewardMoveDuration, not the sum.
    engine::SequenceHandle reveal = engine::tween::sequence();
    if (m_RewardReferencePoint) {
        reveal.insert(0.0f, engine::tween::move_local(m_RewardReferencePoint->transform(),
                                                      m_RewardMovePoint, m_RewardMoveDuration)
                                .set_ease(m_RewardMoveEase));
    }
    if (m_model && m_current != nullptr) {
        engine::Transform& model = m_model->transform();
        reveal
            .insert(0.0f,
                    engine::tween::scale(model, m_current->RewardStateScale, m_RewardMoveDuration)
                        .set_ease(m_RewardMoveEase))
            .insert(0.0f, engine::tween::move_local(model, m_current->RewardStatePos,
                                                    m_RewardMoveDuration)
                              .set_ease(m_RewardMoveEase));
    }
    reveal.set_target(game_object()).on_complete([this] {
        if (onRewardShown) {
            onRewardShown();
        }
    });
}

void GashaballAnimationController::ShowRewardParticle() {
    if (m_RewardSparkleParticle) {
        m_RewardSparkleParticle->play();
    }
}

// Does more than stop the particle: it also undoes the reveal by returning the reference point and
// removing the model.
void GashaballAnimationController::HideRewardParticle() {
    if (m_RewardSparkleParticle) {
        m_RewardSparkleParticle->stop();
    }
    if (m_RewardReferencePoint) {
        m_RewardReferencePoint->transform().set_local_position(m_referenceLocalPosition);
    }
    if (m_model) {
        // Detached first, so the rewards parent no longer has it as a child, whenever the
        // destruction takes effect.
        m_model->transform().set_parent(nullptr, false);
        world().destroy(*m_model);
    }
    m_model = engine::Ref<engine::GameObject>();
}

void GashaballAnimationController::late_update() {
    if (!m_Lid || !m_GashaballAnimator) {
        return;
    }
    const engine::AnimatorStateInfo state = m_GashaballAnimator->current_state();
    // The lid swings open over the first third of the Open state and stays open after it.
    float open = 0.0f;
    // At a normalized time of 0.1 the lid is 0.3 open, or 33 degrees; from one third on, min holds
    // it at 110. In states other than Open and Opened it is set back to closed.
    if (state.is("Open")) {
        open = static_cast<float>(std::min(state.normalized_time * 3.0, 1.0));
    } else if (state.is("Opened")) {
        open = 1.0f;
    }
    m_Lid->transform().set_local_euler_angles({kLidOpenAngle * open, 0.0f, 0.0f});
}
