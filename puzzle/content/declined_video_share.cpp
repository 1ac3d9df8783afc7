#include "puzzle/content/declined_video_share.hpp"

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
    const AutoplayReport report = AutoplayByStrokes(grids, baskets, true);
    return static_cast<double>(report.Placed) / static_cast<double>(total);
}
