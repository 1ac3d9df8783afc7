/*
 * Checks random picks, weighted picks, shuffles and signed draws. Exact results are tested where
 * the draw can be fixed, through a given draw number, a host's fixed seed or a copy of the
 * generator. Elsewhere the tests count outcomes over many rounds and accept a range around the
 * expected share. Most tests keep a host alive through the fixture, since the generators belong to
 * its game state.
 */
#include "framework/random/random_tools.hpp"

#include <array>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"
#include "framework/extensions/c_utils.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

class RandomToolsTest : public ::testing::Test {
  protected:
    engine::TestHost host;
    const std::vector<std::string> five{"a", "b", "c", "d", "e"};
};

TEST_F(RandomToolsTest, PickRandomTakesDistinctPositionsAndLeavesTheSource) {
    const auto three = RandomTools::PickRandom(five, 3);
    EXPECT_EQ(three.size(), 3u);
    // The source strings all differ, so three distinct values mean three distinct positions.
    EXPECT_EQ(std::set<std::string>(three.begin(), three.end()).size(), 3u);

    // Asking for the full size or more returns each element once; 12 is cut to 5 and nothing is
    // repeated.
    for (int asked : {5, 12}) {
        EXPECT_THAT(RandomTools::PickRandom(five, asked), UnorderedElementsAreArray(five));
    }
    EXPECT_THAT(RandomTools::PickRandom(five, 0), IsEmpty());
    EXPECT_THAT(RandomTools::PickRandom(five, -2), IsEmpty());
    EXPECT_THAT(RandomTools::PickRandom(std::vector<int>{}, 3), IsEmpty());
    EXPECT_THAT(five, ElementsAre("a", "b", "c", "d", "e"));
}

// The draw r runs from 1 to the total; these are the draws at the edges of each share.
TEST(WeightedPickTest, BoundaryDrawsSelectTheIndexWhoseShareTheyEnd) {
    struct Case {
        std::vector<int> weights;
        std::int64_t draw;
        int expected;
    };
    // Each weight owns as many draws as its value, counted on from the weights before it. With {1,
    // 3} the total is 4: draw 1 gives index 0, and draws 2 to 4 give index 1.
    const Case cases[] = {
        {{0, 0, 5}, 1, 2},  {{0, 0, 5}, 5, 2},                   // zero weights are passed
        {{1, 3}, 1, 0},     {{1, 3}, 2, 1},     {{1, 3}, 4, 1},  // 1 is index 0's only draw
        {{2, -1, 1}, 2, 0}, {{2, -1, 1}, 3, 2},                  // a negative weight is 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.weights) + " r=" + std::to_string(c.draw));
        EXPECT_EQ(RandomTools::WeightedIndexForDraw(c.weights, c.draw), c.expected);
    }
    // The negative weight counts as 0, giving 2 + 0 + 1 = 3; adding it in would give 2 and make
    // the last index unreachable.
    EXPECT_EQ(RandomTools::WeightTotal(std::vector<int>{2, -1, 1}), 3);
}

TEST_F(RandomToolsTest, WeightedPickWithoutPositiveWeightsTakesTheFirstElement) {
    // Covers no weights at all, zeros, negatives and a mix. None has a positive total to draw
    // from, so index 0 is the fallback.
    const std::vector<std::vector<int>> none{{}, {0, 0}, {-3, -1}, {0, -5, 0}};
    for (const auto& weights : none) {
        EXPECT_EQ(RandomTools::PickWeightedIndex(weights), 0);
        EXPECT_EQ(RandomTools::PickRandomOne(five, weights), "a");
    }
}

TEST_F(RandomToolsTest, WeightedPickFollowsTheWeights) {
    const std::vector<std::string> two{"x", "y"};
    int second = 0;
    for (int i = 0; i < 4000; ++i) {
        EXPECT_EQ(RandomTools::PickRandomOne(five, std::vector<int>{0, 0, 5}), "c");
        // A weight past the end of the values falls on the last one.
        EXPECT_EQ(RandomTools::PickRandomOne(two, std::vector<int>{0, 0, 1}), "y");
        second += RandomTools::PickRandomOne(two, std::vector<int>{1, 3}) == "y" ? 1 : 0;
    }
    // 4000 draws at 3/4 average 3000 with a standard deviation of about 27, so the limits of 200
    // either way leave ample room for chance.
    EXPECT_GT(second, 2800);  // three in four
    EXPECT_LT(second, 3200);
}

TEST_F(RandomToolsTest, PickRandomOneOfNothingThrows) {
    EXPECT_THROW(RandomTools::PickRandomOne(std::vector<int>{}), std::out_of_range);
    // A positive weight does not help: there is no last value to fall back on, so the empty list
    // still throws.
    EXPECT_THROW(RandomTools::PickRandomOne(std::vector<int>{}, std::vector<int>{1}),
                 std::out_of_range);
}

TEST_F(RandomToolsTest, ShuffleKeepsTheElementsAndSwapsTwoAboutHalfTheTime) {
    std::vector<std::string> all = five;
    RandomTools::Shuffle(all);
    EXPECT_THAT(all, UnorderedElementsAreArray(five));

    int swapped = 0;
    for (int i = 0; i < 2000; ++i) {
        std::array<int, 2> pair{1, 2};
        RandomTools::Shuffle(pair);
        swapped += pair[0] == 2 ? 1 : 0;
    }
    // An even shuffle swaps the pair in about 1000 of 2000 rounds. The standard deviation is about
    // 22, so 100 either way tolerates chance but not a clear bias.
    EXPECT_GT(swapped, 900);
    EXPECT_LT(swapped, 1100);
}

// The toolbox generator is a game static seeded from the host's fixed clock: each host
// draws the same sequence.
TEST(RandomToolsSeedTest, EachHostStartsTheSameSequence) {
    std::vector<int> first;
    std::vector<int> second;
    {
        // The inner scope ends this host before the next is built, while the vectors outside keep
        // the draws for comparison.
        engine::TestHost host;
        first = {RandomTools::PickRandomIndex(1000), RandomTools::PickRandomIndex(1000)};
    }
    {
        engine::TestHost host;
        second = {RandomTools::PickRandomIndex(1000), RandomTools::PickRandomIndex(1000)};
    }
    EXPECT_EQ(first, second);
}

// The two signed draws take their numbers from the engine generator in opposite orders.
TEST_F(RandomToolsTest, SignedDrawsUseTheEngineGeneratorInTheirOwnOrder) {
    for (int i = 0; i < 50; ++i) {
        // A copy of the generator, so drawing from it predicts the coming call without advancing
        // the global one.
        engine::RandomGenerator replay = engine::Random::global();
        const float u = replay.value();
        const float r = replay.range(2.0f, 3.0f);
        // The sign is drawn before the size here, and a draw of exactly 0.5 gives a negative
        // result.
        EXPECT_EQ(RandomTools::RandomSign({2.0f, 3.0f}), u <= 0.5f ? -r : r);

        // Copied again because the call above has moved the global generator on.
        replay = engine::Random::global();
        const float r2 = replay.range(2.0f, 3.0f);
        const float u2 = replay.value();
        // Here the size is drawn first and exactly 0.5 stays positive. Swapping the two draws
        // would change the results for the same seed.
        EXPECT_EQ(CUtils::RandomWithSign(2.0f, 3.0f), u2 < 0.5f ? -r2 : r2);
    }
}

}  // namespace
