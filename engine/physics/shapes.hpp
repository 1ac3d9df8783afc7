#pragma once

#include <array>
#include <optional>
#include <variant>

#include <glm/glm.hpp>

#include "engine/physics/bounds.hpp"
#include "engine/physics/ray.hpp"

namespace engine {

// A box in world space: its centre, three orthogonal unit axes and the half size along each.
struct OrientedBox {
    glm::vec3 center{0.0f};
    std::array<glm::vec3, 3> axes{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)};
    glm::vec3 half_size{0.5f};

    // `point` in the box's own frame: coordinates along the axes, from the centre.
    glm::vec3 to_local(const glm::vec3& point) const;
    glm::vec3 from_local(const glm::vec3& local) const;
    bool contains(const glm::vec3& point) const;
    glm::vec3 closest_point(const glm::vec3& point) const;
    Bounds bounds() const;
};

struct Sphere {
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    bool contains(const glm::vec3& point) const;
    glm::vec3 closest_point(const glm::vec3& point) const;
    Bounds bounds() const;
};

using Shape = std::variant<OrientedBox, Sphere>;

// Where a ray goes into a shape: the distance along the ray and the outward normal there.
// A ray that starts inside the shape does not go into it, so it has no entry.
struct RayEntry {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};

std::optional<RayEntry> ray_entry(const Ray& ray, const OrientedBox& box);
std::optional<RayEntry> ray_entry(const Ray& ray, const Sphere& sphere);
std::optional<RayEntry> ray_entry(const Ray& ray, const Shape& shape);

// Overlap tests; shapes that only touch overlap. Boxes use the separating-axis test on their
// oriented faces and edges, so two rotated boxes whose axis-aligned bounds meet but which do
// not themselves meet do not overlap.
bool overlaps(const OrientedBox& a, const OrientedBox& b);
bool overlaps(const Sphere& a, const OrientedBox& b);
bool overlaps(const Sphere& a, const Sphere& b);
bool overlaps(const Shape& a, const Shape& b);

glm::vec3 closest_point(const Shape& shape, const glm::vec3& point);
Bounds bounds_of(const Shape& shape);

}  // namespace engine
