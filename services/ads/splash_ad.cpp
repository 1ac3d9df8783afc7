/*
 * Shows a splash ad when the player comes back to the app, and keeps the next one loaded. SplashAd
 * is the scene component that decides, through a row of guards in on_application_pause, whether a
 * return may show one. TopOnSplash talks to the mediation SDK: it loads and shows the placement
 * and turns the SDK's events into the closed flag and closed time that SplashAd holds. That time
 * feeds back into the guards, so one splash holds off the next.
 */
#include "services/ads/splash_ad.hpp"

#include <fmt/format.h>

#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/date_time.hpp"
#include "services/ads/ad_task.hpp"
#include "services/ads/ads.hpp"
#include "services/ads/ads_links.hpp"
#include "services/ads/third_part_asset.hpp"
#include "services/ads/top_on.hpp"

namespace {

engine::StaticObject<TopOnSplash> g_topOnSplash;

double EngineSeconds() {
    return engine::micros_to_seconds(engine::World::current().time().time);
}

bool SplashServiceUsable() {
    Ads* ads = Ads::Instance();
    // Until Ads reports this advertiser as started, IsReady answers false and Load and Show do
    // nothing.
    return ads != nullptr && ads->IsAdInited(Advertiser::TopOn);
}

void Line(const std::string& text) {
    engine::log::info(text);
}

}  // namespace

// --- SplashAd --------------------------------------------------------------------------------

void SplashAd::awake() {
    s_instance = engine::Ref<SplashAd>(this);
    world().dont_destroy_on_load(game_object());
}

void SplashAd::on_destroy() {
    // An instance that has already been replaced must not clear its successor.
    if (Instance() == this) {
        s_instance = engine::Ref<SplashAd>();
    }
}

bool SplashAd::CanShowSplashAdOnAppStart() {
    User& user = SGame::User();
    if (!AdsRemote().EnableSplash() || user.IsNoAds.Value()) {
        return false;
    }
    // The very first call stores the opening date, marks this run as the first and answers false.
    // Later calls in the same run find the saved flag cleared but IsFirstOpenApp set, so they
    // answer false too.
    if (!user.IsFirstSpashOpen.Value()) {
        return !IsFirstOpenApp;
    }
    user.IsFirstSpashOpen.SetValue(false);
    user.FirstOpenDate.SetValue(engine::to_local(world().wall_clock_utc()));
    IsFirstOpenApp = true;
    return false;
}

bool SplashAd::IsReady() {
    return SplashServiceUsable() && TopOnSplash::Instance().IsReady();
}

void SplashAd::Load() {
    if (SplashServiceUsable()) {
        TopOnSplash::Instance().Load();
    }
}

void SplashAd::Show() {
    if (SplashServiceUsable()) {
        TopOnSplash::Instance().Show();
    }
}

void SplashAd::OnWillShow() {
    AdsEventSink().Ad_Splash_Trigger();
}

void SplashAd::OnDisplay() {
    AdsEventSink().Ad_Splash_Show();
}

void SplashAd::OnOpenNativeWindow() {
    // Blocks the splash in on_application_pause until OnCloseNativeWindow clears it.
    CurrentSceneCannotShowSplashAd = true;
}

void SplashAd::OnCloseNativeWindow() {
    CurrentSceneCannotShowSplashAd = false;
    // The 15-s guard then holds the splash off for 3 more seconds.
    SetSplashAdClosedTime(EngineSeconds() - 12.0);
}

void SplashAd::on_application_pause(bool pauseStatus) {
    Line(fmt::format("[SplashAd] OnApplicationPause:{}", FlagText(pauseStatus)));
    User& user = SGame::User();
    if (user.IsNoAds.Value()) {
        return;
    }
    if (!SGame::IsAppOpened()) {
        Line("[SplashAd] App not opened");
        return;
    }
    if (CurrentSceneCannotShowSplashAd || !AdsRemote().EnableSplash()) {
        return;
    }
    // In the run of the first opening, the splash stays off for 180 s: a return after 100 s is
    // refused, one after 200 s goes on to the next guard.
    if (IsFirstOpenApp) {
        const engine::Micros first = engine::from_date_time(user.FirstOpenDate.Value());
        if (engine::micros_to_seconds(world().wall_clock_utc() - first) < 180.0) {
            Line("[SplashAd] First open app in xxx seconds");
            return;
        }
    }
    const double sinceSplash = EngineSeconds() - SplashAdClosedTime();
    // Measured from the last show or close, whichever came later. Exactly 15 s passes.
    if (sinceSplash < 15.0) {
        Line(fmt::format("[SplashAd] SplashAd closed in {:.1f} seconds", sinceSplash));
        return;
    }
    // Leaving the app stops here; only a return can show a splash. This must stay ahead of the
    // IsSpecialBackgound test, or leaving would use up that flag before the return it is meant to
    // cover.
    if (pauseStatus) {
        return;
    }
    Ads* ads = Ads::Instance();
    if (ads != nullptr && ads->HasFullScreenRunningTask()) {
        Line("[SplashAd] HasFullScreenRunningTask");
        return;
    }
    // Excuses a single return and is then cleared. A return refused by an earlier guard leaves it
    // set for the next one.
    if (user.IsSpecialBackgound) {
        user.IsSpecialBackgound = false;
        return;
    }
    // Without Ads, -100 stands for "long ago": even at engine second 0 the difference is 100, well
    // over the 3 s limit.
    const double lastFullScreen = ads != nullptr ? ads->LastFullScreenAdCompleteTime : -100.0;
    if (EngineSeconds() - lastFullScreen < 3.0) {
        Line("[SplashAd] LastFullScreenAdCompleteTime");
        return;
    }
    // Counted for each return that passes the guards, even if no splash is ready and only a load
    // follows.
    OnWillShow();
    if (IsReady()) {
        Line("[SplashAd] IsReady->Show");
        Show();
    } else {
        // Nothing is shown on this return; the load is for a later one.
        Line("[SplashAd] Not IsReady->Load");
        Load();
    }
}

// --- TopOnSplash -----------------------------------------------------------------------------

TopOnSplash& TopOnSplash::Instance() {
    return g_topOnSplash.get();
}

TopOnSplash::~TopOnSplash() {
    // The handler captures this, so it has to be disconnected before the object goes. The pointer
    // is null if Init never ran.
    if (m_events) {
        m_events->disconnect(m_subscription);
    }
}

std::string TopOnSplash::SPLASH_PLACEMENT_ID() const {
    const ThirdPartAsset* asset = ThirdPartAsset::Instance();
    const std::string& platform = engine::platform::device_info().platform;
    // Missing settings, like a platform other than the two below, give an empty id.
    if (asset == nullptr) {
        return {};
    }
    if (platform == "Android") {
        return asset->TopOnAndroid.SplashId;
    }
    if (platform == "IPhonePlayer") {
        return asset->TopOnIos.SplashId;
    }
    return {};
}

std::string TopOnSplash::DefaultAdSourceConfig() const {
    const ThirdPartAsset* asset = ThirdPartAsset::Instance();
    const std::string& platform = engine::platform::device_info().platform;
    if (asset == nullptr) {
        return {};
    }
    if (platform == "Android") {
        return asset->TopOnAndroid.SplashDefaultAdSourceConfig;
    }
    if (platform == "IPhonePlayer") {
        return asset->TopOnIos.SplashDefaultAdSourceConfig;
    }
    return {};
}

void TopOnSplash::Init() {
    // Set before Load, which does nothing while it is false.
    m_inited = true;
    // Subscribes once only, so a repeated Init does not handle each event twice; it just tries
    // another load.
    if (!m_events) {
        m_events = MediationSdk::Get().Events(AdService::Splash);
        m_subscription = m_events->connect([this](const AdEvent& event) { OnEvent(event); });
    }
    Load();
}

bool TopOnSplash::IsReady() {
    return m_inited && MediationSdk::Get().IsSplashReady(SPLASH_PLACEMENT_ID());
}

void TopOnSplash::Load() {
    if (m_inited && !SGame::User().IsNoAds.Value() && !IsReady()) {
        LoadSplash();
    }
}

void TopOnSplash::Show() {
    if (!m_inited) {
        return;
    }
    if (IsReady()) {
        MediationSdk::Get().ShowSplash(SPLASH_PLACEMENT_ID());
    } else {
        // Not ready means this call only starts a load; the splash is not shown when that load
        // finishes.
        LoadSplash();
    }
}

void TopOnSplash::LoadSplash() {
    // Keeps a splash that is already waiting from being requested again, whichever caller comes
    // here.
    if (MediationSdk::Get().IsSplashReady(SPLASH_PLACEMENT_ID())) {
        return;
    }
    MediationSdk::Get().LoadSplash(SPLASH_PLACEMENT_ID(), 5000, DefaultAdSourceConfig());
}

void TopOnSplash::OnEvent(const AdEvent& event) {
    // The signal serves the whole splash service, so events of other placements are passed over.
    if (event.placement_id != SPLASH_PLACEMENT_ID()) {
        return;
    }
    switch (event.kind) {
        case AdEventKind::Load:
            // A load that arrives past its time limit is treated like a failed one: the splash
            // counts as closed.
            if (event.timed_out) {
                SplashAd::SetIsSplashAdClosed(true);
            }
            break;
        case AdEventKind::LoadTimeout:
        case AdEventKind::LoadFailure:
            // Only the flag changes. The closed time stays, so a failed load does not start the
            // 15-s guard.
            SplashAd::SetIsSplashAdClosed(true);
            break;
        case AdEventKind::Close:
            SplashAd::SetIsSplashAdClosed(true);
            // Restarts the guard at closing: shown at second 50 and closed at 58, the next splash
            // is possible from 73.
            SplashAd::SetSplashAdClosedTime(EngineSeconds());
            Logger::Log(fmt::format("ShowAdIfReady:onAdClose:{}", SplashAd::SplashAdClosedTime()));
            break;
        case AdEventKind::Show:
            // Set at showing as well, so the guard already holds before the close event arrives.
            SplashAd::SetSplashAdClosedTime(EngineSeconds());
            Logger::Log(fmt::format("ShowAdIfReady:onAdShow:{}", SplashAd::SplashAdClosedTime()));
            // Fetches the next splash while this one is on screen, so a later return can find it
            // ready.
            LoadSplash();
            // Events can arrive while no component exists; the display event is then skipped, but
            // the impression below is still tracked.
            if (SplashAd* splash = SplashAd::Instance()) {
                splash->OnDisplay();
            }
            TrackAd::TrackTopOnAIA(event.impression, SolarAdType::Splash);
            break;
        default:
            break;
    }
}
