/*
 * Carries a wipe from world space into the surface's local space, and the surface's rectangle out
 * to world space, both through the object's transform.
 */
#include "engine/paint/paintable_surface.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

std::size_t PaintableSurface::paint_sphere(const Vec3& world_center, float world_radius,
                                           float strength) {
    const Vec3 scale = glm::abs(transform().lossy_scale());
    const float largest = std::max({scale.x, scale.y, scale.z});
    // Written as a negation so that a NaN also returns 0; a zero scale would divide by zero below.
    if (!(largest > 0.0f)) {
        return 0;
    }
    // A world radius of 1 under scale (2, 1, 1) becomes 0.5 locally, which reaches only half a
    // world unit along y and z.
    return surface_.paint_sphere(transform().inverse_transform_point(world_center),
                                 world_radius / largest, strength);
}

std::array<Vec3, 4> PaintableSurface::world_corners() const {
    const Vec3 u = surface_.axis_u() * (surface_.size().x / 2.0f);
    const Vec3 v = surface_.axis_v() * (surface_.size().y / 2.0f);
    const Vec3 c = surface_.center();
    const Transform& t = transform();
    return {t.transform_point(c - u - v), t.transform_point(c + u - v),
            t.transform_point(c + u + v), t.transform_point(c - u + v)};
}

}  // namespace engine
