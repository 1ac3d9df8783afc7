/*
 * Holds the two run-wide links through which the ad layer reads its remote values and reports its
 * events. Each getter builds a built-in object when its link is empty, so callers need no set-up
 * and get no null. The funnel operations turn one call into one or more event texts, and these
 * pass through Send, which keeps them in order for Count to search. Some operations also raise a
 * counter saved with the user and send the new number as part of a further event name.
 */
#include "services/ads/ads_links.hpp"

#include <fmt/format.h>

#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"
#include "services/ads/ads.hpp"

namespace {

engine::Static<std::shared_ptr<AdsRemoteValues>> g_remote;
engine::Static<std::shared_ptr<AdsEvents>> g_events;

const char* RouteName(AdsRoute route) {
    switch (route) {
        case AdsRoute::Design:
            return "design";
        case AdsRoute::Plain:
            return "event";
        case AdsRoute::Revenue:
            return "event+";
    }
    // Reached only by a value outside the three routes; the switch has no default, so a compiler
    // can warn when a new route lacks a case.
    return "?";
}

std::string Name(Advertiser ad) {
    return std::string(AdvertiserName(ad));
}

// Adds one to a saved counter and answers the new count.
int Bump(IntAttrValue& counter) {
    // Counting goes on from the saved number: a stored 4 becomes 5, and 5 is the answer.
    counter.SetValue(counter.Value() + 1);
    return counter.Value();
}

}  // namespace

AdsRemoteValues& AdsRemote() {
    // Setting a null link brings back a fresh built-in with default values at the next call. The
    // reference points into the linked object, so fetch it anew instead of keeping it across
    // SetAdsRemoteValues.
    if (!g_remote.get()) {
        g_remote = std::make_shared<BuiltInAdsRemoteValues>();
    }
    return *g_remote.get();
}

void SetAdsRemoteValues(std::shared_ptr<AdsRemoteValues> values) {
    g_remote = std::move(values);
}

AdsEvents& AdsEventSink() {
    if (!g_events.get()) {
        g_events = std::make_shared<AdsEventLog>();
    }
    return *g_events.get();
}

void SetAdsEvents(std::shared_ptr<AdsEvents> events) {
    g_events = std::move(events);
}

// --- the funnel's texts ------------------------------------------------------------------------

void AdsEventLog::Send(AdsRoute route, const std::string& name) {
    // Count sees only what is pushed here, so an override that does not call this version leaves
    // both Count methods without its events.
    sent.push_back({route, name});
    engine::log::debug(fmt::format("ads {}: {}", RouteName(route), name));
}

void AdsEventLog::LogEvent(const std::string& name) {
    Send(AdsRoute::Plain, name);
}

// Revenue records bypass Send and go to their own list, so they do not show up in Count.
void AdsEventLog::ImpressionRevenue(const AdRevenueRecord& record) {
    revenues.push_back(record);
    engine::log::debug(fmt::format("ads revenue: {} {} {}", record.ad_platform,
                                   SolarAdTypeName(record.ad_type), record.ad_ecpm));
}

void AdsEventLog::ForwardImpression(const std::string& json) {
    forwarded.push_back(json);
}

void AdsEventLog::Ad_Interstitial_Trigger(Advertiser ad) {
    Send(AdsRoute::Design, "Ad:inter_click");
    Send(AdsRoute::Revenue, "request_ad_int");
    Send(AdsRoute::Plain, "request_ad_int_" + Name(ad));
}

void AdsEventLog::Ad_RewardVideo_Trigger(Advertiser ad) {
    Send(AdsRoute::Revenue, "request_ad_reward");
    Send(AdsRoute::Plain, "request_ad_reward_" + Name(ad));
}

void AdsEventLog::Ad_Interstitial_Show_Succ(Advertiser ad) {
    Send(AdsRoute::Design, "Ad:inter_show:succ");
    Send(AdsRoute::Revenue, "show_ad_int");
    Send(AdsRoute::Plain, "show_ad_int_" + Name(ad));
    // The counter moves on each call, so this must run once per shown interstitial. With 4 saved,
    // the last event is "show_ad_int5".
    const int count = Bump(SGame::User().ShowInterstitialSuccCount);
    Send(AdsRoute::Revenue, fmt::format("show_ad_int{}", count));
}

void AdsEventLog::DE_Interstitial_Show_Succ_ID(AdPlacement placement) {
    const int level = SGame::CurrentLevel();
    // Only levels 1 to 5 are reported. Level 3 with unit index 0 gives "inter_lv3_shownid0"; level
    // 6 sends nothing.
    if (level < 1 || level > 5) {
        return;
    }
    const int index =
        Ads::Instance() != nullptr ? Ads::Instance()->GetTopOnInterstitialUnitIndex(placement) : 0;
    Send(AdsRoute::Plain, fmt::format("inter_lv{}_shownid{}", level, index));
}

void AdsEventLog::Ad_RewardVideo_Show_Succ(Advertiser ad) {
    Send(AdsRoute::Revenue, "show_ad_reward");
    Send(AdsRoute::Plain, "show_ad_reward_" + Name(ad));
    const int count = Bump(SGame::User().ShowRewardAdSuccCount);
    Send(AdsRoute::Revenue, fmt::format("show_ad_reward{}", count));
}

void AdsEventLog::Ad_Interstitial_Loaded() {
    Send(AdsRoute::Plain, "request_ad_int_success");
}

void AdsEventLog::Ad_Interstitial_Start_Show(Advertiser ad) {
    Send(AdsRoute::Design, "Ad:inter_show:start:" + Name(ad));
    Send(AdsRoute::Revenue, "show_ad_int_start");
}

void AdsEventLog::Ad_RewardVideo_Loaded() {
    Send(AdsRoute::Plain, "request_ad_reward_success");
}

void AdsEventLog::Ad_RewardVideo_Start_Show(Advertiser ad) {
    Send(AdsRoute::Design, "Ad:reward_show:start:" + Name(ad));
}

// Ad_RewardVideo_Start_Show sends only the design event, so the revenue route hears of a video's
// start through this call alone.
void AdsEventLog::showToponRewardStart() {
    Send(AdsRoute::Revenue, "show_ad_reward_start");
}

void AdsEventLog::Ad_banner_refresh() {
    Send(AdsRoute::Revenue, "banner_AdRefresh");
}

void AdsEventLog::inter_watch() {
    Send(AdsRoute::Revenue, "ad_inter_watch");
    const int count = Bump(SGame::User().InterWatchCount);
    Send(AdsRoute::Revenue, fmt::format("ad_inter_watch{}", count));
}

void AdsEventLog::Ad_Splash_Trigger() {
    Send(AdsRoute::Revenue, "request_ad_splash");
}

void AdsEventLog::Ad_Splash_Show() {
    Send(AdsRoute::Revenue, "show_ad_splash");
}

int AdsEventLog::Count(AdsRoute route, const std::string& name) const {
    int n = 0;
    for (const SentAdEvent& event : sent) {
        // The comparison is evaluated before the addition, so a match adds 1. Names must match in
        // full: "show_ad_int" does not count "show_ad_int5".
        n += event.route == route && event.name == name ? 1 : 0;
    }
    return n;
}

// Sums over the routes, so a name sent on two of them counts twice.
int AdsEventLog::Count(const std::string& name) const {
    int n = 0;
    for (const SentAdEvent& event : sent) {
        n += event.name == name ? 1 : 0;
    }
    return n;
}
