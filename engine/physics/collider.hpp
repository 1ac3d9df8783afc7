#pragma once

#include <cstdint>

#include "engine/physics/bounds.hpp"
#include "engine/physics/ray.hpp"
#include "engine/physics/shapes.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

class Rigidbody;

// A shape that rays and trigger tests can meet, placed by its object's transform. Only enabled
// colliders on active objects take part. A trigger is met by queries (unless they ask to skip
// triggers) and reports overlaps through on_trigger_enter / on_trigger_exit.
//
// Colliders take part once their awake hook has run; a subclass that overrides awake must call
// Collider::awake.
class Collider : public Component {
  public:
    Collider();
    Collider(const Collider& other);

    bool is_trigger() const { return is_trigger_; }
    void set_is_trigger(bool trigger) {
        if (trigger != is_trigger_) {
            is_trigger_ = trigger;
            ++field_epoch_;
        }
    }

    // The body on this object or the nearest ancestor that has one; it carries this collider.
    Rigidbody* attached_body() const;

    // The shape where the object stands now, in world space.
    virtual Shape world_shape() const = 0;
    // The same, kept from the last call while neither the collider nor its object's world
    // pose has changed since.
    const Shape& cached_world_shape() const;
    // The world axis-aligned box around the shape.
    Bounds bounds() const;
    // The same, kept as the shape is.
    const Bounds& cached_bounds() const;
    // Grows each time the kept shape is computed again.
    std::uint64_t shape_stamp() const { return shape_cache_.stamp; }
    // The point of the collider (surface or inside) nearest to `point`: `point` itself when it
    // is inside.
    Vec3 closest_point(const Vec3& point) const;
    // Where the ray goes into this collider within `max_distance`, whatever its layer, trigger
    // flag or enabled state. A ray that starts inside the collider does not meet it.
    bool raycast(const Ray& ray, float max_distance, RaycastHit& hit);

    // Grows with every collider made (copies included), so it orders colliders by creation.
    std::uint64_t creation_index() const { return creation_index_; }
    // Active object, enabled, not being destroyed.
    bool takes_part() const;
    // Grows whenever any collider's own fields change: its shape or its trigger flag.
    static std::uint64_t field_epoch() { return field_epoch_; }

    void awake() override;

  protected:
    // Called by a setter of the shape's own fields (centre, size, radius).
    void shape_changed() {
        shape_cache_.valid = false;
        ++field_epoch_;
    }

  private:
    struct ShapeCache {
        bool valid = false;
        std::uint64_t stamp = 0;
        std::uint64_t pose_serial = 0;  // of the transform, when the shape was computed
        Shape shape;
        Bounds bounds;
    };
    void refresh_shape_cache() const;

    bool is_trigger_ = false;
    std::uint64_t creation_index_;
    mutable ShapeCache shape_cache_;
    static inline std::uint64_t field_epoch_ = 0;
};

// A box given in the object's local space, so the world box turns and scales with the object.
// Under a non-uniformly scaled parent that is rotated the world shape is a slanted box; it is
// taken as the box along the transform's scaled axes.
class BoxCollider final : public ComponentBase<BoxCollider, Collider> {
  public:
    BoxCollider() = default;
    explicit BoxCollider(const Vec3& size, const Vec3& center = Vec3(0.0f))
        : center_(center), size_(size) {}

    const Vec3& center() const { return center_; }
    void set_center(const Vec3& center) {
        center_ = center;
        shape_changed();
    }
    const Vec3& size() const { return size_; }
    void set_size(const Vec3& size) {
        size_ = size;
        shape_changed();
    }

    Shape world_shape() const override { return world_box(); }
    OrientedBox world_box() const;

  private:
    Vec3 center_{0.0f};
    Vec3 size_{1.0f};
};

// A ball around a local centre. The radius scales with the largest axis of the object's
// world scale, so the shape stays round.
class SphereCollider final : public ComponentBase<SphereCollider, Collider> {
  public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vec3& center = Vec3(0.0f))
        : center_(center), radius_(radius) {}

    const Vec3& center() const { return center_; }
    void set_center(const Vec3& center) {
        center_ = center;
        shape_changed();
    }
    float radius() const { return radius_; }
    void set_radius(float radius) {
        radius_ = radius;
        shape_changed();
    }

    Shape world_shape() const override { return world_sphere(); }
    Sphere world_sphere() const;

  private:
    Vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace engine
