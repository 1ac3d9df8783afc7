/*
 * Reads the analytics keys and event tokens, checks them against the attribution rows, and shares
 * one settings object through g_current. Current() fills that pointer on first use and answers
 * from it afterwards, unless SetCurrent has put another object there.
 */
#include "services/analytics/analytics_settings.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/json_reader.hpp"
#include "engine/assets/resources.hpp"
#include "engine/core/statics.hpp"
#include "services/analytics/track.hpp"

namespace {

constexpr const char* kSettingsFile = "services/analytics.json";

engine::Static<std::shared_ptr<const AnalyticsSettings>> g_current;

bool IsToken(const std::string& token) {
    return token.size() == 6 && std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

}  // namespace

void AnalyticsSettings::read(engine::JsonReader& reader) {
    reader.field("TenjinApiKey", TenjinApiKey);
    nlohmann::json tokens = nlohmann::json::object();
    reader.field("AttributionTokens", tokens);
    if (!tokens.is_object()) {
        reader.fail("AttributionTokens", "expected an object of row name -> token");
    }
    // Rows of an earlier read are dropped, so the map holds just what this read delivers.
    AttributionTokens.clear();
    for (const auto& [name, token] : tokens.items()) {
        if (!token.is_string()) {
            reader.fail("AttributionTokens", "the token of \"" + name + "\" is not a text");
        }
        AttributionTokens[name] = token.get<std::string>();
    }
}

void AnalyticsSettings::validate(engine::ValidationContext& context) const {
    const auto& rows = AdjustTrack::RowNames();
    for (const auto& [name, token] : AttributionTokens) {
        const std::string field = "AttributionTokens." + name;
        context.check(std::find(rows.begin(), rows.end(), name) != rows.end(), field,
                      "no attribution row has this name");
        // An empty token passes, so a row can be listed without being sent; "abc123" passes too,
        // while "ABC123" and "abc12" are reported.
        context.check(token.empty() || IsToken(token), field,
                      "a token is six characters from a to z and 0 to 9 (or empty: not sent)");
    }
}

const AnalyticsSettings& AnalyticsSettings::Current() {
    if (g_current.get() == nullptr) {
        engine::Resources* resources = engine::Resources::current();
        if (resources != nullptr && resources->exists(kSettingsFile)) {
            g_current = std::shared_ptr<const AnalyticsSettings>(
                resources->load<AnalyticsSettings>(kSettingsFile));
        } else {
            // The defaults are kept like loaded settings, so a file that turns up later is not
            // looked for again while they are in place.
            g_current = std::make_shared<const AnalyticsSettings>();
        }
    }
    return *g_current.get();
}

void AnalyticsSettings::SetCurrent(std::shared_ptr<const AnalyticsSettings> settings) {
    // A null pointer makes the next Current() load again. References handed out earlier may dangle
    // once the replaced object loses its last owner, so do not hold them across this call.
    g_current = std::move(settings);
}
