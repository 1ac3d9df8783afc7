#include <gtest/gtest.h>

#include "app/root/sgame.hpp"
#include "engine/core/random.hpp"
#include "engine/store/memory_store.hpp"
#include "sdk/analytics/game_analytics_sdk.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "services/analytics/services_host.hpp"

namespace {

// The game-analytics remote values as the properties answer them.
struct RemoteRead {
    const char* property;
    std::function<int()> read;
};

// The row order is the order of the numbers ReadAll returns, so a row added or moved here shifts
// the expected vectors in the tests. Flags are turned into 0 or 1 to fit one list.
const std::vector<RemoteRead>& Reads() {
    static const std::vector<RemoteRead> kReads = {
        {"EnableGroceryShop", [] { return int(GAWrapper::EnableGroceryShop()); }},
        {"EnableShop", [] { return int(GAWrapper::EnableShop()); }},
        {"ShowAd", [] { return int(GAWrapper::ShowAd()); }},
        {"GashaponLevel", [] { return GAWrapper::GashaponLevel(); }},
        {"InGameInterstitialInterval", [] { return GAWrapper::InGameInterstitialInterval(); }},
        {"VessiraGuidePop", [] { return int(GAWrapper::VessiraGuidePop()); }},
    };
    return kReads;
}

std::vector<int> ReadAll() {
    std::vector<int> values;
    for (const auto& r : Reads()) {
        values.push_back(r.read());
    }
    return values;
}

TEST(GARemoteValues, DefaultsUntilReadyThenTheServiceAsFlagsNonZeroAndIntegers) {
    engine::MemoryStore store;
    // Must be stored before the app starts. It stands in for the missing service value first, and
    // later for one that can't be read.
    store.set_int("ga_gashapon_level", 7);  // seen in an earlier run
    ServicesHost app(ServicesHost::Immediate({{"game_analytics",
                                               {{"ready_after", 1.0},
                                                {"values",
                                                 {{"grocery_on", "0"},
                                                  {"Shop", "2"},
                                                  {"show_ad", "2"},
                                                  {"gashapon_level", "abc"},
                                                  {"in_interval_game", "45"},
                                                  {"gs_token_lv", " 3 "},
                                                  {"in_startlv_game", "+4"},
                                                  {"vz_pop", true}}}}}}),
                     &store);
    app.Start();
    app.Step();
    // Not ready: the cache, else the defaults ("grocery_on" is on here, unlike its twin).
    EXPECT_FALSE(GAWrapper::IsRemoteConfigsReady());
    // In table order: only the 7 comes from the store, the other five are defaults.
    EXPECT_EQ(ReadAll(), (std::vector<int>{1, 0, 1, 7, 60, 0}));
    app.host().step_seconds(1.0);
    ASSERT_TRUE(GAWrapper::IsRemoteConfigsReady());
    // "2" is no flag (flags need exactly 1) but counts for a non-zero switch; "abc" is no
    // integer, so the cached 7 stays.
    EXPECT_EQ(ReadAll(), (std::vector<int>{0, 0, 1, 7, 45, 1}));
    EXPECT_EQ(store.get_int("ga_in_interval_game"), 45);
    // The cache keeps the integer as it was read, 2, although EnableShop answers false for it. The
    // unreadable "abc" leaves the stored 7 alone.
    EXPECT_EQ(store.get_int("ga_Shop"), 2);
    EXPECT_EQ(store.get_int("ga_gashapon_level"), 7);
    // Blanks around the digits and a leading sign are read.
    EXPECT_EQ(GAWrapper::GashaponTokenLevel(), 3);
    EXPECT_EQ(GAWrapper::InGameInterstitialStartLevel(), 4);
    // The string read takes the service's text as it is; the bool read caches under the bare
    // key.
    EXPECT_EQ(GAWrapper::GetRemoteString("gashapon_level", "5"), "abc");
    // The same "2" that EnableShop refuses is true here, because this read takes a non-zero number
    // as true.
    EXPECT_TRUE(GAWrapper::GetRemoteBool("Shop", false));
    EXPECT_EQ(store.get_int("Shop"), 2);
}

// Formats without a code of their own, BigBanner and RewardedInterstitial, answer 0.
TEST(GAWrapperLookups, AdTypeCodesAndNetworkNames) {
    const std::vector<std::pair<AdFormat, int>> codes = {{AdFormat::Banner, 6},
                                                         {AdFormat::BigBanner, 0},
                                                         {AdFormat::Interstitial, 4},
                                                         {AdFormat::RewardedVideo, 2},
                                                         {AdFormat::RewardedInterstitial, 0}};
    for (const auto& [format, code] : codes) {
        EXPECT_EQ(GAWrapper::GetAdType(format), code) << AdFormatName(format);
    }
    EXPECT_EQ(GAWrapper::GetAdNetworkName(Advertiser::TopOn), "TopOn");
    EXPECT_EQ(GAWrapper::getLatestAdError(), 0);
}

TEST(GARemoteValues, EveryNoticeIsAnnouncedOnTheMainThreadAndToTheAds) {
    ServicesHost app(ServicesHost::Immediate({{"game_analytics", {{"ready_after", 0.5}}}}));
    int notices = 0;
    // Connected before Start, or the notice sent during the start would be missed and each count
    // below would be one too low.
    GAWrapper::RemoteValuesUpdated().connect([&] { ++notices; });
    app.Start();
    app.Step();
    // The start announces once, before the service is ready.
    EXPECT_TRUE(GAWrapper::IsRemoteConfigsUpdated());
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(app.host().log().contains("IsCommandCenterReady false"));
    app.host().step_seconds(0.5);
    EXPECT_EQ(notices, 2);
    // A push is queued and announced in the next step, which is why the count stays at 2 right
    // after the call and reaches 3 after Step.
    GameAnalyticsSdk::Get().push_remote_values({{"Shop", "1"}});
    EXPECT_EQ(notices, 2) << "never inside the call";
    app.Step();
    EXPECT_EQ(notices, 3);
    EXPECT_TRUE(GAWrapper::EnableShop());
}

// Two wall-clock milliseconds whose draws fall in different groups.
struct Draws {
    // -1 means no millisecond was found for that group; the test asserts both before it uses them.
    int b_ms = -1;
    int a_ms = -1;
};
// Tries the seeds 0 to 999 until both groups have one; a draw of 0.5 or more is group B. A later
// hit overwrites an earlier one of the same group: if 0, 1 and 2 drew B and 3 drew A, the result
// would be b_ms 2 and a_ms 3.
Draws FindDraws() {
    Draws d;
    for (int ms = 0; ms < 1000 && (d.a_ms < 0 || d.b_ms < 0); ++ms) {
        const bool b = engine::RandomGenerator(ms).value() >= 0.5f;
        (b ? d.b_ms : d.a_ms) = ms;
    }
    return d;
}

TEST(ABGroup, DrawnOnTheFirstRunAndKeptEverAfter) {
    const Draws draws = FindDraws();
    ASSERT_GE(draws.a_ms, 0);
    ASSERT_GE(draws.b_ms, 0);
    engine::MemoryStore store;
    // One complete run of the app on the shared store, which outlives it. The clock counts
    // microseconds, so a draw at 3 ms moves it by 3000.
    const auto run = [&](int ms) {
        engine::HostOptions options;
        options.wall_clock_utc += ms * 1000LL;
        ServicesHost app(ServicesHost::Immediate(), &store, options);
        app.Start();
        app.Step();
        return std::pair(GAWrapper::Instance()->ABTest().B(),
                         GameAnalyticsSdk::Get().custom_dimension01());
    };
    EXPECT_EQ(run(draws.b_ms), std::pair(true, std::string("level-b")));
    EXPECT_EQ(run(draws.a_ms), std::pair(true, std::string("level-b")))
        << "a new draw only changes the default";
    // 1 stands for group B, written in the first run and left as it is by the second.
    EXPECT_EQ(store.get_int("App_ABTest"), 1);

    // The counter-check on an empty store: the same a_ms does draw group A, so the second run
    // above stayed in B because of the stored value and not because of its draw.
    engine::MemoryStore other;
    engine::HostOptions options;
    options.wall_clock_utc += draws.a_ms * 1000LL;
    ServicesHost app(ServicesHost::Immediate(), &other, options);
    app.Start();
    app.Step();
    EXPECT_TRUE(GAWrapper::Instance()->ABTest().A());
    EXPECT_EQ(GameAnalyticsSdk::Get().custom_dimension01(), "level-a");
}

TEST(GAWrapperStart, ASecondFrontRemovesItselfAndTheServiceStartsOnce) {
    ServicesHost app(ServicesHost::Immediate());
    app.Start();
    app.Step();
    GAWrapper* first = GAWrapper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(GAWrapper::Inited());
    app.world().create_object("GAWrapper 2").add_component<GAWrapper>();
    // The second component removes itself during this step, without a second initialize call to
    // the SDK.
    app.Step();
    EXPECT_EQ(GAWrapper::Instance(), first);
    EXPECT_EQ(app.world().find_objects_of_type<GAWrapper>().size(), 1u);
    EXPECT_EQ(GameAnalyticsSdk::Get().initialize_calls(), 1);
}

TEST(GAWrapperStart, TheRewardTimerStopsWhileTheAppIsPaused) {
    ServicesHost app(ServicesHost::Immediate());
    app.Start();
    app.Step();
    GAWrapper& ga = *GAWrapper::Instance();
    ga.StartRewardTimer("reward_1");
    app.host().step_seconds(1.0);
    app.world().set_paused(true);
    // The world and the wrapper are told of the pause separately, and again on the return.
    ga.on_application_pause(true);
    app.host().step_seconds(5.0);
    app.world().set_paused(false);
    ga.on_application_pause(false);
    app.host().step_seconds(0.5);
    const std::int64_t elapsed = ga.StopRewardTimer("reward_1");
    // 1.0 s before the pause and 0.5 s after it make 1500 ms. Had the 5 s pause counted, the
    // result would be near 6500. The upper bound leaves about two frames of slack.
    EXPECT_GE(elapsed, 1500);
    EXPECT_LT(elapsed, 1540);
    EXPECT_TRUE(ga.CurrentRewardedVideoPlacement().empty());
}

TEST(GAWrapperEvents, TheInterstitialIdEventOnlyUpToLevelFive) {
    ServicesHost app(ServicesHost::Immediate());
    app.Start();
    app.Step(5);
    // Drops the events sent during the start, so the list below holds just those of the loop.
    app.events->Clear();
    for (int level : {1, 5, 6}) {
        SGame::SetCurrentLevel(level);
        GAWrapper::DE_Current_Interstitial_ID(2);
    }
    // The level and the argument 2 both go into the event name. Level 5 still sends one, level 6
    // sends nothing.
    EXPECT_EQ(app.events->Names(kAppAnalyticsService),
              (std::vector<std::string>{"inter_lv1_test2", "inter_lv5_test2"}));
}

}  // namespace
