#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/core/statics.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/time/clock.hpp"
#include "sdk/ads/consent_sdk.hpp"
#include "services/ads/ad_task.hpp"
#include "services/ads/ad_types.hpp"
#include "services/ads/ad_unit.hpp"
#include "services/ads/third_part_asset.hpp"

// The one door to advertisements. A request names a placement, a scene tag (used in event
// names) and a callback, and always ends in exactly one call of that callback, one frame after
// the event that decided it. Interstitial pacing is asked separately (CanPlayInterstitial).
// One component lives for the whole run; a second one destroys itself.
class Ads : public engine::ComponentBase<Ads> {
  public:
    Ads();
    explicit Ads(std::shared_ptr<ThirdPartAsset> asset);
    // A copy has the settings only; it starts on its own.
    Ads(const Ads& other);
    ~Ads() override;

    static Ads* Instance() { return s_instance.get().get(); }
    // Set by ShowBanner, cleared by HideBanner; for other code to read.
    static bool CanShowBanner() { return s_canShowBanner.get(); }

    // --- settings ---------------------------------------------------------------------------
    std::shared_ptr<ThirdPartAsset> Asset;
    float TimeWaitRemoteConfig = 8.0f;
    float ScheduleInterval = 1800.0f;

    // --- requests ---------------------------------------------------------------------------
    void ShowInterstitial(AdCallback callback, AdPlacement placement, std::string scene);
    void ShowRewardedVideo(AdCallback callback, AdPlacement placement, std::string scene,
                           bool ignoreNoAds);
    void ShowBanner(AdCallback callback);
    void HideBanner();
    bool IsRewardedVideoReady(AdPlacement placement);
    void ResetInterstitialPlacementID(AdPlacement placement);
    // An interstitial or rewarded request is unanswered.
    bool HasFullScreenRunningTask() const;
    bool IsAdInited(Advertiser advertiser) const;
    Advertiser GetDefaultAdvertiser() const;
    // Links the units of the placement, providers in order, and answers the head.
    AdUnit* GetUnits(AdPlacement placement);
    int GetTopOnInterstitialUnitIndex(AdPlacement placement);
    void OnTaskCompleted(const std::shared_ptr<AdTask>& task);
    const std::vector<std::shared_ptr<AdTask>>& Tasks() const { return m_tasks; }

    // Engine seconds at which the last interstitial or rewarded request was answered.
    double LastFullScreenAdCompleteTime = -100.0;
    engine::Signal<> onShowFullScreenAdBegin;
    engine::Signal<> onShowFullScreenAdEnd;

    // --- pacing -----------------------------------------------------------------------------
    bool CanPlayInterstitial(int currentLevel);
    void GetInterstitialConfig(int& ruler, int& startLevel, int& timeInterval, int& levelInterval);
    bool CanPlayInterstitialByLevel(int currentLevel);
    bool CanPlayInterstitialByTime(int currentLevel);
    // Records a shown interstitial at that level.
    void PlayedInterstitialAds(int currentLevel);
    // The schedule ticks (by name: "LoadIfNoAdsSchedule", "ReloadRewardedVideo").
    void LoadIfNoAdsSchedule();
    void ReloadRewardedVideo();

    // No interstitial at this level: a rewarded video paid out there.
    int LastRewardVideoLevel = 0;
    // The wall clock (µs since 1970, UTC) from which the interstitial interval is measured;
    // none before start-up, which lets the time rule pass.
    std::optional<engine::Micros> LastInterstitialTime;
    // Seconds since LastInterstitialTime, as a fraction; infinite while it has none.
    double SecondsSinceLastInterstitial() const;
    int LastInterstitialLevel() const { return m_lastInterstitialLevel; }

    // --- start-up ---------------------------------------------------------------------------
    void OnConsentInfoUpdated(std::optional<ConsentSdk::FormError> consentError);
    void InitOnMainThread();
    void Init();
    bool GetSDKConfig(Advertiser advertiser, AdSdkConfig& cfg) const;
    bool IsInited() const { return m_isInited; }
    const std::vector<std::shared_ptr<AdProvider>>& Providers() const { return m_providers; }
    // Engine seconds of the last schedule mark; the largest float until start-up.
    double StartTime() const { return m_startTime; }

    // --- engine hooks -----------------------------------------------------------------------
    void awake() override;
    void start() override;
    void update() override;
    void on_application_pause(bool paused) override;
    void on_destroy() override;

    // Used by AdTask: the next step of a walk, and the answer, each one frame later.
    void StartTaskStep(std::shared_ptr<AdTask> task);
    void StartDelivery(std::shared_ptr<AdTask> task);

  private:
    engine::Routine StartCo();
    engine::Routine InitCo();
    engine::Routine NextCo(std::shared_ptr<AdTask> task);
    engine::Routine DeliverCo(std::shared_ptr<AdTask> task);
    void RegisterMethods();
    void Request(AdFormat format, AdCallback callback, AdPlacement placement, std::string scene);
    void Deliver(const std::shared_ptr<AdTask>& task);
    void SuccessWork(const AdTask& task);
    void InitControl();
    double EngineSeconds() const;
    engine::Micros WallClock() const;

    bool m_isInited = false;
    std::vector<std::shared_ptr<AdProvider>> m_providers;
    std::vector<std::shared_ptr<AdTask>> m_tasks;
    int m_lastInterstitialLevel = 0;
    double m_startTime = std::numeric_limits<float>::max();

    static inline engine::Static<engine::Ref<Ads>> s_instance;
    static inline engine::Static<bool> s_canShowBanner{false};
};
