#pragma once

#include <array>
#include <cstddef>

#include "engine/paint/paint_surface.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

// A paint surface laid on its object: the dirt the player wipes, in the object's local space,
// drawn by the renderer as a film of `color` whose opacity is each texel's dirt.
class PaintableSurface final : public ComponentBase<PaintableSurface> {
  public:
    explicit PaintableSurface(const PaintSurfaceLayout& layout = {},
                              const Vec4& color = {0.45f, 0.33f, 0.18f, 0.95f})
        : surface_(layout), color_(color) {}

    PaintSurface& surface() { return surface_; }
    const PaintSurface& surface() const { return surface_; }
    const Vec4& color() const { return color_; }
    void set_color(const Vec4& color) { color_ = color; }

    // Wipes with a ball given in world space (its radius measured along the object's largest
    // scale); returns how many texels became clean.
    std::size_t paint_sphere(const Vec3& world_center, float world_radius, float strength);

    // The rectangle's corners in world space: (-u,-v), (+u,-v), (+u,+v), (-u,+v).
    std::array<Vec3, 4> world_corners() const;

  private:
    PaintSurface surface_;
    Vec4 color_;
};

}  // namespace engine
