/*
 * Runs advertising for the whole game from one component: it starts the providers, turns show
 * requests into tasks, answers their callbacks and decides when an interstitial is due. Start-up
 * goes from StartCo through the consent step to InitCo and Init. A request goes from Request
 * through NextCo, once per unit tried, until the task ends, then through DeliverCo to Deliver.
 * Steps and answers each wait a frame in a routine, and m_tasks lists the requests not yet
 * answered. Pacing rests on the time and level of the last interstitial, which the caller reports
 * through PlayedInterstitialAds.
 */
#include "services/ads/ads.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

#include <fmt/format.h>

#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "services/ads/ads_links.hpp"
#include "services/ads/top_on.hpp"

namespace {

// The provider classes of the game, in declaration order.
const std::vector<std::function<std::shared_ptr<AdProvider>()>>& ProviderClasses() {
    // Built on first use. The order matters: Init makes the providers in this order, and the units
    // of an earlier provider come first in every chain.
    static const std::vector<std::function<std::shared_ptr<AdProvider>()>> classes = {
        [] { return std::make_shared<TopOn>(); },
    };
    return classes;
}

// Runs a caller's code; an exception it throws is written as one warning and goes no further.
void Guarded(std::string_view what, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        // Only std::exception carries a text to log; the handler below takes whatever else is
        // thrown, such as an int.
        Logger::LogWarning(fmt::format("{} threw: {}", what, e.what()));
    } catch (...) {
        Logger::LogWarning(fmt::format("{} threw", what));
    }
}

}  // namespace

Ads::Ads() {
    RegisterMethods();
}

Ads::Ads(std::shared_ptr<ThirdPartAsset> asset) : Asset(std::move(asset)) {
    RegisterMethods();
}

// A copy takes over the settings only. Providers, tasks and pacing marks are not copied, so two
// components do not share live requests.
Ads::Ads(const Ads& other)
    : ComponentBase<Ads>(other),
      Asset(other.Asset),
      TimeWaitRemoteConfig(other.TimeWaitRemoteConfig),
      ScheduleInterval(other.ScheduleInterval) {}

Ads::~Ads() = default;

// These strings must match the names passed to invoke in Init and in the two methods themselves.
void Ads::RegisterMethods() {
    register_method("LoadIfNoAdsSchedule", &Ads::LoadIfNoAdsSchedule);
    register_method("ReloadRewardedVideo", &Ads::ReloadRewardedVideo);
}

double Ads::EngineSeconds() const {
    return engine::micros_to_seconds(world().time().time);
}

engine::Micros Ads::WallClock() const {
    return world().wall_clock_utc();
}

// --- engine hooks ----------------------------------------------------------------------------

void Ads::awake() {
    // The first live instance stays. A second one destroys its own object and returns before it
    // can replace s_instance or the shared asset.
    if (Instance() != nullptr && Instance() != this) {
        world().destroy(game_object());
        return;
    }
    s_instance = engine::Ref<Ads>(this);
    world().dont_destroy_on_load(game_object());
    ThirdPartAsset::SetInstance(Asset);
}

void Ads::start() {
    // Only the component that holds the instance starts up, so a duplicate cannot ask for consent
    // or make providers a second time.
    if (Instance() != this) {
        return;
    }
    engine::start_routine(*this, StartCo());
}

void Ads::update() {
    // A paused frame passes 0, so the units' confirmation countdown stands still while the world
    // is paused.
    const engine::Micros foreground = world().paused() ? 0 : world().time().real_delta;
    for (const auto& provider : m_providers) {
        provider->Tick(foreground);
    }
}

void Ads::on_application_pause(bool paused) {
    // Pause changes are dropped until more than 5 engine seconds after m_startTime, which Init and
    // both scheduled methods set. With m_startTime at 100, a change at 104 is dropped and one at
    // 106 reaches the providers.
    if (Instance() != this || EngineSeconds() - m_startTime <= 5.0) {
        return;
    }
    for (const auto& provider : m_providers) {
        provider->OnApplicationPause(paused);
    }
    Logger::Log(fmt::format("OnApplicationPause:{}", FlagText(paused)));
}

void Ads::on_destroy() {
    // A duplicate being destroyed stops here; otherwise it would clear the reference to the live
    // instance.
    if (Instance() != this) {
        return;
    }
    for (const auto& provider : m_providers) {
        provider->OnDestroy();
    }
    s_instance = engine::Ref<Ads>();
}

// --- start-up --------------------------------------------------------------------------------

engine::Routine Ads::StartCo() {
    Logger::Log("Ad Start Wait RemoteConfig");
    const engine::Micros start = world().time().time;
    const engine::Micros wait = engine::seconds_to_micros(TimeWaitRemoteConfig);
    // Ends when the remote values are ready or TimeWaitRemoteConfig has passed, whichever comes
    // first. Start-up goes on in both cases, so slow remote values delay ads but do not prevent
    // them.
    auto waiting = [this, start, wait] {
        return world().time().time - start < wait && !AdsRemote().IsReady();
    };
    co_await engine::wait_while(waiting);
    if (AdsRemote().IsReady()) {
        Logger::Log("Ad RemoteConfig.IsReady");
    }
    // The answer may come after this component is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<Ads> self(this);
    ConsentSdk::Get().RequestConsentInfoUpdate([self](std::optional<ConsentSdk::FormError> error) {
        if (Ads* ads = self.get()) {
            ads->OnConsentInfoUpdated(std::move(error));
        }
    });
}

void Ads::OnConsentInfoUpdated(std::optional<ConsentSdk::FormError> consentError) {
    if (consentError) {
        // A failed consent update still starts the providers; only the form is skipped.
        InitOnMainThread();
        engine::log::error("consent information update failed: " + consentError->message);
        return;
    }
    engine::Ref<Ads> self(this);
    ConsentSdk::Get().LoadAndShowConsentFormIfRequired(
        [self](std::optional<ConsentSdk::FormError> formError) {
            Ads* ads = self.get();
            if (ads == nullptr) {
                return;
            }
            Logger::Log("ConsentForm.LoadAndShowConsentFormIfRequired");
            // Runs whether or not the form failed, as the error is only logged.
            ads->InitOnMainThread();
            if (formError) {
                engine::log::error("consent form failed: " + formError->message);
            }
        });
}

void Ads::InitOnMainThread() {
    engine::start_routine(*this, InitCo());
}

engine::Routine Ads::InitCo() {
    // The wait takes Init out of the consent service's callback and into an engine frame.
    co_await engine::next_frame();
    Init();
}

void Ads::Init() {
    // Both consent paths lead here, and only the first call does the work. The flag is set before
    // that work, so a run that stops early for lack of settings is not tried again.
    if (m_isInited) {
        return;
    }
    m_isInited = true;
    Logger::PrepareToast();
    m_providers.clear();
    const ThirdPartAsset* asset = Asset.get();
    if (asset != nullptr && asset->EnableAds) {
        for (const auto& make : ProviderClasses()) {
            std::shared_ptr<AdProvider> provider = make();
            const Advertiser advertiser = provider->GetAdvertiser();
            const auto& disabled = asset->ProductDisabledAdvertisers;
            if (std::find(disabled.begin(), disabled.end(), advertiser) != disabled.end()) {
                continue;
            }
            const bool max_ad = AdsRemote().IsMaxAd();
            if (advertiser == Advertiser::Max && !max_ad) {
                continue;
            }
            // Listed before its start-up routine has finished. Until IsInited is set, the base
            // GetUnits answers no units, so a request made meanwhile gets an empty chain and ends
            // as not shown.
            m_providers.push_back(provider);
            AdSdkConfig config;
            if (!GetSDKConfig(advertiser, config)) {
                // The build has no settings for this network: no ads in this run.
                engine::log::error("未配置参数");
                return;
            }
            config.advertiser = advertiser;
            engine::start_routine(*this, provider->Init(std::move(config)));
        }
    }
    // Also reached when ads are disabled or there is no asset: pacing and the schedules then run
    // with an empty provider list.
    InitControl();
    m_startTime = EngineSeconds();
    invoke("LoadIfNoAdsSchedule", ScheduleInterval);
    invoke("ReloadRewardedVideo", ScheduleInterval);
}

// Writes cfg in every case; false means there are no settings for this network, and cfg is then
// the default. Any platform not named "Android" gets the iOS settings.
bool Ads::GetSDKConfig(Advertiser advertiser, AdSdkConfig& cfg) const {
    const bool android = engine::platform::device_info().platform == "Android";
    const ThirdPartAsset* asset = Asset.get();
    if (asset != nullptr && advertiser == Advertiser::TopOn) {
        cfg = android ? asset->TopOnAndroid : asset->TopOnIos;
        return true;
    }
    if (asset != nullptr && advertiser == Advertiser::Max) {
        cfg = android ? asset->MaxAndroid : asset->MaxIos;
        return true;
    }
    cfg = AdSdkConfig{};
    return false;
}

// Time pacing counts from now, so the first interstitial waits a full interval. Level -100 lets
// level pacing pass at once for usual intervals: at level 1 with interval 3, 1 - (-100) = 101,
// which is more than 2.
void Ads::InitControl() {
    LastInterstitialTime = WallClock();
    m_lastInterstitialLevel = -100;
}

// --- requests --------------------------------------------------------------------------------

void Ads::ShowInterstitial(AdCallback callback, AdPlacement placement, std::string scene) {
    // A player without ads is answered inside this call, as shown and rewarded by None, so game
    // code waiting for the result goes on. No event, signal or task is made.
    if (SGame::User().IsNoAds.Value()) {
        if (callback) {
            Guarded("interstitial callback", [&] { callback(true, true, Advertiser::None); });
        }
        return;
    }
    // Event and signal go out before any unit is tried, so they count requests and not shown ads.
    // OnTaskCompleted sends the matching end signal.
    AdsEventSink().Ad_Interstitial_Trigger(GetDefaultAdvertiser());
    onShowFullScreenAdBegin.emit();
    Logger::Log("ShowInterstitial");
    Request(AdFormat::Interstitial, std::move(callback), placement, std::move(scene));
}

void Ads::ShowRewardedVideo(AdCallback callback, AdPlacement placement, std::string scene,
                            bool ignoreNoAds) {
    // With ignoreNoAds set, a player without ads goes through a real request, and the result
    // depends on what the units show.
    if (!ignoreNoAds && SGame::User().IsNoAds.Value()) {
        if (callback) {
            Guarded("rewarded callback", [&] { callback(true, true, Advertiser::None); });
        }
        return;
    }
    AdsEventSink().Ad_RewardVideo_Trigger(GetDefaultAdvertiser());
    onShowFullScreenAdBegin.emit();
    Logger::Log("ShowRewardedVideo");
    Request(AdFormat::RewardedVideo, std::move(callback), placement, std::move(scene));
}

void Ads::ShowBanner(AdCallback callback) {
    if (SGame::User().IsNoAds.Value()) {
        if (callback) {
            Guarded("banner callback", [&] { callback(true, true, Advertiser::None); });
        }
        return;
    }
    // Set before the request and not cleared by one that fails; HideBanner clears it.
    s_canShowBanner = true;
    Logger::Log("ShowBanner");
    Request(AdFormat::Banner, std::move(callback), AdPlacement::Banner, "AppStart");
}

void Ads::Request(AdFormat format, AdCallback callback, AdPlacement placement, std::string scene) {
    // Linked afresh for each request, so a provider that has finished starting since the last one
    // is included. A null head is not refused here: the task ends as not shown on its first step,
    // and the callback still gets its answer.
    AdUnit* head = GetUnits(placement);
    if (format == AdFormat::Interstitial) {
        Logger::Log(head != nullptr ? head->Label() : "null");
    }
    auto task = std::make_shared<AdTask>(format, std::move(scene), head, std::move(callback));
    task->Placement = placement;
    // Must be listed before the walk starts: HasFullScreenRunningTask reads this list, and
    // OnTaskCompleted takes the task out again.
    m_tasks.push_back(task);
    task->Next();
}

void Ads::HideBanner() {
    s_canShowBanner = false;
    for (const auto& provider : m_providers) {
        for (AdUnit* unit : provider->GetUnits(AdPlacement::Banner)) {
            // A unit of the banner placement that is not an AdBannerUnit has no Hide and is passed
            // over.
            if (auto* banner = dynamic_cast<AdBannerUnit*>(unit)) {
                banner->Hide();
            }
        }
    }
}

// One ready unit from any provider is enough. A provider that lists no units, as before its
// start-up is done, counts as not ready.
bool Ads::IsRewardedVideoReady(AdPlacement placement) {
    for (const auto& provider : m_providers) {
        for (AdUnit* unit : provider->GetUnits(placement)) {
            if (unit->IsReady()) {
                return true;
            }
        }
    }
    return false;
}

void Ads::ResetInterstitialPlacementID(AdPlacement placement) {
    for (const auto& provider : m_providers) {
        for (AdUnit* unit : provider->GetUnits(placement)) {
            unit->ResetPlacementID();
        }
    }
}

// True from the request until its delivery, so also while no ad is on screen yet and in the frame
// between end and answer. Inside the callback the finished task no longer counts.
bool Ads::HasFullScreenRunningTask() const {
    return std::any_of(m_tasks.begin(), m_tasks.end(),
                       [](const auto& task) { return task->Format != AdFormat::Banner; });
}

// False both for a network that is not in the list and for one that is still starting.
bool Ads::IsAdInited(Advertiser advertiser) const {
    for (const auto& provider : m_providers) {
        if (provider->GetAdvertiser() == advertiser) {
            return provider->IsInited;
        }
    }
    return false;
}

Advertiser Ads::GetDefaultAdvertiser() const {
    return m_providers.empty() ? Advertiser::None : m_providers.front()->GetAdvertiser();
}

// Joins the units of all providers into one chain and answers its head, or null when there are
// none. With A and B from the first provider and C from the second, the links are A to B, B to C
// and C to null. The links live in the units, so tasks on the same placement share them.
AdUnit* Ads::GetUnits(AdPlacement placement) {
    AdUnit* head = nullptr;
    AdUnit* previous = nullptr;
    for (const auto& provider : m_providers) {
        for (AdUnit* unit : provider->GetUnits(placement)) {
            if (previous == nullptr) {
                head = unit;
            } else {
                previous->NextUnit = unit;
            }
            previous = unit;
        }
    }
    if (previous != nullptr) {
        // Without this, a link left from an earlier call could lead past the last unit.
        previous->NextUnit = nullptr;
    }
    return head;
}

// Answers 0 both for a first unit at index 0 and for no unit at all, so 0 does not prove that a
// unit exists.
int Ads::GetTopOnInterstitialUnitIndex(AdPlacement placement) {
    for (const auto& provider : m_providers) {
        if (provider->GetAdvertiser() != Advertiser::TopOn) {
            continue;
        }
        const std::vector<AdUnit*> units = provider->GetUnits(placement);
        if (!units.empty()) {
            return units.front()->UnitIndex;
        }
    }
    return 0;
}

// --- the walk and the answer -----------------------------------------------------------------

void Ads::StartTaskStep(std::shared_ptr<AdTask> task) {
    engine::start_routine(*this, NextCo(std::move(task)));
}

void Ads::StartDelivery(std::shared_ptr<AdTask> task) {
    engine::start_routine(*this, DeliverCo(std::move(task)));
}

engine::Routine Ads::NextCo(std::shared_ptr<AdTask> task) {
    // The routine takes the task by value, which keeps it alive across the wait; a reference could
    // dangle by the time the frame comes.
    co_await engine::next_frame();
    task->Step();
}

engine::Routine Ads::DeliverCo(std::shared_ptr<AdTask> task) {
    // Lets the unit that ended the task return from its own call before the caller's callback
    // runs.
    co_await engine::next_frame();
    Deliver(task);
}

void Ads::Deliver(const std::shared_ptr<AdTask>& task) {
    // Comes before the callback, so a callback that checks for a running task or requests another
    // ad does not find this one in the way. The end signal therefore also precedes the callback.
    OnTaskCompleted(task);
    const bool shown = task->ResultShown();
    const bool rewarded = task->ResultRewarded();
    const Advertiser ad = task->ResultAd();
    // One guarded block: a callback that throws skips the success work (its events, counters
    // and the interval restart). A request made with no callback still counts its shown ad.
    Guarded("AdTask callback", [&] {
        if (task->Callback) {
            task->Callback(shown, rewarded, ad);
        }
        if (shown) {
            SuccessWork(*task);
        }
    });
}

void Ads::OnTaskCompleted(const std::shared_ptr<AdTask>& task) {
    std::erase(m_tasks, task);
    // Set even when no ad was shown. It is in engine seconds, while LastInterstitialTime is
    // wall-clock time, so the two must not be compared.
    if (task->Format != AdFormat::Banner) {
        LastFullScreenAdCompleteTime = EngineSeconds();
    }
    // These are the formats whose requests sent the begin signal, so each listener gets its end
    // signal even when the chain ran out.
    if (task->Format == AdFormat::Interstitial || task->Format == AdFormat::RewardedVideo) {
        onShowFullScreenAdEnd.emit();
    }
}

void Ads::SuccessWork(const AdTask& task) {
    AdsEvents& events = AdsEventSink();
    switch (task.Format) {
        case AdFormat::Interstitial:
            // Only events are sent here. A shown interstitial does not move the pacing marks until
            // PlayedInterstitialAds is called.
            events.Ad_Interstitial_Show_Succ(task.ResultAd());
            events.DE_Interstitial_Show_Succ_ID(task.Placement);
            break;
        case AdFormat::RewardedVideo:
            events.Ad_RewardVideo_Show_Succ(task.ResultAd());
            // A rewarded video that was seen restarts the interstitial interval.
            LastInterstitialTime = WallClock();
            break;
        default:
            break;
    }
}

// --- pacing ----------------------------------------------------------------------------------

double Ads::SecondsSinceLastInterstitial() const {
    // With no time recorded the last interstitial counts as infinitely long ago, so every time
    // check passes.
    if (!LastInterstitialTime) {
        return std::numeric_limits<double>::infinity();
    }
    return engine::micros_to_seconds(WallClock() - *LastInterstitialTime);
}

void Ads::GetInterstitialConfig(int& ruler, int& startLevel, int& timeInterval,
                                int& levelInterval) {
    AdsRemoteValues& remote = AdsRemote();
    ruler = remote.InterstitialRuler();
    startLevel = remote.InterstitialStartLevel();
    timeInterval = remote.InterstitialInterval();
    levelInterval = remote.InterstitialLevel();
}

bool Ads::CanPlayInterstitial(int currentLevel) {
    // The level stored in LastRewardVideoLevel gets no interstitial, whatever the pacing rules
    // say.
    if (!AdsRemote().ShowAd() || currentLevel == LastRewardVideoLevel) {
        return false;
    }
    int ruler = 0;
    int startLevel = 0;
    int timeInterval = 0;
    int levelInterval = 0;
    GetInterstitialConfig(ruler, startLevel, timeInterval, levelInterval);
    Logger::Log(fmt::format("GetInterstitialConfig:{},{},{},{}", ruler, startLevel, timeInterval,
                            levelInterval));
    if (currentLevel < startLevel) {
        return false;
    }
    // A ruler of 0 paces by time, any other value by level. With the last interstitial at level 5
    // and an interval of 3, level 7 gives 2 > 2 and is refused, while level 8 gives 3 > 2 and is
    // allowed.
    if (ruler != 0) {
        return currentLevel - m_lastInterstitialLevel > levelInterval - 1;
    }
    // The comparison is strict: with an interval of 30, exactly 30 seconds is still too early.
    return SecondsSinceLastInterstitial() > timeInterval;
}

// Applies the level rule whatever the ruler says and, unlike CanPlayInterstitial, does not look at
// LastRewardVideoLevel.
bool Ads::CanPlayInterstitialByLevel(int currentLevel) {
    AdsRemoteValues& remote = AdsRemote();
    if (!remote.ShowAd() || currentLevel < remote.InterstitialStartLevel()) {
        return false;
    }
    return currentLevel - m_lastInterstitialLevel > remote.InterstitialLevel() - 1;
}

// The time counterpart: it ignores the ruler and LastRewardVideoLevel, and the level counts only
// against the start level.
bool Ads::CanPlayInterstitialByTime(int currentLevel) {
    AdsRemoteValues& remote = AdsRemote();
    if (!remote.ShowAd() || currentLevel < remote.InterstitialStartLevel()) {
        return false;
    }
    return SecondsSinceLastInterstitial() > remote.InterstitialInterval();
}

// Moves both marks together, so the time rule and the level rule start over from the same
// interstitial, whichever of them the ruler selects.
void Ads::PlayedInterstitialAds(int currentLevel) {
    LastInterstitialTime = WallClock();
    m_lastInterstitialLevel = currentLevel;
}

void Ads::LoadIfNoAdsSchedule() {
    // Also restarts the 5-second span in which on_application_pause drops changes.
    m_startTime = EngineSeconds();
    for (const auto& provider : m_providers) {
        provider->LoadIfNoAds();
    }
    Logger::Log("LoadIfNoAdsSchedule");
    // Each run schedules the next; without this line the loading check would not repeat.
    invoke("LoadIfNoAdsSchedule", ScheduleInterval);
}

void Ads::ReloadRewardedVideo() {
    m_startTime = EngineSeconds();
    for (const auto& provider : m_providers) {
        provider->ReloadRewardedVideo();
    }
    Logger::Log("ReloadRewardedVideo");
    // Repeats on its own schedule, apart from LoadIfNoAdsSchedule, though both use
    // ScheduleInterval.
    invoke("ReloadRewardedVideo", ScheduleInterval);
}
