#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

// How a push reaches a body: a force acts over the next step; an impulse, a velocity change
// scaled by the mass, acts at once.
enum class ForceMode { Force, Impulse };

// A body that carries the colliders on its object and below it: their trigger overlaps are
// reported, and they move with it. There is no simulation: every body moves only where it is
// put, as a kinematic body does, whatever `is_kinematic` and `use_gravity` say (both are kept
// for the game's own use).
class Rigidbody final : public ComponentBase<Rigidbody> {
  public:
    bool is_kinematic() const { return is_kinematic_; }
    void set_is_kinematic(bool kinematic) { is_kinematic_ = kinematic; }
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool gravity) { use_gravity_ = gravity; }

    Vec3 position() const;
    Quat rotation() const;
    // Moves the body, and so its colliders, at once; trigger overlaps are checked against the
    // new pose at the end of the frame's late update.
    void move_position(const Vec3& position);
    void move_rotation(const Quat& rotation);

    // Pushes are received and kept (there is no simulation to move the body by them): a force
    // adds to accumulated_force, an impulse changes velocity by impulse / mass.
    float mass() const { return mass_; }
    void set_mass(float mass) { mass_ = mass > 0.0f ? mass : mass_; }
    Vec3 velocity() const { return velocity_; }
    Vec3 accumulated_force() const { return accumulated_force_; }
    void add_force(const Vec3& force, ForceMode mode = ForceMode::Force);
    // A push away from `position` that falls off linearly to nothing at `radius` (a radius of 0
    // reaches everywhere at full strength). A positive upwards modifier takes the centre that
    // far below `position` for the direction, so the body is also thrown up.
    void add_explosion_force(float force, const Vec3& position, float radius,
                             float upwards_modifier = 0.0f, ForceMode mode = ForceMode::Force);
    void awake() override;

  private:
    bool is_kinematic_ = false;
    bool use_gravity_ = true;
    float mass_ = 1.0f;
    Vec3 velocity_{0.0f};
    Vec3 accumulated_force_{0.0f};
};

}  // namespace engine
