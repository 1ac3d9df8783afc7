/*
 * Reads the flat position by dropping the world z, and adds pushes to force or velocity by their
 * mode.
 */
#include "engine/physics/rigidbody2d.hpp"

namespace engine {

Vec2 Rigidbody2D::position() const {
    const Vec3 world = transform().position();
    return {world.x, world.y};
}

void Rigidbody2D::add_force(const Vec2& force, ForceMode2D mode) {
    if (mode == ForceMode2D::Force) {
        accumulated_force_ += force;
    } else {
        velocity_ += force / mass_;
    }
}

}  // namespace engine
