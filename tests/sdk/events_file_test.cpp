/*
 * Checks the file that receives one line of JSON for each emitted SDK event while it is open. One
 * test writes events and parses them back, the other tries a path that cannot be written.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/host/test_host.hpp"
#include "sdk/analytics/sdk_events.hpp"

namespace {

TEST(EventsFile, OneJsonLinePerEventWithTimeServiceNameAndFields) {
    engine::TestHost host;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "kelvadon_events_file_test.jsonl";
    ASSERT_EQ(OpenEventsFile(file.string()), "");
    // The first step is frame 0, so 31 steps end at frame 30, and 30 / 60 is 0.5 s.
    host.step(31);  // real time 0.5 s
    SdkEvents::Emit(kRevenueService, "Show_Rate", {{"attributes", nlohmann::json::object()}});
    SdkEvents::Emit(kAppAnalyticsService, "a \"quoted\" name");
    CloseEventsFile();
    // Emitting without an open file is allowed and writes nothing, hence two lines below and not
    // three.
    SdkEvents::Emit(kAppAnalyticsService, "after close");

    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    // Removed before the checks, so a failing one leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"time", 0.5},
                                        {"service", "revenue"},
                                        {"name", "Show_Rate"},
                                        {"fields", {{"attributes", nlohmann::json::object()}}}}));
    EXPECT_EQ(lines[1]["name"], "a \"quoted\" name");
}

TEST(EventsFile, AFileThatCannotBeWrittenIsAnError) {
    engine::TestHost host;
    const std::string error = OpenEventsFile("/nonexistent-dir/events.jsonl");
    EXPECT_NE(error.find("cannot write the events file /nonexistent-dir/events.jsonl"),
              std::string::npos)
        << error;
}

}  // namespace
