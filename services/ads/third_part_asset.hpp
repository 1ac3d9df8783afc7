#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"
#include "services/ads/ad_types.hpp"

namespace engine {
class JsonReader;
class ValidationContext;
}  // namespace engine

// The unit ids of one placement, in waterfall order.
struct AdPlacementId {
    AdPlacement Placement = AdPlacement::Banner;
    std::vector<std::string> UnitIds;
};

// The mediation service's settings for one platform. The app id and the placement ids are a
// letter and 13 hexadecimal digits; the app key is 32 lower-case hexadecimal digits.
struct AdSdkConfig {
    Advertiser advertiser = Advertiser::None;
    std::string appid;
    std::string appkey;
    std::string SplashId;
    std::string SplashDefaultAdSourceConfig;
    std::vector<AdPlacementId> Units;

    void read(engine::JsonReader& reader);
    void validate(engine::ValidationContext& context) const;
};

// The settings of the ad and analytics layer, read from content (services/ads.json). Ids and
// keys live only there, and none of them is ever written to a log.
class ThirdPartAsset {
  public:
    static constexpr const char* kFile = "services/ads.json";

    bool ShowAndroidToast = false;
    bool ShowDetailAdLog = false;
    bool DebugSolar = false;
    bool SolarDebugModel = false;
    std::string AndroidSolarUserKey;
    bool TrackMaxAdIAI = false;
    bool TrackAdImpressionByPangle = false;
    bool EnableAds = true;
    std::vector<Advertiser> ProductDisabledAdvertisers;
    bool SafeBannerAdRemoteControl = true;
    int BannerStartLevel = 1;
    bool DebugTopOnLog = true;
    AdSdkConfig TopOnAndroid;
    AdSdkConfig TopOnIos;
    AdSdkConfig MaxAndroid;
    AdSdkConfig MaxIos;
    float BannerHeight = 50.0f;
    float BannerTopMargin = 10.0f;
    float BannerBottomMargin = 10.0f;
    bool EnableFirebase = true;

    const std::string& SolarUserKey() const { return AndroidSolarUserKey; }
    float BannerAreaHeight() const { return BannerHeight + BannerTopMargin + BannerBottomMargin; }

    // The shared settings; none until an Ads component or Init sets them.
    static ThirdPartAsset* Instance() { return s_instance.get().get(); }
    // The shared settings for readers that may come before the Ads component (the analytics
    // starters): Instance, else the shipped file of the current resources made the shared
    // instance (the same object the Ads component loads), else the defaults.
    static const ThirdPartAsset& Shared();
    static void SetInstance(std::shared_ptr<ThirdPartAsset> asset) {
        s_instance = std::move(asset);
    }
    // Makes this asset the shared one; `self` must own it.
    static void Init(std::shared_ptr<ThirdPartAsset> self) { SetInstance(std::move(self)); }

    void read(engine::JsonReader& reader);
    void validate(engine::ValidationContext& context) const;

  private:
    static inline engine::Static<std::shared_ptr<ThirdPartAsset>> s_instance;
};

// The ad layer's diagnostic lines: "[ads]" and the message in the engine log when the shared
// settings ask for detailed logs, and a toast when they ask for toasts. Otherwise nothing.
class Logger {
  public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    // Where toasts go (the platform's toasts until set), and what readies them; the ads'
    // start-up calls PrepareToast.
    static void SetToastSink(std::function<void(const std::string&)> sink,
                             std::function<void()> prepare = {});
    static void PrepareToast();

  private:
    static void Write(engine::log::Level level, std::string_view message);
    static inline engine::Static<std::function<void(const std::string&)>> s_toast;
    static inline engine::Static<std::function<void()>> s_prepareToast;
};
