#pragma once

#include "engine/render/sprite_renderer.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"

// Shakes the camera it sits on by swinging its heading, with a white flash that fades out.
// The swing dies away as the remaining duration shrinks by 5.5 of itself a second.
class CameraShake : public engine::ComponentBase<CameraShake> {
  public:
    CameraShake();

    engine::Ref<engine::SpriteRenderer> Flash;
    // Starts a shake on the first frame.
    bool debugMode = false;
    // The swing in degrees and the remaining duration of the shake in progress.
    float shakeAmount = 0.0f;
    float shakeDuration = 0.0f;
    // shakeDuration over startDuration, as last computed.
    float shakePercentage = 0.0f;
    // The amount and duration the shake started from.
    float startAmount = 0.0f;
    float startDuration = 0.0f;
    bool isRunning = false;
    // Turn towards each new heading by frame time x smoothAmount of the way, instead of at once.
    bool smooth = false;
    float smoothAmount = 5.0f;
    // The amount and duration set in the scene, for ShakeIt.
    float defaultShake = 0.0f;
    float defaultDuration = 0.0f;
    // The camera's pitch in degrees, kept through the shake.
    float cameraXRot = 0.0f;

    // Starts a shake with the current amount and duration, unless one is running.
    void ShakeCamera();
    // Adds to the amount and duration; a running shake goes on with the sums.
    void ShakeCamera(float amount, float duration);
    // A shake of the default amount and duration, from afresh.
    void ShakeIt();

    void start() override;
    void on_disable() override;
    void visit_refs(engine::RefVisitor& visitor) override { visitor(Flash); }

  private:
    void StartShake();
    engine::Routine Shake();
    void ShowFlash();
    void HideFlash();
};
