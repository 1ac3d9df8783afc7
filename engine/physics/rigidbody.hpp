#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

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

    void awake() override;

  private:
    bool is_kinematic_ = false;
    bool use_gravity_ = true;
};

}  // namespace engine
