/*
 * Checks, row by row, the age PushedInterstitialAge gives the last interstitial so that fifteen
 * seconds of the interval remain, or nullopt when at least that much already remains.
 */
#include <limits>

#include <gtest/gtest.h>

#include "puzzle/rules/interstitial_push.hpp"

namespace {

TEST(InterstitialPush, ARewardedVideoLeavesAtLeastFifteenSecondsBeforeTheNextInterstitial) {
    struct Case {
        const char* name;
        double elapsed;
        int interval;
        // The interval less 15 when a push is due: 60 gives 45, 10 gives -5.
        std::optional<double> age;
    };
    // An infinite elapsed time is past every interval, so this row expects the same 45 as 300 s
    // does.
    const double none = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"50 s of 60 gone: 10 s would remain, so 45 s ago", 50.0, 60, 45.0},
        {"10 s of 60 gone: 50 s remain", 10.0, 60, std::nullopt},
        {"exactly 15 s remain", 45.0, 60, std::nullopt},
        {"just under 15 s remain", 45.5, 60, 45.0},
        {"the interval long passed", 300.0, 60, 45.0},
        {"no interstitial yet", none, 60, 45.0},
        {"an interval shorter than 15 s puts it in the future", 0.0, 10, -5.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PushedInterstitialAge(c.elapsed, c.interval), c.age) << c.name;
    }
}

}  // namespace
