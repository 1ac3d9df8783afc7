/*
 * Sums the texels cleaned by one dab over the enabled paintable surfaces of the brush's world,
 * each wiped with strength times pressure.
 */
#include "engine/paint/sphere_brush.hpp"

#include "engine/paint/paintable_surface.hpp"
#include "engine/scene/world.hpp"

namespace engine {

std::size_t SphereBrush::paint(const Vec3& position, float pressure) {
    std::size_t cleaned = 0;
    for (PaintableSurface* surface : world().find_objects_of_type<PaintableSurface>()) {
        if (surface->enabled()) {
            cleaned += surface->paint_sphere(position, radius, strength * pressure);
        }
    }
    return cleaned;
}

}  // namespace engine
