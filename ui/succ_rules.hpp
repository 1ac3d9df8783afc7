#pragma once

#include <vector>

// The success screen's rules over plain values.

// The stars a won level lights and the coins they pay. Star i lights when its threshold is at
// most the progress reached; the coins are the reward of the last star lit, or of the first
// entry when none is lit. Reward indices are clamped to the array, which must not be empty.
struct SuccStars {
    std::vector<bool> Lit;
    int Coins = 0;
    bool AllStars = true;
};
SuccStars EvaluateSuccStars(float progress, const std::vector<float>& thresholds,
                            const std::vector<int>& rewards);

// The reward for reaching star `star` (clamped to the array's bounds); 0 for an empty array.
int RewardForStar(const std::vector<int>& rewards, int star);

// The coin multiplier of the pointer's zone: x(index + 2), x1 before any zone or for a
// negative one.
int RewardMultiplier(int zoneIndex);

// The zone under a pointer at `t` (0 at one end of its swing, 1 at the other), by a table of
// zone indices laid side by side in equal widths; -1 for an empty table.
int PointerZone(float t, const std::vector<int>& zones);

// Whether the screen may award a capsule token: not on a bonus level, with the capsule shop
// switched on, from its token level on.
bool CanShowToken(bool bonusLevel, bool gashaponShop, int level, int tokenLevel);

// Where the success screen goes when its coins have landed.
enum class SuccRoute { GroceryShop, NextLevel };
SuccRoute RouteAfterCoinFly(bool bonusLevel, int level, bool groceryShopOn, bool groceryHasOffer);
