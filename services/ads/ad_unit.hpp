#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/routine.hpp"
#include "engine/time/clock.hpp"
#include "services/ads/ad_types.hpp"
#include "services/ads/third_part_asset.hpp"

class AdTask;
class AdProvider;

// One ad unit: a placement id of the mediation service in the waterfall of a placement. A
// unit shows at most one request at a time: while it holds a task it passes any other request
// on, so no request is dropped. A watchdog passes on a show that the service never confirms.
class AdUnit {
  public:
    // Foreground seconds the service has to confirm a show (its show, start or impression
    // event); past them the unit passes the request on. A confirmed show waits for the
    // service's close with no time limit: a player may watch a video for as long as it runs.
    static constexpr double kConfirmSeconds = 10.0;

    virtual ~AdUnit() = default;

    AdProvider* Provider = nullptr;
    AdUnit* NextUnit = nullptr;  // written by Ads::GetUnits
    std::shared_ptr<AdTask> Task;
    std::vector<std::string> UnitIds;
    int UnitIndex = 0;  // the position in its placement's list
    AdPlacement Placement = AdPlacement::Banner;

    virtual const std::string& UnitId() const { return m_unitId; }
    virtual void SetUnitId(std::string id) { m_unitId = std::move(id); }
    virtual void Init(std::string unitId, AdProvider* provider, AdPlacement placement);
    virtual void Init(const std::vector<std::string>& unitIds, AdProvider* provider);
    virtual void ResetPlacementID() {}
    virtual bool IsReady() { return false; }
    virtual void LoadIfNoAds() {}
    virtual void Show(const std::shared_ptr<AdTask>& task);

    virtual std::string_view TypeName() const { return "AdUnit"; }
    // Names the unit in log lines without its id: "Inter_QLM#1".
    std::string Label() const;

    // Runs the watchdog; `foreground` is the real time of this frame while the app is in front.
    void Tick(engine::Micros foreground);

  protected:
    // Holds `task` while this unit shows it.
    void Hold(std::shared_ptr<AdTask> task);
    // The service reported the ad on screen.
    void Confirm();
    // Ends the held task as shown, by the provider's advertiser.
    void End(bool isRewarded);
    // Hands the held task to the next unit of its chain.
    void PassOn();
    bool Holding() const { return Task != nullptr; }

  private:
    std::string m_unitId;
    bool m_awaitingConfirm = false;
    engine::Micros m_confirmLeft = 0;
};

class AdBannerUnit : public AdUnit {
  public:
    virtual void Hide() {}
};

class AdInterstitialUnit : public AdUnit {};

class AdRewardedVideoUnit : public AdUnit {
  public:
    virtual void ReloadRewardedVideo() {}
};

// A mediation service and its units.
class AdProvider {
  public:
    virtual ~AdProvider() = default;

    // Per placement, the units in creation order.
    std::map<AdPlacement, std::vector<std::unique_ptr<AdUnit>>> Units;
    bool IsIniting = false;
    bool IsInited = false;

    virtual Advertiser GetAdvertiser() const = 0;
    // Starts the service and makes the units (a routine run on the Ads component).
    virtual engine::Routine Init(AdSdkConfig param) = 0;
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void LoadIfNoAds() {}
    virtual void ReloadRewardedVideo() {}
    // The units of a placement in order; none until the service has started.
    virtual std::vector<AdUnit*> GetUnits(AdPlacement placement);

    // Every unit's watchdog.
    void Tick(engine::Micros foreground);
    // The label of the unit that has this id, for log lines; "?" when none has it.
    std::string LabelOf(const std::string& unitId) const;
};
