#include "engine/physics/rigidbody.hpp"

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

}  // namespace engine
