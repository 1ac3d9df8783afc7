#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box in world space: a centre and the half size along each axis.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    static Bounds from_min_max(const glm::vec3& min, const glm::vec3& max) {
        return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
    }

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }

    // Points on the faces are inside.
    bool contains(const glm::vec3& point) const {
        return glm::all(glm::lessThanEqual(glm::abs(point - center), extents));
    }
    // Boxes that only touch intersect.
    bool intersects(const Bounds& other) const {
        return glm::all(
            glm::lessThanEqual(glm::abs(other.center - center), extents + other.extents));
    }
    glm::vec3 closest_point(const glm::vec3& point) const {
        return glm::clamp(point, min(), max());
    }
    // Grows the box to take in `point`.
    void encapsulate(const glm::vec3& point) {
        *this = from_min_max(glm::min(min(), point), glm::max(max(), point));
    }
};

}  // namespace engine
