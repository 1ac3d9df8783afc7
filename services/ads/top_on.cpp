/*
 * Drives the mediation SDK: starts it, builds one ad unit per configured id, and turns SDK events
 * into task outcomes, analytics events and revenue records. Init suspends until an SDK callback
 * clears IsIniting; after that each unit subscribes to its service's event signal and asks for its
 * ads. A unit's Show holds the task before calling the SDK, and the outcome arrives later in
 * OnEvent, which ends, confirms or passes it on. Signals belong to a service and not to a unit, so
 * handlers compare the placement id before they touch the unit's own state.
 */
#include "services/ads/top_on.hpp"

#include <array>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/platform/platform.hpp"
#include "services/ads/ad_task.hpp"
#include "services/ads/ads_links.hpp"
#include "services/ads/splash_ad.hpp"
#include "services/ads/third_part_asset.hpp"

namespace {

MediationSdk& Sdk() {
    return MediationSdk::Get();
}

// Units of one service listen to the same signal, so this test is what keeps one unit from ending
// its task on another unit's event.
bool Matches(const AdEvent& event, const AdUnit& unit) {
    return event.placement_id == unit.UnitId();
}

// The impression's JSON for log lines, with every id taken out: ids stay out of logs.
std::string Redacted(const std::string& json) {
    // The third argument turns off parse exceptions; malformed text gives a discarded value
    // instead.
    nlohmann::json record = nlohmann::json::parse(json, nullptr, false);
    // Text that is not a JSON object yields "{}", so input that cannot be masked key by key is not
    // logged at all.
    if (record.is_discarded() || !record.is_object()) {
        return "{}";
    }
    for (auto& [key, value] : record.items()) {
        // The size test must come first: for a one-letter key, size() - 2 would wrap around and
        // compare would throw. A string under "placement_id" becomes "***", while a number under
        // "firm_id" is kept, since only string values are replaced.
        if (key.size() >= 2 && key.compare(key.size() - 2, 2, "id") == 0 && value.is_string()) {
            value = "***";
        }
    }
    return record.dump();
}

}  // namespace

// --- provider --------------------------------------------------------------------------------

engine::Routine TopOn::Init(AdSdkConfig param) {
    // Must be set before the SDK is started. If initSuccess or initFail ran inside Sdk().Init,
    // setting the flag afterwards would overwrite their result and the wait below would not end.
    // As a coroutine, this method keeps its own copy of param across the wait, which is why param
    // is taken by value.
    IsIniting = true;
    const ThirdPartAsset* asset = ThirdPartAsset::Instance();
    Sdk().SetDebugLog(asset != nullptr && asset->DebugTopOnLog);
    Sdk().GetUserLocation(weak_from_this());
    Sdk().Init(param.appid, param.appkey, weak_from_this());
    auto starting = [this] { return IsIniting; };
    // Resumes after success and after failure alike, because both callbacks clear IsIniting. The
    // splash and the units are therefore set up in either case; IsInited is what tells the two
    // apart.
    co_await engine::wait_while(starting);
    if (AdsRemote().EnableSplash()) {
        TopOnSplash::Instance().Init();
    }
    for (const AdPlacementId& entry : param.Units) {
        std::vector<std::unique_ptr<AdUnit>>& units = Units[entry.Placement];
        for (const std::string& id : entry.UnitIds) {
            std::unique_ptr<AdUnit> unit;
            if (entry.Placement == AdPlacement::Banner) {
                unit = std::make_unique<TopOnBanner>();
            } else if (AdPlacementExtensions::IsInterstitial(entry.Placement)) {
                unit = std::make_unique<TopOnInterstitial>();
            } else {
                unit = std::make_unique<TopOnRewardedVideo>();
            }
            // The index is the list size before the unit is added, so units of a placement are
            // numbered 0, 1, 2 in the order of their configured ids.
            unit->UnitIndex = static_cast<int>(units.size());
            // The reference is taken before the move, which leaves the local pointer null. It
            // stays valid when the vector grows, because the vector moves the owning pointers and
            // not the units; the event handlers, which capture the unit's address, rely on the
            // same thing.
            AdUnit& made = *unit;
            units.push_back(std::move(unit));
            // Runs after the unit is in Units, so an event raised during its Init already finds it
            // listed under the provider.
            made.Init(id, this, entry.Placement);
        }
    }
}

// The dialog is opened only for a user located in the EU whose consent level is still unknown; a
// level that has already been settled is not asked for again.
void TopOn::didGetUserLocation(int location) {
    Logger::Log(fmt::format("Developer callback didGetUserLocation(): {}", location));
    if (location == MediationSdk::kUserLocationInEu &&
        Sdk().ConsentLevel() == MediationSdk::kConsentUnknown) {
        Sdk().ShowConsentDialog();
    }
}

void TopOn::initSuccess() {
    Logger::Log("Developer Develop callback SDK initSuccess");
    IsIniting = false;
    IsInited = true;
}

void TopOn::initFail(const std::string& message) {
    Logger::Log("Developer callback SDK initFail:" + message);
    IsIniting = false;
}

// Only the return to the foreground triggers loading; going into the background does nothing here.
void TopOn::OnApplicationPause(bool paused) {
    if (!paused) {
        LoadIfNoAds();
    }
}

// Covers banner and interstitial placements. Rewarded videos are skipped here and have their own
// path in ReloadRewardedVideo.
void TopOn::LoadIfNoAds() {
    for (auto& [placement, units] : Units) {
        if (placement != AdPlacement::Banner && !AdPlacementExtensions::IsInterstitial(placement)) {
            continue;
        }
        for (auto& unit : units) {
            unit->LoadIfNoAds();
        }
    }
}

void TopOn::ReloadRewardedVideo() {
    for (auto& [placement, units] : Units) {
        for (auto& unit : units) {
            // Units is walked without regard to placement, and the cast picks out the rewarded
            // units; for other kinds it gives null and they are passed over.
            if (auto* video = dynamic_cast<AdRewardedVideoUnit*>(unit.get())) {
                video->ReloadRewardedVideo();
            }
        }
    }
}

// For example, 15 gives "TT (CSJ)", 18 is a gap and gives "unknown", and so do 0, negative ids and
// 67, which is one past the last entry. Gaps must be written as "" and the array size must match
// the number of entries: a missing initialiser would be a null pointer, and the check of the first
// character would read through it.
std::string TopOn::GetNetworkNameByFirmId(int firmId) {
    // Index = firm id; empty entries have no network.
    static const std::array<const char*, 67> names = {"",  // 0
                                                      "Facebook",
                                                      "Admob",
                                                      "Inmobi",
                                                      "Flurry",
                                                      "Applovin",
                                                      "Mintegral",
                                                      "Mopub",
                                                      "Tencent Ads(GDT)",
                                                      "Chartboost",
                                                      "Tapjoy",
                                                      "Ironsource",
                                                      "EngineVendorAd",
                                                      "Vungle",
                                                      "Adcolony",
                                                      "TT (CSJ)",
                                                      "Play Transfer to the Internet",
                                                      "Oneway",
                                                      "",  // 18
                                                      "Kingsoft Cloud",
                                                      "",  // 20
                                                      "Appnext",
                                                      "Baidu",
                                                      "Nend",
                                                      "Maio",
                                                      "StartApp",
                                                      "",
                                                      "",
                                                      "Kuaishou",
                                                      "Sigmob",
                                                      "",
                                                      "",
                                                      "MyTarget",
                                                      "",
                                                      "Yandex",
                                                      "Cross promotion (MyOffer)",
                                                      "Ogury",
                                                      "Fyber",
                                                      "",
                                                      "",
                                                      "Helium",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "Kidoz",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "Pangle",
                                                      "Klevin",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "PubNative",
                                                      "Bigo",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "TopOn ADX"};
    if (firmId < 1 || firmId >= static_cast<int>(names.size()) || names[firmId][0] == '\0') {
        return "unknown";
    }
    return names[firmId];
}

// --- units' event hearing --------------------------------------------------------------------

TopOnUnit::TopOnUnit(AdService service) : m_service(service) {}

// The connected handler captures this, so it must be disconnected before the unit goes away.
// m_events stays null for a unit that has not subscribed, and then there is nothing to undo.
TopOnUnit::~TopOnUnit() {
    if (m_events) {
        m_events->disconnect(m_subscription);
    }
}

// The signal is kept together with the subscription id because the destructor needs both to
// disconnect. A second call would overwrite the first id and leave that handler connected, so each
// unit's Init calls this once.
void TopOnUnit::Subscribe() {
    m_events = Sdk().Events(m_service);
    m_subscription = m_events->connect([this](const AdEvent& event) { OnEvent(event); });
}

// The ad is named by the provider's label for the event's placement id, or "?" without a provider.
// Handlers call this before testing for a match, so the label can belong to another unit. With a
// tag such as "--code:", the line goes on with the error code, "--msg:" and the error message;
// with an empty tag it stops after the label.
void TopOnUnit::LogEvent(const AdUnit& self, std::string_view text, const AdEvent& event,
                         std::string_view code_tag) const {
    const std::string who =
        self.Provider != nullptr ? self.Provider->LabelOf(event.placement_id) : std::string("?");
    if (code_tag.empty()) {
        Logger::Log(fmt::format("{}{}", text, who));
    } else {
        Logger::Log(fmt::format("{}{}{}{}--msg:{}", text, who, code_tag, event.error_code,
                                event.error_message));
    }
}

// Returns true for the six ad-source and bidding steps, which are only logged. OnEvent handlers
// call it first and stop on true, so these steps cannot affect a task.
bool TopOnUnit::LogSourceEvent(const AdEvent& event) {
    switch (event.kind) {
        case AdEventKind::SourceAttempt:
            Logger::Log("Developer startLoadingADSource------");
            return true;
        case AdEventKind::SourceFilled:
            Logger::Log("Developer finishLoadingADSource------");
            return true;
        case AdEventKind::SourceFailure:
            Logger::Log("Developer failToLoadADSource------");
            return true;
        case AdEventKind::BiddingAttempt:
            Logger::Log("Developer startBiddingADSource------");
            return true;
        case AdEventKind::BiddingFilled:
            Logger::Log("Developer finishBiddingADSource------");
            return true;
        case AdEventKind::BiddingFailure:
            Logger::Log("Developer failBiddingADSource------");
            return true;
        default:
            return false;
    }
}

// --- banner ----------------------------------------------------------------------------------

void TopOnBanner::Init(std::string unitId, AdProvider* provider, AdPlacement placement) {
    // The order matters: the base Init comes first because Load uses UnitId(), and the
    // subscription precedes the load so that an early load result is not missed.
    AdUnit::Init(std::move(unitId), provider, placement);
    Subscribe();
    Load();
}

void TopOnBanner::Load() {
    const int width = engine::platform::device_info().screen_width;
    Sdk().LoadBanner(UnitId(), width, 150, width, true);
}

// The status check's result is not used; the answer comes from m_loadFailed alone. A banner whose
// reload is still running therefore counts as ready, and Show holds the task until an impression
// or a load failure arrives.
bool TopOnBanner::IsReady() {
    Sdk().CheckBannerStatus(UnitId());
    // A banner shows as soon as it has loaded, so only a failed load makes it not ready.
    return !m_loadFailed;
}

void TopOnBanner::Show(const std::shared_ptr<AdTask>& task) {
    AdsEventSink().LogEvent("TopOn_Trigger_all_banner");
    // A unit serves one task at a time. A second request is sent on with Next, and the held one is
    // left untouched.
    if (Holding()) {
        Logger::Log(fmt::format("{}:Busy", Label()));
        task->Next();
        return;
    }
    const bool ready = IsReady();
    // Tested before readiness, so a banner already on screen completes the task even if a later
    // load has failed. Holding the task instead would leave it waiting for an impression that does
    // not come.
    if (m_onScreen) {
        // Already seen and not hidden since: nothing new will be reported.
        task->OnAdCompletedSuccess(Provider->GetAdvertiser());
        return;
    }
    if (!ready) {
        // Its only load failed: load again for the next ask, and end this one.
        Logger::Log(fmt::format("{}:Next", TypeName()));
        // Cleared before Load, since a failure reported during the call sets the flag again;
        // clearing it afterwards would lose that report.
        m_loadFailed = false;
        Load();
        task->Next();
        return;
    }
    // The task is held before the SDK call, so an impression reported at once already finds it.
    Hold(task);
    Sdk().ShowBannerAtBottom(UnitId());
}

void TopOnBanner::Hide() {
    // Without this reset, the next Show would take the banner as still visible and report success
    // without calling the SDK.
    m_onScreen = false;
    Sdk().HideBanner(UnitId());
}

void TopOnBanner::OnEvent(const AdEvent& event) {
    if (LogSourceEvent(event)) {
        return;
    }
    const bool match = Matches(event, *this);
    switch (event.kind) {
        case AdEventKind::AutoRefresh:
            LogEvent(*this, "Developer callback onAdAutoRefresh :", event);
            if (match) {
                // Each refresh puts a new ad in the same banner, so it is recorded as revenue of
                // its own, besides the first impression. No task is involved.
                TrackAd::TrackTopOnAIA(event.impression, SolarAdType::Banner);
                AdsEventSink().Ad_banner_refresh();
            }
            break;
        case AdEventKind::AutoRefreshFailure:
            LogEvent(*this, "Developer callback onAdAutoRefreshFail : ", event);
            break;
        case AdEventKind::Click:
            LogEvent(*this, "Developer callback onAdClick :", event);
            break;
        case AdEventKind::Close:
            LogEvent(*this, "Developer callback onAdClose :", event);
            break;
        case AdEventKind::Impression:
            LogEvent(*this, "Developer callback onAdImpress :", event);
            AdsEventSink().LogEvent("TopOn_show_all_banner");
            if (match) {
                m_onScreen = true;
                // The impression is what completes a banner request, and false says that no reward
                // was earned. m_onScreen is set first, so a request that follows from ending this
                // task sees the banner as visible.
                End(false);
                TrackAd::TrackTopOnAIA(event.impression, SolarAdType::Banner);
            }
            break;
        case AdEventKind::Load:
            LogEvent(*this, "Developer callback onAdLoad :", event);
            if (match) {
                m_loadFailed = false;
            }
            break;
        case AdEventKind::LoadFailure:
            LogEvent(*this, "Developer callback onAdLoadFail : : ", event, "--code:");
            if (match) {
                m_loadFailed = true;
                // A failed load also settles a request that Show is holding for a banner still
                // loading; otherwise that request would wait with no impression to end it.
                PassOn();
            }
            break;
        default:
            break;
    }
}

// --- interstitial ----------------------------------------------------------------------------

void TopOnInterstitial::Init(std::string unitId, AdProvider* provider, AdPlacement placement) {
    AdUnit::Init(std::move(unitId), provider, placement);
    Subscribe();
    ResetPlacementID();
}

void TopOnInterstitial::ResetPlacementID() {
    // The list is replaced, not extended, so calling this again leaves exactly one id in it.
    // Registering the id for automatic loading is why this unit has no explicit load call of its
    // own.
    placementIDList = {UnitId()};
    Sdk().AddAutoLoadInterstitials(placementIDList);
}

bool TopOnInterstitial::IsReady() {
    return Sdk().IsInterstitialReady(UnitId());
}

void TopOnInterstitial::Show(const std::shared_ptr<AdTask>& task) {
    // Both trigger events are sent before the busy and ready checks, so they count requests,
    // including those that end in Next.
    AdsEventSink().LogEvent("TopOn_Trigger_all_inter");
    AdsEventSink().LogEvent("TopOn_Trigger_inter_" + task->Scene);
    if (Holding()) {
        // Showing another request: this one goes on, and the one held is kept.
        Logger::Log(fmt::format("{}:Busy", Label()));
        task->Next();
        return;
    }
    if (IsReady()) {
        Logger::Log(fmt::format("{}:Show", TypeName()));
        // Holding comes before the SDK call so that a Show or failure event raised during the call
        // meets the held task.
        Hold(task);
        Sdk().ShowInterstitial(UnitId());
    } else {
        Logger::Log(fmt::format("{}:Next", TypeName()));
        task->Next();
    }
}

void TopOnInterstitial::OnEvent(const AdEvent& event) {
    if (LogSourceEvent(event)) {
        return;
    }
    const bool match = Matches(event, *this);
    switch (event.kind) {
        case AdEventKind::Click:
            LogEvent(*this, "Developer callback onInterstitialAdClick :", event);
            break;
        case AdEventKind::Close:
            LogEvent(*this, "Developer callback onInterstitialAdClose :", event);
            if (match) {
                // Closing is what ends the request; the earlier Show event only confirms it. An
                // interstitial gives no reward, hence false.
                End(false);
            }
            break;
        case AdEventKind::VideoEnd:
            LogEvent(*this, "Developer callback onInterstitialAdEndPlayingVideo :", event);
            break;
        case AdEventKind::VideoFailure:
            LogEvent(*this, "Developer callback onInterstitialAdFailedToPlayVideo :", event,
                     "--code:");
            if (match) {
                // A playback failure passes the request on, as a ShowFailure does below.
                PassOn();
            }
            break;
        case AdEventKind::Load:
            LogEvent(*this, "Developer callback onInterstitialAdLoad :", event);
            if (match) {
                AdsEventSink().Ad_Interstitial_Loaded();
            }
            break;
        case AdEventKind::LoadFailure:
            LogEvent(*this, "Developer callback onInterstitialAdLoadFail :", event, "--erg.code:");
            // Only logged, unlike for the banner: this unit holds a task only after IsReady() was
            // true, so a failed load has no waiting request to settle.
            break;
        case AdEventKind::Show:
            LogEvent(*this, "Developer callback onInterstitialAdShow :", event);
            if (match) {
                // The event can arrive with no task held, and then the per-scene event and the
                // watch count are skipped while the totals and revenue below are still recorded.
                // Scene is read before Confirm, so it does not depend on what Confirm does with
                // the task.
                if (Task != nullptr) {
                    AdsEventSink().LogEvent("TopOn_Show_inter_" + Task->Scene);
                    AdsEventSink().inter_watch();
                }
                Confirm();
                AdsEventSink().Ad_Interstitial_Start_Show(Provider->GetAdvertiser());
                AdsEventSink().LogEvent("TopOn_Show_all_inter");
                TrackAd::TrackTopOnAIA(event.impression, SolarAdType::Interstitial);
            }
            break;
        case AdEventKind::VideoStart:
            LogEvent(*this, "Developer callback onInterstitialAdStartPlayingVideo :", event);
            break;
        case AdEventKind::ShowFailure:
            LogEvent(*this, "Developer callback onInterstitialAdFailedToShow :", event);
            if (match) {
                PassOn();
            }
            break;
        default:
            break;
    }
}

// --- rewarded video --------------------------------------------------------------------------

void TopOnRewardedVideo::Init(std::string unitId, AdProvider* provider, AdPlacement placement) {
    AdUnit::Init(std::move(unitId), provider, placement);
    Subscribe();
    // The id is registered for automatic loading after the subscription, so the first load result
    // is already heard.
    Sdk().AddAutoLoadRewardedVideos({UnitId()});
}

bool TopOnRewardedVideo::IsReady() {
    return Sdk().IsRewardedVideoReady(UnitId());
}

void TopOnRewardedVideo::Show(const std::shared_ptr<AdTask>& task) {
    AdsEventSink().LogEvent("TopOn_Trigger_all_reward");
    AdsEventSink().LogEvent("TopOn_Trigger_reward_" + task->Scene);
    if (Holding()) {
        Logger::Log(fmt::format("{}:Busy", Label()));
        task->Next();
        return;
    }
    if (IsReady()) {
        // A request that finds the unit ready is held first and then shown. The start event on the
        // sink is sent here, at the request, while the interstitial sends its own only once the
        // SDK reports the ad as shown.
        Hold(task);
        Sdk().ShowRewardedVideo(UnitId());
        AdsEventSink().Ad_RewardVideo_Start_Show(Provider->GetAdvertiser());
    } else {
        task->Next();
    }
}

void TopOnRewardedVideo::OnEvent(const AdEvent& event) {
    if (LogSourceEvent(event)) {
        return;
    }
    const bool match = Matches(event, *this);
    switch (event.kind) {
        case AdEventKind::Click:
            LogEvent(*this, "Developer callback onInterstitialAdClick :", event);
            break;
        case AdEventKind::Close:
            LogEvent(*this, "Developer callback onInterstitialAdClose :", event);
            if (match) {
                // The reward is decided by the SDK's flag on the close event, not by the video's
                // end: a video closed with is_rewarded false ends the task without a reward.
                // VideoEnd is therefore only logged.
                End(event.is_rewarded);
            }
            break;
        case AdEventKind::VideoEnd:
            LogEvent(*this, "Developer callback onInterstitialAdEndPlayingVideo :", event);
            break;
        case AdEventKind::VideoFailure:
            LogEvent(*this, "Developer callback onInterstitialAdFailedToPlayVideo :", event,
                     "--code:");
            if (match) {
                PassOn();
            }
            break;
        case AdEventKind::Load:
            LogEvent(*this, "Developer callback onInterstitialAdLoad :", event);
            if (match) {
                AdsEventSink().Ad_RewardVideo_Loaded();
            }
            break;
        case AdEventKind::LoadFailure:
            LogEvent(*this, "Developer callback onInterstitialAdLoadFail :", event, "--erg.code:");
            break;
        case AdEventKind::VideoStart:
            LogEvent(*this, "Developer callback onRewardedVideoAdAgainPlayStart :", event);
            if (match) {
                // For a rewarded video the start of playback plays the part that the Show event
                // has for an interstitial: it confirms the request and records the revenue. With
                // no task held, only the per-scene event is left out.
                if (Task != nullptr) {
                    AdsEventSink().LogEvent("TopOn_Show_reward_" + Task->Scene);
                }
                Confirm();
                AdsEventSink().LogEvent("TopOn_show_all_reward");
                TrackAd::TrackTopOnAIA(event.impression, SolarAdType::RewardedVideo);
                AdsEventSink().showToponRewardStart();
            }
            break;
        default:
            break;
    }
}

// --- revenue records -------------------------------------------------------------------------

void TrackAd::TrackTopOnAIA(const AdImpression& impression, SolarAdType adType) {
    // Without installed settings nothing is recorded or forwarded. The two switches below are
    // independent, so one impression can go to both destinations, to one or to neither.
    const ThirdPartAsset* asset = ThirdPartAsset::Instance();
    if (asset == nullptr) {
        return;
    }
    if (asset->TrackMaxAdIAI) {
        AdRevenueRecord record;
        record.ad_platform = TopOn::GetNetworkNameByFirmId(impression.firm_id);
        record.mediation_platform = "topon";
        record.ad_appid = "";
        record.ad_id = impression.network_placement_id;
        record.ad_type = adType;
        // The factor is a percentage: a price of 12.5 with a factor of 80 is recorded as 12.5 * 80
        // / 100.0 = 10. A factor of 100 leaves the price as it is.
        record.ad_ecpm = impression.price * AdsRemote().EcpmFactorPercentage() / 100.0;
        record.currency_type = impression.currency;
        record.is_rendered = true;
        AdsEventSink().ImpressionRevenue(record);
        // The masked copy serves the log lines only; the record above carries the network
        // placement id unmasked.
        const std::string shown = Redacted(impression.json);
        Logger::Log(fmt::format("solar topon:type:{}, adInfo:{}", SolarAdTypeName(adType), shown));
        Logger::Log(shown);
    }
    if (asset->TrackAdImpressionByPangle) {
        TrackToponByPangle(impression);
    }
}

void TrackAd::TrackToponByPangle(const AdImpression& impression) {
    Logger::Log("pangle topon, adInfo:" + Redacted(impression.json));
    // The sink receives the impression's JSON unchanged, ids included; masking applies just to the
    // log line above. Passing the masked text here would strip the ids from the forwarded data.
    AdsEventSink().ForwardImpression(impression.json);
}
