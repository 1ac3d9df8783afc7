/*
 * Walks one ad request along its chain of units and records its single result. Next only
 * schedules: Ads runs Step a frame later, which shows the current unit or moves to the following
 * one, and a unit that passes the task on calls Next again. OnFinished stores the result and hands
 * the task to Ads for delivery, so the callback does not run inside the call that ended the task.
 */
#include "services/ads/ad_task.hpp"

#include <fmt/format.h>

#include "services/ads/ad_unit.hpp"
#include "services/ads/ads.hpp"
#include "services/ads/third_part_asset.hpp"

const char* FlagText(bool value) {
    return value ? "True" : "False";
}

AdTask::AdTask(AdFormat format, std::string scene, AdUnit* startUnit, AdCallback cb)
    : Format(format), Scene(std::move(scene)), Callback(std::move(cb)), Unit(startUnit) {}

void AdTask::Next() {
    if (m_isFinished || m_stepPending) {
        return;
    }
    Ads* ads = Ads::Instance();
    if (ads == nullptr) {
        Logger::LogError("AdTask:Next without Ads");
        return;
    }
    m_stepPending = true;
    ads->StartTaskStep(shared_from_this());
}

void AdTask::Step() {
    // Cleared before the show, because a unit may call Next from inside Show and Next does nothing
    // while this flag is set.
    m_stepPending = false;
    if (m_isFinished) {
        return;
    }
    Logger::Log("AdTask:NextCo:1");
    // The first step tries the head itself. With units A and B, step one shows A, step two B, and
    // step three finds null and ends the task as not shown.
    if (!m_started) {
        m_started = true;
    } else if (Unit != nullptr) {
        Unit = Unit->NextUnit;
    }
    Logger::Log(fmt::format("AdTask:NextCo:2:{}", Unit != nullptr ? Unit->Label() : "null"));
    if (Unit != nullptr) {
        Unit->Show(shared_from_this());
    } else {
        OnFinished(Advertiser::None, false, false);
    }
}

void AdTask::OnFinished(Advertiser ad, bool isShowSucc, bool isRewarded) {
    if (m_isFinished) {
        return;
    }
    m_isFinished = true;
    m_ad = ad;
    m_isShowSucc = isShowSucc;
    m_isRewarded = isRewarded;
    Logger::Log(fmt::format("AdTask:OnFinished({}, {}, {})", AdvertiserName(ad),
                            FlagText(isShowSucc), FlagText(isRewarded)));
    if (Ads* ads = Ads::Instance()) {
        ads->StartDelivery(shared_from_this());
    } else {
        Logger::LogError("AdTask:OnFinished without Ads");
    }
}
