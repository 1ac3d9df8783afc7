#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

enum class ForceMode2D { Force, Impulse };

// A body of the flat world: its position is the x and y of its object's world position. It
// keeps the pushes it receives (there is no simulation to move it by them): a force adds to
// accumulated_force, an impulse changes velocity by impulse / mass.
class Rigidbody2D final : public ComponentBase<Rigidbody2D> {
  public:
    Vec2 position() const;

    float mass() const { return mass_; }
    void set_mass(float mass) { mass_ = mass > 0.0f ? mass : mass_; }
    Vec2 velocity() const { return velocity_; }
    Vec2 accumulated_force() const { return accumulated_force_; }
    void add_force(const Vec2& force, ForceMode2D mode = ForceMode2D::Force);

  private:
    float mass_ = 1.0f;
    Vec2 velocity_{0.0f};
    Vec2 accumulated_force_{0.0f};
};

}  // namespace engine
