/*
 * Builds rays and planes with unit vectors, so that dot products along them read as distances, and
 * answers the plane's distance and crossing queries.
 */
#include "engine/physics/ray.hpp"

#include <cmath>

namespace engine {
namespace {

// A vector too short to divide by its length becomes zero.
glm::vec3 unit_or_zero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-12f ? v / length : glm::vec3(0.0f);
}

}  // namespace

Ray::Ray(const glm::vec3& from, const glm::vec3& towards)
    : origin(from), direction(unit_or_zero(towards)) {}

// The member normal is set before distance, so it already has unit length in the dot product.
Plane::Plane(const glm::vec3& in_normal, const glm::vec3& point)
    : normal(unit_or_zero(in_normal)), distance(-glm::dot(normal, point)) {}

Plane::Plane(const glm::vec3& in_normal, float in_distance)
    : normal(unit_or_zero(in_normal)), distance(in_distance) {}

Plane::Plane(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c)
    : Plane(glm::cross(b - a, c - a), a) {}

float Plane::signed_distance_to(const glm::vec3& point) const {
    return glm::dot(normal, point) + distance;
}

glm::vec3 Plane::closest_point(const glm::vec3& point) const {
    return point - normal * signed_distance_to(point);
}

bool Plane::raycast(const Ray& ray, float& enter) const {
    const float along = glm::dot(ray.direction, normal);
    if (std::abs(along) < 1e-7f) {
        enter = 0.0f;
        return false;
    }
    // For normal (0, 1, 0) and distance -2, a ray pointing straight down from height 5 gives -3 /
    // -1 = 3.
    enter = -signed_distance_to(ray.origin) / along;
    return enter >= 0.0f;
}

}  // namespace engine
