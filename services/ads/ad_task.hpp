#pragma once

#include <memory>
#include <string>

#include "services/ads/ad_types.hpp"

class AdUnit;

// One advertisement request. It walks the chain of units one unit a frame until a unit shows
// an ad or the chain runs out, ends once (OnFinished), and is answered one frame after its end.
// Owned by the task list of Ads until answered; the unit showing it holds it meanwhile.
class AdTask : public std::enable_shared_from_this<AdTask> {
  public:
    AdTask(AdFormat format, std::string scene, AdUnit* startUnit, AdCallback cb);

    AdFormat Format;
    std::string Scene;
    AdPlacement Placement = AdPlacement::Banner;
    AdCallback Callback;  // may be empty
    AdUnit* Unit;         // the unit being tried; first the head of the chain

    bool IsFinished() const { return m_isFinished; }

    // The next step of the walk, one frame from now. Ignored once the task has ended or while
    // a step is already on its way, so a task walks at most one path.
    void Next();
    // The task's single end; later calls change nothing.
    void OnFinished(Advertiser ad, bool isShowSucc, bool isRewarded);
    void OnAdCompletedSuccess(Advertiser ad) { OnFinished(ad, true, false); }
    void OnAdCompletedSuccess(Advertiser ad, bool isRewarded) { OnFinished(ad, true, isRewarded); }

    // The result, once ended.
    Advertiser ResultAd() const { return m_ad; }
    bool ResultShown() const { return m_isShowSucc; }
    bool ResultRewarded() const { return m_isRewarded; }

    // Run by the step routine of Ads.
    void Step();

  private:
    bool m_started = false;
    bool m_isFinished = false;
    bool m_stepPending = false;
    Advertiser m_ad = Advertiser::None;
    bool m_isShowSucc = false;
    bool m_isRewarded = false;
};

// "True" or "False", as the layer's log lines write flags.
const char* FlagText(bool value);
