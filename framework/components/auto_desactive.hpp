#pragma once

#include <string>

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"

// Removes its object after a while, or on an animation's end, or when it is hidden.
class AutoDesactive : public engine::ComponentBase<AutoDesactive> {
  public:
    AutoDesactive();

    // Seconds that Init waits before destroying the object.
    float Delay = 1.0f;
    // Wait in real time, so that a stopped or slowed game does not hold the object.
    bool IgnoreTimeScale = false;
    // Destroy the object when an animation reports its end.
    bool DismissByAnimEvent = false;
    // Destroy the object when this component is disabled (also by deactivating the object).
    bool DismissWhenInvisible = false;

    // Starts the wait: after Delay seconds (real or game time) the object is destroyed.
    void Init();
    // Deactivates the object.
    void Desactive();
    // Animation end reports; the id is not looked at.
    void OnAnimationPlayFinished(int animId);
    void OnAnimationPlayFinished2(const std::string& animId);

    void on_disable() override;

  private:
    engine::Routine DestroyAfterDelay();
    void DismissOnAnimationEnd();
};
