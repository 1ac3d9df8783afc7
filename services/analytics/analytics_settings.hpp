#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {
class JsonReader;
class ValidationContext;
}  // namespace engine

// The analytics layer's own settings (content/services/analytics.json): the second attribution
// service's key and the attribution service's event tokens. The switches and the key of the
// services the game starts are the ad and analytics layer's settings (ThirdPartAsset). Keys and
// tokens are settings of the build, never part of the code, and are never written to a log.
struct AnalyticsSettings {
    // The second install-attribution service's key; the game does not drive that service.
    std::string TenjinApiKey;
    // Attribution row name -> the six-character event token the service issued for it.
    std::map<std::string, std::string> AttributionTokens;

    void read(engine::JsonReader& reader);
    void validate(engine::ValidationContext& context) const;

    // The settings in use: those set with SetCurrent, else content/services/analytics.json of the
    // current resources (loaded on first use), else the defaults above (no keys, no tokens).
    static const AnalyticsSettings& Current();
    static void SetCurrent(std::shared_ptr<const AnalyticsSettings> settings);
};
