#include <gtest/gtest.h>

#include <functional>

#include "ads_host.hpp"

namespace {

constexpr engine::Micros kSecond = engine::kMicrosPerSecond;

// Moves the wall clock to `micros` after the last recorded interstitial.
void At(AdsHost& host, engine::Micros micros) {
    // Dereferences the optional, so the host must have started. The offset counts from the mark as
    // it stands at the time of this call.
    host.world().set_wall_clock_utc(*host.ads().LastInterstitialTime + micros);
}

struct PacingCase {
    const char* name;
    std::function<void(AdsHost&)> setup;
    int level;
    bool allowed;
};

TEST(InterstitialPacing, CanPlayInterstitialAtItsBoundaries) {
    const std::vector<PacingCase> cases = {
        {"level 1 never", [](AdsHost& h) { At(h, 1000 * kSecond); }, 1, false},
        {"level 2 never", [](AdsHost& h) { At(h, 1000 * kSecond); }, 2, false},
        {"level 3 at exactly 15 s", [](AdsHost& h) { At(h, 15 * kSecond); }, 3, false},
        {"level 3 at 15.001 s", [](AdsHost& h) { At(h, 15 * kSecond + 1000); }, 3, true},
        {"the rewarded level is blocked",
         [](AdsHost& h) {
             h.ads().LastRewardVideoLevel = 7;
             At(h, 1000 * kSecond);
         },
         7, false},
        {"other levels are not",
         [](AdsHost& h) {
             h.ads().LastRewardVideoLevel = 7;
             At(h, 1000 * kSecond);
         },
         8, true},
        {"show_ad off blocks everything",
         [](AdsHost& h) {
             h.remote->show_ad = false;
             At(h, 1000 * kSecond);
         },
         9, false},
        {"a recorded interstitial restarts the interval",
         [](AdsHost& h) {
             At(h, 100 * kSecond);
             h.ads().PlayedInterstitialAds(4);
             // Counted from the mark left by PlayedInterstitialAds, this is exactly 15 s, which is
             // still blocked because the interval has to be exceeded.
             At(h, 15 * kSecond);
         },
         5, false},
        {"level rule: the first passes at once", [](AdsHost& h) { h.remote->in_ruler = 1; }, 3,
         true},
        {"level rule: one level after is too soon",
         [](AdsHost& h) {
             h.remote->in_ruler = 1;
             h.remote->in_played = 2;
             // 11 - 10 = 1 level is less than the 2 that in_played asks for; the next case has 12
             // - 10 = 2 and passes.
             h.ads().PlayedInterstitialAds(10);
         },
         11, false},
        {"level rule: two levels after",
         [](AdsHost& h) {
             h.remote->in_ruler = 1;
             h.remote->in_played = 2;
             h.ads().PlayedInterstitialAds(10);
         },
         12, true},
        {"level rule ignores the time",
         [](AdsHost& h) {
             h.remote->in_ruler = 1;
             h.ads().PlayedInterstitialAds(10);
             // No time at all has passed, which the time rule would refuse.
             At(h, 0);
         },
         11, true},
        {"the start level follows in_startlv",
         [](AdsHost& h) {
             h.remote->in_startlv = 6;
             At(h, 1000 * kSecond);
         },
         5, false},
    };
    for (const PacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A host of its own for each case keeps marks and remote values from reaching the next
        // one.
        AdsHost host;
        c.setup(host);
        EXPECT_EQ(host.ads().CanPlayInterstitial(c.level), c.allowed);
    }
}

TEST(InterstitialPacing, BeforeStartUpTheTimeRuleAlwaysPasses) {
    AdsHostOptions options;
    // Without a start there is no recorded time to measure from, and a missing time counts as an
    // interval that has passed.
    options.start = false;
    AdsHost host(options);
    EXPECT_FALSE(host.ads().LastInterstitialTime.has_value());
    EXPECT_TRUE(host.ads().CanPlayInterstitial(3));
    EXPECT_TRUE(host.app.host->log().contains("[ads]GetInterstitialConfig:0,3,15,1"));
}

TEST(InterstitialPacing, TheSingleRuleVariantsIgnoreTheRewardedLevel) {
    AdsHost host;
    // Level 4 is past the start level and 20 s exceed the 15 s, so only the rewarded-level check
    // can refuse the first call.
    host.ads().LastRewardVideoLevel = 4;
    At(host, 20 * kSecond);
    EXPECT_FALSE(host.ads().CanPlayInterstitial(4));
    EXPECT_TRUE(host.ads().CanPlayInterstitialByTime(4));
    EXPECT_TRUE(host.ads().CanPlayInterstitialByLevel(4));
    EXPECT_FALSE(host.ads().CanPlayInterstitialByLevel(2));
}

// Every 1800 s the two schedules refresh the units (and mark the time), each on its own.
TEST(InterstitialPacing, TheSchedulesTickEvery1800Seconds) {
    engine::HostOptions slow;
    // At ten steps a second the hour this test runs through takes about 36000 frames.
    slow.hz = 10;
    AdsHost host({}, slow);
    const double started = host.ads().StartTime();
    const std::size_t inter = host.sdk().CallCount("interstitial.ready");
    const std::size_t video = host.sdk().CallCount("rewarded.ready");
    host.StepSeconds(1799.0);
    EXPECT_EQ(host.sdk().CallCount("interstitial.ready"), inter);
    EXPECT_FALSE(host.app.host->log().contains("[ads]LoadIfNoAdsSchedule"));
    host.StepSeconds(2.0);
    EXPECT_EQ(host.app.host->log().count("[ads]LoadIfNoAdsSchedule"), 1u);
    EXPECT_EQ(host.app.host->log().count("[ads]ReloadRewardedVideo"), 1u);
    // The banner and the two interstitial units are asked, then the three video units.
    EXPECT_EQ(host.sdk().CallCount("interstitial.ready"), inter + 2);
    EXPECT_EQ(host.sdk().CallCount("rewarded.ready"), video + 3);
    // The mark moves with the tick; the tolerance of 0.2 s is two frames at 10 Hz.
    EXPECT_NEAR(host.ads().StartTime(), started + 1800.0, 0.2);
    host.StepSeconds(1800.0);
    EXPECT_EQ(host.app.host->log().count("[ads]LoadIfNoAdsSchedule"), 2u);
}

// Pause forwarding starts 5 s after the schedule mark; a resume refreshes banner and
// interstitial units.
TEST(InterstitialPacing, AResumeRefreshesTheUnitsOnlyFiveSecondsAfterTheMark) {
    AdsHost host;
    const std::size_t before = host.sdk().CallCount("interstitial.ready");
    host.world().set_paused(true);
    host.world().set_paused(false);
    EXPECT_EQ(host.sdk().CallCount("interstitial.ready"), before);
    host.StepSeconds(5.1);
    host.world().set_paused(true);
    host.world().set_paused(false);
    EXPECT_EQ(host.sdk().CallCount("interstitial.ready"), before + 2);
    // One status call in all, so the early resume did not ask the banner either.
    EXPECT_EQ(host.sdk().CallCount("banner.status"), 1u);
    EXPECT_TRUE(host.app.host->log().contains("[ads]OnApplicationPause:False"));
}

}  // namespace
