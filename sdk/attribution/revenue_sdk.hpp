#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// The ad type of an impression-revenue record, by the attribution-and-revenue service's
// numbering.
enum class RevenueAdType {
    Other = 0,
    RewardedVideo = 1,
    Splash = 2,
    Interstitial = 3,
    FullScreenVideo = 4,
    Banner = 5,
    Feed = 6,
    ShortVideoFeed = 7,
    LargeBanner = 8,
    VideoSticker = 9,
    MediumBanner = 10,
};
std::string_view RevenueAdTypeName(RevenueAdType type);

// One impression's revenue, as the service takes it.
struct RevenueImpressionRecord {
    std::string ad_platform;
    std::string mediation_platform;
    std::string ad_appid;
    std::string ad_id;
    RevenueAdType ad_type = RevenueAdType::Other;
    double ad_ecpm = 0.0;
    std::string currency_type;
    bool is_rendered = true;
    nlohmann::json custom_properties = nlohmann::json::object();

    nlohmann::json ToJson() const;
};

// The start-up settings of the SDK.
struct RevenueSdkConfig {
    bool isDebugModel = false;
    bool logEnabled = false;
    bool isGDPRArea = false;
    bool adPersonalizationEnabled = false;
    bool adUserDataEnabled = false;
    bool disableRecordLog = false;
    bool isEnable2GReporting = false;
    // (error code, attribution data)
    std::function<void(int, const nlohmann::json&)> attributionCallback;
    // (code): 0 when the start succeeded
    std::function<void(int)> initCallback;
};

// How the stand-in behaves.
struct RevenueScript {
    double latency = 0.2;  // seconds until each callback
    int init_code = 0;
    int attribution_code = 0;
    nlohmann::json attribution = nlohmann::json::object();
    // The code each conversion-value update answers with, in order (0: success); the last
    // repeats.
    std::vector<int> conversion_codes{0};
};

// Stand-in for the attribution-and-revenue SDK: start with an app key and settings, the
// postback conversion value, impression-revenue records and custom events. Callbacks arrive
// through the main-thread queue. It records what it receives (the key only to compare it:
// it is never written anywhere).
class RevenueSdk {
  public:
    struct ConversionUpdate {
        int value = 0;
        int code = 0;
    };

    static RevenueSdk& Get();

    void SetScript(RevenueScript script) { script_ = std::move(script); }
    const RevenueScript& Script() const { return script_; }

    void pre_init(const std::string& app_key);
    void init(const std::string& app_key, RevenueSdkConfig config);
    // Answers (code, result text); code 0 means the value was updated.
    void update_postback_conversion_value(int value,
                                          std::function<void(int, const std::string&)> done);
    void track_ad_impression(const RevenueImpressionRecord& record);
    void track_custom_event(const std::string& name,
                            const nlohmann::json& attributes = nlohmann::json::object());

    // --- what it received ----------------------------------------------------------------------
    int pre_init_calls() const { return pre_init_calls_; }
    int init_calls() const { return init_calls_; }
    bool started_with_key(const std::string& key) const { return key_ == key; }
    const RevenueSdkConfig& config() const { return config_; }
    const std::vector<ConversionUpdate>& conversion_updates() const { return conversions_; }
    const std::vector<RevenueImpressionRecord>& impressions() const { return impressions_; }
    const std::vector<std::string>& custom_events() const { return custom_events_; }

  private:
    RevenueScript script_;
    std::string key_;
    RevenueSdkConfig config_;
    int pre_init_calls_ = 0;
    int init_calls_ = 0;
    std::vector<ConversionUpdate> conversions_;
    std::vector<RevenueImpressionRecord> impressions_;
    std::vector<std::string> custom_events_;
};
