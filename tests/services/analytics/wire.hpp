#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/root/sgame.hpp"
#include "sdk/analytics/sdk_events.hpp"
#include "services/analytics/analytics_settings.hpp"
#include "services/analytics/services_host.hpp"

// The events the services received, written short, one per event:
//   "ga NAME"           a game-analytics design event
//   "prog NAME[ s=N]"   a progression event ("Status:part1:part2:part3"), with its score
//   "app NAME"          an app-analytics event
//   "adj ROW"           an attribution event, by the row whose token it carries
//   "rev NAME"          an attribution-and-revenue custom event
inline std::string WireLine(const SdkEvent& event) {
    if (event.service == kGameAnalyticsService) {
        if (event.fields.value("kind", "") == "progression") {
            std::string line = "prog " + event.name;
            if (event.fields.contains("score")) {
                line += " s=" + std::to_string(event.fields["score"].get<int>());
            }
            return line;
        }
        return "ga " + event.name;
    }
    if (event.service == kAppAnalyticsService) {
        return "app " + event.name;
    }
    if (event.service == kAttributionService) {
        for (const auto& [row, token] : AnalyticsSettings::Current().AttributionTokens) {
            if (token == event.name) {
                return "adj " + row;
            }
        }
        return "adj ?" + event.name;
    }
    if (event.service == kRevenueService) {
        return "rev " + event.name;
    }
    return event.service + " " + event.name;
}

inline std::string Wire(const SdkEventRecorder& recorder) {
    std::string out;
    for (const auto& event : recorder.events) {
        out += (out.empty() ? "" : "; ") + WireLine(event);
    }
    return out;
}

// The shipped game, started and settled (every start-up answer in), with the current level
// set and the recorder cleared: what a test sends next is all it sees.
class SettledGame : public ::testing::Test {
  protected:
    explicit SettledGame(int level = 7) : app(ServicesHost::Immediate()) {
        app.Start();
        app.Step(5);
        SGame::SetCurrentLevel(level);
        app.events->Clear();
    }

    std::string Sent(const std::function<void()>& send) {
        app.events->Clear();
        send();
        return Wire(*app.events);
    }

    ServicesHost app;
};
