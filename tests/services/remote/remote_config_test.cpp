/*
 * Drives the static RemoteConfig reader against a bare test host and a scripted service singleton,
 * and checks what a read answers, what it leaves in the host's store and what it logs. Serve takes
 * the service through defaults, fetch and activation and then marks the reader ready; a test that
 * skips it sees the path where answers come from the store or the default. The cached copy of a
 * key is kept under the same name with "ga_" in front, so tests can seed or inspect the cache
 * directly.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/host/test_host.hpp"
#include "sdk/remote/remote_config_sdk.hpp"
#include "services/remote/remote_config.hpp"

namespace {

// The reader over a bare host: the service stand-in is driven by hand.
class RemoteReads : public ::testing::Test {
  protected:
    // The service holds `values`, fetched and activated.
    void Serve(std::map<std::string, std::string> values) {
        // With both latencies at zero, one step after the fetch and one after the activation are
        // all the waiting Serve does.
        RemoteConfigScript script;
        script.latency = 0;
        script.fetches = {{FetchOutcome::Success, 0}};
        script.activate_latency = 0;
        script.values = std::move(values);
        RemoteConfigSdk& sdk = RemoteConfigSdk::Get();
        sdk.SetScript(script);
        std::vector<std::pair<std::string, RemoteValue>> defaults;
        RemoteConfig::Init(defaults);
        sdk.set_defaults(defaults, [] {});
        sdk.fetch(0, [](TaskStatus) {});
        host.step();
        sdk.activate([](bool) {});
        host.step();
        // Readiness comes last, so reads turn to the service only once its values are active.
        RemoteConfig::SetIsReady(true);
    }

    engine::TestHost host;
};

TEST_F(RemoteReads, BeforeAnyFetchEveryReadAnswersItsDefaultAndCachesNothing) {
    // Defaults are kept as integers even for boolean keys, so a boolean's default is true when the
    // integer is not zero.
    for (const RemoteKey& key : RemoteConfig::Keys()) {
        const std::string k(key.key);
        if (key.type == RemoteKey::Type::Bool) {
            EXPECT_EQ(RemoteConfig::GetBool(k, key.defaultValue != 0), key.defaultValue != 0) << k;
        } else {
            EXPECT_EQ(RemoteConfig::GetInt(k, key.defaultValue), key.defaultValue) << k;
        }
    }
    EXPECT_TRUE(host.store().entries().empty());
    EXPECT_TRUE(RemoteConfig::ShowAd());
    EXPECT_EQ(RemoteConfig::InterstitialStartLevel(), 3);
    EXPECT_FALSE(RemoteConfig::EnableGroceryShop()) << "off here, on in the game-analytics twin";
}

TEST_F(RemoteReads, CachedBooleansReadTrueForAnyNonZeroInteger) {
    host.store().set_int("ga_splash", 2);
    host.store().set_int("ga_rate", 0);
    host.store().set_int("ga_in_ruler", 4);
    EXPECT_TRUE(RemoteConfig::EnableSplash());
    EXPECT_FALSE(RemoteConfig::EnableRate());
    EXPECT_EQ(RemoteConfig::InterstitialRuler(), 4);
}

TEST_F(RemoteReads, ReadsWhileReadyAnswerTheServiceAndRefreshTheCache) {
    // 4294967396 is 2^32 + 100, so its low 32 bits are 100.
    Serve({{"show_ad", "false"},
           {"in_interval", "40"},
           {"ecpm_percentage", "4294967396"},
           {"temp_theme", "true"},
           {"max_ad", "true"}});
    EXPECT_FALSE(RemoteConfig::ShowAd());
    EXPECT_EQ(RemoteConfig::InterstitialInterval(), 40);
    // A service value wider than 32 bits is cut to its low 32 bits.
    EXPECT_EQ(RemoteConfig::ecpm_factor_percentage(), 100);
    EXPECT_EQ(RemoteConfig::RateLevel(), 2) << "a key the service lacks answers its default";
    EXPECT_FALSE(RemoteConfig::IsTempTheme());
    EXPECT_FALSE(RemoteConfig::IsMaxAd());
    EXPECT_EQ(host.store().get_int("ga_show_ad", -1), 0);
    EXPECT_EQ(host.store().get_int("ga_in_interval", -1), 40);
    EXPECT_EQ(host.store().get_int("ga_temp_theme", -1), 1) << "read and cached, answered false";
    EXPECT_EQ(host.store().get_int("ga_rate_lv", -1), 2);
    // The integer and string reads share one cache entry per key, so this read leaves the text
    // "40" where the integer read left 40.
    EXPECT_EQ(RemoteConfig::GetString("in_interval", "x"), "40");
    EXPECT_EQ(host.store().get_string("ga_in_interval"), "40");
}

TEST_F(RemoteReads, EachReadWritesTwoDebugLinesWhileDebugIsOn) {
    engine::log::set_min_level(engine::log::Level::Debug);
    RemoteConfig::GetInt("in_played", 1);
    EXPECT_TRUE(host.log().contains("in_played IsReady (int): False"));
    EXPECT_TRUE(host.log().contains("key: in_played, value: 1"));
    RemoteConfig::SetDebug(false);
    host.log().clear();
    RemoteConfig::GetBool("rate", true);
    EXPECT_TRUE(host.log().records.empty());
    // The level is set through a free function and would outlast the fixture.
    engine::log::set_min_level(engine::log::Level::Info);
}

TEST_F(RemoteReads, RegistrationListsEveryKeyOnceInDeclarationOrder) {
    std::vector<std::pair<std::string, RemoteValue>> defaults;
    RemoteConfig::Init(defaults);
    ASSERT_EQ(defaults.size(), 31u);
    EXPECT_EQ(defaults[6], (std::pair<std::string, RemoteValue>{"max_ad", true}));
    EXPECT_EQ(defaults[17], (std::pair<std::string, RemoteValue>{"grocery_on", false}));
    EXPECT_EQ(RemoteConfig::Defaults(), defaults);
    std::set<std::string> keys;
    for (const auto& [key, value] : defaults) {
        // insert answers false for a key already in the set, so a duplicate fails here and is
        // named.
        EXPECT_TRUE(keys.insert(key).second) << key;
    }
}

}  // namespace
