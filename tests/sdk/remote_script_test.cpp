/*
 * Checks how a JSON script for the remote services is read, how its mistakes are reported and how
 * a file of it is applied. ReadRemoteScripts turns parsed JSON into one script per service and
 * throws on a mistake, while ConfigureRemoteFromFile hands the scripts to the SDK singletons and
 * returns any error as text.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "sdk/remote/remote_script.hpp"

namespace {

TEST(RemoteScript, SharedValuesWithPerServiceOverridesAndWireTexts) {
    const auto scripts = ReadRemoteScripts(nlohmann::json::parse(R"({
        "values": {"show_ad": false, "in_interval": 30, "name": "x"},
        "remote_config": {"values": {"in_interval": 45}, "fetch_latency": 2,
                          "fetch": ["throttled", {"result": "success", "latency": 0.1}],
                          "dependencies": "unavailable_missing"},
        "game_analytics": {"values": {"name": null}, "ready_after": null},
        "revenue": {"conversion_codes": [1, 0]}
    })"),
                                           "test");
    // The service's own 45 replaces the shared 30, and the other shared values are kept.
    EXPECT_EQ(scripts.remote_config.values,
              (std::map<std::string, std::string>{
                  {"in_interval", "45"}, {"name", "x"}, {"show_ad", "false"}}));
    // A null override removes the shared name. The same false reads "0" here and "false" above,
    // because each service has its own text form for booleans.
    EXPECT_EQ(scripts.game_analytics.values,
              (std::map<std::string, std::string>{{"in_interval", "30"}, {"show_ad", "0"}}));
    // A step given as a bare word takes fetch_latency, here 2 s, while a step given as an object
    // can bring its own.
    EXPECT_EQ(scripts.remote_config.fetches,
              (std::vector<FetchStep>{{FetchOutcome::Throttled, 2}, {FetchOutcome::Success, 0.1}}));
    EXPECT_EQ(scripts.remote_config.dependencies, DependencyStatus::UnavailableMissing);
    // A null ready_after is kept as no value, which differs from 0: the service never becomes
    // ready.
    EXPECT_FALSE(scripts.game_analytics.ready_after.has_value());
    EXPECT_EQ(scripts.revenue.conversion_codes, (std::vector<int>{1, 0}));
}

// Each message starts with the file name and the path of the field, list index included. Only that
// beginning is compared, so the rest of the wording can change.
TEST(RemoteScript, MistakesNameTheirField) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"([])", "(top): expected an object"},
        {R"({"valeus": {}})", "valeus: unknown field"},
        {R"({"remote_config": {"fetch": ["slow"]}})", "remote_config.fetch[0]: expected success"},
        {R"({"remote_config": {"fetch": []}})", "remote_config.fetch: expected a list"},
        {R"({"remote_config": {"latency": -1}})", "remote_config.latency: expected seconds"},
        {R"({"game_analytics": {"values": {"k": [1]}}})", "game_analytics.values.k: expected"},
        {R"({"revenue": {"init_code": "0"}})", "revenue.init_code: expected an integer"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ReadRemoteScripts(nlohmann::json::parse(text), "f.json");
            // Reached only when the reader accepts a wrong script.
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("f.json: ") + message),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST(RemoteScript, TheProgramsFileOption) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto good = dir / "kelvadon_remote_good.json";
    const auto bad = dir / "kelvadon_remote_bad.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(good) << R"({"values": {"Shop": 1}, "game_analytics": {"ready_after": 0}})";
    std::ofstream(bad) << R"({"values": )";
    EXPECT_EQ(ConfigureRemoteFromFile(good.string()), "");
    // The one shared value has to reach both services, and the number 1 arrives as text.
    EXPECT_EQ(GameAnalyticsSdk::Get().Script().values.at("Shop"), "1");
    EXPECT_EQ(RemoteConfigSdk::Get().Script().values.at("Shop"), "1");
    EXPECT_NE(ConfigureRemoteFromFile(bad.string()).find("not valid JSON"), std::string::npos);
    EXPECT_NE(ConfigureRemoteFromFile((dir / "kelvadon_no_such.json").string()).find("cannot read"),
              std::string::npos);
    std::filesystem::remove(good);
    std::filesystem::remove(bad);
}

}  // namespace
