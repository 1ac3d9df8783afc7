/*
 * Holds a grid of dirt bytes over a rectangle in local space and wipes the texels that a sphere
 * touches. The constructor repairs a bad layout, builds orthonormal axes and fills the grid;
 * paint_sphere projects the sphere onto those axes, narrows the work to a block of texels and
 * tests each centre there. dirty_ equals the number of nonzero bytes at all times, so whatever
 * writes to dirt_ must keep it in step.
 */
#include "engine/paint/paint_surface.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/log.hpp"

namespace engine {
namespace {

constexpr std::uint8_t kFullDirt = 255;

// The coordinate along one axis of the centre of texel `i` of `count` over `extent` units.
float texel_coordinate(int i, int count, float extent) {
    // With 4 texels over 2 units the centres lie at -0.75, -0.25, 0.25 and 0.75.
    return ((static_cast<float>(i) + 0.5f) / static_cast<float>(count) - 0.5f) * extent;
}

struct IndexRange {
    int first;
    int last;  // inclusive; below first when empty
};

// The texels along one axis whose centres may lie in [lo, hi]: the inverse of
// texel_coordinate, widened by a texel each way against rounding (the exact test is made per
// texel), and clipped to the grid.
IndexRange texels_under(float lo, float hi, float extent, int count) {
    const auto index_of = [&](float coordinate) {
        return (coordinate / extent + 0.5f) * static_cast<float>(count) - 0.5f;
    };
    // For lo -0.3 and hi 0.3 over 2 units and 4 texels, the indices 0.9 and 2.1 widen to -1 and 4,
    // then clip to 0..3.
    const float first = std::floor(index_of(lo)) - 1.0f;
    const float last = std::ceil(index_of(hi)) + 1.0f;
    const auto top = static_cast<float>(count - 1);
    // Range checks and clipping are done in float, before the casts: converting a float beyond
    // int's range is undefined, and a huge radius could produce one.
    if (last < 0.0f || first > top) {
        return {0, -1};
    }
    return {static_cast<int>(std::max(first, 0.0f)), static_cast<int>(std::min(last, top))};
}

}  // namespace

PaintSurface::PaintSurface(const PaintSurfaceLayout& layout)
    : width_(std::max(layout.width, 0)),
      height_(std::max(layout.height, 0)),
      size_(layout.size),
      center_(layout.center) {
    // One bad dimension empties both, so width, height and the texel count agree.
    if (layout.width <= 0 || layout.height <= 0) {
        log::warning("PaintSurface: a grid needs at least one texel each way; it is empty");
        width_ = 0;
        height_ = 0;
    }
    // Written as a negated comparison so that NaN is caught as well.
    if (!(size_.x > 0.0f) || !(size_.y > 0.0f)) {
        log::warning("PaintSurface: the rectangle needs a positive size; using 1 x 1");
        size_ = {1.0f, 1.0f};
    }
    // Orthonormal axes: u as given, v made perpendicular to it.
    glm::vec3 u = layout.axis_u;
    glm::vec3 v = layout.axis_v;
    const float u_length = glm::length(u);
    // Subtracts from v its part along u: u (2,0,0) and v (1,0,1) give a factor of 2 / 4 = 0.5 and
    // leave (0,0,1). The length test avoids dividing by zero.
    glm::vec3 v_across = u_length > 0.0f ? v - u * (glm::dot(u, v) / (u_length * u_length)) : v;
    // Parallel axes leave almost nothing of v, and normalizing that would give a meaningless
    // direction.
    if (!(u_length > 1e-6f) || !(glm::length(v_across) > 1e-6f)) {
        log::warning("PaintSurface: the axes are degenerate; using local x and z");
        u = {1.0f, 0.0f, 0.0f};
        v_across = {0.0f, 0.0f, 1.0f};
    }
    axis_u_ = glm::normalize(u);
    axis_v_ = glm::normalize(v_across);
    // paint_sphere squares the distance along this normal, so which side it points to does not
    // affect wiping.
    normal_ = glm::cross(axis_u_, axis_v_);
    dirt_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    reset();
}

void PaintSurface::reset() {
    std::fill(dirt_.begin(), dirt_.end(), kFullDirt);
    dirty_ = dirt_.size();
}

float PaintSurface::unpainted_share() const {
    if (dirt_.empty()) {
        return 0.0f;
    }
    return static_cast<float>(static_cast<double>(dirty_) / static_cast<double>(dirt_.size()));
}

bool PaintSurface::texel_dirty(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return false;
    }
    return dirt_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x] > 0;
}

float PaintSurface::texel_dirt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0.0f;
    }
    const std::uint8_t dirt =
        dirt_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x];
    return static_cast<float>(dirt) / static_cast<float>(kFullDirt);
}

glm::vec3 PaintSurface::texel_center(int x, int y) const {
    return center_ + axis_u_ * texel_coordinate(x, width_, size_.x) +
           axis_v_ * texel_coordinate(y, height_, size_.y);
}

std::size_t PaintSurface::paint_sphere(glm::vec3 local_center, float radius, float strength) {
    if (dirt_.empty() || !(radius > 0.0f) || !(strength > 0.0f)) {
        return 0;
    }
    const glm::vec3 offset = local_center - center_;
    const float pu = glm::dot(offset, axis_u_);
    const float pv = glm::dot(offset, axis_v_);
    const float pn = glm::dot(offset, normal_);
    const float radius_squared = radius * radius;
    // The sphere cuts the plane in a disc: radius 5 at distance 3 leaves 25 - 9 = 16, a disc of
    // radius 4.
    const float disc_squared = radius_squared - pn * pn;
    if (!(disc_squared >= 0.0f)) {
        return 0;  // the sphere does not reach the plane (or a coordinate is not a number)
    }
    const float disc = std::sqrt(disc_squared);

    const IndexRange xs = texels_under(pu - disc, pu + disc, size_.x, width_);
    const IndexRange ys = texels_under(pv - disc, pv + disc, size_.y, height_);
    if (xs.first > xs.last || ys.first > ys.last) {
        return 0;  // the footprint misses the rectangle
    }
    // Dirt removed per pass, from 1 to 255. Strength 0.5 rounds 127.5 up to 128, so two passes
    // clear a full texel (255, 127, 0); strength 0.001 would round to 0 and is raised to 1.
    const auto amount = static_cast<int>(
        std::max(1.0f, std::round(std::min(strength, 1.0f) * static_cast<float>(kFullDirt))));
    std::size_t cleaned = 0;
    for (int y = ys.first; y <= ys.last; ++y) {
        const float dv = texel_coordinate(y, height_, size_.y) - pv;
        std::uint8_t* row = dirt_.data() + static_cast<std::size_t>(y) * width_;
        for (int x = xs.first; x <= xs.last; ++x) {
            const float du = texel_coordinate(x, width_, size_.x) - pu;
            // Skipping clean texels keeps the count right: each texel lowers dirty_ only on the
            // pass that brings it to 0.
            if (du * du + dv * dv > disc_squared || row[x] == 0) {
                continue;
            }
            // Computed as int, since a byte would wrap around below zero.
            const int left = row[x] - amount;
            row[x] = static_cast<std::uint8_t>(std::max(left, 0));
            if (row[x] == 0) {
                --dirty_;
                ++cleaned;
            }
        }
    }
    return cleaned;
}

}  // namespace engine
