/*
 * Follows the Firebase side from the dependency check through the handover of defaults, the fetch
 * with its retries and the activation, to what depends on them: cached values, held-back analytics
 * events and the open events. Answers are scripted to come one frame after each question, which
 * lets tests name exact frames. Network state and settings are changed after the host is built and
 * before Start(), so the first frame already sees them. A MemoryStore shared by several hosts
 * plays successive runs of one install.
 */
#include <gtest/gtest.h>

#include "services/ads/third_part_asset.hpp"

#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "engine/platform/platform.hpp"
#include "engine/store/memory_store.hpp"
#include "sdk/bridge/native_bridge.hpp"
#include "sdk/remote/remote_config_sdk.hpp"
#include "services/analytics/services_host.hpp"
#include "services/remote/firebase_wrapper.hpp"
#include "services/remote/remote_config.hpp"

namespace {

// The frame in which each fetch request went out, in order of sending.
std::vector<std::int64_t> FetchFrames() {
    std::vector<std::int64_t> frames;
    for (const auto& request : RemoteConfigSdk::Get().fetch_requests()) {
        frames.push_back(request.frame);
    }
    return frames;
}

// The scene arrives in frame 0, whose start step asks for the dependency check; every answer
// comes one frame after its question. So the defaults are handed over in frame 1 and the first
// fetch goes out in frame 2. A failed fetch answered in frame f waits 2 s of game time from
// f: the next fetch goes out in the first frame at or past that, 121 frames later at 60 Hz.
struct FetchCase {
    const char* name;
    // One answer per attempt; when attempts outnumber the answers the last one repeats, so
    // {"throttled"} alone answers all three.
    std::vector<std::string> results;
    // The wait runs from the answer, not the request: sent in 2, answered in 3, 3 + 120 = 123;
    // answered in 124, 124 + 120 = 244.
    std::vector<std::int64_t> fetch_frames;
    std::int64_t ready_frame;  // -1: never ready
};

class FetchRetries : public ::testing::TestWithParam<FetchCase> {};

TEST_P(FetchRetries, AtMostThreeAttemptsTwoSecondsApart) {
    const FetchCase& c = GetParam();
    ServicesHost app(ServicesHost::Immediate({{"remote_config", {{"fetch", c.results}}}}));
    app.Start();
    std::int64_t ready_frame = -1;
    // 600 frames are 10 s, well past frame 365 (244 + 121), where a fourth attempt would show if
    // the limit did not hold.
    for (int i = 0; i < 600; ++i) {
        app.Step();
        // Keeps only the first frame in which the values are ready; -1 stays if that never
        // happens.
        if (ready_frame < 0 && RemoteConfig::IsReady()) {
            ready_frame = app.Frame();
        }
    }
    EXPECT_EQ(FetchFrames(), c.fetch_frames);
    EXPECT_EQ(ready_frame, c.ready_frame);
    // A cache age of 0 asks for fresh values instead of accepting ones fetched earlier.
    EXPECT_EQ(RemoteConfigSdk::Get().fetch_requests().front().cache_age, 0);
}

// Readiness comes two frames after the successful fetch: 123 gives 125, and 244 gives 246. The
// last argument names each test after its case, so case names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, FetchRetries,
    ::testing::Values(
        // Fetched in frame 2, answered in 3, activated in 4.
        FetchCase{"first_succeeds", {"success"}, {2}, 4},
        FetchCase{"always_throttled", {"throttled"}, {2, 123, 244}, -1},
        FetchCase{"error_then_success", {"error", "success"}, {2, 123}, 125},
        FetchCase{"third_succeeds", {"throttled", "canceled", "success"}, {2, 123, 244}, 246},
        // A fetch still pending ends the attempts without a retry.
        FetchCase{"pending", {"pending"}, {2}, -1}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FetchRetries, ThrottlingIsLoggedWithItsEndAndEachFailureOnce) {
    ServicesHost app(ServicesHost::Immediate(
        {{"remote_config", {{"fetch", {"throttled", "error"}}, {"throttle_seconds", 60}}}}));
    app.Start();
    // The third attempt goes out in frame 244 and is answered in 245, so 400 frames cover them
    // all.
    app.Step(400);
    auto& log = app.host().log();
    // The host's wall clock starts at 2026-01-01 00:00:00 UTC (TZ is UTC).
    EXPECT_EQ(log.count("Fetch throttled until 2026-01-01T00:01:00"), 1u);
    // The scripted "error" answers the second and third attempts, giving 2; the general line below
    // is logged for the throttled one as well, giving 3.
    EXPECT_EQ(log.count("Fetch failed for unknown reason"), 2u);
    EXPECT_EQ(log.count("Fetch encountered an error."), 3u);
    EXPECT_FALSE(log.contains("Remote data loaded and ready"));
}

TEST(FetchRetries, EachAttemptWaitsForTheNetwork) {
    ServicesHost app(ServicesHost::Immediate());
    engine::platform::set_network_reachability(engine::platform::NetworkReachability::NotReachable);
    app.Start();
    // 300 frames are 5 s, longer than the 2 s retry wait, and still no request goes out.
    app.Step(300);
    EXPECT_TRUE(FetchFrames().empty());
    EXPECT_FALSE(app.events->Has(kAppAnalyticsService, "[qx]init ads"));
    engine::platform::set_network_reachability(engine::platform::NetworkReachability::ViaCarrier);
    app.Step();
    // The fetch leaves in the very first frame that has a network, with no further delay.
    EXPECT_EQ(FetchFrames(), std::vector<std::int64_t>{app.Frame()});
    EXPECT_TRUE(app.events->Has(kAppAnalyticsService, "[qx]init ads"));
}

// Run 1 fetches and reads; later runs over the same store start from what run 1 read.
class RemoteCache : public ::testing::Test {
  protected:
    // Plays run 1 to the end and destroys its host, leaving only the store. The two reads are more
    // than checks: reading a value once it is ready is what writes it to the cache. RateLevel() is
    // left unread so that its key stays absent.
    void FirstRun() {
        ServicesHost app(
            ServicesHost::Immediate({{"values", {{"show_ad", false}, {"in_interval", 30}}}}),
            &store);
        app.Start();
        ASSERT_TRUE(app.host().step_until([] { return RemoteConfig::IsReady(); }, 60));
        EXPECT_FALSE(RemoteConfig::ShowAd());
        EXPECT_EQ(RemoteConfig::InterstitialInterval(), 30);
    }

    // Belongs to the fixture because the hosts only hold a pointer to it and must not outlive it.
    engine::MemoryStore store;
};

TEST_F(RemoteCache, AValueReadInOneRunAnswersTheNextRunOffline) {
    FirstRun();
    // Booleans are cached as integers, false as 0; the fallback -1 tells a stored 0 from a missing
    // key.
    EXPECT_EQ(store.get_int("ga_show_ad", -1), 0);
    EXPECT_EQ(store.get_int("ga_in_interval", -1), 30);
    EXPECT_FALSE(store.has_key("ga_rate_lv")) << "a key never read is never cached";

    // No values are scripted here and the network is off, so false and 30 can come only from the
    // cache.
    ServicesHost offline(ServicesHost::Immediate(), &store);
    engine::platform::set_network_reachability(engine::platform::NetworkReachability::NotReachable);
    offline.Start();
    offline.Step(10);
    EXPECT_FALSE(RemoteConfig::IsReady());
    EXPECT_FALSE(RemoteConfig::ShowAd());
    EXPECT_EQ(RemoteConfig::InterstitialInterval(), 30);
    // Neither fetched nor cached, so the built-in default answers.
    EXPECT_EQ(RemoteConfig::RateLevel(), 2);
}

TEST_F(RemoteCache, ReadsWhileTheFetchedValuesAreActivatedKeepTheCache) {
    FirstRun();
    // Run 2 fetches the same values; their activation takes half a second.
    ServicesHost app(ServicesHost::Immediate({{"values", {{"show_ad", false}}},
                                              {"remote_config", {{"activate_latency", 0.5}}}}),
                     &store);
    app.Start();
    // Stops between the two steps under test: the fetch has succeeded, but activation is still
    // pending.
    ASSERT_TRUE(app.host().step_until(
        [] { return RemoteConfigSdk::Get().info().last_fetch_status == LastFetchStatus::Success; },
        60));
    // Fetched, not yet in use: the reads answer the cache, and the cache keeps run 1's value
    // (the service would still answer the default, true).
    EXPECT_FALSE(RemoteConfig::IsReady());
    // A read at this point must not write to the store, or the default true would replace the
    // cached false.
    EXPECT_FALSE(RemoteConfig::ShowAd());
    EXPECT_EQ(store.get_int("ga_show_ad", -1), 0);
    app.host().step_seconds(0.5);
    EXPECT_TRUE(RemoteConfig::IsReady());
    EXPECT_FALSE(RemoteConfig::ShowAd());
    EXPECT_TRUE(app.host().log().contains(
        "Remote data loaded and ready (last fetch time 2026-01-01T00:00:00"));
}

TEST(FirebaseStart, TheDefaultsOfEveryKeyAreHandedOverInDeclarationOrder) {
    ServicesHost app(ServicesHost::Immediate());
    app.Start();
    // Three steps run frames 0 to 2; the defaults are handed over in frame 1.
    app.Step(3);
    const auto& defaults = RemoteConfigSdk::Get().defaults();
    ASSERT_EQ(defaults.size(), RemoteConfig::Keys().size());
    EXPECT_EQ(defaults.front().first, "show_ad");
    // Defaults keep their types: a boolean here and an integer for the last key.
    EXPECT_EQ(defaults.front().second, RemoteValue(true));
    EXPECT_EQ(defaults.back().first, "vz_btn_level");
    EXPECT_EQ(defaults.back().second, RemoteValue(6));
    EXPECT_TRUE(FirebaseWrapper::isFirebaseInitialized());
    EXPECT_TRUE(app.host().log().contains("RemoteConfig configured and ready!"));
}

TEST(FirebaseStart, EventsSentBeforeTheAnalyticsSideStartsAreDeliveredInOrder) {
    // The dependency answer takes half a second, which leaves a time in which events are sent but
    // cannot be delivered yet.
    ServicesHost app(ServicesHost::Immediate({{"remote_config", {{"latency", 0.5}}}}));
    app.Start();
    app.Step();  // frame 0: the app root has reported its enter event
    FirebaseWrapper::LogEvent("early");
    EXPECT_TRUE(app.events->Names(kAppAnalyticsService).empty());
    // 0.6 s is past the 0.5 s latency, so the waiting events have gone out.
    app.host().step_seconds(0.6);
    const auto names = app.events->Names(kAppAnalyticsService);
    // Stops the test before the indexing below if fewer than three events arrived.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "App_homepage_enter");
    EXPECT_EQ(names[1], "early");
    EXPECT_EQ(names[2], "[qx]init ads");
}

TEST(FirebaseStart, UnavailableDependenciesMeanNoRemoteValuesAndNoAppAnalytics) {
    ServicesHost app(
        ServicesHost::Immediate({{"remote_config", {{"dependencies", "unavailable_updating"}}}}));
    app.Start();
    app.Step(10);
    EXPECT_EQ(FirebaseWrapper::dependencyStatus(), DependencyStatus::UnavailableUpdating);
    EXPECT_TRUE(app.host().log().contains(
        "Could not resolve all Firebase dependencies: UnavailableUpdating"));
    // An event sent after the failed check is not delivered either.
    FirebaseWrapper::LogEvent("later");
    EXPECT_TRUE(app.events->Names(kAppAnalyticsService).empty());
    EXPECT_TRUE(RemoteConfigSdk::Get().fetch_requests().empty());
    EXPECT_TRUE(RemoteConfigSdk::Get().defaults().empty());
}

TEST(FirebaseStart, SwitchedOffInTheSettingsNothingStarts) {
    ServicesHost app(ServicesHost::Immediate());
    // Must be cleared before Start(), as the wrapper reads it while starting.
    app.app.resources.load<ThirdPartAsset>(ThirdPartAsset::kFile)->EnableFirebase = false;
    app.Start();
    app.Step(10);
    EXPECT_EQ(RemoteConfigSdk::Get().dependency_checks(), 0);
    EXPECT_TRUE(app.events->Names(kAppAnalyticsService).empty());
    // True even with the service switched off, so Inited() does not tell whether Firebase is
    // running; isFirebaseInitialized() is the separate question.
    EXPECT_TRUE(FirebaseWrapper::Inited());
}

// The open events of runs on consecutive days over one store.
TEST(OpenEvents, FirstOpenThenOneOpenDayEventPerNewDay) {
    engine::MemoryStore store;
    // Plays one run on the given day, counted from the host's default start, and returns its open
    // events in order. Day 0 can be played more than once.
    const auto run = [&](int day) {
        engine::HostOptions options;
        // The clock is in microseconds; LL keeps the product in 64 bits, since one day alone is
        // 86,400,000,000.
        options.wall_clock_utc += day * 86400LL * engine::kMicrosPerSecond;
        ServicesHost app(ServicesHost::Immediate(), &store, options);
        app.Start();
        app.Step(5);
        app.Step(5);  // a second look in the same run changes nothing
        std::vector<std::string> names;
        for (const auto& name : app.events->Names(kAppAnalyticsService)) {
            // "first_open" does not begin with "open", so it has to be named separately.
            if (name.rfind("open", 0) == 0 || name == "first_open") {
                names.push_back(name);
            }
        }
        return names;
    };
    EXPECT_EQ(run(0), std::vector<std::string>{"first_open"});
    EXPECT_EQ(store.get_int("App_IsFirstOpen"), 0);
    EXPECT_EQ(run(0), std::vector<std::string>{"open"}) << "the same day counts once";
    // A new day adds a numbered event after the plain one; the first day counts as 1, so this is
    // day 2.
    EXPECT_EQ(run(1), (std::vector<std::string>{"open", "open_day2"}));
    // Day 2 is skipped, yet the event is open_day3: the number counts the days on which the game
    // was opened, not the days passed.
    EXPECT_EQ(run(3), (std::vector<std::string>{"open", "open_day3"}));
    EXPECT_EQ(store.get_int("App_OpenDayCount"), 3);
}

TEST(OpenEvents, TheTextureCheckFollowsTheOpenEvents) {
    ServicesHost app(ServicesHost::Immediate());
    app.Start();
    app.Step(5);
    const auto names = app.events->Names(kAppAnalyticsService);
    // Only the last three names are compared, so events sent earlier in start-up do not matter.
    const std::vector<std::string> tail(names.end() - 3, names.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"first_open", "Support_ASTC_No", "SupportsTexture_Check"}));
    EXPECT_TRUE(app.host().log().contains("ASTC 4x4 texture format is not supported."));
}

TEST(IsoCode, ByPlatform) {
    ServicesHost app;
    engine::platform::DeviceInfo device;
    device.country_code = "DE";
    device.platform = "Linux";
    engine::platform::set_device_info(device);
    EXPECT_EQ(FirebaseWrapper::GetISOCode(), "DE");
    device.platform = "IPhonePlayer";
    engine::platform::set_device_info(device);
    // On this platform the answer is "unknown" even though the device info still says "DE".
    EXPECT_EQ(FirebaseWrapper::GetISOCode(), "unknown");
    device.platform = "Android";
    engine::platform::set_device_info(device);
    // On Android the code comes from the bridge's locale, here en_DE, rather than from the device
    // info; with the locale removed below the result is "unknown" while country_code is still
    // "DE".
    EXPECT_EQ(FirebaseWrapper::GetISOCode(), "DE");
    EXPECT_TRUE(app.host().log().contains("Android lang: en_DE"));
    NativeBridge::Get().set_locale(std::nullopt);
    EXPECT_EQ(FirebaseWrapper::GetISOCode(), "unknown");
    EXPECT_TRUE(app.host().log().contains("locale null"));
    device.platform = "Linux";
    // A code made only of blanks counts as no country.
    device.country_code = "  ";
    engine::platform::set_device_info(device);
    EXPECT_EQ(FirebaseWrapper::GetISOCode(), "unknown");
}

}  // namespace
