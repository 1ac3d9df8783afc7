/*
 * Draws plain and weighted indices from one lazily made generator, and floats from the engine's
 * global one. A weighted pick sums the weights, draws a number from 1 to that sum and walks the
 * list until the draw is used up.
 */
#include "framework/random/random_tools.hpp"

#include <limits>

#include "engine/scene/world.hpp"
#include "engine/time/date_time.hpp"

engine::RandomGenerator& RandomTools::Rand() {
    std::optional<engine::RandomGenerator>& rand = s_rand.get();
    if (!rand) {
        const engine::Micros now = engine::World::has_current()
                                       ? engine::World::current().wall_clock_utc()
                                       : engine::wall_clock_now();
        // Time zones move the clock by whole minutes, so the millisecond is the same in local
        // time as in UTC.
        const engine::Micros millis = now / 1000;
        // Adding 1000 keeps the seed in range for times before the epoch, where % gives a negative
        // remainder: -1 becomes 999.
        const int millisecond = static_cast<int>(((millis % 1000) + 1000) % 1000);
        rand.emplace(millisecond);
    }
    return *rand;
}

int RandomTools::PickRandomIndex(int count) {
    return Rand().range(0, count);
}

// Summed in 64 bits, as a few large int weights would overflow an int.
std::int64_t RandomTools::WeightTotal(std::span<const int> weights) {
    std::int64_t total = 0;
    for (const int w : weights) {
        total += std::max(w, 0);
    }
    return total;
}

// For weights 2, 0, 3 the draws 1 and 2 select index 0, and 3 to 5 select index 2.
int RandomTools::WeightedIndexForDraw(std::span<const int> weights, std::int64_t r) {
    for (std::size_t i = 0; i < weights.size(); ++i) {
        r -= std::max(weights[i], 0);
        if (r <= 0 && weights[i] > 0) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

int RandomTools::PickWeightedIndex(std::span<const int> weights) {
    const std::int64_t total = WeightTotal(weights);
    if (total <= 0) {
        return 0;
    }
    // DrawBelow gives 0..total-1, and the 1 shifts that to the range the walk expects.
    return WeightedIndexForDraw(weights, 1 + DrawBelow(total));
}

std::int64_t RandomTools::DrawBelow(std::int64_t n) {
    auto& rand = Rand();
    if (n <= std::numeric_limits<int>::max()) {
        return rand.range(0, static_cast<int>(n));
    }
    // Many large weights: 64 random bits, rejecting the top partial block to stay uniform.
    const auto bound = static_cast<std::uint64_t>(n);
    // The largest multiple of bound that fits. On a scale of 0..15 with bound 6 it would be 12,
    // and 12 to 15 would be drawn again.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                std::numeric_limits<std::uint64_t>::max() % bound;
    while (true) {
        const std::uint64_t bits =
            (static_cast<std::uint64_t>(rand.next_u32()) << 32) | rand.next_u32();
        if (bits < limit) {
            return static_cast<std::int64_t>(bits % bound);
        }
    }
}

float RandomTools::Random(glm::vec2 range) {
    return engine::Random::range(range.x, range.y);
}

float RandomTools::RandomSign(glm::vec2 range) {
    const float u = engine::Random::value();
    const float r = engine::Random::range(range.x, range.y);
    return u <= 0.5f ? -r : r;
}
