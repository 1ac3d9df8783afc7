/*
 * Records what the game sends to the revenue service and answers from a script. Impressions and
 * custom events also go to the event sinks, whereas start-up calls and conversion updates are only
 * recorded here. Callbacks are scheduled through AnswerLater with the script's latency, carrying
 * results fixed at the time of the call.
 */
#include "sdk/attribution/revenue_sdk.hpp"

#include <algorithm>

#include "engine/core/statics.hpp"
#include "sdk/analytics/sdk_events.hpp"
#include "sdk/bridge/sdk_answers.hpp"
#include "sdk/remote/remote_script.hpp"

namespace {

engine::StaticObject<RevenueSdk> g_sdk;

}  // namespace

std::string_view RevenueAdTypeName(RevenueAdType type) {
    switch (type) {
        case RevenueAdType::Other:
            return "Other";
        case RevenueAdType::RewardedVideo:
            return "RewardedVideo";
        case RevenueAdType::Splash:
            return "Splash";
        case RevenueAdType::Interstitial:
            return "Interstitial";
        case RevenueAdType::FullScreenVideo:
            return "FullScreenVideo";
        case RevenueAdType::Banner:
            return "Banner";
        case RevenueAdType::Feed:
            return "Feed";
        case RevenueAdType::ShortVideoFeed:
            return "ShortVideoFeed";
        case RevenueAdType::LargeBanner:
            return "LargeBanner";
        case RevenueAdType::VideoSticker:
            return "VideoSticker";
        case RevenueAdType::MediumBanner:
            return "MediumBanner";
    }
    // Reached only for a number outside the enum, as the switch returns for each listed type.
    return "Other";
}

nlohmann::json RevenueImpressionRecord::ToJson() const {
    // The ad type is written as its number, so Interstitial becomes 3.
    return nlohmann::json{{"ad_platform", ad_platform},
                          {"mediation_platform", mediation_platform},
                          {"ad_appid", ad_appid},
                          {"ad_id", ad_id},
                          {"ad_type", static_cast<int>(ad_type)},
                          {"ad_ecpm", ad_ecpm},
                          {"currency_type", currency_type},
                          {"is_rendered", is_rendered},
                          {"custom_properties", custom_properties}};
}

RevenueSdk& RevenueSdk::Get() {
    if (!g_sdk.exists()) {
        g_sdk.get().SetScript(ShippedRemoteScripts().revenue);
    }
    return g_sdk.get();
}

void RevenueSdk::pre_init(const std::string& app_key) {
    ++pre_init_calls_;
    key_ = app_key;
}

void RevenueSdk::init(const std::string& app_key, RevenueSdkConfig config) {
    ++init_calls_;
    // Replaces the key from pre_init, so started_with_key compares with the latest one given.
    key_ = app_key;
    config_ = std::move(config);
    // Results and callbacks are copied out first, so a new script or a second init during the wait
    // does not alter this answer.
    const int init_code = script_.init_code;
    const int attribution_code = script_.attribution_code;
    const nlohmann::json attribution = script_.attribution;
    auto on_init = config_.initCallback;
    auto on_attribution = config_.attributionCallback;
    AnswerLater(script_.latency, [=] {
        // Both callbacks share one answer, start-up first. Either may be empty, and a failing
        // start-up code does not hold back the attribution.
        if (on_init) {
            on_init(init_code);
        }
        if (on_attribution) {
            on_attribution(attribution_code, attribution);
        }
    });
}

void RevenueSdk::update_postback_conversion_value(
    int value, std::function<void(int, const std::string&)> done) {
    const std::size_t n = conversions_.size();
    // With codes {0, 5} the first update gets 0, the second 5, and the third min(2, 1) = 1, so 5
    // again. The empty list is handled separately because size() - 1 would wrap around.
    const int code =
        script_.conversion_codes.empty()
            ? 0
            : script_.conversion_codes[std::min(n, script_.conversion_codes.size() - 1)];
    // Recorded before the answer arrives, so another update made meanwhile already takes the next
    // code.
    conversions_.push_back({value, code});
    AnswerLater(script_.latency, [done = std::move(done), code] {
        if (done) {
            done(code, code == 0 ? "conversion value updated"
                                 : "conversion value update failed, code " + std::to_string(code));
        }
    });
}

void RevenueSdk::track_ad_impression(const RevenueImpressionRecord& record) {
    impressions_.push_back(record);
    SdkEvents::Emit(kRevenueService, "ad_impression", record.ToJson());
}

void RevenueSdk::track_custom_event(const std::string& name, const nlohmann::json& attributes) {
    // Only the name is kept here; the attributes travel with the emitted event, nested under one
    // field.
    custom_events_.push_back(name);
    SdkEvents::Emit(kRevenueService, name, {{"attributes", attributes}});
}
