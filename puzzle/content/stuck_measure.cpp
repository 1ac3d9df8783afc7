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

// The layer an item touched onto a column would rest on at the least: its lowest free cell, or
// the drawer's height when the column is full.
int LowestFreeLayer(const BoxGridModel& grid, glm::ivec2 column) {
    for (int z = 0; z < grid.SizeZ(); ++z) {
        if (!grid.Cell({column.x, column.y, z}).HasObject()) {
            return z;
        }
    }
    return grid.SizeZ();
}

// Where a player who has learned the game starts a stroke: on the lowest free layer there is
// room for the item on, against the most walls and filled cells of that layer, one of equals
// at random. Any cell when the item has room nowhere.
glm::ivec2 CarefulStart(const BoxGridModel& grid, const ItemSizeData& size,
                        engine::RandomGenerator& random) {
    constexpr glm::ivec2 kSides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::vector<glm::ivec2> best;
    int best_layer = grid.SizeZ();
    int best_contact = 0;
    for (int x = 0; x < grid.SizeX(); ++x) {
        for (int y = 0; y < grid.SizeY(); ++y) {
            const int z = LowestFreeLayer(grid, {x, y});
            if (z + size.ZSize() > grid.SizeZ() || z > best_layer) {
                continue;
            }
            int contact = 0;
            for (const glm::ivec2 side : kSides) {
                const glm::ivec3 cell(x + side.x, y + side.y, z);
                contact += !grid.Contains(cell) || grid.Cell(cell).HasObject() ? 1 : 0;
            }
            if (z < best_layer || contact > best_contact) {
                best.clear();
                best_layer = z;
                best_contact = contact;
            }
            if (contact == best_contact) {
                best.emplace_back(x, y);
            }
        }
    }
    if (best.empty()) {
        return {random.range(0, grid.SizeX()), random.range(0, grid.SizeY())};
    }
    return best[static_cast<std::size_t>(random.range(0, static_cast<int>(best.size())))];
}

// The cells a stroke passes through, from its start cell: along its row or its column, either
// way, or a zigzag a few cells long between its row and the one beside it; always over cells
// as low as the start, as a player strokes across a gap and not over what fills it.
std::vector<glm::ivec2> CarefulStrokePath(const BoxGridModel& grid, glm::ivec2 start,
                                          engine::RandomGenerator& random) {
    const int layer = LowestFreeLayer(grid, start);
    const auto level = [&](glm::ivec2 cell) {
        return cell.x >= 0 && cell.y >= 0 && cell.x < grid.SizeX() && cell.y < grid.SizeY() &&
               LowestFreeLayer(grid, cell) == layer;
    };
    // One of the two ways along `axis`, the other where the chosen one is blocked at once.
    const auto way = [&](glm::ivec2 axis) {
        const glm::ivec2 chosen = random.range(0, 2) == 0 ? axis : -axis;
        return level(start + chosen) ? chosen : -chosen;
    };
    const int shape = random.range(0, 3);
    if (shape < 2) {
        const glm::ivec2 step = way(shape == 0 ? glm::ivec2(1, 0) : glm::ivec2(0, 1));
        glm::ivec2 end = start;
        while (level(end + step)) {
            end += step;
        }
        return {start, end};
    }
    const int dx = way({1, 0}).x;
    const int dy = way({0, 1}).y;
    std::vector<glm::ivec2> path{start};
    const int points = random.range(3, kZigzagPoints + 1);
    for (int i = 1; i < points; ++i) {
        const glm::ivec2 next(start.x + i * dx, i % 2 == 1 ? start.y + dy : start.y);
        if (!level(next)) {
            break;
        }
        path.push_back(next);
    }
    return path;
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
        const glm::ivec2 start = CarefulStart(grid, request.ItemSize, random);
        if (stroke(CarefulStrokePath(grid, start, random), request)) {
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
