#pragma once

#include <vector>

#include "engine/core/random.hpp"
#include "puzzle/content/stroke_autoplay.hpp"
#include "puzzle/grid/box_grid_model.hpp"

// How many random plays measure one basket layout, and the seed every layout's plays start
// from: the same content measures the same on every run, whichever levels come before it.
inline constexpr int kStuckPlays = 200;
inline constexpr int kStuckSeed = 2113;

// How many of a number of plays got stuck.
struct StuckShare {
    int Stuck = 0;
    int Plays = 0;

    // In percent; 0 without plays.
    double Percent() const { return Plays > 0 ? 100.0 * Stuck / Plays : 0.0; }
};

// One play as a person makes it who knows how items settle but has no plan for the level: the
// baskets in a random order, each stroked into the open drawer until it is empty. Each stroke
// starts where the item would rest lowest, against walls or filled cells (one such cell at
// random), and runs along the row or the column, either way, or in a short zigzag, over the
// cells as low as its start; all through the placement rule on a top-down view of the drawer
// that fits the screen. When the selected basket fits nowhere in the open drawer the player
// opens another drawer where it fits, and when it fits in no drawer the player selects the next
// basket that does. The play is stuck when items are left and none of them fits anywhere.
// True when it got stuck.
bool RandomPlayGetsStuck(std::vector<BoxGridModel>& grids,
                         const std::vector<AutoplayBasket>& baskets,
                         engine::RandomGenerator& random);

// `plays` random plays of one basket layout over fresh drawers, seeded by kStuckSeed.
StuckShare MeasureStuckShare(const std::vector<const BoxTemplateData*>& drawers,
                             const std::vector<AutoplayBasket>& baskets,
                             const PlacementTuning& tuning, int plays = kStuckPlays);
