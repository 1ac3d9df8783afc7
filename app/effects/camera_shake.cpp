/*
 * Runs at most one shake routine at a time, guarded by isRunning. The public calls only set
 * amounts and durations and then ask StartShake for a routine; a running one reads those members
 * afresh each frame and so picks up the change. The flash is shown when the routine begins and
 * hidden when it ends or the component is disabled.
 */
#include "app/effects/camera_shake.hpp"

#include <algorithm>

#include "engine/core/random.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"

namespace {
constexpr float kFlashFadeSeconds = 0.6f;
constexpr float kFlashEndAlpha = 0.5f;
constexpr float kDecayPerSecond = 5.5f;
// The duration shrinks by a share of itself and would never reach 0, so the shake ends at this
// remainder. From 1, with frames of 0.02 s, each step keeps 0.89 and the end comes after 40 steps,
// about 0.8 s.
constexpr float kEndDuration = 0.01f;
}  // namespace

CameraShake::CameraShake() {
    // The cast picks the overload without arguments; the bare name would be ambiguous.
    register_method("ShakeCamera", static_cast<void (CameraShake::*)()>(&CameraShake::ShakeCamera));
    register_method("ShakeIt", &CameraShake::ShakeIt);
}

void CameraShake::start() {
    // The pitch is noted before a debug shake starts, so its first step keeps it.
    cameraXRot = transform().local_euler_angles().x;
    if (debugMode) {
        ShakeCamera();
    }
    defaultShake = shakeAmount;
    defaultDuration = shakeDuration;
}

void CameraShake::ShakeCamera() {
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    StartShake();
}

void CameraShake::ShakeCamera(float amount, float duration) {
    shakeAmount += amount;
    shakeDuration += duration;
    // The sums also become the new start values, so the share begins again at 1: with 0.2 left,
    // adding 0.3 makes both durations 0.5.
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    StartShake();
}

void CameraShake::ShakeIt() {
    // Cleared first because the call below adds to what is there.
    shakeAmount = 0.0f;
    shakeDuration = 0.0f;
    ShakeCamera(defaultShake, defaultDuration);
}

void CameraShake::StartShake() {
    if (!isRunning) {
        engine::start_routine(*this, Shake());
    }
}

// A routine ends with its owner's disabling: the shake is over then, so a later call can
// start a new one.
void CameraShake::on_disable() {
    if (isRunning) {
        isRunning = false;
        HideFlash();
    }
}

engine::Routine CameraShake::Shake() {
    isRunning = true;
    ShowFlash();
    while (true) {
        // Tested before the division by startDuration, so a shake of zero duration ends here.
        if (shakeDuration <= kEndDuration) {
            HideFlash();
            isRunning = false;
            co_return;
        }
        const float yaw = engine::Random::inside_unit_sphere().y * shakeAmount;
        shakePercentage = shakeDuration / startDuration;
        shakeAmount = startAmount * shakePercentage;
        const float dt = world().time().delta_seconds();
        // The clamp lets a frame longer than about 0.18 s use up the rest at once instead of
        // driving the duration below 0.
        shakeDuration -= shakeDuration * std::clamp(dt * kDecayPerSecond, 0.0f, 1.0f);

        // The heading swings around local 0 and roll is set to 0; only the pitch noted in start is
        // kept.
        const engine::Quat target = engine::quat_from_euler({cameraXRot, yaw, 0.0f});
        engine::Transform& camera = transform();
        camera.set_local_rotation(smooth ? glm::slerp(camera.local_rotation(), target,
                                                      std::clamp(dt * smoothAmount, 0.0f, 1.0f))
                                         : target);
        co_await engine::next_frame();
    }
}

void CameraShake::ShowFlash() {
    engine::SpriteRenderer* flash = Flash.get();
    if (flash == nullptr) {
        return;
    }
    // A fade left over from an earlier shake must not hide this one's flash.
    engine::tween::kill_tweens_of(*flash);
    flash->set_enabled(true);
    flash->set_color(glm::vec4(1.0f));
    engine::Ref<engine::SpriteRenderer> fading(flash);
    engine::tween::tween_to<engine::Vec4>(
        [fading] { return fading->color(); }, [fading](engine::Vec4 c) { fading->set_color(c); },
        engine::Vec4(1.0f, 1.0f, 1.0f, kFlashEndAlpha), kFlashFadeSeconds)
        .set_target(*flash)
        .on_complete([fading] { fading->set_enabled(false); });
}

void CameraShake::HideFlash() {
    if (engine::SpriteRenderer* flash = Flash.get()) {
        flash->set_enabled(false);
    }
}
