/*
 * Passes pose reads and writes straight to the object's transform, and keeps pushes as sums:
 * forces in accumulated_force_, impulses in velocity_. Explosions are reduced to a single push
 * through add_force().
 */
#include "engine/physics/rigidbody.hpp"

#include <glm/geometric.hpp>

#include "engine/physics/physics_scene.hpp"
#include "engine/scene/world.hpp"

namespace engine {

Vec3 Rigidbody::position() const {
    return transform().position();
}
Quat Rigidbody::rotation() const {
    return transform().rotation();
}
void Rigidbody::awake() {
    world().system<PhysicsScene>().add_body(*this);
}

void Rigidbody::move_position(const Vec3& position) {
    transform().set_position(position);
}
void Rigidbody::move_rotation(const Quat& rotation) {
    transform().set_rotation(rotation);
}

void Rigidbody::add_force(const Vec3& force, ForceMode mode) {
    if (mode == ForceMode::Force) {
        accumulated_force_ += force;
    } else {
        // The mass starts at 1 and its setter ignores values that are not positive, so this never
        // divides by zero.
        velocity_ += force / mass_;
    }
}

void Rigidbody::add_explosion_force(float force, const Vec3& position, float radius,
                                    float upwards_modifier, ForceMode mode) {
    const Vec3 body = this->position();
    const float distance = glm::length(body - position);
    if (radius > 0.0f && distance >= radius) {
        return;
    }
    // Force 10 at distance 3 with radius 4 gives 10 * (1 - 0.75) = 2.5.
    const float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;
    const Vec3 away = body - (position - Vec3(0.0f, upwards_modifier, 0.0f));
    const float length = glm::length(away);
    // A body at the lowered centre has no direction to be pushed in.
    if (length <= 0.00001f) {
        return;
    }
    add_force(away / length * strength, mode);
}

}  // namespace engine
