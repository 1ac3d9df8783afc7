/*
 * Checks the random generator both for exact repeatability and for the spread of its values.
 * Random wraps one global RandomGenerator, so its tests compare it with a local generator given
 * the same seed. Seeds are fixed throughout, so the statistical checks give the same result on
 * each run. The last test covers the separate entropy source, whose bytes are meant to differ
 * between calls.
 */
#include "engine/core/random.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/entropy.hpp"
#include "engine/core/statics.hpp"

namespace engine {
namespace {

// Takes the generator by reference and leaves it n draws further on, so a second call continues
// the sequence instead of repeating it.
std::vector<std::uint32_t> draws(RandomGenerator& generator, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(generator.next_u32());
    }
    return out;
}

TEST(RandomTest, MatchesTheReferenceXoshiroSequence) {
    // The published first outputs of xoshiro128** from the state {1, 2, 3, 4}: a change here
    // would change every saved seed's sequence.
    RandomGenerator generator;
    generator.set_state({1, 2, 3, 4});
    // The first value can be worked out by hand: the second state word is 2, times 5 is 10,
    // rotated left by 7 bits is 1280, and times 9 is 11520.
    EXPECT_EQ(draws(generator, 4), (std::vector<std::uint32_t>{11520, 0, 5927040, 70819200}));
}

TEST(RandomTest, SameSeedGivesSameSequence) {
    RandomGenerator a(42);
    RandomGenerator b(42);
    RandomGenerator c(43);
    const auto first = draws(a, 64);
    EXPECT_EQ(first, draws(b, 64));
    EXPECT_NE(first, draws(c, 64));

    // The global generator follows the same seeding, and reset() is the default seed.
    Random::init_state(42);
    // Draws from the local and the global generator must stay in step, so both sides of the loop
    // make one draw each time.
    RandomGenerator reference(42);
    for (int i = 0; i < 16; ++i) {
        ASSERT_EQ(Random::range(0, 1000), reference.range(0, 1000));
    }
    Random::reset();
    RandomGenerator fresh;
    EXPECT_EQ(Random::value(), fresh.value());
}

TEST(RandomTest, StaticRegistryResetsTheGlobalGenerator) {
    Random::init_state(99);
    // Moves the state on past its seeded start, so the reset has to undo a draw as well as a seed.
    Random::value();
    StaticRegistry::reset_all();
    RandomGenerator fresh(RandomGenerator::kDefaultSeed);
    EXPECT_EQ(Random::global().state(), fresh.state());
}

TEST(RandomTest, SavedStateResumesTheSequence) {
    RandomGenerator generator(5);
    // One draw first, so the saved state is a point inside the sequence and not just the seed
    // again.
    generator.next_u32();
    const auto saved = generator.state();
    const auto expected = draws(generator, 8);
    generator.set_state(saved);
    EXPECT_EQ(draws(generator, 8), expected);
}

// The upper bound is excluded, so {10, 11} can give only 10. The ranges hold at most 7 values, so
// 1000 draws are ample to reach both ends. The cases next to INT_MIN and INT_MAX would show a sum
// that overflows.
TEST(RandomTest, IntRangeStaysInsideAndReachesBothEnds) {
    struct Case {
        int min;
        int max;
    };
    for (const Case c : {Case{0, 2}, Case{-3, 4}, Case{10, 11}, Case{INT_MAX - 3, INT_MAX},
                         Case{INT_MIN, INT_MIN + 3}}) {
        RandomGenerator generator(1);
        int lowest = INT_MAX;
        int highest = INT_MIN;
        for (int i = 0; i < 1000; ++i) {
            const int v = generator.range(c.min, c.max);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        EXPECT_EQ(lowest, c.min) << c.min << ".." << c.max;
        EXPECT_EQ(highest, c.max - 1) << c.min << ".." << c.max;
    }
    RandomGenerator generator(1);
    // An empty or reversed range gives the lower argument back.
    EXPECT_EQ(generator.range(5, 5), 5);
    EXPECT_EQ(generator.range(5, 3), 5);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 4294967295, which does not fit an int.
        const int v = generator.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(RandomTest, FloatRangeIsClosedInEitherOrder) {
    RandomGenerator generator(3);
    for (int i = 0; i < 10000; ++i) {
        const float v = generator.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = generator.range(0.1f, 0.3f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.3f);
        // Reversed bounds still give the whole interval here, unlike the integer version, which
        // returns its first argument.
        const float reversed = generator.range(2.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    EXPECT_EQ(generator.range(1.5f, 1.5f), 1.5f);
}

TEST(RandomTest, DrawsAreRoughlyUniform) {
    RandomGenerator generator(2024);
    constexpr int kDraws = 100000;
    std::array<int, 10> buckets{};
    double sum = 0;
    for (int i = 0; i < kDraws; ++i) {
        ++buckets[static_cast<std::size_t>(generator.range(0, 10))];
        sum += generator.value();
    }
    for (const int count : buckets) {
        // About 10,000 draws are expected in each bucket, and 500 either way are allowed. Chance
        // alone gives a deviation of about 95.
        EXPECT_NEAR(count, kDraws / 10, kDraws / 10 * 0.05);
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST(RandomTest, SphereAndCircleSamplesHaveTheRightShape) {
    RandomGenerator generator(7);
    constexpr int kDraws = 20000;
    glm::vec3 ball_mean{0.0f};
    glm::vec3 shell_mean{0.0f};
    double ball_r2 = 0;
    double disc_r2 = 0;
    for (int i = 0; i < kDraws; ++i) {
        const glm::vec3 in = generator.inside_unit_sphere();
        const glm::vec3 on = generator.on_unit_sphere();
        const glm::vec2 disc = generator.inside_unit_circle();
        ASSERT_LE(glm::length(in), 1.0f);
        // Points on the sphere have length 1 only up to float rounding, hence a tolerance instead
        // of equality.
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
        ASSERT_LE(glm::length(disc), 1.0f);
        ball_mean += in;
        shell_mean += on;
        ball_r2 += glm::dot(in, in);
        disc_r2 += glm::dot(disc, disc);
    }
    // Uniform in volume: mean squared radius 3/5; uniform in area: 1/2; both centred.
    EXPECT_NEAR(ball_r2 / kDraws, 0.6, 0.01);
    EXPECT_NEAR(disc_r2 / kDraws, 0.5, 0.01);
    // Checks each axis by itself, so a lean in one direction cannot hide behind the others.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(ball_mean[axis] / kDraws, 0.0f, 0.02f);
        EXPECT_NEAR(shell_mean[axis] / kDraws, 0.0f, 0.02f);
    }
}

TEST(EntropyTest, BytesDifferFromCallToCall) {
    const auto a = random_bytes_16();
    const auto b = random_bytes_16();
    // Two random 16-byte values agree with a chance of 1 in 2 to the power 128, so a match means
    // the bytes are not random.
    EXPECT_NE(a, b);
    // Catches a buffer that was returned without being filled.
    EXPECT_NE(a, (std::array<std::uint8_t, 16>{}));
}

}  // namespace
}  // namespace engine
