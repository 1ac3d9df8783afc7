/*
 * Checks that seconds become whole microseconds, clamped at both ends and zero for NaN.
 */
#include "engine/time/clock.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using engine::kMicrosForever;
using engine::Micros;
using engine::seconds_to_micros;

TEST(SecondsToMicros, RoundsAndSaturatesInsteadOfOverflowing) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // 2.5e-7 s is a quarter of a microsecond and rounds to 0, while 1e7 s still converts exactly;
    // beyond the range the sign picks the limit.
    const std::pair<double, Micros> cases[] = {
        {0.1, 100'000},
        {-0.1, -100'000},
        {2.5e-7, 0},
        {1e7, 10'000'000'000'000},
        {1e300, kMicrosForever},
        {inf, kMicrosForever},
        {-1e300, -kMicrosForever},
        {-inf, -kMicrosForever},
        {std::nan(""), 0},
    };
    for (const auto& [seconds, micros] : cases) {
        EXPECT_EQ(seconds_to_micros(seconds), micros) << seconds;
    }
    // A saturated span added to any clock time of a run stays in range.
    EXPECT_GT(kMicrosForever + seconds_to_micros(1e7 * 1000), kMicrosForever);
}

}  // namespace
