/*
 * Runs the machine's part of a spin and the sound under it. The animator raises events by the
 * names registered in the constructor: they count crank loops, switch wind and haptics on and off,
 * and finally hand over to GashaponController for the capsule's drop. The haptic flag those events
 * set is read by update, which spaces out the taps, while late_update turns the crank during the
 * "Work" state.
 */
#include "ui/gashapon_machine.hpp"

#include "app/haptics/vibrator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "ui/gashapon_controller.hpp"

namespace {

constexpr engine::Micros kHapticInterval = 100'000;  // between crank taps, at least
constexpr float kCrankTurnSpeed = 360.0f;            // degrees per second while the machine works

}  // namespace

engine::TweenHandle GashaponSound::FadeTo(float volume, float duration, engine::Ease ease) {
    // One handle holds the running fade, so a new one replaces it instead of both writing the
    // volume. Callers check audioSource first, because it is dereferenced here.
    m_fade.kill();
    engine::AudioSource* source = audioSource.get();
    m_fade = engine::tween::fade_volume(
                 *source, [source] { return source->volume(); },
                 [source](float v) { source->set_volume(v); }, volume, duration)
                 .set_ease(ease);
    return m_fade;
}

void GashaponSound::Play() {
    if (!audioSource) {
        return;
    }
    // Starts from silence, even when a fade-out had left the volume part of the way down.
    audioSource->set_volume(0.0f);
    audioSource->play();
    FadeTo(MaxVolume, FadeInDura, FadeInCurve);
}

void GashaponSound::Stop() {
    if (!audioSource) {
        return;
    }
    engine::AudioSource* source = audioSource.get();
    // The source stops once the volume has reached zero, so the loop is not cut off at full
    // volume.
    FadeTo(0.0f, FadeOutDura, engine::Ease::Linear).on_complete([source] { source->stop(); });
}

GashaponAnimationController::GashaponAnimationController() {
    register_method("TryWorkGasha", &GashaponAnimationController::TryWorkGasha);
    register_method("TurnLoop", &GashaponAnimationController::TurnLoop);
    register_method("ShowWindParticle", &GashaponAnimationController::ShowWindParticle);
    register_method("HideWindParticle", &GashaponAnimationController::HideWindParticle);
    register_method("PlayHaptic", &GashaponAnimationController::PlayHaptic);
    register_method("GiveReward", &GashaponAnimationController::GiveReward);
}

void GashaponAnimationController::visit_refs(engine::RefVisitor& v) {
    v(m_GashaponAnimator);
    v(m_WindParticle);
    v(m_GashaponSound);
    v(m_GashaponController);
    v(m_Crank);
}

void GashaponAnimationController::PlayAnimation(const char* trigger) {
    if (m_GashaponAnimator) {
        m_GashaponAnimator->set_trigger(trigger);
    }
    if (std::string_view(trigger) == "gasha_work" && m_GashaponSound) {
        m_GashaponSound->Play();
    }
}

void GashaponAnimationController::TryWorkGasha() {
    m_loopCount = 0;
}

void GashaponAnimationController::TurnLoop() {
    ++m_loopCount;
    // Equality raises the stop trigger once per spin: with 3 loops it fires on the third call, and
    // a fourth passes without firing again. The set count must be at least 1, since the counter is
    // raised before the test.
    if (m_loopCount == m_GashaponWorkLoopCount) {
        PlayAnimation("gasha_stop");
    }
}

void GashaponAnimationController::ShowWindParticle() {
    if (m_WindParticle) {
        m_WindParticle->play();
    }
    m_hapticOn = true;
}

void GashaponAnimationController::PlayHaptic() {
    m_hapticOn = true;
}

void GashaponAnimationController::HideWindParticle() {
    if (m_WindParticle) {
        m_WindParticle->stop(true, false);
    }
    m_hapticOn = false;
    if (m_GashaponSound) {
        m_GashaponSound->Stop();
    }
}

void GashaponAnimationController::GiveReward() {
    if (m_GashaponController) {
        m_GashaponController->BallReachToCamera();
    }
}

void GashaponAnimationController::update() {
    if (!m_hapticOn) {
        return;
    }
    const engine::Micros now = world().time().time;
    // The negative start value lets the first tap through at once. After a tap at 50'000, a frame
    // at 150'000 is still too early, because the gap must exceed 100'000 microseconds.
    if (m_lastHapticTime < 0 || now - m_lastHapticTime > kHapticInterval) {
        Vibrator::VibratorMedium();
        m_lastHapticTime = now;
    }
}

void GashaponAnimationController::late_update() {
    if (!m_Crank || !m_GashaponAnimator || !m_GashaponAnimator->current_state().is("Work")) {
        return;
    }
    // Scaled by the frame's time, so the speed does not depend on frame rate: half a second gives
    // 180 degrees.
    const float turn = kCrankTurnSpeed * static_cast<float>(world().time().delta_seconds());
    m_Crank->transform().rotate({0.0f, 0.0f, turn});
}
