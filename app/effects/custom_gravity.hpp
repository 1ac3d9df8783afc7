#pragma once

#include "engine/physics/physics_steps.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/component.hpp"

// Gravity of a body's own strength: the body's own gravity is switched off and, at every
// physics step, globalGravity x gravityScale is added along the world's up axis.
class CustomGravity : public engine::ComponentBase<CustomGravity>, public engine::IPhysicsStep {
  public:
    engine::Ref<engine::Rigidbody> Rigidbody;
    float gravityScale = 1.0f;
    float globalGravity = -9.81f;

    void awake() override;
    void start() override;
    void fixed_update() override;
    void visit_refs(engine::RefVisitor& visitor) override { visitor(Rigidbody); }
};
