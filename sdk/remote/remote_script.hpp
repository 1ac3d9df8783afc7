#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "sdk/analytics/game_analytics_sdk.hpp"
#include "sdk/attribution/revenue_sdk.hpp"
#include "sdk/remote/remote_config_sdk.hpp"

// The behaviour of the remote service stand-ins, and how the program configures them.
//
// A script file is a JSON object; every part is optional:
//
//   {
//     "values": {"show_ad": false, "Shop": 1},      // served by both remote-value services
//     "remote_config": {
//       "values": {"in_interval": 30},                // this service only (over "values")
//       "dependencies": "available",                  // or "unavailable_other", ...
//       "latency": 0.1,                               // dependency check and defaults
//       "fetch": ["throttled", {"result": "success", "latency": 1.5}],  // per attempt
//       "activate_latency": 0.05,
//       "throttle_seconds": 3600
//     },
//     "game_analytics": {"values": {"Shop": "2"}, "ready_after": 1.0},  // null: never ready
//     "revenue": {"latency": 0.2, "init_code": 0, "conversion_codes": [0]}
//   }
//
// Fetch results are "success", "error", "throttled", "pending" and "canceled". Values may be
// texts, numbers or booleans; the game-analytics service serves booleans as "1" and "0", the
// remote-configuration service as "true" and "false". A null value removes the key.
struct RemoteScripts {
    RemoteConfigScript remote_config;
    GameAnalyticsScript game_analytics;
    RevenueScript revenue;
};

// The stand-ins' built-in behaviour with `json` laid over it. Throws std::runtime_error naming
// `source` and the field for anything it cannot read.
RemoteScripts ReadRemoteScripts(const nlohmann::json& json, const std::string& source,
                                RemoteScripts base = {});

// What the shipped game runs with: the built-in behaviour with content/services/remote.json
// laid over it, when the current resources have that file.
RemoteScripts ShippedRemoteScripts();

// Gives every stand-in the shipped behaviour with `json` laid over it.
void ConfigureRemote(const nlohmann::json& json, const std::string& source = "remote script");

// The program's --remote FILE. Answers "" on success, else one line saying what is wrong.
std::string ConfigureRemoteFromFile(const std::string& path);
