#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// A half line: an origin and a unit direction. The constructor normalises the direction (a
// zero direction stays zero and hits nothing).
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const glm::vec3& from, const glm::vec3& towards);

    glm::vec3 point_at(float distance) const { return origin + direction * distance; }
};

// Where a ray met a collider: the point on its surface, the outward surface normal there and
// the distance from the ray's origin.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

// The plane of the points p with dot(normal, p) + distance == 0; `normal` has unit length.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    Plane(const glm::vec3& in_normal, const glm::vec3& point);
    Plane(const glm::vec3& in_normal, float in_distance);
    // Through three points, with the normal along cross(b - a, c - a).
    Plane(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);

    // Positive on the side the normal points to.
    float signed_distance_to(const glm::vec3& point) const;
    bool side(const glm::vec3& point) const { return signed_distance_to(point) > 0.0f; }
    bool same_side(const glm::vec3& a, const glm::vec3& b) const { return side(a) == side(b); }
    glm::vec3 closest_point(const glm::vec3& point) const;
    Plane flipped() const { return Plane(-normal, -distance); }

    // Where `ray` crosses the plane: true with `enter` the distance along the ray. A ray
    // parallel to the plane gives false with enter 0; a plane behind the origin gives false
    // with enter the (negative) distance back along the ray. An origin on the plane hits at 0.
    bool raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
