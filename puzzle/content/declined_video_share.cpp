#include "puzzle/content/declined_video_share.hpp"

#include <algorithm>

namespace {

// Stars count items, not cells, so a player short of room places the smallest items first, and
// fills one open drawer before the next (the game opens one at a time), which keeps whole
// columns free for the taller items instead of leaving a thin layer over every drawer.
int PlacedSmallestFirstByDrawer(const std::vector<const BoxTemplateData*>& open,
                                std::vector<AutoplayBasket> baskets,
                                const PlacementTuning& tuning) {
    int placed = 0;
    for (const BoxTemplateData* drawer : open) {
        std::vector<BoxGridModel> grid = MakeAutoplayGrids({drawer}, tuning);
        const AutoplayReport report =
            AutoplayByStrokes(grid, baskets, true, BasketOrder::SmallestFirst);
        for (std::size_t b = 0; b < baskets.size(); ++b) {
            baskets[b].Count -= report.PlacedPerBasket[b];
        }
        placed += report.Placed;
    }
    return placed;
}

}  // namespace

double DeclinedVideoShare(const std::vector<const BoxTemplateData*>& drawers,
                          const std::vector<bool>& locked,
                          const std::vector<AutoplayBasket>& baskets,
                          const PlacementTuning& tuning) {
    int total = 0;
    for (const AutoplayBasket& basket : baskets) {
        total += basket.Count;
    }
    std::vector<const BoxTemplateData*> open;
    for (std::size_t i = 0; i < drawers.size(); ++i) {
        if (i >= locked.size() || !locked[i]) {
            open.push_back(drawers[i]);
        }
    }
    if (total <= 0) {
        return 1.0;
    }
    std::vector<BoxGridModel> grids = MakeAutoplayGrids(open, tuning);
    const int largest_first = AutoplayByStrokes(grids, baskets, true).Placed;
    const int smallest_first = PlacedSmallestFirstByDrawer(open, baskets, tuning);
    return static_cast<double>(std::max(largest_first, smallest_first)) /
           static_cast<double>(total);
}
