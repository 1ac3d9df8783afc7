#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <optional>
#include <ranges>
#include <span>
#include <stdexcept>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/random.hpp"
#include "engine/core/statics.hpp"

// Random picks and shuffles.
//
// List picks and shuffles draw from Rand(), the toolbox's own generator: made at its first use
// and seeded with the millisecond (0..999) of the current time, read from the current world's
// wall clock (so a test host, whose clock is fixed, gets the same draws every run). The float
// draws use the engine's global generator, which the app seeds at start-up.
class RandomTools {
  public:
    static engine::RandomGenerator& Rand();

    // A uniform index in 0..count-1; 0 when count is not above 0.
    static int PickRandomIndex(int count);

    // Up to `num_values` elements from distinct positions of `values`, in draw order; a
    // negative count gives none, one above the size gives every element in random order.
    // `values` is left as it was.
    template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
    static std::vector<std::ranges::range_value_t<R>> PickRandom(const R& values, int num_values) {
        const int count = static_cast<int>(std::ranges::size(values));
        const int k = std::clamp(num_values, 0, count);
        std::vector<int> table(static_cast<std::size_t>(count));
        std::iota(table.begin(), table.end(), 0);
        std::vector<std::ranges::range_value_t<R>> picked;
        picked.reserve(static_cast<std::size_t>(k));
        auto& rand = Rand();
        for (int i = 0; i < k; ++i) {
            const int j = rand.range(i, count);
            std::swap(table[i], table[j]);
            picked.push_back(std::ranges::begin(values)[table[i]]);
        }
        return picked;
    }

    // A uniformly drawn element. Throws std::out_of_range for an empty source.
    template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
    static const std::ranges::range_value_t<R>& PickRandomOne(const R& values) {
        const int count = static_cast<int>(std::ranges::size(values));
        if (count == 0) {
            throw std::out_of_range("RandomTools::PickRandomOne: no element to pick");
        }
        return std::ranges::begin(values)[Rand().range(0, count)];
    }

    // An element drawn by weight (see PickWeightedIndex). Weights past the end of `values`
    // fall on its last element; elements past the end of `weights` are never drawn.
    // Throws std::out_of_range for an empty source.
    template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
    static const std::ranges::range_value_t<R>& PickRandomOne(const R& values,
                                                              std::span<const int> weights) {
        const int count = static_cast<int>(std::ranges::size(values));
        if (count == 0) {
            throw std::out_of_range("RandomTools::PickRandomOne: no element to pick");
        }
        const int index = std::min(PickWeightedIndex(weights), count - 1);
        return std::ranges::begin(values)[index];
    }

    // An index of `weights` drawn with chance weight / total. A weight below 0 counts as 0, so
    // an index whose weight is 0 or less is never drawn; when no weight is above 0 (or there
    // are none) the result is 0. Draws once from Rand() when the total is above 0.
    static int PickWeightedIndex(std::span<const int> weights);
    // The sum of the weights above 0.
    static std::int64_t WeightTotal(std::span<const int> weights);
    // The index that the draw `r` (1..WeightTotal) selects: the first index at which the
    // running total of the weights above 0 reaches r. 0 when the total is 0.
    static int WeightedIndexForDraw(std::span<const int> weights, std::int64_t r);

    // In place, from the back (Fisher-Yates); fewer than two elements draw nothing.
    template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
    static void Shuffle(R&& list) {
        auto& rand = Rand();
        auto first = std::ranges::begin(list);
        int n = static_cast<int>(std::ranges::size(list));
        while (n > 1) {
            const int j = rand.range(0, n);
            --n;
            std::ranges::iter_swap(first + j, first + n);
        }
    }

    // A float from the engine generator between range.x and range.y.
    static float Random(glm::vec2 range);
    // Draws u in 0..1, then r in range.x..range.y; -r when u is at most 0.5, else r.
    static float RandomSign(glm::vec2 range);

  private:
    static std::int64_t DrawBelow(std::int64_t n);

    static inline engine::Static<std::optional<engine::RandomGenerator>> s_rand;
};
