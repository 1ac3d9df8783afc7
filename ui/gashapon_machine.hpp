#pragma once

#include "engine/anim/animator.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/tween.hpp"

class GashaponController;

// The rolling-capsule loop under the machine: faded in when the crank starts, out when it stops.
class GashaponSound : public engine::ComponentBase<GashaponSound> {
  public:
    engine::Ref<engine::AudioSource> audioSource;
    float MaxVolume = 1.0f;
    float FadeInDura = 0.6f;
    float FadeOutDura = 0.6f;
    engine::Ease FadeInCurve = engine::Ease::OutQuad;

    void Play();
    void Stop();

    void visit_refs(engine::RefVisitor& v) override { v(audioSource); }

  private:
    // Stops any running fade and fades the source's volume to `volume`.
    engine::TweenHandle FadeTo(float volume, float duration, engine::Ease ease);

    engine::TweenHandle m_fade;
};

// The machine's animator and the events its timeline raises: the crank turns a set number of
// loops, the wind blows while it turns (with haptic taps), and the capsule drops at the end.
class GashaponAnimationController : public engine::ComponentBase<GashaponAnimationController> {
  public:
    GashaponAnimationController();

    engine::Ref<engine::Animator> m_GashaponAnimator;
    engine::Ref<engine::ParticleSystem> m_WindParticle;
    engine::Ref<GashaponSound> m_GashaponSound;
    engine::Ref<GashaponController> m_GashaponController;
    // The crank, turned while the machine works.
    engine::Ref<engine::GameObject> m_Crank;
    int m_GashaponWorkLoopCount = 3;

    // Sets the trigger; "gasha_work" also starts the rolling-capsule sound.
    void PlayAnimation(const char* trigger);

    // Animation events.
    void TryWorkGasha();
    void TurnLoop();
    void ShowWindParticle();
    void HideWindParticle();
    void PlayHaptic();
    void GiveReward();

    int LoopCount() const { return m_loopCount; }
    bool IsHapticOn() const { return m_hapticOn; }

    void update() override;
    void late_update() override;
    void visit_refs(engine::RefVisitor& v) override;

  private:
    int m_loopCount = 0;
    bool m_hapticOn = false;
    // Game time of the last haptic request; negative before the first.
    engine::Micros m_lastHapticTime = -1;
};
