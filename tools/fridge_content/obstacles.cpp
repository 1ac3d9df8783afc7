#include "tools/fridge_content/obstacles.hpp"

#include <algorithm>
#include <numeric>
#include <optional>

#include "tools/fridge_content/volume.hpp"

namespace {

// Levels of the first group teach the plain game.
constexpr int kFirstObstacleLevel = 12;

// The drawers from the smallest up; the later of equals first, so that the first drawer stays
// plain where it can.
std::vector<std::size_t> SmallestFirst(const std::vector<glm::ivec3>& drawers) {
    std::vector<std::size_t> order(drawers.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return Volume(drawers[a]) < Volume(drawers[b]) ||
               (Volume(drawers[a]) == Volume(drawers[b]) && a > b);
    });
    return order;
}

// The smallest drawer a player may leave shut, of a level with more than one.
std::optional<std::size_t> LockableDrawer(const std::vector<glm::ivec3>& drawers,
                                          const std::function<bool(std::size_t)>& declinable) {
    if (drawers.size() < 2) {
        return std::nullopt;
    }
    for (const std::size_t i : SmallestFirst(drawers)) {
        if (declinable(i)) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<DrawerObstacle> ChooseObstacles(int number, const std::vector<glm::ivec3>& drawers,
                                            bool hasDoor,
                                            const std::function<bool(std::size_t)>& declinable) {
    std::vector<DrawerObstacle> obstacles(drawers.size());
    if (number < kFirstObstacleLevel || drawers.empty()) {
        return obstacles;
    }
    if (number % 4 == 0) {
        if (const auto locked = LockableDrawer(drawers, declinable)) {
            obstacles[*locked].Rewarded = true;
        }
    } else if (number % 4 == 2) {
        const auto padlocked = hasDoor ? LockableDrawer(drawers, declinable) : std::nullopt;
        if (padlocked) {
            obstacles[*padlocked] = {true, true};
        } else {
            obstacles[SmallestFirst(drawers).front()].Iced = true;
        }
    }
    return obstacles;
}
