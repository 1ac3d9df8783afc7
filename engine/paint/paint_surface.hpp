#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Where a paint surface lies in its object's local space: a rectangle of `size` local units
// centred on `center`, spanning `size.x` along `axis_u` and `size.y` along `axis_v`. The default
// is a 1 x 1 rectangle in the local x/z plane (normal +y, like a floor or a table top).
struct PaintSurfaceLayout {
    int width = 64;   // texels along axis_u
    int height = 64;  // texels along axis_v
    glm::vec2 size{1.0f, 1.0f};
    glm::vec3 center{0.0f};
    glm::vec3 axis_u{1.0f, 0.0f, 0.0f};
    glm::vec3 axis_v{0.0f, 0.0f, 1.0f};
};

// A grid of dirt over a rectangle, which the player wipes clean. Each texel holds its dirt as a
// byte (255 fully dirty, 0 clean); a texel is dirty while its dirt is above 0. The count of
// dirty texels is kept as an integer as texels change, so the share reported is exact however
// many strokes there have been.
class PaintSurface {
  public:
    explicit PaintSurface(const PaintSurfaceLayout& layout = {});

    // Wipes every texel whose centre lies within the sphere (local space): its dirt falls by
    // `strength` of full dirt (1 clears it in one pass, 0.5 in two; any strength above 0 wipes at
    // least a little). Only texels under the sphere's footprint are visited. Returns how many
    // texels became clean.
    std::size_t paint_sphere(glm::vec3 local_center, float radius, float strength = 1.0f);

    // Dirty texels over all texels: 1 when fully dirty, falling to 0 when clean.
    float unpainted_share() const;
    std::size_t dirty_count() const { return dirty_; }
    std::size_t texel_count() const { return dirt_.size(); }

    // Every texel fully dirty again.
    void reset();

    int width() const { return width_; }
    int height() const { return height_; }
    // False outside the grid.
    bool texel_dirty(int x, int y) const;
    // 0 clean .. 1 fully dirty; 0 outside the grid.
    float texel_dirt(int x, int y) const;
    // Row by row (x fastest), for upload as a mask texture.
    std::span<const std::uint8_t> texels() const { return dirt_; }

    // The local position of a texel's centre.
    glm::vec3 texel_center(int x, int y) const;

    // The rectangle in local space, its axes made orthonormal.
    glm::vec2 size() const { return size_; }
    glm::vec3 center() const { return center_; }
    glm::vec3 axis_u() const { return axis_u_; }
    glm::vec3 axis_v() const { return axis_v_; }

  private:
    int width_;
    int height_;
    glm::vec2 size_;
    glm::vec3 center_;
    glm::vec3 axis_u_;
    glm::vec3 axis_v_;
    glm::vec3 normal_;
    std::vector<std::uint8_t> dirt_;
    std::size_t dirty_ = 0;
};

}  // namespace engine
