/*
 * Checks the decision functions behind the success screen with plain values, without an app or a
 * world: stars and coins for a progress, the multiplier under the pointer, whether a token is
 * awarded, and where the player goes after the coins.
 */
#include <gtest/gtest.h>

#include "ui/succ_rules.hpp"

namespace {

TEST(SuccRules, StarsAndCoinsForTheProgressReached) {
    // Thresholds and rewards match by index, and the coins are those of the highest star reached,
    // not a sum: 0.85 passes 0.6 and 0.8, so it pays 20, not 10 + 20.
    const std::vector<float> thresholds{0.6f, 0.8f, 1.0f};
    const std::vector<int> normal{10, 20, 30};
    const std::vector<int> bonus{20, 40, 60};
    struct Case {
        float progress;
        const std::vector<int>* rewards;
        std::vector<bool> lit;
        int coins;
        bool allStars;
    };
    const Case cases[] = {
        {0.85f, &normal, {true, true, false}, 20, false},
        {1.0f, &normal, {true, true, true}, 30, true},
        // A level ended by a rewarded skip below the first threshold.
        {0.5f, &normal, {false, false, false}, 10, false},
        // A threshold equal to the progress counts as met.
        {0.6f, &normal, {true, false, false}, 10, false},
        {0.85f, &bonus, {true, true, false}, 40, false},
        {1.0f, &bonus, {true, true, true}, 60, true},
    };
    for (const Case& c : cases) {
        const SuccStars stars = EvaluateSuccStars(c.progress, thresholds, *c.rewards);
        EXPECT_EQ(stars.Lit, c.lit) << c.progress;
        EXPECT_EQ(stars.Coins, c.coins) << c.progress;
        EXPECT_EQ(stars.AllStars, c.allStars) << c.progress;
    }
    // Fewer rewards than stars: the last reward stands for the stars past it.
    EXPECT_EQ(EvaluateSuccStars(1.0f, thresholds, {10, 20}).Coins, 20);
    // A star index below zero takes the first reward.
    EXPECT_EQ(RewardForStar({10, 20}, -3), 10);
}

TEST(SuccRules, TheMultiplierOfEachPointerZone) {
    // Zones 0 to 2 pay the zone plus 2; -1, meaning no zone, gives 1 and so leaves the coins as
    // they are.
    EXPECT_EQ(RewardMultiplier(-1), 1);
    EXPECT_EQ(RewardMultiplier(0), 2);
    EXPECT_EQ(RewardMultiplier(1), 3);
    EXPECT_EQ(RewardMultiplier(2), 4);
    // The zones share the range 0 to 1 equally, 0.2 each for five. 0.79 falls in the fourth part,
    // zone 1, and 0.8 already starts the fifth, zone 0. At 1.0 and beyond the last part is kept
    // instead of reading past the list.
    const std::vector<int> zones{0, 1, 2, 1, 0};
    const std::pair<float, int> along[] = {{0.0f, 0},  {0.19f, 0}, {0.2f, 1}, {0.5f, 2},
                                           {0.79f, 1}, {0.8f, 0},  {1.0f, 0}, {1.5f, 0}};
    for (const auto& [t, zone] : along) {
        EXPECT_EQ(PointerZone(t, zones), zone) << t;
    }
    // An empty list gives -1, which RewardMultiplier turns into 1.
    EXPECT_EQ(PointerZone(0.5f, {}), -1);
}

TEST(SuccRules, TheTokenNeedsANormalLevelTheCapsuleShopAndItsLevel) {
    // The arguments are bonus level, capsule shop on, current level and first token level. The
    // first token level itself counts, and each false row breaks just one condition.
    EXPECT_TRUE(CanShowToken(false, true, 4, 4));
    EXPECT_TRUE(CanShowToken(false, true, 9, 4));
    EXPECT_FALSE(CanShowToken(false, true, 3, 4));
    EXPECT_FALSE(CanShowToken(false, false, 9, 4));
    EXPECT_FALSE(CanShowToken(true, true, 9, 4));
}

TEST(SuccRules, AfterTheCoinsTheGroceryShopOnlyWithAnOfferAfterLevelOne) {
    struct Case {
        bool bonus;
        int level;
        bool shopOn;
        bool offer;
        SuccRoute route;
    };
    // The first row meets every condition for the shop; each later row breaks one of them: the
    // level, the bonus flag, the switch and the offer.
    const Case cases[] = {
        {false, 2, true, true, SuccRoute::GroceryShop},
        {false, 1, true, true, SuccRoute::NextLevel},
        {true, 5, true, true, SuccRoute::NextLevel},
        {false, 5, false, true, SuccRoute::NextLevel},
        {false, 5, true, false, SuccRoute::NextLevel},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RouteAfterCoinFly(c.bonus, c.level, c.shopOn, c.offer), c.route)
            << c.bonus << " " << c.level << " " << c.shopOn << " " << c.offer;
    }
}

}  // namespace
