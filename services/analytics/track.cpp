/*
 * Turns one event call into the name each service expects and passes it on at once. The game and
 * plain routes of LogEvent feed the app-analytics and attribution services, the game route can add
 * a design event with the level, and LogEventPlus feeds the revenue service instead of
 * attribution. The progression overloads all end in one helper that adds the mode's prefix.
 * Attribution goes through a table of event tokens, filled from the settings on first use, and a
 * name without a token stops there.
 */
#include "services/analytics/track.hpp"

#include <algorithm>
#include <map>
#include <optional>

#include "app/root/kelvadon.hpp"
#include "app/root/sgame.hpp"
#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"
#include "sdk/attribution/attribution_sdk.hpp"
#include "sdk/attribution/revenue_sdk.hpp"
#include "services/analytics/analytics_settings.hpp"
#include "services/remote/firebase_wrapper.hpp"

namespace {

engine::Static<bool> g_adjustInit{false};
// Row name to event token. A row the settings give no token keeps an empty string.
engine::Static<std::map<std::string, std::string>> g_eventDict;

// Needs at least one part, because front() on an empty vector is undefined; the overloads below
// pass one to three. The vector is a copy, so the prefix never reaches the caller's strings. With
// "kvd_", the parts {"12", "3"} go out as {"kvd_12", "3"}: only the first is changed.
void Progression(std::string_view prefix, GAProgressionStatus status,
                 std::vector<std::string> parts, std::optional<int> score) {
    parts.front() = std::string(prefix) + parts.front();
    GameAnalyticsSdk::Get().add_progression_event(status, parts, score);
}

}  // namespace

std::string Track::Underscored(std::string name) {
    std::replace(name.begin(), name.end(), ':', '_');
    return name;
}

int Track::DesignLevel() {
    return SGame::CurrentLevel();
}

// With game "Ad", event "show:banner" and level 7, app analytics gets "Ad_show_banner",
// attribution looks up "show_banner", and the design event is "Ad:show:banner:7".
void Track::LogEvent(const std::string& game, const std::string& eventname, bool enable_ga,
                     bool enable_firebase) {
    if (enable_firebase) {
        FirebaseWrapper::LogEvent(Underscored(game + "_" + eventname));
        // The game word is left out here because the rows of the attribution table are listed
        // without it. The firebase flag therefore switches attribution off as well.
        AdjustTrack::LogEvent(Underscored(eventname));
    }
    if (enable_ga) {
        // The level is read at the moment of sending, so an event logged after a level change
        // carries the new level.
        DesignEvent(game + ":" + eventname + ":" + std::to_string(DesignLevel()));
    }
}

void Track::LogEvent(const std::string& eventname, bool /*enable_ga*/, bool /*enable_firebase*/) {
    const std::string name = Underscored(eventname);
    FirebaseWrapper::LogEvent(name);
    AdjustTrack::LogEvent(name);
}

void Track::LogEvent_Kelvadon(const std::string& eventname, bool enable_ga, bool enable_firebase) {
    LogEvent("kx", eventname, enable_ga, enable_firebase);
}

void Track::LogEvent_Vessira(const std::string& eventname, bool enable_ga, bool enable_firebase) {
    LogEvent("vz", eventname, enable_ga, enable_firebase);
}

void Track::LogEvent_App(const std::string& eventname, bool enable_ga, bool enable_firebase) {
    LogEvent("App", eventname, enable_ga, enable_firebase);
}

void Track::LogEvent_Ad(const std::string& eventname, const std::string& placementName,
                        bool enable_ga) {
    // The placement becomes part of the event name in every service: "show" with placement "Shop"
    // is looked up for attribution as "show_Shop", not "show". The fixed true means enable_ga
    // decides only about the design event.
    LogEvent("Ad", eventname + ":" + placementName, enable_ga, true);
}

void Track::LogEvent_Ad(const std::string& eventname, bool enable_ga) {
    LogEvent("Ad", eventname, enable_ga, true);
}

void Track::LogEventPlus(const std::string& eventName) {
    SolarTrackEvent(eventName);
    // The name is sent unchanged on this route. A ":" is not made "_", so callers pass a name that
    // suits both services.
    FirebaseWrapper::LogEvent(eventName);
}

void Track::SolarTrackEvent(const std::string& eventName) {
    engine::log::info("solar_track:" + eventName);
    // The empty object means the event carries no properties.
    RevenueSdk::Get().track_custom_event(eventName, nlohmann::json::object());
}

void Track::DesignEvent(const std::string& eventName) {
    GameAnalyticsSdk::Get().add_design_event(eventName);
}

// The six overloads differ only in the number of parts and in whether a score goes along.
// std::nullopt stands for no score, so a score of 0 is still passed on as a score.
void Track::NewProgressionEvent_Kelvadon(GAProgressionStatus s, const std::string& p1) {
    Progression(KelvadonProgressionPrefix, s, {p1}, std::nullopt);
}
void Track::NewProgressionEvent_Kelvadon(GAProgressionStatus s, const std::string& p1,
                                         const std::string& p2) {
    Progression(KelvadonProgressionPrefix, s, {p1, p2}, std::nullopt);
}
void Track::NewProgressionEvent_Kelvadon(GAProgressionStatus s, const std::string& p1,
                                         const std::string& p2, const std::string& p3) {
    Progression(KelvadonProgressionPrefix, s, {p1, p2, p3}, std::nullopt);
}
void Track::NewProgressionEvent_Kelvadon(GAProgressionStatus s, const std::string& p1, int score) {
    Progression(KelvadonProgressionPrefix, s, {p1}, score);
}
void Track::NewProgressionEvent_Kelvadon(GAProgressionStatus s, const std::string& p1,
                                         const std::string& p2, int score) {
    Progression(KelvadonProgressionPrefix, s, {p1, p2}, score);
}
void Track::NewProgressionEvent_Kelvadon(GAProgressionStatus s, const std::string& p1,
                                         const std::string& p2, const std::string& p3, int score) {
    Progression(KelvadonProgressionPrefix, s, {p1, p2, p3}, score);
}

// The same six shapes for the other mode: part "3" with score 50 goes out as "vz_3" with 50.
void Track::NewProgressionEvent_Vessira(GAProgressionStatus s, const std::string& p1) {
    Progression(VessiraProgressionPrefix, s, {p1}, std::nullopt);
}
void Track::NewProgressionEvent_Vessira(GAProgressionStatus s, const std::string& p1,
                                        const std::string& p2) {
    Progression(VessiraProgressionPrefix, s, {p1, p2}, std::nullopt);
}
void Track::NewProgressionEvent_Vessira(GAProgressionStatus s, const std::string& p1,
                                        const std::string& p2, const std::string& p3) {
    Progression(VessiraProgressionPrefix, s, {p1, p2, p3}, std::nullopt);
}
void Track::NewProgressionEvent_Vessira(GAProgressionStatus s, const std::string& p1, int score) {
    Progression(VessiraProgressionPrefix, s, {p1}, score);
}
void Track::NewProgressionEvent_Vessira(GAProgressionStatus s, const std::string& p1,
                                        const std::string& p2, int score) {
    Progression(VessiraProgressionPrefix, s, {p1, p2}, score);
}
void Track::NewProgressionEvent_Vessira(GAProgressionStatus s, const std::string& p1,
                                        const std::string& p2, const std::string& p3, int score) {
    Progression(VessiraProgressionPrefix, s, {p1, p2, p3}, score);
}

// --- attribution ------------------------------------------------------------------------------

const std::vector<std::string>& AdjustTrack::RowNames() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. Lookups are exact and case-sensitive, and names arrive with ":" already made "_":
    // "Click:Result:Gold" finds "Click_Result_Gold", while "click:result:gold" finds nothing. A
    // new tracked event needs both a row here and a token in the settings, since Init copies
    // tokens only for listed rows.
    static const std::vector<std::string> kRows = {
        "first_open",
        "open",
        "open_day2",
        "open_day3",
        "open_day4",
        "open_day5",
        "show_ad_int",
        "show_ad_int6",
        "show_ad_int7",
        "show_ad_int8",
        "show_ad_int9",
        "show_ad_int10",
        "show_ad_int11",
        "show_ad_int12",
        "show_ad_reward",
        "show_ad_reward2",
        "show_result3",
        "show_result4",
        "show_result5",
        "show_result6",
        "show_result7",
        "show_result8",
        "show_result9",
        "show_result10",
        "click_dirty",
        "click_ice",
        "click_lock",
        "click_retry_coin",
        "click_retry_reward",
        "Click_Result_GoldAd",
        "Click_Result_Gold",
        "Click_Grocery_Rewards",
        "Click_Grocery_Gold200",
        "Click_Grocery_Gold400",
        "Click_Grocery_NextLevel",
        "Show_Grocery",
        "Click_Shards_LevelNext_Click",
        "Click_ShopIcon",
        "Click_Shop_Gold1000",
        "Click_Shop_Gold2000",
        "Click_Shop_Rewards",
        "Show_LevelShards",
        "Show_LevelShards_NewSkin",
        "Show_Shop",
        "Show_ShopShards",
        "Show_ShopShards_NewSkin",
    };
    return kRows;
}

void AdjustTrack::Init() {
    if (g_adjustInit.get()) {
        return;
    }
    // Tokens are copied this one time; a later change in the settings does not reach the table.
    g_adjustInit = true;
    const AnalyticsSettings& settings = AnalyticsSettings::Current();
    auto& dict = g_eventDict.get();
    for (const auto& name : RowNames()) {
        auto it = settings.AttributionTokens.find(name);
        dict[name] = it == settings.AttributionTokens.end() ? std::string() : it->second;
    }
}

bool AdjustTrack::isInit() {
    return g_adjustInit.get();
}

std::string AdjustTrack::TokenOf(const std::string& eventname) {
    // Filling the table on demand means no start-up order is needed: the first lookup does it, and
    // later calls return at the flag.
    Init();
    auto it = g_eventDict->find(eventname);
    return it == g_eventDict->end() ? std::string() : it->second;
}

void AdjustTrack::LogEvent(const std::string& eventname) {
    const std::string token = TokenOf(eventname);
    // An empty token covers both an unlisted name and a row without a token. "open_day6" has no
    // row, so it ends here silently, while "open_day2" goes on if the settings hold its token.
    if (!token.empty()) {
        AttributionSdk::Get().track_event(token);
    }
}
