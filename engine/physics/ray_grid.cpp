/*
 * Sorts boxes into grid cells so that a ray only has to look where it passes. build() sizes the
 * grid from the finite boxes and packs the cell lists into one array by counting, summing and
 * filling. candidates() offers the boxes in everywhere_ first, then walk() steps from cell to
 * cell, and offer() drops repeats by comparing query stamps. Queries read what the last build()
 * stored, so it has to run again when the boxes change.
 */
#include "engine/physics/ray_grid.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr int kMaxCellsPerAxis = 32;
// A box over more cells than this is offered to every ray instead.
constexpr std::int64_t kMaxCellsPerBox = 64;

// Keeps NaN and infinite boxes out of the grid's limits and out of the float-to-int casts in
// cell_range().
bool finite(const Bounds& box) {
    return std::isfinite(box.center.x) && std::isfinite(box.center.y) &&
           std::isfinite(box.center.z) && std::isfinite(box.extents.x) &&
           std::isfinite(box.extents.y) && std::isfinite(box.extents.z);
}

// The box grown by a margin well above the rounding of the walk and the box test.
Bounds widened(const Bounds& box, const glm::vec3& cell_size) {
    const glm::vec3 slack =
        1e-4f * (glm::abs(box.center) + box.extents + cell_size) + glm::vec3(1e-20f);
    return Bounds{box.center, box.extents + slack};
}

}  // namespace

// Fills in the cells the widened box covers, clamped to the grid, and returns false when there are
// too many: 4 x 4 x 4 is 64 and still fits, 5 x 4 x 4 is 80 and does not.
bool RayGrid::cell_range(const Bounds& box, int (&low)[3], int (&high)[3]) const {
    const Bounds wide = widened(box, cell_size_);
    const glm::vec3 lo = (wide.min() - origin_) / cell_size_;
    const glm::vec3 hi = (wide.max() - origin_) / cell_size_;
    std::int64_t cells = 1;
    for (int a = 0; a < 3; ++a) {
        low[a] = std::clamp(static_cast<int>(std::floor(lo[a])), 0, dims_[a] - 1);
        high[a] = std::clamp(static_cast<int>(std::floor(hi[a])), 0, dims_[a] - 1);
        cells *= high[a] - low[a] + 1;
    }
    return cells <= kMaxCellsPerBox;
}

// Cells run along x, then y, then z: in a 4 x 3 x 2 grid, cell (1, 2, 1) is (1 * 3 + 2) * 4 + 1 =
// 21.
std::size_t RayGrid::cell_index(int x, int y, int z) const {
    return (static_cast<std::size_t>(z) * static_cast<std::size_t>(dims_[1]) +
            static_cast<std::size_t>(y)) *
               static_cast<std::size_t>(dims_[0]) +
           static_cast<std::size_t>(x);
}

void RayGrid::build(const std::vector<Bounds>& boxes) {
    everywhere_.clear();
    entries_.clear();
    offered_in_.assign(boxes.size(), 0);
    query_ = 0;
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    std::size_t finite_count = 0;
    for (const Bounds& box : boxes) {
        if (finite(box)) {
            lo = glm::min(lo, box.min());
            hi = glm::max(hi, box.max());
            ++finite_count;
        }
    }
    if (finite_count == 0) {
        // Zero dimensions make candidates() skip the walk, so the boxes are offered through
        // everywhere_ alone.
        dims_[0] = dims_[1] = dims_[2] = 0;
        starts_.assign(1, 0);
        for (std::uint32_t i = 0; i < boxes.size(); ++i) {
            everywhere_.push_back(i);
        }
        return;
    }
    // About one box a cell along the scene's longer axes; a flat scene is one cell thick.
    const glm::vec3 extent = hi - lo;
    const float longest = std::max({extent.x, extent.y, extent.z});
    // With 20 finite boxes the cube root is about 2.7, so 3 cells an axis. Over a scene of 12 x 2
    // x 6 the cut-off is 12 / 3 = 4, which leaves y one cell thick: a 3 x 1 x 3 grid.
    const int per_axis =
        std::clamp(static_cast<int>(std::ceil(std::cbrt(static_cast<double>(finite_count)))), 1,
                   kMaxCellsPerAxis);
    for (int a = 0; a < 3; ++a) {
        dims_[a] =
            longest > 0.0f && extent[a] > longest / static_cast<float>(per_axis) ? per_axis : 1;
        // The floor keeps divisions by the cell size defined on an axis where the boxes have no
        // extent.
        cell_size_[a] = std::max(extent[a] / static_cast<float>(dims_[a]), 1e-6f);
    }
    origin_ = lo;

    // Count each cell's boxes, then fill the cells in, boxes in index order.
    const std::size_t cell_count = static_cast<std::size_t>(dims_[0]) *
                                   static_cast<std::size_t>(dims_[1]) *
                                   static_cast<std::size_t>(dims_[2]);
    starts_.assign(cell_count + 1, 0);
    // Counting and filling share this visitor, so both passes see the same cells and no list
    // outgrows its counted space.
    auto for_each_cell = [&](auto&& visit) {
        for (std::uint32_t i = 0; i < boxes.size(); ++i) {
            int low[3];
            int high[3];
            if (!finite(boxes[i]) || !cell_range(boxes[i], low, high)) {
                continue;
            }
            for (int z = low[2]; z <= high[2]; ++z) {
                for (int y = low[1]; y <= high[1]; ++y) {
                    for (int x = low[0]; x <= high[0]; ++x) {
                        visit(cell_index(x, y, z), i);
                    }
                }
            }
        }
    };
    // Counts are stored one slot late so that the running sum turns them into start offsets:
    // counts 2, 0, 3 become 0, 2, 2, 5.
    for_each_cell([&](std::size_t cell, std::uint32_t /*box*/) { ++starts_[cell + 1]; });
    for (std::size_t k = 0; k < cell_count; ++k) {
        starts_[k + 1] += starts_[k];
    }
    entries_.resize(starts_[cell_count]);
    std::vector<std::uint32_t> filled(starts_.begin(), starts_.end() - 1);
    for_each_cell([&](std::size_t cell, std::uint32_t box) { entries_[filled[cell]++] = box; });
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        int low[3];
        int high[3];
        if (!finite(boxes[i]) || !cell_range(boxes[i], low, high)) {
            everywhere_.push_back(i);
        }
    }
}

void RayGrid::walk(const Ray& ray, float max_distance, std::vector<std::uint32_t>& out) {
    // The part of the ray inside the grid (widened like the boxes).
    const glm::vec3 margin = 1e-3f * cell_size_ + 1e-4f * glm::abs(origin_);
    const glm::vec3 lo = origin_ - margin;
    const glm::vec3 hi = origin_ + cell_size_ * glm::vec3(dims_[0], dims_[1], dims_[2]) + margin;
    float enter = 0.0f;
    // No limit is no limit, as the exact test reads it.
    float leave = std::isnan(max_distance) ? std::numeric_limits<float>::infinity() : max_distance;
    for (int a = 0; a < 3; ++a) {
        const float o = ray.origin[a];
        const float d = ray.direction[a];
        // A ray that does not move on this axis never crosses its two faces: it lies between them
        // throughout or misses the grid.
        if (d == 0.0f) {
            if (!(o >= lo[a] && o <= hi[a])) {
                return;
            }
            continue;
        }
        float t_near = (lo[a] - o) / d;
        float t_far = (hi[a] - o) / d;
        if (t_near > t_far) {
            std::swap(t_near, t_far);
        }
        enter = std::max(enter, t_near);
        leave = std::min(leave, t_far);
    }
    // A negative max_distance also ends here, since enter is at least 0.
    if (!(enter <= leave)) {
        return;
    }
    const glm::vec3 start = ray.point_at(enter);
    int cell[3];
    int step[3];
    float next[3];    // the distance at which the walk crosses into the next cell on each axis
    float across[3];  // the distance a cell takes on each axis
    for (int a = 0; a < 3; ++a) {
        // Converting a non-finite float to int would be undefined.
        if (!std::isfinite(start[a])) {
            return;
        }
        cell[a] = std::clamp(static_cast<int>(std::floor((start[a] - origin_[a]) / cell_size_[a])),
                             0, dims_[a] - 1);
        const float d = ray.direction[a];
        step[a] = d > 0.0f ? 1 : (d < 0.0f ? -1 : 0);
        if (step[a] == 0) {
            next[a] = std::numeric_limits<float>::infinity();
            across[a] = next[a];
            continue;
        }
        // Moving up, the next wall is the cell's upper face, moving down its lower one: with
        // origin 0, cell size 2 and cell 1, that is 4 or 2.
        const float boundary =
            origin_[a] + static_cast<float>(cell[a] + (step[a] > 0 ? 1 : 0)) * cell_size_[a];
        next[a] = (boundary - ray.origin[a]) / d;
        across[a] = cell_size_[a] / std::abs(d);
    }
    while (true) {
        const std::size_t k = cell_index(cell[0], cell[1], cell[2]);
        for (std::uint32_t e = starts_[k]; e < starts_[k + 1]; ++e) {
            offer(entries_[e], out);
        }
        // The nearest wall is crossed first; on a tie the lower axis goes first and the other
        // crossing follows at the same distance.
        int axis = 0;
        if (next[1] < next[axis]) {
            axis = 1;
        }
        if (next[2] < next[axis]) {
            axis = 2;
        }
        // With a zero direction every crossing is at infinity, so the walk ends after its starting
        // cell.
        if (!std::isfinite(next[axis]) || next[axis] > leave) {
            return;
        }
        cell[axis] += step[axis];
        if (cell[axis] < 0 || cell[axis] >= dims_[axis]) {
            return;
        }
        next[axis] += across[axis];
    }
}

void RayGrid::offer(std::uint32_t box, std::vector<std::uint32_t>& out) {
    if (offered_in_[box] != query_) {
        offered_in_[box] = query_;
        out.push_back(box);
    }
}

void RayGrid::candidates(const Ray& ray, float max_distance, std::vector<std::uint32_t>& out) {
    out.clear();
    // When the counter wraps to 0, old stamps could match new queries, so they are cleared and
    // counting restarts at 1; 0 stands for not offered.
    if (++query_ == 0) {
        std::fill(offered_in_.begin(), offered_in_.end(), 0);
        query_ = 1;
    }
    for (const std::uint32_t box : everywhere_) {
        offer(box, out);
    }
    if (dims_[0] > 0) {
        walk(ray, max_distance, out);
    }
    // The walk meets boxes in ray order, so the ascending order has to be made here.
    std::sort(out.begin(), out.end());
}

}  // namespace engine
