/*
 * Answers point, ray and overlap questions for oriented boxes and spheres. A box's point queries
 * go through to_local(), which gives coordinates along its axes, where the box is a plain range of
 * plus or minus half_size; from_local() brings results back to the world. The Shape versions use
 * std::visit to reach the function for the concrete types. Shapes that just touch count as
 * overlapping, and a ray that starts inside a shape gives no entry.
 */
#include "engine/physics/shapes.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace engine {

// Plain dot products undo from_local() only while the axes are perpendicular and of unit length;
// contains() and closest_point() rely on that.
glm::vec3 OrientedBox::to_local(const glm::vec3& point) const {
    const glm::vec3 d = point - center;
    return glm::vec3(glm::dot(d, axes[0]), glm::dot(d, axes[1]), glm::dot(d, axes[2]));
}

glm::vec3 OrientedBox::from_local(const glm::vec3& local) const {
    return center + axes[0] * local.x + axes[1] * local.y + axes[2] * local.z;
}

bool OrientedBox::contains(const glm::vec3& point) const {
    return glm::all(glm::lessThanEqual(glm::abs(to_local(point)), half_size));
}

glm::vec3 OrientedBox::closest_point(const glm::vec3& point) const {
    return from_local(glm::clamp(to_local(point), -half_size, half_size));
}

// Each half edge adds its absolute world components: a box with half size 1 turned 45 degrees
// about z reaches 0.707 + 0.707 = 1.414 along x.
Bounds OrientedBox::bounds() const {
    glm::vec3 extents(0.0f);
    for (int i = 0; i < 3; ++i) {
        extents += glm::abs(axes[i]) * half_size[i];
    }
    return Bounds{center, extents};
}

bool Sphere::contains(const glm::vec3& point) const {
    const glm::vec3 d = point - center;
    return glm::dot(d, d) <= radius * radius;
}

glm::vec3 Sphere::closest_point(const glm::vec3& point) const {
    const glm::vec3 d = point - center;
    const float length = glm::length(d);
    if (length <= radius) {
        return point;
    }
    return center + d * (radius / length);
}

Bounds Sphere::bounds() const {
    return Bounds{center, glm::vec3(radius)};
}

std::optional<RayEntry> ray_entry(const Ray& ray, const OrientedBox& box) {
    // Slabs in the box's frame: the ray enters the box at the latest of the three entries.
    const glm::vec3 origin = box.to_local(ray.origin);
    const glm::vec3 direction(glm::dot(ray.direction, box.axes[0]),
                              glm::dot(ray.direction, box.axes[1]),
                              glm::dot(ray.direction, box.axes[2]));
    // Only a strictly inside origin is turned away; one exactly on a face goes on and can enter at
    // distance 0.
    if (glm::all(glm::lessThan(glm::abs(origin), box.half_size))) {
        return std::nullopt;
    }
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int enter_axis = -1;
    for (int i = 0; i < 3; ++i) {
        const float h = box.half_size[i];
        // The ray runs parallel to this pair of faces: outside them it can never enter, between
        // them the axis sets no limit.
        if (std::abs(direction[i]) < 1e-9f) {
            if (std::abs(origin[i]) > h) {
                return std::nullopt;
            }
            continue;
        }
        float t_near = (-h - origin[i]) / direction[i];
        float t_far = (h - origin[i]) / direction[i];
        if (t_near > t_far) {
            std::swap(t_near, t_far);
        }
        // The axis of the latest entry is kept because it gives the normal. Entering x at 2 and y
        // at 3, with exits at 6 and 5, the ray is inside from 3 to 5 and meets a y face.
        if (t_near > enter) {
            enter = t_near;
            enter_axis = i;
        }
        leave = std::min(leave, t_far);
        if (enter > leave) {
            return std::nullopt;
        }
    }
    // A zero direction leaves enter_axis at -1; a negative entry lies behind the origin.
    if (enter_axis < 0 || enter < 0.0f) {
        return std::nullopt;
    }
    const float sign = direction[enter_axis] > 0.0f ? -1.0f : 1.0f;
    return RayEntry{enter, box.axes[enter_axis] * sign};
}

std::optional<RayEntry> ray_entry(const Ray& ray, const Sphere& sphere) {
    const glm::vec3 to_origin = ray.origin - sphere.center;
    const float c = glm::dot(to_origin, to_origin) - sphere.radius * sphere.radius;
    if (c < 0.0f || glm::dot(ray.direction, ray.direction) < 0.5f) {
        return std::nullopt;  // starts inside, or no direction
    }
    // The distance t solves t * t + 2 * b * t + c = 0, which holds for a unit direction. From 5
    // away, aimed at the centre of a sphere of radius 2: b = -5, c = 21, the discriminant is 4 and
    // the distance 5 - 2 = 3.
    const float b = glm::dot(to_origin, ray.direction);
    const float discriminant = b * b - c;
    // A positive b means the ray heads away from the centre, so from outside it cannot meet the
    // sphere.
    if (b > 0.0f || discriminant < 0.0f) {
        return std::nullopt;
    }
    const float distance = -b - std::sqrt(discriminant);
    const glm::vec3 point = ray.point_at(distance);
    const glm::vec3 outward = point - sphere.center;
    const float length = glm::length(outward);
    return RayEntry{distance, length > 0.0f ? outward / length : -ray.direction};
}

std::optional<RayEntry> ray_entry(const Ray& ray, const Shape& shape) {
    return std::visit([&](const auto& s) { return ray_entry(ray, s); }, shape);
}

bool overlaps(const OrientedBox& a, const OrientedBox& b) {
    // The separating-axis test of two boxes: the 3 + 3 face normals and the 9 edge cross
    // products. r[i][j] = a.axis i . b.axis j; the small term keeps near-parallel edges, whose
    // cross product is almost zero, from reporting a false gap.
    constexpr float kParallel = 1e-6f;
    float r[3][3];
    float abs_r[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            abs_r[i][j] = std::abs(r[i][j]) + kParallel;
        }
    }
    const glm::vec3 d = b.center - a.center;
    const glm::vec3 t(glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2]));
    const glm::vec3& ha = a.half_size;
    const glm::vec3& hb = b.half_size;

    for (int i = 0; i < 3; ++i) {
        const float ra = ha[i];
        // The reach of b along a's axis i. With aligned axes and half sizes of 1, ra + rb is just
        // over 2, so centres 2 apart still touch and 3 apart are separate.
        const float rb = hb[0] * abs_r[i][0] + hb[1] * abs_r[i][1] + hb[2] * abs_r[i][2];
        if (std::abs(t[i]) > ra + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ha[0] * abs_r[0][j] + ha[1] * abs_r[1][j] + ha[2] * abs_r[2][j];
        const float rb = hb[j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tj) > ra + rb) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // The axis here is the cross product of a's axis i and b's axis j. It is perpendicular
            // to both, so each box's reach comes from its other two axes.
            const float ra = ha[i1] * abs_r[i2][j] + ha[i2] * abs_r[i1][j];
            const float rb = hb[j1] * abs_r[i][j2] + hb[j2] * abs_r[i][j1];
            const float tij = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(tij) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

// The box point nearest the sphere's centre decides; a centre inside the box is its own nearest
// point, so the distance is 0.
bool overlaps(const Sphere& a, const OrientedBox& b) {
    const glm::vec3 d = b.closest_point(a.center) - a.center;
    return glm::dot(d, d) <= a.radius * a.radius;
}

bool overlaps(const Sphere& a, const Sphere& b) {
    const glm::vec3 d = b.center - a.center;
    const float reach = a.radius + b.radius;
    return glm::dot(d, d) <= reach * reach;
}

bool overlaps(const Shape& a, const Shape& b) {
    return std::visit(
        [](const auto& x, const auto& y) -> bool {
            using X = std::decay_t<decltype(x)>;
            using Y = std::decay_t<decltype(y)>;
            // The mixed test takes the sphere first, so a box and sphere pair is swapped; overlap
            // does not depend on the order.
            if constexpr (std::is_same_v<X, OrientedBox> && std::is_same_v<Y, Sphere>) {
                return overlaps(y, x);
            } else {
                return overlaps(x, y);
            }
        },
        a, b);
}

glm::vec3 closest_point(const Shape& shape, const glm::vec3& point) {
    return std::visit([&](const auto& s) { return s.closest_point(point); }, shape);
}

Bounds bounds_of(const Shape& shape) {
    return std::visit([](const auto& s) { return s.bounds(); }, shape);
}

}  // namespace engine
