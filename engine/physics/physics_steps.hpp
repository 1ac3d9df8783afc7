#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/frame_phase.hpp"
#include "engine/time/clock.hpp"

namespace engine {

class World;

// Implemented by a component (alongside its component base) that acts at every physics step.
class IPhysicsStep {
  public:
    virtual ~IPhysicsStep() = default;
    virtual void fixed_update() = 0;
};

// Runs the physics steps: one every kStep of scaled game time, as many as fell due since the
// last frame, right after the frame's start step (so before its updates). A component joins
// with add() (usually in awake) and takes part while it is active and enabled, in the order
// the components joined.
class PhysicsSteps final : public System {
  public:
    static constexpr Micros kStep = 20'000;  // 50 steps a second

    // Steps are counted from the game time at which the system is made.
    explicit PhysicsSteps(World& world);
    static std::vector<FramePhase> phases() { return {FramePhase::Start}; }

    // `component` must implement IPhysicsStep.
    void add(Component& component);
    // The game time of the step being run (of the last one between steps).
    Micros step_time() const { return step_time_; }
    float step_seconds() const { return static_cast<float>(micros_to_seconds(step_time_)); }
    static float step_delta_seconds() { return static_cast<float>(micros_to_seconds(kStep)); }

    void run(FramePhase phase) override;

  private:
    World& world_;
    std::vector<Ref<Component>> members_;
    Micros step_time_ = 0;
};

}  // namespace engine
