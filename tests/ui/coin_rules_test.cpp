/*
 * Checks the arithmetic behind the coin pictures and the purse counter: splitting an amount over
 * pictures, adding and multiplying without overflow, and the counter's width.
 */
#include <limits>
#include <numeric>

#include <gtest/gtest.h>

#include "ui/coin_rules.hpp"
#include "ui/coin_widgets.hpp"

namespace {

TEST(CoinRules, TheSplitOverThePictures) {
    struct Case {
        int amount;
        int pictures;
        std::vector<int> parts;
    };
    // The last picture takes what the others leave: 7 over 3 gives 2, 2 and 3, and 1 over 5 gives
    // a single 1 at the end. Without pictures the list is empty, whatever the amount.
    const Case cases[] = {
        {10, 5, {2, 2, 2, 2, 2}},
        {7, 3, {2, 2, 3}},
        {3, 5, {1, 1, 0, 0, 1}},
        {1, 5, {0, 0, 0, 0, 1}},
        {0, 4, {0, 0, 0, 0}},
        {100, 10, std::vector<int>(10, 10)},
        {5, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitCoins(c.amount, c.pictures), c.parts) << c.amount << " / " << c.pictures;
    }
}

TEST(CoinRules, TheSplitAlwaysAddsUpToTheAmount) {
    // Starts at one picture, since an empty list cannot add up to a positive amount.
    for (int pictures = 1; pictures <= 12; ++pictures) {
        for (int amount = 0; amount <= 300; ++amount) {
            const std::vector<int> parts = SplitCoins(amount, pictures);
            ASSERT_EQ(static_cast<int>(parts.size()), pictures);
            EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), 0), amount)
                << amount << " / " << pictures;
            for (const int part : parts) {
                EXPECT_GE(part, 0) << amount << " / " << pictures;
            }
        }
    }
    const int big = std::numeric_limits<int>::max();
    const std::vector<int> parts = SplitCoins(big, 8);
    // Summed as long long, so a split that came out too large would show as a wrong total and not
    // overflow int.
    EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), 0LL), static_cast<long long>(big));
}

TEST(CoinRules, SumsAndProductsStopAtTheIntegerLimits) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    EXPECT_EQ(SaturatingAdd(kMax - 5, 30), kMax);
    EXPECT_EQ(SaturatingAdd(kMin + 5, -30), kMin);
    EXPECT_EQ(SaturatingAdd(40, 2), 42);
    EXPECT_EQ(SaturatingMultiply(kMax / 2, 4), kMax);
    EXPECT_EQ(SaturatingMultiply(-kMax, 3), kMin);
    EXPECT_EQ(SaturatingMultiply(30, 3), 90);
}

TEST(CoinRules, TheCounterWidensWithEachCharacter) {
    // These widths are 140 plus 20 for each character, the minus sign included: 7 gives 160, 1000
    // gives 220 and -5 gives 180.
    EXPECT_EQ(CounterWidth(7), 160.0f);
    EXPECT_EQ(CounterWidth(999), 200.0f);
    EXPECT_EQ(CounterWidth(1000), 220.0f);
    EXPECT_EQ(CounterWidth(-5), 180.0f);
}

}  // namespace
