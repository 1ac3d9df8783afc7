#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/ads/ad_types.hpp"

// What the ad layer reads from the remote values and the start-up state of the other services.
// The built-in answers are the values' defaults; the remote-configuration and game-analytics
// fronts stand behind it once they are linked (SetAdsRemoteValues).
class AdsRemoteValues {
  public:
    virtual ~AdsRemoteValues() = default;

    // A fetch of the remote configuration has succeeded in this run (the ads wait for it at
    // start-up, at most 8 s).
    virtual bool IsReady() = 0;
    // The game-analytics service has its remote values (the banner waits for it).
    virtual bool IsGameAnalyticsReady() = 0;

    virtual bool ShowAd() = 0;                 // "show_ad", true
    virtual int InterstitialRuler() = 0;       // "in_ruler", 0
    virtual int InterstitialStartLevel() = 0;  // "in_startlv", 3
    virtual int InterstitialInterval() = 0;    // "in_interval", 15 seconds
    virtual int InterstitialLevel() = 0;       // "in_played", 1
    virtual bool EnableSplash() = 0;           // "splash", true
    virtual bool IsMaxAd() = 0;                // "max_ad": always false
    virtual int EcpmFactorPercentage() = 0;    // "ecpm_percentage", 100
};

// Fixed answers: the defaults, until a test or a link changes them.
class BuiltInAdsRemoteValues : public AdsRemoteValues {
  public:
    bool IsReady() override { return is_ready; }
    bool IsGameAnalyticsReady() override { return game_analytics_ready; }
    bool ShowAd() override { return show_ad; }
    int InterstitialRuler() override { return in_ruler; }
    int InterstitialStartLevel() override { return in_startlv; }
    int InterstitialInterval() override { return in_interval; }
    int InterstitialLevel() override { return in_played; }
    bool EnableSplash() override { return splash; }
    bool IsMaxAd() override { return false; }
    int EcpmFactorPercentage() override { return ecpm_percentage; }

    bool is_ready = false;
    bool game_analytics_ready = false;
    bool show_ad = true;
    int in_ruler = 0;
    int in_startlv = 3;
    int in_interval = 15;
    int in_played = 1;
    bool splash = true;
    int ecpm_percentage = 100;
};

// One impression-revenue record for the attribution-and-revenue service.
struct AdRevenueRecord {
    std::string ad_platform;
    std::string mediation_platform;
    std::string ad_appid;
    std::string ad_id;
    SolarAdType ad_type = SolarAdType::Other;
    double ad_ecpm = 0.0;
    std::string currency_type;
    bool is_rendered = true;
};

// The analytics operations of the ad funnel, by the names the rest of the game knows them.
// The counters some of them keep (shown interstitials and videos, interstitial watches) are
// part of the operation.
class AdsEvents {
  public:
    virtual ~AdsEvents() = default;

    // Requests and shows (the request road).
    virtual void Ad_Interstitial_Trigger(Advertiser ad) = 0;
    virtual void Ad_RewardVideo_Trigger(Advertiser ad) = 0;
    virtual void Ad_Interstitial_Show_Succ(Advertiser ad) = 0;
    virtual void DE_Interstitial_Show_Succ_ID(AdPlacement placement) = 0;
    virtual void Ad_RewardVideo_Show_Succ(Advertiser ad) = 0;

    // The units' funnel.
    virtual void Ad_Interstitial_Loaded() = 0;
    virtual void Ad_Interstitial_Start_Show(Advertiser ad) = 0;
    virtual void Ad_RewardVideo_Loaded() = 0;
    virtual void Ad_RewardVideo_Start_Show(Advertiser ad) = 0;
    virtual void showToponRewardStart() = 0;
    virtual void Ad_banner_refresh() = 0;
    virtual void inter_watch() = 0;

    // The resume splash.
    virtual void Ad_Splash_Trigger() = 0;
    virtual void Ad_Splash_Show() = 0;

    // A named event on the plain route ("TopOn_Trigger_all_inter" ...).
    virtual void LogEvent(const std::string& name) = 0;
    // The attribution-and-revenue service's impression revenue.
    virtual void ImpressionRevenue(const AdRevenueRecord& record) = 0;
    // The impression's JSON for the app's own native tracker ("TrackAdImpression").
    virtual void ForwardImpression(const std::string& json) = 0;
};

// The routes an event can take.
enum class AdsRoute {
    Design,   // the game-analytics service's design event, named as given
    Plain,    // the event hub's plain route (app analytics and attribution lookup)
    Revenue,  // the event hub's revenue route (attribution-and-revenue and app analytics)
};

struct SentAdEvent {
    AdsRoute route;
    std::string name;
    bool operator==(const SentAdEvent&) const = default;
};

// The funnel operations with their event texts and counters, sending each event through
// Send(); this one keeps what was sent and writes a debug line. Linking it to the event hub
// means overriding Send, ImpressionRevenue and ForwardImpression.
class AdsEventLog : public AdsEvents {
  public:
    void Ad_Interstitial_Trigger(Advertiser ad) override;
    void Ad_RewardVideo_Trigger(Advertiser ad) override;
    void Ad_Interstitial_Show_Succ(Advertiser ad) override;
    void DE_Interstitial_Show_Succ_ID(AdPlacement placement) override;
    void Ad_RewardVideo_Show_Succ(Advertiser ad) override;
    void Ad_Interstitial_Loaded() override;
    void Ad_Interstitial_Start_Show(Advertiser ad) override;
    void Ad_RewardVideo_Loaded() override;
    void Ad_RewardVideo_Start_Show(Advertiser ad) override;
    void showToponRewardStart() override;
    void Ad_banner_refresh() override;
    void inter_watch() override;
    void Ad_Splash_Trigger() override;
    void Ad_Splash_Show() override;
    void LogEvent(const std::string& name) override;
    void ImpressionRevenue(const AdRevenueRecord& record) override;
    void ForwardImpression(const std::string& json) override;

    std::vector<SentAdEvent> sent;
    std::vector<AdRevenueRecord> revenues;
    std::vector<std::string> forwarded;

    // How many events of that route and name were sent.
    int Count(AdsRoute route, const std::string& name) const;
    int Count(const std::string& name) const;

  protected:
    virtual void Send(AdsRoute route, const std::string& name);
};

// The links of the run (reset with the game's statics to the built-in ones).
AdsRemoteValues& AdsRemote();
void SetAdsRemoteValues(std::shared_ptr<AdsRemoteValues> values);
AdsEvents& AdsEventSink();
void SetAdsEvents(std::shared_ptr<AdsEvents> events);
