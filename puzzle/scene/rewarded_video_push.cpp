/*
 * Records the level of a drawer video's answer, shown or not, and after a shown one may move the
 * time of the last interstitial.
 */
#include "puzzle/scene/rewarded_video_push.hpp"

#include "engine/scene/world.hpp"
#include "puzzle/rules/interstitial_push.hpp"
#include "services/ads/ads.hpp"
#include "services/analytics/ga_wrapper.hpp"

void RecordDrawerVideoAnswer(bool isShowSucc, int level) {
    Ads* ads = Ads::Instance();
    if (ads == nullptr) {
        return;
    }
    ads->LastRewardVideoLevel = level;
    if (!isShowSucc) {
        return;
    }
    const std::optional<double> age = PushedInterstitialAge(
        ads->SecondsSinceLastInterstitial(), GAWrapper::InGameInterstitialInterval());
    if (age) {
        // Stored as a moment, not an age: an age of 20 s becomes 20 s before now.
        ads->LastInterstitialTime = ads->world().wall_clock_utc() - engine::seconds_to_micros(*age);
    }
}
