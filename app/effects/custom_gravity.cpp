/*
 * Registers for physics steps in awake and turns the body's own gravity off in start, so that the
 * force from fixed_update replaces it.
 */
#include "app/effects/custom_gravity.hpp"

#include "engine/scene/world.hpp"

void CustomGravity::awake() {
    world().system<engine::PhysicsSteps>().add(*this);
}

void CustomGravity::start() {
    if (engine::Rigidbody* body = Rigidbody.get()) {
        body->set_use_gravity(false);
    }
}

void CustomGravity::fixed_update() {
    if (engine::Rigidbody* body = Rigidbody.get()) {
        // An acceleration: the same for every mass.
        const engine::Vec3 acceleration =
            engine::Vec3(0.0f, 1.0f, 0.0f) * (globalGravity * gravityScale);
        // With the defaults, a mass of 2 gets a force of -19.62.
        body->add_force(acceleration * body->mass());
    }
}
