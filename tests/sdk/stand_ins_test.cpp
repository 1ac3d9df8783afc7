#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"
#include "sdk/analytics/game_analytics_sdk.hpp"
#include "sdk/attribution/revenue_sdk.hpp"
#include "sdk/bridge/sdk_answers.hpp"
#include "sdk/remote/remote_config_sdk.hpp"

namespace {

// At 60 Hz frame n is at floor(n * 1e6 / 60) µs.
TEST(SdkAnswers, NeverInsideTheCallAndThenAtTheFirstFrameThatReachesTheLatency) {
    engine::TestHost host;
    host.step();  // frame 0
    std::vector<std::pair<std::string, std::int64_t>> answered;
    auto answer = [&](std::string what) {
        // The label is captured by copy because the callback runs long after this function has
        // returned.
        return [&answered, what, &host] { answered.emplace_back(what, host.world().time().frame); };
    };
    // Asked in frame 0: 0.05 s is reached exactly at frame 3 and 0.1 s at frame 6. Answers come by
    // due time and not by order of asking, except that equal latencies keep that order.
    AnswerLater(0.1, answer("0.1 s"));
    AnswerLater(0, answer("at once"));
    AnswerLater(0.05, answer("0.05 s"));
    AnswerLater(0.05, answer("0.05 s, later asked"));
    EXPECT_TRUE(answered.empty());
    host.step(10);
    EXPECT_EQ(answered, (std::vector<std::pair<std::string, std::int64_t>>{
                            {"at once", 1},
                            {"0.05 s", 3},
                            {"0.05 s, later asked", 3},
                            {"0.1 s", 6},
                        }));
}

class RemoteConfigStandIn : public ::testing::Test {
  protected:
    RemoteConfigStandIn() {
        RemoteConfigScript script;
        script.latency = 0;
        // Fetches use these steps in turn: the first fails after 0.2 s, the second succeeds in the
        // next frame.
        script.fetches = {{FetchOutcome::Throttled, 0.2}, {FetchOutcome::Success, 0}};
        script.activate_latency = 0;
        script.values = {{"n", "42"}, {"real", "7.9"}, {"flag", "on"}, {"text", "abc"}};
        sdk().SetScript(script);
        host.step();
    }
    static RemoteConfigSdk& sdk() { return RemoteConfigSdk::Get(); }

    engine::TestHost host;
};

TEST_F(RemoteConfigStandIn, FetchedValuesAreReadOnlyOnceActivated) {
    // The defaults share n and flag with the script but differ in value, so a read shows which
    // source it came from; d exists only here.
    sdk().set_defaults({{"n", 1}, {"flag", false}, {"d", std::string("def")}}, [] {});
    std::vector<TaskStatus> tasks;
    sdk().fetch(0, [&](TaskStatus t) { tasks.push_back(t); });
    host.step(12);  // 0.2 s
    ASSERT_EQ(tasks, std::vector<TaskStatus>{TaskStatus::Faulted});
    EXPECT_EQ(sdk().info().last_fetch_status, LastFetchStatus::Failure);
    EXPECT_EQ(sdk().info().last_fetch_failure_reason, FetchFailureReason::Throttled);
    sdk().fetch(0, [&](TaskStatus t) { tasks.push_back(t); });
    host.step();
    ASSERT_EQ(tasks.back(), TaskStatus::Completed);
    EXPECT_EQ(sdk().info().last_fetch_status, LastFetchStatus::Success);
    EXPECT_EQ(sdk().get_long("n"), 1) << "fetched but not active: the default";
    bool activated = false;
    sdk().activate([&](bool changed) { activated = changed; });
    // Activation is answered in a later frame too, so the default still holds right after the
    // call.
    EXPECT_EQ(sdk().get_long("n"), 1);
    host.step();
    EXPECT_TRUE(activated);
    EXPECT_EQ(sdk().get_long("n"), 42);
    // Values are stored as text and converted when read: "7.9" is cut to 7, and text that is no
    // number gives 0.
    EXPECT_EQ(sdk().get_long("real"), 7);
    EXPECT_EQ(sdk().get_long("text"), 0);
    // "on" counts as true, while a text that is no boolean reads as false.
    EXPECT_TRUE(sdk().get_bool("flag"));
    EXPECT_FALSE(sdk().get_bool("text"));
    EXPECT_EQ(sdk().get_string("d"), "def");
    EXPECT_EQ(sdk().get_string("missing"), "");
    // The flag tells whether values changed, not whether the call worked, so a second activation
    // without a new fetch gives false.
    sdk().activate([&](bool changed) { activated = changed; });
    host.step();
    EXPECT_FALSE(activated) << "nothing new to activate";
    EXPECT_EQ(sdk().fetch_requests().size(), 2u);
}

TEST(GameAnalyticsStandIn, ReadyAfterItsDelay) {
    engine::TestHost host;
    GameAnalyticsSdk& sdk = GameAnalyticsSdk::Get();
    sdk.SetScript({{{"k", "3"}}, 0.5});
    int notices = 0;
    sdk.on_remote_configs_updated().connect([&] { ++notices; });
    sdk.initialize();
    // Until the service is ready the caller's own default comes back, although the script already
    // holds "3".
    EXPECT_EQ(sdk.get_remote_configs_value_as_string("k", "d"), "d");
    // The delay of 0.5 s lies between the two checks, at 0.45 s and 0.51 s.
    host.step_seconds(0.45);
    EXPECT_FALSE(sdk.is_remote_configs_ready());
    host.step_seconds(0.06);
    EXPECT_TRUE(sdk.is_remote_configs_ready());
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(sdk.get_remote_configs_value_as_string("k", "d"), "3");
}

TEST(GameAnalyticsStandIn, SilentWhenNeverReady) {
    engine::TestHost host;
    GameAnalyticsSdk& sdk = GameAnalyticsSdk::Get();
    // No value for the delay means that readiness never comes, so a caller cannot rely on the
    // notice.
    sdk.SetScript({{}, std::nullopt});
    sdk.initialize();
    host.step_seconds(60);
    EXPECT_FALSE(sdk.is_remote_configs_ready());
}

TEST(RevenueStandIn, CallbacksArriveThroughTheQueue) {
    engine::TestHost host;
    RevenueSdk& sdk = RevenueSdk::Get();
    RevenueScript script;
    script.latency = 0;
    // A code other than 0 shows that it is passed on unchanged. It does not hold back the
    // attribution, which follows in the same frame with its own code 0.
    script.init_code = 5;
    script.attribution = {{"campaign", "c1"}};
    sdk.SetScript(script);
    std::vector<std::string> calls;
    RevenueSdkConfig config;
    config.initCallback = [&](int code) { calls.push_back("init " + std::to_string(code)); };
    config.attributionCallback = [&](int code, const nlohmann::json& data) {
        calls.push_back("attribution " + std::to_string(code) + " " + data.dump());
    };
    sdk.init("key", config);
    EXPECT_TRUE(calls.empty());
    host.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"init 5", "attribution 0 {\"campaign\":\"c1\"}"}));
}

}  // namespace
