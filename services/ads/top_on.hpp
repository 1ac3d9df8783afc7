#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sdk/ads/mediation_sdk.hpp"
#include "services/ads/ad_unit.hpp"

// The provider over the ad-mediation service: starts it, asks for the user's location (and
// shows the service's consent dialog to undecided users in the EU), and owns a banner,
// interstitial or rewarded-video unit per configured placement id.
class TopOn : public AdProvider,
              public MediationListener,
              public std::enable_shared_from_this<TopOn> {
  public:
    Advertiser GetAdvertiser() const override { return Advertiser::TopOn; }
    engine::Routine Init(AdSdkConfig param) override;
    void OnApplicationPause(bool paused) override;
    void LoadIfNoAds() override;
    void ReloadRewardedVideo() override;

    void didGetUserLocation(int location) override;
    void initSuccess() override;
    void initFail(const std::string& message) override;

    // The name of an ad network by the service's number for it; "unknown" for any other.
    static std::string GetNetworkNameByFirmId(int firmId);
};

// A unit that hears the events of its service.
class TopOnUnit {
  public:
    explicit TopOnUnit(AdService service);
    virtual ~TopOnUnit();
    TopOnUnit(const TopOnUnit&) = delete;
    TopOnUnit& operator=(const TopOnUnit&) = delete;

  protected:
    void Subscribe();
    virtual void OnEvent(const AdEvent& event) = 0;
    // The log line of an event: the text, then the label of the unit the event is for.
    void LogEvent(const AdUnit& self, std::string_view text, const AdEvent& event,
                  std::string_view code_tag = "") const;
    // The six ad-source progress events are only logged.
    static bool LogSourceEvent(const AdEvent& event);

  private:
    AdService m_service;
    std::shared_ptr<MediationSdk::EventSignal> m_events;
    MediationSdk::EventSignal::Id m_subscription = 0;
};

class TopOnBanner : public AdBannerUnit, private TopOnUnit {
  public:
    TopOnBanner() : TopOnUnit(AdService::Banner) {}
    void Init(std::string unitId, AdProvider* provider, AdPlacement placement) override;
    bool IsReady() override;
    void LoadIfNoAds() override { IsReady(); }
    void Show(const std::shared_ptr<AdTask>& task) override;
    void Hide() override;
    std::string_view TypeName() const override { return "TopOnBanner"; }

  private:
    void OnEvent(const AdEvent& event) override;
    void Load();

    bool m_loadFailed = false;  // the last load of this id failed, so nothing can be shown
    bool m_onScreen = false;    // shown and seen since the last hide
};

class TopOnInterstitial : public AdInterstitialUnit, private TopOnUnit {
  public:
    TopOnInterstitial() : TopOnUnit(AdService::Interstitial) {}
    void Init(std::string unitId, AdProvider* provider, AdPlacement placement) override;
    void ResetPlacementID() override;
    bool IsReady() override;
    void LoadIfNoAds() override { IsReady(); }
    void Show(const std::shared_ptr<AdTask>& task) override;
    std::string_view TypeName() const override { return "TopOnInterstitial"; }

    std::vector<std::string> placementIDList;

  private:
    void OnEvent(const AdEvent& event) override;
};

class TopOnRewardedVideo : public AdRewardedVideoUnit, private TopOnUnit {
  public:
    TopOnRewardedVideo() : TopOnUnit(AdService::RewardedVideo) {}
    void Init(std::string unitId, AdProvider* provider, AdPlacement placement) override;
    bool IsReady() override;
    void ReloadRewardedVideo() override { IsReady(); }
    void Show(const std::shared_ptr<AdTask>& task) override;
    std::string_view TypeName() const override { return "TopOnRewardedVideo"; }

  private:
    void OnEvent(const AdEvent& event) override;
};

// Revenue records of shown ads.
class TrackAd {
  public:
    // The record for the attribution-and-revenue service (when the settings ask for it) and
    // the hand-over to the app's own tracker (when they ask for that).
    static void TrackTopOnAIA(const AdImpression& impression, SolarAdType adType);
    static void TrackToponByPangle(const AdImpression& impression);
};
