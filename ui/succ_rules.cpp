/*
 * Turns plain numbers into the success screen's decisions, such as stars and coins, the multiplier
 * and the route onward. The functions keep no state, so each result follows from its arguments
 * alone.
 */
#include "ui/succ_rules.hpp"

#include <algorithm>
#include <cmath>

int RewardForStar(const std::vector<int>& rewards, int star) {
    if (rewards.empty()) {
        return 0;
    }
    const int last = static_cast<int>(rewards.size()) - 1;
    return rewards[static_cast<std::size_t>(std::clamp(star, 0, last))];
}

SuccStars EvaluateSuccStars(float progress, const std::vector<float>& thresholds,
                            const std::vector<int>& rewards) {
    SuccStars result;
    result.Coins = RewardForStar(rewards, 0);
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        const bool met = thresholds[i] <= progress;
        result.Lit.push_back(met);
        if (met) {
            // Overwritten at each threshold met, so the last one counts: thresholds {0.3, 0.6,
            // 1.0}, rewards {10, 20, 30} and progress 0.7 give 20 coins.
            result.Coins = RewardForStar(rewards, static_cast<int>(i));
        } else {
            result.AllStars = false;
        }
    }
    return result;
}

int RewardMultiplier(int zoneIndex) {
    return zoneIndex >= 0 ? zoneIndex + 2 : 1;
}

int PointerZone(float t, const std::vector<int>& zones) {
    if (zones.empty()) {
        return -1;
    }
    const int count = static_cast<int>(zones.size());
    // At t = 1 the slot equals count, one past the end, and the min below brings it back to the
    // last zone.
    const int slot =
        static_cast<int>(std::floor(std::clamp(t, 0.0f, 1.0f) * static_cast<float>(count)));
    return zones[static_cast<std::size_t>(std::min(slot, count - 1))];
}

bool CanShowToken(bool bonusLevel, bool gashaponShop, int level, int tokenLevel) {
    return !bonusLevel && gashaponShop && level >= tokenLevel;
}

SuccRoute RouteAfterCoinFly(bool bonusLevel, int level, bool groceryShopOn, bool groceryHasOffer) {
    return !bonusLevel && level > 1 && groceryShopOn && groceryHasOffer ? SuccRoute::GroceryShop
                                                                        : SuccRoute::NextLevel;
}
