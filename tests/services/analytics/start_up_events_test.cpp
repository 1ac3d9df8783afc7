/*
 * Runs the shipped game for ten simulated seconds with the event file open, then reads the file
 * back, one JSON object per line, and checks which service received which event. The file is
 * opened before Start() so that the first start-up events are in it, and closed before it is read.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sdk/analytics/sdk_events.hpp"
#include "services/analytics/services_host.hpp"
#include "services/remote/remote_config.hpp"

namespace {

// A file that cannot be opened gives an empty list; a line that is not valid JSON makes parse
// throw, which fails the test.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

bool HasEvent(const std::vector<nlohmann::json>& lines, const std::string& service,
              const std::string& name) {
    for (const auto& line : lines) {
        if (line["service"] == service && line["name"] == name) {
            return true;
        }
    }
    return false;
}

// What the program's "--headless --seconds 10 --events FILE" writes, with the shipped
// content: the app's enter event on both analytics services among the start-up events.
TEST(StartUpEvents, TenSecondsOfTheShippedGameWriteTheEnterEvents) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "kelvadon_start_up_events.jsonl";
    ServicesHost app;
    ASSERT_EQ(OpenEventsFile(file.string()), "");
    app.Start();
    app.host().step_seconds(10.0);
    CloseEventsFile();
    const auto lines = ReadLines(file);
    std::filesystem::remove(file);

    EXPECT_TRUE(HasEvent(lines, "app_analytics", "App_homepage_enter"));
    // The last part is the current level, 0 while no level has started.
    EXPECT_TRUE(HasEvent(lines, "game_analytics", "App:homepage:enter:0"));
    EXPECT_TRUE(HasEvent(lines, "app_analytics", "first_open"));
    // Attribution events carry the row's token as their name, not the row name.
    EXPECT_TRUE(HasEvent(lines, "attribution",
                         AnalyticsSettings::Current().AttributionTokens.at("first_open")));
    EXPECT_TRUE(RemoteConfig::IsReady());
    // Equal times pass, since several events can go out in one frame.
    double last = 0;
    for (const auto& line : lines) {
        ASSERT_TRUE(line.contains("time") && line.contains("service") && line.contains("name") &&
                    line["fields"].is_object())
            << line.dump();
        EXPECT_GE(line["time"].get<double>(), last) << "in the order they were sent";
        last = line["time"].get<double>();
    }
}

}  // namespace
