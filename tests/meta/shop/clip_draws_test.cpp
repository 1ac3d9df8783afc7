/*
 * Checks the random clip draws: how many clips a reward or a bulk portion holds, which items a
 * pop-up offers, and how drawn clips are credited and saved. Ranges are tested by drawing under
 * many seeds, since a single draw proves little. The pop-up tests build a small catalogue, seed
 * the generators and then ask the shop for a draw, whose shape depends on the stored show count,
 * the clips held and how often each item was offered before. A draw advances those offer counters
 * but credits no clips; the caller does that with AddClipCount. Tests that need a clean start
 * empty the store before loading the shop.
 */
#include "meta/shop/clip_draws.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "framework/random/random_tools.hpp"
#include "meta/shop/shop_fixture.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;

// Two generators are in use and both must be set, or a draw could not be repeated from its seed.
// The second gets a different value, 7920 for seed 1, so the two do not start from the same
// number.
void Seed(int seed) {
    engine::Random::init_state(seed);
    RandomTools::Rand().init_state(seed * 7919 + 1);
}

// Fridge skins 1..count of the default theme, each needing 100 clips; 1 is FixedGiveSkin. A
// fridge skin 900 of another theme is never offered by the default theme's draws.
nlohmann::json DefaultThemeSkins(int count) {
    std::vector<nlohmann::json> items;
    for (int id = 1; id <= count; ++id) {
        items.push_back(ShopItemJson(id));
    }
    return {{"ShopBundles",
             {BundleJson(kDefaultTheme, items), BundleJson(kOtherTheme, {ShopItemJson(900)})}},
            {"FixedGiveSkin", 1}};
}

// Returns 0 for an item that is not in the draw, so a result of 0 means it was not offered.
int AmountOf(const ClipDraw& draw, int id) {
    for (const ClipAmount& entry : draw) {
        if (entry.Item->ID == id) {
            return entry.Count;
        }
    }
    return 0;
}

TEST(ClipDraws, RewardAmountsStayInTheirBandsAndReachBothEnds) {
    struct Band {
        int rewardTime;
        int low;
        int high;
    };
    // Counts outside the table fall back to its ends: -1 draws like 0, and 9 draws like 4.
    for (const Band band : {Band{-1, 50, 55}, Band{0, 50, 55}, Band{1, 19, 25}, Band{2, 9, 11},
                            Band{3, 2, 3}, Band{4, 1, 2}, Band{9, 1, 2}}) {
        std::set<int> seen;
        for (int seed = 1; seed <= 50; ++seed) {
            Seed(seed);
            for (int i = 0; i < 20; ++i) {
                seen.insert(ShopManager::GetRewardClipCount(band.rewardTime));
            }
        }
        EXPECT_EQ(*seen.begin(), band.low) << band.rewardTime;
        EXPECT_EQ(*seen.rbegin(), band.high) << band.rewardTime;
        // Seeing both ends is not enough. The number of distinct values shows that none between
        // them is skipped, for example 7 values for 19 to 25.
        EXPECT_EQ(static_cast<int>(seen.size()), band.high - band.low + 1) << band.rewardTime;
    }
}

TEST(ClipDraws, BulkPortionsFollowTheLackAndNeverExceedIt) {
    struct Band {
        int lack;
        int low;
        int high;
    };
    // The lacks sit on both sides of each change of band: 6 and 7, 10 and 11, 30 and 31. At 11 the
    // upper end is cut to the lack itself, while 30 leaves room for the full 12.
    for (const Band band :
         {Band{1, 1, 1}, Band{4, 1, 4}, Band{6, 1, 6}, Band{7, 3, 5}, Band{10, 3, 5},
          Band{11, 2, 11}, Band{30, 2, 12}, Band{31, 1, 5}, Band{100, 1, 5}}) {
        ShopItem item;
        item.MaxClipCount = 100;
        std::set<int> seen;
        for (int seed = 1; seed <= 50; ++seed) {
            Seed(seed);
            for (int i = 0; i < 20; ++i) {
                // The second argument is the number of clips held, so a lack of 30 is passed as 70
                // held.
                seen.insert(ShopManager::GetBuyClipCount(item, 100 - band.lack));
            }
        }
        EXPECT_EQ(*seen.begin(), band.low) << band.lack;
        EXPECT_EQ(*seen.rbegin(), band.high) << band.lack;
    }
}

TEST(ClipDraws, TheRewardTimeCycleTakesTimesInTurn) {
    struct Case {
        std::vector<int> rewardTimes;
        std::size_t room;
        std::vector<std::size_t> picks;
    };
    // Picks are indices into rewardTimes, not the times themselves. In the first case the opening
    // pass takes index 0, then 1 and 2 for time 1, then 4 and 5, which fills the room for five and
    // leaves out 3 and 6.
    const std::vector<Case> cases = {
        // Room for five beside the completed skin: two of time 1 on the first pass.
        {{0, 1, 1, 1, 2, 3, 5}, 5, {0, 1, 2, 4, 5}},
        // Later passes take one of time 1 each.
        {{1, 1, 1, 0, 0, 0}, 6, {3, 0, 1, 4, 2, 5}},
        // Both time-1 candidates come before the second time-0 one.
        {{0, 0, 1, 1}, 6, {0, 2, 3, 1}},
        {{7, 7, 2}, 6, {2, 0, 1}},
        {{0, 1, 2}, 2, {0, 1}},
        {{}, 6, {}},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(CyclePicksByRewardTime(c.rewardTimes, c.room), ElementsAreArray(c.picks))
            << ::testing::PrintToString(c.rewardTimes);
    }
}

TEST_F(ShopTest, TheFirstPopUpOffersTwelveItemsOfTheirFirstOffer) {
    for (int seed = 1; seed <= 20; ++seed) {
        // Must come before Load, because the model reads its counters from the store; left-over
        // counts would make this a later pop-up.
        host.store().delete_all();
        ShopManager& shop = Load(DefaultThemeSkins(20));
        Seed(seed);
        const ClipDraw draw = shop.GetClipRewads(kDefaultTheme);

        ASSERT_EQ(draw.size(), 12u);
        std::set<int> offered;
        for (const ClipAmount& entry : draw) {
            offered.insert(entry.Item->ID);
            EXPECT_GE(entry.Count, 50);
            EXPECT_LE(entry.Count, 55);
            EXPECT_EQ(shop.GetClipCount(entry.Item->ID), 0) << "a draw credits nothing";
        }
        EXPECT_EQ(offered.size(), 12u);
        EXPECT_FALSE(offered.contains(900));
        for (int id = 1; id <= 20; ++id) {
            // Being offered raises an item's reward time by one, whether or not its clips are ever
            // credited.
            EXPECT_EQ(shop.GetClipRewardTime(id), offered.contains(id) ? 1 : 0);
        }
        EXPECT_EQ(shop.ClipScreenShowCount.Value(), 1);
        EXPECT_EQ(host.store().get_int("Kelvadon_ClipScreenShowCount", 0), 1);
    }
}

TEST_F(ShopTest, TheSecondPopUpGivesTheFixedSkinAtMost44AndTheThirdCompletesIt) {
    struct Case {
        int held;
        int second;
    };
    // With 100 or 47 clips lacking, the second pop-up gives 44. With 44 or 20 lacking it gives
    // half, 22 or 10, and with one lacking it gives that one.
    for (const Case c : {Case{0, 44}, Case{53, 44}, Case{56, 22}, Case{80, 10}, Case{99, 1}}) {
        host.store().delete_all();
        ShopManager& shop = Load(DefaultThemeSkins(20));
        Seed(c.held + 1);
        // Called only to use up the first pop-up, so its result is dropped.
        shop.GetClipRewads(kDefaultTheme);
        // Adds the difference, so the skin holds exactly c.held clips whatever it had before.
        shop.AddClipCount(1, c.held - shop.GetClipCount(1));

        const ClipDraw second = shop.GetClipRewads(kDefaultTheme);
        ASSERT_FALSE(second.empty());
        EXPECT_EQ(second.front().Item->ID, 1);
        EXPECT_EQ(second.front().Count, c.second) << c.held;
        EXPECT_LE(second.size(), 6u);
        shop.AddClipCount(1, second.front().Count);

        // Only a skin that lacked a single clip is complete after the second.
        EXPECT_EQ(shop.IsUnlocked(1), c.held == 99);
        if (!shop.IsUnlocked(1)) {
            const ClipDraw third = shop.GetClipRewads(kDefaultTheme);
            EXPECT_EQ(third.front().Item->ID, 1);
            shop.AddClipCount(1, third.front().Count);
            // The third amount is all that is still lacking: 56 after 0 + 44, or 3 after 53 + 44.
            EXPECT_EQ(shop.GetClipCount(1), 100) << c.held;
        }
    }
}

TEST_F(ShopTest, LaterPopUpsPickByRewardTimeBesideTheFixedSkin) {
    // Candidates 2..8 have been offered 0, 1, 1, 1, 2, 3 and 5 times.
    const std::map<int, int> offeredBefore = {{2, 0}, {3, 1}, {4, 1}, {5, 1},
                                              {6, 2}, {7, 3}, {8, 5}};
    for (int seed = 1; seed <= 20; ++seed) {
        host.store().delete_all();
        ShopManager& shop = Load(DefaultThemeSkins(8));
        for (const auto& [id, times] : offeredBefore) {
            shop.AddClipRewardTime(id, times);
        }
        // Passes for a shop that has shown one pop-up, which skips the larger first draw and
        // brings in the fixed skin.
        shop.ClipScreenShowCount.SetValue(1);
        Seed(seed);
        const ClipDraw draw = shop.GetClipRewads(kDefaultTheme);

        ASSERT_EQ(draw.size(), 6u);
        EXPECT_EQ(draw.front().Item->ID, 1);
        std::vector<int> times;
        // Starts at 1 because the fixed skin takes the front place and has no entry in
        // offeredBefore.
        for (std::size_t i = 1; i < draw.size(); ++i) {
            times.push_back(offeredBefore.at(draw[i].Item->ID));
        }
        // Which two of the three skins offered once are picked varies with the seed, so times are
        // compared instead of ids. The five places run out before the skin offered five times.
        EXPECT_THAT(times, ElementsAre(0, 1, 1, 2, 3));
        EXPECT_EQ(shop.ClipScreenShowCount.Value(), 2);
    }
}

TEST_F(ShopTest, WithTheFixedSkinUnlockedLaterPopUpsHoldOnlyCyclePicks) {
    ShopManager& shop = Load(DefaultThemeSkins(20));
    shop.AddClipCount(1, 100);
    shop.ClipScreenShowCount.SetValue(3);
    Seed(5);
    const ClipDraw draw = shop.GetClipRewads(kDefaultTheme);
    EXPECT_EQ(draw.size(), 6u);
    // All six places go to other skins; the place of the completed one is not left empty.
    EXPECT_EQ(AmountOf(draw, 1), 0);
}

TEST_F(ShopTest, RewardAmountsAreCutToWhatTheItemLacks) {
    ShopManager& shop = Load(DefaultThemeSkins(3));
    shop.AddClipCount(2, 95);
    shop.AddClipRewardTime(2, 4);
    shop.AddClipCount(3, 99);
    shop.AddClipCount(1, 100);
    for (int seed = 1; seed <= 30; ++seed) {
        Seed(seed);
        // Skin 2 lacks 5 clips and the amount for four earlier offers is 1 or 2, so the cut
        // changes nothing here. Skin 3 lacks one, which cuts 50 or more down to 1.
        const int fifthOffer = shop.Clamp(*shop.GetItemById(2), ShopManager::GetRewardClipCount(4));
        EXPECT_GE(fifthOffer, 1);
        EXPECT_LE(fifthOffer, 2);
        EXPECT_EQ(shop.Clamp(*shop.GetItemById(3), ShopManager::GetRewardClipCount(0)), 1);
    }
    // Through the first pop-up's draw as well.
    const ClipDraw draw = shop.GetClipRewads(kDefaultTheme);
    EXPECT_EQ(AmountOf(draw, 3), 1);
}

TEST_F(ShopTest, WithNothingLockedTheFirstDrawIsEmptyAndCountersStillAdvance) {
    ShopManager& shop = Load(DefaultThemeSkins(2));
    shop.AddClipCount(1, 100);
    shop.AddClipCount(2, 100);
    EXPECT_TRUE(shop.GetClipRewads(kDefaultTheme).empty());
    EXPECT_TRUE(shop.GetClipRewads(kDefaultTheme).empty());
    EXPECT_EQ(shop.ClipScreenShowCount.Value(), 2);
}

// Over many seeds and catalogues: the bulk draw spends at most 20 clips, gives no item more
// than it lacks, and, when the kind lacks fewer than 20 in all, gives exactly what it lacks.
TEST_F(ShopTest, TheBulkDrawSpendsTwentyClipsWithinWhatEachItemLacks) {
    for (int seed = 1; seed <= 300; ++seed) {
        host.store().delete_all();
        // Seeded before the catalogue is made, so a failing seed rebuilds the same items, holdings
        // and draw.
        Seed(seed);
        const int count = engine::Random::range(1, 6);
        std::vector<nlohmann::json> items;
        for (int id = 1; id <= count; ++id) {
            items.push_back(ShopItemJson(id, "FridgeBox", engine::Random::range(1, 40)));
        }
        // An item of another kind, absent from lack, so the draw for FridgeBox fails the test if
        // it picks this one.
        items.push_back(ShopItemJson(50, "FridgeSkin", 100));
        ShopManager& shop =
            Load({{"ShopBundles", {BundleJson(kDefaultTheme, items)}}, {"FixedGiveSkin", 50}});
        int totalLack = 0;
        std::map<int, int> lack;
        for (int id = 1; id <= count; ++id) {
            const int max = shop.GetItemById(id)->MaxClipCount;
            // An item may turn out to be full. Its lack is then 0, and no entry for it could pass
            // both checks on Count below.
            const int held = engine::Random::range(0, max + 1);
            shop.AddClipCount(id, held);
            lack[id] = max - held;
            totalLack += max - held;
        }
        const std::string savedBefore = Stored("CLIP_SAVE_KEY");

        const ClipDraw draw = shop.GetBuy20ClipData(ShopItemType::FridgeBox);
        int sum = 0;
        std::set<int> ids;
        for (const ClipAmount& entry : draw) {
            ASSERT_TRUE(lack.contains(entry.Item->ID)) << "seed " << seed;
            EXPECT_GE(entry.Count, 1);
            EXPECT_LE(entry.Count, lack[entry.Item->ID]) << "seed " << seed;
            EXPECT_TRUE(ids.insert(entry.Item->ID).second) << "an item listed twice";
            sum += entry.Count;
        }
        // Lacks of 3 and 5 must give 8 clips in all, while lacks of 15 and 30 must give 20.
        EXPECT_EQ(sum, std::min(totalLack, 20)) << "seed " << seed;
        // Drawing writes no clips to the store; that waits until the draw is credited.
        EXPECT_EQ(Stored("CLIP_SAVE_KEY"), savedBefore);
    }
}

TEST_F(ShopTest, ABulkPurchaseCreditsEveryEntryWithOneSave) {
    ShopManager& shop = Load(DefaultThemeSkins(12));
    Seed(3);
    const ClipDraw draw = shop.GetBuy20ClipData(ShopItemType::FridgeSkin);
    // With a single entry, one save for the whole draw would look the same as one save per entry.
    ASSERT_GT(draw.size(), 1u);
    int heard = 0;
    std::vector<std::string> storedWhenHeard;
    shop.onClipCountChanged.connect([&](int id, int count) {
        // The skins start at zero clips, so the count reported for each equals its drawn amount.
        EXPECT_EQ(count, AmountOf(draw, id));
        heard += count;
        storedWhenHeard.push_back(Stored("CLIP_SAVE_KEY"));
    });
    shop.AddClipCount(draw);
    EXPECT_EQ(heard, 20);
    // The key was still unwritten at each signal, so listeners hear of all entries before the save
    // is made.
    EXPECT_THAT(storedWhenHeard, ::testing::Each(std::string("<none>")));
    // Restart destroys the old model, so shop must not be used from here on. What again reports
    // can only come from the store.
    const ShopManager& again = Restart();
    int saved = 0;
    for (const ShopItem* item : again.GetShopItems(ShopItemType::FridgeSkin)) {
        saved += again.GetClipCount(item->ID);
    }
    EXPECT_EQ(saved, 20);
}

TEST_F(ShopTest, TheBulkDrawForOneItemGivesWhatItLacks) {
    ShopManager& shop =
        Load({{"ShopBundles", {BundleJson(kDefaultTheme, {ShopItemJson(4, "Basket", 100)})}},
              {"FixedGiveSkin", 4}});
    shop.AddClipCount(4, 97);
    for (int seed = 1; seed <= 20; ++seed) {
        Seed(seed);
        const ClipDraw draw = shop.GetBuy20ClipData(ShopItemType::Basket);
        ASSERT_EQ(draw.size(), 1u);
        // However the portions fall, they are merged into one entry of 3, the whole lack, even
        // though the draw could spend 20.
        EXPECT_EQ(draw.front().Count, 3);
    }
    // A kind without items in the catalogue gives an empty draw.
    EXPECT_TRUE(shop.GetBuy20ClipData(ShopItemType::FridgeSticker).empty());
}

}  // namespace
