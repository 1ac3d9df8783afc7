#pragma once

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/scene/component.hpp"

// Starts an animation at a random point of its cycle, so that copies of one object placed
// side by side do not move in step.
class AnimStartRandom : public engine::ComponentBase<AnimStartRandom> {
  public:
    engine::Ref<engine::Animator> Anim;
    std::string animName;
    // The normalized start time is drawn from this range.
    float startTimeRangeMin = 0.0f;
    float startTimeRangeMax = 1.0f;

    void start() override;
    void visit_refs(engine::RefVisitor& visitor) override { visitor(Anim); }
};
