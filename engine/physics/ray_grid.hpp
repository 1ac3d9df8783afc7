#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/bounds.hpp"
#include "engine/physics/ray.hpp"

namespace engine {

// A uniform grid over world boxes, for finding the boxes a ray may meet without looking at
// every one: each box is listed in the cells it overlaps (widened a little, so that rounding
// in the walk cannot lose a box the exact test would meet), and a ray walks the cells it
// crosses. Boxes that are not finite or cover many cells are listed apart and always offered.
class RayGrid {
  public:
    // Boxes are named by their index in `boxes`.
    void build(const std::vector<Bounds>& boxes);

    // The indices of the boxes the ray may meet within `max_distance`, ascending, each once.
    void candidates(const Ray& ray, float max_distance, std::vector<std::uint32_t>& out);

  private:
    bool cell_range(const Bounds& box, int (&low)[3], int (&high)[3]) const;
    std::size_t cell_index(int x, int y, int z) const;
    void offer(std::uint32_t box, std::vector<std::uint32_t>& out);
    // Offers the boxes of every cell the ray crosses within `max_distance`.
    void walk(const Ray& ray, float max_distance, std::vector<std::uint32_t>& out);

    glm::vec3 origin_{0.0f};
    glm::vec3 cell_size_{1.0f};
    int dims_[3] = {0, 0, 0};
    // The boxes of cell k are entries_[starts_[k] .. starts_[k + 1]).
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> entries_;
    std::vector<std::uint32_t> everywhere_;
    // Per box, the query that last offered it, so that a box in many cells is offered once.
    std::vector<std::uint32_t> offered_in_;
    std::uint32_t query_ = 0;
};

}  // namespace engine
