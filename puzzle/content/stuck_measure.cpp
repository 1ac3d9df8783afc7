#include "puzzle/content/stuck_measure.hpp"

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

namespace {

// Strokes in a row that place nothing although the item fits in the open drawer, after which
// the player looks for the gap and starts the next stroke on it.
constexpr int kPatience = 6;
// Points of a short zigzag, at most.
constexpr int kZigzagPoints = 5;

// A start column where an item of `size` fits on some layer, the first found.
std::optional<glm::ivec2> FitColumn(const BoxGridModel& grid, const ItemSizeData& size) {
    const PlacementStroke fresh(glm::vec2(0.0f));
    for (int z = 0; z + size.ZSize() <= grid.SizeZ(); ++z) {
        for (int x = 0; x + size.XSize() <= grid.SizeX(); ++x) {
            for (int y = 0; y + size.YSize() <= grid.SizeY(); ++y) {
                if (grid.CheckCanPlace(fresh, {x, y}, z, size).CanPlace) {
                    return glm::ivec2(x, y);
                }
            }
        }
    }
    return std::nullopt;
}

int Pick(engine::RandomGenerator& random, int a, int b) {
    return random.range(0, 2) == 0 ? a : b;
}

// The cells a stroke passes through, from its start cell: to one end of the start's row or
// column, or a zigzag a few cells long between the start's row and the one beside it.
std::vector<glm::ivec2> RandomStrokePath(const BoxGridModel& grid, glm::ivec2 start,
                                         engine::RandomGenerator& random) {
    const int last_x = grid.SizeX() - 1;
    const int last_y = grid.SizeY() - 1;
    switch (random.range(0, 3)) {
        case 0:
            return {start, {Pick(random, 0, last_x), start.y}};
        case 1:
            return {start, {start.x, Pick(random, 0, last_y)}};
        default: {
            int dx = Pick(random, -1, 1);
            if (start.x + dx < 0 || start.x + dx > last_x) {
                dx = -dx;
            }
            int other_y = start.y + Pick(random, -1, 1);
            if (other_y < 0 || other_y > last_y) {
                other_y = 2 * start.y - other_y;
            }
            other_y = std::clamp(other_y, 0, last_y);
            std::vector<glm::ivec2> path{start};
            const int points = random.range(3, kZigzagPoints + 1);
            for (int i = 1; i < points; ++i) {
                const glm::ivec2 next(start.x + i * dx, i % 2 == 1 ? other_y : start.y);
                if (next.x < 0 || next.x > last_x) {
                    break;
                }
                path.push_back(next);
            }
            return path;
        }
    }
}

// A view of the drawer that keeps every cell inside the screen: a cell as wide as the stroke
// step where the drawer fits so, narrower where it would not.
DrawerView FittedView(const BoxGridModel& grid) {
    const float fit = 0.9f * std::min(kAutoplayScreen.x / static_cast<float>(grid.SizeX()),
                                      kAutoplayScreen.y / static_cast<float>(grid.SizeY()));
    return DrawerView(grid, kAutoplayScreen / 2.0f, std::min(grid.StepLength(), fit));
}

}  // namespace

bool RandomPlayGetsStuck(std::vector<BoxGridModel>& grids,
                         const std::vector<AutoplayBasket>& baskets,
                         engine::RandomGenerator& random) {
    if (grids.empty()) {
        return false;
    }
    std::vector<DrawerView> views;
    views.reserve(grids.size());
    for (const BoxGridModel& grid : grids) {
        views.push_back(FittedView(grid));
    }
    std::vector<std::size_t> order(baskets.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    for (std::size_t i = order.size(); i > 1; --i) {
        std::swap(order[i - 1],
                  order[static_cast<std::size_t>(random.range(0, static_cast<int>(i)))]);
    }
    std::vector<PlacementRequest> requests;
    for (std::size_t b = 0; b < baskets.size(); ++b) {
        requests.push_back({baskets[b].ItemSize, static_cast<BasketId>(b), baskets[b].Count});
    }

    // The first basket, from `from` on in the random order (round the end), that has items
    // left and passes `wanted`.
    const auto next_basket = [&](std::size_t from,
                                 const auto& wanted) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < order.size(); ++i) {
            const std::size_t at = (from + i) % order.size();
            if (requests[order[at]].ItemsLeft > 0 && wanted(requests[order[at]])) {
                return at;
            }
        }
        return std::nullopt;
    };
    const auto fits_somewhere = [&](const PlacementRequest& request) {
        return std::any_of(grids.begin(), grids.end(), [&](const BoxGridModel& grid) {
            return FitColumn(grid, request.ItemSize).has_value();
        });
    };

    std::size_t cursor = 0;
    std::size_t open = static_cast<std::size_t>(random.range(0, static_cast<int>(grids.size())));
    int misses = 0;
    engine::Micros now = 0;
    const auto stroke = [&](const std::vector<glm::ivec2>& path, PlacementRequest& request) {
        const DrawerView& view = views[open];
        const auto hit = [&view](glm::vec2 p) { return view.HitLocal(p); };
        const auto ignore = [](const StrokeSample&) {};
        now += 1'000'000;
        const int before = request.ItemsLeft;
        PlacementStroke placement(view.ColumnCentre(path.front()));
        for (std::size_t i = 0; i < path.size(); ++i) {
            grids[open].PlaceObject(placement, view.ColumnCentre(path[i]), i == 0, request, now,
                                    hit, ignore);
        }
        return request.ItemsLeft < before;
    };

    for (;;) {
        const auto current = next_basket(cursor, [](const PlacementRequest&) { return true; });
        if (!current) {
            return false;
        }
        cursor = *current;
        PlacementRequest& request = requests[order[cursor]];
        const BoxGridModel& grid = grids[open];
        const glm::ivec2 start(random.range(0, grid.SizeX()), random.range(0, grid.SizeY()));
        if (stroke(RandomStrokePath(grid, start, random), request)) {
            misses = 0;
            continue;
        }
        if (const auto gap = FitColumn(grid, request.ItemSize)) {
            if (++misses >= kPatience) {
                stroke({*gap}, request);
                misses = 0;
            }
            continue;
        }
        misses = 0;
        std::vector<std::size_t> fitting;
        for (std::size_t g = 0; g < grids.size(); ++g) {
            if (FitColumn(grids[g], request.ItemSize)) {
                fitting.push_back(g);
            }
        }
        if (!fitting.empty()) {
            open = fitting[static_cast<std::size_t>(
                random.range(0, static_cast<int>(fitting.size())))];
            continue;
        }
        const auto other = next_basket(cursor, fits_somewhere);
        if (!other) {
            return true;
        }
        cursor = *other;
    }
}

StuckShare MeasureStuckShare(const std::vector<const BoxTemplateData*>& drawers,
                             const std::vector<AutoplayBasket>& baskets,
                             const PlacementTuning& tuning, int plays) {
    engine::RandomGenerator random(kStuckSeed);
    StuckShare share;
    for (int play = 0; play < plays; ++play) {
        std::vector<BoxGridModel> grids = MakeAutoplayGrids(drawers, tuning);
        share.Stuck += RandomPlayGetsStuck(grids, baskets, random) ? 1 : 0;
        ++share.Plays;
    }
    return share;
}
