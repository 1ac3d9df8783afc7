/*
 * Places colliders in world space and tests rays and points against them. A collider joins the
 * world's PhysicsScene in its awake hook. The box and sphere classes build their shape from the
 * transform; the base class keeps that shape with its bounds, and rebuilds both once the pose
 * serial differs or a setter has cleared the valid flag. Raycasts read the kept shape, while
 * bounds and closest_point compute it afresh.
 */
#include "engine/physics/collider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_scene.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

std::uint64_t next_creation_index() {
    static std::uint64_t next = 0;
    return next++;
}

}  // namespace

Transform* RaycastHit::transform() const {
    return collider != nullptr ? &collider->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider != nullptr ? collider->attached_body() : nullptr;
}

Collider::Collider() : creation_index_(next_creation_index()) {}

// A copy takes the trigger flag but a new index, and starts with an empty shape cache, so its
// first cached read computes the shape.
Collider::Collider(const Collider& other)
    : Component(other), is_trigger_(other.is_trigger_), creation_index_(next_creation_index()) {}

Rigidbody* Collider::attached_body() const {
    return game_object().get_component_in_parent<Rigidbody>();
}

bool Collider::takes_part() const {
    return !is_destroy_pending() && is_active_and_enabled();
}

void Collider::awake() {
    world().system<PhysicsScene>().add(*this);
}

Bounds Collider::bounds() const {
    return bounds_of(world_shape());
}

void Collider::refresh_shape_cache() const {
    // Every change of a world pose gives the node a new serial, so one compare tells whether
    // anything from this object up to the root has moved.
    const std::uint64_t pose_serial = transform().pose_serial();
    if (shape_cache_.valid && shape_cache_.pose_serial == pose_serial) {
        return;
    }
    shape_cache_.shape = world_shape();
    shape_cache_.bounds = bounds_of(shape_cache_.shape);
    shape_cache_.pose_serial = pose_serial;
    shape_cache_.valid = true;
    // Moves with every rebuild, even one that gives equal values; PhysicsScene compares stamps to
    // find changed colliders.
    ++shape_cache_.stamp;
}

const Shape& Collider::cached_world_shape() const {
    refresh_shape_cache();
    return shape_cache_.shape;
}

const Bounds& Collider::cached_bounds() const {
    refresh_shape_cache();
    return shape_cache_.bounds;
}

Vec3 Collider::closest_point(const Vec3& point) const {
    return engine::closest_point(world_shape(), point);
}

bool Collider::raycast(const Ray& ray, float max_distance, RaycastHit& hit) {
    const auto entry = ray_entry(ray, cached_world_shape());
    // A distance equal to max_distance still counts; on a miss `hit` is left untouched.
    if (!entry || entry->distance > max_distance) {
        return false;
    }
    hit.collider = this;
    hit.distance = entry->distance;
    hit.point = ray.point_at(entry->distance);
    hit.normal = entry->normal;
    return true;
}

OrientedBox BoxCollider::world_box() const {
    const Mat4 m = transform().local_to_world_matrix();
    const Vec3 columns[3] = {Vec3(m[0]), Vec3(m[1]), Vec3(m[2])};
    OrientedBox box;
    box.center = Vec3(m * Vec4(center_, 1.0f));
    const Vec3 lengths(glm::length(columns[0]), glm::length(columns[1]), glm::length(columns[2]));
    // A size of 2 along an axis whose column has length 3 gives a half size of 3; abs makes a
    // negative size act as a positive one.
    box.half_size = glm::abs(size_) * lengths * 0.5f;

    constexpr float kTiny = 1e-12f;
    // Takes out of the y column its part along x; the floor on the divisor keeps a zero-length x
    // column from dividing by zero.
    const Vec3 second = columns[1] - columns[0] * (glm::dot(columns[1], columns[0]) /
                                                   std::max(lengths.x * lengths.x, kTiny));
    if (lengths.x > kTiny && glm::length(second) > kTiny) {
        // The scaled axes, made orthogonal should a slanted parent have tilted them.
        box.axes[0] = columns[0] / lengths.x;
        box.axes[1] = glm::normalize(second);
        box.axes[2] = glm::cross(box.axes[0], box.axes[1]);
        // The cross product follows from x and y alone, so it is flipped when a mirroring scale
        // points the z column the other way.
        if (glm::dot(box.axes[2], columns[2]) < 0.0f) {
            box.axes[2] = -box.axes[2];
        }
    } else {
        // A box flattened to nothing along an axis keeps the object's rotation.
        const Quat rotation = transform().rotation();
        box.axes = {rotation * Vec3(1, 0, 0), rotation * Vec3(0, 1, 0), rotation * Vec3(0, 0, 1)};
    }
    return box;
}

Sphere SphereCollider::world_sphere() const {
    const Vec3 scale = glm::abs(transform().lossy_scale());
    // A radius of 0.5 under scale (1, 3, 2) becomes 1.5.
    return Sphere{transform().transform_point(center_),
                  std::abs(radius_) * std::max({scale.x, scale.y, scale.z})};
}

}  // namespace engine
